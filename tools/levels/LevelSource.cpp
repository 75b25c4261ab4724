// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levels/LevelSource.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace levels {

// The result for a character that is no cell is the null character, not the digit '0' that a plain
// cell gives, so callers compare with 0. The codes 'E' and '0' are themselves refused as source
// cells.
char GameCode(char cell) {
  switch (cell) {
    case '-':
      return 'E';
    case '.':
      return '0';
    case 'G':
      return 'G';
    default:
      return cell >= '1' && cell <= '8' ? cell : 0;
  }
}

namespace {

// '\r' counts as blank because getline removes only the '\n', so a source with CRLF line ends
// reads the same.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The first word of a line and the rest after it.
void SplitWord(const std::string& line, std::string& word, std::string& rest) {
  // Without a blank the whole line is the word and the rest is empty. LevelLine applies this
  // twice: "level 12 The heart" gives "level" and "12 The heart", then "12" and "The heart".
  size_t end = line.find_first_of(" \t");
  word = line.substr(0, end);
  rest = end == std::string::npos ? "" : Trim(line.substr(end));
}

// Empty text is refused first because strtol would stop at its end at once and it would pass as 0.
// errno is cleared since strtol sets it on overflow but never resets it, and the test of *end
// refuses "12x".
bool ParseWhole(const std::string& text, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && *end == '\0';
}

// strtod also accepts "inf" and "nan". A NaN would slip through both range comparisons in
// TimeLine, so only finite values pass.
bool ParseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  return errno == 0 && *end == '\0' && std::isfinite(value);
}

// A state machine fed one line at a time: a level line, a time line, kRows board rows, then a
// level line again. It keeps references to the caller's file name, list and error text, so those
// must outlive it. Reading stops at the first false.
class Reader {
 public:
  Reader(const std::string& file, std::vector<LevelMap>& out, std::string& err)
      : fileName(file), levels(out), error(err) {}

  bool Line(const std::string& raw, int number) {
    // Recorded before blank and comment lines are skipped, so an error found by End names the last
    // line of the file.
    lineNo = number;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') return true;
    switch (expect) {
      case Expect::Level:
        return LevelLine(line);
      case Expect::Time:
        return TimeLine(line);
      case Expect::Row:
        return RowLine(line);
    }
    return true;
  }

  // Call it once after the last line. Only the Level state is a valid place to stop, and it is
  // also the starting state, hence the separate test for an empty list.
  bool End() {
    if (expect == Expect::Time) return Fail("level " + Current() + " ends without its time line");
    if (expect == Expect::Row)
      return Fail("level " + Current() + " ends after " + std::to_string(rowsRead) +
                  " board rows; it needs " + std::to_string(kRows));
    if (levels.empty()) return Fail("no level in the file");
    return true;
  }

 private:
  enum class Expect { Level, Time, Row };

  bool Fail(const std::string& what) {
    error = fileName + ":" + std::to_string(lineNo) + ": " + what;
    return false;
  }

  // Needs at least one level in the list. The Time and Row states are entered only after LevelLine
  // has added one, and LevelLine itself tests for an empty list first.
  std::string Current() const { return std::to_string(levels.back().number); }

  bool LevelLine(const std::string& line) {
    std::string word, rest, name;
    SplitWord(line, word, rest);
    if (word != "level") {
      // A finished board has already moved the state back to Level, so a twelfth row arrives here.
      // Its first character being a cell is enough to report it as a surplus row.
      if (!levels.empty() && GameCode(line[0]) != 0)
        return Fail("level " + Current() + " has more than " + std::to_string(kRows) +
                    " board rows");
      return Fail("expected 'level <number> <name>', found '" + line + "'");
    }
    std::string numberText;
    SplitWord(rest, numberText, name);
    long number = 0;
    if (!ParseWhole(numberText, number)) return Fail("'level' needs a whole number first");
    // The count of levels read so far is the next number, so a level's number is also its index in
    // the list.
    long wanted = static_cast<long>(levels.size());
    if (number != wanted)
      return Fail("level numbers run 0, 1, 2... without gaps: expected " + std::to_string(wanted) +
                  ", found " + std::to_string(number));
    if (name.empty()) return Fail("level " + std::to_string(number) + " needs a name");
    if (name.find("--") != std::string::npos)
      return Fail("a level name may not hold '--' (it goes into an XML comment)");
    LevelMap level;
    level.number = static_cast<int>(number);
    level.name = name;
    level.line = lineNo;
    // Added before its time and rows are known: TimeLine and RowLine fill levels.back(). After an
    // error the last entry may therefore be incomplete.
    levels.push_back(level);
    expect = Expect::Time;
    return true;
  }

  bool TimeLine(const std::string& line) {
    std::string word, rest;
    SplitWord(line, word, rest);
    if (word != "time") return Fail("level " + Current() + " needs 'time <seconds>' next");
    double seconds = 0;
    if (!ParseNumber(rest, seconds)) return Fail("'time' needs a number of seconds");
    // Both bounds are allowed: 10 and 3600 pass.
    if (seconds < kMinTime || seconds > kMaxTime) {
      char text[128];
      std::snprintf(text, sizeof text, "time %g is outside %g to %g seconds", seconds, kMinTime,
                    kMaxTime);
      return Fail(text);
    }
    levels.back().time = seconds;
    expect = Expect::Row;
    rowsRead = 0;
    return true;
  }

