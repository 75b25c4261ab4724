// SPDX-License-Identifier: GPL-3.0-or-later
// The planet catalogue: any file is either refused with a reason (and the player told) or gives
// at least the three planets the planet change screen shows, with numbers the world can compute
// with.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "world/PlanetCatalogue.h"

namespace {

// std::isfinite turns down NaN as well as both infinities, so one test covers each value that
// would spoil later arithmetic.
void Finite(float v, const std::string& what) {
  fuzzing::Expect(std::isfinite(v), what + " is not a finite number");
}

// The corners are tested one by one under the same text; whether x1 lies before x2 is not asked.
void FiniteRect(const hgeRect& r, const std::string& what) {
  Finite(r.x1, what);
  Finite(r.y1, what);
  Finite(r.x2, what);
  Finite(r.y2, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzing::Expect;
  fuzzing::ScopedEngine engine;
  HGE* hge = engine.Get();
  const std::string path = fuzzing::Scratch() + "/planets.xml";
  fuzzing::WriteFile(path, std::string(reinterpret_cast<const char*>(data), size));
  // Counted before the catalogue is built, so the checks below see only the boxes its loading
  // adds.
  const size_t boxes = hge->Debug_MessageBoxes().size();

  PlanetCatalogue catalogue(path);
  // Two bools are compared: loaded must go with an empty error and refused with a reason, and both
  // mixed cases fail.
  Expect(catalogue.Loaded() == catalogue.Error().empty(), "loaded, yet with an error, or neither");
  // Probes the index just before and just past the range, ahead of the Loaded() test, so a refused
  // catalogue must answer null too.
  Expect(catalogue.Planet(-1) == nullptr && catalogue.Planet(catalogue.Count()) == nullptr,
         "a planet outside the catalogue");
  if (!catalogue.Loaded()) {
    // Exactly one box: silence fails, and so does telling the player twice.
    Expect(hge->Debug_MessageBoxes().size() == boxes + 1, "a refused catalogue told nobody");
    return 0;
  }
  Expect(hge->Debug_MessageBoxes().size() == boxes, "a usable catalogue showed a box");
  Expect(catalogue.Count() >= PlanetCatalogue::kPlanetCount, "fewer planets than the screen shows");
  for (int i = 0; i < catalogue.Count(); ++i) {
    const PlanetInfo* p = catalogue.Planet(i);
    Expect(p != nullptr, "a planet inside the catalogue is missing");
    // Planets from kPlanetCount on may be empty, but their numbers are still checked below.
    if (i < PlanetCatalogue::kPlanetCount) Expect(!p->empty, "a shown planet is empty");
    const std::string what = "planet " + std::to_string(i);
    Finite(p->beginY, what + " begin_y");
    Finite(p->scaleMin, what + " scale_min");
    // With no object kinds the second probe is Object(0), and the loop below does not run.
    Expect(p->Object(-1) == nullptr && p->Object(p->ObjectCount()) == nullptr,
           "an object kind outside the list");
    for (int k = 0; k < p->ObjectCount(); ++k) {
      const ObjectInfo* o = p->Object(k);
      const std::string kind = what + " kind " + std::to_string(k);
      Finite(o->time, kind + " time");
      Finite(o->delayMin, kind + " delay_min");
      Finite(o->delayMax, kind + " delay_max");
      FiniteRect(o->liveArea, kind + " live area");
      FiniteRect(o->footTemplate, kind + " foot");
      FiniteRect(o->size, kind + " size");
      FiniteRect(o->scaleRange, kind + " scale");
    }
  }
  return 0;
}
