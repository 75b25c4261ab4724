// SPDX-License-Identifier: GPL-3.0-or-later
// A picture drawn with a colour (an object tinted red where it may not stand) goes through SDL's
// generic blending loop, which tints, weighs and blends every pixel anew in each draw. The same
// sums done once: the picture tinted and weighed by its own alpha is kept, and each draw only
// blends that, with SDL's own rounding, so the pixels are the very ones SDL paints. No SDL here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tint {

// ARGB pixels tinted by the colour's red, green and blue and multiplied by their alpha, as SDL's
// blending does before it blends; the alpha is kept.
std::vector<uint32_t> Premultiply(const uint32_t* argb, int width, int height, int stride,
                                  uint32_t colour);

// Blends premultiplied pixels (width x height) onto XRGB ones as SDL blends a tinted picture:
// each channel becomes source + (255 - alpha) * destination / 255, the top byte 0.
void Blend(const uint32_t* pre, int preStride, uint32_t* dst, int dstStride, int width, int height);

}  // namespace tint
