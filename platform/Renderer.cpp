#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/ImagePrefetcher.h"
#include "platform/Log.h"

namespace {

// Draws kept for redrawing the canvas after a resize and for exact snapshots; beyond this the
// backlog is rasterised and only the picture is kept.
constexpr size_t kHistoryLimit = 20000;
// Headless frames are painted only when a snapshot asks; the next frame's opaque background
// drops the draws before it, so the backlog only bounds the draws of one frame that never ends
// in a snapshot. A planet of twenty thousand inhabitants draws about as many quads a frame.
constexpr size_t kHeadlessBacklog = 1u << 16;
// Scaled copies kept at most; the least recently drawn go first.
constexpr size_t kScaledBudget = 24u << 20;
constexpr int kScaledMaxSide = 512;
// A picture with compressed pixels that no frame has drawn for this long (ten seconds at the
// display's rate) gives up its uncompressed ones.
constexpr long long kFramesBeforeCold = 600;
// Parts of packed pictures put together whole for turned or flipped draws.
constexpr size_t kUnpackedBudget = 8u << 20;
// A frame is repainted in at most this many boxes; beyond this share of the picture it is
// painted whole, which costs no more.
constexpr size_t kMostBoxes = 8;
constexpr double kWholeShare = 0.9;
// The software renderer places a draw at whole pixels after rounding its corners either way,
// and a rotated picture's corners land within a pixel of where the quad puts them.
constexpr int kBoxMargin = 2;
// Frames that differ are each logged, the first ones only.
constexpr long long kLoggedDifferences = 20;

bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
  return a.kind == b.kind && a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w &&
         a.clip.h == b.clip.h && std::memcmp(&a.quad, &b.quad, sizeof a.quad) == 0;
}

// A cheap fingerprint of a draw, so that two frames' lists are compared without comparing every
// byte of every pair tried.
uint64_t KeyOf(const DrawCommand& c) {
  static_assert(sizeof(SDL_Rect) == 16 && sizeof(hgeQuad) % 4 == 0);
  uint32_t words[5 + sizeof(hgeQuad) / 4];
  words[0] = c.kind;
  std::memcpy(words + 1, &c.clip, sizeof c.clip);
  std::memcpy(words + 5, &c.quad, sizeof c.quad);
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (uint32_t w : words) h = (h ^ w) * 0xFF51AFD7ED558CCDull;
  return h ^ (h >> 29);
}

int ToPixel(double v) {
  // Coordinates far outside any window (or not numbers at all) are held where ints can count.
  if (!(v > -1e7)) return -10000000;
  if (!(v < 1e7)) return 10000000;
  return static_cast<int>(v);
}

SDL_BlendMode BlendOf(int blend) {
  return (blend & BLEND_ALPHABLEND) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD;
}

}  // namespace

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

void Renderer::Shutdown() {
  if (window && redraw == RedrawMode::Check)
    Log("Redraw check: %lld frames compared, %lld differed (%lld presented, %lld skipped; "
        "picture %dx%d)",
        framesChecked, framesDiffering, framesPresented, framesSkipped, dest.w, dest.h);
  for (Cache* cache : {&scaled, &unpacked}) {
    for (auto& [key, entry] : *cache) SDL_DestroyTexture(entry.texture);
    cache->clear();
  }
  scaledBytes = unpackedBytes = 0;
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
  pending.clear();
  history.clear();
  frame.clear();
  lastFrame.clear();
  shown.clear();
  shownValid = false;
}

SDL_Rect TextureEntry::VisiblePart(const SDL_Rect& src) const {
  const int t = SurfaceFacts::kTile;
  if (facts.visible.empty()) return src;  // not known: all of it
  int x0 = std::max(src.x, 0) / t, x1 = std::min(src.x + src.w - 1, width - 1) / t;
  int y0 = std::max(src.y, 0) / t, y1 = std::min(src.y + src.h - 1, height - 1) / t;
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

SDL_Rect TextureEntry::SolidRows(const SDL_Rect& src) const {
  const int t = SurfaceFacts::kTile;
  SDL_Rect none{src.x, src.y, src.w, 0};
  if (facts.solid.empty() || src.w <= 0 || src.h <= 0) return none;
  int x0 = std::max(src.x, 0) / t, x1 = std::min(src.x + src.w - 1, width - 1) / t;
  int y0 = std::max(src.y, 0) / t, y1 = std::min(src.y + src.h - 1, height - 1) / t;
  int bestFrom = 0, bestTo = -1, from = -1;
  for (int ty = y0; ty <= y1 + 1; ++ty) {
    bool solidRow = ty <= y1;
    for (int tx = x0; solidRow && tx <= x1; ++tx)
      solidRow = facts.solid[static_cast<size_t>(ty) * facts.tilesX + tx] != 0;
    if (solidRow && from < 0) from = ty;
    if (!solidRow && from >= 0) {
      if (ty - 1 - from > bestTo - bestFrom) bestFrom = from, bestTo = ty - 1;
      from = -1;
    }
  }
  if (bestTo < bestFrom) return none;
  int top = std::max(src.y, bestFrom * t), bottom = std::min(src.y + src.h, (bestTo + 1) * t);
  return SDL_Rect{src.x, top, src.w, std::max(0, bottom - top)};
}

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
  if (!entry.compressed.empty()) entry.file = file;
  return AddEntry(std::move(entry));
}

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

