// Cost of the planet's inhabitants, headless, with the built game's pictures: one play-mode
// update and one drawing of a furnished planet, and opening a planet from its saved record.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/hge.h"
#include "platform/hgeResourceManager.h"
#include "profiles/PlanetRecord.h"
#include "support/TestSupport.h"
#include "world/Creature.h"
#include "world/LookCatalogue.h"
#include "world/PlanetCatalogue.h"
#include "world/PlanetObject.h"
#include "world/Population.h"
#include "world/SavedPopulation.h"

namespace {

// Furnish picks from this list with i % 5, so that divisor has to stay equal to the number of
// codes here.
const char* const kLooks[] = {"1_1_1_1_1_", "2_2_2_2_2_", "3_3_3_3_3_", "4_4_4_4_1_", "5_1_5_5_2_"};

// The engine and the grass planet's resources, with every picture already loaded.
struct Planet {
  Planet()
      : engine(MORPA_GAME_DIR, 1),
        hge(engine.hge),
        planets(std::string(MORPA_GAME_DIR) + "/res/xml_data/planets.xml"),
        creatures("res/creatures.res"),
        looks(&creatures),
        grass(*planets.Planet(0)),
        objects(grass.resObject.c_str()) {
    // Both scripts load their pictures here, before a benchmark reaches its loop; otherwise the
    // first frames measured would also pay for loading them.
    creatures.Precache();
    objects.Precache();
  }

  // A planet record with so many objects and creatures spread over the ground.
  void Furnish(PlanetRecord& record, TiXmlDocument& doc, int objectCount, int creatureCount) {
    // Starts again from an empty planet. The record is bound to the root element of doc, so the
    // caller has to keep doc alive for as long as it uses the record.
    doc.Clear();
    doc.Parse("<Planet Id=\"0\" Name=\"grass\"><Objects/><Creatures/></Planet>");
    record.Bind(doc.RootElement());
    // The kinds are taken in turn, which needs a catalogue with at least one kind: the remainder
    // of a division by zero is undefined.
    for (int i = 0; i < objectCount; ++i)
      record.AddObject(i % grass.ObjectCount(), hge->Random_Float(0, 720),
                       hge->Random_Float(grass.beginY, 500));
    // Looks repeat after five: creature 7 gets kLooks[2], the code 3_3_3_3_3_.
    for (int i = 0; i < creatureCount; ++i)
      record.AddCreature(kLooks[i % 5], hge->Random_Float(0, 700),
                         hge->Random_Float(grass.beginY, 500));
  }

  // Members are built in this order and destroyed in reverse. The engine must come first,
  // creatures before looks, and planets before grass, which refers into it and names the script
  // that objects opens.
  testing_support::HeadlessEngine engine;
  HGE* hge;
  PlanetCatalogue planets;
  hgeResourceManager creatures;
  LookCatalogue looks;
  const PlanetInfo& grass;
  hgeResourceManager objects;
};

// Fills the population by way of a saved record, as opening a planet does. The document and the
// records end with this function; only the population goes back to the caller.
void Populate(Planet& planet, Population& population, int objectCount, int creatureCount) {
  TiXmlDocument doc;
  PlanetRecord record;
  planet.Furnish(record, doc, objectCount, creatureCount);
  std::vector<CreatureRecord> records;
  std::vector<UnknownObject> unknown;
  LoadPopulation(record, planet.grass, &planet.objects, planet.looks, planet.hge, population,
                 records, unknown);
  // Creatures start on free ground, as the shop puts them.
  for (const CreatureRecord& r : records) population.PlaceAtRandom(r.id, false);
}

void BM_PlanetFrame(benchmark::State& state) {
  Planet planet;
  // Declared after planet, so it is destroyed first, while the engine and the pictures still
  // exist.
  Population population;
  Populate(planet, population, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const float dt = 1.0f / 60;
  HGE* hge = planet.hge;
  for (auto _ : state) {
    population.Update(dt, false);
    hge->Gfx_BeginScene();
    hge->Gfx_Clear(0xFF000000);  // the opaque sky, so the headless scene keeps one frame
    population.Render(dt);
    hge->Gfx_EndScene();
  }
  // Read once after the loop, so the counter describes the last scene and not a sum over frames.
  state.counters["quads"] = static_cast<double>(hge->Debug_SceneQuads().size());
}
BENCHMARK(BM_PlanetFrame)->Args({50, 10})->Args({500, 100})->Unit(benchmark::kMicrosecond);

void BM_PlanetUpdateOnly(benchmark::State& state) {
  Planet planet;
  Population population;
  Populate(planet, population, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) population.Update(1.0f / 60, false);
}
BENCHMARK(BM_PlanetUpdateOnly)->Args({50, 10})->Args({500, 100})->Unit(benchmark::kMicrosecond);

void BM_OpenPlanetFromSave(benchmark::State& state) {
  Planet planet;
  TiXmlDocument doc;
  PlanetRecord record;
  // The record is made once, outside the loop, so the time is that of loading alone.
  planet.Furnish(record, doc, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::vector<CreatureRecord> records;
  std::vector<UnknownObject> unknown;
  for (auto _ : state) {
    auto population = std::make_unique<Population>();
    LoadPopulation(record, planet.grass, &planet.objects, planet.looks, planet.hge, *population,
                   records, unknown);
    benchmark::DoNotOptimize(population->Count());
    // The population is destroyed with the clock stopped. Left to the end of the iteration, its
    // destructor would count as part of opening the planet.
    state.PauseTiming();
    population.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenPlanetFromSave)->Args({50, 10})->Unit(benchmark::kMillisecond);

}  // namespace
