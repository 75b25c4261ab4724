// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the puzzle levels and the first-level hints: the level source reader and its error
// messages, the generated catalogue as the game reads it, every level won by the validator's bot
// with time to spare, the hint list and pictures, and that the generator gives the same bytes on
// every run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/hge.h"
#include "puzzle/LevelCatalogue.h"
#include "tools/levels/HintArt.h"
#include "tools/levels/LevelSource.h"
#include "tools/test-support/PngRead.h"

namespace fs = std::filesystem;

namespace {

// MORPA_GAME_DIR comes in as a macro, a string naming the game folder. The tests read what is
// already generated there and do not generate it themselves, so levels.xml, the hint list and the
// pictures must be in place before they run.
const std::string kGameDir = MORPA_GAME_DIR;
// Built from kGameDir, so it must stay below it: objects at namespace scope in one file are
// initialised in the order they are declared.
const std::string kLevelsXml = kGameDir + "/res/xml_data/levels.xml";

// A file that gives no content reads as "", with no failure of its own. A test that compares two
// files must therefore also check that one is not empty, or two missing files would pass as equal.
std::string Slurp(const std::string& path) {
  return files::ReadAll(path).value_or("");
}

// The process id keeps apart test processes that run at the same time, and remove_all clears what
// an earlier process with the same id may have left. Within one process the same name gives the
// same folder, emptied again, so folders needed together must have different names. The caller
// removes the folder.
std::string FreshDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() /
                 ("morpa-levels-" + name + "-" + std::to_string(static_cast<long>(getpid())));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

// Runs a command; its standard output goes into `output`.
int RunCommand(const std::string& command, std::string* output = nullptr) {
  // popen hands the command to the shell, so a caller can add "2>&1" to get the error output into
  // the text as well.
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  std::string text;
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
  // Called only once fread has met the end of the output: closing the pipe earlier could kill a
  // command that is still writing. pclose waits for the command and returns its wait status, which
  // still has to be unpacked.
  int status = pclose(pipe);
  if (output) *output = text;
  // A command ended by a signal gives -1, as does one that could not be started, so neither can
  // pass for an ordinary exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A board of one generator row over plain cells, with `cells` written into its middle row.
std::string Board(const std::string& middle = ".......3.........") {
  std::string rows = "GGGGGGGGGGGGGGGGG\n";
  // Row 5 is the middle of rows 0 to 10. The default middle row holds a single '3', the one thing
  // to clear, so the default board is playable as it stands.
  for (int r = 1; r < levels::kRows; ++r) rows += (r == 5 ? middle : std::string(17, '.')) + "\n";
  return rows;
}

std::string OneLevel(const std::string& board = Board(), const std::string& time = "time 90\n") {
  return "# a comment\n\nlevel 0 Test board\n" + time + board;
}

// --- the source reader ---------------------------------------------------------------------------

TEST(LevelSource, CellsBecomeTheGamesCodesAndTheGameReadsTheCatalogue) {
  // Row 1 uses each cell character once or more: a hole at both ends, plain cells, the digits 1 to
  // 8 and a generator. The generators above and plain cells below make it a level that also passes
  // the playability check.
  std::string board =
      "GGGGGGGGGGGGGGGGG\n"
      "-.12345678G.....-\n";
  for (int r = 2; r < levels::kRows; ++r) board += std::string(17, '.') + "\n";
  std::vector<levels::LevelMap> maps;
  std::string error;
  // The wanted count is 1 because the default would ask for all 85 levels. It is an ASSERT since
  // maps[0] is read right after.
  ASSERT_TRUE(
      levels::ParseLevels("level 0 Every cell\ntime 42.5\n" + board, "t.txt", maps, error, 1))
      << error;
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_EQ(maps[0].name, "Every cell");
  EXPECT_EQ(maps[0].line, 1);
  // Only two characters change on the way: '-' becomes 'E' and '.' becomes '0'. Digits and 'G'
  // stay as they are.
  EXPECT_EQ(maps[0].rows[1], "E012345678G00000E");

  // The catalogue we write goes through the game's own reader with the same codes.
  std::string xml = levels::LevelsXml(maps);
  CellType grid[kBoardRows][kBoardCols];
  float time = 0;
  LevelLookup found = ParseLevel(xml, 0, grid, time);
  ASSERT_EQ(found.status, LevelStatus::Ok);
  EXPECT_FLOAT_EQ(time, 42.5f);
  const CellType expected[17] = {kCellHole,      0, 1, 2, 3, 4, 5,        6, 7, 8,
                                 kCellGenerator, 0, 0, 0, 0, 0, kCellHole};
  for (int c = 0; c < kBoardCols; ++c) EXPECT_EQ(grid[1][c], expected[c]) << "column " << c;
  EXPECT_EQ(grid[0][0], kCellGenerator);
  // The only level has number 0, so asking for number 1 must be answered as a missing level and
  // not with Ok.
  EXPECT_EQ(ParseLevel(xml, 1, grid, time).status, LevelStatus::NoSuchLevel);
}

// Each case is a source with one mistake, the level count asked for, and the start of the message
// that must come back. The count matches the source where possible, so that a wrong number of
// levels is not what gets reported.
TEST(LevelSource, EveryMistakeNamesTheFileAndTheLine) {
  struct Case {
    const char* what;
    std::string source;
    int wanted;
    std::string message;  // expected after "bad.txt:"
  };
  const std::string hole17 = std::string(17, '-') + "\n";
  std::string twoBoards = OneLevel() + "level 1 Again\ntime 90\n" + Board();
  std::string walledOff = Board();
  // The 18 characters replaced are the 17 cells of row 1 and its line end. The generators in row 0
  // stay, so the level fails for the cells below the wall and not for want of a generator.
  // Messages count rows from 1: the first cell cut off, in row index 2, is reported as row 3.
  walledOff.replace(walledOff.find('\n') + 1, 18, "-----------------\n");  // row 1 all holes
  const Case cases[] = {
      {"unknown cell", OneLevel(Board(".......x.........")), 1, "10: unknown cell 'x' in column 8"},
      {"short row", OneLevel(Board("........")), 1, "10: a board row has 17 cells, this one 8"},
      {"missing rows", "level 0 A\ntime 90\nGGGGGGGGGGGGGGGGG\n", 1,
       "3: level 0 ends after 1 board rows; it needs 11"},
      {"next level too soon", "level 0 A\ntime 90\nGGGGGGGGGGGGGGGGG\nlevel 1 B\n", 2,
       "4: level 0 has only 1 board rows; it needs 11"},
      {"too many rows", OneLevel() + std::string(17, '.') + "\n", 1,
       "16: level 0 has more than 11 board rows"},
      {"no time", "level 0 A\n" + Board(), 1, "2: level 0 needs 'time <seconds>' next"},
      {"time not a number", OneLevel(Board(), "time soon\n"), 1,
       "4: 'time' needs a number of seconds"},
      {"time too short", OneLevel(Board(), "time 2\n"), 1, "4: time 2 is outside 10 to 3600"},
      {"numbers skip", "level 3 A\n", 1,
       "1: level numbers run 0, 1, 2... without gaps: expected 0"},
      {"no name", "level 0\n", 1, "1: level 0 needs a name"},
      {"stray text", "hello\n", 1, "1: expected 'level <number> <name>', found 'hello'"},
      {"nothing to clear", OneLevel(Board(std::string(17, '.'))), 1,
       "15: level 0: nothing to clear"},
      {"no generator", OneLevel(std::string(Board()).replace(0, 17, std::string(17, '.'))), 1,
       "15: level 0: no generator"},
      {"cell never refilled", OneLevel(walledOff), 1,
       "15: level 0: the cell in row 3, column 1 can never be refilled"},
      {"same board twice", twoBoards, 2, "16: level 1 has the same board as level 0"},
      {"too few levels", OneLevel(), 85, "15: the file has 1 levels; the game needs 85"},
      {"empty file", "# nothing\n", 1, "1: no level in the file"},
  };
  for (const Case& c : cases) {
    std::vector<levels::LevelMap> maps;
    std::string error;
    EXPECT_FALSE(levels::ParseLevels(c.source, "bad.txt", maps, error, c.wanted)) << c.what;
    // rfind with position 0 can match only at the very start, so this is a prefix test: the
    // message may go on after the expected words.
    EXPECT_EQ(error.rfind("bad.txt:" + c.message, 0), 0u) << c.what << ": got \"" << error << "\"";
  }
}

TEST(LevelSource, BadSourceStopsTheToolWithItsMessage) {
  std::string dir = FreshDir("bad");
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the tool reads it.
  std::ofstream(dir + "/bad.txt") << OneLevel(Board(".......x.........")) << "\n";
  std::string out;
  // The tool writes its messages to standard error, and RunCommand collects only standard output,
  // hence the redirection.
  int code = RunCommand(
      std::string(MORPA_LEVELS_EXE) + " levels " + dir + "/bad.txt " + dir + "/levels.xml 2>&1",
      &out);
  // 1 is the code for a bad source; 2 would mean that the arguments were not understood.
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.find(dir + "/bad.txt:10: unknown cell 'x'"), std::string::npos) << out;
  // The tool parses the whole source before it opens the output, so a bad source leaves no
  // catalogue behind.
  EXPECT_FALSE(fs::exists(dir + "/levels.xml"));
  fs::remove_all(dir);
}

// --- the generated catalogue ---------------------------------------------------------------------

struct Level {
  CellType grid[kBoardRows][kBoardCols];
  float time = 0;
};

std::vector<Level> ReadCatalogue() {
  std::string xml = Slurp(kLevelsXml);
  std::vector<Level> all(levels::kLevelCount);
  for (int n = 0; n < levels::kLevelCount; ++n) {
    // A level that does not read is marked as a failure and the loop goes on, so one run names all
    // the bad levels. An ASSERT could not be used here, as it needs a function returning void.
    LevelLookup found = ParseLevel(xml, n, all[n].grid, all[n].time);
    EXPECT_EQ(found.status, LevelStatus::Ok) << "level " << n;
  }
  return all;
}

TEST(Catalogue, HoldsTheDefaultEightyFiveLevelsAsTheGameReadsThem) {
  int count = 0, defaultLevel = -1;
  ASSERT_TRUE(ReadLevelOptions(kLevelsXml, count, defaultLevel)) << kLevelsXml;
  // The number is written out, so changing kLevelCount alone does not carry this check along with
  // it.
  EXPECT_EQ(count, 85);
  EXPECT_EQ(defaultLevel, 0);
  std::vector<Level> all = ReadCatalogue();
  std::set<std::string> boards;
  for (int n = 0; n < levels::kLevelCount; ++n) {
    const Level& level = all[n];
    int targets = 0;
    std::string board;
    for (const auto& row : level.grid) {
      for (CellType code : row) {
        // Codes 1 to 8 are the cells with something to clear; plain cells, holes and generators do
        // not count.
        targets += code >= 1 && code <= 8;
        // The comma keeps neighbouring codes apart: without it a 1 followed by a 6 would read the
        // same as a single 16.
        board += std::to_string(code) + ",";
      }
    }
    EXPECT_GT(targets, 0) << "level " << n << " would be won at once";
    EXPECT_GT(level.time, 0) << "level " << n;
    // insert reports false in second when the set already holds this board. Only cells are
    // compared, so a different time limit does not make a repeated board new.
    EXPECT_TRUE(boards.insert(board).second) << "level " << n << " repeats an earlier board";
  }
}

// New things come one at a time, the first level teaches with plain tiles and lots of time, and
// the limits tighten: a level's time per thing to clear shrinks along the way.
TEST(Catalogue, GrowsInDifficulty) {
  std::vector<Level> all = ReadCatalogue();
  // Codes in the order a player meets them: tiles, double tiles, locks, double locks, and the
  // tiles under locks.
  const CellType order[] = {3, 6, 1, 2, 4, 5, 7, 8};
  // Indexed by cell code, holding the first level that uses it; -1 means not met yet.
  int firstSeen[9];
  std::fill(std::begin(firstSeen), std::end(firstSeen), -1);
  std::vector<double> secondsPerHit;
  for (int n = 0; n < levels::kLevelCount; ++n) {
    int hits = 0;
    for (const auto& row : all[n].grid) {
      for (CellType code : row) {
        if (code < 1 || code > 8) continue;
        if (firstSeen[code] < 0) firstSeen[code] = n;
        // The hits a cell takes: code / 3 is its tile layers and code % 3 its lock level. Code 5
        // gives 1 + 2 = 3, code 6 gives 2 + 0 = 2, code 8 gives 2 + 2 = 4.
        hits += code / 3 + code % 3;
      }
    }
    secondsPerHit.push_back(all[n].time / hits);
  }
  // Strictly less, so two codes may not make their first appearance in the same level. A later
  // code that never appears keeps its -1 and fails too.
  for (size_t i = 1; i < std::size(order); ++i)
    EXPECT_LT(firstSeen[order[i - 1]], firstSeen[order[i]])
        << "code " << order[i] << " shows up before code " << order[i - 1];
  for (const auto& row : all[0].grid)
    for (CellType code : row) EXPECT_TRUE(code == 0 || code == 3 || code >= 16);
  EXPECT_GE(all[0].time, 240);
  // Averages over a dozen levels: single levels may be easier than the one before them.
  auto mean = [&](int from, int to) {
    double sum = 0;
    for (int n = from; n < to; ++n) sum += secondsPerHit[n];
    return sum / (to - from);
  };
  // Three dozens are compared: levels 0 to 11, 36 to 47 and 73 to 84, as the upper bound is left
  // out. If the middle dozen averages 10 s per hit, the first must be above 15 s and the last
  // below 10 s. The bounds are fixed numbers that fit a catalogue of 85 levels.
  EXPECT_GT(mean(0, 12), 1.5 * mean(36, 48));
  EXPECT_GT(mean(36, 48), mean(73, 85));
}

// The first levels teach on a small board in the middle of the holes: about 8 by 8 cells, none
// in the outer four columns on either side, and the first one none in its top three rows, which
// its hints cover.
TEST(Catalogue, TheFirstLevelsAreSmallBoardsInTheMiddle) {
  std::vector<Level> all = ReadCatalogue();
  for (int n = 0; n < 3; ++n) {
    int cells = 0, top = 11, bottom = -1, left = 17, right = -1;
    for (int r = 0; r < 11; ++r) {
      for (int c = 0; c < 17; ++c) {
        if (all[n].grid[r][c] == 16) continue;
        ++cells;
        top = std::min(top, r), bottom = std::max(bottom, r);
        left = std::min(left, c), right = std::max(right, c);
      }
    }
    EXPECT_EQ(left, 4) << "level " << n;
    EXPECT_EQ(right, 12) << "level " << n;
    EXPECT_EQ(bottom - top + 1, 8) << "level " << n;
    EXPECT_GE(cells, 50) << "level " << n;
    EXPECT_LE(cells, 9 * 8) << "level " << n;
    if (n == 0) {
      EXPECT_EQ(top, 3);
    }
  }
  // After them the game opens onto its whole board.
  int cells = 0;
  for (const auto& row : all[3].grid)
    for (CellType code : row) cells += code != 16;
  EXPECT_GT(cells, 150);
}

// Every level is won by a bot that plays like a quick player, with a quarter of the time or more
// left. The bot gets bare meters instead of the planet's pictures, which keeps it fast.
class Winnable : public testing::TestWithParam<int> {};

TEST_P(Winnable, ByTheValidatorWithTimeToSpare) {
  const int n = GetParam();
  const std::string empty = FreshDir("validator-" + std::to_string(n));
  std::string out;
  int code = RunCommand(std::string(MORPA_VALIDATOR_EXE) + " --data " + empty + " --levels " +
                            kLevelsXml + " --seed 1 --level " + std::to_string(n),
                        &out);
  fs::remove_all(empty);
  std::smatch m;
  // Matches a line such as "level 7: won after 50.0 s of 90.0 s". The first group takes whatever
  // outcome is printed, so a lost level still matches and fails on the outcome below, not as
  // unreadable output.
  std::regex line("level " + std::to_string(n) + ": (.*) after ([0-9.]+) s of ([0-9.]+) s");
  // The match points into out, which must stay unchanged while m is used. Without a match the
  // groups are empty and std::stod would throw.
  ASSERT_TRUE(std::regex_search(out, m, line)) << out;
  EXPECT_EQ(m[1].str(), "won") << out;
  EXPECT_EQ(code, 0) << out;
  double used = std::stod(m[2].str()), limit = std::stod(m[3].str());
  char why[160];
  std::snprintf(why, sizeof why,
                "level %d leaves the bot less than a quarter of its %.0f s: %.1f s used", n, limit,
                used);
  // With a limit of 90 s the bot may use at most 67.5 s.
  EXPECT_LE(used, 0.75 * limit) << why;
}

// Range leaves out its end, so this makes one test for each level from 0 to 84, and one slow or
// lost level fails under its own name.
INSTANTIATE_TEST_SUITE_P(Levels, Winnable, testing::Range(0, levels::kLevelCount),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

// --- the hints -----------------------------------------------------------------------------------

TEST(Hints, ListedPicturesExistAtTheirDeclaredSizeOverTheBoard) {
  TiXmlDocument doc;
  std::string text = Slurp(kGameDir + "/res/xml_data/help_puzzle.xml");
  doc.Parse(text.c_str());
  ASSERT_FALSE(doc.Error()) << doc.ErrorDesc();
  ASSERT_NE(doc.RootElement(), nullptr);
  TiXmlDocument levelsDoc;
  levelsDoc.Parse(Slurp(kGameDir + "/res/xml_data/levels.xml").c_str());
  const TiXmlElement* level0 =
      levelsDoc.RootElement() ? levelsDoc.RootElement()->FirstChildElement("Level_0") : nullptr;
  ASSERT_NE(level0, nullptr);
  std::vector<std::string> firstLevel;
  for (const TiXmlElement* row = level0->FirstChildElement(); row; row = row->NextSiblingElement())
    firstLevel.push_back(row->GetText() ? row->GetText() : "");
  ASSERT_EQ(firstLevel.size(), 11u);
  for (const std::string& row : firstLevel) ASSERT_EQ(row.size(), 17u) << row;

  HGE* hge = hgeCreate(HGE_VERSION);
  LaunchOptions o;
  o.headless = true;
  o.dataDir = kGameDir;
  const std::string logDir = FreshDir("hints-log");
  o.logFile = logDir + "/log.txt";
  ASSERT_TRUE(hge->System_Configure(o));
  ASSERT_TRUE(hge->System_Initiate());
  const size_t startLines = hge->Debug_LogLines().size();
  int steps = 0;
  for (const TiXmlElement* e = doc.RootElement()->FirstChildElement(); e;
       e = e->NextSiblingElement(), ++steps) {
    double appear = 0, show = 0, gone = 0, x = 0, y = 0, w = 0, h = 0;
    EXPECT_EQ(e->QueryDoubleAttribute("time_appearance", &appear), TIXML_SUCCESS);
    EXPECT_EQ(e->QueryDoubleAttribute("time_show", &show), TIXML_SUCCESS);
    EXPECT_EQ(e->QueryDoubleAttribute("time_disappearance", &gone), TIXML_SUCCESS);
    EXPECT_GE(show, 4) << "step " << steps << " must stay long enough to be read";
    EXPECT_GT(appear, 0);
    EXPECT_GT(gone, 0);
    ASSERT_EQ(e->QueryDoubleAttribute("x", &x), TIXML_SUCCESS);
    ASSERT_EQ(e->QueryDoubleAttribute("y", &y), TIXML_SUCCESS);
    ASSERT_EQ(e->QueryDoubleAttribute("w", &w), TIXML_SUCCESS);
    ASSERT_EQ(e->QueryDoubleAttribute("h", &h), TIXML_SUCCESS);
    // Between the meters, under the score panel and the clock's time badge (down to y 60)...
    EXPECT_GE(x, 60);
    EXPECT_GE(y, 60);
    EXPECT_LE(x + w, 740);
    // ... and over no cell of the first level, where a new player reads them.
    for (int r = 0; r < 11; ++r) {
      for (int c = 0; c < 17; ++c) {
        if (firstLevel[r][c] == 'E') continue;
        double cx = 60 + 40 * c, cy = 100 + 40 * r;
        EXPECT_FALSE(cx < x + w && x < cx + 40 && cy < y + h && y < cy + 40)
            << "step " << steps << " covers the cell in row " << r << ", column " << c;
      }
    }
    ASSERT_NE(e->GetText(), nullptr);
    std::string path = kGameDir + "/" + e->GetText();
    HTEXTURE tex = hge->Texture_Load(path.c_str());
    ASSERT_NE(tex, 0u) << path;
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), w) << path;
    EXPECT_EQ(hge->Texture_GetHeight(tex, true), h) << path;
    // A friendly plate over the board: opaque in its middle, clear in its corners.
    EXPECT_FALSE(hge->Texture_IsOpaque(tex)) << path;
    testsupport::Png png(path);
    ASSERT_TRUE(png.Loaded()) << path;
    EXPECT_EQ(png.Alpha(0, 0), 0) << path;
    EXPECT_EQ(png.Alpha(static_cast<int>(w / 2), static_cast<int>(h / 2)), 0xFF) << path;
    hge->Texture_Free(tex);
  }
  EXPECT_EQ(steps, 4) << "swapping, tiles, the fire meter, the light meter";
  const auto& log = hge->Debug_LogLines();
  for (size_t i = startLines; i < log.size(); ++i) ADD_FAILURE() << "the engine logged: " << log[i];
  hge->System_Shutdown();
  hge->Release();
  fs::remove_all(logDir);
}

