// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "platform/Renderer.h"
#include "platform/RendererParts.h"

namespace {

// Beyond this share of the picture the layer is painted whole rather than mended in boxes.
constexpr double kWholeLayerShare = 0.9;

using render::kMostBoxes;
using render::SameCommand;

}  // namespace

void Renderer::EndBackground() {
  // Kept only when this frame is all the history holds (it starts with an opaque cover).
  if (direct && !headless()) layerMark = history.size() <= frame.size() ? history.size() : 0;
}

bool Renderer::PrepareLayer() {
  layerReady = false;
  size_t mark = layerMark;
  if (!direct || mark < 2 || mark > history.size() || !historyComplete ||
      history.size() != frame.size() || history[0].kind != DrawCommand::Quad ||
      history[0].quad.tex == 0)
    return false;
  // Every draw of it must paint a box as it paints the whole, for the mending to be exact.
  for (size_t i = 1; i < mark; ++i)
    if (CutChangesPixels(history[i])) return false;
  std::vector<DrawPrint> prints(mark);
  for (size_t i = 0; i < mark; ++i) prints[i] = PrintOf(history[i]);
  if (!layer || layerW != outputW || layerH != outputH) layerValid = false;
  if (!WindowSized(layer, layerW, layerH)) return false;
  std::vector<PixelBox> boxes;
  PixelBox whole{dest.x, dest.y, dest.x + dest.w, dest.y + dest.h};
  if (layerValid) {
    std::vector<uint64_t> oldKeys(layerPrints.size()), newKeys(mark);
    for (size_t i = 0; i < layerPrints.size(); ++i) oldKeys[i] = layerPrints[i].Hash();
    for (size_t i = 0; i < mark; ++i) newKeys[i] = prints[i].Hash();
    std::vector<char> oldChanged, newChanged;
    PairDraws(
        oldKeys, newKeys, [&](size_t i, size_t j) { return layerPrints[i] == prints[j]; },
        oldChanged, newChanged);
    if (newChanged[0] || oldChanged[0]) {
      boxes.assign(1, whole);
    } else {
      for (size_t i = 0; i < layerDraws.size(); ++i)
        if (oldChanged[i]) boxes.push_back(DrawBox(layerDraws[i]));
      for (size_t i = 0; i < mark; ++i)
        if (newChanged[i]) boxes.push_back(DrawBox(history[i]));
      MergeBoxes(boxes, kMostBoxes);
      long long area = 0;
      for (const PixelBox& b : boxes) area += b.Area();
      if (area >= kWholeLayerShare * dest.w * dest.h) boxes.assign(1, whole);
    }
  } else {
    boxes.assign(1, whole);
  }
  if (!boxes.empty()) {
    // `base` is made (which changes the target) before the layer is drawn into.
    bool fromBase = UseBase(history[0], layerValid && SameCommand(layerDraws[0], history[0]));
    if (SDL_SetRenderTarget(sdl, layer) != 0) {
      layerValid = false;
      return false;
    }
    for (const PixelBox& b : boxes) {
      limit = {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
      clipSet = false;
      if (fromBase) {
        ApplyClip(history[0].clip);
        SDL_SetTextureBlendMode(base, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl, base, &limit, &limit);
      } else {
        Draw(history[0]);
      }
      for (size_t i = 1; i < mark; ++i)
        if (DrawBox(history[i]).Overlaps(b)) Draw(history[i]);
    }
    limit = {0, 0, 0, 0};
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderTarget(sdl, nullptr);
    clipSet = false;
  }
  layerDraws.assign(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(mark));
  layerPrints = std::move(prints);
  layerValid = true;
  layerReady = true;
  ++framesOverLayer;
  return true;
}

size_t Renderer::FromLayer(const SDL_Rect& box) {
  if (!layerReady) return 0;
  ApplyClip(history[0].clip);
  SDL_Rect r = box;
  SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(sdl, layer, &r, &r);
  return layerDraws.size();
}

void Renderer::DropLayer(HTEXTURE tex) {
  for (const DrawCommand& c : layerDraws)
    if (c.quad.tex == tex) {
      // Its handle may come back for another picture: the same draw would paint otherwise.
      layerValid = false;
      return;
    }
}
