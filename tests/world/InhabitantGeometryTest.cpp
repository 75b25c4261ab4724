// SPDX-License-Identifier: GPL-3.0-or-later
// The perspective and the blocking rules of the planet's inhabitants, without an engine.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "world/InhabitantGeometry.h"

namespace {

const hgeRect kLive(0, 330, 800, 600);
const ScaleRange kCreatureScale{0.5f, 0.5f, 1.0f, 1.0f};
const FootTemplate kCreatureFeet{30, 76, 66, 20};

InhabitantGeometry CreatureAt(float x, float y) {
  return InhabitantGeometry({x, y, 128, 128}, kCreatureFeet, kLive, kCreatureScale);
}

TEST(InhabitantGeometry, ScaleGrowsWithHeightAndIsNotClamped) {
  struct Case {
    float y, scale;
  };
  const Case cases[] = {{330, 0.5f},
                        {600, 1.0f},
                        {465, 0.75f},
                        {60, 0.0f},
                        {195, 0.25f},
                        {870, 1.5f},
                        {0, 330.0f / -540 + 0.5f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(ScaleAt(c.y, kLive, 0.5f, 1.0f), c.scale) << c.y;
  // A live area without height has no slope: the top scale everywhere.
  EXPECT_FLOAT_EQ(ScaleAt(500, hgeRect(0, 400, 800, 400), 0.6f, 1.0f), 0.6f);
}

TEST(InhabitantGeometry, SpriteAndFeetFollowTheScaleOfTheSpriteTop) {
  InhabitantGeometry g = CreatureAt(100, 465);
  EXPECT_FLOAT_EQ(g.scale.x, 0.75f);
  EXPECT_FLOAT_EQ(g.scale.y, 0.75f);
  EXPECT_FLOAT_EQ(g.spriteRect.x1, 100);
  EXPECT_FLOAT_EQ(g.spriteRect.y1, 465);
  EXPECT_FLOAT_EQ(g.spriteRect.x2, 100 + 96);
  EXPECT_FLOAT_EQ(g.spriteRect.y2, 465 + 96);
  EXPECT_FLOAT_EQ(g.footRect.x1, 100 + 22.5f);
  EXPECT_FLOAT_EQ(g.footRect.y1, 465 + 57);
  EXPECT_FLOAT_EQ(g.footRect.x2, 100 + 22.5f + 49.5f);
  EXPECT_FLOAT_EQ(g.footRect.y2, 465 + 57 + 15);

  // A grabbed point (anchor) with the mouse pulling it: the scale follows the new top.
  g.anchor = {64, 64};
  g.position = {100 + 48, 465 + 48};
  g.dragOffset = {0, 0};
  g.UpdateGeometry();
  EXPECT_FLOAT_EQ(g.spriteRect.y1, 465);
  g.dragOffset = {10, 135};
  g.UpdateGeometry();
  EXPECT_FLOAT_EQ(g.scale.y, ScaleAt(465 + 135, kLive, 0.5f, 1.0f));
  EXPECT_FLOAT_EQ(g.spriteRect.x1, 158 - g.scale.x * 64);

  // Feet wholly outside the live area keep the scale they had.
  g.edgeFlags[OutsideLiveArea] = true;
  float kept = g.scale.y;
  g.dragOffset = {0, -400};
  g.UpdateGeometry();
  EXPECT_FLOAT_EQ(g.scale.y, kept);
}

TEST(InhabitantGeometry, LiveAreaFlags) {
  struct Case {
    float x, y;
    bool up, left, down, right, outside;
  };
  // The feet of a creature at scale s start s*30 right of x and s*76 below y.
  const Case cases[] = {
      {300, 400, false, false, false, false, false},
      {300, 330, false, false, false, false, false},  // sprite top on the edge: feet inside
      {300, 290, true, false, false, false, false},   // feet cross the top edge
      {300, 150, true, false, false, false, true},    // feet wholly above
      {-30, 400, false, true, false, false, false},
      {760, 400, false, false, false, true, false},
      {300, 530, false, false, true, false, false},
      {-500, 700, false, true, true, false, true},
  };
  for (const Case& c : cases) {
    InhabitantGeometry g = CreatureAt(c.x, c.y);
    g.TestLiveArea();
    EXPECT_EQ(g.edgeFlags[BlockedUp], c.up) << c.x << "," << c.y;
    EXPECT_EQ(g.edgeFlags[BlockedLeft], c.left) << c.x << "," << c.y;
    EXPECT_EQ(g.edgeFlags[BlockedDown], c.down) << c.x << "," << c.y;
    EXPECT_EQ(g.edgeFlags[BlockedRight], c.right) << c.x << "," << c.y;
    EXPECT_EQ(g.edgeFlags[OutsideLiveArea], c.outside) << c.x << "," << c.y;
    EXPECT_EQ(g.InsideLiveArea(), !(c.up || c.left || c.down || c.right));
    g.ClearEdgeFlags();
    EXPECT_TRUE(g.InsideLiveArea());
    EXPECT_EQ(g.edgeFlags[OutsideLiveArea], c.outside) << "flag 4 is not an edge";
  }
}

TEST(InhabitantGeometry, CollideSetsTheSidesTheOtherFeetCover) {
  // Our feet: (100, 100)-(200, 120), set directly to keep the cases readable.
  struct Case {
    const char* what;
    hgeRect other;
    bool up, left, down, right;
  };
  const Case cases[] = {
      {"apart", {300, 100, 400, 120}, false, false, false, false},
      {"touching edges only", {200, 100, 300, 120}, false, false, false, false},
      {"over our upper part", {120, 90, 180, 105}, true, false, false, false},
      {"over our lower part", {120, 115, 180, 130}, false, false, true, false},
      {"within our vertical span", {120, 105, 180, 115}, false, false, false, false},
      {"covering our whole height", {120, 90, 180, 130}, false, false, false, false},
      {"identical feet", {100, 100, 200, 120}, false, false, false, false},
      {"from the left", {50, 100, 110, 120}, false, true, false, false},
      {"from the right", {190, 100, 260, 120}, false, false, false, true},
      {"upper right corner", {190, 90, 260, 105}, true, false, false, true},
      {"lower left corner", {50, 115, 110, 130}, false, true, true, false},
  };
  for (const Case& c : cases) {
    InhabitantGeometry g = CreatureAt(0, 0);
    g.footRect = hgeRect(100, 100, 200, 120);
    g.Collide(c.other);
    EXPECT_EQ(g.edgeFlags[BlockedUp], c.up) << c.what;
    EXPECT_EQ(g.edgeFlags[BlockedLeft], c.left) << c.what;
    EXPECT_EQ(g.edgeFlags[BlockedDown], c.down) << c.what;
    EXPECT_EQ(g.edgeFlags[BlockedRight], c.right) << c.what;
  }
  // Collide only ever adds flags.
  InhabitantGeometry g = CreatureAt(0, 0);
  g.footRect = hgeRect(100, 100, 200, 120);
  g.edgeFlags[BlockedDown] = true;
  g.Collide(hgeRect(300, 100, 400, 120));
  EXPECT_TRUE(g.edgeFlags[BlockedDown]);
}

TEST(InhabitantGeometry, FreePlaceSearchTakesTheFirstFreeTry) {
  InhabitantGeometry g = CreatureAt(0, 0);
  // Tries, as (x, y) pairs: outside on the right, under another's feet, then free.
  std::vector<float> values = {790, 400, 300, 400, 500, 450};
  size_t next = 0;
  std::vector<std::pair<float, float>> ranges;
  auto random = [&](float lo, float hi) {
    ranges.push_back({lo, hi});
    return values[next++ % values.size()];
  };
  hgeRect blocker(320, 440, 380, 460);
  auto collide = [&](InhabitantGeometry& shape) { shape.Collide(blocker); };
  EXPECT_TRUE(SearchFreePlace(g, random, collide, 10));
  EXPECT_EQ(next, 6u);
  EXPECT_FLOAT_EQ(g.spriteRect.x1, 500);
  EXPECT_FLOAT_EQ(g.spriteRect.y1, 450);
  EXPECT_FLOAT_EQ(g.position.x, 500);
  EXPECT_TRUE(g.InsideLiveArea());
  EXPECT_FLOAT_EQ(ranges[0].first, 0);
  EXPECT_FLOAT_EQ(ranges[0].second, 800);
  EXPECT_FLOAT_EQ(ranges[1].first, 330);
  EXPECT_FLOAT_EQ(ranges[1].second, 600);
}

TEST(InhabitantGeometry, FreePlaceSearchIsBoundedAndFallsBackToTheBottomCentre) {
  // Feet wider than the live area never fit.
  InhabitantGeometry g({0, 0, 128, 128}, {0, 100, 128, 20}, hgeRect(300, 330, 400, 600),
                       kCreatureScale);
  int tries = 0;
  auto random = [&](float lo, float hi) {
    ++tries;
    return (lo + hi) / 2;
  };
  EXPECT_FALSE(SearchFreePlace(g, random, nullptr, 1000));
  EXPECT_EQ(tries, 2000);
  EXPECT_NEAR(g.footRect.y2, 599, 1e-3);
  EXPECT_NEAR((g.footRect.x1 + g.footRect.x2) / 2, 350, 1e-3);
  EXPECT_FLOAT_EQ(g.scale.y, ScaleAt(g.spriteRect.y1, g.liveArea, 0.5f, 1.0f));

  // A creature that does fit is put with its feet centred on the bottom edge, inside.
  InhabitantGeometry c = CreatureAt(0, 0);
  FallbackPlace(c);
  EXPECT_TRUE(c.InsideLiveArea());
  EXPECT_NEAR(c.footRect.y2, 599, 1e-3);
  EXPECT_NEAR((c.footRect.x1 + c.footRect.x2) / 2, 400, 1e-3);
}

TEST(InhabitantGeometry, SaneCoordinates) {
  EXPECT_EQ(SaneCoordinate(NAN), 0);
  EXPECT_EQ(SaneCoordinate(3.5f), 3.5f);
  EXPECT_EQ(SaneCoordinate(-1e30f), -kFarAway);
  EXPECT_EQ(SaneCoordinate(INFINITY), kFarAway);
}

}  // namespace
