// SPDX-License-Identifier: GPL-3.0-or-later
// Whole sessions of the real game: the executable, headless (and once in a window under Xvfb),
// driven by input scripts over the test game folder; each reads Save.xml and the log afterwards.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/hgeFont.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"
#include "ui/UiTestGame.h"

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
using ui_test::Colour;
using ui_test::SaveWith;

namespace {

using namespace testing_support::places;

using Script = testing_support::PlayScript;

// Exit, Yes, and a picture that must never be taken because the game has ended.
std::string Quitting(Script& s) {
  s.Click(kExit).Slide().Click(kBoxYes).Wait(2).Shot("late.png").Do("quit");
  return s.text;
}

// The shared session on the test game folder (or, for one test, the built one), without sound;
// it has ended when it quit normally and never took the picture that follows the exit.
struct Session : testing_support::GameSession {
  TempDir game;

  explicit Session(const std::string& saveXml = "", bool ownGame = true) : GameSession(saveXml) {
    environment = "MORPA_NO_AUDIO=1";
    if (ownGame) {
      ui_test::WriteUiGame(game.path());
      data = game.path();
    }
  }
  bool Ended() const {
    return result.status == 0 && !std::filesystem::exists(dir / "shots/late.png");
  }
  std::vector<std::string> Names() const { return Saved().Names(); }
  int DefaultUser() const { return Saved().DefaultUser(); }
  std::map<std::string, std::string> Options(int user) const { return Saved().Options(user); }

