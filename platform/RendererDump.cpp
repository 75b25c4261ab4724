// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Log.h"
#include "platform/Renderer.h"

namespace {

// Writes the draws of a single frame to a folder named in the environment. DumpFrameIfAsked
// replays the history while dumping points at a list, DrawQuad hands its textured copies to
// DumpCopy, and fills and geometry are merely counted. The outcome is a text list of copies plus a
// bitmap for each distinct source part. This constant is the frame number used when the
// environment gives none.
constexpr long long kDumpedFrame = 600;

}  // namespace

void Renderer::DumpCopy(const TextureEntry& t, HTEXTURE tex, const SDL_Rect& src,
                        const SDL_FRect& dst, double angle, int flip, uint32_t colour,
                        SDL_BlendMode mode) {
  // The drawn size is left at 0, so one part drawn at several sizes is saved once.
  ScaledKey key{tex, src.x, src.y, src.w, src.h, 0, 0};
  int picture = -1;
  for (size_t i = 0; i < dumpedParts.size() && picture < 0; ++i)
    if (dumpedParts[i].first == key) picture = static_cast<int>(i);
  if (picture < 0) {
    // The part as the picture holds it, whole: unpacked when packed, read back from a copy.
    SDL_Texture* from = t.packed ? MakeUnpacked(t, src) : t.texture;
    SDL_Rect fromRect = t.packed ? SDL_Rect{0, 0, src.w, src.h} : src;
    SDL_Surface* part =
        SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* target =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, src.w, src.h);
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    if (from && part && target && SDL_SetRenderTarget(sdl, target) == 0) {
      SDL_RenderSetClipRect(sdl, nullptr);
      SDL_SetTextureColorMod(from, 255, 255, 255);
      SDL_SetTextureAlphaMod(from, 255);
      // Without blending, colour and alpha arrive in the target unchanged.
      SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(sdl, from, &fromRect, nullptr);
      SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, part->pixels, part->pitch);
      SDL_SetRenderTarget(sdl, previous);
    }
    if (target) SDL_DestroyTexture(target);
    // Only a texture unpacked for this purpose is ours to destroy.
    if (from && from != t.texture) SDL_DestroyTexture(from);
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    // DrawQuad is still in the middle of its draw, which needs the clip removed for the read-back.
    ApplyClip(currentClip);
    picture = static_cast<int>(dumpedParts.size());
    // Added even when the read-back failed, so picture numbers stay equal to positions in the
    // list.
    dumpedParts.emplace_back(key, part);
  }
  dumping->push_back(DumpedCopy{picture, src, dst, angle, flip, colour, mode});
}

void Renderer::DumpFrameIfAsked() {
  static const char* dir = std::getenv("MORPA_DRAW_DUMP");
  if (!dir || history.empty() || !historyComplete) return;
  // Text that is no number reads as 0, so the first frame that qualifies is taken.
  static const long long when = [] {
    const char* f = std::getenv("MORPA_DRAW_DUMP_FRAME");
    return f ? std::atoll(f) : kDumpedFrame;
  }();
  // The first frame from then on that can be painted whole again.
  static bool done = false;
  if (done || frameNumber < when) return;
  done = true;
  std::vector<DumpedCopy> copies;
  dumping = &copies;
  dumpedOther = 0;
  // Flush paints the whole history again with dumping set; the pointer is cleared afterwards
  // because the list is local.
  pending = history;
  Flush();
  dumping = nullptr;
  Present();
  std::string folder = dir;
  FILE* list = std::fopen((folder + "/draws.txt").c_str(), "w");
  if (!list) {
    Log("Cannot write the draws of frame %lld into %s", frameNumber, dir);
    return;
  }
  // One line per copy: picture, its part, where it goes, turn, flip, colour and blend mode.
  std::fprintf(list, "# picture srcw srch dstx dsty dstw dsth angle flip argb mode\n");
  for (const DumpedCopy& c : copies)
    std::fprintf(list, "%d %d %d %.3f %.3f %.3f %.3f %.4f %d %08x %d\n", c.picture, c.src.w,
                 c.src.h, c.dst.x, c.dst.y, c.dst.w, c.dst.h, c.angle, c.flip, c.colour,
                 static_cast<int>(c.mode));
  std::fclose(list);
  for (size_t i = 0; i < dumpedParts.size(); ++i) {
    if (dumpedParts[i].second) {
      SDL_SaveBMP(dumpedParts[i].second,
                  (folder + "/picture" + std::to_string(i) + ".bmp").c_str());
      SDL_FreeSurface(dumpedParts[i].second);
    }
  }
  dumpedParts.clear();
  Log("Draws of frame %lld written to %s: %zu copies, %d other draws", frameNumber, dir,
      copies.size(), dumpedOther);
}
