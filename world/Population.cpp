#include "world/Population.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/hge.h"
#include "world/Creature.h"
#include "world/PlanetObject.h"

PlanetObject* PopulationEntry::AsObject() const {
  return kind == KindObject ? static_cast<PlanetObject*>(inhabitant.get()) : nullptr;
}

Creature* PopulationEntry::AsCreature() const {
  return kind == KindCreature ? static_cast<Creature*>(inhabitant.get()) : nullptr;
}

Population::~Population() = default;

bool Population::Add(int id, InhabitantKind kind, Inhabitant* inhabitant) {
  if (!inhabitant || Find(id)) return false;
  PopulationEntry entry;
  entry.id = id;
  entry.kind = kind;
  entry.inhabitant.reset(inhabitant);
  entries.push_back(std::move(entry));
  return true;
}

bool Population::AddObject(int id, PlanetObject* object) {
  return Add(id, KindObject, object);
}

bool Population::AddCreature(int id, Creature* creature) {
  return Add(id, KindCreature, creature);
}

void Population::Remove(int id) {
  auto it = std::find_if(entries.begin(), entries.end(),
                         [id](const PopulationEntry& e) { return e.id == id; });
  if (it != entries.end()) entries.erase(it);
}

const PopulationEntry* Population::Find(int id) const {
  for (const PopulationEntry& e : entries)
    if (e.id == id) return &e;
  return nullptr;
}

PopulationEntry* Population::FindEntry(int id) {
  for (PopulationEntry& e : entries)
    if (e.id == id) return &e;
  return nullptr;
}

Creature* Population::FindCreature(int id) const {
  const PopulationEntry* e = Find(id);
  return e ? e->AsCreature() : nullptr;
}

PlanetObject* Population::FindObject(int id) const {
  const PopulationEntry* e = Find(id);
  return e ? e->AsObject() : nullptr;
}

int Population::MaxId() const {
  int best = -1;
  for (const PopulationEntry& e : entries) best = std::max(best, e.id);
  return best;
}

const PopulationEntry* Population::FirstObject() const {
  for (const PopulationEntry& e : entries)
    if (e.kind == KindObject) return &e;
  return nullptr;
}

const PopulationEntry* Population::NextObject(const PopulationEntry* after) const {
  if (!after || entries.empty()) return nullptr;
  const PopulationEntry* end = entries.data() + entries.size();
  if (after < entries.data() || after >= end) return nullptr;
  for (const PopulationEntry* e = after + 1; e < end; ++e)
    if (e->kind == KindObject) return e;
  return nullptr;
}

void Population::CollideWithOthers(const PopulationEntry& entry) {
  for (const PopulationEntry& other : entries)
    if (other.id != entry.id) entry.inhabitant->Collide(other.inhabitant->footRect);
}

bool Population::OnOtherFeet(const PopulationEntry& entry) const {
  const hgeRect& own = entry.inhabitant->footRect;
  for (const PopulationEntry& other : entries)
    if (other.id != entry.id && own.Intersect(&other.inhabitant->footRect)) return true;
  return false;
}

void Population::TestCollisions() {
  // Every creature meets every other inhabitant each frame; with hundreds of them the feet are
  // read from one packed list and only touching pairs go on to Collide.
  const size_t n = entries.size();
  feet.resize(n);
  for (size_t i = 0; i < n; ++i) feet[i] = entries[i].inhabitant->footRect;
  auto collide = [this, n](size_t i) {
    const hgeRect& own = feet[i];
    Inhabitant& who = *entries[i].inhabitant;
    for (size_t j = 0; j < n; ++j) {
      const hgeRect& o = feet[j];
      if (j != i && own.x1 < o.x2 && o.x1 < own.x2 && own.y1 < o.y2 && o.y1 < own.y2)
        who.Collide(o);
    }
  };
  for (size_t i = 0; i < n; ++i) {
    if (entries[i].inhabitant->Held()) {
      collide(i);
      break;
    }
  }
  for (size_t i = 0; i < n; ++i)
    if (entries[i].kind == KindCreature) collide(i);
}

int Population::Update(float dt, bool editing) {
  if (entries.empty()) return -1;

  if (editing) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      if (!editable) break;
      Inhabitant& who = *it->inhabitant;
      if (who.active && who.HandleDrag()) return it->id;
    }
    return -1;
  }

  for (PopulationEntry& e : entries) e.inhabitant->ClearEdgeFlags();
  // A foot edge that is not a number (a broken save) sorts last rather than breaking the order.
  auto depth = [](const PopulationEntry& e) {
    float y = e.inhabitant->footRect.y2;
    return std::isnan(y) ? std::numeric_limits<float>::infinity() : y;
  };
  std::stable_sort(
      entries.begin(), entries.end(),
      [&depth](const PopulationEntry& a, const PopulationEntry& b) { return depth(a) < depth(b); });
  for (PopulationEntry& e : entries) e.inhabitant->TestLiveArea();
  TestCollisions();
  for (PopulationEntry& e : entries) e.inhabitant->UpdateGeometry();
  for (PopulationEntry& e : entries) {
    Creature* c = e.AsCreature();
    if (c && c->active) c->Step(dt);
  }
  return -1;
}

void Population::Render(float dt) {
  for (PopulationEntry& e : entries) e.inhabitant->Render(dt);
}

bool Population::PlaceAtRandom(int id, bool keepIfInside, int maxTries, const hgeRect* outOfSight) {
  PopulationEntry* entry = FindEntry(id);
  if (!entry) return false;
  Inhabitant& who = *entry->inhabitant;
  // What TestCollisions would give this entry's flags: creatures and the held inhabitant are
  // blocked by other feet, objects are not.
  auto collide = [this, entry](InhabitantGeometry&) {
    if (entry->kind == KindCreature || entry->inhabitant->Held()) CollideWithOthers(*entry);
  };
  if (keepIfInside) {
    who.ClearEdgeFlags();
    who.TestLiveArea();
    collide(who);
    if (who.InsideLiveArea()) return true;
  }
  HGE* hge = who.hge;
  auto random = [hge](float lo, float hi) { return hge->Random_Float(lo, hi); };
  // A newcomer lands where the player sees it and where it stands on nobody's feet, object or
  // not: any overlap counts, also feet wholly inside other feet, which Collide leaves alone.
  // Feet under a panel or on others' feet count as blocked.
  auto free = [this, entry, outOfSight](InhabitantGeometry& shape) {
    if (OnOtherFeet(*entry) || (outOfSight && shape.footRect.Intersect(outOfSight)))
      shape.edgeFlags[BlockedDown] = true;
  };
  if (SearchFreePlace(who, random, free, maxTries)) return true;
  // A ground too crowded for that takes the newcomer where its kind may stand at all.
  return SearchFreePlace(who, random, collide, maxTries);
}
