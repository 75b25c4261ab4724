// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing of each kind of planet picture; PlanetArt.cpp decides sizes, files and scripts.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/art-planets/Objects.h"
#include "tools/art-planets/Paint.h"
#include "tools/art/Draw.h"

namespace planets {

// The opaque 800 x 600 sky.
void DrawSkyPicture(cairo_t* cr, const Theme& theme);
// The 800 x 600 ground, clear above the horizon; creatures walk from beginY down.
void DrawGroundPicture(cairo_t* cr, const Theme& theme, double beginY);
// The frame around the window on an 800 x 600 canvas: 5 px edges and 50 x 50 corners that
// stay clear inside, so the corner buttons under them show.
void DrawFramePicture(cairo_t* cr, const Theme& theme);

inline constexpr int kCloudCount = 10;
struct CloudSize {
  int width, height;
};
CloudSize CloudSizeOf(const Theme& theme, int index);  // index 1..10
void DrawCloudPicture(cairo_t* cr, const Theme& theme, int index);

// A gui picture by resource name, on a canvas of its size; false for an unknown name.
bool DrawGuiPicture(cairo_t* cr, const Theme& theme, art::Fonts& fonts, const std::string& name,
                    int width, int height);

// The 64 x 64 icon of an object kind: its first frame, fitted.
void DrawIconPicture(cairo_t* cr, const Theme& theme, const ObjectArt& art);
// The hint above an icon: the kind's name and price.
inline constexpr int kHintW = 150, kHintH = 56;
void DrawHintPicture(cairo_t* cr, const Theme& theme, art::Fonts& fonts, const std::string& title,
                     int cost);

}  // namespace planets
