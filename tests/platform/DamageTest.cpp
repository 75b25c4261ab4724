// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of painting only what changed, on their own: the pairing of two frames' draws and the
// joining of boxes.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/Damage.h"

namespace {

// A draw for these tests: what it paints (its key) and where.
struct Draw {
  uint64_t key;
  PixelBox box;
  bool operator==(const Draw&) const = default;
};

std::vector<uint64_t> Keys(const std::vector<Draw>& draws) {
  std::vector<uint64_t> keys;
  for (const Draw& d : draws) keys.push_back(d.key);
  return keys;
}

// What each pixel of a 64x64 picture sees: the keys of the draws over it, in order.
std::vector<std::vector<uint64_t>> Seen(const std::vector<Draw>& draws) {
  std::vector<std::vector<uint64_t>> seen(64 * 64);
  for (const Draw& d : draws)
    for (int y = std::max(d.box.y0, 0); y < std::min(d.box.y1, 64); ++y)
      for (int x = std::max(d.box.x0, 0); x < std::min(d.box.x1, 64); ++x)
        seen[y * 64 + x].push_back(d.key);
  return seen;
}

// Pairs the two frames, then checks that outside the boxes of the unpaired draws every pixel
// sees the same draws in the same order; answers how many draws were left unpaired.
size_t PairAndCheck(const std::vector<Draw>& before, const std::vector<Draw>& after) {
  std::vector<char> oldChanged, newChanged;
  PairDraws(
      Keys(before), Keys(after), [&](size_t i, size_t j) { return before[i] == after[j]; },
      oldChanged, newChanged);
  EXPECT_EQ(oldChanged.size(), before.size());
  EXPECT_EQ(newChanged.size(), after.size());
  std::vector<PixelBox> boxes;
  size_t unpaired = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    if (oldChanged[i]) boxes.push_back(before[i].box), ++unpaired;
  }
  for (size_t j = 0; j < after.size(); ++j) {
    if (newChanged[j]) boxes.push_back(after[j].box), ++unpaired;
  }
  auto a = Seen(before), b = Seen(after);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      bool damaged = false;
      for (const PixelBox& d : boxes) damaged = damaged || d.Contains(PixelBox{x, y, x + 1, y + 1});
      if (!damaged) {
        EXPECT_EQ(a[y * 64 + x], b[y * 64 + x]) << "at " << x << "," << y;
      }
    }
  return unpaired;
}

std::vector<Draw> Scene(int n, uint64_t salt = 0) {
  std::vector<Draw> draws = {{1000, {0, 0, 64, 64}}};  // the background
  for (int i = 0; i < n; ++i)
    draws.push_back({static_cast<uint64_t>(i + 1) * 7 + salt,
                     {(i * 13) % 56, (i * 29) % 56, (i * 13) % 56 + 8, (i * 29) % 56 + 8}});
  return draws;
}

TEST(PairDraws, LeavesUnpairedOnlyWhatChanged) {
  struct Case {
    const char* name;
    void (*edit)(std::vector<Draw>&);
    size_t unpaired;  // the fewest possible
  };
  const Case cases[] = {
      {"nothing", [](std::vector<Draw>&) {}, 0},
      {"the last draw moved",
       [](std::vector<Draw>& d) { d.back().box.x0 += 3, d.back().box.x1 += 3; }, 2},
      {"one in the middle changed", [](std::vector<Draw>& d) { d[5].key = 99; }, 2},
      {"one inserted",
       [](std::vector<Draw>& d) {
         d.insert(d.begin() + 4, Draw{77, {1, 1, 9, 9}});
       },
       1},
      {"three inserted",
       [](std::vector<Draw>& d) {
         d.insert(d.begin() + 4, 3, Draw{77, {1, 1, 9, 9}});
       },
       3},
      {"one dropped", [](std::vector<Draw>& d) { d.erase(d.begin() + 6); }, 1},
      {"the background changed", [](std::vector<Draw>& d) { d[0].key = 5; }, 2},
      {"two swapped", [](std::vector<Draw>& d) { std::swap(d[3], d[4]); }, 2},
      {"all gone", [](std::vector<Draw>& d) { d.resize(1); }, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Draw> before = Scene(10), after = before;
    c.edit(after);
    EXPECT_EQ(PairAndCheck(before, after), c.unpaired);
  }
}

TEST(PairDraws, WhateverChangesOnlyTheUnpairedBoxesCanDiffer) {
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    std::vector<Draw> before = Scene(4 + round % 30), after = before;
    int edits = 1 + random() % 6;
    for (int e = 0; e < edits; ++e) {
      size_t at = 1 + random() % (after.size() - 1 + 1);
      switch (random() % 4) {
        case 0:  // moved
          if (at < after.size()) after[at].box.x0 += 2, after[at].box.x1 += 2;
          break;
        case 1:  // came
          after.insert(after.begin() + std::min(at, after.size()),
                       Draw{static_cast<uint64_t>(500 + e), {5, 5, 20, 30}});
          break;
        case 2:  // went
          if (at < after.size()) after.erase(after.begin() + at);
          break;
        default:  // the same draw twice, as a repeated sprite is
          if (at < after.size()) after.insert(after.begin() + at, after[at]);
      }
    }
    PairAndCheck(before, after);
    if (HasFailure()) {
      ADD_FAILURE() << "round " << round;
      return;
    }
  }
}

