// SPDX-License-Identifier: GPL-3.0-or-later
// The world editor and the shop in the real game, headless, as a player meets them: from the
// planet's world button to buying, dragging and throwing away an object, dressing a creature
// part by part, and what Save.xml holds once the player has left.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/EditorPlay.h"
#include "editor/EditorSaves.h"
#include "support/GameSession.h"
#include "world/InhabitantGeometry.h"
#include "world/PlanetCatalogue.h"

using testing_support::GameSession;
using testing_support::PlayScript;
using testing_support::SavedGame;

namespace editor_test {
namespace {

constexpr int kTulipsCost = 120;

// Holds the left button at `from`, carries it to `to` and lets go there.
void Drag(PlayScript& s, Point from, Point to) {
  MoveTo(s, from.x, from.y).Do("press left");
  MoveTo(s, (from.x + to.x) / 2, (from.y + to.y) / 2);
  MoveTo(s, to.x, to.y).Wait(0.2).Do("release left");
}

TEST(EditorFlow, TheWorldButtonOpensTheEditorWithItsPanelsSlidingInAndThePointsKeyWorks) {
  GameSession game(SaveOf(7));
  PlayScript s(8);
  s.Click(kPlay).Wait(0.5).Shot("change.png").Click(kEnterPlanet).Wait(1.3).Shot("planet.png");
  s.Click(kWorldButton).Wait(1.5).Shot("sliding.png").Wait(1).Shot("editor.png");
  s.Do("down alt").Do("down p").Do("down w").Wait(0.5).Do("up w").Do("up p").Do("up alt");
  s.Wait(0.2).Shot("rich.png");
  Leave(s);
  ASSERT_TRUE(game.Run(s)) << game.result.output << game.log;
  EXPECT_TRUE(LeftThePlanet(game));
  EXPECT_TRUE(game.Logged("Инициализация объекта редактора мира\n")) << game.log;
  EXPECT_TRUE(game.Logged("Объект редактора мира создан\n"));
  // Half-way, the item panel and the score are still coming in.
  for (Point p : {Point{400, 560}, Point{400, 30}})
    EXPECT_NE(game.Pixel("sliding.png", p.x, p.y), game.Pixel("editor.png", p.x, p.y));
  // The world button slid away, the editor's hide button took its corner.
  EXPECT_NE(game.Pixel("planet.png", 52, 30), game.Pixel("editor.png", 52, 30));
  // The score shown changed with the key.
  bool changed = false;
  for (int x = 330; x < 470 && !changed; x += 2)
    changed = game.Pixel("editor.png", x, 30) != game.Pixel("rich.png", x, 30);
  EXPECT_TRUE(changed);
  // Ten thousand points for each frame the three keys were down together: about half a second.
  int added = SavedGame(game.SavePath()).Score() - 7;
  EXPECT_EQ(added % 10000, 0);
  EXPECT_GE(added / 10000, 25);
  EXPECT_LE(added / 10000, 45);
}

TEST(EditorFlow, ABoughtObjectIsDraggedAndComesBackWhenDroppedWhereItCannotStand) {
  // The object lands at a random place; a first run with the seed shows where, and the same
  // seed puts it there again. A place under the item panel would make the grab a purchase.
  double x = 0, y = 0;
  int seed = 0;
  for (int candidate = 1; candidate <= 20 && seed == 0; ++candidate) {
    GameSession probe(SaveOf(1000));
    PlayScript s = ToEditor();
    s.Click(ItemIcon(0)).Wait(0.3).Quit();
    ASSERT_TRUE(probe.Run(s, candidate)) << probe.log;
    SavedGame saved(probe.SavePath());
    auto objects = SavedGame::Items(saved.Planets()[0], "Objects");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(saved.Score(), 1000 - kTulipsCost);
    x = Attr(objects[0], "X");
    y = Attr(objects[0], "Y");
    if (y + 20 < 460) seed = candidate;
  }
  ASSERT_NE(seed, 0) << "no seed of twenty puts the tulips above the item panel";

  GameSession game(SaveOf(1000));
  PlayScript s = ToEditor();
  s.Click(ItemIcon(0)).Wait(0.3);
  // Sideways on the same height: the sprite keeps its size and lands exactly as far over.
  float dx = x < 350 ? 150 : -150;
  Point grab{static_cast<float>(x) + 20, static_cast<float>(y) + 20};
  Point dropped{grab.x + dx, grab.y};
  Drag(s, grab, dropped);
  s.Wait(1.5);
  // Up into the sky, where its feet are off the ground: it goes back where it was grabbed.
  MoveTo(s, dropped.x, dropped.y).Do("press left");
  MoveTo(s, dropped.x, 250).Wait(0.3).Shot("in-the-sky.png").Do("release left").Wait(0.5);
  s.Shot("back.png");
  Leave(s);
  ASSERT_TRUE(game.Run(s, seed)) << game.log;
  EXPECT_TRUE(LeftThePlanet(game));

  SavedGame saved(game.SavePath());
  EXPECT_EQ(saved.Score(), 1000 - kTulipsCost);
  auto objects = SavedGame::Items(saved.Planets()[0], "Objects");
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(Attr(objects[0], "Id"), 0);
  EXPECT_NEAR(Attr(objects[0], "X"), x + dx, 0.5);
  EXPECT_NEAR(Attr(objects[0], "Y"), y, 0.5);
  // Held in the sky the tulips were there; dropped, they are not.
  int changed = 0;
  for (int px = static_cast<int>(dropped.x) - 60; px < dropped.x + 60; px += 3)
    for (int py = 200; py < 330; py += 3)
      changed += game.Pixel("in-the-sky.png", px, py) != game.Pixel("back.png", px, py);
  EXPECT_GT(changed, 30);
}

// Pixels of the price under the icon in panel place k that are the white of a price the
// player can pay; the panel's wood has none.
int WhitePricePixels(GameSession& game, const std::string& shot, int k) {
  int white = 0;
  Point icon = ItemIcon(k);
  for (int x = static_cast<int>(icon.x) - 30; x < icon.x + 30; ++x)
    for (int y = 572; y < 596; ++y) {
      uint32_t c = game.Pixel(shot, x, y);
      white += ((c >> 16) & 0xFF) > 235 && ((c >> 8) & 0xFF) > 235 && (c & 0xFF) > 235;
    }
  return white;
}

// Whether the icon in panel place k looks the same in both snapshots.
bool SameIcon(GameSession& a, const std::string& shotA, GameSession& b, const std::string& shotB,
              int k) {
  Point icon = ItemIcon(k);
  for (int x = static_cast<int>(icon.x) - 28; x < icon.x + 28; x += 2)
    for (int y = static_cast<int>(icon.y) - 28; y < icon.y + 28; y += 2)
      if (a.Pixel(shotA, x, y) != b.Pixel(shotB, x, y)) return false;
  return true;
}

TEST(EditorFlow, EveryIconShowsItsPriceAndWhatThePlayerCannotPayIsDimmed) {
  // The grass kinds cost 120, 150, 200, 250, 350 and 450.
  GameSession rich(SaveOf(100000));
  PlayScript r = ToEditor();
  MoveTo(r, 400, 300).Wait(0.5).Shot("rich.png").Quit();
  ASSERT_TRUE(rich.Run(r)) << rich.log;

  GameSession game(SaveOf(260));
  PlayScript s = ToEditor();
  MoveTo(s, 400, 300).Wait(0.5).Shot("editor.png");
  // The tulips leave 140 points: the mushroom is out of reach now too.
  s.Click(ItemIcon(0));
  MoveTo(s, 400, 300).Wait(1).Shot("after.png").Quit();
  ASSERT_TRUE(game.Run(s)) << game.log;

  for (int k = 0; k < 6; ++k) {
    EXPECT_GT(WhitePricePixels(rich, "rich.png", k), 15) << "place " << k;
    bool affordable = k < 4;
    EXPECT_EQ(SameIcon(game, "editor.png", rich, "rich.png", k), affordable) << "place " << k;
    EXPECT_EQ(WhitePricePixels(game, "editor.png", k) > 15, affordable) << "place " << k;
    EXPECT_EQ(SameIcon(game, "after.png", rich, "rich.png", k), k == 0) << "place " << k;
  }
}

// The feet of a saved object: its X and Y are the top-left corner of its sprite.
hgeRect SavedFeet(const PlanetCatalogue& planets, TiXmlElement* object) {
  const ObjectInfo& kind = *planets.Planet(0)->Object(static_cast<int>(Attr(object, "Id")));
  InhabitantGeometry g(
      {static_cast<float>(Attr(object, "X")), static_cast<float>(Attr(object, "Y")), kind.size.x2,
       kind.size.y2},
      {kind.footTemplate.x1, kind.footTemplate.y1, kind.footTemplate.x2, kind.footTemplate.y2},
      kind.liveArea,
      {kind.scaleRange.x1, kind.scaleRange.y1, kind.scaleRange.x2, kind.scaleRange.y2});
  return g.footRect;
}

TEST(EditorFlow, BoughtObjectsLandInSightOffOtherFeetAndShowWhereTheyLanded) {
  PlanetCatalogue planets(std::string(MORPA_GAME_DIR) + "/res/xml_data/planets.xml");
  ASSERT_TRUE(planets.Loaded());
  // A planet with ten objects over its visible ground, and each of the six kinds bought there.
  std::string placed;
  std::vector<Point> spots;
  for (int i = 0; i < 10; ++i) {
    spots.push_back({40.0f + 70 * i, 300.0f + 37 * (i % 5)});
    placed += SavedObject(i % 6, spots.back().x, spots.back().y);
  }
  for (int seed : {1, 2, 3, 4, 5, 6}) {
    GameSession game(SaveOf(10000, placed));
    PlayScript s = ToEditor();
    for (int k = 0; k < 6; ++k) s.Click(ItemIcon(k)).Wait(0.1);
    s.Shot("landing.png").Wait(1).Shot("landed.png");
    Leave(s);
    ASSERT_TRUE(game.Run(s, seed)) << game.log;
    ASSERT_TRUE(LeftThePlanet(game)) << seed;
    SavedGame saved(game.SavePath());
    auto objects = SavedGame::Items(saved.Planets()[0], "Objects");
    ASSERT_EQ(objects.size(), 16u) << seed;
    // The planet saves them in drawing order: the bought ones are those on no saved spot.
    std::vector<hgeRect> feet, bought;
    hgeRect last;
    for (TiXmlElement* o : objects) {
      feet.push_back(SavedFeet(planets, o));
      bool old = false;
      for (Point p : spots)
        old = old || (std::fabs(Attr(o, "X") - p.x) < 0.01 && std::fabs(Attr(o, "Y") - p.y) < 0.01);
      if (old) continue;
      bought.push_back(feet.back());
      if (Attr(o, "Id") == 5) last = feet.back();
    }
    ASSERT_EQ(bought.size(), 6u) << seed;
    for (const hgeRect& b : bought) {
      EXPECT_FALSE(b.Intersect(&kItemPanelAtRest)) << "seed " << seed;
      int under = 0;
      for (const hgeRect& f : feet) under += b.Intersect(&f);
      EXPECT_EQ(under, 1) << "seed " << seed << ": feet on other feet";
    }
    // The last one bought still hops and glows over its place a moment after it landed.
    int changed = 0;
    for (float x = last.x1; x < last.x2; x += 2)
      for (float y = last.y1 - 60; y < last.y2; y += 2)
        changed += game.Pixel("landing.png", static_cast<int>(x), static_cast<int>(y)) !=
                   game.Pixel("landed.png", static_cast<int>(x), static_cast<int>(y));
    EXPECT_GT(changed, 20) << seed;
  }
}

TEST(EditorFlow, TheBasketAsksFirstAndOnlyYesThrowsTheObjectAway) {
  struct Case {
    std::vector<Point> answers;  // one throw per answer
    size_t left;
  };
  for (const Case& c : {Case{{kBoxNo}, 1}, Case{{kBoxYes}, 0}, Case{{kBoxNo, kBoxYes}, 0}}) {
    GameSession game(SaveOf(0, SavedObject(2, 300, 380)));
    PlayScript s = ToEditor();
    Point grab{340, 420};
    for (Point answer : c.answers) {
      MoveTo(s, grab.x, grab.y).Do("press left");
      MoveTo(s, 500, 500);
      // The basket takes a second to come in.
      MoveTo(s, kBasket.x, kBasket.y).Wait(1.2).Do("release left").Wait(1.3).Shot("box.png");
      s.Click(answer).Wait(1.3).Wait(1.2);
      // Dropped by the basket, the bush reaches past the item panel's right end.
      grab = {780, 520};
    }
    s.Shot("after.png");
    Leave(s);
    ASSERT_TRUE(game.Run(s)) << game.log;
    EXPECT_TRUE(LeftThePlanet(game));
    SavedGame saved(game.SavePath());
    EXPECT_EQ(SavedGame::Items(saved.Planets()[0], "Objects").size(), c.left)
        << c.answers.size() << " throws";
    // No points come back for what is thrown away.
    EXPECT_EQ(saved.Score(), 0);
    // The question is up: its picture lies over the middle of the window.
    EXPECT_NE(game.Pixel("box.png", 400, 250), game.Pixel("after.png", 400, 250));
  }
}

TEST(EditorFlow, AButtonReleasedOutsideTheWindowEndsTheDrag) {
  // The bush is carried to `to`, the pointer leaves the window, the button comes up out there,
  // and the pointer comes back elsewhere. What the bush showed when the pointer left decides,
  // as for any release: feet on the ground drop it there, feet in the sky send it back.
  struct Case {
    Point to;
    Point saved;  // where the bush is saved
  };
  const Point grab{340, 420};
  for (const Case& c : {Case{{340, 230}, {300, 380}}, Case{{540, 420}, {500, 380}}}) {
    GameSession game(SaveOf(0, SavedObject(2, 300, 380)));
    PlayScript s = ToEditor();
    MoveTo(s, grab.x, grab.y).Do("press left");
    MoveTo(s, (grab.x + c.to.x) / 2, (grab.y + c.to.y) / 2);
    MoveTo(s, c.to.x, c.to.y).Wait(0.2).Do("leave").Do("release left").Wait(0.3);
    MoveTo(s, 150, 300).Do("enter").Wait(0.5);
    // Still held, the bush would follow the pointer from here on.
    MoveTo(s, 600, 330).Wait(1.5).Shot("back.png");
    Leave(s);
    ASSERT_TRUE(game.Run(s)) << game.log;
    EXPECT_TRUE(LeftThePlanet(game));
    SavedGame saved(game.SavePath());
    auto objects = SavedGame::Items(saved.Planets()[0], "Objects");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_NEAR(Attr(objects[0], "X"), c.saved.x, 0.5) << "carried to " << c.to.x << "," << c.to.y;
    EXPECT_NEAR(Attr(objects[0], "Y"), c.saved.y, 0.5) << "carried to " << c.to.x << "," << c.to.y;
  }
}

TEST(EditorFlow, InAWindowAButtonReleasedOutsideItEndsTheDrag) {
  // A real window on an X server of its own, and a real pointer: SDL keeps the pointer while
  // the button is held, so the window hears the release out there, then the pointer leaves.
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs Xvfb and xdotool";
  testing_support::TempDir dir;
  testing_support::WriteFile(dir / "save/Save.xml", SaveOf(0, SavedObject(2, 300, 380)));
  // The game opens the editor and says so with a snapshot; the pointer's drag follows; the
  // script leaves the planet long after that (game time runs no faster than the clock).
  PlayScript s = ToEditor();
  s.Shot("ready.png").Wait(5);
  Leave(s);
  testing_support::WriteFile(dir / "script.txt", s.text);
  testing_support::WriteFile(dir / "lsan.txt", "leak:libdbus\n");
  const std::string game = std::string(MORPA_EXE) + " --windowed --seed 3 --data " +
                           MORPA_GAME_DIR + " --script " + (dir / "script.txt") + " --save-dir " +
                           (dir / "save") + " --snapshot-dir " + (dir / "shots") + " --log " +
                           (dir / "log.txt");
  std::string run =
      "d=" + dir.path() +
      "\n"
      "Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>\"$d/display\" "
      "2>\"$d/xvfb.txt\" & x=$!\n"
      "i=0; while [ ! -s \"$d/display\" ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n"
      "export DISPLAY=:$(head -n 1 \"$d/display\")\n"
      "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "
      "LSAN_OPTIONS=suppressions=\"$d/lsan.txt\" " +
      game +
      " 2>\"$d/err.txt\" & pid=$!\n"
      "i=0; while [ ! -s \"$d/shots/ready.png\" ] && [ $i -lt 2400 ]; do sleep 0.05; "
      "i=$((i+1)); done\n"
      "w=$(xdotool search --pid $pid | head -n 1)\n"
      "m() { xdotool mousemove --window \"$w\" \"$1\" \"$2\"; sleep 0.1; }\n"
      // Grab the bush, carry it up into the sky, out past the window's right edge, let go there,
      // and come back in elsewhere.
      "m 340 420; xdotool mousedown 1; sleep 0.1\n"
      "for y in 400 350 300 260 230; do m 340 $y; done\n"
      "m 900 230; m 1000 230; xdotool mouseup 1; sleep 0.2\n"
      "m 150 300; m 600 330\n"
      "wait $pid; echo \"status $?\"\n"
      "kill $x; wait $x 2>/dev/null\n";
  testing_support::WriteFile(dir / "run.sh", run);
  FILE* pipe = popen(("sh " + (dir / "run.sh") + " 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  pclose(pipe);
  output += testing_support::ReadFile(dir / "err.txt");
  ASSERT_NE(output.find("status 0"), std::string::npos) << output;
  SavedGame saved(dir / "save/Save.xml");
  auto objects = SavedGame::Items(saved.Planets()[0], "Objects");
  ASSERT_EQ(objects.size(), 1u);
  // Let go in the sky, it went back where it was grabbed.
  EXPECT_NEAR(Attr(objects[0], "X"), 300, 0.5) << output;
  EXPECT_NEAR(Attr(objects[0], "Y"), 380, 0.5);
}

TEST(EditorFlow, TheShopDressesACreaturePartByPartAndItWalksOnThePlanet) {
  const int start = 5 * 450 + 33;
  auto dress = [](PlayScript& s) {
    s.Click(kShopButton).Wait(1.3).Shot("shop.png");
    s.Click(VariantIcon(1)).Wait(0.2);  // body 2
    s.Click(VariantIcon(2)).Wait(0.2);  // eyes 3
    for (int i = 0; i < 3; ++i) s.Click(kMoreVariants);
    s.Click(VariantIcon(2)).Wait(0.2);  // top 6, after three steps up
    s.Click(VariantIcon(0)).Wait(0.2);  // side 1
    s.Click(VariantIcon(2)).Wait(0.2);  // nose 3
    s.Shot("dressed.png");
    // The shop slides out, then the editor's panels come back.
    s.Click(kShopHide).Wait(2.3);
    // The editor slides away, then the planet's buttons come back.
    s.Click(kEditorHide).Wait(2.3);
  };
  // Once right after the shop, once after the creature has had time to walk.
  double placed[2][2] = {};
  for (int run = 0; run < 2; ++run) {
    GameSession game(SaveOf(start));
    PlayScript s = ToEditor();
    s.Shot("editor.png");
    dress(s);
    s.Shot("planet.png");
    if (run == 1) s.Wait(12).Shot("later.png");
    s.Quit();
    ASSERT_TRUE(game.Run(s)) << game.log;
    SavedGame saved(game.SavePath());
    auto creatures = ExpectDressed(saved, start);
    ASSERT_EQ(creatures.size(), 2u);
    placed[run][0] = Attr(creatures[0], "X");
    placed[run][1] = Attr(creatures[0], "Y");
    // On the ground, in the window.
    EXPECT_GT(placed[run][0], -128);
    EXPECT_LT(placed[run][0], 800);
    EXPECT_GT(placed[run][1], 330 - 128);
    EXPECT_LT(placed[run][1], 600);
    // The large picture changed as the parts were bought.
    EXPECT_NE(game.Pixel("shop.png", 470, 300), game.Pixel("dressed.png", 470, 300));
    // Back on the planet: the editor's hide button has given its corner back.
    EXPECT_NE(game.Pixel("editor.png", 52, 30), game.Pixel("planet.png", 52, 30));
    if (run == 1) {
      int changed = 0;
      for (int x = 0; x < 800; x += 4)
        for (int y = 340; y < 600; y += 4)
          changed += game.Pixel("planet.png", x, y) != game.Pixel("later.png", x, y);
      EXPECT_GT(changed, 20);
    }
  }
  EXPECT_GT(std::hypot(placed[1][0] - placed[0][0], placed[1][1] - placed[0][1]), 5);
}

TEST(EditorFlow, WithTooFewPointsTheBoxesSaySoAndNothingChanges) {
  GameSession game(SaveOf(100));
  PlayScript s = ToEditor();
  s.Click(ItemIcon(0)).Wait(1.2).Shot("object-box.png");
  s.Click(kBoxOk).Wait(1.3).Shot("object-after.png");
  s.Click(kShopButton).Wait(1.3);
  s.Click(VariantIcon(0)).Wait(1.2).Shot("part-box.png");
  s.Click(kBoxOk).Wait(1.3).Shot("part-after.png");
  s.Click(kShopHide).Wait(2.3);
  Leave(s);
  ASSERT_TRUE(game.Run(s)) << game.log;
  EXPECT_TRUE(LeftThePlanet(game));
  EXPECT_NE(game.Pixel("object-box.png", 400, 250), game.Pixel("object-after.png", 400, 250));
  EXPECT_NE(game.Pixel("part-box.png", 400, 250), game.Pixel("part-after.png", 400, 250));
  SavedGame saved(game.SavePath());
  EXPECT_EQ(saved.Score(), 100);
  EXPECT_TRUE(SavedGame::Items(saved.Planets()[0], "Objects").empty());
  auto creatures = SavedGame::Items(saved.Planets()[0], "Creatures");
  ASSERT_EQ(creatures.size(), 1u);
  EXPECT_STREQ(creatures[0]->Attribute("TexName"), "0_0_0_0_0_");
  EXPECT_EQ(Attr(creatures[0], "X"), 0);
  EXPECT_EQ(Attr(creatures[0], "Y"), 0);
}

}  // namespace
}  // namespace editor_test
