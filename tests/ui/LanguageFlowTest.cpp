// SPDX-License-Identifier: GPL-3.0-or-later
// The language as a player meets it, through the real executable: chosen by the locale, by the
// options (stored in settings.ini and applied at once), by --language for one run, and a
// settings.ini that is damaged or names a language the game lacks. The test game folder draws
// the options' background in English and in a Russian drawing of another colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "support/GameSession.h"
#include "support/TestSupport.h"
#include "ui/UiTestGame.h"

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
using namespace testing_support::places;

namespace {

using Script = testing_support::PlayScript;

constexpr double kMenuUp = 1.5;
// The options' language line, under Back.
constexpr testing_support::Point kLanguageLine{400, 525};
constexpr uint32_t kRussianBg = 0xFF204080;
const uint32_t kEnglishBg = ui_test::Colour("res.res", "sprMenuOptionBg");

// The test game with its options' background in the game folder's own res/, drawn again in
// res/lang/ru/, and the Russian table beside the English one.
struct LanguageGame {
  LanguageGame() {
    ui_test::WriteUiGame(game.path());
    std::string script = ReadFile(game / "res.res");
    script = std::regex_replace(script, std::regex("(texture tex_sprMenuOptionBg file=)\\S+"),
                                "$1res/gui/bg/options.png");
    WriteFile(game / "res.res", script);
    testing_support::MakePng(game / "res/gui/bg/options.png", 800, 600, kEnglishBg);
    testing_support::MakePng(game / "res/lang/ru/gui/bg/options.png", 800, 600, kRussianBg);
    WriteFile(game / "lang/ru.txt", ReadFile(std::string(MORPA_GAME_DIR) + "/lang/ru.txt"));
  }
  TempDir game;
};

// One run of the game on the shared game folder and settings folder.
struct GameRun : testing_support::GameSession {
  GameRun(const LanguageGame& g, const std::string& config, const std::string& locale = "")
      : GameSession(ui_test::SaveWith({"Ann"}, 1)) {
    data = g.game.path();
    environment = "MORPA_NO_AUDIO=1 XDG_CONFIG_HOME=" + config + " " + locale;
  }
};

// Into the options, a picture, the language line pressed `presses` times with a picture after
// each, and out of the game.
std::string Options(int presses) {
  Script in(kMenuUp);
  in.Click(kOptions).Wait(0.3).Shot("options.png");
  for (int i = 1; i <= presses; ++i)
    in.Click(kLanguageLine).Wait(0.2).Shot("pressed" + std::to_string(i) + ".png");
  in.Click(kOptionsBack).Wait(0.3).Quit();
  return in.text;
}

TEST(LanguageFlow, TheOptionsChoiceAppliesAtOnceAndIsStoredForTheNextRun) {
  LanguageGame g;
  TempDir config;
  const std::string settings = config / "morpa/settings.ini";
  {
    GameRun r(g, config.path());
    ASSERT_TRUE(r.Run(Options(2))) << r.result.output << r.log;
    EXPECT_TRUE(r.Logged("Language: en, chosen by the desktop's locale")) << r.log;
    // Automatic gives English here; English is still English; Russian is drawn the moment it is
    // chosen, the screen still open.
    EXPECT_EQ(r.Pixel("options.png", 20, 20), kEnglishBg);
    EXPECT_EQ(r.Pixel("pressed1.png", 20, 20), kEnglishBg);
    EXPECT_EQ(r.Pixel("pressed2.png", 20, 20), kRussianBg);
    EXPECT_TRUE(r.Logged("Language: ru, chosen in the options (1 pictures drawn again)")) << r.log;
    // The line's words changed with it ("Language: English", then "Язык: Русский").
    bool differs = false;
    for (int x = 240; x < 560 && !differs; ++x)
      for (int y = 510; y < 540 && !differs; ++y)
        differs = r.Pixel("pressed1.png", x, y) != r.Pixel("pressed2.png", x, y);
    EXPECT_TRUE(differs);
    // Not in Save.xml: the players' file keeps the elements it always had.
    EXPECT_EQ(ReadFile(r.SavePath()).find("anguage"), std::string::npos);
  }
  EXPECT_EQ(ReadFile(settings), "language=ru\n");
  {
    GameRun r(g, config.path());
    ASSERT_TRUE(r.Run(Options(0))) << r.result.output << r.log;
    EXPECT_TRUE(r.Logged("Language: ru, chosen by settings.ini")) << r.log;
    EXPECT_EQ(r.Pixel("options.png", 20, 20), kRussianBg);
  }
  {
    // One more press goes back to automatic, which the locale makes English.
    GameRun r(g, config.path());
    ASSERT_TRUE(r.Run(Options(1))) << r.result.output << r.log;
    EXPECT_EQ(r.Pixel("pressed1.png", 20, 20), kEnglishBg);
  }
  EXPECT_EQ(ReadFile(settings), "language=auto\n");
}

TEST(LanguageFlow, TheCommandLinesLanguageHoldsForOneRunAndIsNotStored) {
  LanguageGame g;
  TempDir config;
  WriteFile(config / "morpa/settings.ini", "language=ru\n");
  {
    GameRun r(g, config.path(), "LANG=ru_RU.UTF-8");
    r.extra = {"--language", "en"};
    ASSERT_TRUE(r.Run(Options(0))) << r.result.output << r.log;
    EXPECT_TRUE(r.Logged("Language: en, chosen by the command line")) << r.log;
    EXPECT_EQ(r.Pixel("options.png", 20, 20), kEnglishBg);
  }
  EXPECT_EQ(ReadFile(config / "morpa/settings.ini"), "language=ru\n");
  {
    GameRun r(g, config.path(), "LANGUAGE=en");
    r.extra = {"--language=ru"};
    ASSERT_TRUE(r.Run(Options(0))) << r.result.output << r.log;
    EXPECT_EQ(r.Pixel("options.png", 20, 20), kRussianBg);
  }
  {
    // A language the game folder has no table of is refused before anything is shown.
    GameRun r(g, config.path());
    r.extra = {"--language", "de"};
    EXPECT_FALSE(r.Run(Options(0)));
    EXPECT_EQ(r.result.status, 2);
    EXPECT_NE(r.result.output.find("--language de: the game has no such language (it has en, ru)"),
              std::string::npos)
        << r.result.output;
    EXPECT_FALSE(std::filesystem::exists(r.Shot("options.png")));
  }
}

TEST(LanguageFlow, ADamagedSettingIsAutomaticWithALogLineAndLosesNothing) {
  LanguageGame g;
  TempDir config;
  const std::string settings = config / "morpa/settings.ini";
  struct Case {
    const char* text;
    const char* logged;
  };
  const Case cases[] = {
      {"volume=3\nlanguage=klingon\n\xFF\xFE junk\n[window]\nsize=big",
       "settings.ini: the language \"klingon\" is not one the game has (en, ru); the language is "
       "chosen automatically"},
      {"language=\n", "settings.ini: the language \"\" is not one the game has"},
      {"\x01\x02\x03 no equals\nlanguage = de\n", "settings.ini:1: not \"key=value\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteFile(settings, c.text);
    {
      GameRun r(g, config.path(), "LANG=ru_RU.UTF-8");
      ASSERT_TRUE(r.Run(Options(0))) << r.result.output << r.log;
      EXPECT_TRUE(r.Logged(c.logged)) << r.log;
      EXPECT_TRUE(r.Logged("Language: ru, chosen by the desktop's locale")) << r.log;
      EXPECT_EQ(r.Pixel("options.png", 20, 20), kRussianBg);
    }
    // Reading it changed nothing.
    EXPECT_EQ(ReadFile(settings), c.text);
  }
  // A choice made over the damaged file keeps every other line as it was.
  WriteFile(settings, cases[0].text);
  {
    GameRun r(g, config.path(), "LANG=ru_RU.UTF-8");
    ASSERT_TRUE(r.Run(Options(2))) << r.result.output << r.log;
    EXPECT_EQ(r.Pixel("pressed1.png", 20, 20), kEnglishBg);
  }
  EXPECT_EQ(ReadFile(settings), "volume=3\nlanguage=ru\n\xFF\xFE junk\n[window]\nsize=big");
}

}  // namespace
