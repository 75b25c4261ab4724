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
      holdState = kHeld;
      dragging = true;
      position = {mx, my};
      float s = ScaleAt(spriteRect.y1);
      scale = {s, s};
      rememberedScale = scale;
      // The grabbed point, in unscaled frame pixels, so that the sprite does not jump; a
      // sprite shrunk to nothing has no such point and is held by its corner.
      if (s != 0)
        anchor = {(position.x - spriteRect.x1) / s, (position.y - spriteRect.y1) / s};
      else
        anchor = {};
    }
  }

  if (dragging && Held()) dragOffset = {mx - position.x, my - position.y};

  if (hge->Input_KeyUp(HGEK_LBUTTON)) {
    // The release that IgnoreNextClick skips is the next one, wherever it happens: the click
    // that bought an inhabitant ends off it, and must not leave a later drag stuck to the mouse.
    bool skip = skipRelease;
    skipRelease = false;
    if (Held() && !skip) {
      if (InsideLiveArea())
        position = {scale.x * anchor.x + spriteRect.x1, scale.y * anchor.y + spriteRect.y1};
      else
        scale = rememberedScale;  // position still holds the grab point
      holdState = 0;
      dragging = false;
      ClearEdgeFlags();
      dragOffset = {};
    }
  }
  return Held();
}
