// SPDX-License-Identifier: GPL-3.0-or-later
// The board played with the keys: a cursor framing one cell, moved by the arrows over the
// playable cells; Space or Enter clicks the chip under it; after a pick an arrow clicks the
// neighbour that way; Escape puts a pick or an armed bonus down; H shows the hint at once. Keys 1
// and 2 are the meters' (BoardBonuses), and so is Space while a bonus waits for its cell.
//
// A pick and a swap are clicks on a cell's centre run through the mouse's own rules, so the keys
// can never play by other rules than the mouse: a click on a hole or a locked chip does nothing,
// a neighbour tries the swap (and wobbles when it makes no line), the same chip again drops it.
#include "puzzle/PuzzleBoard.h"

namespace {

// Where the cursor shows first: the middle of the board.
constexpr CellPos kMiddleCell{8, 5};
// Seconds without a score change at which the hint arrows have finished fading in.
constexpr float kHintFullyShown = 8.0f;

CellPos Neighbour(CellPos p, int direction) {
  switch (direction) {
    case MoveDown:
      ++p.row;
      break;
    case MoveUp:
      --p.row;
      break;
    case MoveLeft:
      --p.col;
      break;
    case MoveRight:
      ++p.col;
      break;
  }
  return p;
}

bool Playable(const Cell& cell) {
  return cell.type != kCellHole;
}

}  // namespace

bool PuzzleBoard::TakesEscape() const {
  return Selecting() || fireArmed || (lightArmed && !lightRunning);
}

CellPos PuzzleBoard::CursorStart() const {
  if (Playable(CellAt(kMiddleCell))) return kMiddleCell;
  CellPos best = kMiddleCell;
  int bestDistance = -1;
  // Reading order decides between cells as near as each other.
  for (CellPos p; p.row < kBoardRows; ++p.row) {
    for (p.col = 0; p.col < kBoardCols; ++p.col) {
      if (!Playable(CellAt(p))) continue;
      int dc = p.col - kMiddleCell.col, dr = p.row - kMiddleCell.row;
      int distance = dc * dc + dr * dr;
      if (bestDistance < 0 || distance < bestDistance) {
        best = p;
        bestDistance = distance;
      }
    }
  }
  return best;
}

CellPos PuzzleBoard::CursorStep(CellPos from, int direction) const {
  // The cursor stops at the edge rather than coming round on the other side: the board has no
  // wrap anywhere else, and a frame jumping across the board is easily lost.
  for (CellPos p = Neighbour(from, direction); OnBoard(p.col, p.row); p = Neighbour(p, direction))
    if (Playable(CellAt(p))) return p;
  return from;
}

void PuzzleBoard::ClickCell(CellPos p) {
  FrameInput click;
  click.x = CellX(p.col) + kCellSize / 2;
  click.y = CellY(p.row) + kCellSize / 2;
  click.leftDown = click.leftHeld = true;
  PointerInput(click);
  click.leftDown = click.leftHeld = false;
  click.leftUp = true;
  PointerInput(click);
}

void PuzzleBoard::BoardKeys(const FrameInput& in) {
  aimByKey = false;
  if (in.pointerMoved) cursorShown = false;  // the mouse plays now; the next key brings it back

  if (in.cancel) {
    if (fireArmed) {
      DisarmFire();
    } else if (lightArmed && !lightRunning) {
      DisarmLight();
    } else if (Selecting()) {
      Deselect(firstCell);
      clickCount = 0;
      dragging = false;
    }
    return;
  }

  if (in.hintKey) {
    if (idleTime < kHintFullyShown) idleTime = kHintFullyShown;
    // The hint is a fresh start: a pick elsewhere would turn the next arrow into its swap.
    if (Selecting()) {
      Deselect(firstCell);
      clickCount = 0;
      dragging = false;
    }
    if (hintPattern >= 0 && hintPattern < kMovePatternCount && hintCol >= 0 && hintRow >= 0) {
      // The odd chip lies below cell D in patterns 0 to 3, above it in 4 to 7, right of it in 8
      // to 11 and left of it in 12 to 15.
      static const int kOddChipSide[4] = {MoveDown, MoveUp, MoveRight, MoveLeft};
      const Offset& d = kMovePatterns[hintPattern][3];
      cursor = Neighbour({hintCol + d.dx, hintRow + d.dy}, kOddChipSide[hintPattern / 4]);
    } else if (!cursorPlaced) {
      cursor = CursorStart();
    }
    cursorShown = cursorPlaced = true;
    return;
  }

  if (in.arrow == 0 && !in.pick && in.meterKey == 0) return;
  bool armed = fireArmed || lightArmed;
  bool picked = !armed && clickCount == 1;
  if (!cursorShown) {
    // The key that brings the cursor up only shows where it stands (a meter key still arms its
    // bonus); a chip the mouse picked is where the cursor belongs.
    if (picked)
      cursor = firstCell;
    else if (!cursorPlaced)
      cursor = CursorStart();
    cursorShown = cursorPlaced = true;
    return;
  }

  if (in.arrow != 0) {
    if (picked) {
      // The swap is a click on the neighbour after a click on the middle of the picked chip.
      cursor = firstCell;
      pressX = CellX(firstCell.col) + kCellSize / 2;
      pressY = CellY(firstCell.row) + kCellSize / 2;
      CellPos other = Neighbour(firstCell, in.arrow);
      if (OnBoard(other.col, other.row)) ClickCell(other);
    } else {
      cursor = CursorStep(cursor, in.arrow);
    }
  }
  if (in.pick) {
    if (armed)
      aimByKey = true;
    else
      ClickCell(cursor);
  }
}
