// SPDX-License-Identifier: GPL-3.0-or-later
// The population finds what touches an inhabitant through a grid of its feet instead of
// looking at every pair. These tests hold the grid's answers to the plain look at every pair on
// seeded random planets of many sizes, as the planet changes between frames: inhabitants
// bought, dragged, moved by hand, thrown away, held, mirrored or lost far off by a broken save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "world/Creature.h"
#include "world/PlanetObject.h"
#include "world/Population.h"
#include "world/WorldHarness.h"

namespace {

using world_test::World;

// One inhabitant as the random planet has it, made the same way into each twin population.
struct Spec {
  int id;
  int kind;  // an object kind of the grass planet, or -1 for a creature
  float x, y;
};

class PopulationIndexTest : public ::testing::Test {
 protected:
  Spec RandomSpec(int id) {
    std::uniform_real_distribution<float> u(0, 1);
    Spec s{id, -1, 0, 0};
    int kinds = world.Planet(0).ObjectCount();
    if (u(rng) >= creatureShare) s.kind = std::uniform_int_distribution<int>(0, kinds - 1)(rng);
    // Mostly on the ground; some beyond its edges, some so high that the scale is negative.
    float where = u(rng);
    if (crowded) {
      // All on one spot, where every feet meets many others.
      s.x = std::uniform_real_distribution<float>(300, 380)(rng);
      s.y = std::uniform_real_distribution<float>(400, 430)(rng);
    } else if (where < 0.9f) {
      s.x = std::uniform_real_distribution<float>(-40, 780)(rng);
      s.y = std::uniform_real_distribution<float>(250, 560)(rng);
    } else if (where < 0.95f) {
      s.x = std::uniform_real_distribution<float>(-900, 1700)(rng);
      s.y = std::uniform_real_distribution<float>(-400, 1200)(rng);
    } else {
      s.x = std::uniform_real_distribution<float>(0, 800)(rng);
      s.y = std::uniform_real_distribution<float>(-300, -100)(rng);
    }
    return s;
  }

  void Make(Population& p, const Spec& s) {
    if (s.kind < 0) {
      ASSERT_TRUE(p.Add(s.id, Creature::OnPlanet(s.x, s.y, 330, world.hge, {})));
      return;
    }
    const ObjectInfo& info = world.Planet(0).objects.at(s.kind);
    HTEXTURE tex = world.Objects(0)->GetTexture(info.texName.c_str());
    ASSERT_TRUE(p.Add(s.id, std::make_unique<PlanetObject>(tex, info, s.x, s.y, world.hge)));
  }

  void Add(const Spec& s) {
    Make(indexed, s);
    Make(plain, s);
  }

  // The same change to both twins.
  template <class Change>
  void Both(int id, Change change) {
    for (Population* p : {&indexed, &plain}) {
      const PopulationEntry* e = p->Find(id);
      ASSERT_NE(e, nullptr) << id;
      change(*e->inhabitant);
    }
  }

  // Buys, drags, moves by hand, throws away; one random change of the planet between frames.
  void Change() {
    std::uniform_real_distribution<float> u(0, 1);
    float what = u(rng);
    int count = indexed.Count();
    if (count == 0 || what < 0.25f) {
      Add(RandomSpec(nextId++));
      return;
    }
    int id = indexed.entries[std::uniform_int_distribution<int>(0, count - 1)(rng)].id;
    if (what < 0.4f) {
      indexed.Remove(id);
      plain.Remove(id);
    } else if (what < 0.7f) {
      Spec s = RandomSpec(id);
      Both(id, [&](Inhabitant& who) {
        who.position = {s.x, s.y};
        who.UpdateGeometry();
      });
    } else if (what < 0.85f) {
      // Held and dragged some way: the held inhabitant is blocked by feet, as creatures are.
      float dx = std::uniform_real_distribution<float>(-200, 200)(rng);
      float dy = std::uniform_real_distribution<float>(-100, 100)(rng);
      for (Population* p : {&indexed, &plain})
        for (PopulationEntry& e : p->entries) e.inhabitant->holdState = 0;
      Both(id, [&](Inhabitant& who) {
        who.holdState = Inhabitant::kHeld;
        who.dragOffset = {dx, dy};
        who.UpdateGeometry();
      });
    } else if (what < 0.9f) {
      Both(id, [](Inhabitant& who) {
        who.position.y = std::numeric_limits<float>::quiet_NaN();  // a broken save
        who.UpdateGeometry();
      });
    } else {
      for (Population* p : {&indexed, &plain})
        for (PopulationEntry& e : p->entries) e.inhabitant->holdState = 0;
    }
  }