bool Renderer::Redecode(TextureEntry& t) {
  const std::string file = std::move(t.file);
  t.file.clear();
  Log("%s: the pixels of its cache do not match their checksum; the picture is decoded instead",
      file.c_str());
  std::string error;
  TextureEntry fresh;
  if (!MakeEntry(DecodePictureFile(file, error), fresh)) {
    Log("Cannot load texture %s: %s", file.c_str(), error.empty() ? SDL_GetError() : error.c_str());
    t.broken = true;
    return false;
  }
  if (fresh.texture) SDL_SetTextureBlendMode(fresh.texture, SDL_BLENDMODE_BLEND);
  textureBytes += fresh.bytes;
  compressedBytes = compressedBytes - t.compressed.size() + fresh.compressed.size();
  unpackedTextureBytes = unpackedTextureBytes - static_cast<size_t>(t.width) * t.height * 4 +
                         static_cast<size_t>(fresh.width) * fresh.height * 4;
  fresh.used = true;
  fresh.opaque = fresh.facts.opaque;
  fresh.lastUsed = t.lastUsed;
  t = std::move(fresh);
  CountPeak();
  return t.texture || Warm(t);
}

HTEXTURE Renderer::AddEntry(TextureEntry&& entry) {
  if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  entry.used = true;
  entry.opaque = entry.facts.opaque;
  entry.lastUsed = frameNumber;
  textureBytes += entry.bytes;
  compressedBytes += entry.compressed.size();
  unpackedTextureBytes += static_cast<size_t>(entry.width) * entry.height * 4;
  CountPeak();
  HTEXTURE handle;
  if (!freeHandles.empty()) {
    handle = freeHandles.back();
    freeHandles.pop_back();
    textures[handle - 1] = std::move(entry);
  } else {
    textures.push_back(std::move(entry));
    handle = static_cast<HTEXTURE>(textures.size());
  }
  return handle;
}

void Renderer::CountPeak() {
  peakTextureBytes = std::max(peakTextureBytes, textureBytes + compressedBytes);
  peakUnpackedTextureBytes = std::max(peakUnpackedTextureBytes, unpackedTextureBytes);
}

TextureEntry* Renderer::Ready(HTEXTURE tex) {
  if (tex == 0 || tex > textures.size() || !textures[tex - 1].used) return nullptr;
  TextureEntry& t = textures[tex - 1];
  if (!t.texture && !t.broken) Warm(t);
  return &t;
}

bool Renderer::Warm(TextureEntry& t) {
  if (t.compressed.empty()) return false;
  Uint64 started = SDL_GetPerformanceCounter();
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
      ok = UncompressPixels(t.compressed, t.keptW, t.keptH, pixels, pitch);
      SDL_UnlockTexture(texture);
    }
  } else if (ok) {
    std::vector<uint8_t> pixels(static_cast<size_t>(t.keptW) * t.keptH * 4);
    ok = UncompressPixels(t.compressed, t.keptW, t.keptH, pixels.data(), t.keptW * 4) &&
         SDL_UpdateTexture(texture, nullptr, pixels.data(), t.keptW * 4) == 0;
  }
  if (!ok && texture && !t.file.empty()) {
    // Pixels from a cache that fail their checksum: the cache was damaged, the picture is not.
    SDL_DestroyTexture(texture);
    return Redecode(t);
  }
  if (!ok) {
    Log("Cannot make a picture of %dx%d: %s", t.width, t.height,
        texture ? "its pixels are damaged" : SDL_GetError());
    if (texture) SDL_DestroyTexture(texture);
    t.broken = true;
    return false;
  }
  t.file.clear();  // proved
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

void Renderer::CoolIdle() {
  for (TextureEntry& t : textures) {
    if (!t.used || !t.texture || t.compressed.empty() ||
        frameNumber - t.lastUsed < kFramesBeforeCold)
      continue;
    SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
    textureBytes -= t.bytes;
    t.bytes = 0;
  }
}

void Renderer::FreeTexture(HTEXTURE tex) {
  if (tex == 0 || tex > textures.size() || !textures[tex - 1].used) return;
  // Draws not yet rasterised may still need it: rasterise them first.
  if (!pending.empty()) Flush();
  // A texture freed under kept draws makes them unrepeatable.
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
  for (const DrawCommand& c : lastFrame)
    if (c.quad.tex == tex) {
      lastFrameStale = true;
      break;
    }
  DropScaledCopies(tex);
  DropUnpacked(tex);
  TextureEntry& t = textures[tex - 1];
  textureBytes -= t.bytes;
  compressedBytes -= t.compressed.size();
  unpackedTextureBytes -= static_cast<size_t>(t.width) * t.height * 4;
  if (t.texture) SDL_DestroyTexture(t.texture);
  t = TextureEntry();
  freeHandles.push_back(tex);
}

const TextureEntry* Renderer::Texture(HTEXTURE tex) const {
  if (tex == 0 || tex > textures.size() || !textures[tex - 1].used) return nullptr;
  return &textures[tex - 1];
}

void Renderer::BeginScene() {
  frame.clear();
  sceneQuads.clear();
  sceneStart = pending.size();
  clip = {0, 0, 0, 0};
}

void Renderer::SetClip(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0)
    clip = {0, 0, 0, 0};
  else
    clip = {x, y, w, h};
}

namespace {

// Most draws are small: a quad with no corner at the window's top-left cannot cover it. Asked of
// every draw, so the four corners are tested without a branch each.
inline bool ReachesTopLeft(const hgeQuad& q) {
  bool reaches = (q.v[0].x <= 0) & (q.v[0].y <= 0);
  reaches |= (q.v[1].x <= 0) & (q.v[1].y <= 0);
  reaches |= (q.v[2].x <= 0) & (q.v[2].y <= 0);
  reaches |= (q.v[3].x <= 0) & (q.v[3].y <= 0);
  return reaches;
}

}  // namespace

