// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle in the real game, headless, as a player meets it: from the planet into a level, the
// first-level hints, winning and losing, leaving mid-level and resuming it, damaged saves, a level
// that cannot be read, and the in-game submenu over the planet and over the puzzle. Each session
// is judged by what it left in Save.xml, the log and its snapshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/GameSession.h"

using testing_support::GameSession;
using testing_support::PlayScript;
using testing_support::SavedGame;

namespace {

using namespace testing_support::places;

using Suspended = testing_support::SuspendedPuzzle;

// Ann, current, on the grass planet, with her score, levels passed and perhaps a suspended level.
std::string SaveOf(int score, int levelMaxPass, const Suspended* suspended = nullptr,
                   int maxLevel = 85) {
  return testing_support::SaveBuilder()
      .MaxLevel(maxLevel)
      .Player("Ann")
      .Score(score)
      .LevelMaxPass(levelMaxPass)
      .Planet(0, "grass")
      .ShortEmptyLists()
      .Puzzle(suspended ? *suspended : Suspended(), suspended != nullptr);
}

// A board with generators along the top, one tile left in the bottom corner, and chips without a
// line anywhere, but one swap away from one: the chip in row 5, column 5 moved right completes
// three of kind 1 in columns 3 to 5.
std::vector<std::string> OneMoveBoard() {
  std::vector<std::string> lines(22, std::string(17, '0'));
  lines[0] = std::string(17, 'G');
  lines[10][16] = '3';
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 17; ++c) lines[11 + r][c] = static_cast<char>('0' + (c + 2 * r) % 6);
  lines[11 + 5][3] = lines[11 + 5][4] = lines[11 + 5][6] = '1';
  return lines;
}
constexpr float kSwapFromX = 60 + 5 * 40 + 20, kSwapToX = kSwapFromX + 40,
                kSwapY = 100 + 5 * 40 + 20;

// From the main menu (up at about 7.5 s) onto the grass planet, its buttons at rest.
PlayScript ToPlanet() {
  PlayScript s(8);
  s.Click(kPlay).Wait(0.5).Click(kEnterPlanet).Wait(1.5);
  return s;
}

// Alt, P and W held together: the level is won at once.
void InstantWin(PlayScript& s) {
  s.Do("down alt").Do("down p").Do("down w").Do("up w").Do("up p").Do("up alt");
}

SavedGame Saved(const GameSession& game) {
  return SavedGame(game.SavePath());
}

int IntAttr(TiXmlElement* e, const char* name) {
  int v = -12345;
  if (e) e->QueryIntAttribute(name, &v);
  return v;
}

double DoubleAttr(TiXmlElement* e, const char* name) {
  double v = -12345;
  if (e) e->QueryDoubleAttribute(name, &v);
  return v;
}

TiXmlElement* Puzzle(SavedGame& saved) {
  return saved.User() ? saved.User()->FirstChildElement("SavedPuzzle") : nullptr;
}

std::vector<std::string> Lines(SavedGame& saved) {
  std::vector<std::string> out;
  TiXmlElement* p = Puzzle(saved);
  for (TiXmlElement* e = p ? p->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
    out.push_back(e->Attribute("Puzzle") ? e->Attribute("Puzzle") : "?");
  return out;
}

// Whether two snapshots show the same pixels in the box (x0, y0)-(x1, y1).
bool SameRegion(GameSession& a, const std::string& shotA, GameSession& b, const std::string& shotB,
                int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (a.Pixel(shotA, x, y) != b.Pixel(shotB, x, y)) return false;
  return true;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(PuzzleFlow, ANewPlayerWinsTheFirstLevelUnderItsHintsAndGoesOnToTheNext) {
  GameSession game;
  PlayScript s(8);
  s.Click(kPlay).Wait(1.2).Type("Ann").Key("enter").Wait(1.5);
  s.Key("escape").Wait(0.5).Click(kEnterPlanet).Wait(1.5);  // past the welcome pages
  s.Click(kPuzzleButton).Wait(1.5).Shot("hint.png");
  InstantWin(s);
  s.Wait(1.5).Shot("won.png").Click(kBoxYes).Wait(2).Shot("next.png");
  s.Click(kPuzzleToPlanet).Wait(1.5).Shot("planet.png").Quit();
  ASSERT_TRUE(game.Run(s)) << game.result.output << game.log;

  EXPECT_TRUE(game.Logged("Объект меню матч3 создан")) << game.log;
  EXPECT_EQ(Count(game.log, "Oбъекта игры обычная загрузка создан"), 2);
  // The first hint lies over the top of the board; once level 0 is passed it is gone.
  EXPECT_NE(game.Pixel("hint.png", 400, 150), game.Pixel("next.png", 400, 150));
  // The won box is over the board.
  EXPECT_NE(game.Pixel("won.png", 400, 200), game.Pixel("hint.png", 400, 200));

  SavedGame saved = Saved(game);
  TiXmlElement* ann = saved.User();
  EXPECT_EQ(IntAttr(ann, "LevelMaxPass"), 1);
  EXPECT_EQ(IntAttr(ann, "Score"), 0);  // nothing was removed before the win
  // Leaving level 1 with the planet button kept it.
  EXPECT_EQ(IntAttr(ann, "Save"), 1);
  EXPECT_EQ(IntAttr(Puzzle(saved), "Level"), 1);
  std::vector<std::string> lines = Lines(saved);
  ASSERT_EQ(lines.size(), 22u);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.size(), 17u) << line;
    EXPECT_EQ(line.find_first_not_of("012345678EG"), std::string::npos) << line;
  }
  // Level 1 has 180 s; about two seconds of it were played.
  EXPECT_NEAR(DoubleAttr(Puzzle(saved), "TimePassed"), 178, 1);
}

