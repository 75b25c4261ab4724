// SPDX-License-Identifier: GPL-3.0-or-later
// Boards written as text grids, and a seeded host that records what the rules ask of it.
//
// Chip rows, one character a cell (rows and columns not given are empty cells):
//   '.'      plain cell without a chip
//   'E'      hole
//   '0'..'5' idle chip of that kind
//   'a'..'f' chip of kind 0..5 still fading in
//   'v'      vanishing chip of kind 0
//   'm'      chip of kind 0 that is moving down
// Type rows use the characters of the level catalogue ("0".."8", "E", "G").
#pragma once

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "puzzle/PuzzleBoard.h"

// The board with its state open: PuzzleBoard keeps its fields private and lets this class
// through, so that the rule tests set boards up from text and read every field while the game,
// the screen and the tools keep to the board's operations.
class TestBoard : public PuzzleBoard {
 public:
  explicit TestBoard(BoardHost* host = nullptr) : PuzzleBoard(host) {}
  // An open copy of a board held elsewhere (the game's), to read.
  explicit TestBoard(const PuzzleBoard& board) : PuzzleBoard(board) {}
  // Changes a board held elsewhere through an open copy of it.
  template <class Change>
  static void Edit(PuzzleBoard& board, Change change) {
    TestBoard open(board);
    change(open);
    board = open;
  }

  using PuzzleBoard::At;
  using PuzzleBoard::bangCol;
  using PuzzleBoard::bangRow;
  using PuzzleBoard::bangSize;
  using PuzzleBoard::bangX;
  using PuzzleBoard::bangY;
  using PuzzleBoard::blastPending;
  using PuzzleBoard::cells;
  using PuzzleBoard::clickCount;
  using PuzzleBoard::clockHeld;
  using PuzzleBoard::cursor;
  using PuzzleBoard::dragging;
  using PuzzleBoard::elapsed;
  using PuzzleBoard::fireArmed;
  using PuzzleBoard::fireCharge;
  using PuzzleBoard::firstCell;
  using PuzzleBoard::hintCol;
  using PuzzleBoard::hintPattern;
  using PuzzleBoard::hintRow;
  using PuzzleBoard::host;
  using PuzzleBoard::idleTime;
  using PuzzleBoard::lastScore;
  using PuzzleBoard::level;
  using PuzzleBoard::lightArmed;
  using PuzzleBoard::lightCharges;
  using PuzzleBoard::lightInterval;
  using PuzzleBoard::lightKind;
  using PuzzleBoard::lightRunning;
  using PuzzleBoard::lightStart;
  using PuzzleBoard::lightSteps;
  using PuzzleBoard::marks;
  using PuzzleBoard::noMoveTime;
  using PuzzleBoard::pressX;
  using PuzzleBoard::pressY;
  using PuzzleBoard::score;
  using PuzzleBoard::scoreSeen;
  using PuzzleBoard::secondCell;
  using PuzzleBoard::shuffles;
  using PuzzleBoard::tables;
  using PuzzleBoard::timeLeft;
  using PuzzleBoard::walkClock;
  using PuzzleBoard::walkCol;
  using PuzzleBoard::walkRow;
};

class TestHost : public BoardHost {
 public:
  explicit TestHost(uint32_t seed = 1) : rng(seed) {}

  int RandomInt(int min, int max) override {
    if (!script.empty()) {
      int v = script.front();
      script.pop_front();
      return v < min ? min : (v > max ? max : v);
    }
    return std::uniform_int_distribution<int>(min, max)(rng);
  }
  void PlaySound(const char* name) override { sounds.emplace_back(name); }
  void ShowError(const char* text, const char* caption) override {
    errors.push_back(std::string(caption) + ": " + text);
  }
  void Log(const char* line) override { logs.emplace_back(line); }
  void SpawnRemoval(RemovalEffect effect, float x, float y) override {
    removals.push_back({effect, x, y});
  }
  void SpawnScore(int pointsKind, float x, float y) override {
    scores.push_back({pointsKind, x, y});
  }
  void ParticlesStop(Particles which) override { stopped.push_back(which); }
  int UpdateMeters(int fireValue, int lightValue, float) override {
    fireShown = fireValue;
    lightShown = lightValue;
    int id = meterClick;
    meterClick = 0;
    return id;
  }
  // The explosion as the engine's 12-frame, 25 fps picture without a loop.
  void BangPlay() override {
    bangPlaying = true;
    bangTime = 0;
  }
  bool BangPlaying() override { return bangPlaying; }
  int BangAdvance(float dt) override {
    bangTime += dt;
    int frame = static_cast<int>(bangTime * 25.0f);
    if (frame >= 11) {
      frame = 11;
      bangPlaying = false;
    }
    return frame;
  }

