// SPDX-License-Identifier: GPL-3.0-or-later
// Reading levels from the catalogue text.
#include <gtest/gtest.h>

#include <string>

#include "puzzle/LevelCatalogue.h"
#include "support/XmlFixtures.h"

namespace {

// Feeds small XML catalogues, put together as strings, to ParseLevel and checks the status, the
// level number, the cells and the time limit that come back. Catalogue wraps an options element
// and some levels in a root, and Level writes one level of full height. The board and the time are
// output arguments, so the tests give the time a marker value first and see whether it was
// replaced. Good input comes first, then a table of bad catalogues run through one parameterised
// test, where the board must come back plain and the time untouched.
std::string Catalogue(const std::string& options, const std::string& levels) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Levels>\n" + options + "\n" + levels +
         "\n</Levels>\n";
}

// The time argument is raw attribute text with its leading space, so an empty string gives an
// element without the attribute. Only the first row is free; the rest repeat the digit n % 9,
// which stays within 0 to 8, the digits that stand for their own cell code.
std::string Level(int n, const std::string& time, const std::string& firstRow) {
  std::string s = "<Level_" + std::to_string(n) + time + ">";
  s += "<Row>" + firstRow + "</Row>";
  for (int r = 1; r < kBoardRows; ++r)
    s += "<Row>" + std::string(kBoardCols, char('0' + n % 9)) + "</Row>";
  return s + "</Level_" + std::to_string(n) + ">";
}

// The cells start uninitialised, so a test that reads one relies on ParseLevel having written it.
struct Grid {
  CellType cells[kBoardRows][kBoardCols];
  bool AllPlain() const {
    for (const auto& row : cells)
      for (CellType t : row)
        if (t != kCellPlain) return false;
    return true;
  }
};

// Count is 4 but there is no Level_2, so number 2 lies in range and still has no element. Each
// level fills its board with its own digit, so a single cell tells which level was read.
const std::string kThreeLevels = Catalogue("<Options Count=\"4\" Default=\"3\"/>",
                                           Level(0, " Time=\"100\"", "00000000000000000") +
                                               Level(1, " Time=\"110.5\"", "11111111111111111") +
                                               Level(3, " Time=\"130\"", "33333333333333333"));

// Level_0 exists here, yet asking for 0 must give level 3, the Default. The last cell, row 10 and
// column 16, shows that the whole board was filled.
TEST(LevelCatalogueTest, LevelZeroMeansTheDefaultLevel) {
  for (int asked : {0, 3}) {
    Grid g;
    float time = -1;
    LevelLookup lookup = ParseLevel(kThreeLevels, asked, g.cells, time);
    EXPECT_EQ(lookup.status, LevelStatus::Ok) << asked;
    EXPECT_EQ(lookup.number, 3);
    EXPECT_EQ(time, 130.0f);
    EXPECT_EQ(g.cells[0][0], 3);
    EXPECT_EQ(g.cells[10][16], 3);
  }
  Grid g;
  float time = -1;
  EXPECT_EQ(ParseLevel(kThreeLevels, 1, g.cells, time).status, LevelStatus::Ok);
  EXPECT_EQ(time, 110.5f);
  EXPECT_EQ(g.cells[5][5], 1);
}

TEST(LevelCatalogueTest, RowCharactersMapToCellCodes) {
  // The row has 20 characters for 17 columns: the X in column 16 becomes 0 and the three G after
  // it are dropped.
  const std::string xml = Catalogue("<Options Count=\"1\" Default=\"0\"/>",
                                    Level(0, " Time=\"5\"", "EE0G0123456780EEXGGG"));
  Grid g;
  float time = 0;
  ASSERT_EQ(ParseLevel(xml, 0, g.cells, time).status, LevelStatus::Ok);
  const CellType expected[kBoardCols] = {16, 16, 0, 32, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 16, 16, 0};
  for (int c = 0; c < kBoardCols; ++c) EXPECT_EQ(g.cells[0][c], expected[c]) << "column " << c;
  // Letters count in upper case only, and 9 is no cell code: all of these fall back to 0, as a
  // real '0' does.
  const std::pair<char, CellType> chars[] = {{'e', 0},  {'g', 0},  {'9', 0}, {'X', 0}, {'-', 0},
                                             {'E', 16}, {'G', 32}, {'0', 0}, {'8', 8}};
  for (auto [ch, code] : chars) EXPECT_EQ(CellCodeOf(ch), code) << ch;
}

TEST(LevelCatalogueTest, MissingCellsAndRowsArePlain) {
  // Rows are taken by position, whatever their element is called: A is row 0 with three cells
  // given, the empty B still uses up row 1, and C fills row 2.
  const std::string xml =
      Catalogue("<Options Count=\"1\" Default=\"0\"/>",
                "<Level_0 Time=\"7\"><A>333</A><B/><C>66666666666666666</C></Level_0>");
  Grid g;
  float time = 0;
  ASSERT_EQ(ParseLevel(xml, 0, g.cells, time).status, LevelStatus::Ok);
  EXPECT_EQ(g.cells[0][2], 3);
  EXPECT_EQ(g.cells[0][3], 0);
  EXPECT_EQ(g.cells[1][0], 0);
  EXPECT_EQ(g.cells[2][16], 6);
  for (int r = 3; r < kBoardRows; ++r)
    for (int c = 0; c < kBoardCols; ++c) EXPECT_EQ(g.cells[r][c], 0);
}

