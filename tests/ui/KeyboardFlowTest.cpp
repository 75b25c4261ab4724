// SPDX-License-Identifier: GPL-3.0-or-later
// The real game played with the keyboard alone: not one mouse event in the scripts. The focus
// ring shows where the keys act; Tab, the arrows, Enter and Space do the rest.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/GameSession.h"

using testing_support::GameSession;
using testing_support::PlayScript;
using testing_support::SavedGame;

namespace {

// The built game's main menu is up at about 7.5 s of game time.
constexpr double kMenuUp = 8;

// Whether any pixel of the rectangle has the ring's bright yellow.
bool RingIn(GameSession& game, const std::string& shot, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if ((game.Pixel(shot, x, y) & 0xFFFFFF) == 0xFFD84A) return true;
  return false;
}

// The ring lies just outside the control's rectangle: some band of it around the place.
bool RingAround(GameSession& game, const std::string& shot, int x1, int y1, int x2, int y2) {
  return RingIn(game, shot, x1 - 7, y1 - 7, x2 + 7, y1 - 1) &&
         RingIn(game, shot, x1 - 7, y2 + 1, x2 + 7, y2 + 7);
}

TEST(KeyboardFlow, AFirstPlayerIsMadeAndReachesThePuzzleWithKeysAlone) {
  GameSession game;
  PlayScript s(kMenuUp);
  // The first key shows the ring on Play; Enter opens the new player's panel.
  s.Key("down").Wait(0.2).Shot("menu.png").Key("enter").Wait(1.2).Shot("panel.png");
  s.Type("Ann").Key("enter").Wait(1.5).Shot("help.png");
  // The welcome pages: Tab from the next page's arrow to the way out.
  s.Key("tab").Wait(0.2).Shot("help-back.png").Key("enter").Wait(0.5).Shot("change.png");
  s.Key("enter").Wait(1.5).Shot("planet.png");
  s.Key("enter").Wait(2).Shot("puzzle.png");
  s.Key("tab").Wait(0.2).Shot("puzzle-tab.png").Key("tab").Wait(0.2).Shot("puzzle-tab2.png");
  s.Quit();
  ASSERT_TRUE(game.Run(s)) << game.result.output << game.log;
  EXPECT_TRUE(game.Logged("Screen opened: CreateUserScreen")) << game.log;
  EXPECT_TRUE(game.Logged("Screen opened: PlanetScreen")) << game.log;
  EXPECT_TRUE(game.Logged("Screen opened: PuzzleScreen")) << game.log;
  EXPECT_TRUE(game.Logged("Oбъекта игры обычная загрузка создан")) << game.log;
  EXPECT_FALSE(game.Logged("Level 0 cannot be read")) << game.log;
  SavedGame saved(game.SavePath());
  EXPECT_EQ(saved.Names(), (std::vector<std::string>{"Ann"}));

  // The ring on each screen's start: Play, the help's way out, Enter on the planet change
  // screen, Play on the planet; on the puzzle screen only after Tab, first on the submenu.
  EXPECT_TRUE(RingAround(game, "menu.png", 330, 275, 470, 320));
  EXPECT_TRUE(RingAround(game, "help-back.png", 330, 545, 470, 590));
  EXPECT_TRUE(RingAround(game, "change.png", 356, 419, 447, 500));
  EXPECT_TRUE(RingAround(game, "planet.png", 707, 507, 787, 587));
  EXPECT_FALSE(RingIn(game, "puzzle.png", 0, 0, 799, 599));
  EXPECT_TRUE(RingAround(game, "puzzle-tab.png", 60, 550, 200, 595));
  EXPECT_TRUE(RingAround(game, "puzzle-tab2.png", 600, 550, 740, 595));
}

}  // namespace
