// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/CloudLayer.h"

#include <cmath>

#include "platform/hge.h"
#include "platform/hgeResourceManager.h"
#include "platform/hgeSprite.h"

namespace {

// Builds one of two sets of clouds, then animates and draws them. The constructor fills only the
// vector that matches kind, so Update and Render walk both without checking it. Drifting clouds
// move their rect, while fading ones keep theirs and pass a new alpha to their sprite on each
// update.
constexpr float kWindowWidth = 800;
constexpr float kQuarterPi = 0.7853982f;

}  // namespace

void DriftingCloud::Update(float dt) {
  float d = dt * speed;
  rect.x1 += d;
  rect.x2 += d;
  if (rect.x1 > kWindowWidth && rect.x2 > kWindowWidth) {
    // Puts the right edge gap pixels left of the window, keeping any overshoot. With x1 = 801,
    // width 200 and gap 50 the shift is -1050, giving x1 = -249 and x2 = -49.
    float shift = -(rect.x2 - rect.x1) - gap - kWindowWidth;
    rect.x1 += shift;
    rect.x2 += shift;
  }
}

void DriftingCloud::Render() {
  sprite->Render(rect.x1, rect.y1);
}

// Runs through low, a linear rise, high and a linear fall. With low 100, high 200, delay 5, fade 2
// and hold 3, both t = 6 and t = 11 give 150, and the cycle is over from t = 12. A fade of 0 skips
// both ramps, so nothing is divided by it.
uint8_t FadingAlpha(float t, uint8_t low, uint8_t high, float delay, float hold, float fade,
                    bool* cycleOver) {
  *cycleOver = false;
  int span = high - low;
  if (t < delay) return low;
  if (t < delay + fade)
    return static_cast<uint8_t>(low + static_cast<int>(span * (t - delay) / fade));
  if (t < delay + fade + hold) return high;
  if (t < delay + 2 * fade + hold)
    return static_cast<uint8_t>(low +
                                static_cast<int>((1 - (t - delay - hold - fade) / fade) * span));
  *cycleOver = true;
  return low;
}

void FadingCloud::Update(float dt) {
  elapsed += dt;
  bool over = false;
  alpha = FadingAlpha(elapsed, alphaLow, alphaHigh, delay, hold, fade, &over);
  // The cycle ends and begins at alphaLow, so the restart makes no visible jump.
  if (over) elapsed = 0;
  sprite->SetColor(static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu);
}

void FadingCloud::Render() {
  sprite->RenderEx(rect.x1, rect.y1, rotation, 1.0f);
}

CloudLayer::Kind CloudLayer::KindFor(const std::string& planetName) {
  return planetName == "snow" ? Fading : Drifting;
}

CloudLayer::CloudLayer(Kind layerKind, hgeResourceManager* resources, HGE*) : kind(layerKind) {
  if (!resources) return;
  const int count = kind == Drifting ? 5 : 20;
  for (int i = 0; i < count; ++i) {
    // Names run from texCloud1 to texCloud10 and then repeat, so twenty fading clouds use each one
    // twice.
    std::string name = "texCloud" + std::to_string(i % 10 + 1);
    HTEXTURE tex = resources->GetTexture(name.c_str());
    if (!tex) continue;
    float w = static_cast<float>(hge->Texture_GetWidth(tex));
    float h = static_cast<float>(hge->Texture_GetHeight(tex));
    auto sprite = std::make_unique<hgeSprite>(tex, 0, 0, w, h);
    float x = static_cast<float>(hge->Random_Int(static_cast<int>(-w * 0.5f), 800));
    if (kind == Drifting) {
      DriftingCloud c;
      c.sprite = std::move(sprite);
      float y = static_cast<float>(hge->Random_Int(0, 50));
      c.rect = hgeRect(x, y, x + w, y + h);
      c.speed = hge->Random_Float(5, 25);
      c.gap = hge->Random_Float(0, 100);
      drifting.push_back(std::move(c));
    } else {
      FadingCloud c;
      c.sprite = std::move(sprite);
      float y = static_cast<float>(hge->Random_Int(static_cast<int>(-h * 0.5f), 50));
      c.rect = hgeRect(x, y, x + w, y + h);
      c.rotation = hge->Random_Float(0, kQuarterPi);
      c.alphaLow = static_cast<uint8_t>(hge->Random_Int(0, 128));
      // Drawing from alphaLow upwards keeps high from falling below low, so the span is never
      // negative.
      c.alphaHigh = static_cast<uint8_t>(hge->Random_Int(c.alphaLow, 255));
      c.delay = hge->Random_Float(5, 15);
      c.hold = hge->Random_Float(1, 5);
      c.fade = hge->Random_Float(1, 2);
      c.alpha = c.alphaLow;
      // Gives the sprite its starting opacity, in case it is drawn before the first Update.
      c.sprite->SetColor(static_cast<uint32_t>(c.alpha) << 24 | 0xFFFFFFu);
      fading.push_back(std::move(c));
    }
  }
}

CloudLayer::~CloudLayer() {
  // Members are destroyed in reverse order, hge first; clearing here frees the sprites while that
  // engine reference is still held.
  drifting.clear();
  fading.clear();
}

void CloudLayer::Update(float dt) {
  for (DriftingCloud& c : drifting) c.Update(dt);
  for (FadingCloud& c : fading) c.Update(dt);
}

void CloudLayer::Render() {
  for (DriftingCloud& c : drifting) c.Render();
  for (FadingCloud& c : fading) c.Render();
}
