// SPDX-License-Identifier: GPL-3.0-or-later
// The player's clicks and drags: selection, swap directions, refused swaps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardText.h"

namespace {

// The chip P at (4, 6) makes a line when swapped up or left; swaps right or down are refused.
void SetUpSwapBoard(TestBoard& board) {
  ClearBoard(board);
  FillWithoutMoves(board);
  board.cells[5][2].kind = board.cells[5][3].kind = board.cells[6][4].kind = 0;
}

struct Frame {
  float x, y;
  char button;  // 'd' left goes down, 'h' left held, 'u' left released, 'r' right held, ' ' none
};

struct Expect {
  int col, row, move;
};

struct InputCase {
  const char* name;
  char prep;  // 'F' fire armed, 'L' P locked, 'N' the cell above P locked, ' ' nothing
  std::vector<Frame> frames;
  std::vector<Expect> moves;  // every other cell around P stands still
  int clickCount;
};

FrameInput ToInput(const Frame& f) {
  FrameInput in;
  in.x = f.x;
  in.y = f.y;
  in.leftDown = f.button == 'd';
  in.leftHeld = f.button == 'd' || f.button == 'h';
  in.leftUp = f.button == 'u';
  in.rightHeld = f.button == 'r';
  return in;
}

class HandleInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(HandleInputTest, SwapsInTheDirectionOfTheDragOrClick) {
  const InputCase& tc = GetParam();
  TestHost host;
  TestBoard board(&host);
  SetUpSwapBoard(board);
  board.MarkMatches();
  ASSERT_EQ(MarksText(board, kBoardRows),
            std::vector<std::string>(kBoardRows, std::string(kBoardCols, '.')));
  if (tc.prep == 'F') board.fireArmed = true;
  if (tc.prep == 'L') board.cells[6][4].type = 1;
  if (tc.prep == 'N') board.cells[5][4].type = 2;

  for (const Frame& f : tc.frames) board.HandleInput(ToInput(f));

