// SPDX-License-Identifier: GPL-3.0-or-later
// One board position and the chip in it: the board's geometry, the chip, picture and move codes,
// and the predicates every rule asks of a cell.
#pragma once

#include "puzzle/LevelCatalogue.h"

constexpr float kCellSize = 40.0f;
constexpr float kBoardLeft = 60.0f;
constexpr float kBoardTop = 100.0f;
constexpr float kBoardRight = kBoardLeft + kCellSize * kBoardCols;  // 740
constexpr float kBoardBottom = kBoardTop + kCellSize * kBoardRows;  // 540
constexpr int kChipKinds = 6;

inline float CellX(int col) {
  return kBoardLeft + kCellSize * static_cast<float>(col);
}
inline float CellY(int row) {
  return kBoardTop + kCellSize * static_cast<float>(row);
}
inline bool OnBoard(int col, int row) {
  return col >= 0 && col < kBoardCols && row >= 0 && row < kBoardRows;
}

enum ChipState {
  ChipEmpty = 0,
  ChipIdle = 1,
  ChipAppearing = 2,
  ChipVanishing = 3,
  ChipShining = 4,
  ChipHovered = 5,
  ChipSelected = 6,
};

enum LayerState {
  LayerHovered = 0,
  LayerFadingIn = 1,
  LayerSelected = 3,
  LayerSteady = 4,
  LayerHidden = 5,
  LayerHit = 6,
};

enum MoveCode {
  MoveNone = 0,
  MoveDown = 1,
  MoveUp = 2,
  MoveLeft = 4,
  MoveRight = 8,
  MoveDownLeft = 5,
  MoveDownRight = 9,
  WobbleRight = 17,
  WobbleLeft = 18,
  WobbleUp = 19,
  WobbleDown = 20,
};

struct Cell {
  // The chip part: travels with the chip when chips change cells.
  float x = 0, y = 0;
  float animTime = 0;
  int chipState = ChipEmpty;
  float baseX = 0, baseY = 0;
  float moveTime = 0;
  int move = MoveNone;
  int kind = 0;
  // The position's own part.
  float layerX = 0, layerY = 0;
  float layerTime = 0;
  int layerState = LayerSteady;
  float fxX = 0, fxY = 0;
  float fxTime = 0;
  int fxPending = 0;
  int pointsKind = 0;
  int points = 0;
  CellType type = kCellPlain;
};

void SwapChips(Cell& a, Cell& b);

// The rules ask these of every cell many times a frame (the move search alone some 7000 times), so
// they stay inline for the callers in every rule file.

// Not a hole, no lock.
inline bool CanHoldFreeChip(const Cell& cell) {
  return cell.type != kCellHole && (cell.type == kCellGenerator || cell.type % 3 == 0);
}

inline bool IsMovable(const Cell& cell) {
  return cell.type != kCellHole && cell.chipState != ChipEmpty && cell.chipState != ChipVanishing &&
         (cell.type % 3 == 0 || cell.type == kCellGenerator) && cell.move == MoveNone;
}

inline bool IsMatchable(const Cell& cell) {
  return cell.type != kCellHole && cell.move == MoveNone && cell.chipState != ChipEmpty &&
         cell.chipState != ChipAppearing && cell.chipState != ChipVanishing;
}

inline bool IsEmptySlot(const Cell& cell) {
  // Generators (32 % 3 = 2) are never empty slots: chips only leave them.
  return cell.type != kCellHole && cell.chipState == ChipEmpty && cell.move == MoveNone &&
         cell.type % 3 == 0;
}

// The cell was hit less than a break ago: its type goes down when the break ends.
inline bool BreakInProgress(const Cell& cell) {
  return cell.layerState == LayerHit;
}

// The tile and lock levels of a cell code; a generator, a hole or an unknown code counts as level 0
// of both.
inline int TileLevel(CellType type) {
  return type >= 0 && type <= 8 ? type / 3 : 0;
}
inline int LockLevel(CellType type) {
  return type >= 0 && type <= 8 ? type % 3 : 0;
}
// The cell code once a break has run its course: one lock level less, or else one tile layer;
// plain cells, generators, holes and unknown codes keep theirs.
inline CellType AfterBreak(CellType type) {
  if (type < 1 || type > 8) return type;
  return type - (LockLevel(type) != 0 ? 1 : 3);
}
int OppositeMove(int direction);  // 0 for anything but 1, 2, 4, 8

struct CellPos {
  int col = 0;
  int row = 0;
};
