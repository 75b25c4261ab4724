// SPDX-License-Identifier: GPL-3.0-or-later
// The player's mouse on the board: selecting, clicking or dragging toward a neighbour, and the swap
// that is carried out or refused with a wobble. The keyboard's part is in BoardKeys.
#include <cmath>
#include <cstdlib>

#include "puzzle/PuzzleBoard.h"

// Turns presses, drags and releases into swaps. BoardKeys runs first and sends its clicks through
// PointerInput, so keys and mouse share clickCount, firstCell, the press position and dragging. A
// clickCount of 1 means a chip is picked; 2 lasts only inside PointerInput. A direction found
// there goes to TrySwap, which asks WouldMatch and then exchanges the chips or makes them wobble.
// An exception ends the input step with an error box, and the frame goes on.
void PuzzleBoard::HandleInput(const FrameInput& in) {
  try {
    BoardKeys(in);
    PointerInput(in);
  } catch (...) {
    if (host) host->ShowError("Ошибка при обработке действий пользователя", "Ошибка");
  }
}

void PuzzleBoard::PointerInput(const FrameInput& in) {
  int direction = 0;
  float px = in.x, py = in.y;
  if (fireArmed || lightArmed) return;  // the bonus takes the clicks
  // The bounds are tested before the casts, which cut toward zero: a pointer 5 pixels left of the
  // board would otherwise land in column 0.
  if (!(px >= kBoardLeft && px < kBoardRight && py >= kBoardTop && py < kBoardBottom)) return;
  int c = static_cast<int>((px - kBoardLeft) / kCellSize);
  int r = static_cast<int>((py - kBoardTop) / kCellSize);
  if (!OnBoard(c, r) || !IsMovable(cells[r][c])) return;

  if (in.rightHeld) {
    Deselect(firstCell);
    clickCount = 0;
    direction = 0;
    dragging = false;
  }
  if (in.leftDown) {
    clickCount += 1;
    dragging = true;
    if (clickCount == 1) {
      firstCell = {c, r};
      pressX = px;
      pressY = py;
      Highlight(firstCell, true);
    } else if (clickCount == 2) {
      secondCell = {c, r};
      int dx = std::abs(firstCell.col - c), dy = std::abs(firstCell.row - r);
      if (dx == 0 && dy == 0) {
        Deselect(firstCell);
        clickCount = 0;
      } else if (dx + dy == 1) {
        Deselect(secondCell);
        // Back to 1 so that the drag test below runs, and so that the first pick stands if no swap
        // comes of this click.
        clickCount = 1;
        direction = ClickDirection();
      } else {
        Highlight(secondCell, false);
        Deselect(firstCell);
        firstCell = secondCell;
        pressX = px;
        pressY = py;
        clickCount = 1;
      }
    }
  }
  // The button is still held in the frame of a second click, so the drag test decides the
  // direction of a click-and-click swap too.
  bool dragTested = false;
  if (in.leftHeld && dragging && clickCount == 1) {
    direction = DragDirection(px, py);
    dragTested = true;
  }
  if (dragTested && direction != 0) {
    // The partner is worked out again from the direction, so a drag across three cells still swaps
    // with the nearest neighbour.
    secondCell = firstCell;
    switch (direction) {
      case MoveDown:
        secondCell.row += 1;
        break;
      case MoveUp:
        secondCell.row -= 1;
        break;
      case MoveLeft:
        secondCell.col -= 1;
        break;
      case MoveRight:
        secondCell.col += 1;
        break;
    }
  }
  if (direction != 0 && (!OnBoard(secondCell.col, secondCell.row) || !IsMovable(At(firstCell)) ||
                         !IsMovable(At(secondCell)))) {
    direction = 0;
    // The pick is kept, but the drag ends here; otherwise the held button would try the same
    // refused swap again in every frame.
    dragging = false;
    clickCount = 1;
  }
  if (in.leftUp) dragging = false;
  if (!dragging) {
    Cell& over = cells[r][c];
    over.layerTime = 0;
    over.layerState = LayerHovered;
    // Only an idle or shining chip takes the hover picture, so a selected one keeps its own.
    if (over.chipState == ChipIdle || over.chipState == ChipShining) {
      over.animTime = 0;
      over.chipState = ChipHovered;
    }
  }
  if (direction != 0) TrySwap(direction);
}

// Resets the pictures only; clickCount and dragging are left to the caller.
void PuzzleBoard::Deselect(CellPos p) {
  if (!OnBoard(p.col, p.row)) return;
  Cell& cell = At(p);
  if (cell.type == kCellHole) return;
  // The selection may be stale: its chip can have been removed, fallen away or replaced since.
  // The cell's type goes down only when its break runs to the end, so the break keeps its picture.
  if (cell.layerState != LayerHit) {
    cell.layerTime = 0;
    cell.layerState = LayerSteady;
  }
  // A removed chip already scored; turning it idle again would put it back on the board.
  if (cell.chipState == ChipEmpty || cell.chipState == ChipVanishing ||
      cell.chipState == ChipAppearing)
    return;
  cell.animTime = 0;
  cell.chipState = ChipIdle;
}