bool Renderer::IsOpaqueFullWindow(const DrawCommand& cmd) const {
  if (cmd.clip.w != 0) return false;
  if (cmd.kind == DrawCommand::Clear) return (cmd.quad.v[0].col >> 24) == 0xFF;
  if (cmd.kind != DrawCommand::Quad) return false;
  const hgeQuad& q = cmd.quad;
  if (!ReachesTopLeft(q)) return false;
  if (!(q.blend & BLEND_ALPHABLEND) || (q.blend & BLEND_COLORADD)) return false;
  float minX = q.v[0].x, maxX = q.v[0].x, minY = q.v[0].y, maxY = q.v[0].y;
  for (const hgeVertex& v : q.v) {
    if ((v.col >> 24) != 0xFF) return false;
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  bool axisAligned =
      q.v[0].y == q.v[1].y && q.v[2].y == q.v[3].y && q.v[0].x == q.v[3].x && q.v[1].x == q.v[2].x;
  if (!axisAligned || minX > 0 || minY > 0 || maxX < logicalW || maxY < logicalH) return false;
  if (q.tex == 0) return true;
  const TextureEntry* t = Texture(q.tex);
  return t && t->opaque;
}

void Renderer::AddQuad(const hgeQuad& quad) {
  if (!headless()) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Quad;
    cmd.quad = quad;
    cmd.clip = {0, 0, 0, 0};
    Add(cmd);
    return;
  }
  // Made in place: the quad is copied once, and nothing is cleared first.
  pending.push_back(DrawCommand{DrawCommand::Quad, quad, clip});
  // The cover test starts on the caller's quad, still at hand, rather than on the fresh copy.
  AddedHeadless(ReachesTopLeft(quad));
}

void Renderer::AddedHeadless(bool mayCover) {
  if (mayCover && IsOpaqueFullWindow(pending.back())) {
    // Everything drawn before is covered: neither needs drawing nor keeping.
    KeepSceneQuads(pending.size() - 1);
    pending.erase(pending.begin(), pending.end() - 1);
  } else if (pending.size() > kHeadlessBacklog) {
    Flush();
  }
}

void Renderer::Add(const DrawCommand& in) {
  if (headless()) {
    // Headless runs never resize nor skip frames: the pending draws are all they need, and the
    // scene's quads are read back from them when a test asks (SceneQuads), not copied twice.
    pending.push_back(in);
    pending.back().clip = clip;
    AddedHeadless(true);
    return;
  }
  DrawCommand cmd = in;
  cmd.clip = clip;
  if (cmd.quad.tex != 0 && cmd.quad.tex <= textures.size())
    textures[cmd.quad.tex - 1].lastUsed = frameNumber;
  sceneQuads.push_back(cmd.quad);
  if (IsOpaqueFullWindow(cmd)) {
    // Everything drawn before is covered: neither needs drawing nor keeping.
    pending.clear();
    history.clear();
    historyComplete = true;
  }
  pending.push_back(cmd);
  frame.push_back(cmd);
  if (history.size() < kHistoryLimit)
    history.push_back(cmd);
  else
    historyComplete = false;
}

void Renderer::EndScene() {
  if (!headless()) {
    bool repeat = frame.size() == lastFrame.size() && !frame.empty();
    bool covers = false;
    for (size_t i = 0; repeat && i < frame.size(); ++i) {
      if (!SameCommand(frame[i], lastFrame[i]))
        repeat = false;
      else if (IsOpaqueFullWindow(frame[i]))
        covers = true;
    }
    // Something was drawn or uncovered since the last present that only a whole one shows.
    bool unshown = needPresent;
    // A frame that repeats the last one draw for draw is the same picture, unless part of it was
    // painted before a picture was freed (the rest is still to be painted) or a picture it
    // names was freed and its handle given to another.
    if (unshown || lastFrameStale) repeat = false;
    lastFrameStale = false;
    if ((repeat && covers) || pending.empty()) {
      // Same picture as the last frame (or nothing new): nothing to rasterise.
      pending.clear();
      ++framesSkipped;
      if (needPresent) Present();
    } else if (!direct || redraw == RedrawMode::Full || unshown) {
      Flush();
      Present();
    } else if (IsOpaqueFullWindow(pending.front())) {
      // A whole new frame: only where it differs from the picture shown is painted and shown.
      std::vector<PixelBox> boxes;
      if (!FindDamage(boxes)) {
        Flush();
        Present();
      } else if (boxes.empty()) {
        pending.clear();
        ++framesSkipped;
      } else {
        Repaint(boxes);
        pending.clear();
        PresentBoxes(boxes);
        ++framesRepaired;
        if (redraw == RedrawMode::Check) CheckAgainstWholeFrame();
      }
    } else {
      // Draws over the picture shown: they change nothing outside their own boxes.
      std::vector<PixelBox> boxes;
      for (const DrawCommand& cmd : pending) boxes.push_back(DrawBox(cmd));
      MergeBoxes(boxes, kMostBoxes);
      Flush();
      PresentBoxes(boxes);
    }
    if (direct) {
      shown = history;
      shownValid = historyComplete;
      // The keys of the draws shown, when this frame's were made; found again when needed.
      if (historyKeyed)
        shownKeys.swap(historyKeys);
      else
        shownKeys.clear();
      historyKeyed = false;
    }
  }
  std::swap(frame, lastFrame);
  frame.clear();
  if (madeSecondsThisFrame >= 0.002) {
    // What a screen's first frame adds to its drawing, for anyone looking for a hitch.
    Log("Pictures made for this frame: %d in %.1f ms", madeThisFrame, madeSecondsThisFrame * 1000);
  }
  madeThisFrame = 0;
  madeSecondsThisFrame = 0;
  if ((++frameNumber & 63) == 0) CoolIdle();
}

void Renderer::KeepSceneQuads(size_t end) {
  if (!headless()) return;
  for (size_t i = sceneStart; i < end && i < pending.size(); ++i)
    sceneQuads.push_back(pending[i].quad);
  // What stays of `pending` after the caller is this scene's.
  sceneStart = 0;
}

