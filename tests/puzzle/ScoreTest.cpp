// SPDX-License-Identifier: GPL-3.0-or-later
// Points per cell type, the lock and tile breaks, the picture state machines, the clock, the
// result and the hint arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardText.h"

namespace {

// One removal from a single cell: what it scores at once and what the cell becomes when the break
// is over.
struct PointsCase {
  // Types 0 to 8 combine two layers as 3 * tile + lock. Type 5 is one tile layer with a lock of
  // strength 2; type 6 is two tile layers and no lock.
  CellType type;
  int points;
  // 0 for a plain removal, 1 for a lock hit, 2 for a tile hit.
  int pointsKind;
  int chipAfter;       // chip state right after the removal
  CellType typeAfter;  // once the break animation has run
};

class RemoveChipTest : public ::testing::TestWithParam<PointsCase> {};

// RemoveChip settles the points and the chip state immediately and starts the layer's break; the
// type changes later, when AdvancePictures has run the break to its end.
TEST_P(RemoveChipTest, PointsChipAndTypeAfterTheBreak) {
  const PointsCase& tc = GetParam();
  TestHost host;
  TestBoard board(&host);
  ClearBoard(board);
  // Cells are indexed by row, then column, so this cell lies at CellX(6), CellY(4).
  Cell& cell = board.cells[4][6];
  cell.type = tc.type;
  cell.chipState = ChipIdle;
  cell.kind = 2;

  EXPECT_EQ(board.RemoveChip(cell), tc.points);
  EXPECT_EQ(cell.points, tc.points);
  EXPECT_EQ(cell.pointsKind, tc.pointsKind);
  EXPECT_EQ(cell.chipState, tc.chipAfter);
  EXPECT_EQ(cell.layerState, LayerHit);
  EXPECT_EQ(cell.fxPending, 1);

  // The type still counts for the full half second of the break.
  board.AdvancePictures(0.25f);
  board.AdvancePictures(0.25f);
  EXPECT_EQ(cell.type, tc.type);
  // 0.25 is exact in binary, so the two steps add up to precisely 0.5 s, which still belongs to
  // the break. This small step crosses the limit.
  board.AdvancePictures(0.02f);
  EXPECT_EQ(cell.type, tc.typeAfter);
  EXPECT_EQ(cell.layerState, LayerSteady);

  // The score effect is spawned once, with the removal's kind, at the cell's corner.
  ASSERT_EQ(host.scores.size(), 1u);
  EXPECT_EQ(host.scores[0].pointsKind, tc.pointsKind);
  EXPECT_EQ(host.scores[0].x, CellX(6));
  EXPECT_EQ(host.scores[0].y, CellY(4));
}

// A lock takes the hit first: type 5 gives 3 points, keeps its chip and drops by 1 to type 4.
// Without a lock the tile is hit: type 6 gives 5 points, loses its chip and drops by 3 to type 3.
// Type 0 and the generator give 1 point and keep their type.
INSTANTIATE_TEST_SUITE_P(
    Types, RemoveChipTest,
    ::testing::Values(PointsCase{0, 1, 0, ChipVanishing, 0},
                      PointsCase{kCellGenerator, 1, 0, ChipVanishing, kCellGenerator},
                      PointsCase{1, 3, 1, ChipIdle, 0}, PointsCase{2, 3, 1, ChipIdle, 1},
                      PointsCase{3, 5, 2, ChipVanishing, 0}, PointsCase{4, 3, 1, ChipIdle, 3},
                      PointsCase{5, 3, 1, ChipIdle, 4}, PointsCase{6, 5, 2, ChipVanishing, 3},
                      PointsCase{7, 3, 1, ChipIdle, 6}, PointsCase{8, 3, 1, ChipIdle, 7}),
    [](const ::testing::TestParamInfo<PointsCase>& info) {
      // Each type occurs once in the table, which keeps the generated test names unique.
      return "type" + std::to_string(info.param.type);
    });

// A hole scores nothing and leaves no effect waiting. The instantiated suite above is registered
// as Types/RemoveChipTest, so plain tests can share the name.
TEST(RemoveChipTest, HoleGivesNothing) {
  TestBoard board;
  ClearBoard(board);
  Cell& cell = board.cells[0][0];
  cell.type = kCellHole;
  EXPECT_EQ(board.RemoveChip(cell), 0);
  EXPECT_EQ(cell.fxPending, 0);
  EXPECT_EQ(cell.chipState, ChipEmpty);
}

// A second hit restarts the half second instead of adding another break. The second check comes
// 0.6 s after the first hit but 0.3 s after the second, so the type is still 8; 0.3 s later it
// falls to 7, and the last second shows that no further drop is queued.
TEST(RemoveChipTest, TwoHitsWithinTheBreakLowerTheTypeOnce) {
  TestBoard board;
  ClearBoard(board);
  Cell& cell = board.cells[2][2];
  cell.type = 8;
  cell.chipState = ChipIdle;
  board.RemoveChip(cell);
  board.AdvancePictures(0.3f);
  board.RemoveChip(cell);
  board.AdvancePictures(0.3f);
  EXPECT_EQ(cell.type, 8);
  board.AdvancePictures(0.3f);
  EXPECT_EQ(cell.type, 7);
  board.AdvancePictures(1.0f);
  EXPECT_EQ(cell.type, 7);
}

// Lines removed in one update: points, the chips that stay, and the charges.
struct LineCase {
  const char* name;
  const char* types;  // row 0
  int score;
  const char* chipsAfter;  // right after the removal
  const char* typesAfter;  // after the break
};

class LineScoreTest : public ::testing::TestWithParam<LineCase> {};

// Marks and removes directly, without Update, so no falling chips, clock or refill can interfere
// with the counts.
TEST_P(LineScoreTest, ScoresEveryRemovalWithoutBonusForLength) {
  const LineCase& tc = GetParam();
  TestHost host;
  TestBoard board(&host);
  ClearBoard(board);
  PutTypes(board, {tc.types});
  PutChips(board, {"33333"});
  board.MarkMatches();
  board.RemoveMarked();
  EXPECT_EQ(board.score, tc.score);
  // The fire charge grows by the points scored, not by the number of chips.
  EXPECT_EQ(board.fireCharge, tc.score);
  // The light charge of a kind counts hit chips, one for each, including chips that stay behind
  // their lock. It is therefore 5 in every case, whatever the score.
  EXPECT_EQ(board.lightCharges[3], 5);
  EXPECT_EQ(host.removals.size(), 5u);
  EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "deleteChip.ogg"), 5);

  // Spells the chip states as text, so that a failure shows the whole row; a '?' stands for a
  // state that no case expects.
  std::string chips;
  for (int c = 0; c < 5; ++c)
    chips += board.cells[0][c].chipState == ChipVanishing ? 'v'
             : board.cells[0][c].chipState == ChipIdle    ? '3'
                                                          : '?';
  EXPECT_EQ(chips, tc.chipsAfter);
  // Long enough for the 0.5 s break to end and the types to change.
  board.AdvancePictures(0.6f);
  std::string types;
  for (int c = 0; c < 5; ++c) types += static_cast<char>('0' + board.cells[0][c].type);
  EXPECT_EQ(types, tc.typesAfter);
}

