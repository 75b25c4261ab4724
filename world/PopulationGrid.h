// SPDX-License-Identifier: GPL-3.0-or-later
// A uniform grid of cells over the planet's ground in which rectangles (feet, sprites) are
// filed by their index, so that what touches one rectangle, or lies under one point, is looked
// for among its neighbours rather than among every inhabitant. It is made anew from a list of
// rectangles whenever it is needed: inhabitants move, come and go every frame, and filing them
// all costs less than one creature's look at every pair did.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/hgeRect.h"

class PopulationGrid {
 public:
  // Files rects[i] under i in every cell its extent (either way round) reaches. area: where
  // the cells lie; anything beyond it goes into the border cells, so nothing is ever lost. A
  // rectangle with a coordinate that is not a number shares area with nothing and is left out.
  void Build(const std::vector<hgeRect>& rects, const hgeRect& area, float cellSize);

  // Calls visit(i) once for every filed rectangle whose cells meet those of r: a superset of
  // the rectangles sharing area with r, which the caller tests itself. visit returns false to
  // stop. A rectangle with a coordinate that is not a number finds nothing.
  template <class Visit>
  void ForEachNear(const hgeRect& r, Visit&& visit) {
    Span s;
    if (!Cover(r, s)) return;
    NextStamp();
    for (int cy = s.y0; cy <= s.y1; ++cy)
      for (int cx = s.x0; cx <= s.x1; ++cx) {
        int cell = cy * columns + cx;
        for (uint32_t k = cellStart[cell]; k < cellStart[cell + 1]; ++k) {
          uint32_t i = items[k];
          if (stamps[i] == stamp) continue;
          stamps[i] = stamp;
          if (!visit(i)) return;
        }
      }
  }

  // The indices filed in the cell that holds the point, in increasing order: a superset of the
  // rectangles containing it.
  template <class Visit>
  void ForEachAt(float x, float y, Visit&& visit) const {
    if (x != x || y != y || cellStart.empty()) return;
    int cell = Row(y) * columns + Column(x);
    for (uint32_t k = cellStart[cell]; k < cellStart[cell + 1]; ++k) visit(items[k]);
  }

  int Columns() const { return columns; }
  int Rows() const { return rows; }

 private:
  struct Span {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  };
  // The cells the rectangle's extent reaches; false when a coordinate is not a number.
  bool Cover(const hgeRect& r, Span& s) const;
  int Column(float x) const { return Cell((x - originX) * inverseCell, columns); }
  int Row(float y) const { return Cell((y - originY) * inverseCell, rows); }
  // Monotonic in f, so that overlapping extents always share a cell; infinities and values far
  // beyond the area land in the border cells.
  static int Cell(float f, int count) {
    if (!(f > 0)) return 0;
    if (f >= static_cast<float>(count)) return count - 1;
    return static_cast<int>(f);
  }
  void NextStamp();

  float originX = 0, originY = 0, inverseCell = 1;
  int columns = 0, rows = 0;
  std::vector<uint32_t> cellStart;  // items[cellStart[c] .. cellStart[c + 1]) are cell c's
  std::vector<uint32_t> items;
  std::vector<Span> spans;       // Build's cells of each rectangle
  std::vector<uint32_t> fill;    // Build's next free place in each cell
  std::vector<uint32_t> stamps;  // per rectangle: the query that last visited it
  uint32_t stamp = 0;
};
