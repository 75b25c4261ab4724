// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel reads of a picture for the art tools' tests: a PNG from the game folder, or a surface a
// test has just drawn. Pixels are as cairo keeps them, premultiplied ARGB in one 32-bit word, so
// a colour channel reads as the colour shown over black.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace testsupport {

class Png {
 public:
  explicit Png(const std::string& path);
  // Shares a drawn surface (it is flushed, so every drawing has reached its pixels).
  explicit Png(cairo_surface_t* drawn);
  ~Png();
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;

  bool Loaded() const;
  int Width() const;
  int Height() const;
  const uint32_t* Row(int y) const;
  uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
  int Alpha(int x, int y) const { return static_cast<int>(Pixel(x, y) >> 24); }
  // Luminance 0..1 of the pixel as it shows over black.
  double Light(int x, int y) const;

  // Share of the pixels of the w x h box at (x0, y0) whose alpha exceeds threshold.
  double Covered(int x0, int y0, int w, int h, int threshold = 0) const;
  // Sum of the alpha of the box, in whole pixels.
  double Ink(int x0, int y0, int w, int h) const;
  // Mean difference of all four channels (0..255) between the w x h boxes at a and at b.
  double FrameDifference(int ax, int ay, int bx, int by, int w, int h) const;
  // Whether the w x h box at (x0, y0) equals, pixel for pixel, the one at (x1, y1) of other.
  bool SameBox(const Png& other, int x0, int y0, int w, int h, int x1, int y1) const;
  // Whether the w-wide column of frames at x differs anywhere from the one at other.
  bool FramesDiffer(int x, int other, int w) const;

 private:
  cairo_surface_t* surface;
};

}  // namespace testsupport
