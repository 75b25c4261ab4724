// SPDX-License-Identifier: GPL-3.0-or-later
// What a suspended level keeps of the board, and the level rebuilt from it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "BoardText.h"
#include "tools/level-validator/LevelBot.h"

namespace {

// One sixtieth of a second, so frame counts read as time: 30 frames are half a second, 120 are
// two.
constexpr float kDt = 1.0f / 60.0f;

// The pointer off the board, no button: the rules run without the player.
FrameInput Idle() {
  FrameInput in;
  in.x = in.y = -1;
  return in;
}

// One whole frame of the rules, pictures included.
void Frame(TestBoard& board) {
  // Both calls take the same step, the rules first and then the pictures. A test that wants
  // effects to run out without new play calls AdvancePictures alone.
  board.Update(kDt, Idle());
  board.AdvancePictures(kDt);
}

// A level with generators along the top, tiles, locks and two holes.
void StartLevel(TestBoard& board, int levelNumber) {
  CellType grid[kBoardRows][kBoardCols] = {};
  // Some tests address places in this layout by index, so a change here must be followed there:
  // the hole at row 4, column 7, and the lock at row 3, column 5, whose chip one damaged snapshot
  // takes away.
  const char* const rows[kBoardRows] = {
      "GGGGGGGGGGGGGGGGG", "00000000000000000", "00300000006000000", "00000100000000000",
      "0000000E000000000", "00000000800000000", "03000000000000300", "00000000000E00000",
      "00000006000000000", "00200000000000040", "00000000000000000"};
  for (int r = 0; r < kBoardRows; ++r)
    for (int c = 0; c < kBoardCols; ++c) grid[r][c] = CellCodeOf(rows[r][c]);
  board.SetUpCells(grid);
  board.FillBoard();
  board.MarkMatches();
  board.ResetLevelState(levelNumber);
  // Set after the reset, so nothing the reset does to the clock can replace it. The longest search
  // for a busy board, 3000 frames or 50 seconds, fits well within 200.
  board.timeLeft = 200;
}

bool Moving(const Cell& cell) {
  return cell.move != MoveNone;
}

// Plays until the board has chips on their way, empty cells and vanishing chips at once: blasts
// every half second empty cells and start falls, a swap of the bot's choosing every second.
void PlayIntoTheMiddleOfThings(TestBoard& board) {
  // The predicate's bool adds as 0 or 1, so n ends as the number of cells on the whole board that
  // satisfy it.
  auto count = [&board](const std::function<bool(const Cell&)>& what) {
    int n = 0;
    for (const auto& row : board.cells)
      for (const Cell& cell : row) n += what(cell);
    return n;
  };
  for (int frame = 0; frame < 3000; ++frame) {
    if (frame % 30 == 0) {
      // The blast number, frame / 30, picks the centre: columns run through 3 to 13 and rows
      // through 2 to 8. As 11 and 7 share no factor, a centre comes back only after 77 blasts.
      // Frame 330, blast 11, hits column 3, row 6.
      board.bangCol = 3 + frame / 30 % 11;
      board.bangRow = 2 + frame / 30 % 7;
      board.ApplyBlast(2);
    }
    CellPos cell;
    int direction;
    // Frame 45 of each second lies midway between two blasts. The cell and direction start without
    // values and are read only when BestSwap returned true.
    if (frame % 60 == 45 && LevelBot::BestSwap(board, cell, direction)) {
      board.firstCell = cell;
      // Only right and down are handled: the comparison adds 1 to the column or the row, so {4, 5}
      // with MoveDown pairs with {4, 6}.
      board.secondCell = {cell.col + (direction == MoveRight), cell.row + (direction == MoveDown)};
      board.TrySwap(direction);
    }
    Frame(board);
    // All three conditions must hold in the same frame, and the first two seconds don't count.
    // Holes are left out of the empty cells because they carry ChipEmpty too and would satisfy
    // that condition for good.
    if (frame > 120 && count(Moving) > 0 &&
        count([](const Cell& c) { return c.type != kCellHole && c.chipState == ChipEmpty; }) > 0 &&
        count([](const Cell& c) { return c.chipState == ChipVanishing; }) > 0)
      return;
  }
  // FAIL only leaves this function, so the caller has to look at HasFatalFailure before it goes
  // on.
  FAIL() << "the board never had moving, empty and vanishing chips at once";
}

// The snapshot's chips as text: '.' for none, the kind's digit otherwise.
std::vector<std::string> ChipsText(const BoardSnapshot& s, int rows) {
  std::vector<std::string> out;
  for (int r = 0; r < rows; ++r) {
    std::string line;
    for (int c = 0; c < kBoardCols; ++c)
      line +=
          s.chips[r][c] == BoardSnapshot::kNoChip ? '.' : static_cast<char>('0' + s.chips[r][c]);
    // Trailing dots are cut so that expected rows can be short: a chip 4 in column 1 gives ".4".
    // For a row without chips the search returns npos, which wraps to 0 when 1 is added, and the
    // row becomes "".
    out.push_back(line.substr(0, line.find_last_not_of('.') + 1));
  }
  return out;
}

TEST(SnapshotTest, MidPlayBoardRestoresToTheSameSnapshotWithEveryChipStanding) {
  TestHost host(11);
  TestBoard board(&host);
  StartLevel(board, 7);
  PlayIntoTheMiddleOfThings(board);
  if (HasFatalFailure()) return;
  BoardSnapshot saved = board.Snapshot();
  // A positive score and charge make the later comparison meaningful; with zeros, a restore that
  // dropped these values could go unnoticed.
  ASSERT_GT(saved.score, 0);
  ASSERT_GT(saved.fireCharge, 0);
  EXPECT_EQ(saved.level, 7);
  EXPECT_EQ(saved.timeLeft, board.timeLeft);
  EXPECT_EQ(saved.elapsed, board.elapsed);

  // Into another object that has played another level, with bonuses armed and running.
  TestHost otherHost(5);
  TestBoard other(&otherHost);
  StartLevel(other, 3);
  other.fireArmed = true;
  other.lightArmed = other.lightRunning = true;
  other.idleTime = 6;
  ASSERT_TRUE(other.Restore(saved));
  EXPECT_EQ(other.Snapshot(), saved);

  // These were set to other values before the restore, so they would fail if Restore left the
  // object's earlier state in place.
  EXPECT_FALSE(other.fireArmed);
  EXPECT_FALSE(other.lightArmed);
  EXPECT_FALSE(other.lightRunning);
  EXPECT_EQ(other.idleTime, 0);
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      const Cell& cell = other.cells[r][c];
      SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
      // Chips that were falling or being swapped come back at rest, exactly on their cell's
      // coordinates and with no effect pending.
      EXPECT_EQ(cell.move, MoveNone);
      EXPECT_EQ(cell.x, CellX(c));
      EXPECT_EQ(cell.y, CellY(r));
      EXPECT_EQ(cell.fxPending, 0);
      EXPECT_EQ(cell.layerState, LayerFadingIn);
      bool chip = saved.chips[r][c] != BoardSnapshot::kNoChip;
      // A kept chip always returns as appearing, whatever it was doing when saved, and a cell
      // without one returns empty.
      EXPECT_EQ(cell.chipState, chip ? ChipAppearing : ChipEmpty);
    }
  }
  // The restored board plays on and keeps a true snapshot.
  for (int i = 0; i < 120; ++i) Frame(other);
  // The 120 frames add two seconds. The tolerance covers the rounding of adding the step up in
  // floats.
  EXPECT_NEAR(other.Snapshot().elapsed, saved.elapsed + 120 * kDt, 1e-3);
  // The first board was left in the middle of its moves, so this also checks that a restore
  // replaces chips in motion on the target itself.
  ASSERT_TRUE(board.Restore(other.Snapshot()));
  EXPECT_EQ(board.Snapshot(), other.Snapshot());
}

