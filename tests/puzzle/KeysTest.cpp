// SPDX-License-Identifier: GPL-3.0-or-later
// The board played with the keys: the cursor over playable cells, picks and drops, swaps that
// follow the rules of a click, the bonuses aimed with the cursor and the hint key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardText.h"

namespace {

// One frame's keys, written as the player presses them: 'L', 'R', 'U', 'D' arrows, ' ' Space
// (or Enter), 'x' Escape, '1' and '2' the meters, 'h' the hint key, 'm' a mouse movement.
FrameInput Keys(char key) {
  FrameInput in;
  in.x = in.y = -1;  // the pointer away from the board
  switch (key) {
    case 'L':
      in.arrow = MoveLeft;
      break;
    case 'R':
      in.arrow = MoveRight;
      break;
    case 'U':
      in.arrow = MoveUp;
      break;
    case 'D':
      in.arrow = MoveDown;
      break;
    case ' ':
      in.pick = true;
      break;
    case 'x':
      in.cancel = true;
      break;
    case '1':
      in.meterKey = 100;
      break;
    case '2':
      in.meterKey = 200;
      break;
    case 'h':
      in.hintKey = true;
      break;
    case 'm':
      in.pointerMoved = true;
      break;
  }
  return in;
}

void PressKeys(TestBoard& board, const std::string& keys) {
  for (char k : keys) board.HandleInput(Keys(k));
}

// A click on a cell's middle: the press, and the release a frame later.
void Click(TestBoard& board, CellPos p) {
  FrameInput in;
  in.x = CellX(p.col) + 20;
  in.y = CellY(p.row) + 20;
  in.leftDown = in.leftHeld = true;
  board.HandleInput(in);
  in.leftDown = in.leftHeld = false;
  in.leftUp = true;
  board.HandleInput(in);
}

// The chip P at (4, 6) makes a line when swapped up or left; swaps right or down are refused.
void SetUpSwapBoard(TestBoard& board) {
  ClearBoard(board);
  FillWithoutMoves(board);
  board.cells[5][2].kind = board.cells[5][3].kind = board.cells[6][4].kind = 0;
}
// From a level's first key to P picked: the cursor shown on (8, 5), four cells left, one down,
// Space.
const char* const kToP = "LLLLLD ";

struct CursorCase {
  const char* name;
  std::vector<const char*> types;  // rows from the top; the rest plain
  std::string keys;
  int col, row;  // where the cursor stands after the keys
  bool shown;
};

class CursorTest : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorTest, MovesOverPlayableCells) {
  const CursorCase& tc = GetParam();
  TestHost host;
  TestBoard board(&host);
  ClearBoard(board);
  FillWithoutMoves(board);
  PutTypes(board, tc.types);
  EXPECT_FALSE(board.CursorShown());
  PressKeys(board, tc.keys);
  EXPECT_EQ(board.CursorShown(), tc.shown);
  EXPECT_EQ(board.Cursor().col, tc.col);
  EXPECT_EQ(board.Cursor().row, tc.row);
  // Moving the cursor picks nothing and moves no chip.
  EXPECT_EQ(board.clickCount, 0);
  for (const auto& row : board.cells)
    for (const Cell& cell : row) EXPECT_EQ(cell.move, MoveNone);
}