TEST(PuzzleFlow, LeavingMidLevelKeepsTheBoardAndResumingRestoresItExactly) {
  GameSession first(SaveOf(500, 3));
  PlayScript s = ToPlanet();
  s.Click(kPuzzleButton).Wait(2.5).Do("move 400 590").Wait(0.2).Shot("left.png");
  s.Click(kPuzzleToPlanet).Wait(1.5).Quit();
  ASSERT_TRUE(first.Run(s)) << first.log;
  SavedGame kept = Saved(first);
  ASSERT_EQ(IntAttr(kept.User(), "Save"), 1);
  std::vector<std::string> leftLines = Lines(kept);
  ASSERT_EQ(leftLines.size(), 22u);
  double leftTime = DoubleAttr(Puzzle(kept), "TimePassed");
  EXPECT_NEAR(leftTime, 180 - 2.8, 0.5);

  // Next time: the question, Yes, the same board after its fade-in; leaving again keeps it.
  GameSession second(testing_support::ReadFile(first.SavePath()));
  PlayScript again = ToPlanet();
  again.Click(kPuzzleButton).Wait(1.3).Shot("question.png").Click(kBoxYes);
  again.Wait(1.5).Do("move 400 590").Wait(0.2).Shot("resumed.png");
  again.Click(kPuzzleToPlanet).Wait(1.5).Quit();
  ASSERT_TRUE(second.Run(again)) << second.log;
  EXPECT_TRUE(second.Logged("Объекта игры загрузка сохранения создан")) << second.log;
  SavedGame back = Saved(second);
  EXPECT_EQ(Lines(back), leftLines);
  for (const char* name : {"Level", "Score", "BonusFire", "BonusLight", "BonusIndex"})
    EXPECT_EQ(IntAttr(Puzzle(back), name), IntAttr(Puzzle(kept), name)) << name;
  // The clock went on from where it stood: only the second session's board time is gone.
  EXPECT_NEAR(DoubleAttr(Puzzle(back), "TimePassed"), leftTime - 1.9, 0.5);
  EXPECT_EQ(IntAttr(back.User(), "Score"), 500);

  // The question box stood over the board.
  EXPECT_NE(second.Pixel("question.png", 400, 250), first.Pixel("left.png", 400, 250));
  // Cell by cell the board looks the same; a chip that happens to shine may differ.
  int cells = 0, same = 0;
  for (int r = 0; r < 11; ++r) {
    for (int c = 0; c < 17; ++c) {
      int x = 60 + 40 * c + 20, y = 100 + 40 * r + 20;
      ++cells;
      same += first.Pixel("left.png", x, y) == second.Pixel("resumed.png", x, y);
    }
  }
  EXPECT_GT(same, cells * 3 / 4) << same << " of " << cells;
  // The rest of the screen is the puzzle's own, and the same.
  EXPECT_EQ(first.Pixel("left.png", 300, 570), second.Pixel("resumed.png", 300, 570));
}