TEST(LevelCatalogueTest, LevelWithoutTimeLeavesTheLimitAlone) {
  // A missing time and one that is not a number are both accepted, unlike a number out of range,
  // which gives BadTime.
  for (const char* time : {"", " Time=\"soon\""}) {
    const std::string xml =
        Catalogue("<Options Count=\"1\" Default=\"0\"/>", Level(0, time, "33333333333333333"));
    Grid g;
    float limit = 42;
    EXPECT_EQ(ParseLevel(xml, 0, g.cells, limit).status, LevelStatus::Ok);
    EXPECT_EQ(limit, 42.0f) << time;
  }
}

TEST(LevelCatalogueTest, TimesFromASecondToAnHourAreTaken) {
  // Both ends of the range are included; 0.5 and 3600.5 are among the bad cases below.
  for (const char* time : {"1", "3600", "2.5"}) {
    const std::string xml = Catalogue("<Options Count=\"1\" Default=\"0\"/>",
                                      Level(0, std::string(" Time=\"") + time + "\"", "3"));
    Grid g;
    float limit = 42;
    EXPECT_EQ(ParseLevel(xml, 0, g.cells, limit).status, LevelStatus::Ok) << time;
    EXPECT_EQ(limit, std::stof(time));
  }
}

// Level 2, the default, with the given Time.
std::string TimedLevel(const std::string& time) {
  // Asking for level 0 leads to level 2 through Default. Level 1 has a good time, so a BadTime can
  // only come from the level under test.
  return Catalogue("<Options Count=\"3\" Default=\"2\"/>",
                   Level(1, " Time=\"100\"", "3") + Level(2, " Time=\"" + time + "\"", "3"));
}

struct BadCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::string xml;
  int level;
  LevelStatus status;
  int number;
};

class BadCatalogueTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCatalogueTest, GivesAnAllPlainBoardAndKeepsTheTime) {
  const BadCase& tc = GetParam();
  Grid g;
  // A 7 is not plain, so a cell that ParseLevel failed to clear makes AllPlain false.
  for (auto& row : g.cells)
    for (CellType& t : row) t = 7;
  float time = 42;
  LevelLookup lookup = ParseLevel(tc.xml, tc.level, g.cells, time);
  EXPECT_EQ(lookup.status, tc.status);
  // The number is compared for this status alone; in the other rows of the table it has no effect.
  if (tc.status == LevelStatus::NoSuchLevel) {
    EXPECT_EQ(lookup.number, tc.number);
  }
  EXPECT_TRUE(g.AllPlain());
  EXPECT_EQ(time, 42.0f);
}

// With Count 4 the valid numbers are 0 to 3, so 4 is already too high. A failed lookup reports the
// number after Default was applied: asking for 0 with Default 9 gives 9. Without a usable Count
// even an existing Level_0 is not found. Text that parses but has no root is NoSuchLevel, not
// Unreadable.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCatalogueTest,
    ::testing::Values(
        BadCase{"level_equal_to_count", kThreeLevels, 4, LevelStatus::NoSuchLevel, 4},
        BadCase{"negative_level", kThreeLevels, -2, LevelStatus::NoSuchLevel, -2},
        BadCase{"element_missing", kThreeLevels, 2, LevelStatus::NoSuchLevel, 2},
        BadCase{"default_out_of_range",
                Catalogue("<Options Count=\"2\" Default=\"9\"/>", Level(0, "", "3")), 0,
                LevelStatus::NoSuchLevel, 9},
        BadCase{"no_options", Catalogue("", Level(0, "", "3")), 0, LevelStatus::NoSuchLevel, 0},
        BadCase{"no_count", Catalogue("<Options Default=\"0\"/>", Level(0, "", "3")), 0,
                LevelStatus::NoSuchLevel, 0},
        BadCase{"options_misnamed", Catalogue("<options Count=\"1\"/>", Level(0, "", "3")), 0,
                LevelStatus::NoSuchLevel, 0},
        BadCase{"not_well_formed", "<Levels><Options Count=\"1\"></Levels>", 0,
                LevelStatus::Unreadable, 0},
        BadCase{"empty_text", "", 0, LevelStatus::Unreadable, 0},
        BadCase{
            "nested_too_deep",
            Catalogue("<Options Count=\"1\"/>",
                      "<Level_0>" + testing_support::NestedElements("Row", 60000) + "</Level_0>"),
            0, LevelStatus::Unreadable, 0},
        BadCase{"no_root", "<?xml version=\"1.0\"?><!-- nothing -->", 0, LevelStatus::NoSuchLevel,
                0},
        // A time that is a number but no limit: the level would be lost at once, or its clock
        // would never move.
        BadCase{"time_nan", TimedLevel("nan"), 0, LevelStatus::BadTime, 2},
        BadCase{"time_zero", TimedLevel("0"), 0, LevelStatus::BadTime, 2},
        BadCase{"time_negative", TimedLevel("-30"), 0, LevelStatus::BadTime, 2},
        BadCase{"time_under_a_second", TimedLevel("0.5"), 0, LevelStatus::BadTime, 2},
        BadCase{"time_minus_infinite", TimedLevel("-inf"), 0, LevelStatus::BadTime, 2},
        BadCase{"time_infinite", TimedLevel("inf"), 0, LevelStatus::BadTime, 2},
        BadCase{"time_over_an_hour", TimedLevel("3600.5"), 0, LevelStatus::BadTime, 2},
        BadCase{"time_1e30", TimedLevel("1e30"), 0, LevelStatus::BadTime, 2},
        BadCase{"time_beyond_a_float", TimedLevel("1e39"), 0, LevelStatus::BadTime, 2}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

}  // namespace
