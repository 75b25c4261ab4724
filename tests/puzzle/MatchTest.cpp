// SPDX-License-Identifier: GPL-3.0-or-later
// Line marking, the move search and the shuffle.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "BoardText.h"

namespace {

// Drives a TestBoard directly through line marking, the move search, the shuffle and the first
// fill, without running the game. Boards are drawn from small text pictures or set cell by cell on
// a cleared board, and the results are read from the marks, the hint fields and the cells. Marking
// serves the other parts too: it proves that a found move makes a line and that a filled board has
// none. Where the board needs random numbers they come from a TestHost, either scripted, so that
// the test decides which cell is picked, or seeded.
struct MarkCase {
  const char* name;
  std::vector<const char*> chips;
  std::vector<const char*> types;  // empty: all plain
  std::vector<std::string> marks;
};

class MarkMatchesTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkMatchesTest, MarksEveryMaximalLineWhole) {
  // The expected picture needs to show only the top left corner: "###" is padded with 14 dots to
  // 17 columns, and missing rows are added as dots. A line longer than the board would make the
  // unsigned subtraction wrap.
  const MarkCase& tc = GetParam();
  TestBoard board;
  ClearBoard(board);
  PutChips(board, tc.chips);
  PutTypes(board, tc.types);
  // Stale marks must not survive a new marking.
  for (auto& row : board.marks)
    for (bool& m : row) m = true;

  board.MarkMatches();
  std::vector<std::string> expected;
  for (const std::string& line : tc.marks)
    expected.push_back(line + std::string(kBoardCols - line.size(), '.'));
  for (size_t i = expected.size(); i < static_cast<size_t>(kBoardRows); ++i)
    expected.push_back(std::string(kBoardCols, '.'));
  // The whole board is compared, so a mark too many outside the picture fails as well.
  EXPECT_EQ(MarksText(board, kBoardRows), expected);
}