TEST(PuzzleFlow, AResumedLevelWonWithAMoveAddsItsPointsOnceAndIsNotOfferedAgain) {
  Suspended level2;
  level2.level = 2;
  level2.score = 340;
  level2.lines = OneMoveBoard();
  GameSession game(SaveOf(1000, 2, &level2));
  PlayScript s = ToPlanet();
  s.Click(kPuzzleButton).Wait(1.3).Click(kBoxYes).Wait(1.0);
  s.Click(kSwapFromX, kSwapY).Click(kSwapToX, kSwapY).Wait(2.5).Shot("after-move.png");
  InstantWin(s);
  s.Wait(1.5).Click(kBoxNo).Wait(2.5);
  // Opening the puzzle again asks nothing: level 3 starts, and leaving keeps that one.
  s.Click(kPuzzleButton).Wait(1.5).Shot("level3.png").Click(kPuzzleToPlanet).Wait(1.5);
  s.Quit();
  ASSERT_TRUE(game.Run(s)) << game.log;
  EXPECT_EQ(Count(game.log, "Объекта игры загрузка сохранения создан"), 1) << game.log;
  EXPECT_EQ(Count(game.log, "Oбъекта игры обычная загрузка создан"), 1) << game.log;

  SavedGame saved = Saved(game);
  int score = IntAttr(saved.User(), "Score");
  // The kept 340, and at least the three chips of the line the move made.
  EXPECT_GE(score, 1000 + 340 + 3);
  EXPECT_LT(score, 1000 + 340 + 200);
  EXPECT_EQ(IntAttr(saved.User(), "LevelMaxPass"), 3);
  EXPECT_EQ(IntAttr(saved.User(), "Save"), 1);
  EXPECT_EQ(IntAttr(Puzzle(saved), "Level"), 3);
  EXPECT_EQ(IntAttr(Puzzle(saved), "Score"), 0);
}

TEST(PuzzleFlow, AResumedLevelRunningOutOfTimeIsLostAndForgotten) {
  Suspended late;
  late.level = 4;
  late.score = 77;
  late.timeLeft = 2;
  late.lines = OneMoveBoard();
  GameSession game(SaveOf(1000, 5, &late));
  PlayScript s = ToPlanet();
  s.Click(kPuzzleButton).Wait(1.3).Click(kBoxYes).Wait(3.5).Shot("lost.png");
  s.Click(kBoxOk).Wait(2.5).Shot("planet.png").Click(kPuzzleButton).Wait(1.5);
  s.Shot("fresh.png").Quit();
  ASSERT_TRUE(game.Run(s)) << game.log;
  SavedGame saved = Saved(game);
  EXPECT_EQ(IntAttr(saved.User(), "Score"), 1000);
  EXPECT_EQ(IntAttr(saved.User(), "LevelMaxPass"), 5);
  // The closed window kept the fresh level 5 it was showing; the lost one is gone.
  EXPECT_EQ(IntAttr(Puzzle(saved), "Level"), 5);
  EXPECT_EQ(Count(game.log, "Объекта игры загрузка сохранения создан"), 1);
  // The lost box, then the planet, then a board again.
  EXPECT_NE(game.Pixel("lost.png", 400, 200), game.Pixel("fresh.png", 400, 200));
  EXPECT_NE(game.Pixel("planet.png", 400, 300), game.Pixel("fresh.png", 400, 300));
}

TEST(PuzzleFlow, ADamagedSaveIsDroppedAndAFreshLevelStarts) {
  Suspended broken;
  broken.level = 1;
  broken.index = 9;  // a light bonus kind that does not exist
  broken.lines = OneMoveBoard();
  broken.lines[7] = "0000";
  GameSession game(SaveOf(1000, 1, &broken));
  PlayScript s = ToPlanet();
  s.Click(kPuzzleButton).Wait(1.3).Click(kBoxYes).Wait(1.5).Shot("board.png").Quit();
  ASSERT_TRUE(game.Run(s)) << game.log;
  EXPECT_TRUE(game.Logged("Не удалось загрузить сохраненный уровень.")) << game.log;
  EXPECT_TRUE(game.Logged("dropped")) << game.log;
  EXPECT_TRUE(game.Logged("Oбъекта игры обычная загрузка создан"));
  SavedGame saved = Saved(game);
  EXPECT_EQ(IntAttr(saved.User(), "Score"), 1000);
  // The window closed over the fresh level 1, which is kept in place of the damaged one.
  EXPECT_EQ(IntAttr(saved.User(), "Save"), 1);
  EXPECT_EQ(Lines(saved).size(), 22u);
  EXPECT_EQ(IntAttr(Puzzle(saved), "BonusIndex") / 6, 0);
}

// How much of the words of a box picture of common.res a snapshot shows where the box stands once
// slid in (it comes to rest up to a step of its slide below y 150), colours compared within a few
// levels.
double BoxShown(GameSession& game, const std::string& shot, const std::string& picture) {
  int w = 0, h = 0;
  std::vector<uint32_t> argb;
  if (!image::Load(std::string(MORPA_GAME_DIR) + "/res/gui/msg/" + picture, w, h, argb)) return 0;
  auto near = [](uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
          12)
        return false;
    return true;
  };
  double best = 0;
  for (int dy = 0; dy <= 10; ++dy) {
    int same = 0, opaque = 0;
    for (int y = 20; y < 215; y += 5) {
      for (int x = 170; x < 480; x += 5) {
        uint32_t p = argb[static_cast<size_t>(y) * w + x];
        if ((p >> 24) != 0xFF) continue;
        ++opaque;
        same += near(game.Pixel(shot, 150 + x, 150 + dy + y), p);
      }
    }
    if (opaque) best = std::max(best, static_cast<double>(same) / opaque);
  }
  return best;
}