  // What the look at every pair gives: the held inhabitant and every creature against every
  // other inhabitant's feet.
  static void CollideEveryPair(Population& p) {
    std::vector<hgeRect> feet;
    for (const PopulationEntry& e : p.entries) feet.push_back(e.inhabitant->footRect);
    bool heldDone = false;
    for (size_t i = 0; i < p.entries.size(); ++i) {
      const PopulationEntry& e = p.entries[i];
      bool held = !heldDone && e.inhabitant->Held();
      heldDone = heldDone || held;
      if (!held && e.kind != KindCreature) continue;
      for (size_t j = 0; j < feet.size(); ++j)
        if (j != i) e.inhabitant->Collide(feet[j]);
    }
  }

  static void ExpectSameFlags(const Population& a, const Population& b) {
    ASSERT_EQ(a.Count(), b.Count());
    for (size_t i = 0; i < a.entries.size(); ++i) {
      const Inhabitant& x = *a.entries[i].inhabitant;
      const Inhabitant& y = *b.entries[i].inhabitant;
      ASSERT_EQ(a.entries[i].id, b.entries[i].id) << "entry " << i;
      for (int f = 0; f < 5; ++f)
        ASSERT_EQ(x.edgeFlags[f], y.edgeFlags[f]) << "id " << a.entries[i].id << " flag " << f;
    }
  }

  void Furnish(int count, uint32_t seed) {
    rng.seed(seed);
    indexed.entries.clear();
    plain.entries.clear();
    nextId = 1;
    for (int i = 0; i < count; ++i) Add(RandomSpec(nextId++));
  }

