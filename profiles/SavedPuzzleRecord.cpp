// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/SavedPuzzleRecord.h"

#include <tinyxml.h>

#include "profiles/SaveXml.h"

namespace {
// Gives typed access to the XML element of a suspended puzzle through savexml, caching nothing, so
// a setter changes the document at once. While no element is bound, getters give 0 and setters do
// nothing. The numbers are attributes of the element and the board is its children, so rewriting
// the board leaves the numbers alone. Since the getters can turn damage into a plausible number,
// Readable is the check to make before relying on them.
const char* const kLevel = "Level";
const char* const kScore = "Score";
const char* const kTimePassed = "TimePassed";
const char* const kTimeGame = "TimeGame";
const char* const kBonusFire = "BonusFire";
const char* const kBonusLight = "BonusLight";
const char* const kBonusIndex = "BonusIndex";
const char* const kPuzzle = "Puzzle";
}  // namespace

int SavedPuzzleRecord::Level() const {
  return savexml::GetInt(puzzle, kLevel);
}
void SavedPuzzleRecord::SetLevel(int v) {
  savexml::SetInt(puzzle, kLevel, v);
}
int SavedPuzzleRecord::Score() const {
  return savexml::GetInt(puzzle, kScore);
}
void SavedPuzzleRecord::SetScore(int v) {
  savexml::SetInt(puzzle, kScore, v);
}
int SavedPuzzleRecord::BonusFire() const {
  return savexml::GetInt(puzzle, kBonusFire);
}
void SavedPuzzleRecord::SetBonusFire(int v) {
  savexml::SetInt(puzzle, kBonusFire, v);
}
int SavedPuzzleRecord::BonusLight() const {
  return savexml::GetInt(puzzle, kBonusLight);
}
void SavedPuzzleRecord::SetBonusLight(int v) {
  savexml::SetInt(puzzle, kBonusLight, v);
}
int SavedPuzzleRecord::BonusIndex() const {
  return savexml::GetInt(puzzle, kBonusIndex);
}
void SavedPuzzleRecord::SetBonusIndex(int v) {
  savexml::SetInt(puzzle, kBonusIndex, v);
}
float SavedPuzzleRecord::TimePassed() const {
  return savexml::GetFloat(puzzle, kTimePassed);
}
void SavedPuzzleRecord::SetTimePassed(float v) {
  savexml::SetFloat(puzzle, kTimePassed, v);
}
float SavedPuzzleRecord::TimeGame() const {
  return savexml::GetFloat(puzzle, kTimeGame);
}
void SavedPuzzleRecord::SetTimeGame(float v) {
  savexml::SetFloat(puzzle, kTimeGame, v);
}

// Tests the attribute text, because GetInt would pass off a missing count as 0. The board lines
// are not looked at here; savedboard::Complete covers their number and length.
bool SavedPuzzleRecord::Readable() const {
  for (const char* name : {kLevel, kScore, kBonusFire, kBonusLight, kBonusIndex})
    if (!savexml::IsWholeInt(puzzle, name)) return false;
  return savexml::IsFiniteNumber(puzzle, kTimePassed) && savexml::IsFiniteNumber(puzzle, kTimeGame);
}

std::vector<std::string> SavedPuzzleRecord::ReadLines() const {
  std::vector<std::string> lines;
  if (!puzzle) return lines;
  // A child without a Puzzle attribute still adds an empty line, so later lines keep their
  // positions.
  for (const TiXmlElement* e = puzzle->FirstChildElement(); e; e = e->NextSiblingElement())
    lines.push_back(savexml::GetString(e, kPuzzle));
  return lines;
}

void SavedPuzzleRecord::WriteLines(const std::vector<std::string>& lines) {
  if (!puzzle) return;
  // Append adds at the end, so old children left in place would come first in ReadLines.
  savexml::RemoveChildren(puzzle);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string name = "Line" + std::to_string(i + 1);
    savexml::SetString(savexml::Append(puzzle, name.c_str()), kPuzzle, lines[i]);
  }
}