// The score is the sum of the single cells. Lock2 gives 1 + 1 + 3 + 1 + 1 = 7 and tiles gives 5 +
// 5 + 1 + 1 + 1 = 13. In mixed, one plain chip and four locks give 1 + 4 * 3 = 13, and the locked
// types 1, 4, 7 and 8 each drop by one to 0, 3, 6 and 7.
INSTANTIATE_TEST_SUITE_P(Lines, LineScoreTest,
                         ::testing::Values(LineCase{"plain", "00000", 5, "vvvvv", "00000"},
                                           LineCase{"lock2", "00200", 7, "vv3vv", "00100"},
                                           LineCase{"tiles", "36000", 13, "vvvvv", "03000"},
                                           LineCase{"mixed", "01478", 13, "v3333", "00367"}),
                         [](const ::testing::TestParamInfo<LineCase>& info) {
                           return std::string(info.param.name);
                         });

// Two stages follow from one line: the locks take the first hit and keep their chips, then the
// same three chips match again as plain ones.
TEST(LineScoreTest, LockedLineIsHitOnceAndBreaksBeforeItsNextHit) {
  // A restored board can hold three locked chips of one kind in a row.
  TestBoard saved;
  ClearBoard(saved);
  // Fills the rest of the board, so that the locked line is the one thing that can score.
  FillWithoutMoves(saved);
  for (int c = 4; c <= 6; ++c) {
    saved.cells[8][c].type = 1;
    saved.cells[8][c].kind = 5;
  }
  // With no time left the level would count as lost.
  saved.timeLeft = 100;
  TestHost host;
  TestBoard board(&host);
  // Goes through Snapshot and Restore, the way a saved board comes back; the restored chips begin
  // by fading in.
  ASSERT_TRUE(board.Restore(saved.Snapshot()));

  const float dt = 1.0f / 60.0f;
  FrameInput in;
  // One step is a rule update followed by the picture pass. Both are needed, because the fade-in
  // and the break end in the picture pass and the matching happens in the update.
  auto run = [&](float seconds) {
    for (float t = 0; t < seconds; t += dt) {
      board.Update(dt, in);
      board.AdvancePictures(dt);
    }
  };
  run(0.3f);  // the chips faded in and the line was hit
  // Three lock hits at 3 points each. The chips still form a line while the locks break, and a
  // second hit in that time would show here as 18.
  EXPECT_EQ(board.score, 9);
  EXPECT_EQ(host.removals.size(), 3u);
  // Half a second after the hit the locks are gone; the plain line that is left then vanishes.
  run(0.5f);
  // By 0.8 s the second hit has come, and the 1 s vanishing that it started is still running.
  for (int c = 4; c <= 6; ++c) {
    EXPECT_EQ(board.cells[8][c].type, 0) << c;
    EXPECT_EQ(board.cells[8][c].chipState, ChipVanishing) << c;
  }
  // The second hit finds plain cells, worth 1 point each.
  EXPECT_EQ(board.score, 9 + 3);
}

