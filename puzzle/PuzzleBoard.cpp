/*
 * Runs the rules of a match-three level on a grid of cells: chips fall, swaps are judged, lines of
 * three are cleared, and two charged bonuses remove further chips. Update drives one frame in a
 * fixed order, from input through moves, falls, matching and bonuses to the result. The cells and
 * the marks grid carry state between these steps: MarkMatches fills marks, RemoveMarked scores and
 * clears them. The picture passes work on the same cells and lower a cell's type when its break
 * animation ends, so the win test in Result depends on them. SetUpCells must run before FillBoard,
 * which reads the types.
 */
#include "puzzle/PuzzleBoard.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <numbers>
#include <utility>

// --- cells -----------------------------------------------------------------------------------

void SwapChips(Cell& a, Cell& b) {
  // These fields belong to the chip; type, layer, score effect and points stay with the cell.
  // Since x, y and the base position travel too, the chip is still drawn at its old place after
  // the swap, and AdvanceMove can slide it to the new one.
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

// True for an unlocked cell, that is type 0, 3 or 6, and for a generator, which would fail the
// remainder test. Whether a chip is there now plays no part.
bool CanHoldFreeChip(const Cell& cell) {
  return cell.type != kCellHole && (cell.type == kCellGenerator || cell.type % 3 == 0);
}

// A locked chip cannot move, although IsMatchable accepts it. A chip that is still appearing
// passes here but not there, so it can fall or be swapped before it can count in a line.
bool IsMovable(const Cell& cell) {
  return cell.type != kCellHole && cell.chipState != ChipEmpty && cell.chipState != ChipVanishing &&
         (cell.type % 3 == 0 || cell.type == kCellGenerator) && cell.move == MoveNone;
}

// The lock is not tested: a chip on type 4 can complete a line, and RemoveChip then spends the hit
// on the lock. A chip in motion is left out until AdvanceMove sets its move back to MoveNone.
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

// Types 0 to 8 pack two numbers, three times the tile level plus the lock level, so 7 gives tile
// level 2 and lock level 1. A generator or an out-of-range type counts as 0, which keeps both
// levels within 0 to 2 for use as table indices.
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

// Gives the direction of the partner chip in a swap. Diagonal and wobble codes have no opposite
// here and give MoveNone.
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

// --- bonuses ---------------------------------------------------------------------------------

int FireLevel(int charge) {
  // Each limit belongs to the lower level: a charge of 20 gives -1, meaning no blast, and 21 gives
  // level 0.
  if (charge <= 20) return -1;
  if (charge <= 40) return 0;
  if (charge <= 60) return 1;
  if (charge <= 80) return 2;
  if (charge <= 100) return 3;
  return 4;
}

bool InBlastMask(int fireLevel, int dx, int dy) {
  // On an open board the masks cover 5, 9, 13, 17 and 25 cells for levels 0 to 4. Level 3 is the
  // diamond of level 2 plus its four tips at distance 3, for example (0, 3) but not (1, 2).
  int ax = std::abs(dx), ay = std::abs(dy);
  switch (fireLevel) {
    case 0:
      return ax + ay <= 1;
    case 1:
      return (ax == 0 && ay <= 2) || (ay == 0 && ax <= 2);
    case 2:
      return ax + ay <= 2;
    case 3:
      return ax + ay <= 2 || (ax == 0 && ay == 3) || (ay == 0 && ax == 3);
    case 4:
      return ax + ay <= 3;
    default:
      return false;
  }
}

// The size follows the reach of InBlastMask: 120 for one cell each way, 200 for two and 280 for
// three. Levels 1 and 2 both reach two cells and so share a size, as do 3 and 4 with three.
int ExplosionSize(int fireLevel) {
  static const int sizes[5] = {120, 200, 200, 280, 280};
  if (fireLevel < 0) return sizes[0];
  if (fireLevel > 4) return sizes[4];
  return sizes[fireLevel];
}

// AimLight turns the result into an interval of 1 / n seconds, and LightStep ends the run after
// one second, so this is a rate as well as an upper limit. A charge of 10 gives -1 and no run; 11
// gives 5 steps, one per 0.2 seconds.
int LightSteps(int charge) {
  if (charge <= 10) return -1;
  if (charge <= 20) return 5;
  if (charge <= 30) return 10;
  if (charge <= 40) return 15;
  if (charge <= 50) return 20;
  return 25;
}

// --- the board -------------------------------------------------------------------------------

PuzzleBoard::PuzzleBoard(BoardHost* h) : host(h) {
  FillTables(tables);
}

// Without a host each draw gives min. The redraws in FillBoard then repeat kind 0, and its round
// limit is what ends the loop when there is a line.
int PuzzleBoard::Random(int min, int max) {
  return host ? host->RandomInt(min, max) : min;
}

void PuzzleBoard::Sound(const char* name) {
  if (host) host->PlaySound(name);
}

void PuzzleBoard::SetUpCells(const CellType grid[kBoardRows][kBoardCols]) {
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      Cell& cell = cells[r][c];
      float x = CellX(c), y = CellY(r);
      cell.type = grid[r][c];
      // The base is where a move starts, and x and y are where the chip is drawn. The layer and fx
      // positions stay on the cell while chips pass through it.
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
      // MarkMatches skips appearing chips, so the chips stand idle while lines are searched and
      // switch to ChipAppearing after the loop.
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
      // A full second passes the 0.25 second limit at once, so a board without a move is shuffled
      // in this round and not after a wait.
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
  lightArmed = false;
  for (int& charge : lightCharges) charge = 0;
  // The light bonus draws its strength from the charge of this one kind; chips of other kinds
  // raise counters that its meter is not given.
  lightKind = Random(0, kChipKinds - 1);
  fireCharge = 0;
  level = levelNumber;
  shuffles = 0;
}

// --- one frame -------------------------------------------------------------------------------

int PuzzleBoard::Update(float dt, const FrameInput& in) {
  // The first frame takes the current score as its starting point, so points present before it do
  // not look like a change to ScoreClock.
  if (!scoreSeen) {
    lastScore = score;
    scoreSeen = true;
  }
  // Names the running step for the log. An exception skips the remaining steps of this frame, but
  // Result is still evaluated.
  const char* step = "clock";
  try {
    timeLeft -= dt;
    elapsed += dt;
    step = "input";
    HandleInput(in);
    step = "moves";
    AdvanceMoves(dt);
    step = "falls";
    // Falls come after the moves, so a chip that ended its slide in this frame can start the next
    // one at once. They come before matching, so a chip with a free slot below is already in
    // motion and cannot form a line in passing.
    Falls();
    step = "matches";
    MarkMatches();
    step = "move search";
    // This step stands between marking and removal because Shuffle may mark a chip itself, and a
    // later MarkMatches would wipe that mark before RemoveMarked saw it.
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

void PuzzleBoard::HandleInput(const FrameInput& in) {
  try {
    int direction = 0;
    float px = in.x, py = in.y;
    if (fireArmed || lightArmed) return;  // the bonus takes the clicks
    // Written as a negation so that a NaN coordinate fails too. It has to precede the casts, which
    // round towards zero and would turn a point just left of the board into column 0.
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
      // clickCount is 1 while a first cell is selected. A second click on the same cell clears the
      // selection, one on a neighbour asks for a swap, and one further away becomes the new first
      // cell.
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
          // Back to 1 so that the drag test below still runs in this frame, measuring from the
          // first press to this click.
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
      // The partner is worked out from the direction, since a plain drag has not set secondCell.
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
    // A partner that is off the board, empty, locked or in motion calls the swap off, while the
    // first chip stays selected. The bounds test comes first because the step above can leave the
    // grid.
    if (direction != 0 && (!OnBoard(secondCell.col, secondCell.row) || !IsMovable(At(firstCell)) ||
                           !IsMovable(At(secondCell)))) {
      direction = 0;
      dragging = false;
      clickCount = 1;
    }
    if (in.leftUp) dragging = false;
    if (!dragging) {
      Cell& over = cells[r][c];
      over.layerTime = 0;
      over.layerState = LayerHovered;
      // Idle and shining chips take the hover look; a selected chip keeps its own state.
      if (over.chipState == ChipIdle || over.chipState == ChipShining) {
        over.animTime = 0;
        over.chipState = ChipHovered;
      }
    }
    if (direction != 0) TrySwap(direction);
  } catch (...) {
    if (host) host->ShowError("Ошибка при обработке действий пользователя", "Ошибка");
  }
}

void PuzzleBoard::AdvanceMoves(float dt) {
  for (auto& row : cells)
    for (Cell& cell : row) AdvanceMove(cell, dt);
}

// Starts falls but does not advance them. The scan runs from the top, so a chip resting on another
// finds its slot still taken when it is tried, even if the lower chip leaves in the same call. A
// stack therefore sets off one chip per frame, the lowest first.
void PuzzleBoard::Falls() {
  bool columnFalling[kBoardCols] = {};
  for (int c = 0; c < kBoardCols; ++c) {
    for (int r = 0; r < kBoardRows; ++r) {
      Generate(c, r);
      StartFall(c, r, MoveDown);
      // StartFall puts the falling chip into the next row, so the flag is raised when the loop
      // gets there. Chips still falling from earlier frames count too.
      if (cells[r][c].move == MoveDown) columnFalling[c] = true;
    }
  }
  // A chip slides into a neighbouring column only while nothing falls straight down there.
  for (int c = 0; c < kBoardCols; ++c) {
    for (int r = 0; r < kBoardRows; ++r) {
      // The left side is tried first. If that succeeds this cell is left empty, and the second
      // call fails in IsMovable, so a chip cannot go both ways.
      if (c > 0 && !columnFalling[c - 1]) StartFall(c, r, MoveDownLeft);
      if (c < kBoardCols - 1 && !columnFalling[c + 1]) StartFall(c, r, MoveDownRight);
    }
  }
}

void PuzzleBoard::NoMoveStep(float dt) {
  // In the first second the search is skipped and the hint fields stay as they are. After that it
  // runs in each frame, which also keeps the hint for HintArrow current.
  if (elapsed > 1.0f && !FindMove()) {
    noMoveTime += dt;
    if (noMoveTime > 0.25f) Shuffle();
  }
}

void PuzzleBoard::RemoveMarked() {
  for (int c = 0; c < kBoardCols; ++c) {
    for (int r = 0; r < kBoardRows; ++r) {
      if (!marks[r][c]) continue;
      Cell& cell = cells[r][c];
      // RemoveChip changes states but not kind, and the counters below rely on that.
      int p = RemoveChip(cell);
      score += p;
      marks[r][c] = false;
      if (host) host->SpawnRemoval(RemovalEffect::Line, CellX(c), CellY(r));
      if (cell.kind >= 0 && cell.kind < kChipKinds) {
        lightCharges[cell.kind] += 1;
      } else if (host) {
        host->ShowError("Ошибка - такой фишки - -1 не существует!", "Err");
      }
      // Fire grows by points and light by chips: a line of three plain cells adds 3 to both, while
      // three bare tiles add 15 to fire and 3 to light.
      fireCharge += p;
      Sound("deleteChip.ogg");
    }
  }
}

// idleTime holds the seconds since the score last changed, and HintArrow waits for it to pass 7.5.
// TrySwap sets it back as soon as a swap will make a line.
void PuzzleBoard::ScoreClock(float dt) {
  if (score == lastScore) {
    idleTime += dt;
  } else {
    lastScore = score;
    idleTime = 0;
  }
}

int PuzzleBoard::Result(bool instantWin) const {
  // The result is 1 for a win, 2 for time over and 0 while the level goes on. The clock is tested
  // before the tiles, so clearing the last tile in the frame in which time runs out still gives 2.
  if (instantWin) return 1;
  if (!(timeLeft > 0)) return 2;
  if (TilesLeft()) return 0;
  return 1;
}

bool PuzzleBoard::TilesLeft() const {
  // Types 1 to 8 still have a tile or lock to clear. A type drops when LockPass finishes the break
  // animation, so the win comes after that animation and not in the frame of the last hit.
  for (const auto& row : cells)
    for (const Cell& cell : row)
      if (cell.type >= 1 && cell.type <= 8) return true;
  return false;
}

// --- rules -----------------------------------------------------------------------------------

bool PuzzleBoard::Generate(int col, int row) {
  if (!OnBoard(col, row) || cells[row][col].type != kCellGenerator) return false;
  // The three entries stand for the left neighbour, the generator's own cell and the right
  // neighbour, all in the same row. A chip still appearing in one of them blocks a new one, so a
  // generator feeds one target at a time.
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
  // The start lies above the generator, not above the target. For a left target AdvanceMove adds
  // one cell left and one down, which ends exactly on it. In row 0 the start is above the board,
  // which is harmless as it is a drawing position and no index.
  target.x = target.baseX = CellX(col);
  target.y = target.baseY = CellY(row - 1);
  Sound("newChip.ogg");
  return true;
}

void PuzzleBoard::AdvanceMove(Cell& cell, float dt) {
  // The clock also runs for a resting chip, so code that starts a move has to set moveTime to 0.
  // During a slide the cell already holds the chip, and the base is the place it came from.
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
      // Half a sine period: the offset is 0 at the start, a whole cell at 0.25 seconds and 0 again
      // at 0.5, so the chip goes out and returns. The base stays as it is because no swap took
      // place.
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
  // The base moves by one whole cell at the end of the slide, not a little in each frame, so
  // rounding from frame times does not build up. At 0.075 seconds the chip is drawn half a cell
  // along.
  if (t >= 0.15f) {
    cell.baseX += kCellSize * sx;
    cell.baseY += kCellSize * sy;
    cell.x = cell.baseX;
    cell.y = cell.baseY;
    cell.move = MoveNone;
    cell.moveTime = 0;
  } else {
    cell.x = cell.baseX + kCellSize * sx * t / 0.15f;
    cell.y = cell.baseY + kCellSize * sy * t / 0.15f;
  }
}

bool PuzzleBoard::StartFall(int col, int row, int code) {
  // The last row is excluded first because the target is read from row + 1.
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
  // Both records are prepared before the swap. Afterwards the target cell holds the chip with this
  // code and with its base on the cell it left. The source cell holds the empty record at its own
  // position with MoveNone, as IsEmptySlot requires for the next chip.
  source.moveTime = 0;
  source.move = code;
  source.x = source.baseX = x;
  source.y = source.baseY = y;
  target.move = MoveNone;
  target.moveTime = 0;
  target.x = target.baseX = x;
  target.y = target.baseY = y;
  SwapChips(source, target);
  return true;
}

void PuzzleBoard::MarkMatches() {
  // Holds the length of the run ending in each cell. Kinds 2 2 2 2 give 1 2 3 4; the third and
  // fourth cells each mark themselves and the two before them, which covers all four.
  int run[kBoardRows][kBoardCols];
  for (int r = 0; r < kBoardRows; ++r) {
    int previous = -1, n = 0;
    for (int c = 0; c < kBoardCols; ++c) {
      marks[r][c] = false;
      const Cell& cell = cells[r][c];
      if (IsMatchable(cell)) {
        if (cell.kind == previous && cell.kind >= 0) {
          n += 1;
        } else {
          n = 1;
          previous = cell.kind;
        }
      } else {
        // A cell that cannot match breaks the run. Negative kinds do not extend a run, so the next
        // chip starts again at 1.
        previous = -1;
        n = 1;
      }
      run[r][c] = n;
    }
  }
  for (int r = kBoardRows - 1; r >= 0; --r)
    for (int c = kBoardCols - 1; c >= 0; --c)
      if (c >= 2 && run[r][c] >= 3) marks[r][c - 2] = marks[r][c - 1] = marks[r][c] = true;

  // The column pass reuses run but only adds marks, so a chip where a row and a column cross
  // serves both lines and is removed and scored once.
  for (int c = 0; c < kBoardCols; ++c) {
    int previous = -1, n = 0;
    for (int r = 0; r < kBoardRows; ++r) {
      const Cell& cell = cells[r][c];
      if (IsMatchable(cell)) {
        if (cell.kind == previous && cell.kind >= 0) {
          n += 1;
        } else {
          n = 1;
          previous = cell.kind;
        }
      } else {
        previous = -1;
        n = 1;
      }
      run[r][c] = n;
    }
  }
  for (int c = kBoardCols - 1; c >= 0; --c)
    for (int r = kBoardRows - 1; r >= 0; --r)
      if (r >= 2 && run[r][c] >= 3) marks[r - 2][c] = marks[r - 1][c] = marks[r][c] = true;
}

// Applies one hit and returns its points: 1 on a plain cell or generator, 3 on a lock, 5 on a bare
// tile. Type 4, for example, keeps its chip and gives 3. The type is not lowered here: LayerHit
// makes LockPass do so once the break animation is over, and fxPending makes ScoreEffects show the
// points.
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

// Looks for three movable chips of one kind that a single swap would line up. The first three
// offsets of a pattern are those chips; the fourth, D, is where the odd one goes, and its chip
// must be movable because it goes the other way. In pattern 0 the chip at (2, 1) moves up to (2,
// 0) and joins (0, 0) and (1, 0).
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
  // HintArrow takes -1 as having nothing to show.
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
      // The directions are set before the swap so that they travel with the chips: the picked chip
      // arrives in the right-hand cell with MoveRight and its old base, and slides there.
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
  if (IsMatchable(cell)) {
    cell.animTime = 0;
    cell.chipState = ChipVanishing;
    marks[r][c] = true;
  }
  noMoveTime = 0;
}

void PuzzleBoard::ShineWave() {
  for (int c = 0; c < kBoardCols; ++c) {
    for (int r = 0; r < kBoardRows; ++r) {
      Cell& cell = cells[r][c];
      if (cell.type == kCellHole || cell.chipState != ChipIdle) continue;
      int k = 28 - c - r;  // 28 at the top-left corner, 2 at the bottom-right
      // Neighbouring diagonals differ by 100 / 187, about 0.53 seconds. The value reaches 15 at
      // the top-left corner after 0.03 seconds (14.97 + 0.03) and at the bottom-right after 13.9
      // (1.07 + 13.93), so the shine sweeps across the board and comes round again 15 seconds
      // later.
      int wave = static_cast<int>(static_cast<float>(k) * 100.0f / 187.0f + elapsed);
      if (wave % 15 == 0) {
        cell.animTime = 0;
        cell.chipState = ChipShining;
      }
    }
  }
}

// --- input rules -----------------------------------------------------------------------------

void PuzzleBoard::Deselect(CellPos p) {
  if (!OnBoard(p.col, p.row)) return;
  Cell& cell = At(p);
  if (cell.type == kCellHole) return;
  cell.layerTime = 0;
  cell.layerState = LayerSteady;
  cell.animTime = 0;
  cell.chipState = ChipIdle;
}

void PuzzleBoard::Highlight(CellPos p, bool onlyWhenChanged) {
  if (!OnBoard(p.col, p.row)) return;
  Cell& cell = At(p);
  if (cell.type == kCellHole) return;
  // With onlyWhenChanged a part that is already selected keeps its clock, so its animation does
  // not restart. Layer and chip are tested apart because they change state independently.
  if (!onlyWhenChanged || cell.layerState != LayerSelected) {
    cell.layerTime = 0;
    cell.layerState = LayerSelected;
  }
  if (!onlyWhenChanged || cell.chipState != ChipSelected) {
    cell.animTime = 0;
    cell.chipState = ChipSelected;
  }
}

int PuzzleBoard::ClickDirection() const {
  int c1 = firstCell.col, r1 = firstCell.row, c2 = secondCell.col, r2 = secondCell.row;
  if (!OnBoard(c2, r2)) return 0;
  // A second cell that is locked or a hole gives no direction. HandleInput replaces this answer
  // with that of DragDirection while the button is held.
  bool free = CanHoldFreeChip(cells[r2][c2]);
  if (std::abs(c1 - c2) == 1) return free ? (c1 <= c2 ? MoveRight : MoveLeft) : 0;
  if (std::abs(r1 - r2) == 1) return free ? (r1 > r2 ? MoveUp : MoveDown) : 0;
  return 0;
}

int PuzzleBoard::DragDirection(float px, float py) const {
  // The differences run from the pointer to the press, so a positive dx means the pointer went
  // left: pressed at 100 and now at 85 gives 15 and MoveLeft. Up to 10 pixels count as no drag.
  // The horizontal distance is tested first, so a drag past both limits moves sideways.
  float dx = pressX - px, dy = pressY - py;
  int c = static_cast<int>((pressX - kBoardLeft) / kCellSize);
  int r = static_cast<int>((pressY - kBoardTop) / kCellSize);
  bool free =
      pressX >= kBoardLeft && pressY >= kBoardTop && OnBoard(c, r) && CanHoldFreeChip(cells[r][c]);
  if (std::fabs(dx) > 10.0f) return free ? (dx > 0 ? MoveLeft : MoveRight) : 0;
  if (std::fabs(dy) > 10.0f) return free ? (dy > 0 ? MoveUp : MoveDown) : 0;
  return 0;
}

bool PuzzleBoard::WouldMatch() {
  Cell& a = At(firstCell);
  Cell& b = At(secondCell);
  // The swap is tried on the real cells and undone before returning. A line elsewhere on the board
  // does not count, because just the two swapped cells are looked up. marks serves as scratch
  // space and is cleared again.
  SwapChips(a, b);
  MarkMatches();
  SwapChips(a, b);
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
    // The cells swap at once and the slide is drawn afterwards. With a move set, both chips are
    // ignored by MarkMatches until AdvanceMove ends the slide at 0.15 seconds; the line is found
    // after that.
    a.move = direction;
    b.move = OppositeMove(direction);
    a.moveTime = b.moveTime = 0;
    SwapChips(a, b);
    idleTime = 0;
  } else {
    // Without a line the chips keep their cells and swing towards each other and back, so there is
    // nothing to undo.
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
  clickCount = 0;
  dragging = false;
}

// --- bonus rules -----------------------------------------------------------------------------

void PuzzleBoard::BonusMeters(float dt, const FrameInput& in) {
  // A result of 100 arms fire and 200 arms light. Arming one disarms the other, so a click is not
  // used by both AimFire and AimLight.
  int id = host ? host->UpdateMeters(fireCharge, lightCharges[lightKind], dt) : 0;
  if (id == 100) {
    Sound("setFire.ogg");
    fireArmed = true;
    lightArmed = false;
    if (host) host->ParticlesFire(Particles::FireCursor);
  } else if (id == 200) {
    Sound("setLight.ogg");
    lightArmed = true;
    fireArmed = false;
    lightRunning = false;
    if (host) host->ParticlesFire(Particles::LightCursor);
  }
  if (fireArmed) {
    if (host) host->ParticlesMoveTo(Particles::FireCursor, in.x + 16, in.y + 16);
    AimFire(in);
  }
  if (lightArmed) {
    if (host) host->ParticlesMoveTo(Particles::LightCursor, in.x + 16, in.y + 16);
    AimLight(in);
  }
}

namespace {

// The matchable board cell under the pointer, if any.
bool CellUnder(const PuzzleBoard& board, float px, float py, int& c, int& r) {
  // c and r are written when the point lies on the board and may be left unset otherwise, so
  // callers read them after a true result.
  if (!(px >= kBoardLeft && px < kBoardRight && py >= kBoardTop && py < kBoardBottom)) return false;
  c = static_cast<int>((px - kBoardLeft) / kCellSize);
  r = static_cast<int>((py - kBoardTop) / kCellSize);
  return OnBoard(c, r) && IsMatchable(board.cells[r][c]);
}

}  // namespace

void PuzzleBoard::AimFire(const FrameInput& in) {
  int fireLevel = FireLevel(fireCharge);
  if (fireLevel == -1) {
    fireArmed = false;
    if (host) host->ParticlesStop(Particles::FireCursor);
    return;
  }
  if (in.leftDown) {
    int c, r;
    if (!CellUnder(*this, in.x, in.y, c, r)) return;  // the bonus stays armed
    Sound("deleteFire.ogg");
    bangCol = c;
    bangRow = r;
    if (host) host->ParticlesStop(Particles::FireCursor);
    // The picture is centred on the cell's centre.
    float size = static_cast<float>(ExplosionSize(fireLevel));
    // The frame is seven cells, or 280, wide and starts three cells before c. For size 120 the
    // picture starts 80 - 10 = 70 into it and is 140 wide, so its middle falls on 140, the centre
    // of the frame.
    bangX = kBoardLeft + kCellSize * (c - 3) + (280.0f - size) / 2 - 10;
    bangY = kBoardTop + kCellSize * (r - 3) + (280.0f - size) / 2 - 10;
    bangSize = size + 20;
    if (host) host->BangPlay();
    // Aiming ends here and HandleInput gets the clicks back, but the charge stays: BonusSteps
    // plays the picture, and ApplyBlast spends the charge at frame 5.
    fireArmed = false;
  } else if (in.rightDown) {
    fireArmed = false;
    if (host) host->ParticlesStop(Particles::FireCursor);
  }
}

void PuzzleBoard::AimLight(const FrameInput& in) {
  // lightArmed stays set during a run, since BonusSteps calls LightStep only while it is. The
  // lightRunning test keeps further clicks from restarting or cancelling the run.
  if (!lightArmed || lightRunning) return;
  int n = LightSteps(lightCharges[lightKind]);
  // Putting the bonus away leaves the charge as it is, unlike EndLight, which clears it after a
  // run.
  auto disarm = [this] {
    lightRunning = false;
    lightArmed = false;
    if (host) {
      host->ParticlesStop(Particles::LightCursor);
      host->ParticlesStop(Particles::LightTrail);
    }
  };
  if (n == -1) {
    disarm();
    return;
  }
  lightSteps = n;
  int c, r;
  if (in.leftDown && CellUnder(*this, in.x, in.y, c, r)) {
    Sound("deleteLight.ogg");
    lightStart = elapsed;
    lightRunning = true;
    lightInterval = 1.0f / static_cast<float>(n);
    if (host) host->ParticlesFireAt(Particles::LightTrail, in.x, in.y);
    LightStep(0, true, c, r);
  } else if (in.rightDown) {
    disarm();
  }
}

void PuzzleBoard::BonusSteps(float dt) {
  if (fireArmed && host) host->ParticlesUpdate(Particles::FireCursor, dt);
  if (host && host->BangPlaying()) {
    int frame = host->BangAdvance(dt);
    // Every update that shows frame 5 blasts, with the level of the charge as it is then.
    int fireLevel = FireLevel(fireCharge);
    if (frame == 5 && fireLevel != -1) ApplyBlast(fireLevel);
  }
  if (lightArmed) {
    LightStep(dt, false, 0, 0);
    if (host) host->ParticlesUpdate(Particles::LightCursor, dt);
  }
}

void PuzzleBoard::ApplyBlast(int fireLevel) {
  // Cleared before the loop so that the points of this blast count towards the next charge. A
  // blast of 13 plain chips leaves 13, which is below the 21 needed for another.
  fireCharge = 0;
  for (int x = bangCol - 3; x <= bangCol + 3; ++x) {
    for (int y = bangRow - 3; y <= bangRow + 3; ++y) {
      if (!OnBoard(x, y) || !IsMatchable(cells[y][x])) continue;
      if (!InBlastMask(fireLevel, x - bangCol, y - bangRow)) continue;
      Cell& cell = cells[y][x];
      int p = RemoveChip(cell);
      score += p;
      if (cell.kind >= 0 && cell.kind < kChipKinds) {
        lightCharges[cell.kind] += 1;
      } else if (host) {
        host->ShowError("Ошибка!", "Err");
      }
      fireCharge += p;
      if (host) host->SpawnRemoval(RemovalEffect::Fire, CellX(x), CellY(y));
    }
  }
}

void PuzzleBoard::EndLight() {
  lightRunning = false;
  lightArmed = false;
  // Cleared at the end of the run, so chips of this kind hit on the way do not count towards the
  // next charge.
  lightCharges[lightKind] = 0;
  if (host) {
    host->ParticlesStop(Particles::LightCursor);
    host->ParticlesStop(Particles::LightTrail);
  }
}

void PuzzleBoard::LightStep(float dt, bool first, int col, int row) {
  if (first) {
    walkCol = col;
    walkRow = row;
  }
  if (!lightRunning) return;
  if (elapsed - lightStart > 1.0f) {
    EndLight();
    return;
  }
  if (host) host->ParticlesUpdate(Particles::LightTrail, dt);
  walkClock += dt;
  if (walkClock < lightInterval) return;

  // The hit comes before the next cell is picked, so a chip that now vanishes is not picked again.
  // A locked cell keeps its chip and can be hit once more.
  Cell& cell = cells[walkRow][walkCol];
  int p = RemoveChip(cell);
  score += p;
  if (cell.kind >= 0 && cell.kind < kChipKinds) lightCharges[cell.kind] += 1;
  // A light hit adds 1 to the fire charge whatever its points, whereas RemoveMarked and ApplyBlast
  // add the points.
  fireCharge += 1;
  float x = CellX(walkCol), y = CellY(walkRow);
  if (host) {
    host->ParticlesMoveTo(Particles::LightTrail, x, y);
    host->SpawnRemoval(RemovalEffect::Light, x, y);
  }
  // A board without a single matchable chip leaves the light nowhere to go: the run ends.
  if (!NextLightCell()) {
    EndLight();
    return;
  }
  // Surplus time is dropped, not carried over, so hits fall on whole frames. With 25 steps and 60
  // frames a second the interval of 0.04 takes three frames, 0.05 seconds, per hit.
  walkClock = 0;
}

bool PuzzleBoard::NextLightCell() {
  for (int attempt = 0; attempt < 9; ++attempt) {
    int dc = Random(-1, 1);
    int dr = Random(-1, 1);
    int c = walkCol + dc, r = walkRow + dr;
    // Both steps must be non-zero, so the light goes to a diagonal neighbour. Four of the nine
    // possible draws qualify, hence the repeated attempts.
    if (dc != 0 && dr != 0 && OnBoard(c, r) && IsMatchable(cells[r][c])) {
      walkCol = c;
      walkRow = r;
      return true;
    }
  }
  // Checked before the random search, which would otherwise use up its 100000 attempts on a board
  // with nothing to hit.
  bool any = false;
  for (const auto& row : cells)
    for (const Cell& cell : row) any = any || IsMatchable(cell);
  if (!any) return false;
  // Random cells until a matchable one turns up; with one in 187 cells this ends quickly, and
  // the bound keeps a broken random source from hanging the frame.
  for (int attempt = 0; attempt < 100000; ++attempt) {
    int c = Random(0, kBoardCols - 1);
    int r = Random(0, kBoardRows - 1);
    if (OnBoard(c, r) && IsMatchable(cells[r][c])) {
      walkCol = c;
      walkRow = r;
      return true;
    }
  }
  // If the random search fails although a chip exists, the first matchable cell by rows is taken.
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      if (IsMatchable(cells[r][c])) {
        walkCol = c;
        walkRow = r;
        return true;
      }
    }
  }
  return false;
}

