// SPDX-License-Identifier: GPL-3.0-or-later
// A suspended level through PuzzleGame on a headless engine: the 22 lines it writes, the level
// rebuilt from them exactly, and the damaged saves it refuses without touching the game.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../support/TestSupport.h"
#include "BoardText.h"
#include "puzzle/PuzzleGame.h"
#include "tools/level-validator/LevelBot.h"

namespace {

using testing_support::HeadlessEngine;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// One frame at 60 per second, so 120 frames are two seconds of play and 30 are half a second.
constexpr float kDt = 1.0f / 60;

// Gives each test its own temporary folder, engine and running game. Members are built in the
// order they are declared and destroyed in reverse, so the game goes before the engine it runs on,
// and the engine before the folder.
class SavedPuzzleTest : public ::testing::Test {
 protected:
  // Folder() runs inside the initializer list and uses dir and folder, so both must stay declared
  // above engine.
  SavedPuzzleTest() : engine(Folder()) {
    game = std::make_unique<PuzzleGame>(engine.hge, nullptr);
    // Level 2 of the test catalogue: generators, holes, locks and tiles.
    game->StartLevel(nullptr, 2);
  }

  // Puts the level catalogue on disk before the engine is constructed with the folder. The
  // returned reference is to a member, so it stays valid as long as the fixture.
  const std::string& Folder() {
    WriteFile(dir / "res/xml_data/levels.xml", ReadFile(std::string(PUZZLE_DATA) + "/levels.xml"));
    folder = dir.path();
    return folder;
  }

  // Frames of the rules and the pictures with the pointer off the board.
  void Frames(int n) {
    FrameInput in;
    in.x = in.y = -1;
    for (int i = 0; i < n; ++i) {
      game->Update(kDt, in);
      game->Board().AdvancePictures(kDt);
    }
  }

  TempDir dir;
  std::string folder;
  HeadlessEngine engine;
  std::unique_ptr<PuzzleGame> game;
};

// The first 11 lines hold the cell types, the next 11 the chips, so the chip of cell (row, col) is
// at lines[11 + row][col].
TEST_F(SavedPuzzleTest, TheLinesGiveEachCellItsTypeAndItsChip) {
  // The edits are made on a copy that opens the board's fields to the test; they reach the game
  // when the copy is assigned back.
  TestBoard board(game->Board());
  board.cells[1][4].chipState = ChipEmpty;
  game->Board() = board;
  std::vector<std::string> lines = game->EncodeBoard();
  ASSERT_EQ(lines.size(), 22u);
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 17u);
  EXPECT_EQ(lines[0], "GGGGGGGGGGGGGGGGG");
  EXPECT_EQ(lines[2], "000E000000000E000");
  EXPECT_EQ(lines[4].substr(7, 3), "121");
  EXPECT_EQ(lines[7].substr(2, 2), "66");
  // A hole holds no chip, an emptied cell is empty, every other cell names its chip's kind.
  EXPECT_EQ(lines[11 + 2][3], 'E');
  EXPECT_EQ(lines[11 + 1][4], 'E');
  // Chip kinds run from 0 to 5, so one digit is enough for each.
  EXPECT_EQ(lines[11 + 5][6], static_cast<char>('0' + board.cells[5][6].kind));
}

