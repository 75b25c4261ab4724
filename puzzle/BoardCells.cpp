// The cell predicates every rule asks, the chip exchange, and the move-code helpers.
#include <utility>

#include "puzzle/BoardCell.h"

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

bool CanHoldFreeChip(const Cell& cell) {
  return cell.type != kCellHole && (cell.type == kCellGenerator || cell.type % 3 == 0);
}

bool IsMovable(const Cell& cell) {
  return cell.type != kCellHole && cell.chipState != ChipEmpty && cell.chipState != ChipVanishing &&
         (cell.type % 3 == 0 || cell.type == kCellGenerator) && cell.move == MoveNone;
}

bool IsMatchable(const Cell& cell) {
  return cell.type != kCellHole && cell.move == MoveNone && cell.chipState != ChipEmpty &&
         cell.chipState != ChipAppearing && cell.chipState != ChipVanishing;
}

bool IsEmptySlot(const Cell& cell) {
  // Generators (32 % 3 = 2) are never empty slots: chips only leave them.
  return cell.type != kCellHole && cell.chipState == ChipEmpty && cell.move == MoveNone &&
         cell.type % 3 == 0;
}

namespace {

int SplitCode(CellType type) {
  if (type == kCellGenerator || type < 0 || type > 8) return 0;
  return type;
}

}  // namespace

int TileLevel(CellType type) {
  return SplitCode(type) / 3;
}
int LockLevel(CellType type) {
  return SplitCode(type) % 3;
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
