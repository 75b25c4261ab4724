#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ImagePrefetcher.h"

namespace {

// Draws kept for redrawing the canvas after a resize and for exact snapshots; beyond this the
// backlog is rasterised and only the picture is kept.
constexpr size_t kHistoryLimit = 20000;
constexpr size_t kHeadlessBacklog = 4096;
// Scaled copies kept at most; the least recently drawn go first.
constexpr size_t kScaledBudget = 24u << 20;
constexpr int kScaledMaxSide = 512;

bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
  return a.kind == b.kind && a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w &&
         a.clip.h == b.clip.h && std::memcmp(&a.quad, &b.quad, sizeof a.quad) == 0;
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
  for (auto& [key, entry] : scaled) SDL_DestroyTexture(entry.texture);
  scaled.clear();
  scaledBytes = 0;
  for (TextureEntry& t : textures)
    if (t.texture) SDL_DestroyTexture(t.texture);
  textures.clear();
  freeHandles.clear();
  if (canvas) SDL_DestroyTexture(canvas);
  canvas = nullptr;
  pending.clear();
  history.clear();
  frame.clear();
  lastFrame.clear();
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
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  TextureEntry entry;
  entry.texture = texture;
  entry.width = surface->w;
  entry.height = surface->h;
  entry.used = true;
  entry.facts = known ? *known : AnalyseSurface(surface);
  entry.opaque = entry.facts.opaque;
  HTEXTURE handle;
  if (!freeHandles.empty()) {
    handle = freeHandles.back();
    freeHandles.pop_back();
    textures[handle - 1] = entry;
  } else {
    textures.push_back(entry);
    handle = static_cast<HTEXTURE>(textures.size());
  }
  return handle;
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
  DropScaledCopies(tex);
  SDL_DestroyTexture(textures[tex - 1].texture);
  textures[tex - 1] = TextureEntry();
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
  pending.emplace_back(DrawCommand::Quad, quad, clip);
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
    if ((repeat && covers) || pending.empty()) {
      // Same picture as the last frame (or nothing new): nothing to rasterise.
      pending.clear();
      ++framesSkipped;
      if (needPresent) Present();
    } else {
      Flush();
      Present();
    }
  }
  std::swap(frame, lastFrame);
  frame.clear();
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
  {
    clipSet = true;
    currentClip = clip;
    SDL_Rect area = {static_cast<int>(offX), static_cast<int>(offY), direct ? dest.w : 0,
                     direct ? dest.h : 0};
    if (clip.w > 0) {
      SDL_Rect r = {static_cast<int>(std::floor(clip.x * scale + offX)),
                    static_cast<int>(std::floor(clip.y * scale + offY)),
                    static_cast<int>(std::ceil(clip.w * scale)),
                    static_cast<int>(std::ceil(clip.h * scale))};
      if (direct) SDL_IntersectRect(&r, &area, &r);
      SDL_RenderSetClipRect(sdl, &r);
    } else if (direct) {
      // Keep the letterbox bars black.
      SDL_RenderSetClipRect(sdl, &area);
    } else {
      SDL_RenderSetClipRect(sdl, nullptr);
    }
  }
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
  const TextureEntry* t = Texture(q.tex);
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
  if (scaledBytes + bytes > kScaledBudget) {
    // Down to three quarters of the budget at once, so a full cache is not searched on every
    // new copy: the least recently drawn go first.
    std::vector<decltype(scaled)::iterator> byAge;
    for (auto e = scaled.begin(); e != scaled.end(); ++e) byAge.push_back(e);
    std::sort(byAge.begin(), byAge.end(),
              [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto e : byAge) {
      if (scaledBytes + bytes <= kScaledBudget / 4 * 3) break;
      SDL_DestroyTexture(e->second.texture);
      scaledBytes -= e->second.bytes;
      scaled.erase(e);
    }
  }
  SDL_Texture* copy =
      SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(sdl);
  if (SDL_SetRenderTarget(sdl, copy) != 0) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_RenderSetClipRect(sdl, nullptr);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
  SDL_RenderClear(sdl);
  SDL_SetTextureColorMod(t.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(t.texture, 255);
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
  SDL_Rect whole = {0, 0, w, h};
  SDL_RenderCopy(sdl, t.texture, &src, &whole);
  SDL_SetRenderTarget(sdl, previous);
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  // The change of target dropped the clip rectangle of the picture being drawn.
  ApplyClip(currentClip);
  scaled[key] = ScaledEntry{copy, bytes, drawClock};
  scaledBytes += bytes;
  return copy;
}

void Renderer::DropScaledCopies(HTEXTURE tex) {
  for (auto it = scaled.begin(); it != scaled.end();) {
    if (it->first.tex == tex) {
      SDL_DestroyTexture(it->second.texture);
      scaledBytes -= it->second.bytes;
      it = scaled.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::DrawGeometry(const DrawCommand& cmd, int count) {
  const hgeQuad& q = cmd.quad;
  const TextureEntry* t = Texture(q.tex);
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
  if (t) {
    SDL_SetTextureColorMod(t->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t->texture, 255);
    SDL_SetTextureBlendMode(t->texture, mode);
  } else {
    SDL_SetRenderDrawBlendMode(sdl, mode);
  }
  SDL_RenderGeometry(sdl, t ? t->texture : nullptr, verts, count, count == 4 ? kIndices : nullptr,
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
