// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/Log.h"

// Sets up and tears down the drawing state, fits the logical picture into the window, and brings
// finished frames to the screen or into a surface. With a window, drawing goes to a canvas texture
// that Present copies into the centred rectangle dest, or straight to the window when direct is
// set; without one it goes to the headless surface. MakeCanvas works out scale and dest, and
// WindowToLogical undoes the same fit for positions in the window. Init comes first, since the
// rest relies on the pointers and sizes it stores.
bool Renderer::Init(SDL_Renderer* renderer, SDL_Window* win, SDL_Surface* surface, int w, int h,
                    std::string& error) {
  sdl = renderer;
  window = win;
  headlessSurface = surface;
  logicalW = w;
  logicalH = h;
  if (!sdl) {
    error = "no renderer";
    return false;
  }
  if (const char* mode = std::getenv("MORPA_REDRAW")) {
    if (std::strcmp(mode, "full") == 0)
      redraw = RedrawMode::Full;
    else if (std::strcmp(mode, "check") == 0)
      redraw = RedrawMode::Check;
    if (window) Log("Redraw: %s", mode);
  }
  if (window) {
    // SDL's software renderer draws into the window's own surface, which keeps its pixels from
    // frame to frame: no canvas (and no extra full-window copy) is needed there.
    SDL_RendererInfo info;
    direct = SDL_GetRendererInfo(sdl, &info) == 0 && std::strcmp(info.name, "software") == 0;
    MakeCanvas();
    // In direct mode the canvas is null on purpose, so its absence is an error only otherwise.
    if (!canvas && !direct) {
      error = std::string("cannot create the drawing canvas: ") + SDL_GetError();
      return false;
    }
  } else {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
  }
  return true;
}

// Has to run while the SDL renderer still exists, because destroying that frees its textures as
// well. Pointers, byte counts and valid flags are reset along with the textures they describe.
void Renderer::Shutdown() {
  if (window && redraw == RedrawMode::Check)
    Log("Redraw check: %lld frames compared, %lld differed (%lld presented, %lld skipped; "
        "picture %dx%d; %lld over the kept background)",
        framesChecked, framesDiffering, framesPresented, framesSkipped, dest.w, dest.h,
        framesOverLayer);
  for (Cache* cache : {&scaled, &unpacked}) {
    for (auto& [key, entry] : *cache) SDL_DestroyTexture(entry.texture);
    cache->clear();
  }
  scaledBytes = unpackedBytes = 0;
  tinted.clear();
  tintedBytes = 0;
  textureBytes = unpackedTextureBytes = compressedBytes = 0;
  for (TextureEntry& t : textures)
    if (t.texture) SDL_DestroyTexture(t.texture);
  textures.clear();
  freeHandles.clear();
  if (canvas) SDL_DestroyTexture(canvas);
  canvas = nullptr;
  if (base) SDL_DestroyTexture(base);
  base = nullptr;
  baseValid = false;
  if (layer) SDL_DestroyTexture(layer);
  layer = nullptr;
  layerValid = false;
  layerDraws.clear();
  pending.clear();
  history.clear();
  frame.clear();
  lastFrame.clear();
  shown.clear();
  shownValid = false;
}

void Renderer::MakeCanvas() {
  if (!window) return;
  SDL_GetRendererOutputSize(sdl, &outputW, &outputH);
  if (outputW <= 0 || outputH <= 0) {
    outputW = logicalW;
    outputH = logicalH;
  }
  // The smaller ratio lets the whole picture fit. A logical 1280 x 720 in a 1920 x 1200 output
  // gives 1.5 and 1.67: dest is 1920 x 1080, with bars of 60 pixels above and below.
  scale = std::min(static_cast<float>(outputW) / logicalW, static_cast<float>(outputH) / logicalH);
  if (scale <= 0) scale = 1;
  dest.w = std::max(1, static_cast<int>(std::lround(logicalW * scale)));
  dest.h = std::max(1, static_cast<int>(std::lround(logicalH * scale)));
  dest.x = (outputW - dest.w) / 2;
  dest.y = (outputH - dest.h) / 2;
  if (canvas) SDL_DestroyTexture(canvas);
  canvas = nullptr;
  baseValid = false;  // made for the old size
  layerValid = false;
  if (direct) {
    offX = static_cast<float>(dest.x);
    offY = static_cast<float>(dest.y);
    // Taken again from the rounded width, so that drawing ends where dest ends.
    scale = static_cast<float>(dest.w) / logicalW;
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    needPresent = true;
    return;
  }
  // SDL reads this hint when a texture is created, so it has to be set before the canvas is made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  canvas =
      SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, dest.w, dest.h);
  if (!canvas) {
    // Too large for the device: draw at the logical size and let the copy scale it.
    scale = 1;
    canvas = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, logicalW,
                               logicalH);
    if (!canvas) return;
  }
  SDL_SetRenderTarget(sdl, canvas);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  SDL_SetRenderTarget(sdl, nullptr);
  needPresent = true;
}