const std::vector<hgeQuad>& Renderer::SceneQuads() const {
  if (!headless()) return sceneQuads;
  sceneView = sceneQuads;
  for (size_t i = sceneStart; i < pending.size(); ++i) sceneView.push_back(pending[i].quad);
  return sceneView;
}

void Renderer::Flush() {
  KeepSceneQuads(pending.size());
  if (pending.empty()) return;
  if (canvas) SDL_SetRenderTarget(sdl, canvas);
  clipSet = false;
  for (const DrawCommand& cmd : pending) Draw(cmd);
  SDL_RenderSetClipRect(sdl, nullptr);
  if (canvas)
    SDL_SetRenderTarget(sdl, nullptr);
  else
    SDL_RenderFlush(sdl);
  pending.clear();
  needPresent = true;
}

void Renderer::ApplyClip(const SDL_Rect& clip) {
  clipSet = true;
  currentClip = clip;
  SDL_Rect area = {static_cast<int>(offX), static_cast<int>(offY), direct ? dest.w : 0,
                   direct ? dest.h : 0};
  SDL_Rect r = area;
  bool clipped = direct;  // direct: keep the letterbox bars black
  if (clip.w > 0) {
    r = {static_cast<int>(std::floor(clip.x * scale + offX)),
         static_cast<int>(std::floor(clip.y * scale + offY)),
         static_cast<int>(std::ceil(clip.w * scale)), static_cast<int>(std::ceil(clip.h * scale))};
    if (direct) SDL_IntersectRect(&r, &area, &r);
    clipped = true;
  }
  if (limit.w > 0) {
    // Repainting a box: nothing may land outside it. Only draws that reach into the box are
    // repainted, so the two always meet.
    if (!clipped)
      r = limit;
    else if (!SDL_IntersectRect(&r, &limit, &r))
      r = {-16, -16, 1, 1};  // off the surface: nothing is painted
    clipped = true;
  }
  SDL_RenderSetClipRect(sdl, clipped ? &r : nullptr);
}

void Renderer::Draw(const DrawCommand& cmd) {
  if (!clipSet || cmd.clip.x != currentClip.x || cmd.clip.y != currentClip.y ||
      cmd.clip.w != currentClip.w || cmd.clip.h != currentClip.h)
    ApplyClip(cmd.clip);
  const hgeQuad& q = cmd.quad;
  switch (cmd.kind) {
    case DrawCommand::Clear: {
      uint32_t c = q.v[0].col;
      SDL_SetRenderDrawColor(sdl, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, (c >> 24) & 0xFF);
      if (direct) {
        // A clear ignores the clip rectangle; a filled rectangle keeps to the picture.
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(sdl, &dest);
      } else {
        SDL_RenderClear(sdl);
      }
      break;
    }
    case DrawCommand::Line: {
      uint32_t c = q.v[0].col;
      SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(sdl, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, (c >> 24) & 0xFF);
      SDL_RenderDrawLineF(sdl, q.v[0].x * scale + offX, q.v[0].y * scale + offY,
                          q.v[1].x * scale + offX, q.v[1].y * scale + offY);
      break;
    }
    case DrawCommand::Triple:
      DrawGeometry(cmd, 3);
      break;
    case DrawCommand::Quad:
      DrawQuad(cmd);
      break;
  }
}