struct InFlightCase {
  const char* name;
  // The position in the list is the row, counted from the top, and the position in the string is
  // the column.
  std::vector<const char*> types;
  std::vector<const char*> chips;
  std::function<void(TestBoard&)> start;  // sets the chips on their way
  std::vector<std::string> saved;         // the snapshot's first rows
};

// GoogleTest finds this by argument-dependent lookup and prints the name; otherwise it would show
// the parameter as raw bytes.
void PrintTo(const InFlightCase& tc, std::ostream* os) {
  *os << tc.name;
}

class InFlightTest : public ::testing::TestWithParam<InFlightCase> {};

TEST_P(InFlightTest, ChipOnItsWayIsKeptInTheCellItMovesInto) {
  const InFlightCase& tc = GetParam();
  TestHost host;
  TestBoard board(&host);
  ClearBoard(board);
  PutChips(board, tc.chips);
  PutTypes(board, tc.types);
  tc.start(board);
  board.AdvanceMoves(0.07f);  // halfway
  bool anyMoving = false;
  for (const auto& row : board.cells)
    for (const Cell& cell : row) anyMoving = anyMoving || cell.move != MoveNone;
  // Without this check the refused swap would pass on a board where nothing had started, since its
  // expected rows equal its starting rows.
  ASSERT_TRUE(anyMoving);

  BoardSnapshot saved = board.Snapshot();
  // Only as many rows as the case lists are compared. A fall lists two, an empty row and "3": the
  // chip from row 0 is already kept in row 1.
  EXPECT_EQ(ChipsText(saved, static_cast<int>(tc.saved.size())), tc.saved);
  ASSERT_TRUE(board.Restore(saved));
  // A second snapshot must give the same rows; a restored chip that still counted as moving could
  // be carried one cell further.
  EXPECT_EQ(ChipsText(board.Snapshot(), static_cast<int>(tc.saved.size())), tc.saved);
  for (const auto& row : board.cells)
    for (const Cell& cell : row) EXPECT_EQ(cell.move, MoveNone);
}

