// SPDX-License-Identifier: GPL-3.0-or-later
// The chip and cell picture state machines, the shine wave, the score effects and the hint arrow.
#include "puzzle/PuzzleBoard.h"

// Runs the timed pictures of tiles, locks and chips from the tables, and with them some changes of
// the game itself: LockPass lowers a cell's type when its break has played, and ChipPass moves a
// chip on to the state its table names next. TilePass advances layerTime and LockPass only reads
// it, so AdvancePictures runs them in that order. ShineWave starts the idle chips' shine, and
// HintArrow places the hint from the pattern found by FindMove.
void PuzzleBoard::ShineWave() {
  for (int c = 0; c < kBoardCols; ++c) {
    for (int r = 0; r < kBoardRows; ++r) {
      Cell& cell = cells[r][c];
      if (cell.type == kCellHole || cell.chipState != ChipIdle) continue;
      int k = 28 - c - r;  // 28 at the top-left corner, 2 at the bottom-right
      // Each diagonal step lowers the value by about 0.53, so the shine arrives about half a
      // second later there. The first corner starts at 14.97 and reaches 15 after 0.03 seconds,
      // the last starts at 1.07 and needs 13.93; the wave returns every 15 seconds.
      int wave = static_cast<int>(static_cast<float>(k) * 100.0f / 187.0f + elapsed);
      if (wave % 15 == 0) {
        cell.animTime = 0;
        cell.chipState = ChipShining;
      }
    }
  }
}

namespace {

int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

PictureFrame PuzzleBoard::TilePass(Cell& cell, float dt) {
  // The break itself is drawn by LockPass, so the tile under it keeps its steady picture.
  int row = cell.layerState == LayerHit ? LayerSteady : Clamp(cell.layerState, 0, 6);
  const AnimSpec& anim = tables.tileStates[row][TileLevel(cell.type)];
  cell.layerTime += dt;
  float p = anim.Progress(cell.layerTime);
  if (anim.duration < cell.layerTime) {
    cell.layerState = anim.next;
    cell.layerTime = 0;
  }
  return {anim.FrameAt(p), anim.ColourAt(p)};
}

PictureFrame PuzzleBoard::LockPass(Cell& cell) {
  int lock = LockLevel(cell.type);
  if (cell.layerState == LayerHit) {
    const AnimSpec& anim = tables.lockBreak[lock];
    float p = anim.Progress(cell.layerTime);
    if (anim.duration < cell.layerTime) {
      cell.layerTime = 0;
      cell.layerState = LayerSteady;
      // The break is over: the cell loses one lock level, or else one tile layer.
      cell.type = AfterBreak(cell.type);
    }
    return {anim.FrameAt(p), anim.ColourAt(p)};
  }
  const AnimSpec& anim = tables.tileStates[6][lock];
  float p = anim.Progress(cell.layerTime);
  if (anim.duration < cell.layerTime) {
    cell.layerState = LayerSteady;
    cell.layerTime = 0;
  }
  return {anim.FrameAt(p), anim.ColourAt(p)};
}

PictureFrame PuzzleBoard::ChipPass(Cell& cell, float dt) {
  const AnimSpec& anim = tables.chipStates[Clamp(cell.chipState, 0, kChipStateCount - 1)];
  cell.animTime += dt;
  float p = anim.Progress(cell.animTime);
  // Taken before the state changes, so the frame in which a state ends still shows that state's
  // picture.
  PictureFrame picture{anim.FrameAt(p), anim.ColourAt(p)};
  if (anim.duration < cell.animTime) {
    cell.animTime = 0;
    cell.chipState = anim.next;
  }
  return picture;
}

void PuzzleBoard::ScoreEffects(float dt) {
  for (auto& row : cells) {
    for (Cell& cell : row) {
      if (cell.type == kCellHole || cell.fxPending == 0) continue;
      cell.fxTime += dt;
      if (cell.fxPending == 1 && host) host->SpawnScore(cell.pointsKind, cell.fxX, cell.fxY);
      // Cleared even without a host, so each removal asks for its score effect once at most.
      cell.fxPending = 0;
      cell.fxTime = 0;
    }
  }
}

void PuzzleBoard::AdvancePictures(float dt) {
  for (auto& row : cells)
    for (Cell& cell : row)
      if (HasPicture(cell)) TilePass(cell, dt);
  for (auto& row : cells)
    for (Cell& cell : row) ChipPass(cell, dt);
  ScoreEffects(dt);
  for (auto& row : cells)
    for (Cell& cell : row)
      if (HasPicture(cell)) LockPass(cell);
}

bool PuzzleBoard::HintArrow(int& arrow, float& x, float& y, uint32_t& colour) const {
  if (!(idleTime > 7.5f)) return false;
  float a = idleTime - 7.5f;
  // Opacity rises over half a second: at an idleTime of 7.75 it is 127 of 255, from 8 on it is
  // full. The colour is written even when no pattern is found and the answer is false.
  colour = a <= 0.5f ? (static_cast<uint32_t>(a * 2 * 255) << 24) | 0xFFFFFFu : 0xFFFFFFFFu;
  if (hintPattern < 0 || hintPattern >= kMovePatternCount || hintCol == -1 || hintRow == -1)
    return false;
  const Offset& d = kMovePatterns[hintPattern][3];
  x = CellX(hintCol + d.dx);
  y = CellY(hintRow + d.dy);
  // The arrow spans cell D and the cell of the odd chip that would move into it.
  if (hintPattern < 4) {
    arrow = 0;
  } else if (hintPattern < 8) {
    arrow = 0;
    // The odd chip is above D here, so the arrow's corner moves up to that cell; in the last group
    // it moves left likewise.
    y -= kCellSize;
  } else if (hintPattern < 12) {
    arrow = 1;
  } else {
    arrow = 1;
    x -= kCellSize;
  }
  return true;
}
