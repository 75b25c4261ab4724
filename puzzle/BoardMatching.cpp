// SPDX-License-Identifier: GPL-3.0-or-later
// Lines of three: marking them, removing and scoring the marked chips, the search for a possible
// move, and the shuffle that helps a board without one.
#include "puzzle/PuzzleBoard.h"

// In 0 to 3 the odd chip lies below D, in 4 to 7 above, in 8 to 11 right of D, in 12 to 15 left.
const Offset kMovePatterns[kMovePatternCount][4] = {
    {{0, 0}, {1, 0}, {2, 1}, {2, 0}}, {{0, 1}, {1, 0}, {2, 0}, {0, 0}},
    {{0, 0}, {1, 1}, {2, 0}, {1, 0}}, {{0, 0}, {0, 1}, {0, 3}, {0, 2}},
    {{0, 1}, {1, 1}, {2, 0}, {2, 1}}, {{0, 0}, {1, 1}, {2, 1}, {0, 1}},
    {{0, 1}, {1, 0}, {2, 1}, {1, 1}}, {{0, 0}, {0, 2}, {0, 3}, {0, 1}},
    {{0, 0}, {0, 1}, {1, 2}, {0, 2}}, {{1, 0}, {0, 1}, {0, 2}, {0, 0}},
    {{0, 0}, {1, 1}, {0, 2}, {0, 1}}, {{0, 0}, {1, 0}, {3, 0}, {2, 0}},
    {{1, 0}, {1, 1}, {0, 2}, {1, 2}}, {{0, 0}, {1, 1}, {1, 2}, {1, 0}},
    {{1, 0}, {0, 1}, {1, 2}, {1, 1}}, {{0, 0}, {2, 0}, {3, 0}, {1, 0}},
};

void PuzzleBoard::MarkMatches() {
  // Runs every frame and for every swap the move search and the bot try, so each cell is asked
  // once whether it can be part of a line: its kind then, -1 when it cannot (a chip of a negative
  // kind never lines up either).
  int key[kBoardRows][kBoardCols];
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      const Cell& cell = cells[r][c];
      key[r][c] = IsMatchable(cell) && cell.kind >= 0 ? cell.kind : -1;
      marks[r][c] = false;
    }
  }
  // Every maximal run of three or more equal keys is marked whole, in rows and in columns.
  for (int r = 0; r < kBoardRows; ++r) {
    int start = 0;
    for (int c = 1; c <= kBoardCols; ++c) {
      if (c < kBoardCols && key[r][c] == key[r][start]) continue;
      if (key[r][start] >= 0 && c - start >= 3)
        for (int i = start; i < c; ++i) marks[r][i] = true;
      start = c;
    }
  }
  for (int c = 0; c < kBoardCols; ++c) {
    int start = 0;
    for (int r = 1; r <= kBoardRows; ++r) {
      if (r < kBoardRows && key[r][c] == key[start][c]) continue;
      if (key[start][c] >= 0 && r - start >= 3)
        for (int i = start; i < r; ++i) marks[i][c] = true;
      start = r;
    }
  }
}

void PuzzleBoard::MarkSwap(CellPos a, CellPos b) {
  SwapChips(At(a), At(b));
  MarkMatches();
  SwapChips(At(a), At(b));
}

int PuzzleBoard::RemoveChip(Cell& cell) {
  if (cell.type == kCellHole) return 0;
  cell.layerTime = 0;
  cell.layerState = LayerHit;
  cell.moveTime = 0;
  cell.animTime = 0;
  cell.move = MoveNone;
  cell.chipState = ChipVanishing;
  cell.fxTime = 0;
  cell.fxPending = 1;
  if (cell.type == kCellPlain || cell.type == kCellGenerator) {
    cell.pointsKind = 0;
  } else if (cell.type % 3 != 0) {
    // The lock takes the hit and the chip stays.
    cell.pointsKind = 1;
    cell.chipState = ChipIdle;
    cell.animTime = 0;
  } else {
    cell.pointsKind = 2;
  }
  static const int points[3] = {1, 3, 5};
  cell.points = points[cell.pointsKind];
  return cell.points;
}

