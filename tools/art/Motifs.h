// SPDX-License-Identifier: GPL-3.0-or-later
// The game's recurring picture elements: sky, clouds, the three planet balls, chips and the title
// lettering. Screens of every generator are built from these so that the game looks of one piece.
#pragma once

#include <cairo.h>

#include "tools/art/Draw.h"

namespace art {

enum class PlanetKind { Grass, Sand, Snow };

// The font files the art uses (in the game folder's fonts/).
inline constexpr const char* kTitleFont = "Comfortaa-Bold.ttf";
inline constexpr const char* kBodyFont = "Quicksand-Bold.ttf";
inline constexpr const char* kBodyMediumFont = "Quicksand-Medium.ttf";

// Colours shared by all pictures.
namespace palette {
inline const Color kInk = Color::Rgb(0x5A3A1A);    // outlines of words and shapes
inline const Color kCream = Color::Rgb(0xFFF6E2);  // panels, title rim
inline const Color kSkyTop = Color::Rgb(0x3FA9E8);
inline const Color kSkyMiddle = Color::Rgb(0x8ED6F7);
inline const Color kSkyBottom = Color::Rgb(0xE6F8FF);
inline const Color kShadow = Color::Rgb(0x1B3A66, 0.28);  // shadows over the sky
}  // namespace palette

// An opaque sky over the whole canvas: gradient, a soft sun glow and faint rays from (sunX, sunY).
void DrawSky(cairo_t* cr, double width, double height, double sunX, double sunY);

// A soft white cloud in the box (x, y, w, h); opacity fades the whole cloud.
void DrawCloud(cairo_t* cr, double x, double y, double w, double h, double opacity = 1.0);
// A bank of clouds along the bottom edge whose tops reach about y = top.
void DrawCloudBank(cairo_t* cr, double width, double height, double top);

struct PlanetLook {
  bool shadow = true;  // soft shadow below-right, for balls floating over a background
  bool props = true;   // trees, palms or pines standing on top of the ball
};
// A round, shaded planet ball of radius r; props may stand out above it by about r / 2.
void DrawPlanet(cairo_t* cr, PlanetKind kind, double cx, double cy, double r,
                const PlanetLook& look = {});

// A glossy faceted chip (a rounded gem) of radius r, in the given body colour.
void DrawGem(cairo_t* cr, double cx, double cy, double r, const Color& body);

// Four-pointed sparkle.
void DrawSparkle(cairo_t* cr, double cx, double cy, double r, const Color& color);

// The word "Morpa" as the game's logo, centred on cx with the baseline at y, letters size px.
void DrawTitle(cairo_t* cr, Fonts& fonts, double cx, double y, double size);

// A rounded cream plate with an outline and a soft shadow, for captions and slots.
void DrawPlate(cairo_t* cr, double x, double y, double w, double h, double radius);
// A dark recessed groove, such as the slot of a bar.
void DrawGroove(cairo_t* cr, double x, double y, double w, double h, double radius);

// Words in the game's caption style: white rounded letters with an ink outline and a shadow.
TextStyle CaptionStyle(Fonts& fonts, double size);

}  // namespace art