// --- pictures ----------------------------------------------------------------------------------

TEST(PictureTest, ChipStatesLastAsLongAsTheirAnimation) {
  struct Case {
    int state;
    float before;  // still in the state after this long
    int next;
  };
  const Case cases[] = {{ChipAppearing, 0.09f, ChipIdle},    {ChipVanishing, 0.99f, ChipEmpty},
                        {ChipShining, 0.99f, ChipIdle},      {ChipHovered, 1.49f, ChipIdle},
                        {ChipSelected, 1.49f, ChipSelected}, {ChipIdle, 1.49f, ChipIdle}};
  for (const Case& tc : cases) {
    TestBoard board;
    Cell cell;
    cell.chipState = tc.state;
    board.ChipPass(cell, tc.before);
    EXPECT_EQ(cell.chipState, tc.state);
    EXPECT_NEAR(cell.animTime, tc.before, 1e-6);
    board.ChipPass(cell, 0.02f);
    EXPECT_EQ(cell.chipState, tc.next) << "state " << tc.state;
    // The excess is dropped when a state ends: 0.09 + 0.02 passes the 0.1 s of the fade-in, and
    // the new state starts at 0, not at 0.01.
    EXPECT_EQ(cell.animTime, 0);
  }
}

// Opacity is truncated, not rounded: a fade-in at half its 0.1 s gives 127 from 127.5, and a
// vanishing chip at a quarter of its second gives 191 from 191.25. Halfway through, shining and
// hovered chips show frame 30, a selected one frame 10.
TEST(PictureTest, FrameAndOpacityFollowTheTables) {
  struct Case {
    int state;
    float t;
    int frame;
    int alpha;
  };
  const Case cases[] = {
      {ChipEmpty, 0.05f, 0, 0},
      {ChipIdle, 0.7f, 0, 255},
      {ChipAppearing, 0.05f, 0, 127},
      {ChipVanishing, 0.25f, 0, 191},
      {ChipShining, 0.5f, 30, 255},
      {ChipHovered, 0.75f, 30, 255},
      {ChipSelected, 0.75f, 10, 255},
      // A frame that runs past the state's end keeps its progress: a fade-in stays opaque.
      {ChipAppearing, 0.15f, 0, 255},
      {ChipVanishing, 1.2f, 0, 51},
  };
  for (const Case& tc : cases) {
    TestBoard board;
    Cell cell;
    cell.chipState = tc.state;
    PictureFrame picture = board.ChipPass(cell, tc.t);
    EXPECT_EQ(picture.frame, tc.frame) << "state " << tc.state << " t " << tc.t;
    // The top byte of the colour is the opacity; the lower three stay white, so the picture is not
    // tinted.
    EXPECT_EQ(picture.colour >> 24, static_cast<uint32_t>(tc.alpha)) << "state " << tc.state;
    EXPECT_EQ(picture.colour & 0xFFFFFF, 0xFFFFFFu);
  }
}

