// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Tint.h"

namespace tint {

namespace {

// x / 255 rounded down, exact for every x from 0 to 255 * 255.
inline uint32_t Div255(uint32_t x) {
  // At the ends: 254 gives 255 >> 8 = 0, and 65025 gives 65280 >> 8 = 255.
  return (x + 1 + (x >> 8)) >> 8;
}

}  // namespace

// The rows of the result are packed at width, whatever the source's stride. The colour's own alpha
// is ignored.
std::vector<uint32_t> Premultiply(const uint32_t* argb, int width, int height, int stride,
                                  uint32_t colour) {
  std::vector<uint32_t> out(static_cast<size_t>(width) * height);
  const uint32_t mod[3] = {(colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF};
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = argb + static_cast<size_t>(y) * stride;
    uint32_t* to = out.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      uint32_t p = row[x], a = p >> 24, pixel = a << 24;
      for (int c = 0; c < 3; ++c) {
        int shift = 16 - 8 * c;
        uint32_t v = Div255(((p >> shift) & 0xFF) * mod[c]);
        // Rounds down twice, in this order: channel 200 with tint 128 gives 100, then alpha 128
        // gives 50.
        if (a < 255) v = Div255(v * a);
        pixel |= v << shift;
      }
      to[x] = pixel;
    }
  }
  return out;
}

// The source must come from Premultiply: its channels then never exceed their alpha, so a sum
// stays within 255 and cannot carry into the next channel. With alpha 128, 50 over 200 gives 50 +
// 99 = 149. The top byte is written as 0.
void Blend(const uint32_t* pre, int preStride, uint32_t* dst, int dstStride, int width,
           int height) {
  for (int y = 0; y < height; ++y) {
    const uint32_t* from = pre + static_cast<size_t>(y) * preStride;
    uint32_t* to = dst + static_cast<size_t>(y) * dstStride;
    for (int x = 0; x < width; ++x) {
      uint32_t s = from[x], a = s >> 24;
      if (a == 0) continue;  // SDL's sums leave the pixel as it was
      uint32_t d = to[x], k = 255 - a;
      uint32_t r = ((s >> 16) & 0xFF) + Div255(k * ((d >> 16) & 0xFF));
      uint32_t g = ((s >> 8) & 0xFF) + Div255(k * ((d >> 8) & 0xFF));
      uint32_t b = (s & 0xFF) + Div255(k * (d & 0xFF));
      to[x] = (r << 16) | (g << 8) | b;
    }
  }
}

}  // namespace tint