// A line needs three neighbours of one kind, and a cell that breaks it counts for neither side: in
// "00a00" each side keeps two chips and nothing is marked, while in "a000" the run starts after
// the break. Crossing lines are marked as a union, so the L gives five cells. Locks do not break a
// line.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MarkMatchesTest,
    ::testing::Values(MarkCase{"three", {"000"}, {}, {"###"}},
                      MarkCase{"two_is_no_line", {"00.11"}, {}, {""}},
                      MarkCase{"four", {".1111"}, {}, {".####"}},
                      MarkCase{"five", {"22222"}, {}, {"#####"}},
                      MarkCase{"three_then_other_kind", {"0001000"}, {}, {"###.###"}},
                      MarkCase{"right_edge", {"..............333"}, {}, {"..............###"}},
                      MarkCase{"column", {"4", "4", "4", "1"}, {}, {"#", "#", "#", "."}},
                      MarkCase{"bottom_edge",
                               {".", ".", ".", ".", ".", ".", ".", ".", "5", "5", "5"},
                               {},
                               {".", ".", ".", ".", ".", ".", ".", ".", "#", "#", "#"}},
                      MarkCase{"L", {"0..", "0..", "000"}, {}, {"#..", "#..", "###"}},
                      MarkCase{"T", {"000", ".0.", ".0."}, {}, {"###", ".#.", ".#."}},
                      MarkCase{"plus", {".0.", "000", ".0."}, {}, {".#.", "###", ".#."}},
                      MarkCase{"hole_breaks", {"00E0", "1", "E", "1", "1"}, {}, {""}},
                      MarkCase{"empty_breaks", {"00.00"}, {}, {""}},
                      MarkCase{"fading_in_breaks", {"00a00", "a000"}, {}, {".....", ".###"}},
                      MarkCase{"vanishing_breaks", {"0v0"}, {}, {""}},
                      MarkCase{"moving_breaks", {"0m0"}, {}, {""}},
                      MarkCase{"locked_chips_match", {"000"}, {"128"}, {"###"}}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// Random boards of few kinds, with every state that breaks a line, against the rule stated
// plainly: a cell is marked when it lies in a row or column run of three or more matchable chips
// of one kind.
TEST(MarkMatchesRule, RandomBoardsAgreeWithThePlainRule) {
  // The fixed seed makes the boards repeatable, so the round and cell in a failure message can be
  // found again.
  std::mt19937 rng(5);
  // ChipIdle is listed four times out of ten to weight the draw; with all states equally likely,
  // long runs would be rare.
  const int states[] = {ChipIdle,    ChipIdle,     ChipIdle,      ChipIdle,  ChipShining,
                        ChipHovered, ChipSelected, ChipAppearing, ChipEmpty, ChipVanishing};
  // The rule adds the kind test because some chips below get a negative kind, and equal negative
  // kinds must not form a line.
  auto matchable = [](const Cell& c) { return IsMatchable(c) && c.kind >= 0; };
  for (int round = 0; round < 300; ++round) {
    TestBoard board;
    ClearBoard(board);
    // Goes through 1, 2, 3 and 4 kinds. With one kind, only the breaking cells end a run.
    const int kinds = 1 + round % 4;
    for (auto& row : board.cells) {
      for (Cell& cell : row) {
        // About one chip in 40 gets a negative kind: with 3 kinds, 0 to 2 minus 4 gives -4 to -2.
        // The cast comes before the subtraction because the generator's result is unsigned and
        // would wrap.
        cell.kind = static_cast<int>(rng() % kinds) - (rng() % 40 == 0 ? kinds + 1 : 0);
        cell.chipState = states[rng() % std::size(states)];
        // One cell in 30 is a hole; of the others, one in 8 has type 1, a lock, which must not
        // break a line.
        cell.type = rng() % 30 == 0 ? kCellHole : rng() % 8 == 0 ? 1 : kCellPlain;
        cell.move = rng() % 25 == 0 ? MoveDown : MoveNone;
      }
    }
    board.MarkMatches();
    for (int r = 0; r < kBoardRows; ++r) {
      for (int c = 0; c < kBoardCols; ++c) {
        const Cell& here = board.cells[r][c];
        bool expected = false;
        if (matchable(here)) {
          // Takes the column first, while the arrays are indexed row first. OnBoard is asked
          // before any cell is read, so the loops below may step past an edge.
          auto same = [&](int cc, int rr) {
            return OnBoard(cc, rr) && matchable(board.cells[rr][cc]) &&
                   board.cells[rr][cc].kind == here.kind;
          };
          // Each counts the equal neighbours on one side without the cell itself, hence the + 1
          // below: the middle chip of three has left 1 and right 1, which makes 3.
          int left = 0, right = 0, up = 0, down = 0;
          while (same(c - left - 1, r)) ++left;
          while (same(c + right + 1, r)) ++right;
          while (same(c, r - up - 1)) ++up;
          while (same(c, r + down + 1)) ++down;
          expected = left + right + 1 >= 3 || up + down + 1 >= 3;
        }
        ASSERT_EQ(board.marks[r][c], expected) << "round " << round << ", cell " << c << "," << r;
      }
    }
  }
}

// --- the move search ---------------------------------------------------------------------------

// The sixteen patterns as pictures: '0' for the three chips of one kind (A, B, C), '1' for the
// odd chip in cell D, with the side on which the chip that would move into D lies.
struct PatternCase {
  // The value FindMove must leave in hintPattern, and also the entry's index in kPatterns.
  int pattern;
  std::vector<const char*> picture;
  int dx, dy;  // from D to the chip that would move into it
};

// Keep the entries in the order of their numbers, since the search cases look them up by index. In
// pattern 0 the odd chip is at the right end of the top row; the chip below it, dy 1, moves up and
// completes three in a row.
const PatternCase kPatterns[] = {
    {0, {"001", "..0"}, 0, 1},       {1, {"100", "0.."}, 0, 1},
    {2, {"010", ".0."}, 0, 1},       {3, {"0", "0", "1", "0"}, 0, 1},
    {4, {"..0", "001"}, 0, -1},      {5, {"0..", "100"}, 0, -1},
    {6, {".0.", "010"}, 0, -1},      {7, {"0", "1", "0", "0"}, 0, -1},
    {8, {"0.", "0.", "10"}, 1, 0},   {9, {"10", "0.", "0."}, 1, 0},
    {10, {"0.", "10", "0."}, 1, 0},  {11, {"0010"}, 1, 0},
    {12, {".0", ".0", "01"}, -1, 0}, {13, {"01", ".0", ".0"}, -1, 0},
    {14, {".0", "01", ".0"}, -1, 0}, {15, {"0100"}, -1, 0},
};

// Dots leave the cell as it was, so the board must be cleared first. The kinds 2 and 4 only have
// to differ. Nothing checks the bounds: the picture must fit on the board from the given origin.
void Place(TestBoard& board, const std::vector<const char*>& picture, int col, int row) {
  for (size_t y = 0; y < picture.size(); ++y) {
    std::string line(picture[y]);
    for (size_t x = 0; x < line.size(); ++x) {
      if (line[x] == '.') continue;
      Cell& cell = board.cells[row + y][col + x];
      cell.chipState = ChipIdle;
      cell.kind = line[x] == '0' ? 2 : 4;
    }
  }
}

TEST(FindMoveTest, FindsEachPatternAtTheFirstAndLastOriginAndTheSwapMakesALine) {
  // At column 13 and row 7 a picture four cells wide or high just fits: it ends in column 16 or
  // row 10, the last ones.
  const CellPos origins[] = {{0, 0}, {13, 7}, {6, 3}};
  for (const PatternCase& tc : kPatterns) {
    for (CellPos origin : origins) {
      SCOPED_TRACE("pattern " + std::to_string(tc.pattern) + " at " + std::to_string(origin.col) +
                   "," + std::to_string(origin.row));
      TestBoard board;
      ClearBoard(board);
      Place(board, tc.picture, origin.col, origin.row);
      // 99 is no valid column, row or pattern, so the checks below pass only if FindMove wrote all
      // three.
      board.hintCol = board.hintRow = board.hintPattern = 99;

      ASSERT_TRUE(board.FindMove());
      EXPECT_EQ(board.hintPattern, tc.pattern);
      EXPECT_EQ(board.hintCol, origin.col);
      EXPECT_EQ(board.hintRow, origin.row);

      // Carrying the move out really makes a line of three.
      int dCol = -1, dRow = -1;
      for (size_t y = 0; y < tc.picture.size(); ++y)
        for (size_t x = 0; tc.picture[y][x]; ++x)
          if (tc.picture[y][x] == '1') dCol = origin.col + x, dRow = origin.row + y;
      // The swap is done on the cells at once, without movement, so the chips stand still and can
      // be marked straight away.
      SwapChips(board.cells[dRow][dCol], board.cells[dRow + tc.dy][dCol + tc.dx]);
      board.MarkMatches();
      int marked = 0;
      for (auto& row : board.marks)
        for (bool m : row) marked += m;
      // Exactly three: the odd chip, now in the neighbour's place, must not be marked.
      EXPECT_EQ(marked, 3);
    }
  }
}

struct SearchCase {
  const char* name;
  // An index into kPatterns.
  int pattern;
  int col, row;
  // A change to one cell of the picture before the search: 'L' locks it, 'a' makes it fade in,
  // 'm' makes it move, 'v' makes it vanish; index into the picture's chips in reading order.
  char change;
  // Has no effect when change is a blank.
  int changed;
  bool found;
};

class FindMoveCaseTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindMoveCaseTest, OriginRangeAndMovableCells) {
  const SearchCase& tc = GetParam();
  TestBoard board;
  ClearBoard(board);
  const PatternCase& p = kPatterns[tc.pattern];
  Place(board, p.picture, tc.col, tc.row);
  int index = 0;
  for (size_t y = 0; y < p.picture.size(); ++y) {
    for (size_t x = 0; p.picture[y][x]; ++x) {
      if (p.picture[y][x] == '.') continue;
      // Counts the chips and skips the dots. In pattern 0 the chips 0 and 1 are the pair that
      // stays, 2 is the odd chip and 3 is the one that would move.
      if (index++ != tc.changed) continue;
      Cell& cell = board.cells[tc.row + y][tc.col + x];
      if (tc.change == 'L') cell.type = 1;
      if (tc.change == 'a') cell.chipState = ChipAppearing;
      if (tc.change == 'm') cell.move = MoveDown;
      if (tc.change == 'v') cell.chipState = ChipVanishing;
    }
  }
  EXPECT_EQ(board.FindMove(), tc.found);
  // After a failed search the hint must be cleared, so that no earlier one is left to show.
  if (!tc.found) {
    EXPECT_EQ(board.hintCol, -1);
    EXPECT_EQ(board.hintRow, -1);
    EXPECT_EQ(board.hintPattern, -1);
  }
}

