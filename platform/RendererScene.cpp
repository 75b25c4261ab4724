// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/RendererParts.h"

namespace {

// Draws kept for redrawing the canvas after a resize and for exact snapshots; beyond this the
// backlog is rasterised and only the picture is kept.
constexpr size_t kHistoryLimit = 20000;
// Headless frames are painted only when a snapshot asks; the next frame's opaque background
// drops the draws before it, so the backlog only bounds the draws of one frame that never ends
// in a snapshot. A planet of twenty thousand inhabitants draws about as many quads a frame.
constexpr size_t kHeadlessBacklog = 1u << 16;

using render::kMostBoxes;
using render::SameCommand;

}  // namespace

void Renderer::BeginScene() {
  frame.clear();
  layerMark = 0;
  layerReady = false;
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
    NoteCover();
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
        PrepareLayer();
        PaintWhole();
        Present();
      } else if (boxes.empty()) {
        pending.clear();
        ++framesSkipped;
      } else {
        PrepareLayer();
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
      if (historyKeyed) {
        shownKeys.swap(historyKeys);
        shownPrints.swap(historyPrints);
      } else {
        shownKeys.clear();
      }
      historyKeyed = false;
    }
  }
  if (direct) DumpFrameIfAsked();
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