// Every pixel of `in` lies in one of `out`.
bool Covers(const std::vector<PixelBox>& out, const std::vector<PixelBox>& in) {
  for (const PixelBox& b : in)
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) {
        bool inside = false;
        for (const PixelBox& o : out) inside = inside || o.Contains(PixelBox{x, y, x + 1, y + 1});
        if (!inside) return false;
      }
  return true;
}

TEST(MergeBoxes, KeepsEveryPixelInAtMostTheBoxesAllowed) {
  struct Case {
    const char* name;
    std::vector<PixelBox> in;
    size_t most, expected;
  };
  const Case cases[] = {
      {"a pointer's two places far apart stay two", {{0, 0, 28, 28}, {300, 200, 328, 228}}, 8, 2},
      {"overlapping places become one", {{0, 0, 28, 28}, {10, 10, 38, 38}}, 8, 1},
      {"neighbours wasting little become one", {{0, 0, 28, 28}, {30, 0, 58, 28}}, 8, 1},
      {"empty boxes go", {{5, 5, 5, 30}, {0, 0, 0, 0}, {1, 1, 4, 4}}, 8, 1},
      {"no more than allowed",
       {{0, 0, 30, 30}, {100, 0, 130, 30}, {200, 0, 230, 30}, {300, 0, 330, 30}, {0, 300, 30, 330}},
       3,
       3},
      {"nothing", {}, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PixelBox> out = c.in;
    MergeBoxes(out, c.most);
    EXPECT_EQ(out.size(), c.expected);
    EXPECT_TRUE(Covers(out, c.in));
  }
  // Many small boxes (a whole scene on the move) become the one around them all.
  std::vector<PixelBox> many;
  for (int i = 0; i < 100; ++i) many.push_back({i * 7, i * 5, i * 7 + 4, i * 5 + 4});
  std::vector<PixelBox> out = many;
  MergeBoxes(out, 8);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], (PixelBox{0, 0, 99 * 7 + 4, 99 * 5 + 4}));
}

TEST(MergeBoxes, ManyBoxesInHeapsKeepTheHeapsApart) {
  // Ten walking creatures of five parts each, every part where it was and where it is: a
  // hundred boxes in ten heaps, not the window around them all.
  std::vector<PixelBox> parts;
  for (int creature = 0; creature < 10; ++creature) {
    int x = 20 + (creature % 5) * 150, y = 250 + (creature / 5) * 150;
    for (int part = 0; part < 5; ++part)
      for (int step = 0; step < 2; ++step)
        parts.push_back({x + part * 3 + step, y + part * 4, x + 30 + part * 3 + step, y + 40});
  }
  std::vector<PixelBox> out = parts;
  MergeBoxes(out, 10);
  EXPECT_EQ(out.size(), 10u);
  EXPECT_TRUE(Covers(out, parts));
  long long area = 0;
  for (const PixelBox& b : out) area += b.Area();
  EXPECT_LT(area, 10 * 50 * 50);
}

}  // namespace
