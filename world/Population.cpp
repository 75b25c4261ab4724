// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/Population.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/hge.h"
#include "world/Creature.h"
#include "world/InhabitantGeometry.h"
#include "world/PlanetObject.h"

PlanetObject* PopulationEntry::AsObject() const {
  // kind is the only check behind this cast, so it must match the real class of the inhabitant.
  return kind == KindObject ? static_cast<PlanetObject*>(inhabitant.get()) : nullptr;
}

Creature* PopulationEntry::AsCreature() const {
  return kind == KindCreature ? static_cast<Creature*>(inhabitant.get()) : nullptr;
}

Population::~Population() = default;

bool Population::Add(int id, InhabitantKind kind, std::unique_ptr<Inhabitant> inhabitant) {
  if (!inhabitant || Find(id)) return false;
  PopulationEntry entry;
  entry.id = id;
  entry.kind = kind;
  entry.inhabitant = std::move(inhabitant);
  entries.push_back(std::move(entry));
  return true;
}

PlanetObject* Population::Add(int id, std::unique_ptr<PlanetObject> object) {
  PlanetObject* kept = object.get();
  return Add(id, KindObject, std::move(object)) ? kept : nullptr;
}

Creature* Population::Add(int id, std::unique_ptr<Creature> creature) {
  Creature* kept = creature.get();
  return Add(id, KindCreature, std::move(creature)) ? kept : nullptr;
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

// Walks by position, not by id. The pointer must come from the vector as it is now; a play-mode
// update between two calls reorders the entries, and the walk could then skip or repeat objects.
const PopulationEntry* Population::NextObject(const PopulationEntry* after) const {
  if (!after || entries.empty()) return nullptr;
  const PopulationEntry* end = entries.data() + entries.size();
  if (after < entries.data() || after >= end) return nullptr;
  for (const PopulationEntry* e = after + 1; e < end; ++e)
    if (e->kind == KindObject) return e;
  return nullptr;
}

namespace {

// Feet are 10 to 66 pixels across at full scale. Smaller cells file each feet in more of them
// but hand a creature fewer candidates in a crowd; 16 measured best at 20,000 inhabitants.
constexpr float kCellSize = 16;

// Up to so many creatures (and the held inhabitant) meet all other feet pair by pair: filing
// thousands of feet costs more than a few looks along them.
constexpr size_t kFewAsking = 8;

// The strict overlap Collide starts with: rectangles touching along an edge do not meet.
bool Overlap(const hgeRect& a, const hgeRect& b) {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

bool AllBlocked(const InhabitantGeometry& who) {
  return who.edgeFlags[BlockedUp] && who.edgeFlags[BlockedLeft] && who.edgeFlags[BlockedDown] &&
         who.edgeFlags[BlockedRight];
}

}  // namespace

void Population::IndexFeet(bool withGrid) {
  const size_t n = entries.size();
  feet.resize(n);
  gridBuilt = withGrid;
  if (!withGrid) {
    for (size_t i = 0; i < n; ++i) feet[i] = entries[i].inhabitant->footRect;
    return;
  }
  // The grid covers the live areas, which lie in the window; feet beyond go to its border cells.
  hgeRect area;
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    const Inhabitant& who = *entries[i].inhabitant;
    feet[i] = who.footRect;
    const hgeRect& live = who.liveArea;
    if (!any) {
      area = live;
      any = true;
    } else {
      area.x1 = std::min(area.x1, live.x1);
      area.y1 = std::min(area.y1, live.y1);
      area.x2 = std::max(area.x2, live.x2);
      area.y2 = std::max(area.y2, live.y2);
    }
  }
  area.x1 = std::clamp(area.x1, 0.0f, 800.0f);
  area.x2 = std::clamp(area.x2, 0.0f, 800.0f);
  area.y1 = std::clamp(area.y1, 0.0f, 600.0f);
  area.y2 = std::clamp(area.y2, 0.0f, 600.0f);
  if (!(area.x1 < area.x2) || !(area.y1 < area.y2)) area = hgeRect(0, 0, 800, 600);
  grid.Build(feet, area, kCellSize);
}

void Population::CollideNear(size_t i) {
  Inhabitant& who = *entries[i].inhabitant;
  const hgeRect own = who.footRect;
  // Collide only ever sets flags: once all four are set, no other feet can change them.
  if (AllBlocked(who)) return;
  auto meet = [&](uint32_t j) {
    if (j == i || !Overlap(own, feet[j])) return true;
    who.Collide(feet[j]);
    return !AllBlocked(who);
  };
  if (gridBuilt) {
    grid.ForEachNear(own, meet);
    return;
  }
  for (uint32_t j = 0; j < feet.size(); ++j)
    if (!meet(j)) return;
}

void Population::CollideWithOthers(const PopulationEntry& entry) {
  size_t i = static_cast<size_t>(&entry - entries.data());
  CollideNear(i);
}

bool Population::OnOtherFeet(const PopulationEntry& entry) {
  size_t i = static_cast<size_t>(&entry - entries.data());
  const hgeRect own = entry.inhabitant->footRect;
  bool on = false;
  auto meet = [&](uint32_t j) {
    on = j != i && Overlap(own, feet[j]);
    return !on;
  };
  if (gridBuilt) {
    grid.ForEachNear(own, meet);
    return on;
  }
  for (uint32_t j = 0; j < feet.size(); ++j)
    if (!meet(j)) break;
  return on;
}

void Population::TestCollisions() {
  // Every creature meets the feet near its own, found in a grid of all feet, rather than every
  // other inhabitant: with thousands of them the pairs, not the inhabitants, were the cost. A
  // planet of objects with hardly a creature is quicker asked pair by pair than filed.
  const size_t n = entries.size();
  size_t asking = 0;
  for (size_t i = 0; i < n; ++i)
    asking += entries[i].kind == KindCreature || entries[i].inhabitant->Held();
  IndexFeet(asking > kFewAsking);
  for (size_t i = 0; i < n; ++i) {
    if (entries[i].inhabitant->Held()) {
      CollideNear(i);
      break;
    }
  }
  for (size_t i = 0; i < n; ++i)
    if (entries[i].kind == KindCreature) CollideNear(i);
}

bool Population::PutDown(int id) {
  PopulationEntry* entry = FindEntry(id);
  if (!entry || !entry->inhabitant->Carried()) return false;
  // The flags the last frame left are those of the place before the last step.
  Inhabitant& who = *entry->inhabitant;
  who.UpdateGeometry();
  who.ClearEdgeFlags();
  who.TestLiveArea();
  IndexFeet(false);
  CollideWithOthers(*entry);
  return who.PutDown();
}

int Population::Update(float dt, bool editing) {
  if (entries.empty()) return -1;

  if (editing) {
    if (!editable) return -1;
    // Most frames neither press nor release the button, and then only the inhabitant held
    // has anything to do; a press reaches only those under the mouse.
    HGE* hge = entries.front().inhabitant->hge;
    DragInput input;
    input.press = hge->Input_KeyDown(HGEK_LBUTTON);
    input.release = hge->Input_KeyUp(HGEK_LBUTTON);
    hge->Input_GetMousePos(&input.x, &input.y);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      Inhabitant& who = *it->inhabitant;
      if (who.active && who.MayTakeDrag(input) && who.HandleDrag()) return it->id;
    }
    return -1;
  }

  for (PopulationEntry& e : entries) e.inhabitant->ClearEdgeFlags();
  SortByDepth();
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
  // blocked by other feet, objects are not. The others' feet stay where they are during the
  // search: they are filed once, and each try looks only at those near the place tried.
  IndexFeet(true);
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

void Population::SortByDepth() {
  // A foot edge that is not a number (a broken save) sorts last rather than breaking the order.
  const size_t n = entries.size();
  order.resize(n);
  for (size_t i = 0; i < n; ++i) {
    float y = entries[i].inhabitant->footRect.y2;
    order[i] = {std::isnan(y) ? std::numeric_limits<float>::infinity() : y,
                static_cast<uint32_t>(i)};
  }
  auto deeper = [](const DepthKey& a, const DepthKey& b) { return a.depth < b.depth; };
  // Objects stand still and creatures take many frames to pass one another: most frames find
  // the order kept, and the rest only a few entries out of place.
  if (std::is_sorted(order.begin(), order.end(), deeper)) return;
  // Ties keep their entry order (the index breaks them), as a stable sort would.
  std::sort(order.begin(), order.end(), [](const DepthKey& a, const DepthKey& b) {
    return a.depth < b.depth || (a.depth == b.depth && a.index < b.index);
  });
  sorted.clear();
  sorted.reserve(n);
  for (const DepthKey& k : order) sorted.push_back(std::move(entries[k.index]));
  entries.swap(sorted);
  sorted.clear();
}
