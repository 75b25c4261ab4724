// SPDX-License-Identifier: GPL-3.0-or-later
// A tinted picture blended from its kept premultiplied copy paints the very pixels SDL's own
// blending of the picture with that colour does, whatever the picture, the colour and what lies
// under it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/Tint.h"

namespace {

TEST(Tint, BlendsAsSdlBlendsATintedPicture) {
  const int w = 256, h = 256;
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_TRUE(src && dst);
  std::mt19937 random(7);
  // The red of an object where it may not stand, a pale tint, black, and random ones (white is
  // no tint: SDL blends such a picture in a loop of its own, and so does the renderer).
  const uint32_t colours[] = {0xFFFF0000, 0xFFFFFF80, 0xFFFFFEFF, 0xFF000000,
                              0xFF123456, 0xFFA0FF10, 0xFF01FE7F};
  for (uint32_t colour : colours) {
    auto* s = static_cast<uint32_t*>(src->pixels);
    auto* d = static_cast<uint32_t*>(dst->pixels);
    std::vector<uint32_t> ours(static_cast<size_t>(w) * h);
    for (int i = 0; i < w * h; ++i) {
      // Every alpha, clear and opaque ones often, over every kind of ground.
      uint32_t a = i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : (i / 5) & 0xFF;
      s[i] = (a << 24) | (random() & 0xFFFFFF);
      d[i] = ours[i] = random() & 0xFFFFFF;
    }
    SDL_SetSurfaceColorMod(src, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0);
    std::vector<uint32_t> pre = tint::Premultiply(s, w, h, src->pitch / 4, colour);
    tint::Blend(pre.data(), w, ours.data(), w, w, h);
    int differing = 0;
    for (int i = 0; i < w * h; ++i)
      if (d[i] != ours[i] && differing++ < 3)
        ADD_FAILURE() << std::hex << "colour " << colour << ": picture " << s[i] << " gives "
                      << d[i] << " with SDL, " << ours[i] << " kept";
    EXPECT_EQ(differing, 0) << std::hex << colour;
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

}  // namespace