void Renderer::DrawQuad(const DrawCommand& cmd) {
  const hgeQuad& q = cmd.quad;
  const hgeVertex* v = q.v;
  bool uniform = v[0].col == v[1].col && v[0].col == v[2].col && v[0].col == v[3].col;
  bool texAligned =
      v[0].ty == v[1].ty && v[2].ty == v[3].ty && v[0].tx == v[3].tx && v[1].tx == v[2].tx;
  const TextureEntry* t = Ready(q.tex);
  if (!uniform || !texAligned || (q.blend & BLEND_COLORADD)) {
    DrawGeometry(cmd, 4);
    return;
  }
  uint32_t c = v[0].col;
  uint8_t a = (c >> 24) & 0xFF, r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  SDL_BlendMode mode = BlendOf(q.blend);

  float e1x = v[1].x - v[0].x, e1y = v[1].y - v[0].y;  // along the top edge
  float e2x = v[3].x - v[0].x, e2y = v[3].y - v[0].y;  // down the left edge
  bool axisAligned = e1y == 0 && e2x == 0 && v[2].x == v[1].x && v[2].y == v[3].y;
  int flip = SDL_FLIP_NONE;
  double angle = 0;
  SDL_FRect dst;
  if (axisAligned) {
    dst = {std::min(v[0].x, v[1].x), std::min(v[0].y, v[3].y), std::fabs(e1x), std::fabs(e2y)};
    if (e1x < 0) flip ^= SDL_FLIP_HORIZONTAL;
    if (e2y < 0) flip ^= SDL_FLIP_VERTICAL;
  } else {
    float w = std::sqrt(e1x * e1x + e1y * e1y), h = std::sqrt(e2x * e2x + e2y * e2y);
    float dot = e1x * e2x + e1y * e2y;
    float cx = v[0].x + (e1x + e2x) * 0.5f, cy = v[0].y + (e1y + e2y) * 0.5f;
    float px = v[0].x + e1x + e2x - v[2].x, py = v[0].y + e1y + e2y - v[2].y;
    if (w < 1e-4f || h < 1e-4f || std::fabs(dot) > 1e-3f * w * h || std::fabs(px) > 0.01f ||
        std::fabs(py) > 0.01f) {
      DrawGeometry(cmd, 4);
      return;
    }
    if (e1x * e2y - e1y * e2x < 0) flip ^= SDL_FLIP_VERTICAL;
    angle = std::atan2(e1y, e1x) * 180.0 / M_PI;
    dst = {cx - w * 0.5f, cy - h * 0.5f, w, h};
  }
  dst.x = dst.x * scale + offX;
  dst.y = dst.y * scale + offY;
  dst.w *= scale;
  dst.h *= scale;
  if (!t) {
    if (angle != 0) {
      DrawGeometry(cmd, 4);
      return;
    }
    SDL_SetRenderDrawBlendMode(sdl, mode);
    SDL_SetRenderDrawColor(sdl, r, g, b, a);
    SDL_RenderFillRectF(sdl, &dst);
    return;
  }
  float u0 = v[0].tx, u1 = v[1].tx, t0 = v[0].ty, t1 = v[3].ty;
  if (u1 < u0) {
    std::swap(u0, u1);
    flip ^= SDL_FLIP_HORIZONTAL;
  }
  if (t1 < t0) {
    std::swap(t0, t1);
    flip ^= SDL_FLIP_VERTICAL;
  }
  SDL_Rect src = {static_cast<int>(std::lround(u0 * t->width)),
                  static_cast<int>(std::lround(t0 * t->height)),
                  static_cast<int>(std::lround((u1 - u0) * t->width)),
                  static_cast<int>(std::lround((t1 - t0) * t->height))};
  if (src.w <= 0 || src.h <= 0) return;
  if (angle == 0 && flip == SDL_FLIP_NONE && !t->opaque) {
    // Only the tiles with something visible are drawn: a sheet's frame is mostly empty, and the
    // software renderer's blending loop pays for every pixel, transparent or not.
    SDL_Rect part = t->VisiblePart(src);
    if (part.w <= 0 || part.h <= 0) return;
    if (part.x != src.x || part.y != src.y || part.w != src.w || part.h != src.h) {
      float sx = dst.w / src.w, sy = dst.h / src.h;
      dst.x += (part.x - src.x) * sx;
      dst.y += (part.y - src.y) * sy;
      dst.w = part.w * sx;
      dst.h = part.h * sy;
      src = part;
    }
  }
  // An opaque picture drawn whole over what is there needs no blending: the software renderer's
  // straight copy is several times cheaper than its per-pixel alpha loop.
  if (t->opaque && a == 255 && mode == SDL_BLENDMODE_BLEND) mode = SDL_BLENDMODE_NONE;
  SDL_Texture* texture = t->texture;
  if (t->packed && angle == 0 && flip == SDL_FLIP_NONE && dst.w == src.w && dst.h == src.h &&
      dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y)) {
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, mode);
    DrawPacked(*t, src, static_cast<int>(dst.x), static_cast<int>(dst.y));
    return;
  }
  if (angle == 0 && flip == SDL_FLIP_NONE && !t->opaque && a == 255 &&
      mode == SDL_BLENDMODE_BLEND && dst.w == src.w && dst.h == src.h &&
      dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y)) {
    // The opaque band of a picture drawn at its own size is copied, the rest blended: a ground
    // whose sky part is clear is mostly solid grass.
    SDL_Rect band = t->SolidRows(src);
    if (band.h >= 2 * SurfaceFacts::kTile) {
      SDL_SetTextureColorMod(texture, r, g, b);
      SDL_SetTextureAlphaMod(texture, 255);
      auto copy = [&](const SDL_Rect& part, SDL_BlendMode how) {
        if (part.h <= 0) return;
        SDL_FRect to = {dst.x, dst.y + static_cast<float>(part.y - src.y), dst.w,
                        static_cast<float>(part.h)};
        SDL_SetTextureBlendMode(texture, how);
        SDL_RenderCopyF(sdl, texture, &part, &to);
      };
      copy(SDL_Rect{src.x, src.y, src.w, band.y - src.y}, SDL_BLENDMODE_BLEND);
      copy(band, SDL_BLENDMODE_NONE);
      copy(SDL_Rect{src.x, band.y + band.h, src.w, src.y + src.h - band.y - band.h},
           SDL_BLENDMODE_BLEND);
      return;
    }
  }
  if (angle == 0 && flip == SDL_FLIP_NONE && (direct || headless()) && !t->opaque) {
    // What the software renderer would cover: it truncates the place to whole pixels.
    int outW = static_cast<int>(dst.w), outH = static_cast<int>(dst.h);
    if ((outW != src.w || outH != src.h) && outW > 0 && outH > 0) {
      if (SDL_Texture* copy = ScaledCopy(q.tex, *t, src, outW, outH)) {
        texture = copy;
        src = {0, 0, outW, outH};
        dst = {static_cast<float>(static_cast<int>(dst.x)),
               static_cast<float>(static_cast<int>(dst.y)), static_cast<float>(outW),
               static_cast<float>(outH)};
      }
    }
  }
  if (t->packed && texture == t->texture) {
    texture = Unpacked(q.tex, *t, src);
    if (!texture) return;
    src = {0, 0, src.w, src.h};
  }
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  SDL_SetTextureBlendMode(texture, mode);
  if (angle == 0 && flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(sdl, texture, &src, &dst);
  else
    SDL_RenderCopyExF(sdl, texture, &src, &dst, angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

size_t Renderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
  size_t h = k.tex;
  for (int v : {k.x, k.y, k.w, k.h, k.outW, k.outH}) h = h * 1000003u ^ static_cast<size_t>(v);
  return h;
}

SDL_Texture* Renderer::ScaledCopy(HTEXTURE tex, const TextureEntry& t, const SDL_Rect& src, int w,
                                  int h) {
  if (w > kScaledMaxSide || h > kScaledMaxSide) return nullptr;
  ++drawClock;
  ScaledKey key{tex, src.x, src.y, src.w, src.h, w, h};
  auto it = scaled.find(key);
  if (it != scaled.end()) {
    it->second.lastUsed = drawClock;
    return it->second.texture;
  }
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
  SDL_Texture* previous = SDL_GetRenderTarget(sdl);
  if (!copy || SDL_SetRenderTarget(sdl, copy) != 0) {
    if (copy) SDL_DestroyTexture(copy);
    if (from != t.texture) SDL_DestroyTexture(from);
    return nullptr;
  }
  SDL_RenderSetClipRect(sdl, nullptr);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
  SDL_RenderClear(sdl);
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
    cache.erase(e);
  }
}

