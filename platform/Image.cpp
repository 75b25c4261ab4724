// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace image {

// Copies pixels between picture files and a gapless vector of 32-bit ARGB values through a
// temporary SDL surface, which is freed before returning; failure comes back as false.
bool Load(const std::string& path, int& width, int& height, std::vector<uint32_t>& argb) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) return false;
  width = s->w;
  height = s->h;
  argb.resize(static_cast<size_t>(width) * height);
  SDL_LockSurface(s);
  // Copied row by row because SDL may pad its rows: pitch counts bytes and can exceed width * 4.
  for (int y = 0; y < height; ++y)
    std::memcpy(&argb[static_cast<size_t>(y) * width],
                static_cast<uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(width) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

bool SavePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
  // A vector shorter than the picture is refused, since the row copies would read past its end;
  // extra pixels are ignored.
  if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * height) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  SDL_LockSurface(s);
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                &argb[static_cast<size_t>(y) * width], static_cast<size_t>(width) * 4);
  SDL_UnlockSurface(s);
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace image
