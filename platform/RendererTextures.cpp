// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <utility>

#include "platform/Log.h"
#include "platform/PictureCache.h"
#include "platform/Renderer.h"

namespace {

// A picture with compressed pixels that no frame has drawn for this long (ten seconds at the
// display's rate) gives up its uncompressed ones.
constexpr long long kFramesBeforeCold = 600;

}  // namespace

// Shrinks src to the box around its tiles marked visible, so that a draw can leave out fully clear
// edges. The answer is rounded out to whole tiles and then cut back to src, so it may hold some
// clear pixels but misses no visible tile that src touches inside the picture.
SDL_Rect TextureEntry::VisiblePart(const SDL_Rect& src) const {
  const int t = SurfaceFacts::kTile;
  if (facts.visible.empty()) return src;  // not known: all of it
  int x0 = std::max(src.x, 0) / t, x1 = std::min(src.x + src.w - 1, width - 1) / t;
  int y0 = std::max(src.y, 0) / t, y1 = std::min(src.y + src.h - 1, height - 1) / t;
  // The bounds start inside out: the first visible tile sets all four, and maxX is still -1 after
  // the loops only when none was found.
  int minX = x1 + 1, maxX = -1, minY = y1 + 1, maxY = -1;
  for (int ty = y0; ty <= y1; ++ty) {
    const uint8_t* row = facts.visible.data() + static_cast<size_t>(ty) * facts.tilesX;
    for (int tx = x0; tx <= x1; ++tx) {
      if (!row[tx]) continue;
      minX = std::min(minX, tx);
      maxX = std::max(maxX, tx);
      minY = std::min(minY, ty);
      maxY = std::max(maxY, ty);
    }
  }
  if (maxX < 0) return SDL_Rect{src.x, src.y, 0, 0};
  int left = std::max(src.x, minX * t), top = std::max(src.y, minY * t);
  int right = std::min(src.x + src.w, (maxX + 1) * t),
      bottom = std::min(src.y + src.h, (maxY + 1) * t);
  return SDL_Rect{left, top, right - left, bottom - top};
}

// Finds the tallest band of src in which each tile across its width is solid. The band is as wide
// as src; height 0 means there is none, or that nothing is known.
SDL_Rect TextureEntry::SolidRows(const SDL_Rect& src) const {
  const int t = SurfaceFacts::kTile;
  SDL_Rect none{src.x, src.y, src.w, 0};
  if (facts.solid.empty() || src.w <= 0 || src.h <= 0) return none;
  int x0 = std::max(src.x, 0) / t, x1 = std::min(src.x + src.w - 1, width - 1) / t;
  int y0 = std::max(src.y, 0) / t, y1 = std::min(src.y + src.h - 1, height - 1) / t;
  int bestFrom = 0, bestTo = -1, from = -1;
  // The loop runs one row past the last. That row never counts as solid, so it closes a run that
  // reaches the bottom.
  for (int ty = y0; ty <= y1 + 1; ++ty) {
    bool solidRow = ty <= y1;
    for (int tx = x0; solidRow && tx <= x1; ++tx)
      solidRow = facts.solid[static_cast<size_t>(ty) * facts.tilesX + tx] != 0;
    if (solidRow && from < 0) from = ty;
    if (!solidRow && from >= 0) {
      // The best run starts as 0 to -1, a difference of -1, so a single row (difference 0) already
      // beats it. Of two runs of equal height the upper one stays.
      if (ty - 1 - from > bestTo - bestFrom) bestFrom = from, bestTo = ty - 1;
      from = -1;
    }
  }
  if (bestTo < bestFrom) return none;
  int top = std::max(src.y, bestFrom * t), bottom = std::min(src.y + src.h, (bestTo + 1) * t);
  return SDL_Rect{src.x, top, src.w, std::max(0, bottom - top)};
}

// The surface remains the caller's. The entry gets neither compressed pixels nor a place in the
// cache, so CoolUndrawn leaves its texture alone.
HTEXTURE Renderer::CreateTexture(SDL_Surface* surface, const SurfaceFacts* known) {
  if (!surface || !sdl) return 0;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, surface);
  if (!texture) return 0;
  TextureEntry entry;
  entry.texture = texture;
  entry.width = surface->w;
  entry.height = surface->h;
  entry.facts = known ? *known : AnalyseSurface(surface);
  entry.bytes = static_cast<size_t>(surface->w) * surface->h * 4;
  return AddEntry(std::move(entry));
}