TEST(PictureTest, LargeStepTakesAVanishingChipStraightToEmpty) {
  TestBoard board;
  ClearBoard(board);
  Cell& cell = board.cells[3][3];
  cell.chipState = ChipIdle;
  board.RemoveChip(cell);
  // A single step longer than the whole 1 s animation must finish it in the same call.
  board.AdvancePictures(1.5f);
  EXPECT_EQ(cell.chipState, ChipEmpty);
}

// The tile frame is 20 plus the number of tile layers. A steady lock shows frame 9 at strength 1
// and frame 0 at strength 2; without a lock the opacity is 0 and the lock is not seen.
TEST(PictureTest, TileAndLockPicturesByLevel) {
  struct Case {
    CellType type;
    int layerState;
    int tileFrame, tileAlpha, lockFrame, lockAlpha;
  };
  const Case cases[] = {
      {0, LayerSteady, 20, 255, 0, 0},
      {3, LayerSteady, 21, 255, 0, 0},
      {6, LayerSteady, 22, 255, 0, 0},
      {1, LayerSteady, 20, 255, 9, 255},
      {5, LayerSteady, 21, 255, 0, 255},
      {kCellGenerator, LayerSteady, 20, 255, 0, 0},
      {7, LayerFadingIn, 22, 127, 9, 255},
      // A hit shows the break: lock 2 runs frames 0 to 10, lock 1 frames 10 to 20.
      {2, LayerHit, 20, 255, 5, 255},
      {4, LayerHit, 21, 255, 15, 255},
      {3, LayerHit, 21, 255, 23, 0},
  };
  for (const Case& tc : cases) {
    TestBoard board;
    Cell cell;
    cell.type = tc.type;
    cell.layerState = tc.layerState;
    // Half of each state's length: 0.25 of the 0.5 s break and 0.75 of the 1.5 s fade-in, which
    // gives opacity 127 and the middle frames 5 and 15.
    float dt = tc.layerState == LayerHit ? 0.25f : 0.75f;
    // TilePass must come first: it takes the time step and advances the layer, while LockPass
    // takes no time and draws from where the layer then stands.
    PictureFrame tile = board.TilePass(cell, dt);
    PictureFrame lock = board.LockPass(cell);
    EXPECT_EQ(tile.frame, tc.tileFrame) << "type " << tc.type;
    EXPECT_EQ(static_cast<int>(tile.colour >> 24), tc.tileAlpha) << "type " << tc.type;
    EXPECT_EQ(lock.frame, tc.lockFrame) << "type " << tc.type;
    EXPECT_EQ(static_cast<int>(lock.colour >> 24), tc.lockAlpha) << "type " << tc.type;
  }
}

