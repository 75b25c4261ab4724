// SPDX-License-Identifier: GPL-3.0-or-later
// One frame of the board: its steps in their order, the clock, the idle clock and the result.
#include <cstdio>
#include <exception>

#include "puzzle/PuzzleBoard.h"

// Plays one frame and judges the level. Input comes before the moves, so a swap starts sliding in
// the same frame. MarkMatches has to precede NoMoveStep, because it wipes the marks and Shuffle
// may add one for RemoveMarked. An exception skips the remaining steps and is logged with the
// step's name, and the result is still worked out. The score clock comes last, when the removal's
// points are in.
LevelResult PuzzleBoard::Update(float dt, const FrameInput& in) {
  if (!scoreSeen) {
    lastScore = score;
    scoreSeen = true;
  }
  const char* step = "clock";
  try {
    if (!clockHeld) timeLeft -= dt;
    elapsed += dt;
    step = "input";
    HandleInput(in);
    step = "moves";
    AdvanceMoves(dt);
    step = "falls";
    Falls();
    step = "matches";
    MarkMatches();
    step = "move search";
    NoMoveStep(dt);
    step = "bonus meters";
    BonusMeters(dt, in);
    step = "removal";
    RemoveMarked();
    step = "bonus steps";
    BonusSteps(dt);
    step = "shine";
    ShineWave();
    step = "effects";
    if (host) host->UpdateEffects(dt);
    step = "score clock";
    ScoreClock(dt);
  } catch (const std::exception& e) {
    char line[256];
    std::snprintf(line, sizeof line, "PuzzleGame, %s (%s): ошибка в Update(dt)", step, e.what());
    if (host) host->Log(line);
  } catch (...) {
    char line[256];
    std::snprintf(line, sizeof line, "PuzzleGame, %s: ошибка в Update(dt)", step);
    if (host) host->Log(line);
  }
  return Result(in.instantWin);
}

void PuzzleBoard::ScoreClock(float dt) {
  if (score == lastScore) {
    idleTime += dt;
  } else {
    lastScore = score;
    idleTime = 0;
  }
}

LevelResult PuzzleBoard::Result(bool instantWin) const {
  if (instantWin) return LevelResult::Won;
  // The clock is judged before the tiles: clearing the last one in the frame in which timeLeft
  // reaches 0 is still a loss.
  if (!(timeLeft > 0)) return LevelResult::Lost;
  if (TilesLeft()) return LevelResult::Playing;
  return LevelResult::Won;
}

// A tile counts until LockPass lowers its type at the end of the break, so the win waits for that
// picture.
bool PuzzleBoard::TilesLeft() const {
  for (const auto& row : cells)
    for (const Cell& cell : row)
      if (cell.type >= 1 && cell.type <= 8) return true;
  return false;
}

// Stricter than having no chip in motion: a pending mark, a running break or a gap still to be
// filled also counts as unsettled.
bool PuzzleBoard::Settled() const {
  if (blastPending || lightRunning) return false;
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      const Cell& cell = cells[r][c];
      if (cell.type == kCellHole) continue;
      if (marks[r][c] || cell.move != MoveNone || cell.layerState == LayerHit) return false;
      if (cell.chipState == ChipAppearing || cell.chipState == ChipVanishing) return false;
      if (IsEmptySlot(cell) || (cell.type == kCellGenerator && cell.chipState == ChipEmpty))
        return false;
    }
  }
  return true;
}
