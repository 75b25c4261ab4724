// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/LevelCatalogue.h"

#include <tinyxml.h>

#include <cstring>
#include <optional>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/XmlLimits.h"

// Turns one level of the XML catalogue into a cell grid and a time limit. ReadLevel supplies the
// game folder's path, ReadLevelFile loads the text and logs failures, and ParseLevel does the
// lookup and reports through a LevelLookup. The grid is reset to plain cells before anything can
// fail, so a failed lookup leaves no cells of an earlier level in it.
CellType CellCodeOf(char ch) {
  // The digit is the code itself: '7' gives 7, which is tile level 2 and lock level 1 (2 * 3 + 1).
  if (ch >= '0' && ch <= '8') return ch - '0';
  if (ch == 'E') return kCellHole;
  if (ch == 'G') return kCellGenerator;
  return kCellPlain;
}

bool UsableLevelTime(double seconds) {
  // Not-a-number fails both comparisons.
  return seconds >= kLevelTimeMin && seconds <= kLevelTimeMax;
}

namespace {

void ClearGrid(CellType grid[kBoardRows][kBoardCols]) {
  for (int r = 0; r < kBoardRows; ++r)
    for (int c = 0; c < kBoardCols; ++c) grid[r][c] = kCellPlain;
}

void LogMissingFile() {
  Log("Не удалось найти файл с уровнями");
}

void LogNoSuchLevel(int number) {
  Log("Уровня _%i_ не существует или его номер вне пределов!", number);
}

}  // namespace

LevelLookup ParseLevel(const std::string& xml, int level, CellType grid[kBoardRows][kBoardCols],
                       float& timeLimit) {
  LevelLookup result;
  ClearGrid(grid);

  TiXmlDocument doc;
  if (!xmllimits::Parse(xml, doc)) return result;

  // The XML is well-formed from here on, so an early return blames the level number or the
  // structure unless the status is changed first.
  result.status = LevelStatus::NoSuchLevel;
  result.number = level;
  TiXmlElement* root = doc.RootElement();
  TiXmlElement* options = root ? root->FirstChildElement("Options") : nullptr;
  int count = 0;
  if (!options || options->QueryIntAttribute("Count", &count) != TIXML_SUCCESS) return result;
  // Level 0 asks for the catalogue's default; without a Default attribute the number stays 0 and
  // Level_0 is looked up.
  if (level == 0) {
    int defaultLevel = 0;
    options->QueryIntAttribute("Default", &defaultLevel);
    result.number = defaultLevel;
  }
  // Count is an exclusive bound: a Count of 5 allows 0 to 4.
  if (result.number < 0 || result.number >= count) return result;

  std::string name = "Level_" + std::to_string(result.number);
  TiXmlElement* element = root->FirstChildElement(name.c_str());
  if (!element) return result;
  // Read wide: a float would overflow on a hand-written 1e39 before it could be refused.
  double time = 0;
  bool timed = element->QueryDoubleAttribute("Time", &time) == TIXML_SUCCESS;
  // Refused before the rows are read, so the grid is still plain.
  if (timed && !UsableLevelTime(time)) {
    result.status = LevelStatus::BadTime;
    result.time = time;
    return result;
  }

  TiXmlElement* row = element->FirstChildElement();
  // Rows count by position, whatever their element names; missing rows and the ends of short ones
  // stay plain, and surplus is ignored.
  for (int r = 0; r < kBoardRows && row; ++r, row = row->NextSiblingElement()) {
    const char* text = row->GetText();
    // An empty row still uses up its place, so the rows below do not shift up.
    if (!text) continue;
    size_t length = std::strlen(text);
    for (int c = 0; c < kBoardCols && static_cast<size_t>(c) < length; ++c)
      grid[r][c] = CellCodeOf(text[c]);
  }
  // Written only once nothing can fail any more.
  if (timed) timeLimit = static_cast<float>(time);
  result.status = LevelStatus::Ok;
  return result;
}

bool ReadLevelFile(const std::string& path, int level, CellType grid[kBoardRows][kBoardCols],
                   float& timeLimit) {
  // Read the bytes ourselves: TinyXML's own file loading aborts on a directory.
  std::string why;
  std::optional<std::string> text = files::ReadAll(path, files::kMaxTextFile, &why);
  // Starts as Unreadable, so a failed read ends in the same case below as malformed XML.
  LevelLookup lookup;
  if (text) {
    lookup = ParseLevel(*text, level, grid, timeLimit);
  } else {
    // ParseLevel, which otherwise clears the grid, does not run on this path.
    ClearGrid(grid);
    LogLine(why);
  }
  switch (lookup.status) {
    case LevelStatus::Ok:
      return true;
    case LevelStatus::Unreadable:
      LogMissingFile();
      break;
    case LevelStatus::NoSuchLevel:
      LogNoSuchLevel(lookup.number);
      break;
    case LevelStatus::BadTime:
      Log("Level _%i_ has the time limit %g, not one from %g to %g seconds: it cannot be played",
          lookup.number, lookup.time, kLevelTimeMin, kLevelTimeMax);
      break;
  }
  return false;
}

bool ReadLevel(int level, CellType grid[kBoardRows][kBoardCols], float& timeLimit) {
  return ReadLevelFile(files::GameFolder() + kLevelsFile, level, grid, timeLimit);
}

bool ReadLevelOptions(const std::string& path, int& count, int& defaultLevel) {
  std::optional<std::string> text = files::ReadAll(path, files::kMaxTextFile);
  if (!text) return false;
  TiXmlDocument doc;
  if (!xmllimits::Parse(*text, doc) || !doc.RootElement()) return false;
  TiXmlElement* options = doc.RootElement()->FirstChildElement("Options");
  if (!options || options->QueryIntAttribute("Count", &count) != TIXML_SUCCESS) return false;
  // Set first because a failed query leaves its output alone.
  defaultLevel = 0;
  options->QueryIntAttribute("Default", &defaultLevel);
  return true;
}