// Selected is the one layer state here that does not end by itself; the others fall back to steady
// once their time has passed, 0.5 s for a hit.
TEST(PictureTest, LayerStatesSettleToSteady) {
  struct Case {
    int state;
    float after;
    int next;
  };
  const Case cases[] = {{LayerFadingIn, 1.6f, LayerSteady},
                        {LayerHovered, 1.6f, LayerSteady},
                        {LayerSelected, 1.6f, LayerSelected},
                        {LayerHit, 0.6f, LayerSteady}};
  for (const Case& tc : cases) {
    TestBoard board;
    ClearBoard(board);
    Cell& cell = board.cells[0][0];
    cell.layerState = tc.state;
    cell.layerTime = 0;
    board.AdvancePictures(tc.after);
    EXPECT_EQ(cell.layerState, tc.next) << "state " << tc.state;
  }
}

// --- clock and result --------------------------------------------------------------------------

struct ResultCase {
  bool instantWin;
  float timeLeft;
  CellType leftover;  // the type of one cell, the rest plain
  LevelResult result;
};

class ResultTest : public ::testing::TestWithParam<ResultCase> {};

// The checks have an order. An instant win comes before everything, even a clock at -5. Next, a
// clock at or below 0 loses, even on a cleared board. After that any type from 1 to 8 keeps the
// level going, while plain cells, generators and holes do not.
TEST_P(ResultTest, WinLossOrGoOn) {
  const ResultCase& tc = GetParam();
  TestBoard board;
  ClearBoard(board);
  board.cells[6][6].type = tc.leftover;
  board.timeLeft = tc.timeLeft;
  EXPECT_EQ(board.Result(tc.instantWin), tc.result);
}

INSTANTIATE_TEST_SUITE_P(Rules, ResultTest,
                         ::testing::Values(ResultCase{false, 10, 0, LevelResult::Won},
                                           ResultCase{false, 10, kCellGenerator, LevelResult::Won},
                                           ResultCase{false, 10, kCellHole, LevelResult::Won},
                                           ResultCase{false, 10, 1, LevelResult::Playing},
                                           ResultCase{false, 10, 3, LevelResult::Playing},
                                           ResultCase{false, 10, 8, LevelResult::Playing},
                                           ResultCase{false, 0, 0, LevelResult::Lost},
                                           ResultCase{false, -1, 5, LevelResult::Lost},
                                           ResultCase{false, 0.01f, 0, LevelResult::Won},
                                           ResultCase{true, 10, 8, LevelResult::Won},
                                           ResultCase{true, -5, 8, LevelResult::Won}));

TEST(ClockTest, UpdateCountsDownAndAnEmptyBoardWinsAtOnce) {
  TestHost host;
  TestBoard board(&host);
  ClearBoard(board);
  board.timeLeft = 2;
  FrameInput in;
  // The time is taken off in the same update that reports the win, so 1.5 of the 2 seconds remain.
  EXPECT_EQ(board.Update(0.5f, in), LevelResult::Won);
  EXPECT_FLOAT_EQ(board.timeLeft, 1.5f);
  EXPECT_FLOAT_EQ(board.elapsed, 0.5f);
}

TEST(ClockTest, AHeldClockStandsWhileTheBoardGoesOn) {
  TestHost host;
  TestBoard board(&host);
  ClearBoard(board);
  board.cells[10][16].type = 3;  // keeps the level going
  board.timeLeft = 2;
  board.clockHeld = true;
  FrameInput in;
  // Ten steps make 5 s, more than the 2 s on the clock, so a clock that still ran would turn the
  // result to Lost on the way. The elapsed time is counted separately and goes on.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(board.Update(0.5f, in), LevelResult::Playing);
  EXPECT_FLOAT_EQ(board.timeLeft, 2);
  EXPECT_FLOAT_EQ(board.elapsed, 5);
  // Once released, the clock continues from where it stood, with nothing deducted for the time it
  // was held.
  board.clockHeld = false;
  board.Update(0.5f, in);
  EXPECT_FLOAT_EQ(board.timeLeft, 1.5f);
}

