// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/Inhabitant.h"

#include "platform/hge.h"

Inhabitant::Inhabitant(const FrameRect& frame, const FootTemplate& foot, const hgeRect& live,
                       const ScaleRange& range, HGE* engine)
    : InhabitantGeometry(frame, foot, live, range) {
  (void)engine;  // the engine is one shared object; this holder takes its own reference
}

Inhabitant::~Inhabitant() = default;

void Inhabitant::Render(float) {
  auto outline = [this](const hgeRect& r) {
    hge->Gfx_RenderLine(r.x1, r.y1, r.x2, r.y1);
    hge->Gfx_RenderLine(r.x2, r.y1, r.x2, r.y2);
    hge->Gfx_RenderLine(r.x2, r.y2, r.x1, r.y2);
    hge->Gfx_RenderLine(r.x1, r.y2, r.x1, r.y1);
  };
  outline(spriteRect);
  outline(footRect);
  outline(liveArea);
}

bool Inhabitant::HandleDrag() {
  float mx = 0, my = 0;
  hge->Input_GetMousePos(&mx, &my);
  if (!draggable) return Held();

  if (hge->Input_KeyDown(HGEK_LBUTTON) && spriteRect.TestPoint(mx, my)) {
    if (skipPress) {
      skipPress = false;
    } else {
      dragging = true;
      Grab(mx, my);
    }
  }

  if (dragging && Held()) dragOffset = {mx - position.x, my - position.y};

  if (hge->Input_KeyUp(HGEK_LBUTTON)) {
    // The release that IgnoreNextClick skips is the next one, wherever it happens: the click
    // that bought an inhabitant ends off it, and must not leave a later drag stuck to the mouse.
    bool skip = skipRelease;
    skipRelease = false;
    if (Held() && !skip) LetGo(InsideLiveArea());
  }
  return Held();
}

void Inhabitant::Grab(float x, float y) {
  holdState = kHeld;
  position = {x, y};
  float s = ScaleAt(spriteRect.y1);
  scale = {s, s};
  rememberedScale = scale;
  // The grabbed point, in unscaled frame pixels, so that the sprite does not jump; a sprite
  // shrunk to nothing has no such point and is held by its corner.
  if (s != 0)
    anchor = {(position.x - spriteRect.x1) / s, (position.y - spriteRect.y1) / s};
  else
    anchor = {};
}

void Inhabitant::LetGo(bool stay) {
  if (stay)
    position = {scale.x * anchor.x + spriteRect.x1, scale.y * anchor.y + spriteRect.y1};
  else
    scale = rememberedScale;  // position still holds the grab point
  holdState = 0;
  dragging = false;
  carried = false;
  ClearEdgeFlags();
  dragOffset = {};
}

void Inhabitant::Lift() {
  if (Held()) return;
  carried = true;
  dragOffset = {};
  Grab((spriteRect.x1 + spriteRect.x2) / 2, (spriteRect.y1 + spriteRect.y2) / 2);
}

namespace {

// The geometry settles on its scale over a few updates, since the scale follows the top edge
// that the scale moves; the frames of carrying do the same.
constexpr int kSettle = 4;
// Feet this close to the edge of the live area still count as outside, so that the geometry
// the frames settle on keeps them inside.
constexpr float kEdgeMargin = 0.01f;
constexpr int kEdgeSearch = 16;

bool FeetInside(const InhabitantGeometry& shape, Float2 offset, float margin) {
  InhabitantGeometry g = shape;
  g.dragOffset = offset;
  for (int i = 0; i < kSettle; ++i) g.UpdateGeometry();
  const hgeRect& live = g.liveArea;
  const hgeRect& f = g.footRect;
  return f.x1 >= live.x1 + margin && f.x2 <= live.x2 - margin && f.y1 >= live.y1 + margin &&
         f.y2 <= live.y2 - margin;
}

}  // namespace

void Inhabitant::CarryBy(float dx, float dy) {
  if (!carried) return;
  // Feet already off the ground (a hand-edited save) move freely until they are back on it.
  bool inside = FeetInside(*this, dragOffset, 0);
  for (int axis = 0; axis < 2; ++axis) {
    float d = axis == 0 ? dx : dy;
    if (d == 0) continue;
    auto moved = [this, axis, d](float part) {
      Float2 o = dragOffset;
      (axis == 0 ? o.x : o.y) += d * part;
      return o;
    };
    if (!inside || FeetInside(*this, moved(1), kEdgeMargin)) {
      dragOffset = moved(1);
      continue;
    }
    // As far as the feet go before they touch the edge.
    float lo = 0, hi = 1;
    for (int i = 0; i < kEdgeSearch; ++i) {
      float mid = (lo + hi) / 2;
      (FeetInside(*this, moved(mid), kEdgeMargin) ? lo : hi) = mid;
    }
    dragOffset = moved(lo);
  }
  for (int i = 0; i < kSettle; ++i) UpdateGeometry();
}

bool Inhabitant::PutDown() {
  if (!carried) return false;
  bool stay = InsideLiveArea();
  LetGo(stay);
  return stay;
}

void Inhabitant::PutBack() {
  if (carried) LetGo(false);
}