TEST_F(SavedPuzzleTest, ResumingGivesBackTheClockScoreChargesAndBoardThatWereLeft) {
  Frames(120);
  TestBoard board(game->Board());
  // A chip in the middle of a swap, and a cell emptied by a removal and not yet refilled.
  CellPos cell;
  int direction = 0;
  // BestSwap fills in the cell and the direction; without a swap there would be nothing in motion
  // to suspend, so the test stops here.
  ASSERT_TRUE(LevelBot::BestSwap(board, cell, direction));
  board.firstCell = cell;
  board.secondCell = cell;
  // Rows grow downwards and columns to the right; the second cell is the neighbour the swap moves
  // into.
  if (direction == MoveDown) board.secondCell.row += 1;
  if (direction == MoveUp) board.secondCell.row -= 1;
  if (direction == MoveLeft) board.secondCell.col -= 1;
  if (direction == MoveRight) board.secondCell.col += 1;
  // The kinds are read before the swap starts, so that the check after the restore knows which
  // chip came from which cell.
  int movingKind = board.At(cell).kind, otherKind = board.At(board.secondCell).kind;
  board.TrySwap(direction);
  ASSERT_NE(board.At(cell).move, MoveNone);
  board.cells[9][10].chipState = ChipEmpty;
  board.timeLeft = 37.5f;
  board.score = 340;
  board.fireCharge = 64;
  board.lightKind = 2;
  // The saved state has a single light charge, the one for lightKind. The 9 of kind 2 therefore
  // comes back, while the 7 of kind 4 is dropped and returns as 0.
  board.lightCharges[2] = 9;
  board.lightCharges[4] = 7;
  game->Board() = board;
  SavedPuzzleState left = game->Suspended();

  // A second game takes the state, so nothing left over in the first one can make the checks pass.
  PuzzleGame other(engine.hge, nullptr);
  ASSERT_TRUE(other.StartFromSave(nullptr, left));
  EXPECT_TRUE(other.Ready());
  const TestBoard back(other.Board());
  // 37.5 has an exact binary form, so plain equality holds.
  EXPECT_EQ(back.timeLeft, 37.5f);
  EXPECT_EQ(back.elapsed, left.elapsed);
  EXPECT_EQ(back.score, 340);
  EXPECT_EQ(back.level, 2);
  EXPECT_EQ(back.fireCharge, 64);
  EXPECT_EQ(back.lightKind, 2);
  for (int k = 0; k < kChipKinds; ++k) EXPECT_EQ(back.lightCharges[k], k == 2 ? 9 : 0) << k;
  // Idle time and the armed or running flags are not carried over: the player resumes with a fresh
  // hint delay and nothing armed.
  EXPECT_EQ(back.idleTime, 0);
  EXPECT_FALSE(back.fireArmed || back.lightArmed || back.lightRunning);
  // The swapped chips stand in the cells they were moving into.
  EXPECT_EQ(back.cells[board.secondCell.row][board.secondCell.col].kind, movingKind);
  EXPECT_EQ(back.cells[cell.row][cell.col].kind, otherKind);
  for (const auto& row : back.cells)
    for (const Cell& c : row) EXPECT_EQ(c.move, MoveNone);
  // Encoding the restored board gives the same lines again, because the suspended swap was already
  // written with its chips in their target cells.
  EXPECT_EQ(other.EncodeBoard(), left.lines);
  EXPECT_TRUE(engine.LoggedLine("Инициализация объекта игры загрузка сохранения"));
  EXPECT_TRUE(engine.LoggedLine("Объекта игры загрузка сохранения создан"));

  // The emptied cell is filled by the falls and the generators of the first updates.
  EXPECT_EQ(back.cells[9][10].chipState, ChipEmpty);
  // The first game is destroyed before the second is run. The engine belongs to the fixture and
  // outlives both.
  game.reset();
  PuzzleGame* g = &other;
  FrameInput in;
  in.x = in.y = -1;
  for (int i = 0; i < 120; ++i) {
    g->Update(kDt, in);
    g->Board().AdvancePictures(kDt);
  }
  // Reads the live board again, since back is a copy from before these updates.
  EXPECT_NE(g->Board().Cells()[9][10].chipState, ChipEmpty);
}

// A time of 5000 seconds is accepted and lowered to the 300 of level 2, whereas the 1e30 in the
// next test is refused outright.
TEST_F(SavedPuzzleTest, ATimeBeyondTheLevelsLimitIsCutToIt) {
  SavedPuzzleState state = game->Suspended();
  state.timeLeft = 5000;
  ASSERT_TRUE(game->StartFromSave(nullptr, state));
  EXPECT_EQ(game->Board().TimeLeft(), 300.0f);
}

