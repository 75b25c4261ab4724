// SPDX-License-Identifier: GPL-3.0-or-later
// The real game, started as a player starts it, driven by input scripts.
#include <gtest/gtest.h>

#include "support/TestSupport.h"

using testing_support::MakePng;
using testing_support::PixelAt;
using testing_support::ReadFile;
using testing_support::RunMorpa;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// A game folder of a test's own still needs the planet catalogue and the menus' resource
// scripts (here empty) to start.
void AddWhatTheGameNeeds(const TempDir& data) {
  WriteFile(data / "res/xml_data/planets.xml",
            ReadFile(std::string(MORPA_GAME_DIR) + "/res/xml_data/planets.xml"));
  WriteFile(data / "res.res", "");
  WriteFile(data / "common.res", "");
}

struct GameRunner {
  TempDir dir;
  RunResult result;
  std::string log;

  // Runs the game headless on `data` (the built game folder by default) with this script.
  void Start(const std::string& script, const std::string& data = MORPA_GAME_DIR,
             std::vector<std::string> extra = {}) {
    WriteFile(dir / "script.txt", script);
    std::vector<std::string> args = {
        "--headless",       "--seed",     "7",          "--data",         data,          "--script",
        dir / "script.txt", "--save-dir", dir / "save", "--snapshot-dir", dir / "shots", "--log",
        dir / "log.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    result = RunMorpa(args);
    log = ReadFile(dir / "log.txt");
  }
  std::string Shot(const std::string& name) const { return dir / ("shots/" + name); }
};

TEST(GameRun, StartsShowsTheMenuAndEndsOnItsQuitCode) {
  GameRunner run;
  run.Start(
      "at 8 snapshot menu.png\nat 8.5 key escape\nat 10 key enter\nat 59 snapshot late.png\nat 60 "
      "quit\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output << run.log;
  EXPECT_TRUE(std::filesystem::exists(run.Shot("menu.png")));
  EXPECT_NE(run.log.find("Главное меню создано"), std::string::npos) << run.log;
  // The exit question's Yes ended the game long before the script's own quit.
  EXPECT_FALSE(std::filesystem::exists(run.Shot("late.png")));
}

TEST(GameRun, SameSeedAndScriptGiveIdenticalPictures) {
  const char* script =
      "at 0.5 snapshot splash.png\nat 3.9 snapshot splash2.png\nat 6.9 snapshot loading.png\n"
      "at 8 snapshot menu.png\nat 8.5 quit\n";
  GameRunner a, b;
  a.Start(script);
  b.Start(script);
  ASSERT_EQ(a.result.status, 0) << a.result.output;
  ASSERT_EQ(b.result.status, 0) << b.result.output;
  for (const char* shot : {"splash.png", "splash2.png", "loading.png", "menu.png"}) {
    std::string first = ReadFile(a.Shot(shot));
    EXPECT_FALSE(first.empty()) << shot;
    EXPECT_EQ(first, ReadFile(b.Shot(shot))) << shot;
  }
}

TEST(GameRun, PointerOutsideFreezesThePictureUnderThePauseImage) {
  TempDir data;
  // A splash that fades for ten seconds: any clock that moved would change the picture.
  MakePng(data / "res/splashes/s.png", 800, 600, 0xFFFFFFFF);
  WriteFile(data / "res/splashes/splashes.xml",
            "<l><s time_appearance=\"10\">res/splashes/s.png</s></l>");
  MakePng(data / "res/gui/buttons/pause.png", 180, 55, 0xFF00FF00);
  AddWhatTheGameNeeds(data);
  GameRunner run;
  run.Start(
      "at 1 snapshot before.png\nat 1.02 leave\nat 1.5 snapshot paused1.png\n"
      "at 4 snapshot paused2.png\nat 4.02 enter\nat 4.5 snapshot after.png\nat 5 quit\n",
      data.path());
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  EXPECT_EQ(ReadFile(run.Shot("paused1.png")), ReadFile(run.Shot("paused2.png")));
  EXPECT_EQ(PixelAt(run.Shot("paused1.png"), 400, 297), 0xFF00FF00u);  // the pause image, centred
  // Around it, the last picture before the pause (one frame after "before").
  uint32_t last = PixelAt(run.Shot("paused1.png"), 10, 10) & 0xFF;
  EXPECT_NEAR(static_cast<int>(last),
              static_cast<int>(PixelAt(run.Shot("before.png"), 10, 10) & 0xFF), 1);
  EXPECT_EQ(PixelAt(run.Shot("paused1.png"), 309, 297), PixelAt(run.Shot("paused1.png"), 10, 10));
  EXPECT_EQ(PixelAt(run.Shot("paused1.png"), 490, 297), PixelAt(run.Shot("paused1.png"), 10, 10));
  // The fade went on from where it stood: 1.5 s of fading after the pause, not 4.5 s.
  uint32_t before = PixelAt(run.Shot("before.png"), 10, 10) & 0xFF;
  uint32_t after = PixelAt(run.Shot("after.png"), 10, 10) & 0xFF;
  EXPECT_NEAR(static_cast<int>(before), 25, 2);
  EXPECT_NEAR(static_cast<int>(after), 38, 2);
}

TEST(GameRun, AClickOrAKeyEndsTheSplashsWait) {
  TempDir data;
  MakePng(data / "res/splashes/a.png", 800, 600, 0xFFFFFFFF);
  MakePng(data / "res/splashes/b.png", 800, 600, 0xFF00FF00);
  WriteFile(data / "res/splashes/splashes.xml",
            "<l><s time_appearance=\"1\" time_show=\"100\" time_disappearance=\"0.5\">"
            "res/splashes/a.png</s><s time_show=\"100\">res/splashes/b.png</s></l>");
  AddWhatTheGameNeeds(data);
  // The first is skipped while it is still fading in, the second while it is shown.
  for (const char* skip : {"key escape", "key space", "key enter", "click 400 300"}) {
    SCOPED_TRACE(skip);
    GameRunner run;
    run.Start(std::string("at 0.5 snapshot in.png\nat 0.5 ") + skip +
                  "\nat 0.6 snapshot out.png\nat 1.5 snapshot second.png\nat 2 " + skip +
                  "\nat 2.5 snapshot after.png\nat 3 quit\n",
              data.path());
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    // Halfway in, then fading out from there rather than from full brightness.
    int in = static_cast<int>(PixelAt(run.Shot("in.png"), 10, 10) & 0xFF);
    int out = static_cast<int>(PixelAt(run.Shot("out.png"), 10, 10) & 0xFF);
    EXPECT_NEAR(in, 127, 6);
    EXPECT_LT(out, in);
    EXPECT_GT(out, 60);
    EXPECT_EQ(PixelAt(run.Shot("second.png"), 10, 10), 0xFF00FF00u);
    EXPECT_NE(PixelAt(run.Shot("after.png"), 10, 10), 0xFF00FF00u);  // on to the loading
  }
}

// Pictures loaded by path (the splash, the pause image) are found in a game folder given
// relative to where the game was started.
TEST(GameRun, ARelativeDataFolderFindsThePicturesLoadedByPath) {
  TempDir data;
  MakePng(data / "res/splashes/s.png", 800, 600, 0xFFFFFFFF);
  WriteFile(data / "res/splashes/splashes.xml",
            "<l><s time_show=\"10\">res/splashes/s.png</s></l>");
  MakePng(data / "res/gui/buttons/pause.png", 180, 55, 0xFF00FF00);
  AddWhatTheGameNeeds(data);
  TempDir run;
  WriteFile(run / "script.txt",
            "at 1 snapshot splash.png\nat 1.5 leave\nat 2 snapshot paused.png\nat 2.5 quit\n");
  std::filesystem::path folder(data.path());
  RunResult result = RunMorpa(
      {"--headless", "--data", folder.filename().string(), "--script", run / "script.txt",
       "--save-dir", run / "save", "--snapshot-dir", run / "shots", "--log", run / "log.txt"},
      folder.parent_path().string());
  ASSERT_EQ(result.status, 0) << result.output;
  std::string log = ReadFile(run / "log.txt");
  EXPECT_EQ(PixelAt(run / "shots/splash.png", 10, 10), 0xFFFFFFFFu) << log;
  EXPECT_EQ(PixelAt(run / "shots/paused.png", 400, 297), 0xFF00FF00u) << log;
}

// The parser would run out of stack on this file at every start; it is kept aside instead.
TEST(GameRun, ASaveNestedTooDeepIsKeptAsideAndTheGameStarts) {
  GameRunner run;
  const std::string deep = "<Users>" + testing_support::NestedElements("User", 60000) + "</Users>";
  WriteFile(run.dir / "save/Save.xml", deep);
  run.Start("at 8 snapshot menu.png\nat 8.5 quit\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output << run.log;
  EXPECT_NE(run.log.find("Can't load saves!"), std::string::npos) << run.log;
  EXPECT_TRUE(std::filesystem::exists(run.Shot("menu.png")));
  EXPECT_EQ(ReadFile(run.dir / "save/Save.xml.corrupt-1"), deep);
  // And the next start finds a save it can read.
  run.Start("at 1 quit\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output << run.log;
  EXPECT_NE(run.log.find("User are loaded."), std::string::npos) << run.log;
}

TEST(GameRun, CtrlPWritesOneSnapshotPerReleaseOfP) {
  GameRunner run;
  run.Start(
      "at 1 key p\nat 1.5 down ctrl\nat 1.6 key p\nat 1.8 key p\nat 2 up ctrl\nat 2.2 key p\n"
      "at 2.5 down ctrl\nat 2.6 leave\nat 2.7 key p\nat 2.8 enter\nat 2.9 up ctrl\nat 3 quit\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  EXPECT_TRUE(std::filesystem::exists(run.Shot("shot001.png")));
  EXPECT_TRUE(std::filesystem::exists(run.Shot("shot002.png")));
  EXPECT_FALSE(std::filesystem::exists(run.Shot("shot003.png")));  // P alone, or while paused
}

TEST(GameRun, CtrlPCountsCtrlAsItWasWhenPWentDown) {
  // Both keys let go in the same frame.
  GameRunner together;
  together.Start("at 1 down ctrl\nat 1.1 down p\nat 1.3 up ctrl\nat 1.3 up p\nat 2 quit\n");
  ASSERT_EQ(together.result.status, 0) << together.result.output;
  EXPECT_TRUE(std::filesystem::exists(together.Shot("shot001.png"))) << together.log;
  // P went down alone; Ctrl came only before P was let go.
  GameRunner late;
  late.Start("at 1 down p\nat 1.1 down ctrl\nat 1.2 up p\nat 1.3 up ctrl\nat 2 quit\n");
  ASSERT_EQ(late.result.status, 0) << late.result.output;
  EXPECT_FALSE(std::filesystem::exists(late.Shot("shot001.png")));
}

TEST(GameRun, MissingDataIsReportedAndTheGameGoesOn) {
  TempDir empty;
  // Only what the game cannot run without.
  AddWhatTheGameNeeds(empty);
  WriteFile(empty / "play.url", "[InternetShortcut]\nURL=https://example.org/\n");
  GameRunner run;
  run.Start("at 2 snapshot loading.png\nat 3 quit\n", empty.path());
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  EXPECT_NE(run.log.find("Message box: Ошибка!: Не удалось загрузить xml файл сплэшей"),
            std::string::npos);
  EXPECT_NE(run.log.find("res/gui/bg/LoadBg.png: no such file"), std::string::npos);
  EXPECT_NE(run.log.find("res/creatures.res - can't load file."), std::string::npos);
  EXPECT_NE(run.log.find("Главное меню создано"), std::string::npos);
  // Opened at exit, and only the file that exists.
  EXPECT_NE(run.log.find("play.url"), std::string::npos);
  EXPECT_EQ(run.log.find("wgame.exe"), std::string::npos);
}

TEST(GameRun, WithoutItsPlanetsTheGameEndsWithABox) {
  TempDir empty;
  GameRunner run;
  run.Start("at 1 snapshot never.png\n", empty.path());
  EXPECT_EQ(run.result.status, 1);
  EXPECT_NE(run.log.find("Message box: "), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("planets.xml"), std::string::npos) << run.log;
  EXPECT_FALSE(std::filesystem::exists(run.Shot("never.png")));
  // Nothing was written into the save folder either.
  EXPECT_FALSE(std::filesystem::exists(run.dir / "save/Save.xml"));
}

TEST(GameRun, BadCommandLinesAndScriptsEndWithAClearMessage) {
  RunResult bad = RunMorpa({"--headless", "--speed", "3"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("unknown option '--speed'"), std::string::npos) << bad.output;

  GameRunner script;
  script.Start("at 1 move 10 10\nat 2 clack 3 4\n");
  EXPECT_EQ(script.result.status, 2);
  EXPECT_NE(script.result.output.find("script.txt:2: unknown action 'clack'"), std::string::npos)
      << script.result.output;

  RunResult missing = RunMorpa({"--headless", "--script", "/nonexistent/script.txt"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.output.find("/nonexistent/script.txt"), std::string::npos);

  RunResult help = RunMorpa({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
}

TEST(GameRun, ARecordingReplays) {
  GameRunner run;
  run.Start(
      "at 0.5 move 100.25 200.75\nat 0.6 click 300.3 301.7\nat 1 move 399.66666 0.001\n"
      "at 1.2 quit\n",
      MORPA_GAME_DIR, {"--record", run.dir / "recorded.txt"});
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  std::string recorded = ReadFile(run.dir / "recorded.txt");
  EXPECT_NE(recorded.find(" move 399.66666 0.001\n"), std::string::npos) << recorded;
  GameRunner replay;
  WriteFile(replay.dir / "script.txt", recorded + "at 1.5 quit\n");
  replay.result = RunMorpa({"--headless", "--script", replay.dir / "script.txt", "--save-dir",
                            replay.dir / "save", "--log", replay.dir / "log.txt"});
  EXPECT_EQ(replay.result.status, 0) << replay.result.output << recorded;
}

// A recording that cannot be written ends the run with a failure that says so: at once when not
// even its first line goes to the disk, at the end when the disk fills on the way (here the
// file size limit does it, the log going to the terminal, which the limit does not touch).
TEST(GameRun, ARecordingThatCannotBeWrittenFailsTheRun) {
  GameRunner full;
  full.Start("at 1 quit\n", MORPA_GAME_DIR, {"--record", "/dev/full"});
  EXPECT_EQ(full.result.status, 2) << full.result.output;
  EXPECT_NE(
      full.result.output.find("cannot write the recording /dev/full: No space left on device"),
      std::string::npos)
      << full.result.output;

  TempDir dir;
  std::string script;
  for (int i = 0; i < 300; ++i)
    script += "at " + std::to_string(1 + i * 0.02) + " move " + std::to_string(100 + i) + " 200\n";
  WriteFile(dir / "script.txt", script + "at 8 quit\n");
  RunResult filled = testing_support::RunCommand(
      "trap '' XFSZ; ulimit -f 2; exec " + std::string(MORPA_EXE) +
      " --headless --seed 1 --script " + dir / "script.txt" + " --record " + dir / "recorded.txt" +
      " --save-dir " + dir / "save" + " --log /dev/stderr");
  EXPECT_EQ(filled.status, 3) << filled.output;
  EXPECT_NE(filled.output.find("Cannot write the recording " + dir / "recorded.txt" +
                               ": File too large; recording stops"),
            std::string::npos)
      << filled.output;
  EXPECT_NE(filled.output.find("Главное меню создано"), std::string::npos) << filled.output;
}

TEST(GameRun, AScriptCannotWriteASnapshotOutsideTheSnapshotFolder) {
  TempDir elsewhere;
  WriteFile(elsewhere / "victim.txt", "keep me");
  GameRunner run;
  run.Start("at 0.5 move 1 1\nat 1 snapshot " + (elsewhere / "victim.txt") + "\nat 2 quit\n");
  EXPECT_EQ(run.result.status, 2);
  EXPECT_NE(run.result.output.find("script.txt:2: a snapshot name is a plain file name"),
            std::string::npos)
      << run.result.output;
  EXPECT_EQ(ReadFile(elsewhere / "victim.txt"), "keep me");
}

TEST(GameRun, WithoutADisplayItSaysSoAndFails) {
  // The ways a window finds no desktop: SDL told to use X11 where there is none, and SDL left to
  // choose, when it would settle on a driver that draws nowhere. --frames ends a game that
  // wrongly runs all the same. A driver named outright is the caller's choice and runs.
  struct Case {
    const char* environment;
    bool runs;
  };
  for (const Case& c : {Case{"SDL_VIDEODRIVER=x11", false}, Case{"-u SDL_VIDEODRIVER", false},
                        Case{"SDL_VIDEODRIVER=offscreen", true}}) {
    SCOPED_TRACE(c.environment);
    TempDir dir;
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + c.environment +
                          " SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null MORPA_NO_AUDIO=1 " +
                          MORPA_EXE + " --frames 5 --save-dir " + (dir / "save") + " --log " +
                          (dir / "log.txt") + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[1024];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    if (c.runs) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << output;
      continue;
    }
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find("No display"), std::string::npos) << output;
  }
}

}  // namespace