  const CellPos around[] = {{4, 6}, {4, 5}, {3, 6}, {5, 6}, {4, 7}};
  for (CellPos p : around) {
    int expected = MoveNone;
    for (const Expect& e : tc.moves)
      if (e.col == p.col && e.row == p.row) expected = e.move;
    EXPECT_EQ(board.cells[p.row][p.col].move, expected) << "cell " << p.col << "," << p.row;
  }
  EXPECT_EQ(board.clickCount, tc.clickCount);
}

// P's centre is (240, 360); cells are 40 pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandleInputTest,
    ::testing::Values(
        // Drags: the swap is tried as soon as the pointer is more than 10 pixels away.
        InputCase{"drag_up_11",
                  ' ',
                  {{240, 360, 'd'}, {240, 349, 'h'}},
                  {{4, 6, MoveDown}, {4, 5, MoveUp}},
                  0},
        InputCase{"drag_up_10", ' ', {{240, 360, 'd'}, {240, 350, 'h'}}, {}, 1},
        InputCase{"drag_right_11_refused",
                  ' ',
                  {{240, 360, 'd'}, {251, 360, 'h'}},
                  {{4, 6, WobbleRight}, {5, 6, WobbleLeft}},
                  0},
        InputCase{"drag_right_10", ' ', {{240, 360, 'd'}, {250, 360, 'h'}}, {}, 1},
        InputCase{"drag_left_11",
                  ' ',
                  {{240, 360, 'd'}, {229, 360, 'h'}},
                  {{4, 6, MoveRight}, {3, 6, MoveLeft}},
                  0},
        InputCase{"drag_down_11_refused",
                  ' ',
                  {{240, 360, 'd'}, {240, 371, 'h'}},
                  {{4, 6, WobbleDown}, {4, 7, WobbleUp}},
                  0},
        InputCase{"diagonal_drag_is_horizontal",
                  ' ',
                  {{240, 360, 'd'}, {255, 390, 'h'}},
                  {{4, 6, WobbleRight}, {5, 6, WobbleLeft}},
                  0},
        InputCase{"drag_after_release_does_nothing",
                  ' ',
                  {{240, 360, 'd'}, {240, 360, 'u'}, {240, 330, ' '}},
                  {},
                  1},
        InputCase{"drag_toward_a_locked_chip",
                  'N',
                  {{240, 360, 'd'}, {240, 340, 'h'}, {240, 320, 'h'}},
                  {},
                  1},
        // Click and click: decided by the offset from the first click's point.
        InputCase{"click_then_click_above",
                  ' ',
                  {{240, 360, 'd'}, {240, 360, 'u'}, {240, 320, 'd'}},
                  {{4, 6, MoveDown}, {4, 5, MoveUp}},
                  0},
        InputCase{"click_then_click_above_within_10",
                  ' ',
                  {{240, 342, 'd'}, {240, 342, 'u'}, {240, 335, 'd'}},
                  {},
                  1},
        InputCase{"click_below_far_to_the_side",
                  ' ',
                  {{222, 345, 'd'}, {222, 345, 'u'}, {250, 390, 'd'}},
                  {{4, 6, WobbleRight}, {5, 6, WobbleLeft}},
                  0},
        InputCase{
            "same_chip_twice", ' ', {{240, 360, 'd'}, {240, 360, 'u'}, {240, 360, 'd'}}, {}, 0},
        InputCase{"right_button_cancels",
                  ' ',
                  {{240, 360, 'd'}, {240, 360, 'u'}, {240, 360, 'r'}},
                  {},
                  0},
        // Clicks that select nothing.
        InputCase{"bonus_armed", 'F', {{240, 360, 'd'}, {240, 340, 'h'}}, {}, 0},
        InputCase{"locked_chip", 'L', {{240, 360, 'd'}, {240, 340, 'h'}}, {}, 0},
        InputCase{"outside_the_board", ' ', {{30, 360, 'd'}, {30, 330, 'h'}}, {}, 0}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

TEST(HandleInputTest, ClickingAFarChipMovesTheSelection) {
  TestHost host;
  TestBoard board(&host);
  SetUpSwapBoard(board);
  board.HandleInput(ToInput({240, 360, 'd'}));
  EXPECT_EQ(board.cells[6][4].chipState, ChipSelected);
  EXPECT_EQ(board.cells[6][4].layerState, LayerSelected);
  board.HandleInput(ToInput({240, 360, 'u'}));
  board.HandleInput(ToInput({320, 360, 'd'}));
  EXPECT_EQ(board.clickCount, 1);
  EXPECT_EQ(board.firstCell.col, 6);
  EXPECT_EQ(board.firstCell.row, 6);
  EXPECT_EQ(board.cells[6][6].chipState, ChipSelected);
  EXPECT_EQ(board.cells[6][4].chipState, ChipIdle);
  // The drag now starts from the new point.
  board.HandleInput(ToInput({320, 371, 'h'}));
  EXPECT_EQ(board.cells[6][6].move, WobbleDown);
}

TEST(HandleInputTest, LevelStartForgetsTheLastLevelsSelection) {
  for (bool restore : {false, true}) {
    TestHost host;
    TestBoard board(&host);
    SetUpSwapBoard(board);
    board.HandleInput(ToInput({240, 360, 'd'}));  // selects P, the button still down
    ASSERT_EQ(board.clickCount, 1);
    // The level ends here; the next one starts on the same object.
    SetUpSwapBoard(board);
    if (restore) {
      ASSERT_TRUE(board.Restore(board.Snapshot()));
    } else {
      board.ResetLevelState(2);
    }
    EXPECT_EQ(board.clickCount, 0) << "restore " << restore;
    EXPECT_FALSE(board.dragging) << "restore " << restore;
    // A click on the chip above the old selection selects it and swaps nothing.
    board.HandleInput(ToInput({240, 320, 'd'}));
    EXPECT_EQ(board.clickCount, 1) << "restore " << restore;
    EXPECT_EQ(board.firstCell.col, 4) << "restore " << restore;
    EXPECT_EQ(board.firstCell.row, 5) << "restore " << restore;
    EXPECT_EQ(board.cells[5][4].move, MoveNone) << "restore " << restore;
    EXPECT_EQ(board.cells[6][4].move, MoveNone) << "restore " << restore;
    EXPECT_EQ(board.cells[5][4].chipState, ChipSelected) << "restore " << restore;
  }
}

TEST(HandleInputTest, PointerOverAStillChipHighlightsIt) {
  TestHost host;
  TestBoard board(&host);
  SetUpSwapBoard(board);
  board.HandleInput(ToInput({100, 140, ' '}));  // cell (1, 1)
  EXPECT_EQ(board.cells[1][1].chipState, ChipHovered);
  EXPECT_EQ(board.cells[1][1].layerState, LayerHovered);
}

// The chip that the drag brings into the selected cell (4, 6) completes a line in row 6, so the
// selected cell's own chip is removed while the cell is still the selection.
void SetUpLineThroughTheSelection(TestBoard& board) {
  ClearBoard(board);
  FillWithoutMoves(board);
  board.cells[6][3].kind = board.cells[6][5].kind = board.cells[5][4].kind;
  board.cells[6][4].type = 3;
  board.cells[0][16].type = 3;  // keeps the level going
  board.timeLeft = 100;
}

TEST(DeselectTest, RightButtonAfterTheSelectedChipWasRemovedBringsNothingBack) {
  TestHost host;
  TestBoard board(&host);
  SetUpLineThroughTheSelection(board);
  board.MarkMatches();
  ASSERT_EQ(MarksText(board, kBoardRows),
            std::vector<std::string>(kBoardRows, std::string(kBoardCols, '.')));
  const float dt = 1.0f / 60.0f;
  auto frame = [&](const Frame& f) {
    board.Update(dt, ToInput(f));
    board.AdvancePictures(dt);
  };
  frame({240, 360, 'd'});
  frame({240, 340, 'h'});
  for (int i = 0; i < 12; ++i) frame({240, 340, 'u'});
  const Cell& selected = board.cells[6][4];
  ASSERT_EQ(selected.chipState, ChipVanishing);
  ASSERT_EQ(board.score, 7);

  for (int i = 0; i < 10; ++i) frame({460, 180, 'r'});  // held over the chip at (10, 2)
  EXPECT_EQ(selected.chipState, ChipVanishing);
  // 0.67 s after the removal: the tile's break ran to its end and the chip still fades.
  for (int i = 0; i < 20; ++i) frame({460, 180, ' '});
  EXPECT_EQ(selected.type, 0);
  EXPECT_EQ(selected.chipState, ChipVanishing);
  EXPECT_EQ(board.score, 7);
}

TEST(DeselectTest, LeavesChipsThatAreGoneOrComingAndBreaksInProgress) {
  struct Case {
    const char* name;
    int chip, layer;
    int chipAfter, layerAfter;
  };
  const Case cases[] = {
      {"selected", ChipSelected, LayerSelected, ChipIdle, LayerSteady},
      {"vanishing_in_its_break", ChipVanishing, LayerHit, ChipVanishing, LayerHit},
      {"fallen_away", ChipEmpty, LayerSelected, ChipEmpty, LayerSteady},
      {"fading_in", ChipAppearing, LayerSteady, ChipAppearing, LayerSteady},
  };
  for (const Case& tc : cases) {
    TestBoard board;
    ClearBoard(board);
    Cell& cell = board.cells[3][3];
    cell.type = 3;
    cell.chipState = tc.chip;
    cell.layerState = tc.layer;
    cell.animTime = 0.3f;
    cell.layerTime = 0.2f;
    board.Deselect({3, 3});
    EXPECT_EQ(cell.chipState, tc.chipAfter) << tc.name;
    EXPECT_EQ(cell.layerState, tc.layerAfter) << tc.name;
    // A chip left alone keeps its clock, a break its own.
    if (tc.chipAfter == tc.chip) {
      EXPECT_FLOAT_EQ(cell.animTime, 0.3f) << tc.name;
    }
    if (tc.layer == LayerHit) {
      EXPECT_FLOAT_EQ(cell.layerTime, 0.2f) << tc.name;
    }
  }
}

TEST(SwapTest, RefusedSwapWobblesBackAndKeepsTheClockGoing) {
  TestHost host;
  TestBoard board(&host);
  SetUpSwapBoard(board);
  board.cells[0][16].type = 3;
  board.timeLeft = 100;
  board.idleTime = 5;
  int kindP = board.cells[6][4].kind, kindRight = board.cells[6][5].kind;
  const float dt = 1.0f / 60.0f;
  board.Update(dt, ToInput({240, 360, 'd'}));
  board.Update(dt, ToInput({255, 360, 'h'}));
  EXPECT_EQ(board.cells[6][4].move, WobbleRight);
  for (int i = 0; i < 35; ++i) board.Update(dt, ToInput({255, 360, 'u'}));
  EXPECT_EQ(board.cells[6][4].move, MoveNone);
  EXPECT_EQ(board.cells[6][4].kind, kindP);
  EXPECT_EQ(board.cells[6][5].kind, kindRight);
  EXPECT_EQ(board.cells[6][4].x, CellX(4));
  EXPECT_EQ(board.cells[6][5].x, CellX(5));
  EXPECT_EQ(board.clickCount, 0);
  EXPECT_NEAR(board.idleTime, 5 + 37 * dt, 1e-3);
  EXPECT_EQ(board.score, 0);
}

TEST(SwapTest, CarriedOutSwapMakesItsLineAndResetsTheIdleClock) {
  TestHost host;
  TestBoard board(&host);
  SetUpSwapBoard(board);
  board.cells[0][16].type = 3;
  board.timeLeft = 100;
  board.idleTime = 5;
  const float dt = 1.0f / 60.0f;
  board.Update(dt, ToInput({240, 360, 'd'}));
  board.Update(dt, ToInput({240, 340, 'h'}));
  EXPECT_LT(board.idleTime, 2 * dt);
  for (int i = 0; i < 12; ++i) board.Update(dt, ToInput({240, 340, 'u'}));
  // The chips arrived after 0.15 s and the line was removed.
  EXPECT_EQ(board.score, 3);
  EXPECT_EQ(board.cells[5][2].chipState, ChipVanishing);
  EXPECT_EQ(board.cells[5][3].chipState, ChipVanishing);
  EXPECT_EQ(board.cells[5][4].chipState, ChipVanishing);
  EXPECT_EQ(board.lightCharges[0], 3);
}

TEST(SwapTest, WouldMatchLeavesTheBoardAsItWas) {
  TestBoard board;
  SetUpSwapBoard(board);
  board.firstCell = {4, 6};
  board.secondCell = {4, 5};
  TestBoard before = board;
  EXPECT_TRUE(board.WouldMatch());
  EXPECT_EQ(ChipsText(board, kBoardRows), ChipsText(before, kBoardRows));
  EXPECT_EQ(MarksText(board, kBoardRows),
            std::vector<std::string>(kBoardRows, std::string(kBoardCols, '.')));
  board.secondCell = {5, 6};
  EXPECT_FALSE(board.WouldMatch());
}

}  // namespace
