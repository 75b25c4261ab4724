// SPDX-License-Identifier: GPL-3.0-or-later
// The level catalogue: res/xml_data/levels.xml, read anew at every level start. Each level is an
// 11 by 17 grid of cell codes and a time limit.
#pragma once

#include <string>

using CellType = int;

constexpr int kBoardRows = 11;
constexpr int kBoardCols = 17;

// Cell codes 0 to 8 are three times the tile level plus the lock level.
constexpr CellType kCellPlain = 0;
constexpr CellType kCellHole = 16;
constexpr CellType kCellGenerator = 32;

// The time limit a level gets when its element has no usable Time attribute or when the lookup
// fails: long enough to play any board, short enough that a broken catalogue still ends a level.
constexpr float kDefaultLevelTime = 180.0f;
// The time limits a level can have: a clock shorter than a second is lost before the board has
// faded in, and a level longer than an hour is a typing mistake (not-a-number and the
// infinities are no limits at all).
constexpr double kLevelTimeMin = 1.0, kLevelTimeMax = 3600.0;
bool UsableLevelTime(double seconds);

// The catalogue's path inside the game folder.
constexpr const char* kLevelsFile = "res/xml_data/levels.xml";

// Maps one character of a row to its cell code; anything unknown is a plain cell.
CellType CellCodeOf(char ch);

enum class LevelStatus {
  Ok,
  Unreadable,   // the file is missing, not a file, or not well-formed XML
  NoSuchLevel,  // the number is out of range, or Options/Count/the level element is missing
  BadTime,      // the level's Time is a number, but no usable limit (UsableLevelTime)
};

struct LevelLookup {
  LevelStatus status = LevelStatus::Unreadable;
  int number = 0;   // the level number after the Default substitution
  double time = 0;  // the refused Time, for BadTime
};

// Looks a level up in catalogue text. On failure every cell is plain and timeLimit is untouched;
// a level element without Time, or with a Time that is no number, also leaves timeLimit
// untouched. Logs nothing.
LevelLookup ParseLevel(const std::string& xml, int level, CellType grid[kBoardRows][kBoardCols],
                       float& timeLimit);

// Reads the catalogue file at path and looks the level up, logging the game's lines through the
// engine on failure. True when the level was read.
bool ReadLevelFile(const std::string& path, int level, CellType grid[kBoardRows][kBoardCols],
                   float& timeLimit);

// The game's lookup: the catalogue of the game folder.
bool ReadLevel(int level, CellType grid[kBoardRows][kBoardCols], float& timeLimit);

// Count and Default of a catalogue, for tools. False when the file or its Options cannot be read.
bool ReadLevelOptions(const std::string& path, int& count, int& defaultLevel);
