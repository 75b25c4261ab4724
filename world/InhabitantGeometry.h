// SPDX-License-Identifier: GPL-3.0-or-later
// Where an inhabitant of a planet is and what it touches: the scale that grows with its height
// on the screen, its sprite and foot rectangles, the flags that say which way its feet are
// blocked by the edges of its live area or by other feet, and the search for a free place.
// Pure arithmetic over hgeRect, usable without the engine.
#pragma once

#include <functional>

#include "platform/hgeRect.h"

struct Float2 {
  float x = 0, y = 0;
};

struct FootTemplate {
  float left = 0, top = 0, width = 0, height = 0;
};

struct ScaleRange {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct FrameRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// Indices of InhabitantGeometry::edgeFlags.
enum EdgeFlag {
  BlockedUp = 0,
  BlockedLeft = 1,
  BlockedDown = 2,
  BlockedRight = 3,
  OutsideLiveArea = 4,  // the feet do not touch the live area at all
};

// Scale at a height y: yMin at the top of the live area, yMax at its bottom, and beyond them
// on the same line (not clamped). A live area without height gives yMin.
float ScaleAt(float y, const hgeRect& liveArea, float yMin, float yMax);

class InhabitantGeometry {
 public:
  InhabitantGeometry(const FrameRect& frame, const FootTemplate& foot, const hgeRect& live,
                     const ScaleRange& range);

  float ScaleAt(float y) const { return ::ScaleAt(y, liveArea, scaleRange.yMin, scaleRange.yMax); }

  // Scale from the sprite's top edge (kept while the feet are wholly outside the live area),
  // then the sprite and foot rectangles from position, anchor and dragOffset.
  void UpdateGeometry();
  // Sets every flag, 0 to 4, from the feet and the live area.
  void TestLiveArea();
  void ClearEdgeFlags();  // flags 0 to 3
  bool InsideLiveArea() const;
  // Sets (never clears) the flags of the sides on which the other feet overlap ours.
  void Collide(const hgeRect& otherFeet);
  // Puts the sprite's top-left corner at (x, y) with no grab point and no drag, and updates.
  void PlaceTopLeft(float x, float y);
  // Blocked towards a walking direction: 0 up, 1 left, 2 down, 3 right.
  bool Blocked(int dir) const { return dir >= 0 && dir < 4 && edgeFlags[dir]; }

  FootTemplate footTemplate;
  Float2 liveSize;
  ScaleRange scaleRange;
  Float2 scaleSpan;
  Float2 dragOffset;  // mouse minus position while held
  Float2 anchor;      // the frame point, in unscaled pixels, that position designates
  FrameRect frameRect;
  Float2 position;
  bool edgeFlags[5] = {false, false, false, false, false};
  Float2 scale;
  hgeRect spriteRect;
  hgeRect footRect;
  hgeRect liveArea;
};

// Tries up to maxTries random top-left corners inside the live area (random(lo, hi) gives a
// float in [lo, hi]); after each, testCollisions may set blocking flags. True when the
// inhabitant ends inside its live area and clear of the feet tested. When no try fits, the
// inhabitant is put at FallbackPlace and false is returned.
bool SearchFreePlace(InhabitantGeometry& shape, const std::function<float(float, float)>& random,
                     const std::function<void(InhabitantGeometry&)>& testCollisions,
                     int maxTries = 1000);

// The defined place for an inhabitant no free place was found for: its feet centred on the
// bottom edge of its live area, one pixel above it (geometry updated and tested against the
// live area).
void FallbackPlace(InhabitantGeometry& shape);

// True when the rectangle (either way round: a negative scale mirrors it) shares some area
// with the 800 by 600 window. Inhabitants skip drawing otherwise: a hand-edited save can put
// one far away at a scale of hundreds, and such a quad is costly to rasterise for nothing.
bool OnScreen(const hgeRect& r);

// Keeps a coordinate read from a hand-edited save usable: NaN becomes 0 and the value is held
// within +-kFarAway pixels, so the geometry stays finite.
float SaneCoordinate(float v);
inline constexpr float kFarAway = 100000.0f;