// Each comparison adds or subtracts 1, so all four directions work: {2, 0} with MoveDown gives {2,
// 1} as the second cell.
void Swap(TestBoard& board, CellPos from, int direction) {
  board.firstCell = from;
  board.secondCell = {from.col + (direction == MoveRight) - (direction == MoveLeft),
                      from.row + (direction == MoveDown) - (direction == MoveUp)};
  board.TrySwap(direction);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, InFlightTest,
    ::testing::Values(
        InFlightCase{"swap",
                     {},
                     {"0010", "1101"},
                     [](TestBoard& b) {
                       // The 1 in row 0, column 2 changes places with the 0 below it, which
                       // completes a line in both rows, so the swap is accepted and saved as done.
                       Swap(b, {2, 0}, MoveDown);
                     },
                     {"0000", "1111"}},
        InFlightCase{"refused_swap_wobbles_in_place",
                     {},
                     {"0123", "4501"},
                     [](TestBoard& b) {
                       // Exchanging 1 and 2 would give "0213", which holds no line. The chips
                       // still move for a while, but the snapshot must keep them in their own
                       // cells.
                       Swap(b, {1, 0}, MoveRight);
                     },
                     {"0123", "4501"}},
        InFlightCase{"fall", {}, {"3", ".", "."}, [](TestBoard& b) { b.Falls(); }, {"", "3"}},
        InFlightCase{"diagonal_fall",
                     {"", "", "E"},
                     {"", "4", "E"},
                     [](TestBoard& b) { b.Falls(); },
                     {"", "", ".4"}},
        InFlightCase{"shuffle",
                     {},
                     {"01", "23"},
                     [](TestBoard& b) {
                       // The cast down holds because the fixture's test always builds its board on
                       // a TestHost.
                       auto& host = static_cast<TestHost&>(*b.host);
                       host.script = {0, 0, 1};  // the first cell and its right neighbour
                       b.Shuffle();
                     },
                     {"10", "23"}}),
    [](const ::testing::TestParamInfo<InFlightCase>& info) {
      // GoogleTest allows only letters, digits and underscores here and needs the names to be
      // unique within the suite.
      return std::string(info.param.name);
    });

