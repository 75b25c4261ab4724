// SPDX-License-Identifier: GPL-3.0-or-later
// The real game in a window (SDL's dummy video driver, the software renderer) painting only the
// boxes each frame changes, checked frame by frame against the whole frame painted over them
// (MORPA_REDRAW=check): every screen, with the pointer moving, in a window of the game's own size
// and full screen on the dummy display, where the picture is scaled and letterboxed.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "support/GameSession.h"

using testing_support::PlayScript;

namespace {

using namespace testing_support::places;

// Ann owns the grass planet with objects and walking creatures, so the planet screen has
// something on the move.
std::string AnnsSave() {
  testing_support::SaveBuilder save;
  save.Player("Ann").Score(5000).LevelMaxPass(1).Planet(0, "grass");
  for (int i = 0; i < 12; ++i)
    save.Object(i % 9, static_cast<float>((i * 97) % 720),
                static_cast<float>(300 + (i * 53) % 220));
  for (int i = 0; i < 4; ++i)
    save.Creature(std::to_string(i % 5 + 1) + "_" + std::to_string(i % 4 + 1) + "_" +
                      std::to_string(i % 16 + 1) + "_" + std::to_string(i % 10 + 1) + "_" +
                      std::to_string(i % 3 + 1) + "_",
                  static_cast<float>(i * 150), static_cast<float>(320 + i * 40));
  return save;
}

// The pointer across a stretch of the window and back, a step a frame or so.
PlayScript& Sweep(PlayScript& s, int x0, int y0, int x1, int y1) {
  for (int i = 0; i <= 10; ++i) {
    int k = i <= 5 ? i : 10 - i;
    s.Do("move " + std::to_string(x0 + (x1 - x0) * k / 5) + " " +
         std::to_string(y0 + (y1 - y0) * k / 5));
    s.t -= 0.12;  // Do waits 0.15 s: a step every 30 ms
  }
  return s;
}

PlayScript& Drag(PlayScript& s, int x0, int y0, int x1, int y1) {
  s.Do("move " + std::to_string(x0) + " " + std::to_string(y0)).Do("press left");
  s.Do("move " + std::to_string(x1) + " " + std::to_string(y1)).Do("release left");
  return s;
}

// Each part of the game starts from the main menu, up at about 7.5 s.
struct Part {
  const char* name;
  std::vector<const char*> screens;  // each must open
  std::function<void(PlayScript&)> play;
  // The fewest of the frames presented that must have been painted in boxes, full screen and in
  // a window: a share, so that it is the part's own and not the frame rate's.
  double boxedScaled, boxedInAWindow;
  // Whether, in a window, its frames are painted over a background kept composed.
  bool keepsBackground;
};

// The leaf menus: profiles and a new player's panel (who is shown the help), options,
// credits and the exit question.
void Menus(PlayScript& s) {
  Sweep(s, 250, 280, 550, 530);
  s.Click(kProfiles).Wait(0.5);  // profiles
  Sweep(s, 150, 250, 650, 520);
  s.Click(kCreatePlayer).Slide();                             // a new player's panel
  s.Click(kNameEntry).Type("Bob").Click(kPanelOk).Wait(0.8);  // the help
  Sweep(s, 100, 100, 700, 560);
  s.Click(kHelpClose).Wait(0.3).Click(kProfilesBack).Wait(0.5);
  s.Click(kOptions).Wait(0.5);  // options
  Sweep(s, 250, 150, 550, 480);
  s.Click(kOptionsBack).Wait(0.5);
  s.Click(kCredits).Wait(1.0);  // credits
  s.Key("escape").Wait(0.5);
  s.Click(kExit).Slide();  // the exit question
  Sweep(s, 200, 350, 600, 450);
  s.Click(kBoxYes).Wait(2.0);
}

// The planet change screen, the planet, its world editor with an object dragged in, the shop.
void World(PlayScript& s) {
  s.Click(kPlay).Wait(0.8);
  Sweep(s, 250, 400, 550, 500);
  s.Click(kEnterPlanet).Wait(1.5);
  Sweep(s, 40, 40, 760, 560);
  s.Click(kWorldButton).Wait(2.3);  // the world editor
  Drag(s, 101, 534, 400, 300).Wait(1.0);
  s.Click(kShopButton).Wait(1.3);  // the shop
  s.Click(kMoreVariants).Wait(0.3).Click(kLaterCreature).Wait(0.3);
  Sweep(s, 100, 100, 700, 500);
  s.Click(kShopHide).Wait(2.3).Click(kEditorHide).Wait(2.3);
}

// A puzzle with swaps all over the board (lines cleared, chips falling in) and the in-game
// submenu over it.
void Puzzle(PlayScript& s) {
  s.Click(kPlay).Wait(0.5).Click(kEnterPlanet).Wait(1.5);
  s.Click(kPuzzleButton).Wait(1.5);
  for (int i = 0; i < 8; ++i) {
    int x = 80 + ((i * 5) % 15) * 40, y = 120 + ((i * 7) % 10) * 40;
    Drag(s, x, y, i % 2 ? x + 40 : x, i % 2 ? y : y + 40).Wait(0.2);
  }
  s.Wait(0.5).Key("escape").Wait(2.3);
  Sweep(s, 300, 150, 500, 450);
  s.Key("escape").Wait(2.3);
  s.Click(kPuzzleToPlanet).Wait(1.5);  // back to the planet
}

const Part kParts[] = {
    {"Menus",
     {"ProfileScreen", "CreateUserScreen", "HelpScreen", "OptionsScreen", "CreditsScreen",
      "MessageBoxScreen"},
     Menus,
     0.15,
     0.2,
     false},
    {"World",
     {"PlanetChangeScreen", "PlanetScreen", "WorldEditor", "ShopPanel"},
     World,
     0.005,
     0.2,
     true},
    {"Puzzle", {"PlanetScreen", "PuzzleScreen", "InGameSubmenu"}, Puzzle, 0.15, 0.3, true},
};

// The part played in a window on the dummy video driver, painted in software with every frame
// checked.
struct Played {
  int status = -1;
  std::string log, output;
};

Played PlayInAWindow(const Part& part, bool windowed) {
  testing_support::GameSession game(AnnsSave());
  game.headless = false;
  game.environment =
      "SDL_VIDEODRIVER=dummy MORPA_RENDERER=software MORPA_REDRAW=check MORPA_NO_AUDIO=1";
  // Frames of a fixed length, so that the timed clicks land on the same frames however fast the
  // frames come (the sanitizers' are slower; a click must not land mid-slide).
  game.extra = {windowed ? "--windowed" : "--fullscreen", "--step", "0.0166666666666667"};
  PlayScript s(8);
  part.play(s);
  s.Quit();
  game.Run(s);
  return Played{game.result.status, game.log, game.result.output};
}

class RedrawGame : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(RedrawGame, PaintsEveryFrameAsAWholeFrameIsPainted) {
  const Part& part = kParts[std::get<0>(GetParam())];
  bool windowed = std::get<1>(GetParam());
  Played run = PlayInAWindow(part, windowed);
  ASSERT_EQ(run.status, 0) << run.output << run.log;
  for (const char* screen : part.screens)
    EXPECT_NE(run.log.find(std::string("Screen opened: ") + screen), std::string::npos)
        << screen << " never opened\n"
        << run.log;
  EXPECT_EQ(run.log.find("differs at"), std::string::npos) << run.log;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      run.log, m,
      std::regex(
          "Redraw check: ([0-9]+) frames compared, ([0-9]+) differed \\(([0-9]+) presented")))
      << run.log;
  EXPECT_EQ(m[2], "0");
  // Most frames change only a part of the picture: those must have been painted in boxes. Scaled,
  // a picture that is cut differently is taken into its box whole, and on the planet, whose
  // ground is scaled whole, only the few frames where nothing but a panel or the pointer moves
  // are: about one in ninety there, a third and more of the frames elsewhere.
  double presented = std::stod(m[3]);
  ASSERT_GT(presented, 0) << m[0];
  EXPECT_GE(std::stod(m[1]) / presented, windowed ? part.boxedInAWindow : part.boxedScaled) << m[0];
  // Full screen on the dummy display (1024x768) scales the picture.
  std::smatch size;
  ASSERT_TRUE(std::regex_search(run.log, size, std::regex("picture ([0-9]+)x([0-9]+)")));
  EXPECT_EQ(size[1] == "800", windowed) << size[0];
  std::smatch kept;
  ASSERT_TRUE(std::regex_search(run.log, kept, std::regex("([0-9]+) over the kept background")));
  if (windowed && part.keepsBackground) {
    EXPECT_GT(std::stoi(kept[1]), 0) << kept[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Parts, RedrawGame,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<RedrawGame::ParamType>& info) {
                           return std::string(kParts[std::get<0>(info.param)].name) +
                                  (std::get<1>(info.param) ? "InAWindow" : "FullScreen");
                         });

}  // namespace
