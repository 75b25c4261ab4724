// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "platform/Renderer.h"
#include "platform/RendererParts.h"

namespace {

// Scaled copies kept at most; the least recently drawn go first.
constexpr size_t kScaledBudget = 24u << 20;

// Parts of packed pictures put together whole for turned or flipped draws.
constexpr size_t kUnpackedBudget = 8u << 20;

using render::kScaledMaxSide;

}  // namespace

// Each field is folded in after a multiply, so the order counts: a part at x 1, y 2 hashes unlike
// one at x 2, y 1. Keys that still collide are told apart by ScaledKey's comparison of all fields.
size_t Renderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
  size_t h = k.tex;
  for (int v : {k.x, k.y, k.w, k.h, k.outW, k.outH}) h = h * 1000003u ^ static_cast<size_t>(v);
  return h;
}

// The cache keeps ownership of the texture returned: a later call may trim it away, so callers
// neither destroy it nor hold on to it.
SDL_Texture* Renderer::ScaledCopy(HTEXTURE tex, const TextureEntry& t, const SDL_Rect& src, int w,
                                  int h) {
  if (w > kScaledMaxSide || h > kScaledMaxSide) return nullptr;
  // The clock ticks per lookup, not per frame, so the copies used within one frame also have an
  // order of age.
  ++drawClock;
  ScaledKey key{tex, src.x, src.y, src.w, src.h, w, h};
  auto it = scaled.find(key);
  if (it != scaled.end()) {
    it->second.lastUsed = drawClock;
    return it->second.texture;
  }
  // Four bytes a pixel: a 200x100 copy counts 80000. Room is made before the copy exists, so old
  // and new are not held together beyond the budget.
  size_t bytes = static_cast<size_t>(w) * h * 4;
  TrimCache(scaled, scaledBytes, kScaledBudget, bytes);
  // A packed picture is put together whole first, so it scales exactly as it would unpacked.
  SDL_Texture* from = t.texture;
  SDL_Rect fromRect = src;
  if (t.packed) {
    from = MakeUnpacked(t, src);
    if (!from) return nullptr;
    fromRect = {0, 0, src.w, src.h};
  }
  SDL_Texture* copy =
      SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  // The target in use may be a texture, as while MakeBase paints `base`, so it is remembered and
  // put back rather than reset to the window.
  SDL_Texture* previous = SDL_GetRenderTarget(sdl);
  if (!copy || SDL_SetRenderTarget(sdl, copy) != 0) {
    if (copy) SDL_DestroyTexture(copy);
    // Only a part put together for this call is destroyed; otherwise `from` is the picture's own
    // texture.
    if (from != t.texture) SDL_DestroyTexture(from);
    return nullptr;
  }
  SDL_RenderSetClipRect(sdl, nullptr);
  // A part inside the picture is copied onto every pixel of the copy: no clear needed first.
  if (fromRect.x < 0 || fromRect.y < 0 || fromRect.x + fromRect.w > (t.packed ? src.w : t.width) ||
      fromRect.y + fromRect.h > (t.packed ? src.h : t.height)) {
    // SDL cuts a source rectangle at the picture's edge and shrinks the destination to match. With
    // src.x 90 and src.w 20 in a picture 100 wide, half the copy would stay unwritten.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
  }
  // A texture keeps the colour, alpha and blend mode of its last draw. They are neutralised so the
  // copy holds plain pixels with their alpha, to be coloured when drawn.
  SDL_SetTextureColorMod(from, 255, 255, 255);
  SDL_SetTextureAlphaMod(from, 255);
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_Rect whole = {0, 0, w, h};
  SDL_RenderCopy(sdl, from, &fromRect, &whole);
  SDL_SetRenderTarget(sdl, previous);
  if (from != t.texture) SDL_DestroyTexture(from);
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  // The change of target dropped the clip rectangle of the picture being drawn.
  ApplyClip(currentClip);
  scaled[key] = ScaledEntry{copy, bytes, drawClock};
  scaledBytes += bytes;
  return copy;
}

// With a 24 MiB budget, 23 kept and 2 to add, entries go until at most 16 remain, 18 with the new
// one. An entry larger than the budget empties the cache and is still added by the caller.
void Renderer::TrimCache(Cache& cache, size_t& bytes, size_t budget, size_t adding) {
  if (bytes + adding <= budget) return;
  std::vector<Cache::iterator> byAge;
  for (auto e = cache.begin(); e != cache.end(); ++e) byAge.push_back(e);
  std::sort(byAge.begin(), byAge.end(),
            [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
  for (auto e : byAge) {
    if (bytes + adding <= budget / 4 * 3) break;
    SDL_DestroyTexture(e->second.texture);
    bytes -= e->second.bytes;
    // Erasing from an unordered_map invalidates only the erased iterator, so the rest of byAge
    // stays usable.
    cache.erase(e);
  }
}

// Needs `t.texture` to be present. The target is put back but the clip rectangle is not: that is
// left to the caller.
SDL_Texture* Renderer::MakeUnpacked(const TextureEntry& t, const SDL_Rect& src) {
  if (src.w <= 0 || src.h <= 0) return nullptr;
  SDL_Texture* out =
      SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, src.w, src.h);
  if (!out) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(sdl);
  if (SDL_SetRenderTarget(sdl, out) != 0) {
    SDL_DestroyTexture(out);
    return nullptr;
  }
  SDL_RenderSetClipRect(sdl, nullptr);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  // The runs cover only visible tiles, so the gaps between them must be made transparent first.
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
  SDL_RenderClear(sdl);
  SDL_SetTextureColorMod(t.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(t.texture, 255);
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
  DrawPacked(t, src, 0, 0);
  SDL_SetRenderTarget(sdl, previous);
  SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
  return out;
}

SDL_Texture* Renderer::Unpacked(HTEXTURE tex, const TextureEntry& t, const SDL_Rect& src) {
  ++drawClock;
  // The output size is left 0, as these parts are kept at their own size.
  ScaledKey key{tex, src.x, src.y, src.w, src.h, 0, 0};
  auto it = unpacked.find(key);
  if (it != unpacked.end()) {
    it->second.lastUsed = drawClock;
    return it->second.texture;
  }
  size_t bytes = static_cast<size_t>(src.w) * src.h * 4;
  TrimCache(unpacked, unpackedBytes, kUnpackedBudget, bytes);
  SDL_Texture* out = MakeUnpacked(t, src);
  // The change of target dropped the clip rectangle of the picture being drawn.
  ApplyClip(currentClip);
  if (!out) return nullptr;
  unpacked[key] = ScaledEntry{out, bytes, drawClock};
  unpackedBytes += bytes;
  return out;
}

void Renderer::DropUnpacked(HTEXTURE tex) {
  DropEntries(unpacked, unpackedBytes, tex);
}

// Keys are hashed with the part and size, so a picture's entries cannot be looked up by handle
// alone and the whole cache is walked.
void Renderer::DropEntries(Cache& cache, size_t& bytes, HTEXTURE tex) {
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->first.tex == tex) {
      SDL_DestroyTexture(it->second.texture);
      bytes -= it->second.bytes;
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

// A handle can be given another picture, and copies left under it would then be drawn in place of
// the new pixels.
void Renderer::DropScaledCopies(HTEXTURE tex) {
  DropEntries(scaled, scaledBytes, tex);
}