void Renderer::Resized() {
  if (!window) return;
  MakeCanvas();
  // The new canvas is black, so the recorded draws are queued again and flushed before anything is
  // presented.
  pending = history;
  Flush();
  Present();
  shown = history;
  shownValid = historyComplete;
  shownKeys.clear();
}

bool Renderer::CheckSize() {
  if (!window) return false;
  int w = 0, h = 0;
  // A failed query counts as no change, and the picture is left as it is.
  if (SDL_GetRendererOutputSize(sdl, &w, &h) != 0 || (w == outputW && h == outputH)) return false;
  Resized();
  return true;
}

void Renderer::Expose() {
  needPresent = true;
  if (window) Present();
}

void Renderer::Present() {
  if (!window) return;
  if (direct) {
    SDL_RenderPresent(sdl);
    needPresent = false;
    ++framesPresented;
    return;
  }
  if (!canvas) return;
  SDL_SetRenderTarget(sdl, nullptr);
  // A clip rectangle still set on the window would cut the copy.
  SDL_RenderSetClipRect(sdl, nullptr);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  // The canvas covers only dest; the clear blackens the bars around it.
  SDL_RenderClear(sdl);
  SDL_RenderCopy(sdl, canvas, nullptr, &dest);
  SDL_RenderPresent(sdl);
  needPresent = false;
  ++framesPresented;
}

// The caller owns the surface returned and frees it; null means that a step failed. Queued draws
// are flushed first so that the picture includes them.
SDL_Surface* Renderer::Capture() {
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, logicalW, logicalH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  Flush();
  if (headless()) {
    // SDL may hold back render commands in a batch; they must reach the surface before it is
    // copied.
    SDL_RenderFlush(sdl);
    SDL_BlitSurface(headlessSurface, nullptr, out, nullptr);
    return out;
  }
  if (direct) {
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, dest.w, dest.h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = picture && SDL_RenderReadPixels(sdl, &dest, SDL_PIXELFORMAT_ARGB8888, picture->pixels,
                                              picture->pitch) == 0;
    if (ok && (dest.w != logicalW || dest.h != logicalH))
      ok = SDL_SoftStretchLinear(picture, nullptr, out, nullptr) == 0;
    else if (ok)
      ok = SDL_BlitSurface(picture, nullptr, out, nullptr) == 0;
    if (picture) SDL_FreeSurface(picture);
    if (!ok) {
      SDL_FreeSurface(out);
      return nullptr;
    }
    return out;
  }
  // Scale the canvas to the logical size on the device, then read it back.
  SDL_Texture* small = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         logicalW, logicalH);
  if (!small) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  SDL_SetRenderTarget(sdl, small);
  SDL_RenderCopy(sdl, canvas, nullptr, nullptr);
  // Reads from the current render target, so the small texture must stay the target until this is
  // done.
  int ok = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch);
  SDL_SetRenderTarget(sdl, nullptr);
  SDL_DestroyTexture(small);
  if (ok != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

void Renderer::WindowToLogical(float wx, float wy, float& lx, float& ly) const {
  int ww = 0, wh = 0;
  if (window) SDL_GetWindowSize(window, &ww, &wh);
  // The window's size can differ from its output in pixels: at 800 units for 1600 pixels, 100
  // becomes 200. With dest.x 0 and a logical width of 800, s is 2 and the result is 100 again.
  float px = ww > 0 ? wx * outputW / ww : wx;
  float py = wh > 0 ? wy * outputH / wh : wy;
  // Taken from dest and not from scale, which is 1 when the canvas had to be made at the logical
  // size.
  float s = dest.w > 0 ? static_cast<float>(dest.w) / logicalW : 1.0f;
  // A point on the bars gives a value below zero or beyond the logical size; nothing is clamped
  // here.
  lx = (px - dest.x) / s;
  ly = (py - dest.y) / s;
}