// With onlyWhenChanged set, a picture already showing the selection runs on; without it, the
// animation starts again from zero.
void PuzzleBoard::Highlight(CellPos p, bool onlyWhenChanged) {
  if (!OnBoard(p.col, p.row)) return;
  Cell& cell = At(p);
  if (cell.type == kCellHole) return;
  if (!onlyWhenChanged || cell.layerState != LayerSelected) {
    cell.layerTime = 0;
    cell.layerState = LayerSelected;
  }
  if (!onlyWhenChanged || cell.chipState != ChipSelected) {
    cell.animTime = 0;
    cell.chipState = ChipSelected;
  }
}

// Relies on the caller having checked that the cells are neighbours: a difference of one column is
// enough for an answer here, whatever the rows.
int PuzzleBoard::ClickDirection() const {
  int c1 = firstCell.col, r1 = firstCell.row, c2 = secondCell.col, r2 = secondCell.row;
  if (!OnBoard(c2, r2)) return 0;
  bool free = CanHoldFreeChip(cells[r2][c2]);
  if (std::abs(c1 - c2) == 1) return free ? (c1 <= c2 ? MoveRight : MoveLeft) : 0;
  if (std::abs(r1 - r2) == 1) return free ? (r1 > r2 ? MoveUp : MoveDown) : 0;
  return 0;
}

// The differences are press minus pointer, so going from x 100 to 88 gives 12 and MoveLeft, while
// exactly 10 is not yet a drag. Sideways travel is tested first and wins over a longer vertical
// one. The chip asked about is the pressed one, not its neighbour.
int PuzzleBoard::DragDirection(float px, float py) const {
  float dx = pressX - px, dy = pressY - py;
  int c = static_cast<int>((pressX - kBoardLeft) / kCellSize);
  int r = static_cast<int>((pressY - kBoardTop) / kCellSize);
  bool free =
      pressX >= kBoardLeft && pressY >= kBoardTop && OnBoard(c, r) && CanHoldFreeChip(cells[r][c]);
  if (std::fabs(dx) > 10.0f) return free ? (dx > 0 ? MoveLeft : MoveRight) : 0;
  if (std::fabs(dy) > 10.0f) return free ? (dy > 0 ? MoveUp : MoveDown) : 0;
  return 0;
}

// Tries the swap on the real grid and takes it back, using marks as scratch space that is left
// empty.
bool PuzzleBoard::WouldMatch() {
  Cell& a = At(firstCell);
  Cell& b = At(secondCell);
  SwapChips(a, b);
  MarkMatches();
  SwapChips(a, b);
  // Only the two swapped cells are asked, so a line standing elsewhere does not make a swap valid.
  bool match = marks[firstCell.row][firstCell.col] || marks[secondCell.row][secondCell.col];
  for (auto& row : marks)
    for (bool& m : row) m = false;
  return match;
}

void PuzzleBoard::TrySwap(int direction) {
  if (!OnBoard(firstCell.col, firstCell.row) || !OnBoard(secondCell.col, secondCell.row)) return;
  Cell& a = At(firstCell);
  Cell& b = At(secondCell);
  bool known = direction == MoveDown || direction == MoveUp || direction == MoveLeft ||
               direction == MoveRight;
  if (WouldMatch()) {
    // The codes are set before SwapChips because move and base travel with the chip: one swapped
    // to the right lands in secondCell with its base still at firstCell, and AdvanceMove slides it
    // over.
    a.move = direction;
    b.move = OppositeMove(direction);
    a.moveTime = b.moveTime = 0;
    SwapChips(a, b);
    idleTime = 0;
  } else {
    // Refused: the chips keep their cells, and each swings toward the other and back.
    switch (direction) {
      case MoveDown:
        a.move = WobbleDown;
        b.move = WobbleUp;
        break;
      case MoveUp:
        a.move = WobbleUp;
        b.move = WobbleDown;
        break;
      case MoveLeft:
        a.move = WobbleLeft;
        b.move = WobbleRight;
        break;
      case MoveRight:
        a.move = WobbleRight;
        b.move = WobbleLeft;
        break;
      default:
        b.move = MoveNone;
        break;
    }
    a.moveTime = b.moveTime = 0;
  }
  if (!known && host) host->ShowError("Такое не возможно движение не определено!", "Ошибка");
  a.animTime = b.animTime = 0;
  a.chipState = b.chipState = ChipIdle;
  // Either outcome uses up the pick, so the next press selects afresh.
  clickCount = 0;
  dragging = false;
}
