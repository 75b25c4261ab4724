// SPDX-License-Identifier: GPL-3.0-or-later
// Chips on the move: slides, wobbles, falls into empty cells and the generators' new chips.
#include <cmath>
#include <numbers>

#include "puzzle/PuzzleBoard.h"

// Sets chips travelling and moves their pictures. A fall, a slide or a new chip changes the grid
// at once: StartFall and Generate put the chip into its destination cell while baseX and baseY
// still hold the place it comes from. AdvanceMove then carries x and y across the gap and ends by
// moving the base onto the cell. Update runs AdvanceMoves before Falls, so a move that ends in
// this frame is already cleared when Falls looks for the next one.
void PuzzleBoard::AdvanceMoves(float dt) {
  for (auto& row : cells)
    for (Cell& cell : row) AdvanceMove(cell, dt);
}

void PuzzleBoard::Falls() {
  // A chip falls or is generated only into a cell without a chip; a board without one (most
  // frames) has nothing to do here.
  bool anyEmpty = false;
  for (const auto& row : cells)
    for (const Cell& cell : row) anyEmpty |= cell.type != kCellHole && cell.chipState == ChipEmpty;
  if (!anyEmpty) return;
  bool columnFalling[kBoardCols] = {};
  for (int c = 0; c < kBoardCols; ++c) {
    for (int r = 0; r < kBoardRows; ++r) {
      Generate(c, r);
      StartFall(c, r, MoveDown);
      // StartFall has already put the chip a row lower, so its MoveDown is found here on a later
      // row. That is why the scan includes the bottom row, from which nothing can fall.
      if (cells[r][c].move == MoveDown) columnFalling[c] = true;
    }
  }
  // A chip slides into a neighbouring column only while nothing falls straight down there.
  for (int c = 0; c < kBoardCols; ++c) {
    for (int r = 0; r < kBoardRows; ++r) {
      if (c > 0 && !columnFalling[c - 1]) StartFall(c, r, MoveDownLeft);
      if (c < kBoardCols - 1 && !columnFalling[c + 1]) StartFall(c, r, MoveDownRight);
    }
  }
}

// Makes at most one chip per call, in the generator's own cell if that is empty, else to its left,
// else to its right. A chip still appearing in any of the three holds the generator back, so new
// chips come one after another.
bool PuzzleBoard::Generate(int col, int row) {
  if (!OnBoard(col, row) || cells[row][col].type != kCellGenerator) return false;
  bool free[3] = {};
  bool busy = false;
  for (int d = -1; d <= 1; ++d) {
    int cc = col + d;
    if (cc < 0 || cc >= kBoardCols) continue;
    const Cell& cell = cells[row][cc];
    if (!CanHoldFreeChip(cell)) continue;
    if (cell.chipState == ChipEmpty) free[d + 1] = true;
    if (cell.chipState == ChipAppearing) busy = true;
  }
  if (busy) return false;

  int targetCol, code;
  if (free[1]) {
    targetCol = col;
    code = MoveDown;
  } else if (free[0] && col >= 1) {
    targetCol = col - 1;
    code = MoveDownLeft;
  } else if (free[2] && col <= kBoardCols - 2) {
    targetCol = col + 1;
    code = MoveDownRight;
  } else {
    return false;
  }
  // The chip slides from the cell above the generator into its target.
  Cell& target = cells[row][targetCol];
  target.move = code;
  target.moveTime = 0;
  target.chipState = ChipAppearing;
  target.animTime = 0;
  target.kind = Random(0, kChipKinds - 1);
  // The start is above the generator, not above the target, to suit the diagonal codes: for a
  // generator in column 4 filling column 3, MoveDownLeft takes the base one cell left and one
  // down, onto the target.
  target.x = target.baseX = CellX(col);
  target.y = target.baseY = CellY(row - 1);
  Sound("newChip.ogg");
  return true;
}

// Moves the picture only. moveTime also runs on for a standing chip, so whatever starts a move has
// to set it to zero.
void PuzzleBoard::AdvanceMove(Cell& cell, float dt) {
  cell.moveTime += dt;
  float t = cell.moveTime;
  int sx = 0, sy = 0;
  switch (cell.move) {
    case MoveNone:
      return;
    case MoveDown:
      sy = 1;
      break;
    case MoveUp:
      sy = -1;
      break;
    case MoveLeft:
      sx = -1;
      break;
    case MoveRight:
      sx = 1;
      break;
    case MoveDownLeft:
      sx = -1;
      sy = 1;
      break;
    case MoveDownRight:
      sx = 1;
      sy = 1;
      break;
    case WobbleRight:
    case WobbleLeft:
    case WobbleUp:
    case WobbleDown: {
      if (t > 0.5f) {
        cell.x = cell.baseX;
        cell.y = cell.baseY;
        cell.move = MoveNone;
        cell.moveTime = 0;
        return;
      }
      // Half a sine period fills the half second: at 0.25 the chip is a full cell away, at 0.5 it
      // is back on its base.
      float s = kCellSize * std::sin(2.0f * std::numbers::pi_v<float> * t);
      cell.x = cell.baseX;
      cell.y = cell.baseY;
      if (cell.move == WobbleRight) cell.x += s;
      if (cell.move == WobbleLeft) cell.x -= s;
      if (cell.move == WobbleUp) cell.y -= s;
      if (cell.move == WobbleDown) cell.y += s;
      return;
    }
    default:
      // An unknown code would leave the chip stuck forever; stand it still instead.
      cell.x = cell.baseX;
      cell.y = cell.baseY;
      cell.move = MoveNone;
      cell.moveTime = 0;
      return;
  }
  if (t >= 0.15f) {
    cell.baseX += kCellSize * sx;
    cell.baseY += kCellSize * sy;
    cell.x = cell.baseX;
    cell.y = cell.baseY;
    cell.move = MoveNone;
    cell.moveTime = 0;
  } else {
    // The base stays put until the end, so at 0.075 seconds the chip is half a cell along.
    cell.x = cell.baseX + kCellSize * sx * t / 0.15f;
    cell.y = cell.baseY + kCellSize * sy * t / 0.15f;
  }
}

bool PuzzleBoard::StartFall(int col, int row, int code) {
  if (row >= kBoardRows - 1 || !OnBoard(col, row) || !IsMovable(cells[row][col])) return false;
  int targetCol;
  switch (code) {
    case MoveDown:
      targetCol = col;
      break;
    case MoveDownLeft:
      if (col < 1) return false;
      targetCol = col - 1;
      break;
    case MoveDownRight:
      if (col > kBoardCols - 2) return false;
      targetCol = col + 1;
      break;
    default:
      return false;
  }
  Cell& target = cells[row + 1][targetCol];
  if (!IsEmptySlot(target)) return false;
  Cell& source = cells[row][col];
  float x = CellX(col), y = CellY(row);
  source.moveTime = 0;
  source.move = code;
  source.x = source.baseX = x;
  source.y = source.baseY = y;
  // These values are meant for the source cell: the swap hands them over with the empty slot,
  // while the chip takes its code and its old position into the target.
  target.move = MoveNone;
  target.moveTime = 0;
  target.x = target.baseX = x;
  target.y = target.baseY = y;
  SwapChips(source, target);
  return true;
}
