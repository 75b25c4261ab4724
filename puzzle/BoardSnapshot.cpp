// SPDX-License-Identifier: GPL-3.0-or-later
// What a suspended level keeps of its board, and the level rebuilt from it.
#include "puzzle/PuzzleBoard.h"

namespace {

bool KnownCellType(CellType type) {
  return (type >= 0 && type <= 8) || type == kCellHole || type == kCellGenerator;
}

bool CountInRange(int v) {
  return v >= 0 && v <= kSnapshotCountMax;
}

// Not-a-number and infinities fail both comparisons.
bool SecondsInRange(float v, float lowest) {
  return v >= lowest && v <= kSnapshotSecondsMax;
}

bool Valid(const BoardSnapshot& s) {
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      CellType type = s.types[r][c];
      if (!KnownCellType(type)) return false;
      int chip = s.chips[r][c];
      if (chip == BoardSnapshot::kNoChip) {
        // A chip on a lock never leaves it; a lock without one could never be broken.
        if (LockLevel(type) != 0) return false;
      } else if (chip < 0 || chip >= kChipKinds) {
        return false;
      }
    }
  }
  for (int charge : s.lightCharges)
    if (!CountInRange(charge)) return false;
  return CountInRange(s.level) && CountInRange(s.score) && CountInRange(s.fireCharge) &&
         s.lightKind >= 0 && s.lightKind < kChipKinds &&
         SecondsInRange(s.timeLeft, -kSnapshotSecondsMax) && SecondsInRange(s.elapsed, 0);
}

}  // namespace

BoardSnapshot PuzzleBoard::Snapshot() const {
  BoardSnapshot s;
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      // A chip that moves already sits in the cell it is moving into; only its picture lags.
      const Cell& cell = cells[r][c];
      // A removal is scored the moment it is made; its pictures only finish it. The snapshot
      // keeps the finished state, or a resumed board would score the same chips again: the
      // lock or tile layer under way to break is gone, and a vanishing chip leaves its cell empty
      // for the falls to refill. A chip on a lock that is left stays: it never vanishes.
      CellType type = BreakInProgress(cell) ? AfterBreak(cell.type) : cell.type;
      s.types[r][c] = type;
      bool chip = type != kCellHole && cell.chipState != ChipEmpty &&
                  (cell.chipState != ChipVanishing || LockLevel(type) != 0);
      s.chips[r][c] = chip ? cell.kind : BoardSnapshot::kNoChip;
    }
  }
  s.level = level;
  s.score = score;
  s.timeLeft = timeLeft;
  s.elapsed = elapsed;
  s.fireCharge = fireCharge;
  for (int k = 0; k < kChipKinds; ++k) s.lightCharges[k] = lightCharges[k];
  // A light run spends its charge when it ends; one left half-way has spent it all the same, or
  // the resumed level would fire it again.
  if (lightRunning && lightKind >= 0 && lightKind < kChipKinds) s.lightCharges[lightKind] = 0;
  s.lightKind = lightKind;
  return s;
}

bool PuzzleBoard::Restore(const BoardSnapshot& s) {
  if (!Valid(s)) return false;
  SetUpCells(s.types);
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      Cell& cell = cells[r][c];
      // A hole never holds a chip, whatever the snapshot says.
      if (cell.type == kCellHole || s.chips[r][c] == BoardSnapshot::kNoChip) continue;
      cell.kind = s.chips[r][c];
      cell.chipState = ChipAppearing;
    }
  }
  MarkMatches();

  level = s.level;
  score = s.score;
  timeLeft = s.timeLeft;
  elapsed = s.elapsed;
  idleTime = 0;
  shuffles = 0;
  fireCharge = s.fireCharge;
  for (int k = 0; k < kChipKinds; ++k) lightCharges[k] = s.lightCharges[k];
  lightKind = s.lightKind;
  fireArmed = false;
  blastPending = false;
  lightArmed = false;
  lightRunning = false;
  ForgetInput();
  return true;
}
