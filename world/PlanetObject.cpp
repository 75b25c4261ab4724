// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/PlanetObject.h"

#include <algorithm>
#include <cmath>

#include "platform/hgeAnimation.h"

namespace {

FrameRect Frame(const ObjectInfo& kind, float x, float y) {
  return {x, y, kind.size.x2, kind.size.y2};
}
FootTemplate Foot(const ObjectInfo& kind) {
  return {kind.footTemplate.x1, kind.footTemplate.y1, kind.footTemplate.x2, kind.footTemplate.y2};
}
ScaleRange Range(const ObjectInfo& kind) {
  return {kind.scaleRange.x1, kind.scaleRange.y1, kind.scaleRange.x2, kind.scaleRange.y2};
}

}  // namespace

// The base is built before info, so the helpers read kind while it is still whole. After the move
// the body must use info.
PlanetObject::PlanetObject(HTEXTURE texture, ObjectInfo kind, float x, float y, HGE* engine)
    : Inhabitant(Frame(kind, x, y), Foot(kind), kind.liveArea, Range(kind), engine),
      info(std::move(kind)) {
  delay = hge->Random_Float(info.delayMin, info.delayMax);
  // frameCount / time frames per second; the animation itself refuses a speed that is not a
  // positive finite number, so a kind with a zero time simply stands on frame 0.
  float fps = info.time != 0 ? info.frameCount / info.time : 0;
  animation = std::make_unique<hgeAnimation>(texture, info.frameCount, fps, 0, 0, info.size.x2,
                                             info.size.y2);
  animation->SetFrame(0);
  if (info.randomDelay != 0)
    animation->SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
  else
    animation->Play();
}

PlanetObject::~PlanetObject() = default;

void PlanetObject::Render(float dt) {
  if (!visible) return;
  animation->SetColor(InsideLiveArea() ? 0xFFFFFFFF : 0xFFFF0000);
  animation->Update(dt);
  if (info.randomDelay != 0) {
    if (!animation->IsPlaying()) animation->SetFrame(0);
    if (delay <= 0) {
      delay = hge->Random_Float(info.delayMin, info.delayMax) + 2 * info.time;
      animation->SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
      animation->Play();
    } else {
      delay -= dt;
    }
  }
  if (!animation->GetTexture() || !OnScreen(spriteRect)) {
    landing = std::max(landing - dt, 0.0f);
    return;
  }
  float lift = landing > 0 ? LandingHeight(landing) * scale.y : 0;
  animation->RenderStretch(spriteRect.x1, spriteRect.y1 - lift, spriteRect.x2,
                           spriteRect.y2 - lift);
  if (landing > 0) {
    // The same frame again, added onto itself: it lights up.
    uint32_t glow = static_cast<uint32_t>(LandingGlow(landing) * 255.0f);
    animation->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE);
    animation->SetColor((glow << 24) | 0xFFFFFFu);
    animation->RenderStretch(spriteRect.x1, spriteRect.y1 - lift, spriteRect.x2,
                             spriteRect.y2 - lift);
    animation->SetBlendMode(BLEND_DEFAULT);
    landing = std::max(landing - dt, 0.0f);
  }
}

float PlanetObject::LandingHeight(float left) {
  // Falls in, then two hops, each lower than the last: |cos| over two and a half half-waves,
  // shrinking linearly to nothing.
  float u = 1 - std::clamp(left / kLandingTime, 0.0f, 1.0f);
  return kLandingDrop * (1 - u) * std::fabs(std::cos(2.5f * 3.14159265f * u));
}

float PlanetObject::LandingGlow(float left) {
  return 0.6f * std::clamp(left / kLandingTime, 0.0f, 1.0f);
}
