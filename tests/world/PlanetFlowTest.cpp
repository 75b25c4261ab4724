// SPDX-License-Identifier: GPL-3.0-or-later
// The planet change screen and the planet screen in the real game, headless, as a player meets
// them: new player to the grass planet, stepping through the planets, buying one, and the scene
// written back when the player leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/GameSession.h"

using testing_support::GameSession;
using testing_support::PlayScript;
using testing_support::SavedGame;

namespace {

using namespace testing_support::places;

using testing_support::SaveBuilder;

// Ann, current, with the given score; the planets she owns follow.
SaveBuilder Ann(int score) {
  return SaveBuilder().Player("Ann").Score(score);
}

std::string Object(int kind, float x, float y) {
  return testing_support::SavedObject(kind, x, y);
}
std::string Creature(const char* look, float x, float y) {
  return testing_support::SavedCreature(look, x, y);
}

double Attr(TiXmlElement* e, const char* name) {
  double v = NAN;
  if (e) e->QueryDoubleAttribute(name, &v);
  return v;
}

// The main menu is up at about 7.5 s of game time.
PlayScript ToPlanetChange() {
  PlayScript s(8);
  s.Click(kPlay).Wait(0.5);
  return s;
}

TEST(PlanetFlow, ANewPlayerReachesTheGrassPlanetAndLeavesItsReserveCreatureSaved) {
  GameSession game;
  PlayScript s(8);
  // Named, the player goes on into the game: past the welcome pages to the planets.
  s.Click(kPlay).Wait(1.2).Type("Ann").Key("enter").Wait(1.5);
  s.Key("escape").Wait(0.5).Shot("change.png");
  s.Click(kEnterPlanet).Wait(0.2).Shot("arriving.png").Wait(1.5).Shot("planet.png");
  s.Wait(3).Shot("later.png");
  s.BackToThePlanets();
  s.Shot("back.png").Quit();
  ASSERT_TRUE(game.Run(s)) << game.result.output << game.log;
  EXPECT_TRUE(game.Logged("Объект планеты создан")) << game.log;

  // The buttons slide in: the world button's place is still empty at first.
  EXPECT_NE(game.Pixel("arriving.png", 50, 50), game.Pixel("planet.png", 50, 50));
  // The clouds drift while nothing else moves.
  bool skyMoved = false;
  for (int x = 0; x < 800 && !skyMoved; x += 8)
    for (int y = 40; y < 220 && !skyMoved; y += 8)
      skyMoved = game.Pixel("planet.png", x, y) != game.Pixel("later.png", x, y);
  EXPECT_TRUE(skyMoved);
  // Back on the planet change screen, which shows the score again.
  EXPECT_EQ(game.Pixel("back.png", 400, 110), game.Pixel("change.png", 400, 110));

  SavedGame saved(game.SavePath());
  ASSERT_EQ(saved.Planets().size(), 1u);
  auto creatures = SavedGame::Items(saved.Planets()[0], "Creatures");
  ASSERT_EQ(creatures.size(), 1u);
  EXPECT_STREQ(creatures[0]->Attribute("TexName"), "0_0_0_0_0_");
  EXPECT_EQ(Attr(creatures[0], "X"), 0);
  EXPECT_EQ(Attr(creatures[0], "Y"), 0);
}

TEST(PlanetFlow, StepsThroughThePlanetsBothWaysRound) {
  GameSession game(Ann(0).Planet(0, "grass"));
  PlayScript s = ToPlanetChange();
  s.Shot("grass.png").Click(kNextPlanet).Shot("sand.png").Click(kNextPlanet);
  s.Shot("snow.png").Click(kNextPlanet).Shot("grass-again.png");
  s.Click(kPreviousPlanet).Shot("snow-again.png").Quit();
  ASSERT_TRUE(game.Run(s)) << game.log;
  // The planet picture's centre tells the planets apart.
  uint32_t grass = game.Pixel("grass.png", 400, 280), sand = game.Pixel("sand.png", 400, 280),
           snow = game.Pixel("snow.png", 400, 280);
  EXPECT_NE(grass, sand);
  EXPECT_NE(sand, snow);
  EXPECT_EQ(game.Pixel("grass-again.png", 400, 280), grass);
  EXPECT_EQ(game.Pixel("snow-again.png", 400, 280), snow);
  // Sand and snow are not owned: the buy picture takes the enter button's place.
  EXPECT_NE(game.Pixel("grass.png", {kEnterPlanet.x, kEnterPlanet.y - 20}),
            game.Pixel("sand.png", {kEnterPlanet.x, kEnterPlanet.y - 20}));
}

TEST(PlanetFlow, TooFewPointsShowTheBoxAndChangeNothing) {
  std::string before = Ann(2999).Planet(0, "grass");
  GameSession game(before);
  PlayScript s = ToPlanetChange();
  s.Click(kNextPlanet).Click(kEnterPlanet).Wait(1.2).Shot("box.png");
  s.Click(kBoxOk).Wait(1.2).Shot("after.png");
  // Entering the planet that is not owned does nothing either.
  s.Click(kEnterPlanet).Wait(1.5).Shot("still.png").Quit();
  ASSERT_TRUE(game.Run(s)) << game.log;
  EXPECT_EQ(testing_support::ReadFile(game.SavePath()), before);
  EXPECT_NE(game.Pixel("box.png", 400, 250), game.Pixel("after.png", 400, 250));
  EXPECT_FALSE(game.Logged("Объект планеты создан"));
}

TEST(PlanetFlow, BuyingTakesTheCostAndTheBoughtPlanetCanBeEntered) {
  struct Case {
    int score, steps;  // steps right from grass
    int planetId, left;
    bool yes;
  };
  // Exactly the price leaves nothing; No keeps everything.
  for (const Case& c :
       {Case{3000, 1, 1, 0, true}, Case{7000, 2, 2, 1000, true}, Case{7000, 2, 2, 7000, false}}) {
    GameSession game(Ann(c.score).Planet(0, "grass"));
    PlayScript s = ToPlanetChange();
    for (int i = 0; i < c.steps; ++i) s.Click(kNextPlanet);
    s.Click(kEnterPlanet).Wait(1.2).Click(c.yes ? kBoxYes : kBoxNo).Wait(1.2);
    s.Shot("after.png").Click(kEnterPlanet).Wait(2).Shot("planet.png");
    s.Key("escape").Wait(0.5).Quit();
    ASSERT_TRUE(game.Run(s)) << game.log;
    SavedGame saved(game.SavePath());
    EXPECT_EQ(saved.Score(), c.left) << c.score << " " << c.steps;
    auto planets = saved.Planets();
    ASSERT_EQ(planets.size(), c.yes ? 2u : 1u);
    if (!c.yes) {
      EXPECT_FALSE(game.Logged("Объект планеты создан"));
      continue;
    }
    EXPECT_EQ(Attr(planets[1], "Id"), c.planetId);
    // Entered at once: the new planet got its reserve creature when it was shown.
    EXPECT_TRUE(game.Logged("Объект планеты создан"));
    EXPECT_EQ(SavedGame::Items(planets[1], "Creatures").size(), 1u);
  }
}

TEST(PlanetFlow, TheSceneIsWrittenBackAsItStandsAndCreaturesStayOnTheGround) {
  std::string objects = Object(0, 100, 400) + Object(2, 300, 450) + Object(5, 600, 380);
  std::string creatures = Creature("1_1_1_1_1_", 150, 380) + Creature("2_3_5_7_2_", 400, 420) +
                          Creature("3_2_16_10_3_", 620, 440) + Creature("0_0_0_0_0_", 0, 0);
  GameSession first(Ann(0).Planet(0, "grass").Objects(objects).Creatures(creatures));
  PlayScript s = ToPlanetChange();
  s.Click(kEnterPlanet).Wait(20).Shot("planet.png").Key("escape").Wait(0.5).Quit();
  ASSERT_TRUE(first.Run(s)) << first.log;

  SavedGame saved(first.SavePath());
  ASSERT_EQ(saved.Planets().size(), 1u);
  TiXmlElement* grass = saved.Planets()[0];
  auto objs = SavedGame::Items(grass, "Objects");
  ASSERT_EQ(objs.size(), 3u);
  // Objects do not move; the list is written in drawing order (back to front).
  double xs = 0, ys = 0;
  for (TiXmlElement* o : objs) xs += Attr(o, "X"), ys += Attr(o, "Y");
  EXPECT_DOUBLE_EQ(xs, 1000);
  EXPECT_DOUBLE_EQ(ys, 1230);
  auto crs = SavedGame::Items(grass, "Creatures");
  ASSERT_EQ(crs.size(), 4u);
  // Saved order and looks stay; the dressed ones walked, inside the window's ground.
  const char* looks[] = {"1_1_1_1_1_", "2_3_5_7_2_", "3_2_16_10_3_", "0_0_0_0_0_"};
  int moved = 0;
  const double startX[] = {150, 400, 620};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(crs[i]->Attribute("TexName"), looks[i]);
    if (i == 3) continue;
    double x = Attr(crs[i], "X"), y = Attr(crs[i], "Y");
    EXPECT_GT(x, -128);
    EXPECT_LT(x, 800);
    EXPECT_GT(y, 330 - 128);
    EXPECT_LT(y, 600);
    if (std::fabs(x - startX[i]) > 1) ++moved;
  }
  EXPECT_GE(moved, 1);
  // The undressed reserve stays where it was, hidden and still.
  EXPECT_EQ(Attr(crs[3], "X"), 0);