// --- pictures --------------------------------------------------------------------------------

namespace {

int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

PictureFrame PuzzleBoard::TilePass(Cell& cell, float dt) {
  // The break animation of a hit comes from LockPass, so the tile shows its steady row meanwhile.
  int row = cell.layerState == LayerHit ? LayerSteady : Clamp(cell.layerState, 0, 6);
  const AnimSpec& anim = tables.tileStates[row][TileLevel(cell.type)];
  // LockPass reads this same clock without advancing it, so TilePass has to run before it, once
  // per frame.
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
      // Repeated hits take type 8 through 7, 6 and 3 to 0: first the locks one by one, then the
      // tile layers in steps of three. The type can't fall below 0 because a plain cell is left
      // out.
      cell.layerTime = 0;
      cell.layerState = LayerSteady;
      // The break is over: the cell loses one lock level, or else one tile layer.
      if (cell.type != kCellPlain && cell.type != kCellGenerator)
        cell.type -= (cell.type % 3 != 0) ? 1 : 3;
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
  // The table's next field moves the chip on, so the durations there decide how long an appearing
  // or vanishing chip stays out of matches. The picture is taken before the state changes and
  // still belongs to the animation that is ending.
  const AnimSpec& anim = tables.chipStates[Clamp(cell.chipState, 0, kChipStateCount - 1)];
  cell.animTime += dt;
  float p = anim.Progress(cell.animTime);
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
      // The score appears at the cell's fixed position, and fxPending is cleared below so that one
      // hit shows it once.
      if (cell.fxPending == 1 && host) host->SpawnScore(cell.pointsKind, cell.fxX, cell.fxY);
      cell.fxPending = 0;
      cell.fxTime = 0;
    }
  }
}

// Runs the passes for their effect on the cells and drops the pictures. Each pass changes clocks
// and states, so calling the passes separately in the same frame as well would run the animations
// twice as fast.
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
  // The arrow fades in over half a second through its alpha byte: at 7.75 idle seconds a is 0.25,
  // alpha is 127 and the colour 0x7FFFFFFF. From 8 seconds on it is opaque.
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
    y -= kCellSize;
  } else if (hintPattern < 12) {
    arrow = 1;
  } else {
    arrow = 1;
    x -= kCellSize;
  }
  return true;
}
