// SPDX-License-Identifier: GPL-3.0-or-later
// One state of a chip or cell picture: how long it lasts, which frames and opacity it shows over
// that time, and which state follows.
#pragma once

#include <cstdint>

struct AnimSpec {
  float duration = 0;
  int frameFrom = 0, frameTo = 0;
  bool frameFixed = true;
  float alphaFrom = 0, alphaTo = 0;
  bool alphaFixed = true;
  int next = 0;

  // Progress at clock value t; may pass 1 in the frame in which the state ends.
  float Progress(float t) const { return duration == 0 ? 0.0f : t / duration; }
  int FrameAt(float progress) const;
  int AlphaAt(float progress) const;  // 0 to 255
  // Alpha in the top byte, white below.
  uint32_t ColourAt(float progress) const;
};

constexpr int kChipStateCount = 7;
constexpr int kLayerStateCount = 7;
constexpr int kLevelCount = 3;  // tile levels and lock levels both run 0 to 2

// The three tables the board's pictures run on.
struct AnimTables {
  AnimSpec chipStates[kChipStateCount];
  AnimSpec tileStates[kLayerStateCount][kLevelCount];
  AnimSpec lockBreak[kLevelCount];
};

void FillTables(AnimTables& tables);