void Renderer::DrawPacked(const TextureEntry& t, const SDL_Rect& src, int x, int y) {
  const int tile = PackedRun::kTile;
  int ty0 = std::max(src.y, 0) / tile, ty1 = std::min(src.y + src.h, t.height) - 1;
  if (ty1 < 0 || src.w <= 0) return;
  ty1 /= tile;
  for (int ty = ty0; ty <= ty1; ++ty) {
    int top = std::max(ty * tile, src.y),
        bottom = std::min({(ty + 1) * tile, t.height, src.y + src.h});
    if (top >= bottom) continue;
    for (uint32_t i = t.rowStart[ty]; i < t.rowStart[ty + 1]; ++i) {
      const PackedRun& run = t.runs[i];
      int runLeft = run.tileX0 * tile;
      int left = std::max(runLeft, src.x);
      int right = std::min({(run.tileX1 + 1) * tile, t.width, src.x + src.w});
      if (left >= right) continue;
      SDL_Rect from = {run.sheetX + left - runLeft, run.sheetY + top - ty * tile, right - left,
                       bottom - top};
      SDL_Rect to = {x + left - src.x, y + top - src.y, right - left, bottom - top};
      SDL_RenderCopy(sdl, t.texture, &from, &to);
    }
  }
}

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

void Renderer::DropScaledCopies(HTEXTURE tex) {
  DropEntries(scaled, scaledBytes, tex);
}

void Renderer::DrawGeometry(const DrawCommand& cmd, int count) {
  const hgeQuad& q = cmd.quad;
  const TextureEntry* t = Ready(q.tex);
  SDL_Vertex verts[4];
  for (int i = 0; i < count; ++i) {
    const hgeVertex& v = q.v[i];
    verts[i].position = {v.x * scale + offX, v.y * scale + offY};
    verts[i].color = {static_cast<Uint8>((v.col >> 16) & 0xFF),
                      static_cast<Uint8>((v.col >> 8) & 0xFF), static_cast<Uint8>(v.col & 0xFF),
                      static_cast<Uint8>((v.col >> 24) & 0xFF)};
    verts[i].tex_coord = {v.tx, v.ty};
  }
  SDL_BlendMode mode = BlendOf(q.blend);
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_Texture* texture = t ? t->texture : nullptr;
  if (t && t->packed) {
    // The part the corners reach, put together whole, with the corners moved onto it.
    float minU = 1, maxU = 0, minV = 1, maxV = 0;
    for (int i = 0; i < count; ++i) {
      minU = std::min(minU, verts[i].tex_coord.x), maxU = std::max(maxU, verts[i].tex_coord.x);
      minV = std::min(minV, verts[i].tex_coord.y), maxV = std::max(maxV, verts[i].tex_coord.y);
    }
    int x0 = std::clamp(static_cast<int>(std::floor(minU * t->width)), 0, t->width);
    int x1 = std::clamp(static_cast<int>(std::ceil(maxU * t->width)), 0, t->width);
    int y0 = std::clamp(static_cast<int>(std::floor(minV * t->height)), 0, t->height);
    int y1 = std::clamp(static_cast<int>(std::ceil(maxV * t->height)), 0, t->height);
    if (x1 <= x0 || y1 <= y0) return;
    texture = Unpacked(q.tex, *t, SDL_Rect{x0, y0, x1 - x0, y1 - y0});
    if (!texture) return;
    for (int i = 0; i < count; ++i) {
      verts[i].tex_coord.x = (verts[i].tex_coord.x * t->width - x0) / (x1 - x0);
      verts[i].tex_coord.y = (verts[i].tex_coord.y * t->height - y0) / (y1 - y0);
    }
  }
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, mode);
  } else {
    SDL_SetRenderDrawBlendMode(sdl, mode);
  }
  SDL_RenderGeometry(sdl, texture, verts, count, count == 4 ? kIndices : nullptr,
                     count == 4 ? 6 : 0);
}

void Renderer::MakeCanvas() {
  if (!window) return;
  SDL_GetRendererOutputSize(sdl, &outputW, &outputH);
  if (outputW <= 0 || outputH <= 0) {
    outputW = logicalW;
    outputH = logicalH;
  }
  scale = std::min(static_cast<float>(outputW) / logicalW, static_cast<float>(outputH) / logicalH);
  if (scale <= 0) scale = 1;
  dest.w = std::max(1, static_cast<int>(std::lround(logicalW * scale)));
  dest.h = std::max(1, static_cast<int>(std::lround(logicalH * scale)));
  dest.x = (outputW - dest.w) / 2;
  dest.y = (outputH - dest.h) / 2;
  if (canvas) SDL_DestroyTexture(canvas);
  canvas = nullptr;
  baseValid = false;  // made for the old size
  if (direct) {
    offX = static_cast<float>(dest.x);
    offY = static_cast<float>(dest.y);
    scale = static_cast<float>(dest.w) / logicalW;
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    needPresent = true;
    return;
  }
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
  SDL_RenderSetClipRect(sdl, nullptr);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  SDL_RenderCopy(sdl, canvas, nullptr, &dest);
  SDL_RenderPresent(sdl);
  needPresent = false;
  ++framesPresented;
}

