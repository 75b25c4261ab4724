// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Damage.h"

#include <algorithm>

PixelBox PixelBox::Union(const PixelBox& o) const {
  if (Empty()) return o;
  if (o.Empty()) return *this;
  return PixelBox{std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::Intersection(const PixelBox& o) const {
  PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  return r.Empty() ? PixelBox{} : r;
}

namespace {

// Joining two boxes is free when it paints at most this much more than the two apart: the cost
// of a box is mostly per pixel, with a little per box for each draw crossing it.
constexpr long long kFreeWaste = 32 * 32;

}  // namespace

void MergeBoxes(std::vector<PixelBox>& boxes, size_t most) {
  boxes.erase(
      std::remove_if(boxes.begin(), boxes.end(), [](const PixelBox& b) { return b.Empty(); }),
      boxes.end());
  if (most == 0) most = 1;
  // Many boxes come mostly in heaps (a walking creature's parts, each of them where it was and
  // where it is): the boxes that overlap are joined first, one pass over pairs.
  if (boxes.size() > 48) {
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size();) {
        if (boxes[i].Overlaps(boxes[j])) {
          boxes[i] = boxes[i].Union(boxes[j]);
          boxes[j] = boxes.back();
          boxes.pop_back();
          j = i + 1;  // grown: it may meet those passed over
        } else {
          ++j;
        }
      }
  }
  // Many boxes apart (a whole scene on the move) become one: pairing them all would cost more
  // than the pixels it saves.
  if (boxes.size() > 48) {
    PixelBox all;
    for (const PixelBox& b : boxes) all = all.Union(b);
    boxes.assign(1, all);
    return;
  }
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < boxes.size() && !joined; ++i)
      for (size_t j = i + 1; j < boxes.size() && !joined; ++j) {
        PixelBox u = boxes[i].Union(boxes[j]);
        if (boxes[i].Overlaps(boxes[j]) ||
            u.Area() <= boxes[i].Area() + boxes[j].Area() + kFreeWaste) {
          boxes[i] = u;
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
        }
      }
  }
  while (boxes.size() > most) {
    size_t bestI = 0, bestJ = 1;
    long long bestWaste = -1;
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        long long waste = boxes[i].Union(boxes[j]).Area() - boxes[i].Area() - boxes[j].Area();
        if (bestWaste < 0 || waste < bestWaste) bestWaste = waste, bestI = i, bestJ = j;
      }
    boxes[bestI] = boxes[bestI].Union(boxes[bestJ]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestJ));
  }
}

void PairDraws(const std::vector<uint64_t>& oldKeys, const std::vector<uint64_t>& newKeys,
               const std::function<bool(size_t, size_t)>& same, std::vector<char>& oldChanged,
               std::vector<char>& newChanged) {
  // How far ahead a draw is looked for: enough for a few draws that came or went in one place,
  // cheap when everything moved.
  constexpr size_t kAhead = 8;
  const size_t oldCount = oldKeys.size(), newCount = newKeys.size();
  auto equal = [&](size_t i, size_t j) { return oldKeys[i] == newKeys[j] && same(i, j); };
  oldChanged.assign(oldCount, 0);
  newChanged.assign(newCount, 0);
  size_t i = 0, j = 0;
  while (i < oldCount && j < newCount) {
    if (equal(i, j)) {
      ++i, ++j;
      continue;
    }
    // The nearest pair further on, fewest draws skipped first.
    size_t skipOld = 1, skipNew = 1;
    bool found = false;
    for (size_t s = 1; s <= 2 * kAhead && !found; ++s)
      for (size_t di = s > kAhead ? s - kAhead : 0; di <= std::min(s, kAhead) && !found; ++di) {
        size_t dj = s - di;
        if (i + di < oldCount && j + dj < newCount && equal(i + di, j + dj))
          skipOld = di, skipNew = dj, found = true;
      }
    for (size_t k = 0; k < skipOld; ++k) oldChanged[i + k] = 1;
    for (size_t k = 0; k < skipNew; ++k) newChanged[j + k] = 1;
    i += skipOld;
    j += skipNew;
  }
  for (; i < oldCount; ++i) oldChanged[i] = 1;
  for (; j < newCount; ++j) newChanged[j] = 1;
}
