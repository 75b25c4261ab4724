// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/test-support/TextReport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace textreport {

namespace {

// Turns report files into records, judges where a record's ink lies, and maps picture paths
// between languages. Read hands each non-empty line to ParseLine, which cuts it into fields and
// uses Trim on the names, and stops at the first line that fails. EdgeFault needs only one filled
// record. LanguagePath and DefaultPath work on strings alone, in opposite directions, without
// looking at the disk.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// "PATH | LANGUAGE | frame X,Y,W,H | ink X0,Y0,X1,Y1 | TEXT"; the text may hold "|".
bool ParseLine(const std::string& line, DrawnText* t) {
  std::vector<std::string> parts;
  size_t from = 0;
  // Only the first four separators split the line, so a later " | " stays in the text.
  for (int i = 0; i < 4; ++i) {
    size_t bar = line.find(" | ", from);
    if (bar == std::string::npos) return false;
    parts.push_back(line.substr(from, bar - from));
    from = bar + 3;
  }
  // The record is filled before the numbers are checked, so after a false return it may be partly
  // set.
  t->picture = Trim(parts[0]);
  t->language = Trim(parts[1]);
  t->text = line.substr(from);
  return std::sscanf(parts[2].c_str(), "frame %d,%d,%d,%d", &t->frameX, &t->frameY, &t->frameW,
                     &t->frameH) == 4 &&
         std::sscanf(parts[3].c_str(), "ink %lf,%lf,%lf,%lf", &t->x0, &t->y0, &t->x1, &t->y1) ==
             4 &&
         !t->picture.empty() && !t->language.empty();
}

}  // namespace

bool Read(const std::string& folder, std::vector<DrawnText>* texts, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int reports = 0;
  // With ec given, a folder that cannot be opened yields no entries instead of throwing, and ends
  // in the "no report" error.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
    ++reports;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      // Blank lines are skipped but still counted, so the number in an error matches the file.
      if (line.empty()) continue;
      DrawnText t;
      if (!ParseLine(line, &t)) {
        *error = entry.path().string() + ":" + std::to_string(n) + ": not a drawn text";
        return false;
      }
      // Texts read before a bad line stay in the list even though Read then returns false.
      texts->push_back(std::move(t));
    }
  }
  // Files are counted, not texts: an empty report is enough to succeed.
  if (reports == 0) {
    *error = "no report of drawn texts in " + folder;
    return false;
  }
  return true;
}

std::string EdgeFault(const DrawnText& t) {
  // For a frame at x 10, 100 wide, with ink from 10.5 to 109, left is 0.5 and right is 1, so only
  // the left side is named.
  const double left = t.x0 - t.frameX, top = t.y0 - t.frameY;
  const double right = t.frameX + t.frameW - t.x1, bottom = t.frameY + t.frameH - t.y1;
  std::string sides;
  if (left < 1) sides += " left";
  if (top < 1) sides += " top";
  if (right < 1) sides += " right";
  if (bottom < 1) sides += " bottom";
  if (sides.empty()) return "";
  return "\"" + t.text + "\" touches the" + sides + " edge of its frame";
}

std::string LanguagePath(const std::string& picture, const std::string& language) {
  if (language == "en") return picture;
  // For "de", "res/a.png" becomes "res/lang/de/a.png", while "fsdata/a.png" becomes
  // "res/lang/de/fsdata/a.png".
  const std::string under = picture.rfind("res/", 0) == 0 ? picture.substr(4) : picture;
  return "res/lang/" + language + "/" + under;
}

std::string DefaultPath(const std::string& picture, const std::string& language) {
  const std::string prefix = "res/lang/" + language + "/";
  // A path without the language's prefix is taken to be a default path already.
  if (picture.rfind(prefix, 0) != 0) return picture;
  const std::string under = picture.substr(prefix.size());
  // Only pictures under res/ keep their place below the language's folder without "res/".
  return under.rfind("fsdata/", 0) == 0 ? under : "res/" + under;
}

}  // namespace textreport
