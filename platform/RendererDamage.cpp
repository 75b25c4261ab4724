// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/RendererParts.h"

namespace {

// Beyond this share of the picture a frame is painted whole (see kMostBoxes).
constexpr double kWholeShare = 0.9;
// The software renderer places a draw at whole pixels after rounding its corners either way,
// and a rotated picture's corners land within a pixel of where the quad puts them.
constexpr int kBoxMargin = 2;
// Frames that differ are each logged, the first ones only.
constexpr long long kLoggedDifferences = 20;

using render::kMostBoxes;
using render::kScaledMaxSide;
using render::SameCommand;

// The words of a draw as it stands, for draws whose pixels follow every bit of it.
void AddRawWords(const DrawCommand& c, DrawPrint& p) {
  static_assert(sizeof(SDL_Rect) == 16 && sizeof(hgeQuad) % 4 == 0 &&
                5 + sizeof(hgeQuad) / 4 <= sizeof(p.words) / 4);
  p.words[0] = c.kind;
  std::memcpy(p.words + 1, &c.clip, sizeof c.clip);
  std::memcpy(p.words + 5, &c.quad, sizeof c.quad);
  p.count = 5 + sizeof(hgeQuad) / 4;
}

int ToPixel(double v) {
  // Coordinates far outside any window (or not numbers at all) are held where ints can count.
  if (!(v > -1e7)) return -10000000;
  if (!(v < 1e7)) return 10000000;
  return static_cast<int>(v);
}

}  // namespace

uint64_t DrawPrint::Hash() const {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (uint8_t i = 0; i < count; ++i) h = (h ^ words[i]) * 0xFF51AFD7ED558CCDull;
  return h ^ (h >> 29);
}

bool DrawPrint::operator==(const DrawPrint& o) const {
  return count == o.count && std::memcmp(words, o.words, count * sizeof words[0]) == 0;
}

