// SPDX-License-Identifier: GPL-3.0-or-later
// Moves, straight and diagonal falls, and the generators.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardText.h"

namespace {

// Runs the moving part of updates (moves, then falls) with the pictures, so fading chips settle.
void Settle(TestBoard& board, float seconds, float dt = 1.0f / 60.0f) {
  // The time runs in whole steps until the requested seconds are reached, so 2 seconds at the
  // default step is about 120 rounds.
  for (float t = 0; t < seconds; t += dt) {
    board.AdvanceMoves(dt);
    // Falls must follow AdvanceMoves: a chip that has just reached its cell has no move left and
    // can start its next fall in the same round, without standing still for a frame between cells.
    board.Falls();
    board.AdvancePictures(dt);
  }
}

// Brings a short expected picture to the full board size, so a case lists only the rows and
// columns that matter. The vector is taken by value because it is padded in place; an empty list
// becomes a board of dots.
std::vector<std::string> Rows(std::vector<std::string> rows) {
  // A row must not be longer than kBoardCols, since the subtraction is unsigned and would wrap to
  // a huge length.
  for (std::string& row : rows) row += std::string(kBoardCols - row.size(), '.');
  while (rows.size() < static_cast<size_t>(kBoardRows))
    rows.push_back(std::string(kBoardCols, '.'));
  return rows;
}

// One cell is 40 pixels and takes 0.15 s, so two steps of 0.075 s show the chip first halfway and
// then arrived. For MoveDownLeft from (200, 300) that is (180, 320) and then (160, 340).
TEST(MoveTest, OneCellMoveTakesAFifteenthOfASecondAndEndsOnTheNextCorner) {
  struct Case {
    int move;
    float dx, dy;
  };
  const Case cases[] = {{MoveDown, 0, 40},  {MoveUp, 0, -40},        {MoveLeft, -40, 0},
                        {MoveRight, 40, 0}, {MoveDownLeft, -40, 40}, {MoveDownRight, 40, 40}};
  for (const Case& tc : cases) {
    Cell cell;
    // The base is the corner a move is measured from and x, y the current position; a chip at rest
    // has both equal.
    cell.baseX = cell.x = 200;
    cell.baseY = cell.y = 300;
    cell.move = tc.move;
    TestBoard board;
    board.AdvanceMove(cell, 0.075f);
    EXPECT_FLOAT_EQ(cell.x, 200 + tc.dx / 2) << tc.move;
    EXPECT_FLOAT_EQ(cell.y, 300 + tc.dy / 2) << tc.move;
    board.AdvanceMove(cell, 0.075f);
    EXPECT_EQ(cell.move, MoveNone) << tc.move;
    // Arriving shifts the base as well, so that the next move starts from the new corner.
    EXPECT_FLOAT_EQ(cell.baseX, 200 + tc.dx);
    EXPECT_FLOAT_EQ(cell.baseY, 300 + tc.dy);
    EXPECT_FLOAT_EQ(cell.x, cell.baseX);
    EXPECT_FLOAT_EQ(cell.y, cell.baseY);
  }
}

// A wobble is 40 pixels out at 0.25 s and back at 0.5 s. Unlike a real move it ends on the corner
// where it began.
TEST(MoveTest, WobbleGoesOutAndBackInHalfASecond) {
  struct Case {
    int move;
    float dx, dy;  // offset a quarter second in
  };
  const Case cases[] = {
      {WobbleRight, 40, 0}, {WobbleLeft, -40, 0}, {WobbleUp, 0, -40}, {WobbleDown, 0, 40}};
  for (const Case& tc : cases) {
    Cell cell;
    cell.baseX = cell.x = 200;
    cell.baseY = cell.y = 300;
    cell.move = tc.move;
    TestBoard board;
    board.AdvanceMove(cell, 0.25f);
    EXPECT_NEAR(cell.x, 200 + tc.dx, 0.01) << tc.move;
    EXPECT_NEAR(cell.y, 300 + tc.dy, 0.01) << tc.move;
    board.AdvanceMove(cell, 0.25f);
    EXPECT_EQ(cell.move, tc.move) << "ends only after 0.5 s";
    // The move is cleared only once its time has passed 0.5 s, so a small extra step is needed.
    // The position is then compared exactly: it must be the corner itself, not a value near it.
    board.AdvanceMove(cell, 0.01f);
    EXPECT_EQ(cell.move, MoveNone);
    EXPECT_EQ(cell.x, 200);
    EXPECT_EQ(cell.y, 300);
  }
}

struct FallCase {
  const char* name;
  // Rows run from the top and may be left out or cut short; an E is a hole.
  std::vector<const char*> types;
  std::vector<const char*> chips;
  std::vector<std::string> after;  // chips after two seconds of falling
};

class FallTest : public ::testing::TestWithParam<FallCase> {};

TEST_P(FallTest, ChipsComeToRest) {
  const FallCase& tc = GetParam();
  TestHost host;
  TestBoard board(&host);
  ClearBoard(board);
  PutTypes(board, tc.types);
  PutChips(board, tc.chips);
  // The longest paths here are ten moves, 1.5 s at 0.15 s each, so two seconds leave time to
  // spare. In past_a_hole that is one slide to the left and nine cells straight down.
  Settle(board, 2.0f);
  EXPECT_EQ(ChipsText(board, kBoardRows), Rows(tc.after));
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      const Cell& cell = board.cells[r][c];
      // Only cells that hold a chip are checked for being at rest exactly on their own corner.
      if (cell.chipState == ChipEmpty) continue;
      EXPECT_EQ(cell.move, MoveNone);
      EXPECT_EQ(cell.x, CellX(c));
      EXPECT_EQ(cell.y, CellY(r));
    }
  }
}

