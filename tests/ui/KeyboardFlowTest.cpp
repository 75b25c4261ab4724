// SPDX-License-Identifier: GPL-3.0-or-later
// The real game played with the keyboard alone, and once with a game controller alone: not one
// mouse event in the scripts. The focus ring shows where the keys act; Tab, the arrows, Enter and
// Space do the rest (the D-pad, A and B on a controller).
#include <gtest/gtest.h>

#include <filesystem>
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
  s.Key("tab").Wait(0.2).Shot("puzzle-tab3.png").Key("left").Wait(0.2).Shot("puzzle-arrow.png");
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
  // screen, Play on the planet; on the puzzle screen only after Tab, first on the meters in
  // reading order, then the buttons; an arrow gives the keys back to the board.
  EXPECT_TRUE(RingAround(game, "menu.png", 330, 275, 470, 320));
  EXPECT_TRUE(RingAround(game, "help-back.png", 330, 545, 470, 590));
  EXPECT_TRUE(RingAround(game, "change.png", 356, 419, 447, 500));
  EXPECT_TRUE(RingAround(game, "planet.png", 707, 507, 787, 587));
  EXPECT_FALSE(RingIn(game, "puzzle.png", 0, 0, 799, 599));
  EXPECT_TRUE(RingAround(game, "puzzle-tab.png", 10, 100, 50, 540));
  EXPECT_TRUE(RingAround(game, "puzzle-tab2.png", 750, 100, 790, 540));
  EXPECT_TRUE(RingAround(game, "puzzle-tab3.png", 60, 550, 200, 595));
  EXPECT_FALSE(RingIn(game, "puzzle-arrow.png", 0, 0, 799, 599));
}

// Ann with her volumes at a half and the game's own cursor.
std::string Ann() {
  return testing_support::SaveBuilder()
      .Player("Ann")
      .Options("0.5", "0.5", 0, 0)
      .Planet(0, "Grass");
}

TEST(KeyboardFlow, OptionsChangeWithKeysAndTheQuitQuestionStartsOnNo) {
  GameSession game(Ann());
  PlayScript s(kMenuUp);
  // Down shows the ring on Play, two more reach Options.
  s.Key("down").Key("down").Key("down").Key("enter").Wait(0.3).Shot("options.png");
  s.Key("space");                                      // the game's cursor off
  s.Key("down").Key("down").Key("left").Key("left");   // music down two steps
  s.Key("down").Key("right").Shot("options-set.png");  // effects up one
  s.Key("escape").Wait(0.3);                           // back, which saves
  // Escape asks whether to quit; Enter answers the No it starts on, and the game goes on.
  s.Key("escape").Slide().Shot("question.png").Key("enter").Wait(1.2).Shot("still.png");
  s.Key("escape").Slide().Key("left").Key("enter").Wait(2).Shot("late.png").Wait(1).Quit();
  ASSERT_TRUE(game.Run(s)) << game.result.output << game.log;
  SavedGame saved(game.SavePath());
  std::map<std::string, std::string> expected = {
      {"Sound", "0.400000"}, {"Effect", "0.550000"}, {"WinCursor", "1"}, {"FullScreen", "0"}};
  EXPECT_EQ(saved.Options(1), expected);
  EXPECT_TRUE(RingAround(game, "options.png", 306, 138, 326, 171));
  EXPECT_TRUE(RingAround(game, "options-set.png", 329, 361, 477, 375));
  // The box comes to rest within a frame's slide of its place: the ring is beside No, not Yes.
  EXPECT_TRUE(RingIn(game, "question.png", 458, 365, 464, 440));
  EXPECT_FALSE(RingIn(game, "question.png", 208, 365, 214, 440));
  EXPECT_TRUE(std::filesystem::exists(game.Shot("still.png")));
  EXPECT_FALSE(std::filesystem::exists(game.Shot("late.png"))) << "Yes quits";
}

