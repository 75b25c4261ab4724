// SPDX-License-Identifier: GPL-3.0-or-later
// The fire and light bonuses: thresholds, blast areas, arming, aiming, firing and the light walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BoardText.h"

namespace {

// The charges come in pairs on either side of each threshold: 20 gives no level and 21 gives level
// 0, 40 is still level 0 and 41 is level 1. A shifted comparison fails on one of the two.
TEST(BonusThresholdTest, FireLevelsAndExplosionSizes) {
  struct Case {
    int charge, level, size;
  };
  const Case cases[] = {{0, -1, 0},   {20, -1, 0},   {21, 0, 120},  {40, 0, 120},
                        {41, 1, 200}, {60, 1, 200},  {61, 2, 200},  {80, 2, 200},
                        {81, 3, 280}, {100, 3, 280}, {101, 4, 280}, {5000, 4, 280}};
  for (const Case& tc : cases) {
    EXPECT_EQ(FireLevel(tc.charge), tc.level) << tc.charge;
    // Level -1 means the charge is too low to fire, so no size is asked for and the 0 in those
    // rows is not compared.
    if (tc.level >= 0) {
      EXPECT_EQ(ExplosionSize(tc.level), tc.size) << tc.charge;
    }
  }
}

TEST(BonusThresholdTest, LightSteps) {
  // Here too -1 stands for a charge that is too low. From 11 on, each further ten points add five
  // steps, until 51 and above stay at 25.
  const std::pair<int, int> cases[] = {{0, -1},  {10, -1}, {11, 5},  {20, 5},  {21, 10}, {30, 10},
                                       {31, 15}, {40, 15}, {41, 20}, {50, 20}, {51, 25}, {999, 25}};
  for (auto [charge, steps] : cases) EXPECT_EQ(LightSteps(charge), steps) << charge;
}

TEST(BonusThresholdTest, BlastAreasByFireLevel) {
  // One picture per fire level, 7 by 7 cells with the target in the middle. The marked cells
  // number 5, 9, 13, 17 and 25, which are the removals FireBlastTest expects when the whole area
  // lies on the board.
  const std::vector<std::vector<std::string>> areas = {
      {".......", ".......", "...#...", "..###..", "...#...", ".......", "......."},
      {".......", "...#...", "...#...", ".#####.", "...#...", "...#...", "......."},
      {".......", "...#...", "..###..", ".#####.", "..###..", "...#...", "......."},
      {"...#...", "...#...", "..###..", "#######", "..###..", "...#...", "...#..."},
      {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."},
  };
  for (int level = 0; level < 5; ++level) {
    std::vector<std::string> got;
    for (int dy = -3; dy <= 3; ++dy) {
      std::string line;
      for (int dx = -3; dx <= 3; ++dx) line += InBlastMask(level, dx, dy) ? '#' : '.';
      got.push_back(line);
    }
    EXPECT_EQ(got, areas[level]) << "level " << level;
  }
  // Without a level not even the target cell is covered.
  EXPECT_FALSE(InBlastMask(-1, 0, 0));
}

// A full board without lines or moves, and a tile far away so the level goes on.
struct BonusBoard {
  // Declared before the board, which is given its address, so the host is built first and
  // destroyed last.
  TestHost host;
  TestBoard board{&host};
  FrameInput in;

  BonusBoard() {
    // Clearing comes first because it sets all cells up as plain. Done later, it would wipe the
    // chips and the tile at column 16.
    ClearBoard(board);
    FillWithoutMoves(board);
    board.cells[0][16].type = 3;
    board.timeLeft = 100;
  }

  // A pointer position 20 right of and below the cell's corner, which is its centre. Column -1
  // gives a point left of the board, used by frames that must not aim at a cell.
  FrameInput At(int col, int row) const {
    FrameInput f;
    f.x = CellX(col) + 20;
    f.y = CellY(row) + 20;
    return f;
  }
  // A click takes two frames: button down and held in the first, released at the same spot in the
  // second.
  void Press(int col, int row) {
    FrameInput f = At(col, row);
    f.leftDown = f.leftHeld = true;
    board.Update(1.0f / 60.0f, f);
    f.leftDown = false;
    f.leftHeld = false;
    f.leftUp = true;
    board.Update(1.0f / 60.0f, f);
  }
  // The test host returns the id from its next UpdateMeters call and then clears it, so the click
  // lasts for one frame. Id 100 is the fire meter and 200 the light meter.
  void ClickMeter(int id) {
    host.meterClick = id;
    board.Update(1.0f / 60.0f, At(-1, 5));
  }
  // Steps Update alone at 60 frames a second. A test that also needs the pictures to move on must
  // call AdvancePictures itself, as the frame rate test does.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) board.Update(1.0f / 60.0f, At(-1, 5));
  }
  // Counts over the host's whole record, which is not reset between steps, so a later count
  // includes the earlier removals.
  int Removed(RemovalEffect effect) const {
    return static_cast<int>(std::count_if(host.removals.begin(), host.removals.end(),
                                          [effect](const auto& r) { return r.effect == effect; }));
  }
  // Tells only whether a sound was asked for at least once; a test that cares about repeats has to
  // count the entries in sounds.
  bool Played(const char* name) const {
    return std::find(host.sounds.begin(), host.sounds.end(), name) != host.sounds.end();
  }
};

TEST(FireBonusTest, TooLowAChargeDisarmsInTheSameFrame) {
  BonusBoard b;
  b.board.fireCharge = 20;
  b.ClickMeter(100);
  // The sound proves that the click arrived. Without this check, a click that was lost would also
  // leave the bonus disarmed.
  EXPECT_TRUE(b.Played("setFire.ogg"));
  EXPECT_FALSE(b.board.fireArmed);
  // The host starts with -1 here, so 20 can only have come from the board's call to UpdateMeters.
  EXPECT_EQ(b.host.fireShown, 20);
}

// A shot and its outcome: the charge picks the level, and removed is the number of cells of that
// level's area that lie on the board.
struct BlastCase {
  int charge;
  int col, row;
  int removed;
  float bangSize;
};

class FireBlastTest : public ::testing::TestWithParam<BlastCase> {};

TEST_P(FireBlastTest, ShotRemovesTheAreaAtFrameFive) {
  const BlastCase& tc = GetParam();
  BonusBoard b;
  b.board.fireCharge = tc.charge;
  b.ClickMeter(100);
  ASSERT_TRUE(b.board.fireArmed);
  // The shot is a single frame with the button down; it needs no release to fire.
  FrameInput shot = b.At(tc.col, tc.row);
  shot.leftDown = shot.leftHeld = true;
  b.board.Update(1.0f / 60.0f, shot);
  EXPECT_TRUE(b.Played("deleteFire.ogg"));
  EXPECT_FALSE(b.board.fireArmed);
  EXPECT_EQ(b.board.bangCol, tc.col);
  EXPECT_EQ(b.board.bangRow, tc.row);
  EXPECT_EQ(b.board.bangSize, tc.bangSize);
  // Centred on the cell's centre.
  EXPECT_EQ(b.board.bangX + b.board.bangSize / 2, CellX(tc.col) + 20);
  EXPECT_EQ(b.board.bangY + b.board.bangSize / 2, CellY(tc.row) + 20);

  // The test host shows frame 5 from 0.2 s on, at 25 frames a second. After 0.15 s the picture is
  // still before it, and the further 0.2 s carries it well past.
  b.Run(0.15f);
  EXPECT_EQ(b.Removed(RemovalEffect::Fire), 0) << "nothing before frame 5";
  b.Run(0.2f);
  EXPECT_EQ(b.Removed(RemovalEffect::Fire), tc.removed);
  // The charge left is the points of the blast (plain cells: one each), also when that is enough
  // for another blast: the shot blasts once.
  EXPECT_EQ(b.board.fireCharge, tc.removed);
  EXPECT_EQ(b.board.score, tc.removed);
  EXPECT_EQ(b.board.cells[tc.row][tc.col].chipState, ChipVanishing);
  // A blast at the edge must not spawn effects for the part of its area that hangs over it; the
  // corner cases below depend on this.
  for (const auto& r : b.host.removals) {
    EXPECT_GE(r.x, kBoardLeft);
    EXPECT_LT(r.x, kBoardRight);
    EXPECT_GE(r.y, kBoardTop);
    EXPECT_LT(r.y, kBoardBottom);
  }
}

// Targets at the edge lose the cells outside the board. At the corner (0, 0) level 4 keeps 4 + 3 +
// 2 + 1 = 10 of its 25 cells, and at column 16 level 2 loses the 4 cells to the right of the
// target, leaving 9 of 13.
INSTANTIATE_TEST_SUITE_P(
    Levels, FireBlastTest,
    ::testing::Values(BlastCase{21, 8, 5, 5, 140}, BlastCase{41, 8, 5, 9, 220},
                      BlastCase{61, 8, 5, 13, 220}, BlastCase{100, 8, 5, 17, 300},
                      BlastCase{101, 8, 5, 25, 300}, BlastCase{101, 0, 0, 10, 300},
                      BlastCase{101, 16, 10, 10, 300}, BlastCase{61, 16, 5, 9, 220}));

// The same shot at different frame rates, and with one long step over frame 5: the blast lands
// once. Locks at the centre and around it stay matchable, so a second blast would hit them again.
struct FrameRateCase {
  // The name ends up in the test's name, which is why it is spelled with underscores.
  const char* name;
  float dt;
  float stallAt;  // after this long since the shot one step of 0.1 s; 0 for none
};

class FireBlastFrameRateTest : public ::testing::TestWithParam<FrameRateCase> {};

TEST_P(FireBlastFrameRateTest, BlastLandsOnceWhateverTheStep) {
  const FrameRateCase& tc = GetParam();
  BonusBoard b;
  // The centre and its four neighbours, all inside the level 2 area, become locks.
  for (CellPos p : {CellPos{8, 5}, CellPos{7, 5}, CellPos{9, 5}, CellPos{8, 4}, CellPos{8, 6}})
    b.board.cells[p.row][p.col].type = 1;
  b.board.fireCharge = 61;  // level 2: 13 cells
  b.ClickMeter(100);
  FrameInput shot = b.At(8, 5);
  shot.leftDown = shot.leftHeld = true;
  b.board.Update(tc.dt, shot);
  b.board.AdvancePictures(tc.dt);
  auto frame = [&b](float step) {
    b.board.Update(step, b.At(-1, 5));
    b.board.AdvancePictures(step);
  };
  float since = tc.dt;
  bool stalled = false;
  // Runs to 0.35 s, well past the start of frame 5 at 0.2 s but before the locks break, so a
  // repeated blast would still find them and add to the score.
  while (since < 0.35f) {
    float step = tc.dt;
    // The one long step starts at about 0.15 s and ends at about 0.25 s, so it crosses the 0.2 s
    // mark in a single update.
    if (tc.stallAt > 0 && !stalled && since >= tc.stallAt) {
      step = 0.1f;
      stalled = true;
    }
    frame(step);
    since += step;
  }
  EXPECT_EQ(b.Removed(RemovalEffect::Fire), 13);
  // Eight plain cells at 1, five locks at 3.
  EXPECT_EQ(b.board.score, 8 + 5 * 3);
  EXPECT_EQ(b.board.fireCharge, 8 + 5 * 3);
  // Each lock broke once, half a second after its hit.
  for (float t = 0; t < 0.4f; t += tc.dt) frame(tc.dt);
  for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(b.board.cells[5][8 + dx].type, 0) << dx;
  EXPECT_EQ(b.board.cells[4][8].type, 0);
  EXPECT_EQ(b.board.cells[6][8].type, 0);
}

// Each picture frame lasts 0.04 s. At 144 Hz several updates see frame 5, so a blast tied to that
// frame alone would repeat; at 15 Hz a step is longer than a frame, so frame 5 may be passed over
// altogether.
INSTANTIATE_TEST_SUITE_P(Rates, FireBlastFrameRateTest,
                         ::testing::Values(FrameRateCase{"hz15", 1.0f / 15, 0},
                                           FrameRateCase{"hz30", 1.0f / 30, 0},
                                           FrameRateCase{"hz60", 1.0f / 60, 0},
                                           FrameRateCase{"hz144", 1.0f / 144, 0},
                                           FrameRateCase{"stall_over_frame_5", 1.0f / 60, 0.15f}),
                         [](const ::testing::TestParamInfo<FrameRateCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(FireBonusTest, AShotWhereNoChipCanBeMatchedKeepsTheBonusArmed) {
  struct Case {
    const char* name;
    char change;  // what the target cell is
  };
  // The letters follow the chip notation of BoardText.h, with 'o' added for a shot beside the
  // board, which leaves the cell as it is and moves the pointer instead.
  const Case cases[] = {{"hole", 'E'},   {"empty", '.'},     {"fading_in", 'a'},
                        {"moving", 'm'}, {"vanishing", 'v'}, {"off_board", 'o'}};
  for (const Case& tc : cases) {
    BonusBoard b;
    // A charge of 50 is level 1, so the target is the only thing that can hold the shot back.
    b.board.fireCharge = 50;
    Cell& cell = b.board.cells[5][8];
    if (tc.change == 'E') cell.type = kCellHole, cell.chipState = ChipEmpty;
    if (tc.change == '.') cell.chipState = ChipEmpty;
    if (tc.change == 'a') cell.chipState = ChipAppearing;
    if (tc.change == 'm') cell.move = WobbleUp;
    if (tc.change == 'v') cell.chipState = ChipVanishing;
    b.ClickMeter(100);
    FrameInput shot = tc.change == 'o' ? b.At(-1, 5) : b.At(8, 5);
    shot.leftDown = shot.leftHeld = true;
    b.board.Update(1.0f / 60.0f, shot);
    EXPECT_TRUE(b.board.fireArmed) << tc.name;
    EXPECT_FALSE(b.Played("deleteFire.ogg")) << tc.name;
    EXPECT_FALSE(b.host.bangPlaying) << tc.name;
  }
}

TEST(FireBonusTest, RightButtonOrTheLightMeterDisarms) {
  {
    BonusBoard b;
    b.board.fireCharge = 50;
    b.ClickMeter(100);
    // The pointer is over a chip that could be shot, so it is the button and not the place that
    // disarms.
    FrameInput f = b.At(8, 5);
    f.rightDown = f.rightHeld = true;
    b.board.Update(1.0f / 60.0f, f);
    EXPECT_FALSE(b.board.fireArmed);
  }
  {
    BonusBoard b;
    b.board.fireCharge = 50;
    // The light needs a charge above 10 to stay armed, so the kind the board currently uses is
    // filled before its meter is clicked.
    b.board.lightCharges[b.board.lightKind] = 50;
    b.ClickMeter(100);
    b.ClickMeter(200);
    EXPECT_FALSE(b.board.fireArmed);
    EXPECT_TRUE(b.board.lightArmed);
  }
}

TEST(FireBonusTest, WhileArmedTheBoardTakesNoSelection) {
  BonusBoard b;
  b.board.fireCharge = 50;
  b.ClickMeter(100);
  FrameInput f = b.At(3, 3);
  f.leftDown = f.leftHeld = true;
  b.board.Update(1.0f / 60.0f, f);
  // The press is taken as the shot, so it must not also count as a click that selects the chip.
  EXPECT_EQ(b.board.clickCount, 0);
  EXPECT_NE(b.board.cells[3][3].chipState, ChipSelected);
}

TEST(LightBonusTest, RunsOneSecondAndEmptiesItsMeter) {
  struct Case {
    int charge;
    int steps;
  };
  for (Case tc : {Case{15, 5}, Case{35, 15}, Case{60, 25}}) {
    BonusBoard b;
    b.board.lightKind = 2;
    b.board.lightCharges[2] = tc.charge;
    b.ClickMeter(200);
    EXPECT_TRUE(b.Played("setLight.ogg"));
    ASSERT_TRUE(b.board.lightArmed);
    b.Press(8, 5);
    EXPECT_TRUE(b.Played("deleteLight.ogg"));
    EXPECT_TRUE(b.board.lightRunning);
    EXPECT_EQ(b.board.lightSteps, tc.steps);
    // The run lasts one second; the extra 0.1 s covers the frame in which it ends.
    b.Run(1.1f);
    EXPECT_FALSE(b.board.lightRunning);
    EXPECT_FALSE(b.board.lightArmed);
    EXPECT_EQ(b.board.lightCharges[2], 0);
    // The host sees the charge only when Update passes it on, so the emptied meter is checked
    // after a little more time.
    b.Run(0.02f);
    EXPECT_EQ(b.host.lightShown, 0);
    int removed = b.Removed(RemovalEffect::Light);
    // One chip every 1/n seconds for a second, in whole frames: at 60 frames a second a removal
    // waits for the first frame at or past its interval.
    int framesPerRemoval = static_cast<int>(std::ceil(60.0f / tc.steps - 1e-3f));
    EXPECT_GE(removed, 60 / (framesPerRemoval + 1)) << "charge " << tc.charge;
    EXPECT_LE(removed, tc.steps + 1) << "charge " << tc.charge;
    EXPECT_EQ(b.board.fireCharge, removed);
    for (const auto& r : b.host.removals) {
      EXPECT_GE(r.x, kBoardLeft);
      EXPECT_LT(r.x, kBoardRight);
      EXPECT_GE(r.y, kBoardTop);
      EXPECT_LT(r.y, kBoardBottom);
    }
  }
}

TEST(LightBonusTest, MeterClicksDuringTheRunNeitherStopNorRepeatIt) {
  for (int meter : {100, 200}) {
    BonusBoard b;
    b.board.lightKind = 2;
    b.board.lightCharges[2] = 35;
    // Fire has enough charge to arm. With an empty fire meter the click would disarm at once and
    // the check for fireArmed would prove nothing.
    b.board.fireCharge = 50;
    b.ClickMeter(200);
    b.Press(8, 5);
    ASSERT_TRUE(b.board.lightRunning);
    b.Run(0.5f);
    b.ClickMeter(meter);
    EXPECT_TRUE(b.board.lightRunning) << "meter " << meter;
    EXPECT_FALSE(b.board.fireArmed) << "meter " << meter;
    // A second shot, should the click have armed the light again.
    b.Press(2, 2);
    b.Run(1.5f);
    EXPECT_FALSE(b.board.lightRunning) << "meter " << meter;
    EXPECT_FALSE(b.board.lightArmed) << "meter " << meter;
    EXPECT_EQ(b.board.lightCharges[2], 0) << "meter " << meter;
    // Charge 35 gives 15 steps, and one more removal is allowed for, as in the test above. A
    // second run would go beyond 16.
    EXPECT_LE(b.Removed(RemovalEffect::Light), 16) << "meter " << meter;
    // Counted rather than looked up with Played, because the sound of a second shot has to show.
    EXPECT_EQ(std::count(b.host.sounds.begin(), b.host.sounds.end(), "deleteLight.ogg"), 1)
        << "meter " << meter;
    EXPECT_NE(std::find(b.host.stopped.begin(), b.host.stopped.end(), Particles::LightTrail),
              b.host.stopped.end())
        << "meter " << meter;
  }
}

TEST(LightBonusTest, StepSkipsACellThatChangedSinceItWasChosen) {
  struct Case {
    const char* name;
    char change;  // what became of the chosen cell
  };
  const Case cases[] = {{"emptied_tile", '.'}, {"falling", 'm'}, {"vanishing", 'v'}};
  for (const Case& tc : cases) {
    BonusBoard b;
    Cell& chosen = b.board.cells[5][8];
    chosen.type = 3;
    if (tc.change == '.') chosen.chipState = ChipEmpty;
    if (tc.change == 'm') chosen.move = MoveDown, chosen.moveTime = 0.05f;
    if (tc.change == 'v') chosen.chipState = ChipVanishing, chosen.animTime = 0.4f;
    // Copied after the change, so the comparisons below show what LightStep did to the cell and
    // not what the test did. The reference chosen keeps following the board's own cell.
    const Cell before = chosen;
    b.board.lightKind = 0;
    // The board is put straight into the middle of a run, without meter click or shot, so that the
    // cell the light stands on can be picked by hand.
    b.board.lightArmed = b.board.lightRunning = true;
    b.board.lightStart = b.board.elapsed;
    b.board.lightInterval = 0.1f;
    b.board.walkClock = 0;
    b.board.walkCol = 8;
    b.board.walkRow = 5;
    // With an interval of 0.1 s and the clock at 0, a step of 0.15 s is due for one removal and
    // not for two.
    b.board.LightStep(0.15f, false, 0, 0);

    EXPECT_EQ(chosen.chipState, before.chipState) << tc.name;
    EXPECT_EQ(chosen.move, before.move) << tc.name;
    EXPECT_EQ(chosen.animTime, before.animTime) << tc.name;
    EXPECT_EQ(chosen.layerState, before.layerState) << tc.name;
    EXPECT_EQ(chosen.fxPending, 0) << tc.name;
    // The light moved on and took a chip that was still there.
    ASSERT_EQ(b.Removed(RemovalEffect::Light), 1) << tc.name;
    EXPECT_FALSE(b.host.removals[0].x == CellX(8) && b.host.removals[0].y == CellY(5)) << tc.name;
    EXPECT_EQ(b.board.score, 1) << tc.name;
    EXPECT_EQ(b.board.fireCharge, 1) << tc.name;
  }
}

TEST(LightBonusTest, ARunLeftHalfWayIsKeptWithItsChargeSpent) {
  BonusBoard b;
  b.board.lightKind = 2;
  b.board.lightCharges[2] = 35;
  // A second kind that is not being fired, to show that the snapshot empties only the running one.
  b.board.lightCharges[4] = 6;
  b.ClickMeter(200);
  b.Press(8, 5);
  b.Run(0.5f);
  ASSERT_TRUE(b.board.lightRunning);
  ASSERT_GT(b.Removed(RemovalEffect::Light), 0);
  BoardSnapshot half = b.board.Snapshot();
  EXPECT_EQ(half.lightCharges[2], 0);
  // Compared with the board's present charge and not with the 6 set above, since the run may have
  // changed it.
  EXPECT_EQ(half.lightCharges[4], b.board.lightCharges[4]);
  // What the removals so far earned is kept.
  EXPECT_EQ(half.score, b.board.score);
  EXPECT_EQ(half.fireCharge, b.board.fireCharge);
  // The resumed level has nothing left to fire.
  TestHost host;
  // The resumed board gets its own host, so nothing recorded during the first half mixes in.
  TestBoard resumed(&host);
  ASSERT_TRUE(resumed.Restore(half));
  // The light meter is clicked on the resumed board. As the saved charge is 0, the light must be
  // disarmed again by the end of that update.
  host.meterClick = 200;
  resumed.Update(1.0f / 60.0f, b.At(-1, 5));
  EXPECT_FALSE(resumed.lightArmed);
}

TEST(LightBonusTest, TooLowAChargeDisarmsAtOnce) {
  BonusBoard b;
  b.board.lightKind = 1;
  // 10 is the highest charge for which LightSteps still gives -1.
  b.board.lightCharges[1] = 10;
  b.ClickMeter(200);
  EXPECT_TRUE(b.Played("setLight.ogg"));
  EXPECT_FALSE(b.board.lightArmed);
}

TEST(LightBonusTest, EndsWhenNoChipIsLeftToTake) {
  TestHost host;
  TestBoard board(&host);
  ClearBoard(board);
  // An unfinished tile without a chip keeps the level going while giving the light nothing to
  // take.
  board.cells[10][16].type = 3;
  board.cells[10][16].chipState = ChipEmpty;
  // The whole board holds a single chip, at column 8 of row 10.
  PutChips(board, {".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "........0"});
  board.timeLeft = 100;
  board.lightKind = 0;
  board.lightCharges[0] = 40;
  board.lightArmed = true;
  FrameInput f;
  f.x = CellX(8) + 20;
  f.y = CellY(10) + 20;
  f.leftDown = f.leftHeld = true;
  board.Update(1.0f / 60.0f, f);
  ASSERT_TRUE(board.lightRunning);
  FrameInput idle;
  // Ten frames are a sixth of a second, far less than a full run, so a light disarmed by then
  // ended for want of chips and not because its time was up.
  for (int i = 0; i < 10 && board.lightArmed; ++i) board.Update(1.0f / 60.0f, idle);
  EXPECT_FALSE(board.lightArmed);
  EXPECT_EQ(host.removals.size(), 1u);
  EXPECT_EQ(board.lightCharges[0], 0);
}

TEST(LightBonusTest, WalksDiagonallyWhileItCan) {
  TestHost host;
  TestBoard board(&host);
  ClearBoard(board);
  FillWithoutMoves(board);
  board.walkCol = 0;
  board.walkRow = 5;
  // A straight step and a step off the board are refused; the third try is diagonal.
  host.script = {0, 1, -1, -1, 1, -1};
  ASSERT_TRUE(board.NextLightCell());
  EXPECT_EQ(board.walkCol, 1);
  EXPECT_EQ(board.walkRow, 4);
  // Nine refused tries: a random matchable cell is taken.
  board.walkCol = 0;
  board.walkRow = 0;
  host.script.clear();
  // From the corner (0, 0) each pair of -1, -1 leaves the board. After nine of them the next two
  // numbers are read as the column and row of a cell, so a change in the number of tries shifts
  // the script and fails the test.
  for (int i = 0; i < 9; ++i) host.script.insert(host.script.end(), {-1, -1});
  host.script.insert(host.script.end(), {12, 7});
  ASSERT_TRUE(board.NextLightCell());
  EXPECT_EQ(board.walkCol, 12);
  EXPECT_EQ(board.walkRow, 7);
}

}  // namespace
