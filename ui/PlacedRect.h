// SPDX-License-Identifier: GPL-3.0-or-later
// Placements of controls as a layout table writes them down: the top left corner and the size.
#pragma once

#include "platform/hgeRect.h"

struct PlacedRect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr PlacedRect() = default;
  constexpr PlacedRect(float left, float top, float w, float h)
      : x(left), y(top), width(w), height(h) {}
  // The same area as two corners, as the engine's GUI hit-tests it.
  hgeRect Corners() const { return hgeRect(x, y, x + width, y + height); }
};