  // Reopening shows them where they were left and writes the same places back.
  GameSession second(testing_support::ReadFile(first.SavePath()));
  PlayScript again = ToPlanetChange();
  again.Click(kEnterPlanet).Do("key escape").Wait(0.5).Quit();
  ASSERT_TRUE(second.Run(again)) << second.log;
  SavedGame reread(second.SavePath());
  auto crs2 = SavedGame::Items(reread.Planets()[0], "Creatures");
  ASSERT_EQ(crs2.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(Attr(crs2[i], "X"), Attr(crs[i], "X"), 4) << i;
    EXPECT_NEAR(Attr(crs2[i], "Y"), Attr(crs[i], "Y"), 4) << i;
  }
  auto objs2 = SavedGame::Items(reread.Planets()[0], "Objects");
  ASSERT_EQ(objs2.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Attr(objs2[i], "Id"), Attr(objs[i], "Id"));
    EXPECT_EQ(Attr(objs2[i], "X"), Attr(objs[i], "X"));
    EXPECT_EQ(Attr(objs2[i], "Y"), Attr(objs[i], "Y"));
  }
}

TEST(PlanetFlow, HandEditedScenesOpenWithoutLosingWhatTheyHold) {
  // An object kind the planet lacks, a look beyond every table, garbage and far-away numbers.
  std::string objects = Object(99, 100, 400) + Object(-3, 100, 400) + Object(1, 1e30f, -1e30f);
  std::string creatures = Creature("9_99_400_12_77_", 300, 420) + Creature("garbage", 300, 400) +
                          Creature("", 1e9f, 1e9f);
  GameSession game(Ann(0).Planet(0, "grass").Objects(objects).Creatures(creatures));
  PlayScript s = ToPlanetChange();
  s.Click(kEnterPlanet).Wait(5).Shot("planet.png").Key("escape").Wait(0.5).Quit();
  ASSERT_TRUE(game.Run(s)) << game.result.output << game.log;
  EXPECT_TRUE(game.Logged("99")) << game.log;
  SavedGame saved(game.SavePath());
  ASSERT_TRUE(saved.Readable());
  auto objs = SavedGame::Items(saved.Planets()[0], "Objects");
  // The unknown kinds are kept as they were read.
  int unknown = 0;
  for (TiXmlElement* o : objs) unknown += Attr(o, "Id") == 99 || Attr(o, "Id") == -3;
  EXPECT_EQ(unknown, 2);
  EXPECT_EQ(SavedGame::Items(saved.Planets()[0], "Creatures").size(), 3u);
}