TEST(PuzzleFlow, ASuspendedLevelThatCannotBeRestoredIsSaidSoAndANewLevelStarts) {
  struct Case {
    const char* what;
    std::function<void(Suspended&)> damage;
    std::string from, to;  // a change to the written Save.xml
  };
  const Case cases[] = {
      {"an 18-character line", [](Suspended& s) { s.lines[3] += '0'; }, "", ""},
      {"Level=\"nan\"", [](Suspended&) {}, "<SavedPuzzle Level=\"1\"",
       "<SavedPuzzle Level=\"nan\""},
      {"a light kind that does not exist", [](Suspended& s) { s.index = 9; }, "", ""},
  };
  for (const Case& c : cases) {
    Suspended broken;
    broken.level = 1;
    broken.score = 250;
    broken.lines = OneMoveBoard();
    c.damage(broken);
    std::string xml = SaveOf(1000, 1, &broken);
    if (!c.from.empty()) {
      ASSERT_NE(xml.find(c.from), std::string::npos) << c.what;
      xml.replace(xml.find(c.from), c.from.size(), c.to);
    }
    GameSession game(xml);
    PlayScript s = ToPlanet();
    s.Click(kPuzzleButton).Wait(1.3).Click(kBoxYes).Wait(1.5).Shot("box.png");
    // The box holds the clock while it is read; after OK the new level plays.
    s.Wait(4).Click(kBoxOk).Wait(2.5).Shot("board.png");
    s.Click(kPuzzleToPlanet).Wait(1.5).Quit();
    ASSERT_TRUE(game.Run(s)) << c.what << game.log;
    EXPECT_TRUE(game.Logged("The suspended level is damaged")) << c.what << game.log;
    EXPECT_EQ(Count(game.log, "Объекта игры загрузка сохранения создан"), 0) << c.what;
    EXPECT_EQ(Count(game.log, "Oбъекта игры обычная загрузка создан"), 1) << c.what;
    EXPECT_GT(BoxShown(game, "box.png", "box20.png"), 0.95) << c.what;
    EXPECT_LT(BoxShown(game, "box.png", "box17.png"), 0.9) << c.what;
    EXPECT_LT(BoxShown(game, "board.png", "box20.png"), 0.5) << c.what;

    SavedGame saved = Saved(game);
    EXPECT_EQ(IntAttr(saved.User(), "Score"), 1000) << c.what;
    // The planet button kept the new level 1 in place of the damaged one, with the time it was
    // played after the box: none of the four seconds the box stood.
    EXPECT_EQ(IntAttr(saved.User(), "Save"), 1) << c.what;
    EXPECT_EQ(IntAttr(Puzzle(saved), "Level"), 1) << c.what;
    EXPECT_EQ(IntAttr(Puzzle(saved), "Score"), 0) << c.what;
    double played = 180 - DoubleAttr(Puzzle(saved), "TimePassed");
    EXPECT_GT(played, 0.5) << c.what;
    EXPECT_LT(played, 2.5) << c.what;
  }
}

TEST(PuzzleFlow, ALevelThatCannotBeReadIsNeverWon) {
  // More levels passed than the catalogue holds: the next one does not exist.
  GameSession game(SaveOf(1000, 120, nullptr, 200));
  PlayScript s = ToPlanet();
  s.Click(kPuzzleButton).Wait(1.5).Shot("missing.png").Click(kBoxOk).Wait(2.5);
  s.Shot("planet.png").Quit();
  ASSERT_TRUE(game.Run(s)) << game.log;
  EXPECT_TRUE(game.Logged("Level 120 cannot be read")) << game.log;
  EXPECT_NE(game.Pixel("missing.png", 400, 200), game.Pixel("planet.png", 400, 200));
  SavedGame saved = Saved(game);
  EXPECT_EQ(IntAttr(saved.User(), "Score"), 1000);
  EXPECT_EQ(IntAttr(saved.User(), "LevelMaxPass"), 120);
  EXPECT_EQ(IntAttr(saved.User(), "Save"), 0);
}

