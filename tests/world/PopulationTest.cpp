// SPDX-License-Identifier: GPL-3.0-or-later
// The population of a planet as the world editor meets it: placed objects and their animation,
// depth order, and dragging with the mouse (dropping where the feet fit, going back otherwise).
#include <gtest/gtest.h>

#include <set>

#include "platform/hgeAnimation.h"
#include "world/Creature.h"
#include "world/PlanetObject.h"
#include "world/Population.h"
#include "world/WorldHarness.h"

namespace {

using world_test::World;

// Runs one Population inside a World harness that supplies the mouse, the frames and the record of
// what was drawn. The harness's update callback makes an ordinary pass and then an editing pass in
// each frame, and its draw callback renders the result. Tests add inhabitants under chosen ids,
// feed mouse input, let frames run and then read rectangles, tints, entries or quads. The editing
// pass leaves the id of what the mouse holds in a shared field, which is what the dragging tests
// check after each press or release.
class PopulationTest : public ::testing::Test {
 protected:
  PopulationTest() {
    world.update = [this](float dt) {
      population.Update(dt, false);
      held = population.Update(dt, true);
    };
    world.draw = [this](float dt) { population.Render(dt); };
  }

  // The grass planet's first kind, a looping 96-pixel flower with feet (26, 82) 44 by 10.
  ObjectInfo Flower() const { return world.Planet(0).objects.at(0); }
  HTEXTURE FlowerTexture() const { return world.Objects(0)->GetTexture(Flower().texName.c_str()); }

  // The population takes the object over, so the returned pointer is only borrowed and ends with
  // the entry. x and y are the sprite's top left corner, not its feet.
  PlanetObject* AddFlower(int id, float x, float y) {
    PlanetObject* o = population.Add(
        id, std::make_unique<PlanetObject>(FlowerTexture(), Flower(), x, y, world.hge));
    EXPECT_TRUE(o);
    return o;
  }

  // Tests read `held` straight after this without asking for a frame, so they rely on Input itself
  // carrying the press through an update.
  void Press(float x, float y) {
    world.Input("move " + std::to_string(x) + " " + std::to_string(y));
    world.Input("press left");
  }
  // The extra frame lets both passes see the mouse at its new place before a test checks tint or
  // position.
  void MoveTo(float x, float y) {
    world.Input("move " + std::to_string(x) + " " + std::to_string(y));
    world.Frames(1);
  }
  void Release() {
    world.Input("release left");
    world.Frames(3);
  }

  World world;
  // Declared after `world`, so it is destroyed first, while the engine its inhabitants were given
  // still exists.
  Population population;
  int held = -1;
};

TEST_F(PopulationTest, EntriesAreFoundByIdAndRefusedWhenNullOrTaken) {
  EXPECT_EQ(population.MaxId(), -1);
  // Nobody to move and nobody to pick: both modes answer -1, the same value that stands for
  // nothing held.
  EXPECT_EQ(population.Update(0.1f, false), -1);
  EXPECT_EQ(population.Update(0.1f, true), -1);
  EXPECT_EQ(population.FirstObject(), nullptr);

  PlanetObject* a = AddFlower(1, 100, 400);
  Creature* c = population.Add(2, Creature::OnPlanet(300, 400, 330, world.hge, {}));
  EXPECT_TRUE(c);
  PlanetObject* b = AddFlower(7, 500, 400);

  // Id 3 is free, so the null pointer alone is the reason for the refusal, once for each kind of
  // inhabitant.
  EXPECT_EQ(population.Add(3, std::unique_ptr<PlanetObject>()), nullptr);
  EXPECT_EQ(population.Add(3, std::unique_ptr<Creature>()), nullptr);
  // A refused inhabitant goes with its pointer (the sanitizer build would see it leak).
  EXPECT_EQ(
      population.Add(7, std::make_unique<PlanetObject>(FlowerTexture(), Flower(), 0, 0, world.hge)),
      nullptr);
  EXPECT_EQ(population.Count(), 3);

  EXPECT_EQ(population.MaxId(), 7);
  EXPECT_EQ(population.FindCreature(2), c);
  // Id 1 exists but belongs to an object; asking for it as a creature gives null just as the
  // absent id 99 does.
  EXPECT_EQ(population.FindCreature(1), nullptr);
  EXPECT_EQ(population.FindCreature(99), nullptr);
  EXPECT_EQ(population.FindObject(7), b);
  ASSERT_NE(population.Find(1), nullptr);
  EXPECT_EQ(population.Find(1)->kind, KindObject);

  const PopulationEntry* e = population.FirstObject();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->AsObject(), a);
  // The step goes from id 1 to id 7 and passes over the creature with id 2 that was added between
  // them.
  e = population.NextObject(e);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->AsObject(), b);
  EXPECT_EQ(population.NextObject(e), nullptr);

  population.Remove(42);
  EXPECT_EQ(population.Count(), 3);
  population.Remove(7);
  EXPECT_EQ(population.Find(7), nullptr);
  // The highest id is that of the inhabitants still present: with 7 gone it falls back to 2.
  EXPECT_EQ(population.MaxId(), 2);
}