// A won board is watched until it settles: nothing may still be moving, fading or waiting.
TEST(SettledTest, OnlyABoardAtRestIsSettled) {
  struct Case {
    const char* what;
    std::vector<const char*> chips;
    std::vector<const char*> types;
    bool settled;
  };
  // All 11 rows are alike, so every column is a line of one kind, and the board still counts as
  // settled. Settled looks at states and marks; it does not search for matches.
  const std::vector<const char*> full(11, "01201201201201201");
  // Returns a copy of the full board with one row replaced, leaving full unchanged for the other
  // cases.
  auto with = [&](int row, const char* text) {
    std::vector<const char*> rows = full;
    rows[row] = text;
    return rows;
  };
  const Case cases[] = {
      {"every chip idle", full, {}, true},
      {"a hole without a chip", with(4, "E1201201201201201"), {}, true},
      {"a chip fading in", with(4, "a1201201201201201"), {}, false},
      {"a chip vanishing", with(4, "v1201201201201201"), {}, false},
      {"a chip falling", with(4, "m1201201201201201"), {}, false},
      {"an empty cell", with(4, ".1201201201201201"), {}, false},
      {"an empty generator", with(0, ".1201201201201201"), {"G"}, false},
  };
  for (const Case& c : cases) {
    TestHost host;
    TestBoard board(&host);
    ClearBoard(board);
    if (!c.types.empty()) PutTypes(board, c.types);
    PutChips(board, c.chips);
    EXPECT_EQ(board.Settled(), c.settled) << c.what;
  }
  // From here a board at rest gets one disturbance at a time. Each is undone before the next is
  // set, so every refusal has a single cause.
  TestHost host;
  TestBoard board(&host);
  ClearBoard(board);
  PutChips(board, full);
  board.cells[3][3].layerState = LayerHit;  // a tile still breaking
  EXPECT_FALSE(board.Settled());
  board.cells[3][3].layerState = LayerSteady;
  board.marks[2][2] = true;
  EXPECT_FALSE(board.Settled());
  board.marks[2][2] = false;
  board.lightRunning = true;
  EXPECT_FALSE(board.Settled());
  board.lightRunning = false;
  board.blastPending = true;
  EXPECT_FALSE(board.Settled());
}