// Objects whose kind cannot be read are neither shown as some kind nor rewritten: after a visit
// they stand in Save.xml exactly as they did. A look code without its last underscore keeps its
// fifth part.
TEST(PlanetFlow, ObjectsOfUnreadableKindsComeBackAsTheyWereWritten) {
  const std::vector<std::string> unreadable = {
      "<Object Id=\"2147483648\" X=\"200.000000\" Y=\"420.000000\" />",
      "<Object Id=\"1e3\" X=\"250.000000\" Y=\"430.000000\" />",
      "<Object Id=\"x\" X=\"300.000000\" Y=\"440.000000\" />",
      "<Object Id=\"\" X=\"nan\" Y=\"far\" />"};
  std::string objects = Object(1, 100, 400);
  for (const std::string& o : unreadable) objects += o;
  GameSession game(Ann(0)
                       .Planet(0, "grass")
                       .Objects(objects)
                       .Creatures(Creature("1_2_3_4_2", 400, 420) + Creature("0_0_0_0_0_", 0, 0)));
  PlayScript s = ToPlanetChange();
  s.Click(kEnterPlanet).Wait(5).Shot("planet.png").Key("escape").Wait(0.5).Quit();
  ASSERT_TRUE(game.Run(s)) << game.result.output << game.log;
  EXPECT_TRUE(game.Logged("Объект с нечитаемым видом \"1e3\"")) << game.log;

  SavedGame saved(game.SavePath());
  ASSERT_TRUE(saved.Readable());
  auto objs = SavedGame::Items(saved.Planets()[0], "Objects");
  ASSERT_EQ(objs.size(), 5u);
  // The one the planet showed, as the game writes it, then the others exactly as they were.
  EXPECT_STREQ(objs[0]->Attribute("Id"), "1");
  for (size_t i = 0; i < unreadable.size(); ++i) {
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    objs[i + 1]->Accept(&printer);
    EXPECT_EQ(printer.Str(), unreadable[i]);
  }
  auto creatures = SavedGame::Items(saved.Planets()[0], "Creatures");
  ASSERT_EQ(creatures.size(), 2u);
  EXPECT_STREQ(creatures[0]->Attribute("TexName"), "1_2_3_4_2_");
}

TEST(PlanetFlow, SnowCloudsFadeInAndOut) {
  GameSession game(Ann(0).Planet(0, "grass").Planet(2, "snow"));
  PlayScript s = ToPlanetChange();
  s.Click(kNextPlanet).Click(kNextPlanet).Click(kEnterPlanet).Wait(2);
  for (int i = 0; i < 4; ++i) s.Shot("snow" + std::to_string(i) + ".png").Wait(2.5);
  s.Key("escape").Wait(0.5).Quit();
  ASSERT_TRUE(game.Run(s)) << game.log;
  int changed = 0;
  for (int i = 1; i < 4; ++i)
    for (int x = 0; x < 800; x += 10)
      for (int y = 30; y < 250; y += 10)
        changed +=
            game.Pixel("snow0.png", x, y) != game.Pixel("snow" + std::to_string(i) + ".png", x, y);
  EXPECT_GT(changed, 0);
}

}  // namespace