TEST(SnapshotTest, GeneratedChipOnItsWayIsKeptWhereItLands) {
  TestHost host;
  host.script = {2};  // the new chip's kind
  TestBoard board(&host);
  ClearBoard(board);
  PutTypes(board, {"G"});
  ASSERT_TRUE(board.Generate(0, 0));
  board.AdvanceMoves(0.07f);
  // The chip is under way downward, yet the snapshot must hold it in row 0, the generator's own
  // cell, and not in row 1.
  ASSERT_EQ(board.cells[0][0].move, MoveDown);
  EXPECT_EQ(board.Snapshot().chips[0][0], 2);
}

TEST(SnapshotTest, EmptiedCellsRestoreEmptyAndTheGeneratorsRefillThem) {
  TestHost host(3);
  TestBoard board(&host);
  StartLevel(board, 1);
  for (int i = 0; i < 30; ++i) Frame(board);
  BoardSnapshot saved = board.Snapshot();
  // A column emptied under its generator, and a cell left empty beside a hole.
  for (int r = 1; r < kBoardRows; ++r) saved.chips[r][4] = BoardSnapshot::kNoChip;
  saved.chips[4][6] = BoardSnapshot::kNoChip;
  ASSERT_EQ(saved.types[4][7], kCellHole);

  ASSERT_TRUE(board.Restore(saved));
  EXPECT_EQ(board.cells[6][4].chipState, ChipEmpty);
  EXPECT_EQ(board.cells[4][6].chipState, ChipEmpty);
  // Holes are skipped: they stay without a chip for good, and counting them would keep the total
  // from reaching zero.
  auto empty = [&board] {
    int n = 0;
    for (const auto& row : board.cells)
      for (const Cell& cell : row) n += cell.type != kCellHole && cell.chipState == ChipEmpty;
    return n;
  };
  // Ten cells of column 4, rows 1 to 10, and the one beside the hole.
  EXPECT_EQ(empty(), 11);
  // Ten seconds is the limit, not the expected time; the loop ends as soon as the board is full.
  for (int i = 0; i < 60 * 10 && empty() > 0; ++i) Frame(board);
  EXPECT_EQ(empty(), 0);
}

TEST(SnapshotTest, ValuesAtTheEdgesAreTaken) {
  TestHost host;
  TestBoard board(&host);
  StartLevel(board, 1);
  BoardSnapshot s = board.Snapshot();
  s.lightKind = kChipKinds - 1;
  s.lightCharges[kChipKinds - 1] = kSnapshotCountMax;
  s.fireCharge = kSnapshotCountMax;
  s.score = kSnapshotCountMax;
  s.level = 0;
  s.elapsed = 0;
  s.timeLeft = -kSnapshotSecondsMax;  // a clock that ran out: the level is lost
  s.types[0][0] = kCellGenerator;
  // The highest of the low type codes: 9 is among the damaged values below. Such a cell is locked,
  // so it is given a chip too.
  s.types[1][0] = 8;
  s.chips[1][0] = kChipKinds - 1;
  ASSERT_TRUE(board.Restore(s));
  EXPECT_EQ(board.Snapshot(), s);
  // A run-out clock is a legitimate state to save: Restore takes it, and the first update reports
  // the loss.
  EXPECT_EQ(board.Update(kDt, Idle()), LevelResult::Lost);

  // A chip in a hole cannot stand there: the hole restores empty.
  s.types[3][3] = kCellHole;
  s.chips[3][3] = 4;
  // This mismatch is accepted and the chip dropped, whereas a locked cell without its chip makes
  // Restore refuse the whole snapshot.
  ASSERT_TRUE(board.Restore(s));
  EXPECT_EQ(board.cells[3][3].chipState, ChipEmpty);
  EXPECT_EQ(board.Snapshot().chips[3][3], BoardSnapshot::kNoChip);
}