  World world;
  std::mt19937 rng;
  float creatureShare = 0.3f;
  bool crowded = false;
  Population indexed, plain;
  int nextId = 1;
};

// Sizes, and how many of the inhabitants are creatures: a planet of objects with a creature or
// two is asked pair by pair, one with more creatures through the grid.
struct Planet {
  int size;
  float creatures;
  bool crowded = false;
};
const Planet kPlanets[] = {
    {0, 0.3f},   {1, 0.3f},        {2, 0.3f},          {7, 0.3f},         {60, 0.3f},
    {400, 0.3f}, {2500, 0.3f},     {300, 0.0f},        {3000, 0.002f},    {2000, 0.01f},
    {200, 1.0f}, {40, 0.1f, true}, {600, 0.01f, true}, {600, 0.3f, true},
};

TEST_F(PopulationIndexTest, CollisionsAreThoseOfEveryPairAsThePlanetChanges) {
  for (const Planet& planet : kPlanets) {
    for (uint32_t seed : {1u, 2u}) {
      int size = planet.size;
      SCOPED_TRACE(::testing::Message() << size << " inhabitants, " << planet.creatures
                                        << " of them creatures, seed " << seed);
      creatureShare = planet.creatures;
      crowded = planet.crowded;
      Furnish(size, seed);
      for (int round = 0; round < 12; ++round) {
        for (int k = 0; k < 1 + size / 20; ++k) Change();
        for (Population* p : {&indexed, &plain})
          for (PopulationEntry& e : p->entries) {
            e.inhabitant->ClearEdgeFlags();
            e.inhabitant->TestLiveArea();
          }
        indexed.TestCollisions();
        CollideEveryPair(plain);
        ExpectSameFlags(indexed, plain);
        if (HasFatalFailure()) return;
      }
    }
  }
}

TEST_F(PopulationIndexTest, DepthOrderAndWalkingAreThoseOfAStableSortAndEveryPair) {
  // Whole play-mode frames on one twin, the old steps spelt out on the other: the same order,
  // flags, positions and choices frame after frame, with the planet changing between them.
  for (const Planet& planet : {Planet{3, 0.3f}, Planet{60, 0.3f}, Planet{400, 0.3f},
                               Planet{1500, 0.3f}, Planet{2000, 0.002f}}) {
    int size = planet.size;
    SCOPED_TRACE(::testing::Message() << size << " inhabitants");
    creatureShare = planet.creatures;
    Furnish(size, 11);
    for (int frame = 0; frame < 40; ++frame) {
      if (frame % 4 == 0) Change();
      world.hge->Random_Seed(frame);
      indexed.Update(1.0f / 30, false);
      world.hge->Random_Seed(frame);
      for (PopulationEntry& e : plain.entries) e.inhabitant->ClearEdgeFlags();
      auto depth = [](const PopulationEntry& e) {
        float y = e.inhabitant->footRect.y2;
        return std::isnan(y) ? std::numeric_limits<float>::infinity() : y;
      };
      std::stable_sort(
          plain.entries.begin(), plain.entries.end(),
          [&](const PopulationEntry& a, const PopulationEntry& b) { return depth(a) < depth(b); });
      for (PopulationEntry& e : plain.entries) e.inhabitant->TestLiveArea();
      CollideEveryPair(plain);
      for (PopulationEntry& e : plain.entries) e.inhabitant->UpdateGeometry();
      for (PopulationEntry& e : plain.entries) {
        Creature* c = e.AsCreature();
        if (c && c->active) c->Step(1.0f / 30);
      }
      ExpectSameFlags(indexed, plain);
      for (size_t i = 0; i < plain.entries.size(); ++i) {
        const Inhabitant& x = *indexed.entries[i].inhabitant;
        const Inhabitant& y = *plain.entries[i].inhabitant;
        if (std::isnan(y.position.y)) continue;
        ASSERT_EQ(x.position.x, y.position.x);
        ASSERT_EQ(x.position.y, y.position.y);
        if (const Creature* c = indexed.entries[i].AsCreature()) {
          const Creature* d = plain.entries[i].AsCreature();
          ASSERT_EQ(c->action, d->action);
          ASSERT_EQ(c->targetAngle, d->targetAngle);
        }
      }
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(PopulationIndexTest, AFreePlaceIsTheOneEveryPairWouldFind) {
  // Objects and creatures bought into the planet, with and without a panel over part of it,
  // and ones already standing that may stay: the place found, and whether one was, are those
  // of the search that asks every other inhabitant's feet.
  const hgeRect panel(0, 480, 800, 600);
  for (const Planet& planet : {Planet{0, 0.3f}, Planet{5, 0.3f}, Planet{80, 0.3f},
                               Planet{600, 0.3f}, Planet{3000, 0.3f}, Planet{300, 0.3f, true}}) {
    SCOPED_TRACE(::testing::Message() << planet.size << " inhabitants");
    creatureShare = planet.creatures;
    crowded = planet.crowded;
    Furnish(planet.size, 23);
    for (int round = 0; round < 8; ++round) {
      Change();
      Spec s = RandomSpec(nextId++);
      Add(s);
      const hgeRect* outOfSight = round % 2 ? &panel : nullptr;
      const int tries = 200;
      for (bool keep : {false, true}) {
        world.hge->Random_Seed(100 + round);
        bool found = indexed.PlaceAtRandom(s.id, keep, tries, outOfSight);
        world.hge->Random_Seed(100 + round);
        const PopulationEntry* e = plain.Find(s.id);
        ASSERT_NE(e, nullptr);
        Inhabitant& who = *e->inhabitant;
        auto kindBlocked = [&](InhabitantGeometry&) {
          if (e->kind != KindCreature && !who.Held()) return;
          for (const PopulationEntry& o : plain.entries)
            if (o.id != s.id) who.Collide(o.inhabitant->footRect);
        };
        auto offEveryFeet = [&](InhabitantGeometry& shape) {
          bool on = outOfSight && shape.footRect.Intersect(outOfSight);
          for (const PopulationEntry& o : plain.entries)
            on = on || (o.id != s.id && shape.footRect.Intersect(&o.inhabitant->footRect));
          if (on) shape.edgeFlags[BlockedDown] = true;
        };
        bool expected = false;
        if (keep) {
          who.ClearEdgeFlags();
          who.TestLiveArea();
          kindBlocked(who);
          expected = who.InsideLiveArea();
        }
        if (!expected) {
          HGE* hge = world.hge;
          auto random = [hge](float lo, float hi) { return hge->Random_Float(lo, hi); };
          expected = SearchFreePlace(who, random, offEveryFeet, tries) ||
                     SearchFreePlace(who, random, kindBlocked, tries);
        }
        EXPECT_EQ(found, expected);
        const Inhabitant& got = *indexed.Find(s.id)->inhabitant;
        ASSERT_EQ(got.position.x, who.position.x);
        ASSERT_EQ(got.position.y, who.position.y);
        for (int f = 0; f < 5; ++f) ASSERT_EQ(got.edgeFlags[f], who.edgeFlags[f]);
      }
    }
  }
}

TEST_F(PopulationIndexTest, PickingIsTheTopmostTheWholeListWouldGive) {
  // Presses, drags and releases all over a crowd; the indexed pick against every inhabitant
  // asked in turn from the front, as the editor asked them.
  int pickedIndexed = -1, pickedPlain = -1;
  world.update = [&](float) {
    pickedIndexed = indexed.Update(0, true);
    pickedPlain = -1;
    if (!plain.editable) return;
    for (auto it = plain.entries.rbegin(); it != plain.entries.rend(); ++it)
      if (it->inhabitant->active && it->inhabitant->HandleDrag()) {
        pickedPlain = it->id;
        break;
      }
  };
  for (int size : {1, 30, 300, 2000}) {
    SCOPED_TRACE(::testing::Message() << size << " inhabitants");
    Furnish(size, 31);
    indexed.editable = plain.editable = true;
    // Some that cannot be taken, some asleep, some that let the next press or release pass.
    std::uniform_real_distribution<float> u(0, 1);
    for (const PopulationEntry& e : indexed.entries) {
      float r = u(rng);
      Both(e.id, [r](Inhabitant& who) {
        who.draggable = r > 0.1f;
        who.active = r < 0.1f || r > 0.2f;
        who.skipPress = r > 0.2f && r < 0.3f;
        who.skipRelease = r > 0.3f && r < 0.4f;
      });
    }
    std::uniform_real_distribution<float> x(0, 800), y(250, 600);
    int picks = 0;
    for (int step = 0; step < 60; ++step) {
      float what = u(rng);
      std::string line = "move " + std::to_string(x(rng)) + " " + std::to_string(y(rng));
      if (what < 0.3f)
        world.Input(line);
      else if (what < 0.6f)
        world.Input("press left");
      else if (what < 0.9f)
        world.Input("release left");
      else
        world.Frames(1);
      ASSERT_EQ(pickedIndexed, pickedPlain) << "step " << step;
      picks += pickedIndexed != -1;
      for (size_t i = 0; i < indexed.entries.size(); ++i) {
        const Inhabitant& a = *indexed.entries[i].inhabitant;
        const Inhabitant& b = *plain.entries[i].inhabitant;
        ASSERT_EQ(a.holdState, b.holdState) << "entry " << i << " step " << step;
        ASSERT_EQ(a.skipPress, b.skipPress);
        ASSERT_EQ(a.skipRelease, b.skipRelease);
        ASSERT_EQ(a.dragOffset.x, b.dragOffset.x);
        ASSERT_EQ(a.position.x, b.position.x);
        ASSERT_EQ(a.anchor.y, b.anchor.y);
      }
    }
    if (size >= 30) {
      EXPECT_GT(picks, 0) << "the mouse took nothing: the comparison proved nothing";
    }
    world.Input("release left");
  }
  world.update = nullptr;
}

}  // namespace
