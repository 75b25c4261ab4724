// SPDX-License-Identifier: GPL-3.0-or-later
// The sky of the planet screen: drifting clouds over grass and sand, fading ones over snow.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/hgeSprite.h"
#include "world/CloudLayer.h"
#include "world/WorldHarness.h"

namespace {

using world_test::World;

// Drives CloudLayer and its two cloud types through hand-stepped time and compares the results
// with worked positions and alphas. KindFor picks the kind from a planet name; the constructor
// fills either the drifting or the fading list and leaves the other empty. Update then moves or
// fades the clouds, and Render turns them into quads that the tests read back from the engine. The
// single-cloud tests use exact values, while the layer tests check randomly filled fields against
// their ranges. KindFor matches case, so "Snow" drifts.
TEST(CloudLayerKind, SnowFadesEveryOtherPlanetDrifts) {
  EXPECT_EQ(CloudLayer::KindFor("snow"), CloudLayer::Fading);
  EXPECT_EQ(CloudLayer::KindFor("grass"), CloudLayer::Drifting);
  EXPECT_EQ(CloudLayer::KindFor("sand"), CloudLayer::Drifting);
  EXPECT_EQ(CloudLayer::KindFor("Snow"), CloudLayer::Drifting);
}

// The result is truncated, not rounded: at 5.999 s the rise has reached 109.9 and gives 109. On
// the way down, 8.25 s is a quarter of the fade, so 110 - 25 = 85.
TEST(FadingAlpha, CycleOfDelayFadeHoldFade) {
  // low 10, high 110, 5 s at low, 1 s fades, 2 s at high: the cycle lasts 9 s.
  struct Case {
    float t;
    int alpha;
    bool over;
  };
  const Case cases[] = {
      {0, 10, false},       {4.99f, 10, false},  {5.0f, 10, false},   {5.5f, 60, false},
      {5.999f, 109, false}, {6.0f, 110, false},  {7.99f, 110, false}, {8.0f, 110, false},
      {8.25f, 85, false},   {8.999f, 10, false}, {9.0f, 10, true},    {30, 10, true},
  };
  // Past the end the time does not wrap inside the function: 30 s still gives the low alpha with
  // over set, so restarting the cycle is left to the caller.
  for (const Case& c : cases) {
    bool over = false;
    EXPECT_EQ(FadingAlpha(c.t, 10, 110, 5, 2, 1, &over), c.alpha) << c.t;
    EXPECT_EQ(over, c.over) << c.t;
  }
  for (float t = 0; t < 20; t += 0.1f) {
    bool over;
    EXPECT_EQ(FadingAlpha(t, 77, 77, 5, 2, 1, &over), 77) << "equal ends never change";
    // The alpha ends up in the top byte of the sprite colour, so a fade that overshot 255 would
    // not fit there.
    EXPECT_LE(FadingAlpha(t, 0, 255, 5, 1, 1.5f, &over), 255);
  }
}

TEST(DriftingCloud, MovesRightOnlyAndWrapsOnceItsLeftEdgeHasPassed) {
  World world;
  DriftingCloud c;
  c.sprite = std::make_unique<hgeSprite>(0, 0, 0, 100, 40);
  c.speed = 20;
  c.gap = 30;
  c.rect = hgeRect(700, 25, 800, 65);
  c.Update(4.0f);  // 80 px: the right edge is out, the left edge is not
  EXPECT_FLOAT_EQ(c.rect.x1, 780);
  EXPECT_FLOAT_EQ(c.rect.y1, 25);
  c.Update(1.5f);  // 30 px more: left edge at 810, so it comes back from the left
  // The wrap subtracts the width, the gap and the 800 px screen from the position reached, so the
  // 10 px of overshoot are kept: x1 becomes -120 and the right edge -20, which is the overshoot
  // less the gap.
  EXPECT_FLOAT_EQ(c.rect.x1, 810 - 100 - 30 - 800);
  EXPECT_FLOAT_EQ(c.rect.x2 - c.rect.x1, 100);
  EXPECT_FLOAT_EQ(c.rect.y1, 25);
  EXPECT_FLOAT_EQ(c.rect.y2, 65);
}

TEST(CloudLayer, GrassDriftsFiveCloudsAcrossTheSky) {
  World world(5);
  CloudLayer layer(CloudLayer::Drifting, world.Scene(0), world.hge);
  ASSERT_EQ(layer.drifting.size(), 5u);
  EXPECT_TRUE(layer.fading.empty());
  std::vector<float> tops;
  for (size_t i = 0; i < 5; ++i) {
    const DriftingCloud& c = layer.drifting[i];
    std::string name = "texCloud" + std::to_string(i + 1);
    HTEXTURE tex = world.Scene(0)->GetTexture(name.c_str());
    EXPECT_EQ(c.sprite->GetTexture(), tex);
    float w = static_cast<float>(world.hge->Texture_GetWidth(tex));
    EXPECT_FLOAT_EQ(c.rect.x2 - c.rect.x1, w);
    // A cloud may start with up to half its width hidden on the left, so the sky is already
    // populated at the start.
    EXPECT_GE(c.rect.x1, std::trunc(-w / 2));
    EXPECT_LE(c.rect.x1, 800);
    EXPECT_GE(c.rect.y1, 0);
    EXPECT_LE(c.rect.y1, 50);
    EXPECT_GE(c.speed, 5);
    EXPECT_LE(c.speed, 25);
    EXPECT_GE(c.gap, 0);
    EXPECT_LE(c.gap, 100);
    tops.push_back(c.rect.y1);
  }
  // Five minutes: every cloud wraps at least once and stays at its height.
  std::vector<int> wraps(5, 0);
  // Even at the slowest speed, 5 px/s, 300 s cover 1500 px. The farthest start needs 800 px plus
  // half the cloud's width before the first wrap.
  for (int f = 0; f < 60 * 300; ++f) {
    std::vector<float> before;
    for (const DriftingCloud& c : layer.drifting) before.push_back(c.rect.x1);
    layer.Update(1.0f / 60);
    for (size_t i = 0; i < 5; ++i) {
      const DriftingCloud& c = layer.drifting[i];
      // Drifting only adds to x1, so a smaller value than before the step can only mean a wrap.
      if (c.rect.x1 < before[i]) {
        ++wraps[i];
        EXPECT_GT(before[i] + c.speed / 60, 800);
        // One step overshoots by at most 25 / 60, about 0.42 px, and the gap is never negative, so
        // the right edge lands below 1.
        EXPECT_LE(c.rect.x2, 1.0f) << "it comes back from beyond the left edge";
      }
      EXPECT_FLOAT_EQ(c.rect.y1, tops[i]);
    }
  }
  for (int w : wraps) EXPECT_GE(w, 1);

  world.draw = [&](float) { layer.Render(); };
  world.Frames(1);
  const std::vector<hgeQuad>& q = world.hge->Debug_SceneQuads();
  ASSERT_EQ(q.size(), 5u);
  EXPECT_FLOAT_EQ(q[0].v[0].x, layer.drifting[0].rect.x1);
  EXPECT_FLOAT_EQ(q[0].v[0].y, layer.drifting[0].rect.y1);
}

TEST(CloudLayer, SnowFadesTwentyTiltedCloudsOnTheirOwnCycles) {
  World world(3);
  CloudLayer layer(CloudLayer::Fading, world.Scene(2), world.hge);
  ASSERT_EQ(layer.fading.size(), 20u);
  EXPECT_TRUE(layer.drifting.empty());
  std::set<float> delays;
  for (size_t i = 0; i < 20; ++i) {
    const FadingCloud& c = layer.fading[i];
    // Ten pictures serve twenty clouds, so clouds 0 and 10 both show texCloud1.
    std::string name = "texCloud" + std::to_string(i % 10 + 1);
    EXPECT_EQ(c.sprite->GetTexture(), world.Scene(2)->GetTexture(name.c_str()));
    float h = c.rect.y2 - c.rect.y1;
    EXPECT_GE(c.rect.y1, std::trunc(-h / 2));
    EXPECT_LE(c.rect.y1, 50);
    EXPECT_GE(c.rotation, 0);
    // The angle is in radians, as the cos and sin below require; the limit is a quarter of pi, or
    // 45 degrees.
    EXPECT_LE(c.rotation, 0.7853982f);
    EXPECT_LE(c.alphaLow, 128);
    EXPECT_GE(c.alphaHigh, c.alphaLow);
    EXPECT_GE(c.delay, 5);
    EXPECT_LE(c.delay, 15);
    EXPECT_GE(c.hold, 1);
    EXPECT_LE(c.hold, 5);
    EXPECT_GE(c.fade, 1);
    EXPECT_LE(c.fade, 2);
    // A set drops duplicates, so a size of 20 proves that no two clouds drew the same delay.
    delays.insert(c.delay);
  }
  EXPECT_EQ(delays.size(), 20u) << "the same picture twice still has its own cycle";
  EXPECT_NE(layer.fading[0].rect.x1, layer.fading[10].rect.x1);

  // Faint for the first five seconds at least; then each reaches its strongest and comes back.
  std::vector<int> strongest(20, 0);
  std::vector<bool> cycled(20, false);
  const hgeRect place = layer.fading[0].rect;
  // The longest cycle is 15 s delay, two fades of 2 s and 5 s hold, 24 s in all, so 40 s let every
  // cloud finish one.
  for (int f = 0; f < 60 * 40; ++f) {
    float t = (f + 1) / 60.0f;
    std::vector<float> before;
    for (const FadingCloud& c : layer.fading) before.push_back(c.elapsed);
    layer.Update(1.0f / 60);
    for (size_t i = 0; i < 20; ++i) {
      const FadingCloud& c = layer.fading[i];
      uint32_t colour = c.sprite->GetColor();
      // Only the alpha byte may change; the other three stay white so the picture keeps its own
      // colours.
      EXPECT_EQ(colour & 0xFFFFFFu, 0xFFFFFFu);
      int a = static_cast<int>(colour >> 24);
      // The shortest delay is 5 s. Stopping just before it leaves room for the rounding of many
      // summed steps of 1/60 s.
      if (t < 4.99f) {
        EXPECT_EQ(a, c.alphaLow);
      }
      strongest[i] = std::max(strongest[i], a);
      // The elapsed time grows within a cycle, so a drop shows that Update has started a new one.
      if (c.elapsed < before[i]) cycled[i] = true;
    }
  }
  for (size_t i = 0; i < 20; ++i) {
    // The hold lasts at least 1 s, about 60 steps, so some step must land in it and show the exact
    // high alpha, not merely a value near it.
    EXPECT_EQ(strongest[i], layer.fading[i].alphaHigh) << i;
    EXPECT_TRUE(cycled[i]) << i;
  }
  EXPECT_FLOAT_EQ(layer.fading[0].rect.x1, place.x1) << "fading clouds stand still";

  world.draw = [&](float) { layer.Render(); };
  world.Frames(1);
  const std::vector<hgeQuad>& q = world.hge->Debug_SceneQuads();
  ASSERT_EQ(q.size(), 20u);
  // Turned about its top-left corner.
  EXPECT_NEAR(q[0].v[0].x, place.x1, 1e-3);
  EXPECT_NEAR(q[0].v[0].y, place.y1, 1e-3);
  float w = place.x2 - place.x1, r = layer.fading[0].rotation;
  // Vertex 1 is the top-right corner. Turning the top edge by r moves it to w * cos(r) across and
  // w * sin(r) down, since y grows downwards.
  EXPECT_NEAR(q[0].v[1].x, place.x1 + w * std::cos(r), 1e-2);
  EXPECT_NEAR(q[0].v[1].y, place.y1 + w * std::sin(r), 1e-2);
}

TEST(CloudLayer, NoPicturesNoClouds) {
  World world;
  // Without a resource manager the list stays empty, and Update and Render must still be callable;
  // the last two calls pass simply by returning.
  CloudLayer none(CloudLayer::Drifting, nullptr, world.hge);
  EXPECT_TRUE(none.drifting.empty());
  none.Update(1);
  none.Render();
}

}  // namespace