TEST(Hints, FileListOfTheBuildMatchesTheTool) {
  std::vector<std::string> listed;
  std::stringstream list(MORPA_HINT_FILES);
  for (std::string item; std::getline(list, item, ',');) listed.push_back(item);
  // Compares the lists item by item, so the order must agree as well as the names.
  EXPECT_EQ(listed, levels::HintFiles());
}

// --- determinism ---------------------------------------------------------------------------------

TEST(Generator, TwoRunsWriteTheSameBytesAsTheBuild) {
  std::string a = FreshDir("run-a"), b = FreshDir("run-b");
  const std::string exe = MORPA_LEVELS_EXE, source = MORPA_LEVEL_SOURCE;
  for (const std::string& dir : {a, b}) {
    ASSERT_EQ(RunCommand(exe + " levels " + source + " " + dir + "/res/xml_data/levels.xml"), 0);
    // The new folder has no fonts of its own, and the tool draws no hints without them, so the
    // game folder's fonts are passed. The output still goes to dir.
    ASSERT_EQ(RunCommand(exe + " hints " + dir + " " + kGameDir + "/fonts"), 0);
  }
  std::vector<std::string> files = levels::HintFiles();
  files.push_back("res/xml_data/levels.xml");
  for (const std::string& file : files) {
    std::string first = Slurp(a + "/" + file);
    // Needed because Slurp gives "" for a missing file: three missing files would otherwise count
    // as the same bytes.
    EXPECT_FALSE(first.empty()) << file;
    EXPECT_EQ(first, Slurp(b + "/" + file)) << file << " differs between two runs";
    // Two equal runs are not enough: this one also fails when the files in the game folder come
    // from another source or tool than the ones used here.
    EXPECT_EQ(first, Slurp(kGameDir + "/" + file)) << file << " differs from the build's";
  }
  fs::remove_all(a);
  fs::remove_all(b);
}

}  // namespace