HTEXTURE Renderer::CreateTexture(DecodedPicture&& picture, const std::string& file) {
  TextureEntry entry;
  if (!MakeEntry(std::move(picture), entry)) return 0;
  // The file name is what Warm falls back on when the kept pixels fail; a texture already made has
  // no need of it.
  if (!entry.texture) entry.file = file;
  return AddEntry(std::move(entry));
}

// Takes over the picture's surface and frees it on success and failure alike. Nothing is added to
// the byte totals here: that is left to Account, or to Redecode's own sums.
bool Renderer::MakeEntry(DecodedPicture&& picture, TextureEntry& entry) {
  SDL_Surface* surface = picture.surface;
  picture.surface = nullptr;
  if (!sdl || !picture.Usable()) {
    if (surface) SDL_FreeSurface(surface);
    return false;
  }
  if (surface) {
    entry.texture = SDL_CreateTextureFromSurface(sdl, surface);
    entry.bytes = static_cast<size_t>(surface->w) * surface->h * 4;
    SDL_FreeSurface(surface);
    if (!entry.texture) return false;
  } else {
    // Made on its first draw.
    entry.compressed = std::move(picture.compressed);
    entry.onDisk = std::move(picture.onDisk);
    entry.keptW = picture.keptW;
    entry.keptH = picture.keptH;
  }
  entry.width = picture.width;
  entry.height = picture.height;
  entry.facts = std::move(picture.facts);
  entry.packed = picture.packed;
  entry.runs = std::move(picture.runs);
  entry.rowStart = std::move(picture.rowStart);
  return true;
}

// Replaces an entry whose kept pixels failed with one decoded from its file, in the same slot, so
// the handle stays good. The name is taken out of the entry first: should the new pixels fail too,
// Warm finds no file and ends in Broken instead of coming back here.
bool Renderer::Redecode(TextureEntry& t, const char* why) {
  const std::string file = std::move(t.file);
  t.file.clear();
  Log("%s: %s; the picture is decoded instead", file.c_str(), why);
  std::string error;
  TextureEntry fresh;
  if (!MakeEntry(DecodePictureFile(file, error), fresh)) {
    Log("Cannot load texture %s: %s", file.c_str(), error.empty() ? SDL_GetError() : error.c_str());
    t.broken = true;
    return false;
  }
  if (fresh.texture) SDL_SetTextureBlendMode(fresh.texture, SDL_BLENDMODE_BLEND);
  // The old t.bytes is not taken off: Warm comes here for a picture without a texture, whose bytes
  // are not in the total.
  textureBytes += fresh.bytes;
  compressedBytes = compressedBytes - t.compressed.size() + fresh.compressed.size();
  unpackedTextureBytes = unpackedTextureBytes - static_cast<size_t>(t.width) * t.height * 4 +
                         static_cast<size_t>(fresh.width) * fresh.height * 4;
  fresh.used = true;
  fresh.opaque = fresh.facts.opaque;
  // Keeps the time of the last draw, so that decoding anew does not by itself make the picture
  // look recently drawn.
  fresh.lastUsed = t.lastUsed;
  t = std::move(fresh);
  CountPeak();
  // The decoded picture may again hold only compressed pixels; then its texture is still to be
  // made.
  return t.texture || Warm(t);
}

// Adds an entry to the totals, once, before it goes into its slot; Forget takes the same sums off.
// The unpacked total counts full size whatever is really held: a picture of 100x50 adds 20000
// bytes even while compressed.
void Renderer::Account(TextureEntry& entry) {
  if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  entry.used = true;
  entry.opaque = entry.facts.opaque;
  entry.lastUsed = frameNumber;
  textureBytes += entry.bytes;
  compressedBytes += entry.compressed.size();
  unpackedTextureBytes += static_cast<size_t>(entry.width) * entry.height * 4;
  CountPeak();
}

HTEXTURE Renderer::AddEntry(TextureEntry&& entry) {
  Account(entry);
  HTEXTURE handle;
  if (!freeHandles.empty()) {
    // A handle is its slot's index plus one, which leaves 0 for no picture. The handle freed last
    // is given out first, so an old number can soon name another picture.
    handle = freeHandles.back();
    freeHandles.pop_back();
    textures[handle - 1] = std::move(entry);
  } else {
    textures.push_back(std::move(entry));
    handle = static_cast<HTEXTURE>(textures.size());
  }
  return handle;
}