// The holes in column 1 of the lock cases close the diagonal way, so the chip stays only because
// of the lock. In onto_tiles the chip passes the tile in row 1 and stops on the one in row 2,
// where the E cells below and to the right leave no way on.
INSTANTIATE_TEST_SUITE_P(
    Boards, FallTest,
    ::testing::Values(
        FallCase{
            "to_the_bottom", {}, {"3"}, {".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "3"}},
        // Resting on a chip, a chip slides on into an empty cell diagonally below.
        FallCase{"slides_off_a_chip",
                 {},
                 {"3", ".", ".", ".", ".", ".", ".", ".", ".", ".", "4"},
                 {".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "43"}},
        // A hole below: the chip slides to the left column (tried before the right one).
        FallCase{"past_a_hole",
                 {".", ".E"},
                 {".3"},
                 {".", ".E", ".", ".", ".", ".", ".", ".", ".", ".", "3"}},
        FallCase{"held_by_holes", {".", "EEE"}, {".3"}, {".3", "EEE"}},
        // An empty locked cell is no slot for a chip, and a locked chip never falls.
        FallCase{"onto_a_lock", {"0E", "1E"}, {"3E", ".E"}, {"3E", ".E"}},
        FallCase{"locked_chip_stays", {"2E", "0E"}, {"3E", ".E"}, {"3E", ".E"}},
        // Chips fall on tiles (codes 3 and 6) like on plain cells.
        FallCase{"onto_tiles", {".", "3", "6"}, {"1", ".", ".", "EE"}, {".", ".", "1", "EE"}}),
    [](const ::testing::TestParamInfo<FallCase>& info) { return std::string(info.param.name); });

TEST(FallTest, DiagonalSlideWaitsWhileTheNeighbourColumnFallsStraight) {
  for (bool neighbourFalls : {false, true}) {
    TestHost host;
    TestBoard board(&host);
    ClearBoard(board);
    PutTypes(board, {".", ".E."});
    PutChips(board, {".3", ".E."});
    // Column 2 is closed below so only the left slide is possible.
    board.cells[1][2].chipState = ChipIdle;
    // The lock keeps this chip from falling in the same pass, so it goes on blocking the right
    // slide.
    board.cells[1][2].type = 1;
    if (neighbourFalls) {
      // The cells below row 5 are empty, so this chip has a straight fall to make in column 0, the
      // column the slide would enter.
      board.cells[5][0].chipState = ChipIdle;
      board.cells[5][0].kind = 4;
    }
    // A single pass with no time advanced shows the decision itself, before any chip has
    // travelled.
    board.Falls();
    EXPECT_EQ(board.cells[0][1].chipState == ChipEmpty, !neighbourFalls)
        << "neighbour falls: " << neighbourFalls;
    if (!neighbourFalls) {
      // The target cell owns the chip from the start of the fall and the old cell is empty at
      // once; only the position still lies at the old corner.
      EXPECT_EQ(board.cells[1][0].move, MoveDownLeft);
      EXPECT_EQ(board.cells[1][0].kind, 3);
      EXPECT_EQ(board.cells[1][0].x, CellX(1)) << "starts from its old cell";
    }
  }
}

// --- generators --------------------------------------------------------------------------------

struct GeneratorCase {
  const char* name;
  const char* types;  // row 3
  // A 1 is a chip at rest, b one that is fading in, and any other character an empty cell.
  const char* chips;  // row 3
  int col;            // the generator
  int target;         // column that gets the chip, -1 none
  // Read only when there is a target, so the cases without one just give 0.
  int move;
};

class GenerateTest : public ::testing::TestWithParam<GeneratorCase> {};

TEST_P(GenerateTest, PicksItsOwnCellThenLeftThenRight) {
  const GeneratorCase& tc = GetParam();
  TestHost host;
  // The new chip is expected to take this kind. The chips already in the row get kind 1, which
  // tells the two apart.
  host.script = {4};
  TestBoard board(&host);
  ClearBoard(board);
  const int row = 3;
  std::string types(tc.types), chips(tc.chips);
  for (size_t c = 0; c < types.size(); ++c) board.cells[row][c].type = CellCodeOf(types[c]);
  for (size_t c = 0; c < chips.size(); ++c) {
    Cell& cell = board.cells[row][c];
    cell.kind = 1;
    cell.chipState = chips[c] == '1' ? ChipIdle : chips[c] == 'b' ? ChipAppearing : ChipEmpty;
  }
  // A copy of the row from before the call, to show that Generate changes no cell but its target.
  Cell before[kBoardCols];
  for (int c = 0; c < kBoardCols; ++c) before[c] = board.cells[row][c];

  EXPECT_EQ(board.Generate(tc.col, row), tc.target >= 0);
  for (int c = 0; c < kBoardCols; ++c) {
    const Cell& cell = board.cells[row][c];
    if (c == tc.target) {
      EXPECT_EQ(cell.chipState, ChipAppearing);
      EXPECT_EQ(cell.move, tc.move);
      EXPECT_EQ(cell.kind, 4);
      // It comes from the cell above the generator.
      EXPECT_EQ(cell.x, CellX(tc.col));
      // The base starts at the same corner as the position, because the move is measured from it.
      // With the generator in column 1 and target 0, the chip goes from column 1, row 2 down and
      // left to column 0, row 3.
      EXPECT_EQ(cell.baseX, CellX(tc.col));
      EXPECT_EQ(cell.y, CellY(row - 1));
      EXPECT_EQ(cell.baseY, CellY(row - 1));
    } else {
      EXPECT_EQ(cell.chipState, before[c].chipState) << "column " << c;
      EXPECT_EQ(cell.move, before[c].move) << "column " << c;
    }
  }
  EXPECT_EQ(host.sounds.size(), tc.target >= 0 ? 1u : 0u);
  if (tc.target >= 0) {
    EXPECT_EQ(host.sounds[0], "newChip.ogg");
  }
}

// A chip fading in on the generator's own cell holds it back even with a free cell beside it, as
// in .b. and 1b. cases. One fading in under a lock does not: with types 2G0 and chips b1. the new
// chip goes to column 2. Tiles and other generators can take a chip from a neighbour; locked cells
// and holes cannot.
INSTANTIATE_TEST_SUITE_P(
    Targets, GenerateTest,
    ::testing::Values(
        GeneratorCase{"own_cell", "0G0", "...", 1, 1, MoveDown},
        GeneratorCase{"left_when_own_is_full", "0G0", ".1.", 1, 0, MoveDownLeft},
        GeneratorCase{"right_when_own_and_left_full", "0G0", "11.", 1, 2, MoveDownRight},
        GeneratorCase{"all_full", "0G0", "111", 1, -1, 0},
        GeneratorCase{"column0_uses_right", "G0", "1.", 0, 1, MoveDownRight},
        GeneratorCase{"column16_uses_left", "...............0G", "................1", 16, 15,
                      MoveDownLeft},
        GeneratorCase{"column16_full", "...............0G", "...............11", 16, -1, 0},
        GeneratorCase{"neighbour_fading_in", "0G0", ".b.", 1, -1, 0},
        GeneratorCase{"own_fading_in", "0G0", "1b.", 1, -1, 0},
        GeneratorCase{"locked_neighbours", "1G5", ".1.", 1, -1, 0},
        GeneratorCase{"fading_in_under_lock_ignored", "2G0", "b1.", 1, 2, MoveDownRight},
        GeneratorCase{"hole_neighbours", "EGE", ".1.", 1, -1, 0},
        GeneratorCase{"tile_neighbour", "3G0", ".1.", 1, 0, MoveDownLeft},
        GeneratorCase{"generator_neighbour", "GG0", ".1.", 1, 0, MoveDownLeft},
        GeneratorCase{"not_a_generator", "000", "...", 1, -1, 0}),
    [](const ::testing::TestParamInfo<GeneratorCase>& info) {
      return std::string(info.param.name);
    });

TEST(FallTest, NothingFallsIntoAGenerator) {
  TestHost host;
  TestBoard board(&host);
  ClearBoard(board);
  PutTypes(board, {"0E", "GE"});
  PutChips(board, {"2E", ".E"});
  // The generator's cell holds no chip, yet it does not count as a slot. With holes in column 1,
  // straight down is the only way the chip above could go.
  EXPECT_FALSE(IsEmptySlot(board.cells[1][0]));
  EXPECT_FALSE(board.StartFall(0, 0, MoveDown));
  // Falls runs the generators too, so after this one call the cell below is filled while the chip
  // above has not moved.
  board.Falls();
  EXPECT_EQ(board.cells[0][0].kind, 2);
  EXPECT_EQ(board.cells[0][0].move, MoveNone);
  EXPECT_EQ(board.cells[1][0].chipState, ChipAppearing) << "the generator fills its own cell";
}

TEST(GenerateTest, TopGeneratorFeedsItsColumnOneCellAtATime) {
  TestHost host;
  TestBoard board(&host);
  ClearBoard(board);
  board.cells[0][0].type = kCellGenerator;
  // Holes all down column 1 leave no diagonal way out, so every new chip has to go down column 0.
  for (int r = 0; r < kBoardRows; ++r) board.cells[r][1].type = kCellHole;
  const float dt = 1.0f / 60.0f;

  // First frame: a chip enters the top cell from above the board.
  board.AdvanceMoves(dt);
  board.Falls();
  board.AdvancePictures(dt);
  EXPECT_EQ(board.cells[0][0].move, MoveDown);
  // Row -1 is the place just above the board. The chip is still exactly there because this frame's
  // moves were advanced before Falls created it.
  EXPECT_EQ(board.cells[0][0].y, CellY(-1));
  EXPECT_EQ(host.sounds, std::vector<std::string>{"newChip.ogg"});

  for (int i = 0; i < 4; ++i) {
    board.AdvanceMoves(dt);
    board.Falls();
    board.AdvancePictures(dt);
  }
  // Four frames are 0.067 s of the 0.15 s move, so the chip is about 17.8 of its 40 pixels down.
  EXPECT_NEAR(board.cells[0][0].y, CellY(-1) + 40.0f * 4 * dt / 0.15f, 0.01);
  EXPECT_EQ(host.sounds.size(), 1u) << "no second chip while the first is still in the cell";

  // At 0.15 s per cell the column is full after about two seconds, and then no chip is added.
  Settle(board, 2.5f);
  for (int r = 0; r < kBoardRows; ++r) {
    EXPECT_NE(board.cells[r][0].chipState, ChipEmpty) << "row " << r;
    EXPECT_EQ(board.cells[r][0].move, MoveNone) << "row " << r;
  }
  // One sound for each new chip, and eleven chips fill the eleven rows.
  EXPECT_EQ(host.sounds.size(), 11u);
  // Another second with the column full must add neither a chip nor a sound.
  Settle(board, 1.0f);
  EXPECT_EQ(host.sounds.size(), 11u);
}

}  // namespace
