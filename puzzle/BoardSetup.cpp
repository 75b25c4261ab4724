// SPDX-License-Identifier: GPL-3.0-or-later
// A level's board before its first frame: the cells from the level grid, the first fill without
// lines, and the score, clock and bonus part of a level start.
#include "puzzle/PuzzleBoard.h"

PuzzleBoard::PuzzleBoard(BoardHost* h) : host(h) {
  FillTables(tables);
}

void PuzzleBoard::SetUpCells(const CellType grid[kBoardRows][kBoardCols]) {
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      Cell& cell = cells[r][c];
      float x = CellX(c), y = CellY(r);
      cell.type = grid[r][c];
      cell.x = cell.baseX = cell.layerX = cell.fxX = x;
      cell.y = cell.baseY = cell.layerY = cell.fxY = y;
      cell.chipState = ChipEmpty;
      cell.kind = 0;
      cell.move = MoveNone;
      cell.animTime = cell.moveTime = 0;
      cell.layerState = LayerFadingIn;
      cell.layerTime = 0;
      cell.fxPending = 0;
      cell.fxTime = 0;
      cell.points = 0;
    }
  }
}

void PuzzleBoard::FillBoard() {
  for (auto& row : cells) {
    for (Cell& cell : row) {
      if (cell.type == kCellHole) continue;
      cell.animTime = 0;
      cell.chipState = ChipIdle;
      cell.kind = Random(0, kChipKinds - 1);
    }
  }
  // Every round re-draws each chip of a line, so the loop ends with near certainty within a few
  // rounds; the bound only keeps a broken random source from hanging the level start.
  for (int round = 0;; ++round) {
    bool changed = false;
    MarkMatches();
    for (int r = 0; r < kBoardRows; ++r) {
      for (int c = 0; c < kBoardCols; ++c) {
        if (!marks[r][c]) continue;
        cells[r][c].kind = Random(0, kChipKinds - 1);
        changed = true;
      }
    }
    if (!FindMove()) {
      noMoveTime += 1.0f;
      if (noMoveTime > 0.25f) Shuffle();
    }
    if (!changed) break;
    if (round >= 10000) {
      if (host) host->Log("FillBoard: the board still has lines after 10000 rounds");
      break;
    }
  }
  for (auto& row : cells) {
    for (Cell& cell : row) {
      if (cell.type == kCellHole) continue;
      cell.animTime = 0;
      cell.chipState = ChipAppearing;
    }
  }
}

void PuzzleBoard::ResetLevelState(int levelNumber) {
  elapsed = 0;
  idleTime = 0;
  score = 0;
  fireArmed = false;
  blastPending = false;
  lightArmed = false;
  // A level can be won while the light still walks; its run must not go on into the next level,
  // where a running light refuses to arm either bonus.
  lightRunning = false;
  walkClock = 0;
  for (int& charge : lightCharges) charge = 0;
  lightKind = Random(0, kChipKinds - 1);
  fireCharge = 0;
  level = levelNumber;
  shuffles = 0;
  ForgetInput();
}

void PuzzleBoard::ForgetInput() {
  // The input state outlives the level; a selection left from the last board would turn the
  // first click of this one into a swap.
  clickCount = 0;
  dragging = false;
  cursorShown = cursorPlaced = aimByKey = false;
}