struct RemovalCase {
  const char* name;
  const char* types;  // under the line of three
  const char* typesAfter;
  const char* chipsAfter;
  int points;
};

void PrintTo(const RemovalCase& tc, std::ostream* os) {
  *os << tc.name;
}

class RemovalUnderWayTest : public ::testing::TestWithParam<RemovalCase> {};

// A line is scored the moment it is removed; a snapshot taken while its pictures still run holds
// the board as it is once they have run, so that a resumed level cannot score it again.
TEST_P(RemovalUnderWayTest, IsKeptAsFinished) {
  const RemovalCase& tc = GetParam();
  // Moments early, midway and late in the effects. The stepping loop rounds up to whole frames:
  // 0.02 s runs two, at t = 0 and t = 0.0167.
  for (float after : {0.02f, 0.3f, 0.7f}) {
    SCOPED_TRACE(testing::Message() << after << " s after the removal");
    TestHost host;
    TestBoard board(&host);
    ClearBoard(board);
    // Ten rows without chips put the line in row 10, the bottom one, with nothing above it.
    PutChips(board, {".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "111"});
    PutTypes(board, {"", "", "", "", "", "", "", "", "", "", tc.types});
    board.MarkMatches();
    board.RemoveMarked();
    ASSERT_EQ(board.score, tc.points);
    for (float t = 0; t < after; t += kDt) board.AdvancePictures(kDt);
    BoardSnapshot underWay = board.Snapshot();
    // Two more seconds of pictures alone, so no generator or fall changes the board between the
    // two snapshots.
    for (int i = 0; i < 120; ++i) board.AdvancePictures(kDt);
    BoardSnapshot finished = board.Snapshot();
    std::string types, chips;
    for (int c = 0; c < 3; ++c) {
      types += static_cast<char>('0' + finished.types[10][c]);
      // The chips all started as kind 1, so only presence needs to be shown.
      chips += finished.chips[10][c] == BoardSnapshot::kNoChip ? '.' : '1';
    }
    EXPECT_EQ(types, tc.typesAfter);
    EXPECT_EQ(chips, tc.chipsAfter);
    EXPECT_EQ(underWay, finished);
    EXPECT_EQ(underWay.score, tc.points);
    EXPECT_EQ(underWay.fireCharge, tc.points);
  }
}

// A removal takes one step off each cell: 2 to 1, 1 to 0, 6 to 3, 8 to 7. Locked cells keep their
// chips. The points fit one per cell, two more per lock and four more per tile layer: 3 + 2 + 2 =
// 7, 3 + 4 + 4 = 11, 3 + 2 + 2 + 2 = 9.
INSTANTIATE_TEST_SUITE_P(
    Lines, RemovalUnderWayTest,
    ::testing::Values(RemovalCase{"plain", "000", "000", "...", 3},
                      RemovalCase{"locks_keep_their_chips", "120", "010", "11.", 7},
                      RemovalCase{"tiles_lose_a_layer", "360", "030", "...", 11},
                      RemovalCase{"locked_tiles_lose_the_lock", "478", "367", "111", 9}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

struct DamagedCase {
  const char* name;
  // Changes a single value of an otherwise valid snapshot, so a refusal can only come from that
  // value.
  std::function<void(BoardSnapshot&)> damage;
};

void PrintTo(const DamagedCase& tc, std::ostream* os) {
  *os << tc.name;
}

class DamagedSnapshotTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSnapshotTest, IsRefusedAndLeavesTheBoardAsItWas) {
  TestHost host(9);
  TestBoard board(&host);
  StartLevel(board, 2);
  for (int i = 0; i < 90; ++i) Frame(board);
  // Armed so that a restore which cleared the bonuses before finding the damage would be caught.
  board.fireArmed = true;
  BoardSnapshot damaged = board.Snapshot();
  GetParam().damage(damaged);

  TestBoard before = board;
  EXPECT_FALSE(board.Restore(damaged));
  // Comparing bytes also covers what a snapshot leaves out, such as positions and moves half done.
  EXPECT_EQ(std::memcmp(board.cells, before.cells, sizeof board.cells), 0);
  EXPECT_EQ(std::memcmp(board.marks, before.marks, sizeof board.marks), 0);
  EXPECT_EQ(board.Snapshot(), before.Snapshot());
  EXPECT_TRUE(board.fireArmed);
}

// Every ordered comparison with NaN is false, so a check that only asks whether a value is too
// small or too large lets it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// The bad types and chips include all four corners of the board between them, so a check that
// stops a row or column early fails. The float limit is passed by doubling, because adding 1 to a
// large float can round away. The last elapsed value is finite but above the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Values, DamagedSnapshotTest,
    ::testing::Values(
        DamagedCase{"cell_type_9", [](BoardSnapshot& s) { s.types[5][5] = 9; }},
        DamagedCase{"cell_type_negative", [](BoardSnapshot& s) { s.types[0][0] = -1; }},
        DamagedCase{"cell_type_between_hole_and_generator",
                    [](BoardSnapshot& s) { s.types[10][16] = 17; }},
        DamagedCase{"cell_type_huge", [](BoardSnapshot& s) { s.types[3][8] = kIntMax; }},
        DamagedCase{"chip_kind_6", [](BoardSnapshot& s) { s.chips[4][4] = kChipKinds; }},
        DamagedCase{"chip_kind_below_none", [](BoardSnapshot& s) { s.chips[10][0] = -2; }},
        DamagedCase{"chip_kind_lowest", [](BoardSnapshot& s) { s.chips[0][16] = kIntMin; }},
        // Chips on locks never leave them, and a lock without its chip could never break.
        DamagedCase{"locked_cell_without_chip",
                    [](BoardSnapshot& s) { s.chips[3][5] = BoardSnapshot::kNoChip; }},
        DamagedCase{"light_kind_negative", [](BoardSnapshot& s) { s.lightKind = -1; }},
        DamagedCase{"light_kind_6", [](BoardSnapshot& s) { s.lightKind = kChipKinds; }},
        DamagedCase{"fire_charge_negative", [](BoardSnapshot& s) { s.fireCharge = -1; }},
        DamagedCase{"fire_charge_near_overflow", [](BoardSnapshot& s) { s.fireCharge = kIntMax; }},
        DamagedCase{"light_charge_negative", [](BoardSnapshot& s) { s.lightCharges[5] = -3; }},
        DamagedCase{"light_charge_over_the_limit",
                    [](BoardSnapshot& s) { s.lightCharges[0] = kSnapshotCountMax + 1; }},
        DamagedCase{"score_negative", [](BoardSnapshot& s) { s.score = -10; }},
        DamagedCase{"score_near_overflow", [](BoardSnapshot& s) { s.score = kIntMax; }},
        DamagedCase{"level_negative", [](BoardSnapshot& s) { s.level = -1; }},
        DamagedCase{"time_left_nan", [](BoardSnapshot& s) { s.timeLeft = kNaN; }},
        DamagedCase{"time_left_infinite", [](BoardSnapshot& s) { s.timeLeft = kInf; }},
        DamagedCase{"time_left_minus_infinite", [](BoardSnapshot& s) { s.timeLeft = -kInf; }},
        DamagedCase{"time_left_over_the_limit",
                    [](BoardSnapshot& s) { s.timeLeft = 2 * kSnapshotSecondsMax; }},
        DamagedCase{"elapsed_negative", [](BoardSnapshot& s) { s.elapsed = -0.5f; }},
        DamagedCase{"elapsed_nan", [](BoardSnapshot& s) { s.elapsed = kNaN; }},
        DamagedCase{"elapsed_too_large_for_the_shine_wave",
                    [](BoardSnapshot& s) { s.elapsed = 3e9f; }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

}  // namespace
