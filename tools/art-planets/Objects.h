// SPDX-License-Identifier: GPL-3.0-or-later
// The object kinds the planets' catalogue may name: how each one is drawn, frame by frame, and
// the name its hint picture shows.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/art-planets/Paint.h"

namespace planets {

struct FrameInfo {
  double w = 0, h = 0;  // the design size the drawing is made for
  double u = 0;         // index / count: 0 for the first frame; loops wrap at 1
  int index = 0, count = 1;
};

using DrawObjectFn = void (*)(cairo_t*, const Theme&, const FrameInfo&);

struct ObjectArt {
  const char* texName;  // the catalogue's "tex_name"
  int designW, designH;
  DrawObjectFn draw;
};

const std::vector<ObjectArt>& GrassObjects();
const std::vector<ObjectArt>& SandObjects();
const std::vector<ObjectArt>& SnowObjects();

// The drawing of a kind of the named planet; null when there is none.
const ObjectArt* FindObjectArt(const std::string& planet, const std::string& texName);

}  // namespace planets
