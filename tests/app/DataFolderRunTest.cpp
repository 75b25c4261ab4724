// SPDX-License-Identifier: GPL-3.0-or-later
// The real game finding its data: the environment's folder, the command line's over it, and the
// one message when the folder named holds no game.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "support/GameCopy.h"
#include "support/TestSupport.h"

using testing_support::GameCopy;
using testing_support::ReadFile;
using testing_support::RunMorpa;
using testing_support::RunResult;
using testing_support::TempDir;

namespace {

// Starts the real game as a process for five headless frames and checks how it settles on a data
// folder. Each test sets MORPA_DATA, passes --data or prepares a damaged copy of the game, calls
// Run, then looks at the exit status, the printed output and the log. Save folder and log live in
// the fixture's own temporary folder, so a later Run in the same test finds what an earlier one
// left there.
class DataFolderRun : public ::testing::Test {
 protected:
  void SetUp() override { setenv("MORPA_NO_AUDIO", "1", 1); }
  // The variable belongs to the test process, so left set it would reach the games started by
  // later tests.
  void TearDown() override { unsetenv("MORPA_DATA"); }
  // The extra arguments go last, so an option given again there follows the default it is meant to
  // replace. Each call overwrites `log`, so check it before running again.
  RunResult Run(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--frames",     "5", "--save-dir", dir / "save",
                                     "--log",      dir / "log.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult result = RunMorpa(args);
    log = ReadFile(dir / "log.txt");
    return result;
  }
  TempDir dir;
  std::string log;
};

TEST_F(DataFolderRun, TheEnvironmentNamesTheDataFolder) {
  setenv("MORPA_DATA", MORPA_GAME_DIR, 1);
  RunResult run = Run();
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(log.find(std::string("Game data: ") + MORPA_GAME_DIR + "/"), std::string::npos) << log;
}

TEST_F(DataFolderRun, AnEmptyFolderEndsTheGameNamingItAndWhatIsMissing) {
  TempDir empty;
  setenv("MORPA_DATA", empty.path().c_str(), 1);
  RunResult run = Run();
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find(empty.path() + "/ (res/xml_data/planets.xml is missing)"),
            std::string::npos)
      << run.output;
  // Headless, the box the player would see is in the log.
  EXPECT_NE(log.find("Message box: Morpa: The game's data"), std::string::npos) << log;
  // The game has to give up before it writes a save.
  EXPECT_FALSE(std::filesystem::exists(dir / "save/Save.xml"));
}

TEST_F(DataFolderRun, TheCommandLineWinsOverTheEnvironment) {
  // This folder does not exist, so a run that used it could not end with status 0.
  setenv("MORPA_DATA", "/nonexistent/morpa-data", 1);
  RunResult run = Run({"--data", MORPA_GAME_DIR});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("/nonexistent"), std::string::npos) << run.output;

  RunResult missing = Run({"--data", "/nonexistent/given"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("/nonexistent/given/ (no such folder)"), std::string::npos)
      << missing.output;
  // Both paths begin with /nonexistent, so only the last part of the environment's path can show
  // that it was consulted.
  EXPECT_EQ(missing.output.find("morpa-data"), std::string::npos) << missing.output;
}

TEST_F(DataFolderRun, WithoutTheMenusResourceScriptsTheGameSaysWhichAndEnds) {
  GameCopy game;
  game.Remove("res.res");
  game.Remove("common.res");
  RunResult run = Run({"--data", game.path()});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find(game.path() + "/ (res.res and common.res are missing)"),
            std::string::npos)
      << run.output;
  EXPECT_NE(log.find("Message box: Morpa: The game's data is missing or incomplete."),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("Loading screen"), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(dir / "save/Save.xml"));
}

// What stands where a file should be is named for what it is, and the game never waits on it.
TEST_F(DataFolderRun, ACatalogueThatIsNoRegularFileIsToldAsSuch) {
  // Opening a fifo to read blocks until a writer comes, and /dev/zero never reaches an end, so a
  // game that simply read either would hang.
  for (const char* kind : {"fifo", "device"}) {
    GameCopy game;
    game.Remove("res/xml_data/planets.xml");
    std::string planets = game / "res/xml_data/planets.xml";
    // mkfifo and create_symlink both fail on an existing name, which is why the catalogue was
    // removed first.
    if (std::string(kind) == "fifo")
      ASSERT_EQ(mkfifo(planets.c_str(), 0644), 0);
    else
      std::filesystem::create_symlink("/dev/zero", planets);
    RunResult run = Run({"--data", game.path()});
    EXPECT_EQ(run.status, 1) << kind << run.output;
    EXPECT_NE(run.output.find("(res/xml_data/planets.xml is not a regular file)"),
              std::string::npos)
        << kind << run.output;
  }
}

// Files far larger than any the game writes are refused, or for a picture's cache and a font's
// glyph list passed over, before they are read: the files here are sparse, 2 and 3 GiB.
TEST_F(DataFolderRun, FilesFarLargerThanTheGamesOwnAreNotRead) {
  GameCopy game;
  // The shift needs the wide type: 3 << 30 is 3221225472 bytes, exactly 3.0 GiB, and would
  // overflow a 32-bit int.
  game.PutSparse("res/xml_data/planets.xml", uintmax_t{3} << 30);
  RunResult refused = Run({"--data", game.path()});
  EXPECT_EQ(refused.status, 1) << refused.output;
  EXPECT_NE(log.find(game / "res/xml_data/planets.xml is 3.0 GiB, far larger than the game's own"),
            std::string::npos)
      << log;

  GameCopy passed;
  passed.PutSparse("res/gui/bg/menu.png.pic", uintmax_t{2} << 30);
  std::string glyphs;
  // The glyph list's name is looked up, not written here; with several, whichever is listed last
  // serves.
  for (const auto& e : std::filesystem::directory_iterator(passed / "res/fonts"))
    if (e.path().extension() == ".glyphs") glyphs = e.path().filename().string();
  ASSERT_FALSE(glyphs.empty());
  passed.PutSparse("res/fonts/" + glyphs, uintmax_t{2} << 30);
  // The menu is not reached within five frames, so this --frames must win over the one Run puts
  // first.
  RunResult run = Run({"--data", passed.path(), "--frames", "600"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(log.find(passed / "res/gui/bg/menu.png.pic is 2.0 GiB"), std::string::npos) << log;
  EXPECT_NE(log.find(passed / ("res/fonts/" + glyphs) + " is 2.0 GiB"), std::string::npos) << log;
  EXPECT_NE(log.find("Главное меню создано"), std::string::npos) << log;
}

}  // namespace