// The new entry is made first, so a failure leaves the old picture in place under its handle. The
// picture passed in is used up either way.
bool Renderer::ReplaceTexture(HTEXTURE tex, DecodedPicture&& picture, const std::string& file) {
  if (tex == 0 || tex > textures.size() || !textures[tex - 1].used) return false;
  TextureEntry fresh;
  if (!MakeEntry(std::move(picture), fresh)) return false;
  if (!fresh.texture) fresh.file = file;
  // Must come before the slot is overwritten, since it reads the old entry's sizes and texture,
  // and before Account, or the peak would count both pictures.
  Forget(tex);
  Account(fresh);
  textures[tex - 1] = std::move(fresh);
  return true;
}

void Renderer::CountPeak() {
  peakTextureBytes = std::max(peakTextureBytes, textureBytes + compressedBytes);
  peakUnpackedTextureBytes = std::max(peakUnpackedTextureBytes, unpackedTextureBytes);
}

// Gives the entry with its texture made if need be. A broken picture is returned too, without a
// texture, so the caller must test for that.
TextureEntry* Renderer::Ready(HTEXTURE tex) {
  if (tex == 0 || tex > textures.size() || !textures[tex - 1].used) return nullptr;
  TextureEntry& t = textures[tex - 1];
  if (!t.texture && !t.broken) Warm(t);
  return &t;
}

// Makes the texture from the compressed pixels in memory, else from those in the cache. On failure
// it goes to Redecode while a file name is left, otherwise to Broken.
bool Renderer::Warm(TextureEntry& t) {
  if (t.compressed.empty() && t.onDisk.file.empty()) return false;
  Uint64 started = SDL_GetPerformanceCounter();
  // Pixels left in the picture's cache are read again from there; a cache that can no longer
  // give them (changed or gone since) stands for no more than damaged pixels would.
  std::vector<uint8_t> read;
  const std::vector<uint8_t>& compressed = t.compressed.empty() ? read : t.compressed;
  if (t.compressed.empty() && !picture_cache::ReadPixels(t.onDisk, t.keptW, t.keptH, read))
    return t.file.empty() ? Broken(t, "its cache can no longer be read")
                          : Redecode(t, "its cache can no longer be read");
  // The software renderer's texture is plain memory: the pixels are unpacked straight into it.
  bool software = direct || headless();
  SDL_Texture* texture = SDL_CreateTexture(
      sdl, SDL_PIXELFORMAT_ARGB8888,
      software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, t.keptW, t.keptH);
  bool ok = texture != nullptr;
  if (ok && software) {
    void* pixels = nullptr;
    int pitch = 0;
    ok = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
    if (ok) {
      // A locked texture's rows may be longer than keptW * 4 bytes, so SDL's own pitch is passed
      // on.
      ok = UncompressPixels(compressed, t.keptW, t.keptH, pixels, pitch);
      SDL_UnlockTexture(texture);
    }
  } else if (ok) {
    std::vector<uint8_t> pixels(static_cast<size_t>(t.keptW) * t.keptH * 4);
    ok = UncompressPixels(compressed, t.keptW, t.keptH, pixels.data(), t.keptW * 4) &&
         SDL_UpdateTexture(texture, nullptr, pixels.data(), t.keptW * 4) == 0;
  }
  if (!ok && texture && !t.file.empty()) {
    // Pixels from a cache that fail their checksum: the cache was damaged, the picture is not.
    SDL_DestroyTexture(texture);
    return Redecode(t, "the pixels of its cache do not match their checksum");
  }
  if (!ok) {
    if (texture) SDL_DestroyTexture(texture);
    return Broken(t, texture ? "its pixels are damaged" : SDL_GetError());
  }
  // Proved; but pixels read from disk are read again at every unpacking, and may fail then.
  if (t.onDisk.file.empty()) t.file.clear();
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  t.texture = texture;
  t.bytes = static_cast<size_t>(t.keptW) * t.keptH * 4;
  ++madeThisFrame;
  madeSecondsThisFrame += static_cast<double>(SDL_GetPerformanceCounter() - started) /
                          static_cast<double>(SDL_GetPerformanceFrequency());
  textureBytes += t.bytes;
  CountPeak();
  return true;
}

