// SPDX-License-Identifier: GPL-3.0-or-later
// Which parts of the window a new frame changes: boxes in output pixels, and the pairing of a
// frame's draws with the last frame's that tells which draws moved, came or went. No SDL here,
// so the rules of it are tested on their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Half-open: x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool Overlaps(const PixelBox& o) const {
    return !Empty() && !o.Empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  bool Contains(const PixelBox& o) const {
    return o.Empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
  }
  PixelBox Union(const PixelBox& o) const;
  PixelBox Intersection(const PixelBox& o) const;
  bool operator==(const PixelBox&) const = default;
};

// Joins boxes that overlap or whose union wastes little, then the cheapest pairs until at most
// `most` are left; empty boxes go. Every pixel of the input stays covered.
void MergeBoxes(std::vector<PixelBox>& boxes, size_t most);

// Pairs the draws of two frames in order: draws with equal keys that `same` confirms (for old
// i and new j) are paired front to back, each pair after the last in both lists, looking a few
// draws ahead past what was inserted, dropped or changed. The draws left unpaired are marked in
// oldChanged and newChanged. Outside the boxes of the unpaired draws every pixel sees the same
// draws in the same order in both frames.
void PairDraws(const std::vector<uint64_t>& oldKeys, const std::vector<uint64_t>& newKeys,
               const std::function<bool(size_t, size_t)>& same, std::vector<char>& oldChanged,
               std::vector<char>& newChanged);