// The pictures at column 15, column 16, row 8 and row 10 lie wholly on the board and are still not
// found, because the search does not take origins that far out. A lock on any chip of the pattern
// rules it out, even on chip 0, which would not move itself. A chip fading in counts here, though
// it breaks a line in marking.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindMoveCaseTest,
    ::testing::Values(SearchCase{"column0_found", 3, 0, 0, ' ', 0, true},
                      SearchCase{"column13_found", 3, 13, 0, ' ', 0, true},
                      SearchCase{"column15_not_found", 3, 15, 0, ' ', 0, false},
                      SearchCase{"column16_not_found", 7, 16, 2, ' ', 0, false},
                      SearchCase{"row7_found", 11, 0, 7, ' ', 0, true},
                      SearchCase{"row10_not_found", 11, 0, 10, ' ', 0, false},
                      SearchCase{"row8_not_found", 0, 4, 8, ' ', 0, false},
                      SearchCase{"locked_odd_chip", 0, 4, 4, 'L', 2, false},
                      SearchCase{"locked_line_chip", 0, 4, 4, 'L', 0, false},
                      SearchCase{"fading_in_counts", 0, 4, 4, 'a', 0, true},
                      SearchCase{"moving_does_not", 0, 4, 4, 'm', 1, false},
                      SearchCase{"vanishing_does_not", 0, 4, 4, 'v', 3, false}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(FindMoveTest, BoardWithoutMovesHasNone) {
  TestBoard board;
  ClearBoard(board);
  FillWithoutMoves(board);
  // Checks the fixture first: the board must hold no ready line before the missing move means
  // anything.
  board.MarkMatches();
  EXPECT_EQ(MarksText(board, kBoardRows),
            std::vector<std::string>(kBoardRows, std::string(kBoardCols, '.')));
  EXPECT_FALSE(board.FindMove());
}

// --- the shuffle -------------------------------------------------------------------------------

TEST(ShuffleTest, SwapsThePickedChipWithItsRightOrLowerNeighbour) {
  struct Case {
    // Handed out by the host in this order; side 1 picks the right neighbour and side 0 the lower
    // one.
    std::deque<int> random;  // column, row, side
    int col, row, ncol, nrow, move, nmove;
  };
  const Case cases[] = {
      {{4, 5, 1}, 4, 5, 5, 5, MoveRight, MoveLeft},
      {{4, 5, 0}, 4, 5, 4, 6, MoveDown, MoveUp},
  };
  for (const Case& tc : cases) {
    TestHost host;
    host.script = tc.random;
    TestBoard board(&host);
    ClearBoard(board);
    FillWithoutMoves(board);
    // Read before the shuffle, which exchanges the two chips between their cells.
    int kind = board.cells[tc.row][tc.col].kind, nkind = board.cells[tc.nrow][tc.ncol].kind;
    // Starts above zero so that the reset by Shuffle can be seen.
    board.noMoveTime = 0.3f;
    board.Shuffle();
    EXPECT_EQ(board.noMoveTime, 0);
    // The picked chip now belongs to the neighbour's cell and moves there from its own.
    EXPECT_EQ(board.cells[tc.nrow][tc.ncol].kind, kind);
    EXPECT_EQ(board.cells[tc.nrow][tc.ncol].move, tc.move);
    EXPECT_EQ(board.cells[tc.row][tc.col].kind, nkind);
    EXPECT_EQ(board.cells[tc.row][tc.col].move, tc.nmove);
  }
}

TEST(ShuffleTest, EdgeNeighbourIsThePickedCellAndNothingMoves) {
  TestHost host;
  // Column 17 does not exist, so the picked cell serves as its own neighbour. The waiting time is
  // reset all the same.
  host.script = {16, 3, 1};  // right neighbour of the last column
  TestBoard board(&host);
  ClearBoard(board);
  FillWithoutMoves(board);
  board.noMoveTime = 0.3f;
  board.Shuffle();
  EXPECT_EQ(board.cells[3][16].move, MoveNone);
  EXPECT_EQ(board.noMoveTime, 0);
}

TEST(ShuffleTest, WithoutAMovablePairOneMatchableChipIsTakenOff) {
  TestHost host;
  // Ten failed tries on empty cells, then the chip at (2, 7).
  for (int i = 0; i < 10; ++i) host.script.insert(host.script.end(), {9, 9, 1});
  // This last pick takes only a column and a row, with no side, so the chip is cells[7][2].
  host.script.insert(host.script.end(), {2, 7});
  TestBoard board(&host);
  ClearBoard(board);
  board.cells[7][2].chipState = ChipIdle;
  board.cells[7][2].type = 1;  // locked: matchable, not movable
  board.Shuffle();
  EXPECT_TRUE(board.marks[7][2]);
  EXPECT_EQ(board.cells[7][2].chipState, ChipVanishing);
  // The lock takes the removal: it pays 3 points, and the chip stays on the board and is idle
  // again.
  board.RemoveMarked();
  EXPECT_EQ(board.score, 3);
  EXPECT_EQ(board.cells[7][2].chipState, ChipIdle);

  // While that lock breaks, the same pick takes nothing: its chip stays on the lock.
  for (int i = 0; i < 10; ++i) host.script.insert(host.script.end(), {9, 9, 1});
  host.script.insert(host.script.end(), {2, 7});
  board.Shuffle();
  // Would raise the score again if the second shuffle had marked the chip.
  board.RemoveMarked();
  EXPECT_EQ(board.cells[7][2].chipState, ChipIdle);
  EXPECT_EQ(board.score, 3);
}

TEST(ShuffleTest, RunsOnlyAfterASecondOfPlayAndAQuarterSecondWithoutMoves) {
  struct Case {
    float elapsed;
    int frames;
    int shuffles;
  };
  // Each frame adds 0.1 s without a move: two frames reach 0.2 and are too few, three reach 0.3
  // and pass the quarter second. The shuffle sets the time back to 0, so the second one comes
  // after three more frames. With 0.5 s played, even ten frames bring none.
  const Case cases[] = {{0.5f, 10, 0}, {1.5f, 2, 0}, {1.5f, 3, 1}, {1.5f, 6, 2}};
  for (const Case& tc : cases) {
    TestHost host;
    TestBoard board(&host);
    ClearBoard(board);
    FillWithoutMoves(board);
    board.elapsed = tc.elapsed;
    board.noMoveTime = 0;
    for (int i = 0; i < tc.frames; ++i) {
      board.NoMoveStep(0.1f);
      FillWithoutMoves(board);  // the shuffled chips stand still again, still without a move
    }
    EXPECT_EQ(board.shuffles, tc.shuffles) << "elapsed " << tc.elapsed << " frames " << tc.frames;
  }
}

// --- the first fill ----------------------------------------------------------------------------

TEST(FillBoardTest, LeavesNoLineAmongStillChipsAndEveryChipFadesIn) {
  // Several seeds, since a single one could avoid lines by luck.
  for (uint32_t seed : {1u, 2u, 3u, 42u, 1234u}) {
    TestHost host(seed);
    TestBoard board(&host);
    // All cells start as 0, plain; two holes, one cell of type 4 and a generator in the top row
    // are then mixed in.
    CellType grid[kBoardRows][kBoardCols] = {};
    grid[0][0] = grid[5][5] = kCellHole;
    grid[2][3] = 4;
    grid[0][8] = kCellGenerator;
    // The cell types must be in place before the fill, which leaves the holes empty.
    board.SetUpCells(grid);
    board.FillBoard();
    for (auto& row : board.cells) {
      for (Cell& cell : row) {
        if (cell.type == kCellHole) {
          EXPECT_EQ(cell.chipState, ChipEmpty);
        } else {
          EXPECT_EQ(cell.chipState, ChipAppearing);
          EXPECT_GE(cell.kind, 0);
          EXPECT_LT(cell.kind, kChipKinds);
          // Needed for the check below: chips that are fading in break a line, so without this
          // MarkMatches would mark nothing and the test would pass on any fill.
          cell.chipState = ChipIdle;  // as it will be after its fade
        }
      }
    }
    board.MarkMatches();
    EXPECT_EQ(MarksText(board, kBoardRows),
              std::vector<std::string>(kBoardRows, std::string(kBoardCols, '.')))
        << "seed " << seed;
  }
}

}  // namespace