TEST(PuzzleFlow, LevelsPassedBelowZeroCountAsNoneAndTheFirstWinMovesOn) {
  GameSession game(SaveOf(1000, -4));
  PlayScript s = ToPlanet();
  s.Click(kPuzzleButton).Wait(1.5);
  InstantWin(s);
  s.Wait(1.5).Click(kBoxYes).Wait(2).Click(kPuzzleToPlanet).Wait(1.5).Quit();
  ASSERT_TRUE(game.Run(s)) << game.log;
  SavedGame saved = Saved(game);
  EXPECT_EQ(IntAttr(saved.User(), "LevelMaxPass"), 1);
  // The next level was the one after the first, and leaving kept it.
  EXPECT_EQ(IntAttr(saved.User(), "Save"), 1);
  EXPECT_EQ(IntAttr(Puzzle(saved), "Level"), 1);
}

TEST(PuzzleFlow, TheScoreStopsAtTheLargestNumberInsteadOfWrapping) {
  Suspended rich;
  rich.score = 500;
  rich.lines = OneMoveBoard();
  GameSession game(SaveOf(2147483400, 85, &rich));
  PlayScript s = ToPlanet();
  s.Click(kPuzzleButton).Wait(1.3).Click(kBoxYes).Wait(1.0);
  InstantWin(s);
  s.Wait(1.5).Click(kBoxNo).Wait(2).Quit();
  ASSERT_TRUE(game.Run(s)) << game.log;
  SavedGame saved = Saved(game);
  EXPECT_EQ(IntAttr(saved.User(), "Score"), 2147483647);
  EXPECT_EQ(IntAttr(saved.User(), "LevelMaxPass"), 85);
}

// A board without generators, so nothing random ever lands on it: one swap, the chip in row 5,
// column 5 moved right, makes three of kind 1 on two-layer tiles in columns 3 to 5; the chips
// that fall into their place make no line, and the move in row 8 (column 14 moved right) stays
// open so that the board is never shuffled.
std::vector<std::string> TileLineBoard() {
  std::vector<std::string> lines(22, std::string(17, '0'));
  lines[5].replace(3, 3, "666");
  lines[10][16] = '3';  // a tile off the line keeps the level going
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 17; ++c) lines[11 + r][c] = static_cast<char>('0' + (c + 2 * r) % 6);
  lines[11 + 5][3] = lines[11 + 5][4] = lines[11 + 5][6] = '1';
  lines[11 + 8][12] = lines[11 + 8][13] = lines[11 + 8][15] = '2';
  return lines;
}

// What the suspended level holds: its points, charges and board.
struct KeptLevel {
  int score = 0, fire = 0, light = 0;
  std::vector<std::string> lines;
  bool operator==(const KeptLevel&) const = default;
};

void PrintTo(const KeptLevel& k, std::ostream* os) {
  *os << "score " << k.score << ", fire " << k.fire << ", light " << k.light;
  for (const std::string& line : k.lines) *os << "\n  " << line;
}

KeptLevel Kept(SavedGame& saved) {
  TiXmlElement* p = Puzzle(saved);
  return {IntAttr(p, "Score"), IntAttr(p, "BonusFire"), IntAttr(p, "BonusLight"), Lines(saved)};
}

TEST(PuzzleFlow, ALineLeftWhileItVanishesIsCreditedOnce) {
  Suspended tiles;
  tiles.level = 3;
  tiles.score = 340;
  tiles.index = 1;  // the line's kind charges the light
  tiles.lines = TileLineBoard();
  // Leave the level some time after the move, come back, let it settle and leave again.
  auto play = [&tiles](double leaveAfter) {
    GameSession game(SaveOf(1000, 3, &tiles));
    PlayScript s = ToPlanet();
    s.Click(kPuzzleButton).Wait(1.3).Click(kBoxYes).Wait(1.0);
    s.Click(kSwapFromX, kSwapY).Click(kSwapToX, kSwapY).Wait(leaveAfter);
    s.Click(kPuzzleToPlanet).Wait(2.5);
    s.Click(kPuzzleButton).Wait(1.3).Click(kBoxYes).Wait(3);
    s.Click(kPuzzleToPlanet).Wait(1.5).Quit();
    EXPECT_TRUE(game.Run(s)) << game.log;
    SavedGame saved = Saved(game);
    EXPECT_EQ(IntAttr(saved.User(), "Score"), 1000);
    return Kept(saved);
  };
  KeptLevel settled = play(3);
  // Three chips on two-layer tiles: 5 points each, for the score, the fire and the light; each
  // tile loses one layer.
  EXPECT_EQ(settled.score, 340 + 15);
  EXPECT_EQ(settled.fire, 15);
  EXPECT_EQ(settled.light, 3);
  ASSERT_EQ(settled.lines.size(), 22u);
  EXPECT_EQ(settled.lines[5].substr(3, 3), "333");
  // Left while the chips vanish, before and after their tiles broke: the same level comes back.
  for (double leaveAfter : {0.3, 0.8}) EXPECT_EQ(play(leaveAfter), settled) << leaveAfter;

  // The window closed over the vanishing line, and the game started again.
  GameSession closed(SaveOf(1000, 3, &tiles));
  PlayScript s = ToPlanet();
  s.Click(kPuzzleButton).Wait(1.3).Click(kBoxYes).Wait(1.0);
  s.Click(kSwapFromX, kSwapY).Click(kSwapToX, kSwapY).Wait(0.8).Quit();
  ASSERT_TRUE(closed.Run(s)) << closed.log;
  GameSession again(testing_support::ReadFile(closed.SavePath()));
  PlayScript resume = ToPlanet();
  resume.Click(kPuzzleButton).Wait(1.3).Click(kBoxYes).Wait(3);
  resume.Click(kPuzzleToPlanet).Wait(1.5).Quit();
  ASSERT_TRUE(again.Run(resume)) << again.log;
  SavedGame saved = Saved(again);
  EXPECT_EQ(Kept(saved), settled);
}

