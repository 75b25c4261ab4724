// The real game finding its data: the environment's folder, the command line's over it, and the
// one message when the folder named holds no game.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TestSupport.h"

using testing_support::ReadFile;
using testing_support::RunMorpa;
using testing_support::RunResult;
using testing_support::TempDir;

namespace {

class DataFolderRun : public ::testing::Test {
 protected:
  void SetUp() override { setenv("MORPA_NO_AUDIO", "1", 1); }
  // The variable belongs to the whole test process, so a folder left set here would reach the next
  // test.
  void TearDown() override { unsetenv("MORPA_DATA"); }
  // Options in extra come after the common ones. Each call reads the log file again into log, so a
  // test that runs the game twice sees only the later text there.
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
  // No --data is given, so the folder in the log can only be the one from the environment.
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
  // The run ended before a save was written.
  EXPECT_FALSE(std::filesystem::exists(dir / "save/Save.xml"));
}

TEST_F(DataFolderRun, TheCommandLineWinsOverTheEnvironment) {
  // This folder does not exist, so the run could not succeed if the environment were preferred to
  // --data.
  setenv("MORPA_DATA", "/nonexistent/morpa-data", 1);
  RunResult run = Run({"--data", MORPA_GAME_DIR});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("/nonexistent"), std::string::npos) << run.output;

  RunResult missing = Run({"--data", "/nonexistent/given"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("/nonexistent/given/ (no such folder)"), std::string::npos)
      << missing.output;
  // The environment still names its own bad folder. Its absence from the output shows that a
  // failing --data does not fall back to it.
  EXPECT_EQ(missing.output.find("morpa-data"), std::string::npos) << missing.output;
}

}  // namespace
