// SPDX-License-Identifier: GPL-3.0-or-later
// Throw-away folders, whole-file helpers and a headless engine for the save tests.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/hge.h"

namespace savetest {

// Gives the save tests a folder of their own under /tmp, whole-file reads and writes, a generated
// Save.xml and a running headless engine. A test makes the TempFolder first and passes its path to
// TestEngine, so that destruction in reverse order shuts the engine down before the folder goes.
// The file helpers use plain streams and system calls and share no state with one another.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the chosen name over the six X's, so the pattern has to be a writable array.
    char pattern[] = "/tmp/morpa-save-XXXXXX";
    char* made = mkdtemp(pattern);
    path = made ? made : "/tmp";
  }
  ~TempFolder() {
    // Without write permission on the folder rm could not remove its entries, so the mode is put
    // back first.
    chmod(path.c_str(), 0755);
    std::string command = "rm -rf '" + path + "'";
    if (std::system(command.c_str()) != 0) {
    }
  }
  std::string File(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool IsDir(const std::string& path) {
  struct stat st;
  // stat follows links, so a link to a folder counts as a folder here.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

inline bool IsLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

inline bool Exists(const std::string& path) {
  struct stat st;
  // lstat looks at the entry itself: a link to nothing exists here, where stat would report it
  // missing.
  return lstat(path.c_str(), &st) == 0;
}

// Entry names of a folder, sorted, without "." and "..".
inline std::vector<std::string> List(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  // readdir promises no order; sorting lets a test compare the result with a literal list.
  std::sort(names.begin(), names.end());
  return names;
}

// A Save.xml of the game's own shape: users with planets full of objects and creatures, and a
// suspended puzzle for each.
inline std::string SaveDocument(int users, int planets, int objects, int creatures) {
  // The counts multiply: SaveDocument(3, 3, 50, 10) has 3 x 3 x 50 = 450 objects and 90 creatures.
  std::string doc =
      "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Users DefaultUser=\"1\" "
      "MaxCreatures=\"10\" MaxObjects=\"50\" MaxLevel=\"85\">\n";
  for (int u = 0; u < users; ++u) {
    doc += "    <User Save=\"1\" Name=\"Player" + std::to_string(u) +
           "\" Score=\"1000\" LevelMaxPass=\"12\">\n        <Option Sound=\"0.700000\" "
           "Effect=\"0.700000\" WinCursor=\"0\" FullScreen=\"1\" />\n        <Planets>\n";
    for (int p = 0; p < planets; ++p) {
      doc += "            <Planet Id=\"" + std::to_string(p) +
             "\" Name=\"p\">\n"
             "                <Objects>\n";
      // Ids run round from 0 to 9, so the twelfth object (o = 11) gets Id 1.
      for (int o = 0; o < objects; ++o)
        doc += "                    <Object Id=\"" + std::to_string(o % 10) +
               "\" X=\"123.500000\" Y=\"456.250000\" />\n";
      doc += "                </Objects>\n                <Creatures>\n";
      for (int c = 0; c < creatures; ++c)
        doc +=
            "                    <Creature HierarchyLevel=\"0\" Count=\"0\" "
            "TexName=\"1_2_3_4_5_\" X=\"300.000000\" Y=\"400.000000\" />\n";
      doc += "                </Creatures>\n            </Planet>\n";
    }
    doc +=
        "        </Planets>\n        <SavedPuzzle Level=\"3\" Score=\"10\" BonusFire=\"1\" "
        "BonusIndex=\"2\" BonusLight=\"3\" TimePassed=\"30.000000\" "
        "TimeGame=\"10.000000\">\n";
    // Twenty-two lines of seventeen characters, the size savedboard::Complete asks for.
    for (int l = 1; l <= 22; ++l)
      doc += "            <Line" + std::to_string(l) + " Puzzle=\"01234567EGE012345\" />\n";
    doc += "        </SavedPuzzle>\n    </User>\n";
  }
  return doc + "</Users>\n";
}

// A headless engine whose save folder is saveDir; its log goes to a file in logFolder.
class TestEngine {
 public:
  explicit TestEngine(const std::string& saveDir, const std::string& logFolder = "/tmp") {
    hge = hgeCreate(HGE_VERSION);
    LaunchOptions o;
    o.headless = true;
    o.saveDir = saveDir;
    // The process id keeps test programs that run side by side from sharing a log.
    o.logFile = logFolder + "/morpa-test-" + std::to_string(getpid()) + ".log";
    logFile = o.logFile;
    hge->System_Configure(o);
    hge->System_Initiate();
  }
  ~TestEngine() {
    // The log is unlinked last, once the engine that writes it has been released.
    hge->System_Shutdown();
    hge->Release();
    unlink(logFile.c_str());
  }
  size_t LogCount() const { return hge->Debug_LogLines().size(); }
  std::vector<std::string> LogSince(size_t from) const {
    const auto& lines = hge->Debug_LogLines();
    // The from argument is an earlier LogCount; a number above the present count would make an
    // invalid range.
    return std::vector<std::string>(lines.begin() + static_cast<long>(from), lines.end());
  }
  HGE* hge;
  std::string logFile;
};

}  // namespace savetest