TEST_F(SavedPuzzleTest, ADamagedSaveIsRefusedAndTheGameStaysAsItWas) {
  using Damage = std::function<void(SavedPuzzleState&)>;
  // Every ordered comparison with NaN is false, so a test such as "less than zero" does not catch
  // it.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Damage damage;
  };
  // Each entry spoils one thing. Indexes from 11 up are chip lines: lines[14] is chip row 3, where
  // '6' is no valid kind although it is a valid cell type. Cell (4, 8) has type 2, a lock, and a
  // lock must have a chip, so 'E' there is refused.
  const Case cases[] = {
      {"no lines", [](SavedPuzzleState& s) { s.lines.clear(); }},
      {"21 lines", [](SavedPuzzleState& s) { s.lines.pop_back(); }},
      {"a short line", [](SavedPuzzleState& s) { s.lines[5].resize(16); }},
      {"a short chip line", [](SavedPuzzleState& s) { s.lines[21] = ""; }},
      {"an 18-character line", [](SavedPuzzleState& s) { s.lines[4] += '0'; }},
      {"an 18-character chip line", [](SavedPuzzleState& s) { s.lines[15] += 'E'; }},
      {"an unknown cell", [](SavedPuzzleState& s) { s.lines[3][3] = 'X'; }},
      {"a lower-case hole", [](SavedPuzzleState& s) { s.lines[3][3] = 'e'; }},
      {"a chip kind 6", [](SavedPuzzleState& s) { s.lines[14][2] = '6'; }},
      {"a blank chip", [](SavedPuzzleState& s) { s.lines[14][2] = ' '; }},
      {"a lock without its chip", [](SavedPuzzleState& s) { s.lines[11 + 4][8] = 'E'; }},
      {"BonusIndex 6", [](SavedPuzzleState& s) { s.lightKind = 6; }},
      {"BonusIndex -1", [](SavedPuzzleState& s) { s.lightKind = -1; }},
      {"negative TimePassed", [](SavedPuzzleState& s) { s.timeLeft = -3; }},
      {"no time left", [](SavedPuzzleState& s) { s.timeLeft = 0; }},
      {"a huge TimePassed", [](SavedPuzzleState& s) { s.timeLeft = 1e30f; }},
      {"TimePassed not a number", [nan](SavedPuzzleState& s) { s.timeLeft = nan; }},
      {"TimeGame not a number", [nan](SavedPuzzleState& s) { s.elapsed = nan; }},
      {"a level past the catalogue", [](SavedPuzzleState& s) { s.level = 5; }},
      {"a negative level", [](SavedPuzzleState& s) { s.level = -1; }},
      {"a negative score", [](SavedPuzzleState& s) { s.score = -5; }},
      {"a negative light charge", [](SavedPuzzleState& s) { s.lightCharge = -1; }},
  };
  // The refusals are tried on a game already in progress, so its clock and board have something to
  // lose.
  Frames(30);
  const SavedPuzzleState good = game->Suspended();
  {
    // The control case: if the undamaged state were refused too, the refusals below would prove
    // nothing about the damage.
    PuzzleGame other(engine.hge, nullptr);
    ASSERT_TRUE(other.StartFromSave(nullptr, good)) << "the undamaged state is restored";
  }
  for (const Case& c : cases) {
    // Each case starts from the good state, so damages do not add up.
    SavedPuzzleState state = good;
    c.damage(state);
    std::vector<std::string> before = game->EncodeBoard();
    float timeBefore = game->Board().TimeLeft();
    EXPECT_FALSE(game->StartFromSave(nullptr, state)) << c.what;
    EXPECT_TRUE(game->Ready()) << c.what;
    EXPECT_EQ(game->EncodeBoard(), before) << c.what;
    EXPECT_EQ(game->Board().TimeLeft(), timeBefore) << c.what;
    // Damage to the lines must also be refused by RestoreBoard alone. Cases that change just a
    // number leave the lines equal and skip this check.
    if (state.lines != good.lines) {
      EXPECT_FALSE(game->RestoreBoard(state.lines)) << c.what;
    }
  }
}

}  // namespace