// The board without generators, with the light charged for fifteen removals.
Suspended ChargedLight() {
  Suspended light;
  light.level = 3;
  light.score = 200;
  light.light = 35;
  light.index = 2;
  light.lines = TileLineBoard();
  return light;
}

TEST(PuzzleFlow, ALightRunLeftHalfWayHasSpentItsCharge) {
  constexpr testing_support::Point kOnTheBoard{420, 340};
  // Resumed, the light fired from its meter, and left half-way through its run.
  Suspended charged = ChargedLight();
  GameSession first(SaveOf(1000, 3, &charged));
  PlayScript s = ToPlanet();
  s.Click(kPuzzleButton).Wait(1.3).Click(kBoxYes).Wait(1.0);
  s.Click(kLightMeter).Wait(0.2).Click(kOnTheBoard).Wait(0.5);
  s.Click(kPuzzleToPlanet).Wait(1.5).Quit();
  ASSERT_TRUE(first.Run(s)) << first.log;
  SavedGame left = Saved(first);
  KeptLevel half = Kept(left);
  EXPECT_GT(half.score, 200) << "the light removed nothing";
  EXPECT_EQ(half.light, 0) << "the run under way keeps its charge";

  // Resumed again, the light meter and the board clicked as before: nothing is left to fire, so
  // the level ends as it does without the clicks.
  auto resume = [&first](bool fireLight) {
    GameSession game(testing_support::ReadFile(first.SavePath()));
    PlayScript again = ToPlanet();
    again.Click(kPuzzleButton).Wait(1.3).Click(kBoxYes).Wait(1.0);
    if (fireLight)
      again.Click(kLightMeter).Wait(0.2).Click(kOnTheBoard);
    else
      again.Wait(0.35);
    again.Wait(2).Click(kPuzzleToPlanet).Wait(1.5).Quit();
    EXPECT_TRUE(game.Run(again)) << game.log;
    SavedGame saved = Saved(game);
    return Kept(saved);
  };
  KeptLevel fired = resume(true), idle = resume(false);
  EXPECT_EQ(fired.score, idle.score);
  EXPECT_EQ(fired.light, 0);
}

TEST(PuzzleFlow, TheSubmenuOverThePuzzleFreezesTheClockAndItsAnswersLeadOn) {
  struct Case {
    const char* how;
    const testing_support::Point* button;  // none: Escape
    bool confirm;
    bool stillOnBoard;  // play went on afterwards
  };
  const Case cases[] = {
      {"hide", &kSubmenuHide, false, true},
      {"escape", nullptr, false, true},
      {"to the planets", &kSubmenuToPlanet, true, false},
      {"exit", &kSubmenuExit, true, false},
  };
  for (const Case& c : cases) {
    GameSession game(SaveOf(100, 3));
    PlayScript s = ToPlanet();
    s.Click(kPuzzleButton).Wait(1.0).Click(kPuzzleMenu).Wait(1.5).Shot("menu.png");
    s.Wait(4);  // the clock stands still meanwhile
    if (!c.button)
      s.Key("escape");
    else
      s.Click(*c.button);
    if (c.confirm) s.Wait(1.2).Click(kBoxYes);
    s.Wait(3).Shot("after.png");
    // Whatever is on the screen now, the planet button is pressed and the window closed.
    s.Click(kPuzzleToPlanet).Wait(1.5).Shot("end.png").Quit();
    ASSERT_TRUE(game.Run(s)) << c.how << game.log;
    SavedGame saved = Saved(game);
    EXPECT_EQ(IntAttr(saved.User(), "Save"), 1) << c.how;
    EXPECT_EQ(Lines(saved).size(), 22u) << c.how;
    // Board time: about 1.1 s before the menu, and for the ones that went on, about 2.2 s after
    // the menu's slide up; none while it was open.
    double played = 180 - DoubleAttr(Puzzle(saved), "TimePassed");
    EXPECT_NEAR(played, c.stillOnBoard ? 3.3 : 1.15, 0.4) << c.how;
    bool ended = std::string(c.how) == "exit";
    EXPECT_EQ(std::filesystem::exists(game.Shot("end.png")), !ended) << c.how;
    if (std::string(c.how) == "to the planets") {
      EXPECT_TRUE(game.Logged("Объект выбора планеты создан")) << c.how;
    }
    EXPECT_NE(game.Pixel("menu.png", 400, 300), game.Pixel("after.png", 400, 300)) << c.how;
  }
}

