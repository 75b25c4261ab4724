// SPDX-License-Identifier: GPL-3.0-or-later
// What a suspended level keeps of its board: the cells, the chip standing in each, the clock, the
// score and the bonus charges. Plain values only, so the saved-game code can write them out and
// read them back without knowing the board's rules.
#pragma once

#include "puzzle/BoardCell.h"

struct BoardSnapshot {
  static constexpr int kNoChip = -1;

  CellType types[kBoardRows][kBoardCols] = {};
  // The kind of the chip in each cell, or kNoChip. A chip on its way counts in the cell it is
  // moving into; a fading-in chip counts like a standing one. A removal already scored counts as
  // finished: its chip is gone and its lock or tile layer broken, though the pictures still show
  // them.
  int chips[kBoardRows][kBoardCols] = {};
  int level = 0;
  int score = 0;
  float timeLeft = 0;  // may be below 0 on a board whose clock ran out
  float elapsed = 0;
  int fireCharge = 0;
  // A saved game keeps only lightCharges[lightKind]; a light run under way has spent it.
  int lightCharges[kChipKinds] = {};
  int lightKind = 0;

  bool operator==(const BoardSnapshot&) const = default;
};

// What Restore takes: known cell types; chip kinds 0 to 5 or kNoChip, but never kNoChip on a lock
// (its chip cannot leave, and a lock without one could never break); lightKind 0 to 5; counts
// (level, score, charges) from 0 to kSnapshotCountMax; elapsed from 0 and timeLeft from
// -kSnapshotSecondsMax, both up to kSnapshotSecondsMax. Play adds to counts and clocks without a
// check: the margin below INT_MAX keeps a count from overflowing, and a clock that large still
// moves by a frame's dt.
constexpr int kSnapshotCountMax = 1000000000;
constexpr float kSnapshotSecondsMax = 100000.0f;