SDL_Surface* Renderer::Capture() {
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, logicalW, logicalH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  Flush();
  if (headless()) {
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
  float px = ww > 0 ? wx * outputW / ww : wx;
  float py = wh > 0 ? wy * outputH / wh : wy;
  float s = dest.w > 0 ? static_cast<float>(dest.w) / logicalW : 1.0f;
  lx = (px - dest.x) / s;
  ly = (py - dest.y) / s;
}

PixelBox Renderer::DrawBox(const DrawCommand& cmd) const {
  PixelBox box{dest.x, dest.y, dest.x + dest.w, dest.y + dest.h};
  if (cmd.clip.w > 0) {
    // As ApplyClip places the clip rectangle.
    int x = static_cast<int>(std::floor(cmd.clip.x * scale + offX));
    int y = static_cast<int>(std::floor(cmd.clip.y * scale + offY));
    box = box.Intersection(PixelBox{x, y, x + static_cast<int>(std::ceil(cmd.clip.w * scale)),
                                    y + static_cast<int>(std::ceil(cmd.clip.h * scale))});
  }
  if (cmd.kind == DrawCommand::Clear) return box;
  int count = cmd.kind == DrawCommand::Quad ? 4 : cmd.kind == DrawCommand::Triple ? 3 : 2;
  const hgeVertex* v = cmd.quad.v;
  double minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
  for (int i = 1; i < count; ++i) {
    minX = std::min<double>(minX, v[i].x);
    maxX = std::max<double>(maxX, v[i].x);
    minY = std::min<double>(minY, v[i].y);
    maxY = std::max<double>(maxY, v[i].y);
  }
  bool finite = true;
  for (int i = 0; i < count; ++i) finite = finite && std::isfinite(v[i].x) && std::isfinite(v[i].y);
  if (!finite) return box;  // where such a draw lands is SDL's guess: anywhere
  PixelBox reach{ToPixel(std::floor(minX * scale + offX)) - kBoxMargin,
                 ToPixel(std::floor(minY * scale + offY)) - kBoxMargin,
                 ToPixel(std::ceil(maxX * scale + offX)) + kBoxMargin,
                 ToPixel(std::ceil(maxY * scale + offY)) + kBoxMargin};
  return box.Intersection(reach);
}

bool Renderer::CutChangesPixels(const DrawCommand& cmd) const {
  if (cmd.kind == DrawCommand::Line) return true;
  if (cmd.kind != DrawCommand::Quad) return false;  // clears fill, triples are rasterised
  // Follows DrawQuad's choice of SDL call: triangles and filled rectangles are cut exactly, so
  // are copies at the picture's own size; scaled copies are not.
  const hgeQuad& q = cmd.quad;
  const hgeVertex* v = q.v;
  bool uniform = v[0].col == v[1].col && v[0].col == v[2].col && v[0].col == v[3].col;
  bool texAligned =
      v[0].ty == v[1].ty && v[2].ty == v[3].ty && v[0].tx == v[3].tx && v[1].tx == v[2].tx;
  const TextureEntry* t = Texture(q.tex);
  if (!uniform || !texAligned || (q.blend & BLEND_COLORADD) || !t) return false;
  float e1x = v[1].x - v[0].x, e1y = v[1].y - v[0].y;
  float e2x = v[3].x - v[0].x, e2y = v[3].y - v[0].y;
  bool axisAligned = e1y == 0 && e2x == 0 && v[2].x == v[1].x && v[2].y == v[3].y;
  float w = std::fabs(e1x), h = std::fabs(e2y);
  int flip = SDL_FLIP_NONE;
  if (axisAligned) {
    if (e1x < 0) flip ^= SDL_FLIP_HORIZONTAL;
    if (e2y < 0) flip ^= SDL_FLIP_VERTICAL;
  } else {
    w = std::sqrt(e1x * e1x + e1y * e1y);
    h = std::sqrt(e2x * e2x + e2y * e2y);
    float dot = e1x * e2x + e1y * e2y;
    float px = v[0].x + e1x + e2x - v[2].x, py = v[0].y + e1y + e2y - v[2].y;
    if (w < 1e-4f || h < 1e-4f || std::fabs(dot) > 1e-3f * w * h || std::fabs(px) > 0.01f ||
        std::fabs(py) > 0.01f)
      return false;  // drawn as triangles
    flip = -1;       // rotated: never through the scaled copies
  }
  float u0 = v[0].tx, u1 = v[1].tx, t0 = v[0].ty, t1 = v[3].ty;
  if (u1 < u0) {
    std::swap(u0, u1);
    if (flip >= 0) flip ^= SDL_FLIP_HORIZONTAL;
  }
  if (t1 < t0) {
    std::swap(t0, t1);
    if (flip >= 0) flip ^= SDL_FLIP_VERTICAL;
  }
  SDL_Rect src = {static_cast<int>(std::lround(u0 * t->width)),
                  static_cast<int>(std::lround(t0 * t->height)),
                  static_cast<int>(std::lround((u1 - u0) * t->width)),
                  static_cast<int>(std::lround((t1 - t0) * t->height))};
  if (src.w <= 0 || src.h <= 0) return false;  // draws nothing
  float dw = w * scale, dh = h * scale;
  if (dw == src.w && dh == src.h) return false;
  if (flip == SDL_FLIP_NONE && !t->opaque) {
    // The part drawn of a mostly clear picture goes through a copy made at its drawn size.
    SDL_Rect part = t->VisiblePart(src);
    if (part.w <= 0 || part.h <= 0) return false;
    int outW = static_cast<int>(part.w * (dw / src.w)),
        outH = static_cast<int>(part.h * (dh / src.h));
    if ((outW != part.w || outH != part.h) && outW > 0 && outH > 0 && outW <= kScaledMaxSide &&
        outH <= kScaledMaxSide)
      return false;
  }
  return true;
}

bool Renderer::FindDamage(std::vector<PixelBox>& boxes) {
  // The picture shown must be known draw by draw, and this frame must be all there is to it.
  if (!shownValid || !historyComplete || history.size() != pending.size()) return false;
  if (shownKeys.size() != shown.size()) {
    shownKeys.resize(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) shownKeys[i] = KeyOf(shown[i]);
  }
  historyKeys.resize(history.size());
  for (size_t i = 0; i < history.size(); ++i) historyKeys[i] = KeyOf(history[i]);
  historyKeyed = true;
  PairDraws(
      shownKeys, historyKeys, [&](size_t i, size_t j) { return SameCommand(shown[i], history[j]); },
      oldChanged, newChanged);
  drawBoxes.resize(history.size());
  for (size_t i = 0; i < history.size(); ++i) drawBoxes[i] = DrawBox(history[i]);
  boxes.clear();
  for (size_t i = 0; i < shown.size(); ++i)
    if (oldChanged[i]) boxes.push_back(DrawBox(shown[i]));
  for (size_t i = 0; i < history.size(); ++i)
    if (newChanged[i]) boxes.push_back(drawBoxes[i]);
  MergeBoxes(boxes, kMostBoxes);
  if (boxes.empty()) return true;
  // A draw that a box would cut differently from a whole one is taken into the box whole; a
  // background kept whole in `base` is copied from there instead.
  repaintFromBase = false;
  std::vector<size_t> uncut;
  for (size_t i = 0; i < history.size(); ++i) {
    if (drawBoxes[i].Empty() || !CutChangesPixels(history[i])) continue;
    if (i == 0 && !newChanged[0] &&
        ((baseValid && SameCommand(baseCover, history[0])) || MakeBase(history[0]))) {
      repaintFromBase = true;
      continue;
    }
    uncut.push_back(i);
  }
  for (int round = 0;; ++round) {
    bool grown = false;
    for (size_t i : uncut)
      for (PixelBox& b : boxes)
        if (b.Overlaps(drawBoxes[i]) && !b.Contains(drawBoxes[i])) {
          b = b.Union(drawBoxes[i]);
          grown = true;
        }
    if (!grown) break;
    if (round == 8) return false;
    MergeBoxes(boxes, kMostBoxes);
  }
  long long area = 0;
  for (const PixelBox& b : boxes) area += b.Area();
  return area < kWholeShare * dest.w * dest.h;
}

void Renderer::Repaint(const std::vector<PixelBox>& boxes) {
  // The frame starts with an opaque full-window draw: replaying every draw that reaches into a
  // box, in order, kept inside the box, paints it as the whole frame would.
  for (const PixelBox& b : boxes) {
    limit = {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    clipSet = false;
    size_t from = 0;
    if (repaintFromBase) {
      ApplyClip(history[0].clip);
      SDL_Rect r = limit;
      SDL_SetTextureBlendMode(base, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(sdl, base, &r, &r);
      from = 1;
    }
    for (size_t i = from; i < history.size(); ++i)
      if (drawBoxes[i].Overlaps(b)) Draw(history[i]);
  }
  repaintFromBase = false;
  limit = {0, 0, 0, 0};
  clipSet = false;
  SDL_RenderSetClipRect(sdl, nullptr);
  SDL_RenderFlush(sdl);
  needPresent = true;
}

void Renderer::PresentBoxes(const std::vector<PixelBox>& boxes) {
  std::vector<SDL_Rect> rects;
  PixelBox surface{0, 0, outputW, outputH};
  for (const PixelBox& b : boxes) {
    PixelBox r = b.Intersection(surface);
    if (!r.Empty()) rects.push_back(SDL_Rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
  }
  // The software renderer draws into the window's surface: showing the changed rectangles of
  // it is all its own present does, for the whole window.
  if (!rects.empty() &&
      SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0)
    SDL_RenderPresent(sdl);
  needPresent = false;
  ++framesPresented;
}

void Renderer::CheckAgainstWholeFrame() {
  auto read = [&](std::vector<uint32_t>& px) {
    px.assign(static_cast<size_t>(dest.w) * dest.h, 0);
    return SDL_RenderReadPixels(sdl, &dest, SDL_PIXELFORMAT_ARGB8888, px.data(), dest.w * 4) == 0;
  };
  std::vector<uint32_t> repaired, whole;
  if (!read(repaired)) return;
  pending = history;
  Flush();
  if (!read(whole)) return;
  Present();
  ++framesChecked;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (whole[i] == repaired[i]) continue;
    if (++framesDiffering <= kLoggedDifferences)
      Log("Redraw check: frame %lld differs at %d,%d: %08x repainted, %08x whole", framesPresented,
          static_cast<int>(i % dest.w), static_cast<int>(i / dest.w), repaired[i], whole[i]);
    break;
  }
}

bool Renderer::MakeBase(const DrawCommand& cover) {
  baseValid = false;
  if (!base || baseW != outputW || baseH != outputH) {
    if (base) SDL_DestroyTexture(base);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    Uint32 format = surface ? surface->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888};
    base = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, outputW, outputH);
    baseW = outputW;
    baseH = outputH;
    if (!base) return false;
  }
  if (SDL_SetRenderTarget(sdl, base) != 0) return false;
  clipSet = false;
  SDL_Rect saved = limit;
  limit = {0, 0, 0, 0};
  Draw(cover);
  limit = saved;
  SDL_SetRenderTarget(sdl, nullptr);
  clipSet = false;
  baseCover = cover;
  baseValid = true;
  return true;
}