  bool RowLine(const std::string& line) {
    // Tested before the length, so a header that comes too early is reported as missing rows and
    // not as a row of the wrong width. No cell is written 'l' or 't', so no valid row is caught.
    if (line.rfind("level", 0) == 0 || line.rfind("time", 0) == 0)
      return Fail("level " + Current() + " has only " + std::to_string(rowsRead) +
                  " board rows; it needs " + std::to_string(kRows));
    if (static_cast<int>(line.size()) != kCols)
      return Fail("a board row has " + std::to_string(kCols) + " cells, this one " +
                  std::to_string(line.size()));
    std::string codes(kCols, '0');
    for (int c = 0; c < kCols; ++c) {
      char code = GameCode(line[c]);
      if (code == 0)
        return Fail(std::string("unknown cell '") + line[c] + "' in column " +
                    std::to_string(c + 1) + " (cells are - . G 1-8)");
      codes[c] = code;
    }
    levels.back().rows[rowsRead++] = codes;
    if (rowsRead == kRows) {
      std::string problem = CheckPlayable(levels.back());
      if (!problem.empty()) return Fail("level " + Current() + ": " + problem);
      expect = Expect::Level;
    }
    return true;
  }

  const std::string& fileName;
  std::vector<LevelMap>& levels;
  std::string& error;
  Expect expect = Expect::Level;
  int rowsRead = 0;
  int lineNo = 0;
};

bool IsHole(char code) {
  return code == 'E';
}

}  // namespace

// Works on the game's codes, not the source characters, and indexes every row up to kCols, so all
// rows must be filled in. The message has no file or line; RowLine adds them.
std::string CheckPlayable(const LevelMap& level) {
  bool target = false, generator = false;
  for (const std::string& row : level.rows) {
    for (char code : row) {
      target |= code >= '1' && code <= '8';
      generator |= code == 'G';
    }
  }
  if (!target) return "nothing to clear (no cell 1-8): it would be won at once";
  if (!generator) return "no generator 'G': the board could never be refilled";

  // Where new chips can get to once every lock is broken: a generator fills itself and its row
  // neighbours, and chips fall straight or slide diagonally down into any cell but a hole or a
  // generator. A cell outside that set stays empty for good after its first chip goes.
  bool reached[kRows][kCols] = {};
  // The bounds come first so that the callers may ask for column -1 or kCols at the board's edges.
  auto fillable = [&](int r, int c) {
    return r >= 0 && r < kRows && c >= 0 && c < kCols && !IsHole(level.rows[r][c]);
  };
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      if (level.rows[r][c] != 'G') continue;
      for (int dc = -1; dc <= 1; ++dc)
        if (fillable(r, c + dc)) reached[r][c + dc] = true;
    }
  }
  // One pass from the top is enough because chips never move up: when row r is read, all its marks
  // are set. A reached cell in column 5 marks columns 4 to 6 of the row below, except holes and
  // generators.
  for (int r = 0; r + 1 < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      if (!reached[r][c]) continue;
      for (int dc = -1; dc <= 1; ++dc)
        if (fillable(r + 1, c + dc) && level.rows[r + 1][c + dc] != 'G')
          reached[r + 1][c + dc] = true;
    }
  }
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      if (fillable(r, c) && !reached[r][c])
        return "the cell in row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) +
               " can never be refilled: no generator feeds it from above";
    }
  }
  return "";
}

bool ParseLevels(const std::string& text, const std::string& fileName,
                 std::vector<LevelMap>& levels, std::string& error, int wanted) {
  // Reader takes the next level number from the list's size, so entries left from an earlier call
  // would break the numbering.
  levels.clear();
  error.clear();
  Reader reader(fileName, levels, error);
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line))
    if (!reader.Line(line, ++number)) return false;
  if (!reader.End()) return false;
  if (static_cast<int>(levels.size()) != wanted) {
    error = fileName + ":" + std::to_string(number) + ": the file has " +
            std::to_string(levels.size()) + " levels; the game needs " + std::to_string(wanted);
    return false;
  }

  // Two levels with one board would be one level twice in the progression.
  std::map<std::string, const LevelMap*> boards;
  // The map points into levels, so the list must not change during this loop. Names and times play
  // no part in the comparison.
  for (const LevelMap& level : levels) {
    std::string board;
    for (const std::string& row : level.rows) board += row;
    // emplace keeps the entry already there, so on a repeat `it` leads to the earlier level, which
    // the message names.
    auto [it, fresh] = boards.emplace(board, &level);
    if (!fresh) {
      error = fileName + ":" + std::to_string(level.line) + ": level " +
              std::to_string(level.number) + " has the same board as level " +
              std::to_string(it->second->number);
      return false;
    }
  }
  return true;
}

std::string LevelsXml(const std::vector<LevelMap>& levels) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<!-- Made by morpa-levels from tools/levels/levels.txt: change that file, not this one. "
      "-->\n"
      "<Levels>\n";
  xml += "  <Options Count=\"" + std::to_string(levels.size()) + "\" Default=\"0\"/>\n";
  for (const LevelMap& level : levels) {
    char time[32];
    // %g drops trailing zeros: 150 is written as "150" and 42.5 as "42.5".
    std::snprintf(time, sizeof time, "%g", level.time);
    std::string number = std::to_string(level.number);
    // The name goes in unescaped, which is why LevelLine refuses "--" in it.
    xml += "  <!-- " + number + ": " + level.name + " -->\n";
    xml += "  <Level_" + number + " Time=\"" + time + "\">\n";
    for (const std::string& row : level.rows) xml += "    <Row>" + row + "</Row>\n";
    xml += "  </Level_" + number + ">\n";
  }
  xml += "</Levels>\n";
  return xml;
}

}  // namespace levels
