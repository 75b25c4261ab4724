// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/PopulationGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// A hand-edited live area can be enormous or not a number; the cells never outnumber this in
// either direction, whatever it says.
constexpr int kMaxCellsAcross = 256;

}  // namespace

bool PopulationGrid::Cover(const hgeRect& r, Span& s) const {
  if (std::isnan(r.x1) || std::isnan(r.x2) || std::isnan(r.y1) || std::isnan(r.y2)) return false;
  if (columns == 0) return false;
  s.x0 = Column(std::min(r.x1, r.x2));
  s.x1 = Column(std::max(r.x1, r.x2));
  s.y0 = Row(std::min(r.y1, r.y2));
  s.y1 = Row(std::max(r.y1, r.y2));
  return true;
}

void PopulationGrid::Build(const std::vector<hgeRect>& rects, const hgeRect& area, float cellSize) {
  if (!(cellSize > 0) || !std::isfinite(cellSize)) cellSize = 32;
  auto across = [cellSize](float lo, float hi) {
    float n = std::ceil((hi - lo) / cellSize);
    return n >= 1 && n <= kMaxCellsAcross ? static_cast<int>(n)
                                          : (n > kMaxCellsAcross ? kMaxCellsAcross : 1);
  };
  originX = std::isfinite(area.x1) ? area.x1 : 0;
  originY = std::isfinite(area.y1) ? area.y1 : 0;
  columns = across(originX, area.x2);
  rows = across(originY, area.y2);
  // Cells stay square: a wide area capped at kMaxCellsAcross gets wider cells, not fewer.
  float widest = std::max((area.x2 - originX) / columns, (area.y2 - originY) / rows);
  float size = std::isfinite(widest) && widest > cellSize ? widest : cellSize;
  inverseCell = 1 / size;

  const size_t n = rects.size();
  spans.resize(n);
  cellStart.assign(static_cast<size_t>(columns) * rows + 1, 0);
  for (size_t i = 0; i < n; ++i) {
    Span& s = spans[i];
    if (!Cover(rects[i], s)) {
      s = Span{};
      continue;
    }
    for (int cy = s.y0; cy <= s.y1; ++cy)
      for (int cx = s.x0; cx <= s.x1; ++cx) ++cellStart[cy * columns + cx + 1];
  }
  for (size_t c = 1; c < cellStart.size(); ++c) cellStart[c] += cellStart[c - 1];
  items.resize(cellStart.back());
  // Filled in increasing index order, so every cell lists its rectangles in that order.
  fill.assign(cellStart.begin(), cellStart.end() - 1);
  for (size_t i = 0; i < n; ++i) {
    const Span& s = spans[i];
    for (int cy = s.y0; cy <= s.y1; ++cy)
      for (int cx = s.x0; cx <= s.x1; ++cx)
        items[fill[cy * columns + cx]++] = static_cast<uint32_t>(i);
  }
  stamps.assign(n, 0);
  stamp = 0;
}

void PopulationGrid::NextStamp() {
  if (++stamp == 0) {
    std::fill(stamps.begin(), stamps.end(), 0);
    stamp = 1;
  }
}
