// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Renderer.h"
#include "platform/Tint.h"

namespace {

// Tinted pictures kept at most; past it they are all made anew as they are drawn.
constexpr size_t kTintedBudget = 8u << 20;

}  // namespace

bool Renderer::DrawTinted(HTEXTURE tex, SDL_Texture* texture, const SDL_Rect& from,
                          const QuadPlan& plan, const SDL_FRect& dst) {
  uint32_t c = plan.colour;
  if (!direct || plan.mode != SDL_BLENDMODE_BLEND || (c >> 24) != 0xFF ||
      (c & 0xFFFFFF) == 0xFFFFFF || plan.angle != 0 || plan.flip != SDL_FLIP_NONE)
    return false;
  // At its own size, where SDL copies pixel for pixel, into the window itself.
  int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
  if (static_cast<int>(dst.w) != from.w || static_cast<int>(dst.h) != from.h ||
      SDL_GetRenderTarget(sdl) != nullptr)
    return false;
  // What is queued before it lands first, on the surface the renderer draws into now.
  SDL_RenderFlush(sdl);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(surface))
    return false;
  TintKey key{{tex, plan.src.x, plan.src.y, plan.src.w, plan.src.h, from.w, from.h}, c};
  auto it = tinted.find(key);
  if (it == tinted.end()) {
    // The pixels SDL would copy from, read back once through a picture of their own.
    std::vector<uint32_t> pixels(static_cast<size_t>(from.w) * from.h);
    SDL_Texture* part =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, from.w, from.h);
    bool ok = part && SDL_SetRenderTarget(sdl, part) == 0;
    if (ok) {
      SDL_RenderSetClipRect(sdl, nullptr);
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      ok = SDL_RenderCopy(sdl, texture, &from, nullptr) == 0 &&
           SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                from.w * 4) == 0;
      SDL_SetRenderTarget(sdl, nullptr);
      // The change of target dropped the clip rectangle of the picture being drawn.
      ApplyClip(currentClip);
    }
    if (part) SDL_DestroyTexture(part);
    if (!ok) return false;
    size_t bytes = pixels.size() * 4;
    if (tintedBytes + bytes > kTintedBudget) {
      tinted.clear();
      tintedBytes = 0;
    }
    it = tinted.emplace(key, tint::Premultiply(pixels.data(), from.w, from.h, from.w, c)).first;
    tintedBytes += bytes;
  }
  // Where SDL would put it: inside the clip rectangle and the window.
  SDL_Rect to = {x, y, from.w, from.h}, bounds = {0, 0, surface->w, surface->h}, clip;
  if (SDL_RenderIsClipEnabled(sdl)) {
    SDL_RenderGetClipRect(sdl, &clip);
    if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return true;
  }
  SDL_Rect cut;
  if (!SDL_IntersectRect(&to, &bounds, &cut)) return true;
  SDL_RenderFlush(sdl);  // the picture's reading may have queued draws of its own
  auto* pixels = static_cast<uint32_t*>(surface->pixels);
  int stride = surface->pitch / 4;
  tint::Blend(it->second.data() + static_cast<size_t>(cut.y - y) * from.w + (cut.x - x), from.w,
              pixels + static_cast<size_t>(cut.y) * stride + cut.x, stride, cut.w, cut.h);
  return true;
}

void Renderer::DropTinted(HTEXTURE tex) {
  for (auto it = tinted.begin(); it != tinted.end();) {
    if (it->first.part.tex == tex) {
      tintedBytes -= it->second.size() * 4;
      it = tinted.erase(it);
    } else {
      ++it;
    }
  }
}
