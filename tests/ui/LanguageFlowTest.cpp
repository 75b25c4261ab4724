// SPDX-License-Identifier: GPL-3.0-or-later
// The language as a player meets it, through the real executable: chosen by the locale, by the
// options (stored in settings.ini and applied at once), by --language for one run, and a
// settings.ini that is damaged or names a language the game lacks. The test game folder draws
// the options' background in English and in a Russian drawing of another colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>

#include "platform/Image.h"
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

TEST(LanguageFlow, TheLanguageLineIsReachedAndPressedWithKeysAlone) {
  LanguageGame g;
  TempDir config;
  GameRun r(g, config.path());
  Script in(kMenuUp);
  in.Click(kOptions).Wait(0.3);
  // The first key shows the ring on the game cursor's box; then down the screen: full screen,
  // music, sounds, Back, the language.
  for (int i = 0; i < 6; ++i) in.Key("down");
  in.Key("enter").Key("enter").Wait(0.2).Shot("keys.png");
  in.Key("escape").Wait(0.3).Quit();
  ASSERT_TRUE(r.Run(in)) << r.result.output << r.log;
  EXPECT_EQ(r.Pixel("keys.png", 20, 20), kRussianBg);
  EXPECT_EQ(ReadFile(config / "morpa/settings.ini"), "language=ru\n");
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

// The file a texture of one of the built game's scripts is read from, relative to the game.
std::string FileOf(const std::string& script, const std::string& texture) {
  std::smatch m;
  std::string text = ReadFile(std::string(MORPA_GAME_DIR) + "/" + script);
  std::regex line("(^|\\n)texture\\s+" + texture + "\\s+file=(\\S+)");
  return std::regex_search(text, m, line) ? m[2].str() : std::string();
}

// Below the row `top`.
size_t PixelsThatDiffer(const std::string& a, const std::string& b, int top) {
  int wa = 0, ha = 0, wb = 0, hb = 0;
  std::vector<uint32_t> pa, pb;
  if (!image::Load(a, wa, ha, pa) || !image::Load(b, wb, hb, pb) || wa != wb || ha != hb)
    return SIZE_MAX;
  size_t n = 0;
  for (size_t i = static_cast<size_t>(top) * wa; i < pa.size(); ++i) n += pa[i] != pb[i];
  return n;
}

// The built game from the main menu to the puzzle in English and in Russian (the main menu, the
// exit question, the welcome help page, the first level under its first hint): each screen's
// picture is the other language's exactly where the game has no Russian drawing of its words,
// and the puzzle's own words (the level, the total) are Russian whatever the pictures.
TEST(LanguageFlow, TheBuiltGameIsPlayedInEachLanguage) {
  std::map<std::string, std::unique_ptr<testing_support::GameSession>> runs;
  for (const char* code : {"en", "ru"}) {
    auto s = std::make_unique<testing_support::GameSession>();
    s->environment = std::string("MORPA_NO_AUDIO=1 LANGUAGE=") + code;
    Script in(9.0);  // after the splashes and the loading
    in.Shot("menu.png").Click(kExit).Slide().Shot("box.png").Click(kBoxNo).Wait(0.8);
    in.Click(kPlay).Slide().Click(kNameEntry).Type("Zoe").Click(kPanelOk).Wait(0.8);
    in.Shot("help.png").Key("escape").Wait(0.3);
    in.Click(kEnterPlanet).Wait(1.5).Click(kPuzzleButton).Wait(1.5).Shot("puzzle.png").Quit();
    ASSERT_TRUE(s->Run(in)) << s->result.output << s->log;
    EXPECT_TRUE(s->Logged(std::string("Language: ") + code + ", chosen by the desktop's locale"))
        << s->log;
    EXPECT_TRUE(s->Logged("Screen opened: PuzzleScreen")) << s->log;
    runs[code] = std::move(s);
  }
  struct Shot {
    const char* name;
    std::string picture;  // a worded picture the screen shows
    int top;              // the rows compared begin here
  };
  const Shot shots[] = {
      {"menu.png", FileOf("res.res", "texButtonGame"), 0},
      {"box.png", FileOf("common.res", "texBox13"), 0},
      {"help.png", FileOf("res/help.res", "tex0"), 0},
      // The first level's first hint over the board, under the puzzle's own words.
      {"puzzle.png", "res/help_puzzle/hint1.png", 60},
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(std::string(shot.name) + " showing " + shot.picture);
    ASSERT_FALSE(shot.picture.empty());
    bool drawn = std::filesystem::is_regular_file(std::string(MORPA_GAME_DIR) + "/res/lang/ru/" +
                                                  shot.picture.substr(4));
    size_t differ =
        PixelsThatDiffer(runs["en"]->Shot(shot.name), runs["ru"]->Shot(shot.name), shot.top);
    ASSERT_NE(differ, SIZE_MAX);
    if (drawn)
      EXPECT_GT(differ, 0u);
    else
      EXPECT_EQ(differ, 0u);
  }
  // "Level 1" beside the clock and "Total 0" in the corner, in Russian.
  for (auto [x1, x2] : {std::pair{122, 258}, std::pair{550, 730}}) {
    bool differs = false;
    for (int x = x1; x < x2 && !differs; ++x)
      for (int y = 12; y < 40 && !differs; ++y)
        differs = runs["en"]->Pixel("puzzle.png", x, y) != runs["ru"]->Pixel("puzzle.png", x, y);
    EXPECT_TRUE(differs) << x1;
  }
}

}  // namespace