// The line is hit at the start, but its tile still counts until the 0.5 s break ends. With 0.3 s
// left the clock runs out first and the level is lost; with 0.8 s it is won.
TEST(ClockTest, ClearingTheLastTileTooLateLoses) {
  for (float timeLeft : {0.3f, 0.8f}) {
    TestHost host;
    TestBoard board(&host);
    ClearBoard(board);
    PutTypes(board, {".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "030"});
    PutChips(board, {".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "111"});
    board.timeLeft = timeLeft;
    FrameInput in;
    const float dt = 1.0f / 60.0f;
    LevelResult result = LevelResult::Playing;
    // Ends in any case, since each update lowers the clock and a clock at 0 gives Lost.
    while (result == LevelResult::Playing) {
      result = board.Update(dt, in);
      board.AdvancePictures(dt);
    }
    EXPECT_EQ(result, timeLeft < 0.5f ? LevelResult::Lost : LevelResult::Won)
        << "time left " << timeLeft;
    // The points, 1 + 5 + 1, are given at the hit, so they are the same whether the level is won
    // or lost.
    EXPECT_EQ(board.score, 7);
  }
}

TEST(ClockTest, IdleTimeGrowsUntilTheScoreChanges) {
  TestHost host;
  TestBoard board(&host);
  ClearBoard(board);
  board.timeLeft = 100;
  board.cells[10][16].type = 3;  // keeps the level going
  FrameInput in;
  board.Update(1.0f, in);
  board.Update(1.0f, in);
  // With no score in between, the two steps of 1 s add up.
  EXPECT_FLOAT_EQ(board.idleTime, 2.0f);
  // On the bottom row, where nothing falls before the marking.
  PutChips(board, {".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "222"});
  board.Update(0.5f, in);
  EXPECT_EQ(board.score, 3);
  // The update that scores sets the idle time to 0 and does not leave its own 0.5 s in it.
  // Counting starts with the next update.
  EXPECT_EQ(board.idleTime, 0);
  board.Update(0.5f, in);
  EXPECT_FLOAT_EQ(board.idleTime, 0.5f);
}

// --- hint arrow --------------------------------------------------------------------------------

TEST(HintArrowTest, AppearsAfterSevenAndAHalfSecondsAndFadesIn) {
  TestBoard board;
  board.hintCol = 4;
  board.hintRow = 2;
  board.hintPattern = 0;
  int arrow;
  float x, y;
  uint32_t colour = 0;
  board.idleTime = 7.5f;
  EXPECT_FALSE(board.HintArrow(arrow, x, y, colour));
  board.idleTime = 7.75f;
  ASSERT_TRUE(board.HintArrow(arrow, x, y, colour));
  EXPECT_EQ(colour, 0x7FFFFFFFu);
  board.idleTime = 9.0f;
  ASSERT_TRUE(board.HintArrow(arrow, x, y, colour));
  EXPECT_EQ(colour, 0xFFFFFFFFu);
  // A pattern of -1 means there is no move to show, however long the player has been idle.
  board.hintPattern = -1;
  EXPECT_FALSE(board.HintArrow(arrow, x, y, colour));
}

TEST(HintArrowTest, CoversCellDAndTheOddChip) {
  // The arrow spans two cells and is placed by its upper or left one. From the origin (4, 2),
  // pattern 0 puts it at column 6, row 2, and pattern 12 at column 4, row 4.
  struct Case {
    int pattern;
    int arrow;
    float x, y;
  };
  // Origin (4, 2): the corner of cell D, moved up or left when the odd chip is above or left.
  const Case cases[] = {{0, 0, CellX(6), CellY(2)},  {3, 0, CellX(4), CellY(4)},
                        {5, 0, CellX(4), CellY(2)},  {7, 0, CellX(4), CellY(2)},
                        {9, 1, CellX(4), CellY(2)},  {11, 1, CellX(6), CellY(2)},
                        {12, 1, CellX(4), CellY(4)}, {15, 1, CellX(4), CellY(2)}};
  for (const Case& tc : cases) {
    TestBoard board;
    // Well past the delay and the fade, so the arrow is shown and just its shape and place are
    // tested.
    board.idleTime = 10;
    board.hintCol = 4;
    board.hintRow = 2;
    board.hintPattern = tc.pattern;
    // Starts with a value that no case expects, so an arrow left unwritten would fail the check.
    int arrow = -1;
    float x = 0, y = 0;
    uint32_t colour;
    ASSERT_TRUE(board.HintArrow(arrow, x, y, colour));
    EXPECT_EQ(arrow, tc.arrow) << "pattern " << tc.pattern;
    EXPECT_EQ(x, tc.x) << "pattern " << tc.pattern;
    EXPECT_EQ(y, tc.y) << "pattern " << tc.pattern;
  }
}

// --- shine wave --------------------------------------------------------------------------------

TEST(ShineWaveTest, CrossesFromTheTopLeftCorner) {
  struct Case {
    float elapsed;
    int col, row;
    bool shines;
  };
  // Diagonal k = 28 - c - r shines while trunc(k * 100 / 187 + elapsed) is a multiple of 15.
  const Case cases[] = {{0.1f, 0, 0, true}, {0.1f, 1, 0, false},   {0.6f, 1, 0, true},
                        {0.6f, 0, 1, true}, {0.1f, 16, 10, false}, {14.0f, 16, 10, true},
                        {7.0f, 5, 5, false}};
  for (const Case& tc : cases) {
    TestBoard board;
    ClearBoard(board);
    FillWithoutMoves(board);
    // The wave depends on the elapsed time alone, so setting it replaces running the board up to
    // that moment.
    board.elapsed = tc.elapsed;
    board.ShineWave();
    EXPECT_EQ(board.cells[tc.row][tc.col].chipState == ChipShining, tc.shines)
        << tc.elapsed << " at " << tc.col << "," << tc.row;
  }
}

}  // namespace