// The flowers share one kind, so their heights decide the depth: 500, 340 and 420 for ids 1, 2 and
// 3 give the order 2, 3, 1. The update reorders the entries themselves, which is why the list can
// be read directly.
TEST_F(PopulationTest, DrawnBackToFrontByTheBottomOfTheFeet) {
  AddFlower(1, 100, 500);
  AddFlower(2, 300, 340);
  AddFlower(3, 500, 420);
  world.Frames(1);
  std::vector<int> order;
  for (const PopulationEntry& e : population.entries) order.push_back(e.id);
  EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
  // Drawing follows: the quads come top of the screen first.
  world.Frames(1);
  const std::vector<hgeQuad>& quads = world.hge->Debug_SceneQuads();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_LT(quads[0].v[0].y, quads[1].v[0].y);
  EXPECT_LT(quads[1].v[0].y, quads[2].v[0].y);
}

TEST_F(PopulationTest, ADragDroppedWhereTheFeetFitStaysWithItsNewScale) {
  population.editable = true;
  PlanetObject* o = AddFlower(1, 300, 400);
  world.Frames(1);
  float oldScale = o->scale.y;
  // This point lies 30 pixels right of and below the sprite's corner, and the drag has to keep
  // that spot under the mouse.
  Press(330, 430);
  EXPECT_EQ(held, 1);
  EXPECT_FLOAT_EQ(o->spriteRect.x1, 300) << "grabbing does not move the sprite";
  EXPECT_FLOAT_EQ(o->spriteRect.y1, 400);
  MoveTo(430, 520);
  EXPECT_EQ(held, 1);
  // White means untinted: the feet would fit here, so letting go will keep the place.
  EXPECT_EQ(o->animation->GetColor(), 0xFFFFFFFFu);
  Release();
  EXPECT_EQ(held, -1);
  EXPECT_FALSE(o->dragging);
  // The grabbed point is where the mouse let go, and the scale is that of the new height.
  EXPECT_NEAR(o->spriteRect.x1 + o->scale.x * o->anchor.x, 430, 0.01);
  // The anchor is measured in unscaled sprite pixels, so it is multiplied by the new scale to find
  // the grabbed point on screen.
  EXPECT_NEAR(o->spriteRect.y1 + o->scale.y * o->anchor.y, 520, 0.01);
  EXPECT_GT(o->scale.y, oldScale);
  EXPECT_NEAR(o->scale.y, o->ScaleAt(o->spriteRect.y1), 0.01);
  // Still there a second later.
  float x = o->spriteRect.x1;
  world.Frames(60);
  EXPECT_NEAR(o->spriteRect.x1, x, 0.01);
}