TEST(PuzzleFlow, TheSubmenuOverThePlanetOpensTheOptionsAndAsksBeforeEndingTheGame) {
  GameSession game(SaveOf(100, 3));
  PlayScript s = ToPlanet();
  s.Shot("planet.png").Click(kPlanetSubmenu).Wait(2.3).Shot("menu.png");
  s.Click(kSubmenuOptions).Wait(0.5).Shot("options.png").Click(kCursorBox);
  s.Wait(0.3).Click(kOptionsBack).Wait(0.5).Shot("menu-again.png");
  // No keeps the game going, Yes ends it after the menu slides up.
  s.Click(kSubmenuExit).Wait(1.2).Shot("question.png").Click(kBoxNo).Wait(1.3);
  s.Click(kSubmenuExit).Wait(1.2).Click(kBoxYes).Wait(0.5).Shot("closing.png");
  s.Wait(2).Shot("late.png").Quit();
  ASSERT_TRUE(game.Run(s)) << game.log;
  EXPECT_TRUE(game.Logged("Объект подменю создан"));
  EXPECT_FALSE(std::filesystem::exists(game.Shot("late.png")));
  EXPECT_TRUE(std::filesystem::exists(game.Shot("closing.png")));
  SavedGame saved = Saved(game);
  TiXmlElement* option = saved.User() ? saved.User()->FirstChildElement("Option") : nullptr;
  EXPECT_EQ(IntAttr(option, "WinCursor"), 1);
  // The menu came down over the planet; the options replaced it; it came back.
  EXPECT_NE(game.Pixel("planet.png", 400, 120), game.Pixel("menu.png", 400, 120));
  EXPECT_NE(game.Pixel("options.png", 400, 120), game.Pixel("menu.png", 400, 120));
  EXPECT_EQ(game.Pixel("menu-again.png", kSubmenuHide), game.Pixel("menu.png", kSubmenuHide));
  EXPECT_NE(game.Pixel("question.png", 400, 250), game.Pixel("menu.png", 400, 250));
}

// A new player's first level is a small board in the middle of the holes, and its clock waits
// while the hints are up: reading them costs no time, and once they are gone the clock runs.
TEST(PuzzleFlow, TheFirstLevelIsASmallBoardWhoseClockWaitsWhileItsHintsAreUp) {
  struct Case {
    double wait;
    double timeLeft;  // of the level's 300 s when the planet button is pressed
  };
  // The four hints take 32 s from the first board frame; the second case plays 9.5 s past them.
  const Case cases[] = {{10, 300}, {41.2, 290.5}};
  for (const Case& c : cases) {
    GameSession game(SaveOf(0, 0));
    PlayScript s = ToPlanet();
    s.Click(kPuzzleButton).Wait(c.wait).Shot("board.png");
    s.Click(kPuzzleToPlanet).Wait(1.5).Quit();
    ASSERT_TRUE(game.Run(s)) << game.log;
    SavedGame saved = Saved(game);
    ASSERT_EQ(IntAttr(saved.User(), "Save"), 1) << c.wait;
    EXPECT_EQ(IntAttr(Puzzle(saved), "Level"), 0);
    EXPECT_NEAR(DoubleAttr(Puzzle(saved), "TimePassed"), c.timeLeft, 0.6) << c.wait;
    // The cells: a board of 9 by 8 in rows 3 to 10, holes all round it.
    std::vector<std::string> lines = Lines(saved);
    ASSERT_EQ(lines.size(), 22u);
    for (int r = 0; r < 11; ++r) {
      for (int c2 = 0; c2 < 17; ++c2) {
        bool inside = r >= 3 && c2 >= 4 && c2 <= 12;
        EXPECT_EQ(lines[r][c2] != 'E', inside) << "row " << r << ", column " << c2;
      }
    }
  }
}

