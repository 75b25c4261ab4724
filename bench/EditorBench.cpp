// SPDX-License-Identifier: GPL-3.0-or-later
// The world editor and the shop, headless, over the built game folder: one whole frame of the
// planet with the editor (or the shop) open, against the planet alone, on a planet with 50
// objects and 10 creatures; and buying an object, or placing a new creature, on a planet that
// already holds 500 objects.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/EditorSaves.h"
#include "editor/EditorWorld.h"
#include "editor/ShopPanel.h"
#include "world/Creature.h"
#include "world/PlanetObject.h"

namespace {

using editor_test::EditorWorld;

// Objects of every kind spread over the ground, dressed creatures and the reserve.
std::string CrowdedSave(int objects, int creatures) {
  std::string o, c;
  for (int i = 0; i < objects; ++i)
    o += editor_test::SavedObject(i % 9, static_cast<float>((i * 137) % 700),
                                  330.0f + static_cast<float>((i * 53) % 180));
  const char* looks[] = {"1_1_1_1_1_", "2_3_5_7_2_", "3_2_16_10_3_", "4_4_9_2_1_", "5_1_3_8_2_"};
  for (int i = 0; i + 1 < creatures; ++i)
    c += editor_test::SavedCreature(looks[i % 5], static_cast<float>(60 + 70 * i),
                                    380.0f + static_cast<float>((i * 31) % 150));
  c += editor_test::SavedCreature("0_0_0_0_0_", 0, 0);
  return editor_test::SaveOf(1000000, o, c);
}

enum class Open { Planet, Editor, Shop };

void RunFrames(benchmark::State& state, Open what) {
  EditorWorld world(CrowdedSave(50, 10));
  if (what == Open::Planet) {
    world.screen = std::make_unique<PlanetScreen>(world.data.get(), world.hge,
                                                  *world.data->Planets()->Planet(0));
    world.Seconds(1.2f);
  } else {
    world.OpenPlanetEditor();
  }
  if (what == Open::Shop) {
    world.Click(editor_test::kShopButton.x, editor_test::kShopButton.y);
    world.Seconds(1.2f);
  }
  int frame = 0;
  for (auto _ : state) {
    // The pointer wanders over the panel or the variants, so hovering is part of the cost.
    if (++frame % 10 == 0) {
      std::string move = "move " + std::to_string(40 + frame % 700) + " " +
                         std::to_string(what == Open::Shop ? 150 + frame % 350 : 520);
      world.hge->Debug_InjectInput(move.c_str());
    }
    world.hge->Debug_RunFrame();
  }
  state.counters["inhabitants"] = world.People().Count();
}

void BM_PlanetFrameAlone(benchmark::State& state) {
  RunFrames(state, Open::Planet);
}
BENCHMARK(BM_PlanetFrameAlone)->Unit(benchmark::kMicrosecond);

void BM_PlanetFrameWithEditor(benchmark::State& state) {
  RunFrames(state, Open::Editor);
}
BENCHMARK(BM_PlanetFrameWithEditor)->Unit(benchmark::kMicrosecond);

void BM_PlanetFrameWithShop(benchmark::State& state) {
  RunFrames(state, Open::Shop);
}
BENCHMARK(BM_PlanetFrameWithShop)->Unit(benchmark::kMicrosecond);

// What buying adds to the planet: the object made, added and put at a free place; it is taken
// away again so the planet keeps its 500.
void BM_BuyObjectAmong500(benchmark::State& state) {
  EditorWorld world(CrowdedSave(500, 10));
  world.OpenEditorAlone();
  Population& people = world.People();
  hgeResourceManager* objects = world.data->Resources(world.planet.resObject);
  int kind = 0;
  for (auto _ : state) {
    int id = NextInhabitantId(people, world.records);
    people.Add(id, MakePlanetObject(world.planet, kind, 400, 500, objects, world.hge));
    benchmark::DoNotOptimize(people.PlaceAtRandom(id, false));
    people.Remove(id);
    kind = (kind + 1) % world.planet.ObjectCount();
  }
  state.counters["objects"] = people.Count();
}
BENCHMARK(BM_BuyObjectAmong500)->Unit(benchmark::kMicrosecond);

// A creature's body bought on the same planet: it must also keep clear of every other foot.
void BM_PlaceNewCreatureAmong500(benchmark::State& state) {
  EditorWorld world(CrowdedSave(500, 10));
  world.OpenEditorAlone();
  Population& people = world.People();
  int id = world.records.back().id;  // the reserve, off the ground at (0, 0)
  Creature* c = people.FindCreature(id);
  int fallbacks = 0;
  for (auto _ : state) {
    c->PlaceTopLeft(0, 0);
    fallbacks += !people.PlaceAtRandom(id, true);
  }
  state.counters["fallbacks"] = fallbacks;
}
BENCHMARK(BM_PlaceNewCreatureAmong500)->Unit(benchmark::kMicrosecond);

}  // namespace
