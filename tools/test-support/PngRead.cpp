// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/test-support/PngRead.h"

#include <algorithm>
#include <cstdlib>

namespace testsupport {

// Wraps one cairo image surface and measures its pixels. Each constructor leaves the object
// holding one reference, which the destructor gives up, and flushes the surface before its memory
// is read. The measuring methods all reach the pixels through Row, directly or by way of Pixel and
// Alpha. Coordinates are used as given, so a box must lie inside the picture.
Png::Png(const std::string& path) : surface(cairo_image_surface_create_from_png(path.c_str())) {
  cairo_surface_flush(surface);
}

// Takes a reference of its own, so the caller still has to destroy the one it holds.
Png::Png(cairo_surface_t* drawn) : surface(cairo_surface_reference(drawn)) {
  cairo_surface_flush(surface);
}

Png::~Png() {
  cairo_surface_destroy(surface);
}

bool Png::Loaded() const {
  // Cairo returns an error surface rather than null when a load fails, so ask this before reading
  // pixels.
  return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
}

int Png::Width() const {
  return cairo_image_surface_get_width(surface);
}

int Png::Height() const {
  return cairo_image_surface_get_height(surface);
}

const uint32_t* Png::Row(int y) const {
  // The stride counts bytes and may include padding, so it is applied before the cast to 32-bit
  // words.
  return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                           y * cairo_image_surface_get_stride(surface));
}

double Png::Light(int x, int y) const {
  uint32_t p = Pixel(x, y);
  // The weights add up to 1: opaque white gives 1 and opaque red 0.3.
  return (0.3 * ((p >> 16) & 0xFF) + 0.59 * ((p >> 8) & 0xFF) + 0.11 * (p & 0xFF)) / 255.0;
}

double Png::Covered(int x0, int y0, int w, int h, int threshold) const {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += Alpha(x, y) > threshold;
  // The box must not be empty, since its area is the divisor.
  return static_cast<double>(n) / (w * h);
}

double Png::Ink(int x0, int y0, int w, int h) const {
  double sum = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) sum += Alpha(x, y) / 255.0;
  return sum;
}

double Png::FrameDifference(int ax, int ay, int bx, int by, int w, int h) const {
  double sum = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t a = Pixel(ax + x, ay + y), b = Pixel(bx + x, by + y);
      for (int s = 0; s < 32; s += 8)
        sum += std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF));
    }
  }
  // Opaque black against opaque white differs by 255 in three channels and 0 in alpha, giving 765
  // / 4 = 191.25.
  return sum / (4.0 * w * h);
}

bool Png::SameBox(const Png& other, int x0, int y0, int w, int h, int x1, int y1) const {
  for (int y = 0; y < h; ++y) {
    const uint32_t* a = Row(y0 + y) + x0;
    const uint32_t* b = other.Row(y1 + y) + x1;
    if (!std::equal(a, a + w, b)) return false;
  }
  return true;
}

bool Png::FramesDiffer(int x, int other, int w) const {
  for (int y = 0; y < Height(); ++y) {
    if (!std::equal(Row(y) + x, Row(y) + x + w, Row(y) + other)) return true;
  }
  return false;
}

}  // namespace testsupport