bool PuzzleBoard::FindMove() {
  // The origin range keeps each pattern's 4 by 4 box on the board.
  for (int i = 0; i <= kBoardCols - 4; ++i) {
    for (int j = 0; j <= kBoardRows - 4; ++j) {
      for (int p = 0; p < kMovePatternCount; ++p) {
        const Offset* o = kMovePatterns[p];
        const Cell& a = cells[j + o[0].dy][i + o[0].dx];
        const Cell& b = cells[j + o[1].dy][i + o[1].dx];
        const Cell& cc = cells[j + o[2].dy][i + o[2].dx];
        const Cell& d = cells[j + o[3].dy][i + o[3].dx];
        if (IsMovable(a) && IsMovable(b) && IsMovable(cc) && IsMovable(d) && b.kind == a.kind &&
            cc.kind == a.kind) {
          hintCol = i;
          hintRow = j;
          hintPattern = p;
          return true;
        }
      }
    }
  }
  hintCol = hintRow = hintPattern = -1;
  return false;
}

void PuzzleBoard::Shuffle() {
  shuffles += 1;
  for (int attempt = 0; attempt < 10; ++attempt) {
    int c = Random(0, kBoardCols - 1);
    int r = Random(0, kBoardRows - 1);
    int nc = c, nr = r;
    if (Random(0, 1) == 1) {
      if (c + 1 < kBoardCols) nc = c + 1;
    } else {
      if (r + 1 < kBoardRows) nr = r + 1;
    }
    Cell& picked = cells[r][c];
    Cell& neighbour = cells[nr][nc];
    if (!IsMovable(picked) || !IsMovable(neighbour)) continue;
    if (nc != c) {
      picked.move = MoveRight;
      neighbour.move = MoveLeft;
      picked.moveTime = neighbour.moveTime = 0;
      SwapChips(picked, neighbour);
    } else if (nr != r) {
      picked.move = MoveDown;
      neighbour.move = MoveUp;
      picked.moveTime = neighbour.moveTime = 0;
      SwapChips(picked, neighbour);
    }
    noMoveTime = 0;
    return;
  }
  // No pair could be swapped: take one chip off the board instead; the removal step scores it.
  int c = Random(0, kBoardCols - 1);
  int r = Random(0, kBoardRows - 1);
  Cell& cell = cells[r][c];
  // The removal step passes over a lock whose break is under way, which would leave its chip
  // vanishing for good.
  if (IsMatchable(cell) && !BreakInProgress(cell)) {
    cell.animTime = 0;
    cell.chipState = ChipVanishing;
    marks[r][c] = true;
  }
  noMoveTime = 0;
}

void PuzzleBoard::RemoveMarked() {
  for (int c = 0; c < kBoardCols; ++c) {
    for (int r = 0; r < kBoardRows; ++r) {
      if (!marks[r][c]) continue;
      marks[r][c] = false;
      Cell& cell = cells[r][c];
      // A locked chip stays in its line while its lock breaks. Hitting it again would restart the
      // break in every update: the lock would never go and the line would score without end.
      if (BreakInProgress(cell)) continue;
      int p = RemoveChip(cell);
      score += p;
      if (host) host->SpawnRemoval(RemovalEffect::Line, CellX(c), CellY(r));
      if (cell.kind >= 0 && cell.kind < kChipKinds) {
        lightCharges[cell.kind] += 1;
      } else if (host) {
        host->ShowError("Ошибка - такой фишки - -1 не существует!", "Err");
      }
      fireCharge += p;
      Sound("deleteChip.ogg");
    }
  }
}

void PuzzleBoard::NoMoveStep(float dt) {
  if (elapsed > 1.0f && !FindMove()) {
    noMoveTime += dt;
    if (noMoveTime > 0.25f) Shuffle();
  }
}
