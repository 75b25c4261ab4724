// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/hgeRect.h"

namespace {

// Checks hgeRect as a half-open box: its left and top edges belong to it, its right and bottom
// edges do not, and rectangles that merely touch share nothing. The first two tests run tables of
// cases against one fixed rectangle. The other two build rectangles up, from points or from a
// centre and a radius, and read the corners back.
struct PointCase {
  float x, y;
  bool inside;
};

TEST(RectTest, TestPointIncludesTheTopLeftEdgesOnly) {
  const hgeRect r(10, 20, 30, 40);
  const PointCase cases[] = {
      {10, 20, true},  {29.99f, 39.99f, true}, {20, 30, true},     {30, 30, false},
      {20, 40, false}, {30, 40, false},        {9.99f, 30, false}, {20, 19.99f, false},
  };
  for (const PointCase& c : cases) {
    EXPECT_EQ(r.TestPoint(c.x, c.y), c.inside) << "(" << c.x << ", " << c.y << ")";
  }
}

struct IntersectCase {
  const char* what;
  hgeRect other;
  bool shares;
};

TEST(RectTest, IntersectNeedsSharedArea) {
  const hgeRect r(0, 0, 100, 50);
  const IntersectCase cases[] = {
      {"overlapping corner", hgeRect(90, 40, 120, 80), true},
      {"inside", hgeRect(10, 10, 20, 20), true},
      {"around", hgeRect(-10, -10, 200, 200), true},
      {"touching right edge", hgeRect(100, 0, 150, 50), false},
      {"touching bottom edge", hgeRect(0, 50, 100, 60), false},
      {"apart", hgeRect(200, 200, 300, 300), false},
      {"left of it", hgeRect(-50, 10, -1, 20), false},
  };
  for (const IntersectCase& c : cases) {
    EXPECT_EQ(r.Intersect(&c.other), c.shares) << c.what;
    // Sharing area works both ways, so each pair is asked in both orders; a check that only looked
    // for one rectangle's corners inside the other would fail one order of "inside" or "around".
    EXPECT_EQ(c.other.Intersect(&r), c.shares) << c.what << " (swapped)";
  }
  EXPECT_FALSE(r.Intersect(nullptr));
}

TEST(RectTest, EncapsulateStartsFromTheFirstPointOfACleanRect) {
  hgeRect r;
  ASSERT_TRUE(r.IsClean());
  r.Encapsulate(50, 60);
  EXPECT_FALSE(r.IsClean());
  EXPECT_EQ(r.x1, 50);
  EXPECT_EQ(r.y1, 60);
  EXPECT_EQ(r.x2, 50);
  EXPECT_EQ(r.y2, 60);
  r.Encapsulate(40, 80);
  r.Encapsulate(45, 70);  // already inside: no change
  EXPECT_EQ(r.x1, 40);
  EXPECT_EQ(r.y1, 60);
  EXPECT_EQ(r.x2, 50);
  EXPECT_EQ(r.y2, 80);

  // A rectangle with corners is grown, never restarted at the point.
  hgeRect set(10, 10, 20, 20);
  set.Encapsulate(0, 15);
  EXPECT_EQ(set.x1, 0);
  EXPECT_EQ(set.x2, 20);

  // Clear has to forget the old corners: if 0 to 20 stayed, adding (5, 5) would change nothing.
  set.Clear();
  set.Encapsulate(5, 5);
  EXPECT_EQ(set.x1, 5);
  EXPECT_EQ(set.x2, 5);
}

TEST(RectTest, SetRadiusCentresASquare) {
  hgeRect r;
  r.SetRadius(100, 50, 10);
  EXPECT_FALSE(r.IsClean());
  EXPECT_TRUE(r.TestPoint(90, 40));
  // The square runs from 90 to 110 across, so x = 110 is on the excluded right edge.
  EXPECT_FALSE(r.TestPoint(110, 50));
  EXPECT_EQ(r.y2, 60);
}

}  // namespace