TEST_F(PopulationTest, ADragThatCannotBeDroppedShowsRedAndGoesBack) {
  population.editable = true;
  PlanetObject* o = AddFlower(1, 300, 400);
  PlanetObject* other = AddFlower(2, 500, 450);
  world.Frames(1);
  const hgeRect start = o->spriteRect;
  const float startScale = o->scale.y;

  struct Case {
    const char* where;
    float x, y;  // where the grab point (30, 30 pixels into the sprite) is let go
  };
  // The last case aims feet at feet: the grab point is put above the other flower's feet because
  // the dragged one's own feet hang below the point it is held by.
  const Case cases[] = {
      {"feet above the live area", 400, 200},
      {"feet half over the right edge", 790, 450},
      {"feet wholly out of the window", 2000, 2000},
      {"on the other flower's feet", other->footRect.x1 + 18, other->footRect.y1 - 28},
  };
  // The cases share one flower. Each press aims at the starting place, so a case only works if the
  // one before it brought the flower back.
  for (const Case& c : cases) {
    Press(start.x1 + 30, start.y1 + 30);
    ASSERT_EQ(held, 1) << c.where;
    MoveTo(c.x, c.y);
    world.Frames(1);
    EXPECT_EQ(o->animation->GetColor(), 0xFFFF0000u) << c.where;
    // Only the first and last cases have x below 700. For them this confirms the cause of the red:
    // either the grab point is above 300 or the two pairs of feet really overlap.
    if (c.x < 700) {
      EXPECT_TRUE(o->footRect.Intersect(&other->footRect) || c.y < 300) << c.where;
    }
    Release();
    EXPECT_EQ(held, -1) << c.where;
    EXPECT_NEAR(o->spriteRect.x1, start.x1, 0.01) << c.where;
    EXPECT_NEAR(o->spriteRect.y1, start.y1, 0.01) << c.where;
    EXPECT_NEAR(o->scale.y, startScale, 1e-4) << c.where;
    EXPECT_EQ(o->animation->GetColor(), 0xFFFFFFFFu) << c.where;
  }
}

// The release elsewhere must not use up the ignored click. The press on the flower does that, and
// the following press and release then work as an ordinary drag.
TEST_F(PopulationTest, TheClickThatBoughtAnObjectDoesNotDragIt) {
  population.editable = true;
  PlanetObject* o = AddFlower(1, 300, 400);
  world.Frames(1);
  o->IgnoreNextClick();
  world.Input("release left");  // the end of the buying click, elsewhere
  Press(330, 430);
  EXPECT_EQ(held, -1) << "the next press on it is ignored";
  world.Input("release left");
  Press(330, 430);
  EXPECT_EQ(held, 1) << "the press after that grabs it";
  MoveTo(430, 500);
  Release();
  EXPECT_EQ(held, -1) << "and its release drops it";
  EXPECT_NEAR(o->spriteRect.x1 + o->scale.x * o->anchor.x, 430, 0.01);
}

TEST_F(PopulationTest, ThePressGrabsTheFrontOneOnlyWhileEditableAndActive) {
  PlanetObject* back = AddFlower(1, 300, 400);
  PlanetObject* front = AddFlower(2, 310, 410);
  world.Frames(1);
  // The point is inside both sprites, 40 pixels into the back one and 30 into the front one, so
  // the choice between them depends on depth and state, not on where the mouse is.
  Press(340, 440);
  EXPECT_EQ(held, -1) << "not editable";
  world.Input("release left");

  population.editable = true;
  Press(340, 440);
  EXPECT_EQ(held, 2);
  EXPECT_TRUE(front->dragging);
  EXPECT_FALSE(back->dragging);
  Release();

  front->SetActive(false);
  Press(340, 440);
  EXPECT_EQ(held, 1) << "an inactive one is passed over";
  Release();
}

TEST_F(PopulationTest, ALoopingObjectNeverStops) {
  PlanetObject* o = AddFlower(1, 300, 400);
  ASSERT_EQ(o->info.randomDelay, 0);
  std::set<int> seen;
  int wraps = 0, last = 0;
  for (int i = 0; i < 600; ++i) {
    world.Frames(1);
    int f = o->animation->GetFrame();
    // A frame number lower than the last one means the animation has started again.
    if (f < last) ++wraps;
    last = f;
    seen.insert(f);
    EXPECT_TRUE(o->animation->IsPlaying());
  }
  EXPECT_EQ(static_cast<int>(seen.size()), o->info.frameCount);
  EXPECT_GE(wraps, 5);
}

