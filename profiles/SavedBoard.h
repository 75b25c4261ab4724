// SPDX-License-Identifier: GPL-3.0-or-later
// The text form of a suspended board: 22 lines of 17 characters. Lines 1-11 give the cell type of
// board rows 0-10, lines 12-22 the chip standing in each cell of the same rows.
#pragma once

#include <string>
#include <vector>

namespace savedboard {

constexpr int kRows = 11;
constexpr int kColumns = 17;
constexpr int kLines = 2 * kRows;

constexpr int kNoCell = 16;     // a hole in the board
constexpr int kGenerator = 32;  // a cell that drops new chips

// '0'..'8' for cell types 0-8, 'G' for a generator, 'E' for a hole and for any other value.
char CellCode(int type);
// The cell type a character stands for; previous for a character that stands for none.
int CellType(char code, int previous);

// 'E' for an empty cell, '0'..'5' for a chip of that kind, ' ' for a chip of another kind.
char ChipCode(bool hasChip, int kind);
// What a chip character says: kind is left as it was for ' ' and unknown characters, and set to
// 0 for 'E'. Returns whether the cell holds a chip ('E' is the only empty mark).
bool ChipRead(char code, int* kind);

// True when there are 22 lines of 17 characters each: what the game itself always writes.
bool Complete(const std::vector<std::string>& lines);

}  // namespace savedboard