// The mark keeps Ready from trying again at each draw, which would also log the failure each time.
bool Renderer::Broken(TextureEntry& t, const char* why) {
  Log("Cannot make a picture of %dx%d: %s", t.width, t.height, why);
  t.broken = true;
  return false;
}

// EndScene calls this every 64th frame. At frame 640 the pictures last drawn before frame 40 are
// cooled.
void Renderer::CoolIdle() {
  CoolUndrawn(frameNumber - kFramesBeforeCold);
}

// Drops the scaled and unpacked copies of pictures not drawn since the given frame, then those
// textures that can be made again. Entries and handles stay valid: Ready makes the texture anew at
// the next draw.
void Renderer::CoolUndrawn(long long since) {
  auto undrawn = [&](HTEXTURE tex) {
    // A handle outside the table counts as undrawn; testing it first also keeps the index in
    // range.
    return tex == 0 || tex > textures.size() || textures[tex - 1].lastUsed < since;
  };
  for (Cache* cache : {&scaled, &unpacked}) {
    size_t& bytes = cache == &scaled ? scaledBytes : unpackedBytes;
    for (auto it = cache->begin(); it != cache->end();) {
      if (undrawn(it->first.tex)) {
        SDL_DestroyTexture(it->second.texture);
        bytes -= it->second.bytes;
        it = cache->erase(it);
      } else {
        ++it;
      }
    }
  }
  for (TextureEntry& t : textures) {
    // Without compressed pixels or a cache to read, the texture is the only copy of the picture
    // and has to stay.
    if (!t.used || !t.texture || (t.compressed.empty() && t.onDisk.file.empty()) ||
        t.lastUsed >= since)
      continue;
    SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
    textureBytes -= t.bytes;
    // Zeroed so that Forget does not take the same bytes off a second time.
    t.bytes = 0;
  }
}

// Takes the last opaque full-window draw as the mark of a screen. When it changes, say from
// picture 7 to picture 9, whatever this frame did not draw is cooled at once. A frame without a
// cover leaves the mark as it was. EndScene must call this before it advances frameNumber, which
// the test of lastUsed relies on.
void Renderer::NoteCover() {
  long long cover = -1;
  for (const DrawCommand& cmd : frame)
    if (IsOpaqueFullWindow(cmd)) cover = cmd.kind == DrawCommand::Clear ? 0 : cmd.quad.tex;
  if (cover >= 0 && lastCover >= 0 && cover != lastCover) CoolUndrawn(frameNumber);
  if (cover >= 0) lastCover = cover;
}

// Cuts each tie to a picture before its slot is emptied or refilled. The handle must be in use,
// which the callers check, and they overwrite the entry afterwards.
void Renderer::Forget(HTEXTURE tex) {
  // Draws not yet rasterised may still need it: rasterise them first.
  if (!pending.empty()) Flush();
  // A texture gone under kept draws makes them unrepeatable.
  for (const DrawCommand& c : history)
    if (c.quad.tex == tex) {
      historyComplete = false;
      break;
    }
  // Its handle may come back for another picture: draws naming it would look unchanged.
  for (const DrawCommand& c : shown)
    if (c.quad.tex == tex) {
      shownValid = false;
      break;
    }
  if (baseCover.quad.tex == tex) baseValid = false;
  DropLayer(tex);
  for (const DrawCommand& c : lastFrame)
    if (c.quad.tex == tex) {
      lastFrameStale = true;
      break;
    }
  DropScaledCopies(tex);
  DropUnpacked(tex);
  DropTinted(tex);
  TextureEntry& t = textures[tex - 1];
  textureBytes -= t.bytes;
  compressedBytes -= t.compressed.size();
  unpackedTextureBytes -= static_cast<size_t>(t.width) * t.height * 4;
  if (t.texture) SDL_DestroyTexture(t.texture);
  t.texture = nullptr;
}

// The slot is blanked, not removed, so the other handles keep their meaning; this one waits for
// AddEntry.
void Renderer::FreeTexture(HTEXTURE tex) {
  if (tex == 0 || tex > textures.size() || !textures[tex - 1].used) return;
  Forget(tex);
  textures[tex - 1] = TextureEntry();
  freeHandles.push_back(tex);
}

// Only looks up: the texture may be null here, where Ready would make it.
const TextureEntry* Renderer::Texture(HTEXTURE tex) const {
  if (tex == 0 || tex > textures.size() || !textures[tex - 1].used) return nullptr;
  return &textures[tex - 1];
}
