// SPDX-License-Identifier: GPL-3.0-or-later
// The grid that finds an inhabitant's neighbours: whatever shares area with a rectangle, or
// holds a point, is among what the grid hands out, however odd the rectangles are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "world/PopulationGrid.h"

namespace {

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The overlap the collision test starts with, and which the grid must never miss.
bool Overlap(const hgeRect& a, const hgeRect& b) {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// Mostly feet on the ground, and some of everything a hand-edited save or a drag far off can
// make: mirrored (negative scale), huge, far away, infinite, not a number, empty.
std::vector<hgeRect> RandomRects(std::mt19937& rng, int n) {
  std::uniform_real_distribution<float> x(-100, 900), y(200, 700), w(0, 80), u(0, 1);
  std::vector<hgeRect> rects;
  for (int i = 0; i < n; ++i) {
    float a = x(rng), b = y(rng), c = w(rng), d = w(rng) / 3;
    float kind = u(rng);
    if (kind < 0.05f)
      rects.emplace_back(a + c, b + d, a, b);  // mirrored
    else if (kind < 0.07f)
      rects.emplace_back(a - 5000, b - 3000, a + 5000, b + 3000);
    else if (kind < 0.09f)
      rects.emplace_back(a + 100000, b, a + 100010, b + 10);
    else if (kind < 0.10f)
      rects.emplace_back(-kInf, b, a, b + d);
    else if (kind < 0.11f)
      rects.emplace_back(a, kNaN, a + c, b + d);
    else if (kind < 0.12f)
      rects.emplace_back(a, b, a, b);
    else
      rects.emplace_back(a, b, a + c, b + d);
  }
  return rects;
}

struct GridCase {
  int count;
  hgeRect area;
  float cell;
};

TEST(PopulationGrid, NoOverlapAndNoPointIsMissedAndNoneIsHandedOutTwice) {
  const GridCase cases[] = {
      {0, hgeRect(0, 330, 800, 600), 16},
      {1, hgeRect(0, 330, 800, 600), 16},
      {50, hgeRect(0, 330, 800, 600), 16},
      {2000, hgeRect(0, 330, 800, 600), 16},
      {500, hgeRect(0, 0, 800, 600), 200},  // a few big cells
      {500, hgeRect(0, 0, 1e7f, 1e7f), 1},  // far more cells than allowed: they grow instead
      {300, hgeRect(0, 0, kNaN, 600), 16},  // an area that is not a number still works
      {300, hgeRect(400, 400, 400, 400), 16},
      {300, hgeRect(0, 330, 800, 600), 0},  // no cell size: a default one
  };
  std::mt19937 rng(5);
  for (const GridCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " rects, cell " << c.cell);
    std::vector<hgeRect> rects = RandomRects(rng, c.count);
    PopulationGrid grid;
    grid.Build(rects, c.area, c.cell);
    EXPECT_LE(grid.Columns(), 256);
    EXPECT_LE(grid.Rows(), 256);
    std::vector<hgeRect> probes = RandomRects(rng, 300);
    probes.insert(probes.end(), rects.begin(), rects.end());
    for (const hgeRect& probe : probes) {
      std::vector<uint32_t> seen;
      grid.ForEachNear(probe, [&](uint32_t i) {
        seen.push_back(i);
        return true;
      });
      std::set<uint32_t> unique(seen.begin(), seen.end());
      ASSERT_EQ(unique.size(), seen.size()) << "an index handed out twice";
      for (size_t i = 0; i < rects.size(); ++i) {
        if (!Overlap(probe, rects[i])) continue;
        ASSERT_TRUE(unique.count(static_cast<uint32_t>(i)))
            << "(" << probe.x1 << "," << probe.y1 << "," << probe.x2 << "," << probe.y2
            << ") misses " << i;
      }
      float px = std::isfinite(probe.x1) ? probe.x1 : 0,
            py = std::isfinite(probe.y1) ? probe.y1 : 0;
      std::vector<uint32_t> at;
      grid.ForEachAt(px, py, [&](uint32_t i) { at.push_back(i); });
      ASSERT_TRUE(std::is_sorted(at.begin(), at.end()));
      for (size_t i = 0; i < rects.size(); ++i) {
        if (!rects[i].TestPoint(px, py)) continue;
        ASSERT_TRUE(std::binary_search(at.begin(), at.end(), static_cast<uint32_t>(i)));
      }
    }
  }
}

TEST(PopulationGrid, NotANumberFindsNothingAndAStopEndsTheVisit) {
  std::vector<hgeRect> rects(10, hgeRect(100, 400, 150, 420));
  PopulationGrid grid;
  grid.Build(rects, hgeRect(0, 330, 800, 600), 16);
  int visits = 0;
  grid.ForEachNear(hgeRect(kNaN, 400, 150, 420), [&](uint32_t) { return ++visits, true; });
  grid.ForEachAt(kNaN, 410, [&](uint32_t) { ++visits; });
  EXPECT_EQ(visits, 0);
  grid.ForEachNear(hgeRect(90, 390, 160, 430), [&](uint32_t) { return ++visits < 3; });
  EXPECT_EQ(visits, 3);
  // The next look starts afresh: all ten again.
  visits = 0;
  grid.ForEachNear(hgeRect(90, 390, 160, 430), [&](uint32_t) { return ++visits, true; });
  EXPECT_EQ(visits, 10);
}

}  // namespace
