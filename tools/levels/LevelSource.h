// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle levels as we write them: a text file of board maps, read here and turned into the
// game's level catalogue. The file is a list of levels; '#' starts a comment line and blank
// lines are free. Each level is three parts, in this order:
//
//   level 12 The heart         its number (0, 1, 2, ... with no gap) and a name for people
//   time 150                   the time limit in seconds
//   --GGG-----GGG--            the board: 11 lines of 17 cells each, top row first
//
// Cells: '-' hole, '.' plain cell, 'G' generator (new chips fall out of it), and the game's own
// digits for what has to be cleared: '1' '2' a lock of level 1 or 2, '3' one tile layer, '6' two
// tile layers, '4' '5' one layer under a lock of level 1 or 2, '7' '8' two layers under a lock.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace levels {

inline constexpr int kRows = 11;
inline constexpr int kCols = 17;
// The game's default MaxLevel: a new player can reach this many levels.
inline constexpr int kLevelCount = 85;
// Time limits outside these bounds are typing mistakes, not designs.
inline constexpr double kMinTime = 10, kMaxTime = 3600;

struct LevelMap {
  int number = 0;
  std::string name;
  double time = 0;
  // Rows in the game's cell codes ("0".."8", "E" hole, "G" generator), 17 characters each.
  std::array<std::string, kRows> rows;
  int line = 0;  // where the level starts in its source
};

// The game's code of one source cell, or 0 when the character is no cell.
char GameCode(char sourceCell);

// Reads a level source that must hold exactly `wanted` levels. On the first error returns false
// with error set to "<fileName>:<line>: <what is wrong>"; levels then holds what was read.
bool ParseLevels(const std::string& text, const std::string& fileName,
                 std::vector<LevelMap>& levels, std::string& error, int wanted = kLevelCount);

// Checks that a level can be played to its end: something to clear, at least one generator, and
// no cell that can never be refilled once its chip is gone. Empty when fine, else the problem.
std::string CheckPlayable(const LevelMap& level);

// The catalogue res/xml_data/levels.xml for these levels: Count = their number, Default 0.
std::string LevelsXml(const std::vector<LevelMap>& levels);

}  // namespace levels