// Row 5 of a board with holes: "EE0000E0E0EEE000E" and so on; (8, 5) is the middle cell.
INSTANTIATE_TEST_SUITE_P(
    Cases, CursorTest,
    ::testing::Values(
        CursorCase{"first_arrow_only_shows_it", {}, "R", 8, 5, true},
        CursorCase{"first_key_of_any_kind_only_shows_it", {}, " ", 8, 5, true},
        CursorCase{"later_arrows_move_one_cell", {}, "RRUL", 8, 4, true},
        CursorCase{"down_and_left", {}, "LDDL", 7, 7, true},
        CursorCase{"over_a_hole", {"", "", "", "", "", "000000000E0000000"}, "LR", 10, 5, true},
        CursorCase{
            "over_several_holes", {"", "", "", "", "", "0000000000EEE0000"}, "LRR", 13, 5, true},
        CursorCase{"up_over_holes",
                   {"", "", "00000000000000000", "00000000E", "00000000E"},
                   "LU",
                   8,
                   2,
                   true},
        CursorCase{"onto_locks_and_generators",
                   {"", "", "", "", "GGGGGGGGG", "000000008"},
                   "LUD",
                   8,
                   5,
                   true},
        CursorCase{"stops_at_the_right_edge", {}, "RRRRRRRRRRRR", 16, 5, true},
        CursorCase{"stops_at_the_top_edge", {}, "UUUUUUUUU", 8, 0, true},
        CursorCase{"stops_before_holes_up_to_the_edge",
                   {"", "", "", "", "", "0000000000000EEEE"},
                   "LRRRRRRR",
                   12,
                   5,
                   true},
        // Holes at (8, 5) and all round it as in the level with a hole in the middle: the
        // nearest playable cells are the four diagonal ones, and reading order takes (7, 4).
        CursorCase{"middle_is_a_hole",
                   {"", "", "", "", "00000000E", "0000000EEE", "00000000E"},
                   "D",
                   7,
                   4,
                   true},
        CursorCase{
            "middle_is_a_hole_far_from_the_rest",
            {"EEEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEEE",
             "EEEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEEE", "EEEEEEEEEEEE0EEEE",
             "EEEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEEE"},
            "LLU",
            12,
            7,
            true},
        // A mouse movement hides it; the next key brings it back where it was.
        CursorCase{"mouse_hides_it", {}, "RRm", 9, 5, false},
        CursorCase{"next_key_after_the_mouse_only_shows_it", {}, "RRmD", 9, 5, true},
        CursorCase{"then_it_moves_again", {}, "RRmDD", 9, 6, true}),
    [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

TEST(CursorTest, ANewOrRestoredLevelHidesItAndStartsItInTheMiddle) {
  for (bool restore : {false, true}) {
    TestHost host;
    TestBoard board(&host);
    SetUpSwapBoard(board);
    PressKeys(board, "RLLUU");
    ASSERT_EQ(board.Cursor().col, 6);
    if (restore)
      ASSERT_TRUE(board.Restore(board.Snapshot()));
    else
      board.ResetLevelState(1);
    EXPECT_FALSE(board.CursorShown()) << "restore " << restore;
    PressKeys(board, "U");
    EXPECT_EQ(board.Cursor().col, 8) << "restore " << restore;
    EXPECT_EQ(board.Cursor().row, 5) << "restore " << restore;
  }
}

TEST(PickTest, SpaceOrEnterPicksAsAClickDoesAndDropsTheSameWay) {
  TestHost host;
  TestBoard board(&host);
  SetUpSwapBoard(board);
  PressKeys(board, kToP);
  EXPECT_EQ(board.Cursor().col, 4);
  EXPECT_EQ(board.Cursor().row, 6);
  EXPECT_EQ(board.clickCount, 1);
  EXPECT_EQ(board.firstCell.col, 4);
  EXPECT_EQ(board.firstCell.row, 6);
  EXPECT_EQ(board.cells[6][4].chipState, ChipSelected);
  EXPECT_TRUE(board.PickedAt({4, 6}));
  EXPECT_TRUE(board.TakesEscape());

  // The same picture a mouse click leaves.
  TestHost clickHost;
  TestBoard clicked(&clickHost);
  SetUpSwapBoard(clicked);
  Click(clicked, {4, 6});
  EXPECT_EQ(board.cells[6][4].chipState, clicked.cells[6][4].chipState);
  EXPECT_EQ(board.cells[6][4].layerState, clicked.cells[6][4].layerState);

  // Space again on the picked chip drops it, as a second click on it does (and the chip shows
  // the pointer's shine the click leaves).
  PressKeys(board, " ");
  Click(clicked, {4, 6});
  EXPECT_EQ(board.clickCount, 0);
  EXPECT_EQ(board.cells[6][4].chipState, ChipHovered);
  EXPECT_EQ(board.cells[6][4].chipState, clicked.cells[6][4].chipState);
  EXPECT_EQ(board.cells[6][4].layerState, clicked.cells[6][4].layerState);
  EXPECT_FALSE(board.TakesEscape());

  PressKeys(board, " x");  // picked, then Escape drops it
  EXPECT_EQ(board.clickCount, 0);
  EXPECT_EQ(board.cells[6][4].chipState, ChipIdle);
  EXPECT_EQ(board.cells[6][4].layerState, LayerSteady);
  EXPECT_FALSE(board.TakesEscape());
  // Escape with nothing picked is the screen's (the submenu): the board does nothing with it.
  TestBoard before = board;
  PressKeys(board, "x");
  EXPECT_EQ(ChipsText(board, kBoardRows), ChipsText(before, kBoardRows));
  EXPECT_EQ(board.clickCount, 0);
}

TEST(PickTest, AChipAClickCouldNotTakeIsNotPicked) {
  struct Case {
    const char* name;
    std::vector<const char*> types;
  };
  for (const Case& tc : {Case{"locked", {"", "", "", "", "", "000000002"}},
                         Case{"two_layer_lock", {"", "", "", "", "", "000000005"}}}) {
    TestHost host;
    TestBoard board(&host);
    SetUpSwapBoard(board);
    PutTypes(board, tc.types);
    PressKeys(board, "R ");
    EXPECT_EQ(board.clickCount, 0) << tc.name;
    EXPECT_NE(board.cells[5][8].chipState, ChipSelected) << tc.name;
  }
  // A moving chip either.
  TestHost host;
  TestBoard board(&host);
  SetUpSwapBoard(board);
  board.cells[5][8].move = MoveDown;
  PressKeys(board, "R ");
  EXPECT_EQ(board.clickCount, 0);
}

// After a pick at P an arrow tries the swap with P's neighbour; the same as a click on P and a
// click on that neighbour, to the last field of every cell.
struct SwapCase {
  const char* name;
  char arrow;
  char prep;  // 'N' the chip above P locked, 'E' a hole left of P, ' ' nothing
  // The move codes in P's cell and the neighbour's afterwards (a swap carried out has already
  // exchanged the chips: P's cell holds the neighbour coming in).
  int pMove, otherMove;
  CellPos other;
  int clickCount;
};

class KeySwapTest : public ::testing::TestWithParam<SwapCase> {};

TEST_P(KeySwapTest, AnArrowAfterAPickIsAClickOnThatNeighbour) {
  const SwapCase& tc = GetParam();
  TestHost keyHost, clickHost;
  TestBoard keys(&keyHost), clicks(&clickHost);
  for (TestBoard* b : {&keys, &clicks}) {
    SetUpSwapBoard(*b);
    b->idleTime = 4;
    if (tc.prep == 'N') b->cells[5][4].type = 2;
    if (tc.prep == 'E') {
      b->cells[6][3].type = kCellHole;
      b->cells[6][3].chipState = ChipEmpty;
    }
  }
  PressKeys(keys, kToP);
  ASSERT_EQ(keys.clickCount, 1);
  PressKeys(keys, std::string(1, tc.arrow));
  Click(clicks, {4, 6});
  Click(clicks, tc.other);

  EXPECT_EQ(keys.cells[6][4].move, tc.pMove);
  EXPECT_EQ(keys.At(tc.other).move, tc.otherMove);
  EXPECT_EQ(keys.clickCount, tc.clickCount);
  EXPECT_EQ(ChipsText(keys, kBoardRows), ChipsText(clicks, kBoardRows));
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      const Cell &k = keys.cells[r][c], &m = clicks.cells[r][c];
      EXPECT_EQ(k.move, m.move) << c << "," << r;
      EXPECT_EQ(k.chipState, m.chipState) << c << "," << r;
      EXPECT_EQ(k.layerState, m.layerState) << c << "," << r;
      EXPECT_EQ(k.kind, m.kind) << c << "," << r;
    }
  }
  EXPECT_EQ(keys.clickCount, clicks.clickCount);
  EXPECT_EQ(keys.dragging, clicks.dragging);
  EXPECT_FLOAT_EQ(keys.idleTime, clicks.idleTime);
  // The cursor stays on its cell whatever became of the swap.
  EXPECT_EQ(keys.Cursor().col, 4);
  EXPECT_EQ(keys.Cursor().row, 6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeySwapTest,
    ::testing::Values(SwapCase{"up_makes_a_line", 'U', ' ', MoveDown, MoveUp, {4, 5}, 0},
                      SwapCase{"left_makes_a_line", 'L', ' ', MoveRight, MoveLeft, {3, 6}, 0},
                      SwapCase{"right_wobbles", 'R', ' ', WobbleRight, WobbleLeft, {5, 6}, 0},
                      SwapCase{"down_wobbles", 'D', ' ', WobbleDown, WobbleUp, {4, 7}, 0},
                      // A click on a locked chip or a hole does nothing: the pick stays.
                      SwapCase{"toward_a_locked_chip", 'U', 'N', MoveNone, MoveNone, {4, 5}, 1},
                      SwapCase{"toward_a_hole", 'L', 'E', MoveNone, MoveNone, {3, 6}, 1}),
    [](const ::testing::TestParamInfo<SwapCase>& info) { return std::string(info.param.name); });

TEST(KeySwapTest, AChipTheMousePickedSwapsWithTheArrowsDirection) {
  // Picked with a click near its corner, where a click on the chip below would read as a drag to
  // the side: the arrow goes where it points.
  TestHost host;
  TestBoard board(&host);
  SetUpSwapBoard(board);
  FrameInput in;
  in.x = CellX(4) + 3;
  in.y = CellY(6) + 3;
  in.leftDown = in.leftHeld = true;
  board.HandleInput(in);
  in.leftDown = in.leftHeld = false;
  in.leftUp = true;
  board.HandleInput(in);
  ASSERT_EQ(board.clickCount, 1);
  PressKeys(board, "D");  // the cursor comes up on the picked chip
  EXPECT_EQ(board.Cursor().col, 4);
  EXPECT_EQ(board.Cursor().row, 6);
  EXPECT_EQ(board.clickCount, 1);
  PressKeys(board, "D");
  EXPECT_EQ(board.cells[6][4].move, WobbleDown);
  EXPECT_EQ(board.cells[7][4].move, WobbleUp);
}

TEST(KeySwapTest, AtTheEdgeTheArrowDoesNothing) {
  TestHost host;
  TestBoard board(&host);
  SetUpSwapBoard(board);
  PressKeys(board, "RRRRRRRRRR ");
  ASSERT_EQ(board.Cursor().col, 16);
  ASSERT_EQ(board.clickCount, 1);
  PressKeys(board, "R");
  EXPECT_EQ(board.clickCount, 1);
  EXPECT_EQ(board.cells[5][16].move, MoveNone);
  EXPECT_EQ(board.cells[5][16].chipState, ChipSelected);
}

// The bonuses on a board without moves; the frames run whole, as the game runs them.
struct KeyBonusBoard {
  TestHost host;
  TestBoard board{&host};

  KeyBonusBoard() {
    ClearBoard(board);
    FillWithoutMoves(board);
    board.cells[0][16].type = 3;
    board.timeLeft = 100;
  }
  void Frame(char key) { board.Update(1.0f / 60.0f, Keys(key)); }
  void Frames(const std::string& keys) {
    for (char k : keys) Frame(k);
  }
};

TEST(KeyBonusTest, KeyOneArmsTheFireAndSpaceShootsWhereTheCursorStands) {
  KeyBonusBoard b;
  b.board.fireCharge = 30;
  b.Frame('1');
  EXPECT_TRUE(b.board.fireArmed);
  EXPECT_TRUE(b.board.CursorShown());  // the key brought the cursor up to aim with
  EXPECT_EQ(b.host.sounds.back(), "setFire.ogg");
  // While the bonus waits the arrows move the cursor; no chip gets picked.
  b.Frames("RRU ");
  EXPECT_EQ(b.board.clickCount, 0);
  EXPECT_FALSE(b.board.fireArmed);
  EXPECT_TRUE(b.board.blastPending);
  EXPECT_EQ(b.board.bangCol, 10);
  EXPECT_EQ(b.board.bangRow, 4);
  EXPECT_EQ(b.host.sounds.back(), "deleteFire.ogg");
}

TEST(KeyBonusTest, SpaceOnACellWithoutAMatchableChipKeepsTheBonusArmed) {
  KeyBonusBoard b;
  b.board.fireCharge = 30;
  b.board.cells[5][9].type = kCellHole;
  b.board.cells[5][9].chipState = ChipEmpty;
  b.board.cells[5][10].chipState = ChipVanishing;
  b.Frames("1");
  b.board.cursor = {9, 5};  // a hole: the arrows would pass it by
  b.Frames(" ");
  EXPECT_TRUE(b.board.fireArmed);
  b.Frames("R ");
  EXPECT_EQ(b.board.Cursor().col, 10);
  EXPECT_TRUE(b.board.fireArmed);
  EXPECT_FALSE(b.board.blastPending);
}

TEST(KeyBonusTest, KeyTwoArmsTheLightAndSpaceStartsItsWalkAtTheCursor) {
  KeyBonusBoard b;
  b.board.lightKind = 2;
  b.board.lightCharges[2] = 35;
  b.Frames("LL2");
  EXPECT_TRUE(b.board.lightArmed);
  b.Frames("D ");
  EXPECT_TRUE(b.board.lightRunning);
  EXPECT_EQ(b.board.lightSteps, 15);
  EXPECT_EQ(b.board.walkCol, 7);
  EXPECT_EQ(b.board.walkRow, 6);
}

TEST(KeyBonusTest, EscapePutsAnArmedBonusDownButNotARunningLight) {
  KeyBonusBoard b;
  b.board.fireCharge = 30;
  b.Frame('1');
  EXPECT_TRUE(b.board.TakesEscape());
  b.Frame('x');
  EXPECT_FALSE(b.board.fireArmed);
  EXPECT_FALSE(b.board.TakesEscape());

  b.board.lightCharges[b.board.lightKind] = 35;
  b.Frame('2');
  EXPECT_TRUE(b.board.TakesEscape());
  b.Frame('x');
  EXPECT_FALSE(b.board.lightArmed);

  b.Frames("2 ");
  ASSERT_TRUE(b.board.lightRunning);
  EXPECT_FALSE(b.board.TakesEscape());  // the run is under way: Escape is the submenu's
}

TEST(HintKeyTest, ShowsTheArrowsAtOnceAndPutsTheCursorOnTheChipThatMoves) {
  // A move of pattern 0 with its origin at (5, 2): two chips of kind 0 at (5, 2) and (6, 2), the
  // odd one at (7, 3) below cell D (7, 2).
  TestHost host;
  TestBoard board(&host);
  ClearBoard(board);
  FillWithoutMoves(board);
  board.cells[2][5].kind = board.cells[2][6].kind = board.cells[3][7].kind = 0;
  board.cells[0][16].type = 3;
  board.timeLeft = 100;
  ASSERT_TRUE(board.FindMove());
  ASSERT_EQ(board.hintPattern, 0);
  ASSERT_EQ(board.hintCol, 5);
  ASSERT_EQ(board.hintRow, 2);
  int arrow;
  float x, y;
  uint32_t colour;
  ASSERT_FALSE(board.HintArrow(arrow, x, y, colour));

  PressKeys(board, "RR ");  // a pick elsewhere is dropped by the hint
  ASSERT_EQ(board.clickCount, 1);
  PressKeys(board, "h");
  EXPECT_EQ(board.clickCount, 0);
  EXPECT_TRUE(board.CursorShown());
  EXPECT_EQ(board.Cursor().col, 7);
  EXPECT_EQ(board.Cursor().row, 3);
  ASSERT_TRUE(board.HintArrow(arrow, x, y, colour));
  EXPECT_EQ(colour, 0xFFFFFFFFu);  // already faded in
  EXPECT_EQ(arrow, 0);
  EXPECT_EQ(x, CellX(7));
  EXPECT_EQ(y, CellY(2));

  // Space and the arrow toward D make the hinted swap.
  PressKeys(board, " U");
  EXPECT_EQ(board.cells[2][7].move, MoveUp);
  EXPECT_EQ(board.cells[3][7].move, MoveDown);
  EXPECT_EQ(board.idleTime, 0);
}

TEST(HintKeyTest, WithNoMoveKnownTheCursorStillComesUp) {
  TestHost host;
  TestBoard board(&host);
  ClearBoard(board);
  FillWithoutMoves(board);
  ASSERT_FALSE(board.FindMove());
  PressKeys(board, "h");
  EXPECT_TRUE(board.CursorShown());
  EXPECT_EQ(board.Cursor().col, 8);
  EXPECT_EQ(board.Cursor().row, 5);
  EXPECT_GE(board.idleTime, 7.5f);
}

}  // namespace
