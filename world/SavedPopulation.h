// SPDX-License-Identifier: GPL-3.0-or-later
// Between a planet's saved objects and creatures (PlanetRecord) and the live Population: what
// the planet screen builds when it opens and writes back when it closes, and the factories the
// world editor and the shop use for new inhabitants.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "profiles/PlanetRecord.h"
#include "world/LookCode.h"

class Creature;
class HGE;
class LookCatalogue;
class PlanetObject;
class Population;
class hgeResourceManager;
struct PlanetInfo;

// A creature's look as the player dressed it. The editor and the shop change choices; choices,
// not code, is what is saved.
struct CreatureRecord {
  int id = 0;  // the creature's id in the Population
  std::string code;
  LookChoices choices;
};

// A saved object whose kind the planet does not have, or whose kind cannot be read at all. It is
// not shown, and it is written back exactly as it was read, every attribute text unchanged, so a
// save edited by hand (or from a catalogue with more kinds) loses nothing.
struct UnknownObject {
  AttributeTexts attributes;
};

struct PopulationLoad {
  int objects = 0;         // objects added
  int unknownObjects = 0;  // saved objects left out
  int creatures = 0;
  bool reserveAdded = false;  // the record had no creature: the undressed one was appended
};

// The object of a kind at (x, y), the top-left corner of its sprite; its texture is the kind's
// texName in objectResources (no manager: not drawn). Null, with one log line naming the kind,
// for a kind that is not a position of planet.objects; the caller leaves the object out.
std::unique_ptr<PlanetObject> MakePlanetObject(const PlanetInfo& planet, int kind, float x, float y,
                                               hgeResourceManager* objectResources, HGE* hge);

// A creature of the planet at (x, y) wearing the look, from the catalogue's own textures. An
// undressed look ("0_0_0_0_0_" exactly) gives a creature that is neither active nor visible.
std::unique_ptr<Creature> MakeCreature(const std::string& code, float x, float y,
                                       const PlanetInfo& planet, const LookCatalogue& looks,
                                       HGE* hge);

// The id for a new inhabitant: past every id in the population and every id a creature record
// names, so a record whose creature has gone never comes to name the newcomer.
int NextInhabitantId(const Population& population,
                     const std::vector<CreatureRecord>& creatureRecords);

// Fills an empty population from the record: the objects with ids 1, 2, 3... in saved order,
// then the creatures with the ids after them, one CreatureRecord each, in saved order. A record
// without creatures first gets the undressed reserve creature at (0, 0), as every planet keeps
// one to be dressed next. Coordinates that are not numbers or lie absurdly far away are brought
// back to within kFarAway pixels.
PopulationLoad LoadPopulation(PlanetRecord& record, const PlanetInfo& planet,
                              hgeResourceManager* objectResources, const LookCatalogue& looks,
                              HGE* hge, Population& population,
                              std::vector<CreatureRecord>& creatureRecords,
                              std::vector<UnknownObject>& unknownObjects);

// Replaces the record's objects and creatures: every object in entry order (kind id, sprite
// top-left), then the unknown objects exactly as read; every creature record in list order with the
// look formatted from its choices. A record whose creature is missing keeps its look at (0, 0).
void SavePopulation(const Population& population,
                    const std::vector<CreatureRecord>& creatureRecords,
                    const std::vector<UnknownObject>& unknownObjects, PlanetRecord& record);
