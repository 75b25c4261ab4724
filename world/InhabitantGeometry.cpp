// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/InhabitantGeometry.h"

#include <algorithm>
#include <cmath>

// Works out how large an inhabitant is drawn, where its sprite and feet lie, and which way the
// feet are blocked. UpdateGeometry turns position, dragOffset and anchor into a scale, then
// spriteRect, then footRect; TestLiveArea and Collide read footRect, so it must be up to date
// before they run. They share their results through edgeFlags, whose last entry also makes
// UpdateGeometry keep the old scale. SearchFreePlace and FallbackPlace place a shape through
// PlaceTopLeft and test it afterwards.
float ScaleAt(float y, const hgeRect& liveArea, float yMin, float yMax) {
  float height = liveArea.y2 - liveArea.y1;
  if (height == 0 || !std::isfinite(height)) return yMin;
  return (y - liveArea.y1) / height * (yMax - yMin) + yMin;
}

InhabitantGeometry::InhabitantGeometry(const FrameRect& frame, const FootTemplate& foot,
                                       const hgeRect& live, const ScaleRange& range)
    : footTemplate(foot),
      liveSize{live.x2 - live.x1, live.y2 - live.y1},
      scaleRange(range),
      scaleSpan{range.xMax - range.xMin, range.yMax - range.yMin},
      frameRect(frame),
      position{frame.x, frame.y},
      liveArea(live) {
  // Needs every member above, liveArea included. The flags start false, so the scale is computed
  // here and not left at 0.
  UpdateGeometry();
}

void InhabitantGeometry::UpdateGeometry() {
  // ScaleAt is not clamped, so far from the live area the scale would go on growing or turn
  // negative. The flag is the one the last TestLiveArea left.
  if (!edgeFlags[OutsideLiveArea]) {
    // Uses the scale of the previous call, since the new one depends on this edge. With a zero
    // anchor, as PlaceTopLeft sets, the old scale plays no part.
    float top = position.y + dragOffset.y - anchor.y * scale.y;
    scale.x = scale.y = ScaleAt(top);
  }
  spriteRect.x1 = position.x + dragOffset.x - scale.x * anchor.x;
  spriteRect.y1 = position.y + dragOffset.y - scale.y * anchor.y;
  spriteRect.x2 = spriteRect.x1 + frameRect.width * scale.x;
  spriteRect.y2 = spriteRect.y1 + frameRect.height * scale.y;
  footRect.x1 = spriteRect.x1 + scale.x * footTemplate.left;
  footRect.y1 = spriteRect.y1 + scale.y * footTemplate.top;
  footRect.x2 = footRect.x1 + scale.x * footTemplate.width;
  footRect.y2 = footRect.y1 + scale.y * footTemplate.height;
}

void InhabitantGeometry::TestLiveArea() {
  // The comparisons are strict, so feet resting exactly on an edge are not blocked by it.
  edgeFlags[BlockedUp] = liveArea.y1 > footRect.y1;
  edgeFlags[BlockedLeft] = liveArea.x1 > footRect.x1;
  edgeFlags[BlockedDown] = liveArea.y2 < footRect.y2;
  edgeFlags[BlockedRight] = liveArea.x2 < footRect.x2;
  edgeFlags[OutsideLiveArea] = !footRect.Intersect(&liveArea);
}

void InhabitantGeometry::ClearEdgeFlags() {
  for (int i = 0; i < 4; ++i) edgeFlags[i] = false;
}

bool InhabitantGeometry::InsideLiveArea() const {
  return !edgeFlags[0] && !edgeFlags[1] && !edgeFlags[2] && !edgeFlags[3];
}

void InhabitantGeometry::Collide(const hgeRect& other) {
  if (!footRect.Intersect(&other)) return;
  auto within = [](float v, float lo, float hi) { return v > lo && v < hi; };
  bool a = within(other.y2, footRect.y1, footRect.y2);
  bool b = within(other.y1, footRect.y1, footRect.y2);
  // Exactly one of the other's edges must lie within our feet: ours at 100 to 120 and theirs at
  // 110 to 130 give BlockedDown. With both or neither inside, this axis names no side.
  if (a != b) edgeFlags[a ? BlockedUp : BlockedDown] = true;
  bool c = within(other.x2, footRect.x1, footRect.x2);
  bool d = within(other.x1, footRect.x1, footRect.x2);
  if (c != d) edgeFlags[c ? BlockedLeft : BlockedRight] = true;
}

void InhabitantGeometry::PlaceTopLeft(float x, float y) {
  anchor = {};
  dragOffset = {};
  position = {x, y};
  // Must come before UpdateGeometry, which would otherwise keep the scale of the former place.
  edgeFlags[OutsideLiveArea] = false;
  UpdateGeometry();
}

bool SearchFreePlace(InhabitantGeometry& shape, const std::function<float(float, float)>& random,
                     const std::function<void(InhabitantGeometry&)>& testCollisions, int maxTries) {
  for (int i = 0; i < maxTries; ++i) {
    float x = random(shape.liveArea.x1, shape.liveArea.x2);
    float y = random(shape.liveArea.y1, shape.liveArea.y2);
    shape.PlaceTopLeft(x, y);
    shape.ClearEdgeFlags();
    shape.TestLiveArea();
    // Comes after TestLiveArea, which overwrites all the flags and would wipe out those set by
    // collisions.
    if (testCollisions) testCollisions(shape);
    if (shape.InsideLiveArea()) return true;
  }
  FallbackPlace(shape);
  return false;
}

void FallbackPlace(InhabitantGeometry& shape) {
  const hgeRect& live = shape.liveArea;
  // The scale is a + b * top; solve top + scale * (foot top + foot height) = live bottom.
  float height = live.y2 - live.y1;
  float b = height != 0 ? (shape.scaleRange.yMax - shape.scaleRange.yMin) / height : 0;
  float a = shape.scaleRange.yMin - b * live.y1;
  float feet = shape.footTemplate.top + shape.footTemplate.height;
  // Example: live area 300 to 600, scale 0.5 to 1 and feet 120 give b = 1/600, a = 0 and a
  // denominator of 1.2. The top is 599 / 1.2, about 499.2, the scale about 0.83, and the feet end
  // at 599.
  float denominator = 1 + b * feet;
  // One pixel above the edge, so that rounding cannot put the feet a hair outside.
  float bottom = live.y2 - (height > 2 ? 1 : 0);
  float top = denominator != 0 ? (bottom - a * feet) / denominator : live.y1;
  float s = shape.ScaleAt(top);
  float left =
      (live.x1 + live.x2) / 2 - s * (shape.footTemplate.left + shape.footTemplate.width / 2);
  shape.PlaceTopLeft(SaneCoordinate(left), SaneCoordinate(top));
  shape.ClearEdgeFlags();
  shape.TestLiveArea();
}

bool OnScreen(const hgeRect& r) {
  float left = std::min(r.x1, r.x2), right = std::max(r.x1, r.x2);
  float top = std::min(r.y1, r.y2), bottom = std::max(r.y1, r.y2);
  return left < 800 && right > 0 && top < 600 && bottom > 0;
}

float SaneCoordinate(float v) {
  // Needs its own test: comparisons with NaN are false, so it would slip past both limits below.
  if (std::isnan(v)) return 0;
  if (v > kFarAway) return kFarAway;
  if (v < -kFarAway) return -kFarAway;
  return v;
}