// What the puzzle tells at a glance: the level beside the clock, the time left on its badge in
// minutes and seconds, and the player's total in the corner; the planet shows the total too.
TEST(PuzzleFlow, ThePuzzleShowsTheLevelTheTimeLeftAndThePlayersTotal) {
  GameSession poor(SaveOf(100, 3)), rich(SaveOf(5000, 5));
  for (GameSession* game : {&poor, &rich}) {
    PlayScript s = ToPlanet();
    s.Shot("planet.png").Click(kPuzzleButton).Wait(1.5).Shot("first.png");
    s.Wait(2).Shot("later.png").Quit();
    ASSERT_TRUE(game->Run(s)) << game->log;
  }
  // Level 4 against level 6, beside the clock.
  EXPECT_FALSE(SameRegion(poor, "first.png", rich, "first.png", 122, 12, 230, 38));
  // 100 against 5000 in the top right corner, and on the planet's score panel.
  EXPECT_FALSE(SameRegion(poor, "first.png", rich, "first.png", 600, 12, 734, 38));
  EXPECT_FALSE(SameRegion(poor, "planet.png", rich, "planet.png", 330, 12, 470, 52));
  // Two seconds later the badge beside the dial reads differently: it counts seconds, not only
  // the minutes that stayed the same.
  EXPECT_FALSE(SameRegion(poor, "first.png", poor, "later.png", 87, 48, 113, 76));
  // The level's points stay where they were, in the middle.
  EXPECT_TRUE(SameRegion(poor, "first.png", rich, "first.png", 380, 4, 420, 40));
}

// A level won by a move whose line clears the last tile: the box waits until the board has come
// to rest, then tells the points of the level and the new total.
TEST(PuzzleFlow, TheWonBoxWaitsForTheLastCascadeAndTellsThePointsAndTheTotal) {
  Suspended last;
  last.level = 2;
  last.score = 340;
  last.lines = OneMoveBoard();
  last.lines[10][16] = '0';
  last.lines[5][3] = '3';  // the only tile, in the line the move makes
  struct Run {
    int total;
    bool closeEarly;  // the window is closed while the board still settles
  };
  const Run runs[] = {{1000, false}, {3000, false}, {1000, true}};
  GameSession sessions[3] = {GameSession(SaveOf(1000, 2, &last)),
                             GameSession(SaveOf(3000, 2, &last)),
                             GameSession(SaveOf(1000, 2, &last))};
  for (int i = 0; i < 3; ++i) {
    PlayScript s = ToPlanet();
    s.Click(kPuzzleButton).Wait(1.3).Click(kBoxYes).Wait(1.0).Shot("before.png");
    s.Click(kSwapFromX, kSwapY).Click(kSwapToX, kSwapY);
    // The tile is gone 0.5 s after the line, and its chips are still fading then.
    s.Wait(0.85).Shot("early.png");
    if (runs[i].closeEarly) {
      s.Quit();
    } else {
      s.Wait(5).Shot("won.png").Click(kBoxNo).Wait(2).Quit();
    }
    ASSERT_TRUE(sessions[i].Run(s)) << sessions[i].log;
  }
  GameSession& first = sessions[0];
  // No box yet over the sky above the board while the line still vanishes...
  EXPECT_EQ(first.Pixel("early.png", 240, 40), first.Pixel("before.png", 240, 40));
  // ... and once it is up, a line under its words that differs with the total.
  EXPECT_NE(first.Pixel("won.png", 400, 200), first.Pixel("before.png", 400, 200));
  EXPECT_FALSE(SameRegion(first, "won.png", sessions[1], "won.png", 330, 316, 610, 352));
  // The box's words themselves are the same picture.
  EXPECT_TRUE(SameRegion(first, "won.png", sessions[1], "won.png", 330, 210, 610, 240));

  for (int i = 0; i < 3; ++i) {
    SavedGame saved = Saved(sessions[i]);
    int earned = IntAttr(saved.User(), "Score") - runs[i].total - 340;
    // The three chips of the line (the tile scores 5), and whatever their falls made.
    EXPECT_GE(earned, 1 + 1 + 5) << i;
    EXPECT_LT(earned, 200) << i;
    EXPECT_EQ(IntAttr(saved.User(), "LevelMaxPass"), 3) << i;
    EXPECT_EQ(IntAttr(saved.User(), "Save"), 0) << i;
  }
  // The same play earns the same points whichever total it adds to.
  EXPECT_EQ(IntAttr(Saved(sessions[0]).User(), "Score") - 1000,
            IntAttr(Saved(sessions[1]).User(), "Score") - 3000);
}

}  // namespace
