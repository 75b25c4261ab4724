// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/SavedPopulation.h"

#include <algorithm>
#include <climits>

#include "platform/hge.h"
#include "platform/hgeResourceManager.h"
#include "world/Creature.h"
#include "world/InhabitantGeometry.h"
#include "world/LookCatalogue.h"
#include "world/PlanetCatalogue.h"
#include "world/PlanetObject.h"
#include "world/Population.h"

// Converts between a planet's saved record and its live inhabitants. LoadPopulation walks the
// record, passes each entry through the two factories and hands the results to the Population,
// which owns them. It also fills two side lists: a look record per creature, and the attributes of
// objects it could not build. SavePopulation needs both lists together with the population,
// because it takes positions from the live inhabitants and looks from the creature records, joined
// by id.
std::unique_ptr<PlanetObject> MakePlanetObject(const PlanetInfo& planet, int kind, float x, float y,
                                               hgeResourceManager* objectResources, HGE* hge) {
  const ObjectInfo* info = planet.Object(kind);
  if (!info) {
    hge->System_Log("Объект неизвестного вида %i на планете \"%s\" пропущен", kind,
                    planet.name.c_str());
    return nullptr;
  }
  HTEXTURE tex = objectResources ? objectResources->GetTexture(info->texName.c_str()) : 0;
  return std::make_unique<PlanetObject>(tex, *info, SaneCoordinate(x), SaneCoordinate(y), hge);
}

std::unique_ptr<Creature> MakeCreature(const std::string& code, float x, float y,
                                       const PlanetInfo& planet, const LookCatalogue& looks,
                                       HGE* hge) {
  std::vector<HTEXTURE> textures;
  looks.LookTextures(code, nullptr, textures);
  std::unique_ptr<Creature> c =
      Creature::OnPlanet(SaneCoordinate(x), SaneCoordinate(y), planet.beginY, hge, textures);
  // The raw text is compared, not the parsed choices, so a differently spelled code keeps the
  // flags OnPlanet gave it.
  if (code == kUndressedLook) {
    c->active = false;
    c->visible = false;
  }
  return c;
}

int NextInhabitantId(const Population& population,
                     const std::vector<CreatureRecord>& creatureRecords) {
  int last = population.MaxId();
  for (const CreatureRecord& r : creatureRecords) last = std::max(last, r.id);
  // With 4 as the population's largest id and 7 as the records', the result is 8; with both empty
  // it is 0, since MaxId gives -1. At INT_MAX adding one would overflow, so INT_MAX itself is
  // returned even though it is taken, and Population::Add refuses an id already present.
  return last < INT_MAX ? last + 1 : INT_MAX;
}

PopulationLoad LoadPopulation(PlanetRecord& record, const PlanetInfo& planet,
                              hgeResourceManager* objectResources, const LookCatalogue& looks,
                              HGE* hge, Population& population,
                              std::vector<CreatureRecord>& creatureRecords,
                              std::vector<UnknownObject>& unknownObjects) {
  PopulationLoad load;
  creatureRecords.clear();
  unknownObjects.clear();

  int id = 1;
  for (bool more = record.FirstObject(); more; more = record.NextObject()) {
    int kind = 0;
    std::unique_ptr<PlanetObject> object;
    if (record.ObjectKind(&kind)) {
      object =
          MakePlanetObject(planet, kind, record.ObjectX(), record.ObjectY(), objectResources, hge);
    } else {
      // This text hides the numeric id of the outer scope, so the counter is untouched here.
      std::string id = "(нет)";
      for (const auto& [name, value] : record.ObjectAttributes())
        if (name == "Id") id = "\"" + value + "\"";
      hge->System_Log("Объект с нечитаемым видом %s на планете \"%s\" пропущен", id.c_str(),
                      planet.name.c_str());
    }
    if (!object) {
      // Skipping leaves the id counter alone: a known, an unknown and a known object get ids 1,
      // none and 2.
      unknownObjects.push_back({record.ObjectAttributes()});
      ++load.unknownObjects;
      continue;
    }
    if (population.Add(id, std::move(object))) {
      ++id;
      ++load.objects;
    }
  }

  // This has to come before the creature loop, which then loads the reserve like any saved
  // creature, with its own id and CreatureRecord.
  if (record.CreatureCount() == 0) {
    record.AddCreature(kUndressedLook, 0, 0);
    load.reserveAdded = true;
  }
  // Read once the objects are in: three objects make the first creature 4, and no objects make it
  // 0.
  id = population.MaxId() + 1;
  for (bool more = record.FirstCreature(); more; more = record.NextCreature()) {
    CreatureRecord r;
    r.code = record.CreatureTexName();
    r.choices = ParseLookCode(r.code);
    std::unique_ptr<Creature> c =
        MakeCreature(r.code, record.CreatureX(), record.CreatureY(), planet, looks, hge);
    // Ids are consecutive past every one in use, so only a population that was not empty could
    // have one taken; step past it rather than lose the creature.
    while (population.Find(id)) ++id;
    population.Add(id, std::move(c));
    r.id = id++;
    creatureRecords.push_back(std::move(r));
    ++load.creatures;
  }
  return load;
}

void SavePopulation(const Population& population,
                    const std::vector<CreatureRecord>& creatureRecords,
                    const std::vector<UnknownObject>& unknownObjects, PlanetRecord& record) {
  record.ClearObjects();
  for (const PopulationEntry* e = population.FirstObject(); e; e = population.NextObject(e)) {
    const PlanetObject* object = e->AsObject();
    record.AddObject(object->info.id, object->spriteRect.x1, object->spriteRect.y1);
  }
  // Unknown objects go last, so a saved order of known, unknown, known comes back as known, known,
  // unknown.
  for (const UnknownObject& u : unknownObjects) record.AddObjectAsRead(u.attributes);

  record.ClearCreatures();
  // The records drive this loop, so a creature added to the population without a CreatureRecord is
  // not written.
  for (const CreatureRecord& r : creatureRecords) {
    const Creature* c = population.FindCreature(r.id);
    float x = c ? c->spriteRect.x1 : 0, y = c ? c->spriteRect.y1 : 0;
    record.AddCreature(FormatLookCode(r.choices), x, y);
  }
}
