// SPDX-License-Identifier: GPL-3.0-or-later
// The chip exchange between two cells, and the opposite of a move.
#include <utility>

#include "puzzle/BoardCell.h"

// Exchanges only the fields that travel with a chip, its running move and picture clock included,
// while layer, effect, points and type stay with the position; OppositeMove gives the partner's
// direction when two chips trade cells.
void SwapChips(Cell& a, Cell& b) {
  std::swap(a.x, b.x);
  std::swap(a.y, b.y);
  std::swap(a.animTime, b.animTime);
  std::swap(a.chipState, b.chipState);
  std::swap(a.baseX, b.baseX);
  std::swap(a.baseY, b.baseY);
  std::swap(a.moveTime, b.moveTime);
  std::swap(a.move, b.move);
  std::swap(a.kind, b.kind);
}

int OppositeMove(int direction) {
  switch (direction) {
    case MoveDown:
      return MoveUp;
    case MoveUp:
      return MoveDown;
    case MoveLeft:
      return MoveRight;
    case MoveRight:
      return MoveLeft;
    default:
      return MoveNone;
  }
}
