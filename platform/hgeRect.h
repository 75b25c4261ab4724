// SPDX-License-Identifier: GPL-3.0-or-later
// An axis-aligned rectangle by its two corners; x1,y1 inside, x2,y2 just outside.
#pragma once

class hgeRect {
 public:
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  hgeRect() = default;
  hgeRect(float _x1, float _y1, float _x2, float _y2) : x1(_x1), y1(_y1), x2(_x2), y2(_y2) {
    clean = false;
  }

  void Clear() { clean = true; }
  bool IsClean() const { return clean; }
  void Set(float _x1, float _y1, float _x2, float _y2);
  void SetRadius(float x, float y, float r);
  // Grows the rectangle to hold the point (a clean rectangle becomes that point).
  void Encapsulate(float x, float y);
  // True for x1 <= x < x2 and y1 <= y < y2.
  bool TestPoint(float x, float y) const;
  // True when the two rectangles share some area.
  bool Intersect(const hgeRect* rect) const;

 private:
  bool clean = true;
};