TEST(PadOnlyFlow, APlayerReachesThePuzzleAndChangesAnOptionWithTheControllerAlone) {
  GameSession game(Ann());
  PlayScript s(kMenuUp);
  // The D-pad shows the ring and moves it; A presses, B goes back.
  s.Do("pad dpdown").Do("pad dpdown").Do("pad dpdown").Do("pad a").Wait(0.3);
  s.Do("pad a").Do("pad dpdown").Do("pad dpdown").Do("pad dpleft").Shot("options.png");
  s.Do("pad b").Wait(0.3).Do("pad dpup").Do("pad dpup").Do("pad a").Wait(0.5).Shot("change.png");
  s.Do("pad a").Wait(1.5).Shot("planet.png").Do("pad a").Wait(2).Shot("puzzle.png");
  s.Quit();
  ASSERT_TRUE(game.Run(s)) << game.result.output << game.log;
  EXPECT_TRUE(game.Logged("Screen opened: OptionsScreen")) << game.log;
  EXPECT_TRUE(game.Logged("Screen opened: PuzzleScreen")) << game.log;
  EXPECT_TRUE(game.Logged("Oбъекта игры обычная загрузка создан")) << game.log;
  SavedGame saved(game.SavePath());
  std::map<std::string, std::string> expected = {
      {"Sound", "0.450000"}, {"Effect", "0.5"}, {"WinCursor", "1"}, {"FullScreen", "0"}};
  EXPECT_EQ(saved.Options(1), expected);
  EXPECT_TRUE(RingAround(game, "options.png", 329, 282, 477, 296));
  EXPECT_TRUE(RingAround(game, "change.png", 356, 419, 447, 500));
  EXPECT_TRUE(RingAround(game, "planet.png", 707, 507, 787, 587));
}

TEST(KeyboardFlow, TheThrowAwayQuestionStartsOnNo) {
  // A bush on the grass planet, carried to the editor's basket with the mouse; the question's
  // first key shows the ring on No, and Enter keeps the bush.
  GameSession game(testing_support::SaveBuilder()
                       .Player("Ann")
                       .Planet(0, "grass")
                       .Objects(testing_support::SavedObject(2, 300, 380)));
  using namespace testing_support::places;
  PlayScript s(kMenuUp);
  s.Click(kPlay).Wait(0.5).Click(kEnterPlanet).Wait(1.3).Click(kWorldButton).Wait(2.3);
  s.Do("move 340 420").Do("press left").Do("move 500 500");
  s.Do("move " + std::to_string(static_cast<int>(kBasket.x)) + " " +
       std::to_string(static_cast<int>(kBasket.y)));
  s.Wait(1.2).Do("release left").Wait(1.3).Key("tab").Wait(0.2).Shot("question.png");
  s.Key("enter").Wait(1.5).Click(kEditorHide).Wait(2.2).BackToThePlanets();
  s.Quit();
  ASSERT_TRUE(game.Run(s)) << game.result.output << game.log;
  EXPECT_TRUE(RingIn(game, "question.png", 458, 365, 464, 440));
  EXPECT_FALSE(RingIn(game, "question.png", 208, 365, 214, 440));
  SavedGame saved(game.SavePath());
  ASSERT_EQ(saved.Planets().size(), 1u);
  EXPECT_EQ(SavedGame::Items(saved.Planets()[0], "Objects").size(), 1u);
}

}  // namespace

TEST(KeyboardFlow, TheDeletePlayerQuestionStartsOnNo) {
  // Deleting a player loses every planet and level: a player who presses Enter in the question
  // keeps them; Left moves the ring to Yes, and Enter then deletes.
  GameSession game(testing_support::SaveBuilder().Player("Ann").Player("Bob"));
  using namespace testing_support::places;
  PlayScript s(kMenuUp);
  s.Click(kProfiles).Wait(0.3).Click(kDeletePlayer).Slide().Key("tab").Wait(0.2);
  s.Shot("question.png").Key("enter").Wait(0.8).Shot("kept.png");
  s.Click(kDeletePlayer).Slide().Key("tab").Key("left").Key("enter").Wait(0.8).Click(kProfilesBack);
  s.Wait(0.3).Quit();
  ASSERT_TRUE(game.Run(s)) << game.result.output << game.log;
  EXPECT_TRUE(RingIn(game, "question.png", 458, 365, 464, 440));
  EXPECT_FALSE(RingIn(game, "question.png", 208, 365, 214, 440));
  SavedGame saved(game.SavePath());
  EXPECT_EQ(saved.Names().size(), 1u);
}