DrawPrint Renderer::PrintOf(const DrawCommand& cmd) const {
  DrawPrint p;
  QuadPlan plan;
  if (cmd.kind != DrawCommand::Quad || !PlanQuad(cmd, plan) || plan.route == QuadPlan::Geometry ||
      plan.route == QuadPlan::Fill) {
    AddRawWords(cmd, p);
    return p;
  }
  auto add = [&](uint32_t w) { p.words[p.count++] = w; };
  auto addInt = [&](int v) { add(static_cast<uint32_t>(v)); };
  auto addRect = [&](const SDL_Rect& r) { addInt(r.x), addInt(r.y), addInt(r.w), addInt(r.h); };
  auto addFloat = [&](float f) {
    uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    add(w);
  };
  // As SDL's software renderer places a copy: each of its corner and sides truncated.
  auto whole = [](float f) { return static_cast<int>(f); };
  add(DrawCommand::Quad);
  addRect(cmd.clip);
  add(plan.route);
  add(cmd.quad.tex);
  add(plan.colour);
  add(plan.mode);
  addRect(plan.src);
  const SDL_FRect& d = plan.dst;
  switch (plan.route) {
    case QuadPlan::Packed:
    case QuadPlan::Scaled:
      addInt(whole(d.x)), addInt(whole(d.y)), addInt(whole(d.w)), addInt(whole(d.h));
      break;
    case QuadPlan::Banded: {
      const SDL_Rect& b = plan.band;
      addRect(b);
      addInt(whole(d.x)), addInt(whole(d.w));
      for (int offset : {0, b.y - plan.src.y, b.y + b.h - plan.src.y})
        addInt(whole(d.y + static_cast<float>(offset)));
      break;
    }
    default:
      if (plan.angle == 0 && plan.flip == SDL_FLIP_NONE) {
        addInt(whole(d.x)), addInt(whole(d.y)), addInt(whole(d.w)), addInt(whole(d.h));
      } else {
        // Turned or flipped: SDL turns about the middle of the place as given.
        addFloat(d.x), addFloat(d.y), addFloat(d.w), addFloat(d.h);
        addFloat(static_cast<float>(plan.angle));
        addInt(plan.flip);
      }
      break;
  }
  return p;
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
  QuadPlan plan;
  if (cmd.kind == DrawCommand::Quad && std::isfinite(scale)) {
    if (!PlanQuad(cmd, plan)) return PixelBox{};  // paints nothing
    // A copy lands where SDL truncates its place to: only the part with something visible in
    // it, which for a sheet's frame or a creature's part is much less than the quad.
    const SDL_FRect& d = plan.dst;
    bool copied = plan.route == QuadPlan::Packed || plan.route == QuadPlan::Scaled ||
                  plan.route == QuadPlan::Banded ||
                  (plan.route == QuadPlan::Copy && plan.angle == 0 && plan.flip == SDL_FLIP_NONE);
    if (copied && std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.w) &&
        std::isfinite(d.h)) {
      int x = ToPixel(d.x), y = ToPixel(d.y);
      return box.Intersection(PixelBox{x - 1, y - 1, x + ToPixel(d.w) + 1, y + ToPixel(d.h) + 1});
    }
  }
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
  // Draws are paired by what they paint, not by how they were asked for.
  if (shownKeys.size() != shown.size() || shownPrints.size() != shown.size()) {
    shownKeys.resize(shown.size());
    shownPrints.resize(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      shownPrints[i] = PrintOf(shown[i]);
      shownKeys[i] = shownPrints[i].Hash();
    }
  }
  historyKeys.resize(history.size());
  historyPrints.resize(history.size());
  for (size_t i = 0; i < history.size(); ++i) {
    historyPrints[i] = PrintOf(history[i]);
    historyKeys[i] = historyPrints[i].Hash();
  }
  historyKeyed = true;
  PairDraws(
      shownKeys, historyKeys,
      [&](size_t i, size_t j) { return shownPrints[i] == historyPrints[j]; }, oldChanged,
      newChanged);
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
  // The background, unchanged, is copied from `base`, where it is in the window's own format:
  // a plain copy of rows, where drawing it again converts or scales every pixel.
  repaintFromBase = !newChanged[0] && UseBase(history[0], true);
  std::vector<size_t> uncut;
  for (size_t i = repaintFromBase ? 1 : 0; i < history.size(); ++i) {
    if (drawBoxes[i].Empty() || !CutChangesPixels(history[i])) continue;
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
    size_t from = FromLayer(limit);
    if (from == 0 && repaintFromBase) {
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

bool Renderer::WindowSized(SDL_Texture*& texture, int& w, int& h) {
  if (texture && w == outputW && h == outputH) return true;
  if (texture) SDL_DestroyTexture(texture);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  Uint32 format = surface ? surface->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888};
  texture = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, outputW, outputH);
  w = outputW;
  h = outputH;
  return texture != nullptr;
}

bool Renderer::UseBase(const DrawCommand& cover, bool unchanged) {
  if (cover.kind != DrawCommand::Quad || cover.quad.tex == 0) return false;
  if (baseValid && SameCommand(baseCover, cover)) return true;
  return unchanged && MakeBase(cover);
}

void Renderer::PaintWhole() {
  // Made anew only for a background the picture shown has too: one that changes every frame
  // would cost a copy more each time.
  bool layered = layerReady && pending.size() == history.size();
  bool kept =
      layered || (direct && !pending.empty() && IsOpaqueFullWindow(pending.front()) &&
                  UseBase(pending.front(), shownValid && !shown.empty() &&
                                               SameCommand(shown.front(), pending.front())));
  if (!kept) {
    Flush();
    return;
  }
  clipSet = false;
  size_t from = layered ? FromLayer(dest) : 0;
  if (from == 0) {
    ApplyClip(pending.front().clip);
    SDL_SetTextureBlendMode(base, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl, base, &dest, &dest);
    from = 1;
  }
  for (size_t i = from; i < pending.size(); ++i) Draw(pending[i]);
  SDL_RenderSetClipRect(sdl, nullptr);
  SDL_RenderFlush(sdl);
  pending.clear();
  needPresent = true;
}

bool Renderer::MakeBase(const DrawCommand& cover) {
  baseValid = false;
  if (!WindowSized(base, baseW, baseH)) return false;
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