 private:
  testing_support::SavedGame Saved() const { return testing_support::SavedGame(SavePath()); }
};

// Printed with a failed check, because the folder holding the log is gone once the test ends.
std::string Report(const Session& s) {
  return s.result.output + "\n--- log ---\n" + s.log;
}

// The test folder has no splashes: the menu is up after its second of loading.
constexpr double kMenuUp = 1.5;

// Row centres of the profile list, from the list font.
float RowY(int row) {
  // The font is measured in the test's own process, with an engine that lives only for this call.
  testing_support::HeadlessEngine engine;
  hgeFont font(ui_test::FontFile().c_str(), hgeFontStyle{20});
  // Rounded down as the list rounds its rows; 153 is the top of the list.
  float h = std::floor(font.GetHeight());
  return 153 + h * static_cast<float>(row) + h / 2;
}

TEST(Flow, AFirstPlayerComesFromTheGameButtonAndGoesOnIntoTheGame) {
  Session s;
  Script in(kMenuUp);
  in.Click(kPlay).Slide().Shot("panel.png");
  in.Click(kNameEntry).Type("Ann").Click(kPanelOk).Wait(0.8);
  in.Shot("welcome.png").Click(kHelpClose).Wait(0.3).Shot("planets.png");
  in.Click(kPlanetsBack).Wait(0.3).Shot("menu.png");
  in.Click(kPlay).Wait(0.3).Shot("again.png").Click(kPlanetsBack).Wait(0.3);
  s.Run(Quitting(in));
  ASSERT_TRUE(s.Ended()) << Report(s);
  // The panel slid over the menu with its own background; then the help pages welcomed the new
  // player, and behind them waited the planets.
  EXPECT_EQ(s.Pixel("panel.png", 20, 20), Colour("res.res", "sprMainBg"));
  EXPECT_EQ(s.Pixel("panel.png", 200, 140), Colour("res.res", "texCreateUser"));
  EXPECT_EQ(s.Pixel("welcome.png", 400, 300), Colour("res/help.res", "tex0"));
  EXPECT_EQ(s.Pixel("planets.png", 600, 100), Colour("res.res", "sprPlanetChangeBg"));
  EXPECT_NE(s.Pixel("planets.png", 400, 300), Colour("res/help.res", "tex0"));
  EXPECT_EQ(s.Pixel("menu.png", 20, 20), Colour("res.res", "sprMenuMainBg"));
  // The welcome is shown once: Play goes straight to the planets from now on.
  EXPECT_EQ(s.Pixel("again.png", 600, 100), Colour("res.res", "sprPlanetChangeBg"));
  EXPECT_NE(s.Pixel("again.png", 400, 300), Colour("res/help.res", "tex0"));
  EXPECT_EQ(s.Names(), (std::vector<std::string>{"Ann"}));
  EXPECT_EQ(s.DefaultUser(), 1);
  EXPECT_TRUE(s.Logged("Главное меню создано"));
  EXPECT_FALSE(s.Logged("Ошибка")) << s.log;
}

TEST(Flow, EmptyAndTakenNamesAreRefusedAndASecondPlayerComesFromTheProfiles) {
  Session s(SaveWith({"Ann"}, 1));
  Script in(kMenuUp);
  in.Click(kProfiles).Wait(0.3).Shot("profiles.png");
  in.Click(kCreatePlayer).Slide();
  in.Click(kPanelOk).Slide().Shot("empty.png").Click(kBoxOk).Wait(0.8);
  in.Click(kNameEntry).Type("Ann").Click(kPanelOk).Slide().Shot("taken.png");
  in.Click(kBoxOk).Wait(0.8);
  in.Click(kNameEntry).Key("backspace").Key("backspace").Key("backspace").Type("Bob");
  in.Click(kPanelOk).Wait(0.8).Shot("help.png");
  in.Click(kHelpClose).Wait(0.3).Shot("list.png").Click(kProfilesBack).Wait(0.3);
  s.Run(Quitting(in));
  ASSERT_TRUE(s.Ended()) << Report(s);
  EXPECT_EQ(s.Pixel("profiles.png", 20, 20), Colour("res.res", "sprMenuProfileBg"));
  EXPECT_EQ(s.Pixel("empty.png", 200, 200), Colour("common.res", "texBox10"));
  EXPECT_EQ(s.Pixel("taken.png", 200, 200), Colour("common.res", "texBox15"));
  EXPECT_EQ(s.Pixel("help.png", 400, 300), Colour("res/help.res", "tex0"));
  EXPECT_EQ(s.Pixel("list.png", 20, 20), Colour("res.res", "sprMenuProfileBg"));
  EXPECT_EQ(s.Names(), (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(s.DefaultUser(), 2);
  EXPECT_TRUE(s.Logged("Объект меню авторизации создан"));
}

TEST(Flow, PlayersAreChangedAndDeleted) {
  Session s(SaveWith({"Ann", "Bob", "Cid"}, 1));
  Script in(kMenuUp);
  in.Click(kProfiles).Wait(0.3);
  // Choose Cid.
  in.Do("move 400 " + std::to_string(static_cast<int>(RowY(2)))).Click(400, RowY(2));
  in.Click(kChoosePlayer).Slide().Shot("change.png").Click(kBoxYes).Wait(0.8);
  // Delete Ann: Cid, who moves up a row, goes on playing.
  in.Click(400, RowY(0)).Click(kDeletePlayer).Slide().Shot("delete.png").Click(kBoxYes);
  in.Wait(0.8);
  // Delete Bob, but answer No.
  in.Click(400, RowY(0));
  in.Click(kDeletePlayer).Slide().Click(kBoxNo).Wait(0.8).Click(kProfilesBack).Wait(0.3);
  s.Run(Quitting(in));
  ASSERT_TRUE(s.Ended()) << Report(s);
  EXPECT_EQ(s.Pixel("change.png", 200, 200), Colour("common.res", "texBox14"));
  EXPECT_EQ(s.Pixel("delete.png", 200, 200), Colour("common.res", "texBox11"));
  EXPECT_EQ(s.Names(), (std::vector<std::string>{"Bob", "Cid"}));
  EXPECT_EQ(s.DefaultUser(), 2);
}

TEST(Flow, WithNobodyPlayingYetAPlayerIsChosenWithoutAsking) {
  // The list reached with no player at all, from the Profile button and from the notice that
  // Options shows; Ann and Bob are made there, and Ann is chosen.
  for (bool viaNotice : {false, true}) {
    SCOPED_TRACE(viaNotice ? "through the notice" : "through the Profile button");
    Session s;
    Script in(kMenuUp);
    if (viaNotice)
      in.Click(kOptions).Slide().Click(kBoxOk).Wait(0.8);
    else
      in.Click(kProfiles).Wait(0.3);
    for (const char* name : {"Ann", "Bob"}) {
      in.Click(kCreatePlayer).Slide().Click(kNameEntry).Type(name);
      in.Click(kPanelOk).Wait(0.8).Click(kHelpClose).Wait(0.3);
    }
    in.Click(400, RowY(0)).Click(kChoosePlayer).Slide().Shot("chosen.png");
    in.Click(kProfilesBack).Wait(0.3);
    s.Run(Quitting(in));
    ASSERT_TRUE(s.Ended()) << Report(s);
    EXPECT_EQ(s.Pixel("chosen.png", 200, 200), Colour("res.res", "sprMenuProfileBg"));
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(s.DefaultUser(), 1);
  }
}

TEST(Flow, ASaveThatNamesNobodyPlaysAsTheFirstPlayer) {
  for (int named : {0, 5}) {
    SCOPED_TRACE("DefaultUser " + std::to_string(named));
    Session s(SaveWith({"Ann", "Bob"}, named));
    Script in(kMenuUp);
    // The options are Ann's: turning the game cursor off is stored with her.
    in.Click(kOptions).Wait(0.3).Click(kCursorBox).Click(kOptionsBack).Wait(0.3);
    s.Run(Quitting(in));
    ASSERT_TRUE(s.Ended()) << Report(s);
    EXPECT_EQ(s.DefaultUser(), 1);
    EXPECT_EQ(s.Options(1)["WinCursor"], "1");
    EXPECT_TRUE(s.Options(2).empty());  // Bob was never bound
    EXPECT_TRUE(s.Logged("names no player; the first player, Ann, is chosen")) << s.log;
  }
}

TEST(Flow, BytesThatAreNotUtf8InTheSaveKeepEveryPlayer) {
  std::string bad = SaveWith({"A\xFFnn", "Bob"}, 2);
  Session s(bad);
  Script in(kMenuUp);
  // Choosing Bob again is a save point.
  in.Click(kProfiles).Wait(0.3).Click(kChoosePlayer).Slide().Click(kBoxYes).Wait(0.8);
  in.Click(kProfilesBack).Wait(0.3);
  s.Run(Quitting(in));
  ASSERT_TRUE(s.Ended()) << Report(s);
  EXPECT_EQ(s.Names(), (std::vector<std::string>{"A\xEF\xBF\xBDnn", "Bob"}));
  EXPECT_EQ(ReadFile(s.dir / "save/Save.xml.corrupt-1"), bad);
  EXPECT_TRUE(s.Logged("User are loaded."));
  EXPECT_TRUE(s.Logged("not UTF-8")) << s.log;
  EXPECT_FALSE(s.Logged("Message box:")) << s.log;
}

TEST(Flow, ARestoreFromTheBackupIsToldAsSuch) {
  // The save breaks off inside an attribute, so nothing can be read from it and only the backup
  // knows Ann.
  Session s("<Users><User Name=");
  WriteFile(s.dir / "save/Save.xml.bak", SaveWith({"Ann"}, 1));
  Script in(kMenuUp);
  s.Run(Quitting(in));
  ASSERT_TRUE(s.Ended()) << Report(s);
  EXPECT_EQ(s.Names(), (std::vector<std::string>{"Ann"}));
  EXPECT_TRUE(s.Logged("Users are restored from the backup.")) << s.log;
  // A successful restore must not also be announced as a failed load, in either of the two
  // wordings.
  EXPECT_FALSE(s.Logged("Can't load saves!")) << s.log;
  EXPECT_FALSE(s.Logged("Не загружается файл с пользователями!")) << s.log;
  EXPECT_TRUE(
      s.Logged("Message box: Авторизация: Файл с пользователями был повреждён. Игроки "
               "восстановлены из резервной копии."))
      << s.log;
}

TEST(Flow, EveryOptionChangesAndBackSavesThem) {
  Session s(SaveWith({"Ann"}, 1));
  Script in(kMenuUp);
  in.Click(kOptions).Wait(0.3).Shot("options.png");
  in.Click(kCursorBox);                                                          // game cursor off
  in.Do("move 340 289").Do("press left").Do("move 366 289").Do("release left");  // music a quarter
  in.Click(440, 368);        // effects three quarters
  in.Click(kFullScreenBox);  // full screen off
  in.Click(kOptionsBack).Wait(0.3).Shot("back.png");
  s.Run(Quitting(in));
  ASSERT_TRUE(s.Ended()) << Report(s);
  EXPECT_EQ(s.Pixel("options.png", 20, 20), Colour("res.res", "sprMenuOptionBg"));
  EXPECT_EQ(s.Pixel("back.png", 20, 20), Colour("res.res", "sprMenuMainBg"));
  std::map<std::string, std::string> expected = {
      {"Sound", "0.250000"}, {"Effect", "0.750000"}, {"WinCursor", "1"}, {"FullScreen", "0"}};
  EXPECT_EQ(s.Options(1), expected);
}

// Ann alone, with this full-screen option.
std::string AnnWithFullScreen(int fullScreen) {
  return testing_support::SaveBuilder()
      .Player("Ann")
      .Options("0.5", "0.5", 0, fullScreen)
      .Planet(0, "Grass");
}

TEST(Flow, TheCommandLineChoosesOnlyTheModeTheGameStartsIn) {
  Session s(AnnWithFullScreen(1));
  s.extra = {"--windowed"};
  Script in(kMenuUp);
  in.Click(kOptions).Wait(0.3).Shot("start.png");
  in.Click(kFullScreenBox);
  in.Click(kOptionsBack).Wait(0.3).Click(kOptions).Wait(0.3).Shot("again.png");
  in.Click(kOptionsBack).Wait(0.3);
  s.Run(Quitting(in));
  ASSERT_TRUE(s.Ended()) << Report(s);
  uint32_t tick = Colour("res.res", "texCheckBox");
  EXPECT_NE(s.Pixel("start.png", kFullScreenBox), tick);  // in a window
  // Ticked, the box took effect at once: the screen opens ticked again.
  EXPECT_EQ(s.Pixel("again.png", kFullScreenBox), tick);
  EXPECT_EQ(s.Options(1)["FullScreen"], "1");
}

TEST(Flow, F11AndAltEnterSwitchAsTheFullScreenBoxDoes) {
  Session s(AnnWithFullScreen(0));
  Script in(kMenuUp);
  uint32_t tick = Colour("res.res", "texCheckBox");
  in.Key("f11").Wait(0.2).Click(kOptions).Wait(0.3).Shot("f11.png");
  // Back leaves the pointer on the Credits button: Enter must not press it.
  in.Click(kOptionsBack).Wait(0.3);
  in.Do("down alt").Key("enter").Do("up alt").Wait(0.3).Shot("menu.png");
  in.Click(kOptions).Wait(0.3).Shot("altenter.png").Click(kOptionsBack).Wait(0.3);
  s.Run(Quitting(in));
  ASSERT_TRUE(s.Ended()) << Report(s);
  EXPECT_EQ(s.Pixel("f11.png", kFullScreenBox), tick);
  EXPECT_EQ(s.Pixel("menu.png", 20, 20), Colour("res.res", "sprMenuMainBg"));
  EXPECT_NE(s.Pixel("altenter.png", kFullScreenBox), tick);
  EXPECT_EQ(s.Pixel("altenter.png", 20, 20), Colour("res.res", "sprMenuOptionBg"));
  // Stored as the player's option, as the box stores it.
  EXPECT_EQ(s.Options(1)["FullScreen"], "0");
}

TEST(Flow, TheFullScreenBoxFollowsF11AndAltEnterWhileTheOptionsAreOpen) {
  Session s(AnnWithFullScreen(0));
  s.extra = {"--windowed"};
  Script in(kMenuUp);
  uint32_t tick = Colour("res.res", "texCheckBox");
  in.Click(kOptions).Wait(0.3).Shot("window.png");
  in.Key("f11").Wait(0.2).Shot("f11.png");
  in.Do("down alt").Key("enter").Do("up alt").Wait(0.2).Shot("altenter.png");
  in.Key("f11").Wait(0.2);
  // The box and the window agree, so the box's own click goes the other way again.
  in.Click(kFullScreenBox).Wait(0.2).Shot("clicked.png");
  in.Click(kOptionsBack).Wait(0.3);
  s.Run(Quitting(in));
  ASSERT_TRUE(s.Ended()) << Report(s);
  EXPECT_NE(s.Pixel("window.png", kFullScreenBox), tick);
  EXPECT_EQ(s.Pixel("f11.png", kFullScreenBox), tick);
  EXPECT_NE(s.Pixel("altenter.png", kFullScreenBox), tick);
  EXPECT_NE(s.Pixel("clicked.png", kFullScreenBox), tick);
  EXPECT_EQ(s.Pixel("clicked.png", 20, 20), Colour("res.res", "sprMenuOptionBg"));
  EXPECT_EQ(s.Options(1)["FullScreen"], "0");
}

TEST(Flow, ThePurchaseBoxesShowThePlanetBeingBought) {
  // Ann owns the grass planet only; with no points both others are refused, with enough both
  // are offered (and declined). Each box is the one drawn with the planet stepped to.
  struct Case {
    int score;
    const char* sand;
    const char* snow;
  };
  for (const Case& c : {Case{0, "texBox18", "texBox6"}, Case{9000, "texBox5", "texBox19"}}) {
    SCOPED_TRACE("score " + std::to_string(c.score));
    Session s(testing_support::SaveBuilder().Player("Ann").Score(c.score).Planet(0, "grass"));
    Script in(kMenuUp);
    testing_support::Point answer = c.score > 0 ? kBoxNo : kBoxOk;
    in.Click(kPlay).Wait(0.3);
    for (const char* shot : {"sand.png", "snow.png"})
      in.Click(kNextPlanet).Click(kEnterPlanet).Slide().Shot(shot).Click(answer).Wait(0.8);
    in.Key("escape").Wait(0.3);
    s.Run(Quitting(in));
    ASSERT_TRUE(s.Ended()) << Report(s);
    EXPECT_EQ(s.Pixel("sand.png", 200, 200), Colour("common.res", c.sand));
    EXPECT_EQ(s.Pixel("snow.png", 200, 200), Colour("common.res", c.snow));
    testing_support::SavedGame saved(s.dir / "save/Save.xml");
    EXPECT_EQ(saved.Score(), c.score);
    EXPECT_EQ(saved.Planets().size(), 1u);
  }
}

TEST(Flow, ANewPlayerKeepsTheWindowAsItIs) {
  for (int fullScreen : {0, 1}) {
    SCOPED_TRACE("FullScreen " + std::to_string(fullScreen));
    Session s(AnnWithFullScreen(fullScreen));
    Script in(kMenuUp);
    in.Click(kProfiles).Wait(0.3).Click(kCreatePlayer).Slide();
    in.Click(kNameEntry).Type("Bob").Click(kPanelOk).Wait(0.8);
    in.Click(kHelpClose).Wait(0.3).Click(kProfilesBack).Wait(0.3);
    in.Click(kOptions).Wait(0.3).Shot("options.png").Click(kOptionsBack).Wait(0.3);
    s.Run(Quitting(in));
    ASSERT_TRUE(s.Ended()) << Report(s);
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(s.Options(2)["FullScreen"], std::to_string(fullScreen));
    uint32_t tick = Colour("res.res", "texCheckBox");
    EXPECT_EQ(s.Pixel("options.png", kFullScreenBox) == tick, fullScreen == 1);
  }
}

TEST(Flow, TheHelpPagesWrapBothWays) {
  Session s(SaveWith({"Ann"}, 1));
  Script in(kMenuUp);
  in.Click(kProfiles).Wait(0.3).Click(kCreatePlayer).Slide();
  in.Click(kNameEntry).Type("Bob").Click(kPanelOk).Wait(0.8);
  for (int i = 0; i < 3; ++i) in.Click(kHelpNext);
  in.Shot("page3.png");
  for (int i = 0; i < 4; ++i) in.Click(kHelpPrevious);
  in.Shot("page6.png").Click(kHelpNext).Shot("page0.png");
  in.Key("escape").Wait(0.3).Key("escape").Wait(0.3);
  s.Run(Quitting(in));
  ASSERT_TRUE(s.Ended()) << Report(s);
  EXPECT_EQ(s.Pixel("page3.png", 400, 300), Colour("res/help.res", "tex3"));
  EXPECT_EQ(s.Pixel("page6.png", 400, 300), Colour("res/help.res", "tex6"));
  EXPECT_EQ(s.Pixel("page0.png", 400, 300), Colour("res/help.res", "tex0"));
}

TEST(Flow, CreditsAndTheKeyboardWayOut) {
  Session s(SaveWith({"Ann"}, 1));
  Script in(kMenuUp);
  in.Click(kCredits).Wait(0.3).Shot("credits.png").Key("escape").Wait(0.3);
  in.Key("escape").Slide().Shot("question.png").Key("escape").Wait(0.8).Shot("menu.png");
  in.Key("escape").Slide().Key("enter").Wait(2).Shot("late.png").Do("quit");
  s.Run(in.text);
  ASSERT_TRUE(s.Ended()) << Report(s);
  EXPECT_EQ(s.Pixel("credits.png", 20, 20), Colour("res.res", "sprMenuCredit"));
  EXPECT_EQ(s.Pixel("question.png", 200, 200), Colour("common.res", "texBox13"));
  EXPECT_EQ(s.Pixel("menu.png", 200, 200), Colour("res.res", "sprMenuMainBg"));
}

TEST(Flow, WithoutPlayersOptionsLeadsToTheProfiles) {
  Session s;
  Script in(kMenuUp);
  in.Click(kOptions).Slide().Shot("notice.png").Click(kBoxOk).Wait(0.8);
  in.Shot("profiles.png").Click(kProfilesBack).Wait(0.3);
  s.Run(Quitting(in));
  ASSERT_TRUE(s.Ended()) << Report(s);
  EXPECT_EQ(s.Pixel("notice.png", 200, 200), Colour("common.res", "texBox1"));
  EXPECT_EQ(s.Pixel("profiles.png", 20, 20), Colour("res.res", "sprMenuProfileBg"));
  EXPECT_TRUE(s.Names().empty());
}

TEST(Flow, TheBuiltGameFolderTakesAFirstPlayerAndQuits) {
  // The game as it is built, whatever pictures it has so far: the places are fixed.
  Session s("", false);
  Script in(9.0);  // after the splashes and the loading
  in.Click(kPlay).Slide().Click(kNameEntry).Type("Zoe");
  in.Click(kPanelOk).Wait(0.8);
  in.Key("escape").Wait(0.3).Key("escape").Wait(0.3);  // the welcome pages, the planets
  s.Run(Quitting(in));
  ASSERT_TRUE(s.Ended()) << Report(s);
  EXPECT_EQ(s.Names(), (std::vector<std::string>{"Zoe"}));
}

TEST(Flow, InAWindowUnderXvfb) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  Session s;
  Script in(kMenuUp);
  in.Click(kPlay).Slide().Click(kNameEntry).Type("Win");
  in.Click(kPanelOk).Wait(0.8);
  in.Key("escape").Wait(0.3).Key("escape").Wait(0.3);  // the welcome pages, the planets
  s.headless = false;
  std::vector<std::string> args = s.Args(Quitting(in));
  // The desktop's libraries (D-Bus under SDL's video) keep a buffer to the end; a sanitizer
  // build must not count that as the game's leak.
  WriteFile(s.dir / "lsan.txt", "leak:libdbus\n");
  std::string command = "xvfb-run -a -s '-screen 0 1024x768x24' env SDL_VIDEODRIVER=x11 " +
                        s.environment + " LSAN_OPTIONS=suppressions=" + (s.dir / "lsan.txt") + " " +
                        std::string(MORPA_EXE) + " --windowed";
  for (const std::string& a : args) command += " '" + a + "'";
  command += " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) s.result.output.append(buffer, n);
  int status = pclose(pipe);
  s.result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  s.log = ReadFile(s.dir / "log.txt");
  ASSERT_TRUE(s.Ended()) << Report(s);
  EXPECT_EQ(s.Names(), (std::vector<std::string>{"Win"}));
  EXPECT_TRUE(s.Logged("Window ")) << s.log;
}

}  // namespace