TEST_F(PopulationTest, AnObjectWithPausesRestsOnFrameZeroBetweenPasses) {
  ObjectInfo kind = world.Planet(0).objects.at(1);  // the mushroom: 8 frames in 0.8 s
  ASSERT_NE(kind.randomDelay, 0);
  // Equal bounds take the chance out of the pause, so the passes fall at times that can be worked
  // out. `kind` is a copy; the planet's own entry keeps its delays.
  kind.delayMin = kind.delayMax = 1.0f;
  HTEXTURE tex = world.Objects(0)->GetTexture(kind.texName.c_str());
  PlanetObject* o =
      population.Add(1, std::make_unique<PlanetObject>(tex, kind, 300, 400, world.hge));
  ASSERT_TRUE(o);
  // First pass after 1 s, the next 1 + 2 x 0.8 s later; frame 0 in between.
  std::vector<int> frames;
  for (int i = 0; i < 60 * 5; ++i) {
    world.Frames(1);
    frames.push_back(o->animation->GetFrame());
  }
  // Tells whether a frame other than 0 was showing in the span, the end excluded. Seconds become
  // indexes at 60 frames each, so 1.0 to 1.8 reads entries 60 to 107.
  auto movingIn = [&](float from, float to) {
    for (int i = static_cast<int>(from * 60); i < static_cast<int>(to * 60); ++i)
      if (frames[i] != 0) return true;
    return false;
  };
  EXPECT_FALSE(movingIn(0, 0.98f));
  EXPECT_TRUE(movingIn(1.0f, 1.8f));
  // The second pass starts at 1 + 1 + 1.6 = 3.6 s and lasts until 4.4 s. The quiet spans stop or
  // start a little away from those moments to allow for a frame of rounding.
  EXPECT_FALSE(movingIn(1.9f, 3.55f));
  EXPECT_TRUE(movingIn(3.6f, 4.4f));
  EXPECT_FALSE(movingIn(4.5f, 5.0f));
}

TEST_F(PopulationTest, AnObjectWithoutTextureIsKeptButNotDrawn) {
  PlanetObject* o =
      population.Add(1, std::make_unique<PlanetObject>(0, Flower(), 300, 400, world.hge));
  ASSERT_TRUE(o);
  world.Frames(2);
  EXPECT_TRUE(world.hge->Debug_SceneQuads().empty());
  o->SetVisible(false);
  PlanetObject* shown = population.Add(
      2, std::make_unique<PlanetObject>(FlowerTexture(), Flower(), 300, 400, world.hge));
  ASSERT_TRUE(shown);
  // This one has a texture, so only its being hidden can keep the scene empty.
  shown->SetVisible(false);
  world.Frames(2);
  EXPECT_TRUE(world.hge->Debug_SceneQuads().empty()) << "invisible ones draw nothing";
}

TEST_F(PopulationTest, RandomPlacementFindsAFreePlaceOrSaysSo) {
  Creature* c = population.Add(1, Creature::OnPlanet(800, 600, 330, world.hge, {}));
  ASSERT_TRUE(c);
  AddFlower(2, 300, 400);
  world.Frames(1);
  // The creature starts with its sprite's corner at the bottom right of the window, so being
  // allowed to stay does not help and a place has to be searched for.
  EXPECT_TRUE(population.PlaceAtRandom(1, true));
  EXPECT_TRUE(c->InsideLiveArea());
  EXPECT_GE(c->footRect.x1, 0);
  EXPECT_LE(c->footRect.y2, 600);
  hgeRect placed = c->spriteRect;
  EXPECT_TRUE(population.PlaceAtRandom(1, true));
  EXPECT_FLOAT_EQ(c->spriteRect.x1, placed.x1) << "already inside: stays";

  // A live area the feet cannot fit in: bounded, and put at the bottom centre.
  ObjectInfo wide = Flower();
  // Only 20 pixels wide, narrower than the feet, so no try can succeed and the search ends after
  // its 50 tries. The fallback centres the feet at (390 + 410) / 2 = 400, with their bottom one
  // pixel above 600.
  wide.liveArea = hgeRect(390, 330, 410, 600);
  PlanetObject* o =
      population.Add(3, std::make_unique<PlanetObject>(FlowerTexture(), wide, 0, 0, world.hge));
  ASSERT_TRUE(o);
  EXPECT_FALSE(population.PlaceAtRandom(3, false, 50));
  EXPECT_NEAR((o->footRect.x1 + o->footRect.x2) / 2, 400, 0.01);
  EXPECT_NEAR(o->footRect.y2, 599, 0.01);
  EXPECT_FALSE(population.PlaceAtRandom(99, false));
}

}  // namespace
