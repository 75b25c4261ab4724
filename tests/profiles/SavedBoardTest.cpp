// SPDX-License-Identifier: GPL-3.0-or-later
// The characters of a suspended board's lines.
#include <gtest/gtest.h>

#include "profiles/SavedBoard.h"

namespace {

// Checks how the cell types and chips of a suspended board become single characters and are read
// back, and when a set of lines counts as a whole board. The tests run small tables through the
// free functions of savedboard, so they need no folder and no engine.
TEST(SavedBoard, CellCodesAndTheirReading) {
  struct {
    int type;
    char code;
    int readBack;
  } cases[] = {
      {0, '0', 0},
      {4, '4', 4},
      {8, '8', 8},
      {16, 'E', 16},
      {32, 'G', 32},
      // Types the board never uses are stored as a hole.
      {9, 'E', 16},
      {-1, 'E', 16},
      {33, 'E', 16},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(savedboard::CellCode(c.type), c.code) << c.type;
    // The second argument is what an unknown code reads as; 99 is in no row, so a known code that
    // fell through would show.
    EXPECT_EQ(savedboard::CellType(c.code, 99), c.readBack) << c.type;
  }
  for (char unknown : {'9', 'x', ' ', '\0'}) EXPECT_EQ(savedboard::CellType(unknown, 5), 5);
}

TEST(SavedBoard, ChipCodesAndTheirReading) {
  struct {
    bool hasChip;
    int kind;
    char code;
  } cases[] = {{true, 0, '0'}, {true, 5, '5'}, {false, 3, 'E'}, {true, 6, ' '}, {true, -2, ' '}};
  for (const auto& c : cases) EXPECT_EQ(savedboard::ChipCode(c.hasChip, c.kind), c.code);

  struct {
    char code;
    bool hasChip;
    int kindAfter;  // read into a kind that was 4
  } reads[] = {{'0', true, 0}, {'5', true, 5}, {'E', false, 0},
               {' ', true, 4}, {'6', true, 4}, {'G', true, 4}};
  for (const auto& r : reads) {
    // Starting from 4 in each row shows which codes leave the kind alone: ' ' does, while 'E' sets
    // it to 0.
    int kind = 4;
    EXPECT_EQ(savedboard::ChipRead(r.code, &kind), r.hasChip) << r.code;
    EXPECT_EQ(kind, r.kindAfter) << r.code;
  }
}

TEST(SavedBoard, CompleteMeansTwentyTwoFullLines) {
  std::vector<std::string> lines(22, std::string(17, 'E'));
  EXPECT_TRUE(savedboard::Complete(lines));
  lines[21].pop_back();
  EXPECT_FALSE(savedboard::Complete(lines));
  lines[21] += "EE";  // eighteen
  EXPECT_FALSE(savedboard::Complete(lines));
  EXPECT_FALSE(savedboard::Complete(std::vector<std::string>(21, std::string(17, 'E'))));
  EXPECT_FALSE(savedboard::Complete({}));
}

}  // namespace