  struct Removal {
    RemovalEffect effect;
    float x, y;
  };
  struct Score {
    int pointsKind;
    float x, y;
  };

  std::mt19937 rng;
  std::deque<int> script;  // values handed out before the generator's
  std::vector<std::string> sounds, errors, logs;
  std::vector<Removal> removals;
  std::vector<Score> scores;
  std::vector<Particles> stopped;
  int meterClick = 0;
  int fireShown = -1, lightShown = -1;
  bool bangPlaying = false;
  float bangTime = 0;
};

// Every cell plain and empty, pictures steady, all chips at their corners.
inline void ClearBoard(TestBoard& board) {
  CellType grid[kBoardRows][kBoardCols] = {};
  board.SetUpCells(grid);
  for (auto& row : board.cells)
    for (Cell& cell : row) cell.layerState = LayerSteady;
}

inline void PutChips(TestBoard& board, const std::vector<const char*>& rows) {
  int r = 0;
  for (const char* text : rows) {
    std::string line(text);
    for (int c = 0; c < kBoardCols && c < static_cast<int>(line.size()); ++c) {
      Cell& cell = board.cells[r][c];
      char ch = line[c];
      cell.move = MoveNone;
      cell.kind = 0;
      if (ch == '.') {
        cell.chipState = ChipEmpty;
      } else if (ch == 'E') {
        cell.type = kCellHole;
        cell.chipState = ChipEmpty;
      } else if (ch >= '0' && ch <= '5') {
        cell.chipState = ChipIdle;
        cell.kind = ch - '0';
      } else if (ch >= 'a' && ch <= 'f') {
        cell.chipState = ChipAppearing;
        cell.kind = ch - 'a';
      } else if (ch == 'v') {
        cell.chipState = ChipVanishing;
      } else if (ch == 'm') {
        cell.chipState = ChipIdle;
        cell.move = MoveDown;
      }
    }
    ++r;
  }
}

inline void PutTypes(TestBoard& board, const std::vector<const char*>& rows) {
  int r = 0;
  for (const char* text : rows) {
    std::string line(text);
    for (int c = 0; c < kBoardCols && c < static_cast<int>(line.size()); ++c)
      board.cells[r][c].type = CellCodeOf(line[c]);
    ++r;
  }
}

// The first rows of the marks, '#' for a marked cell.
inline std::vector<std::string> MarksText(const TestBoard& board, int rows) {
  std::vector<std::string> out;
  for (int r = 0; r < rows; ++r) {
    std::string line;
    for (int c = 0; c < kBoardCols; ++c) line += board.marks[r][c] ? '#' : '.';
    out.push_back(line);
  }
  return out;
}

// The first rows of the chips in the notation above ('?' for other states).
inline std::vector<std::string> ChipsText(const TestBoard& board, int rows) {
  std::vector<std::string> out;
  for (int r = 0; r < rows; ++r) {
    std::string line;
    for (int c = 0; c < kBoardCols; ++c) {
      const Cell& cell = board.cells[r][c];
      char ch = '?';
      if (cell.type == kCellHole)
        ch = 'E';
      else if (cell.chipState == ChipEmpty)
        ch = '.';
      else if (cell.chipState == ChipVanishing)
        ch = 'v';
      else if (cell.chipState == ChipAppearing)
        ch = static_cast<char>('a' + cell.kind);
      else
        ch = static_cast<char>('0' + cell.kind);
      line += ch;
    }
    out.push_back(line);
  }
  return out;
}

// A board of idle chips with no line and no possible move: kind (c + 3r) % 6 gives six different
// kinds in any 3 by 2 box and only pairs in any 2 by 3 or 1 by 4 box.
inline void FillWithoutMoves(TestBoard& board) {
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      Cell& cell = board.cells[r][c];
      if (cell.type == kCellHole) continue;
      cell.chipState = ChipIdle;
      cell.kind = (c + 3 * r) % 6;
      cell.move = MoveNone;
    }
  }
}
