// SPDX-License-Identifier: GPL-3.0-or-later
// Everything that lives on the shown planet: objects and creatures, each under a unique id, in
// drawing order. The planet screen runs the play-mode update every frame (edges, collisions,
// depth order, creature behaviour); the world editor adds the editing-mode update (dragging)
// while it is open. Entries own their inhabitants.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "world/Inhabitant.h"
#include "world/PopulationGrid.h"

class Creature;
class PlanetObject;

enum InhabitantKind { KindObject = 0, KindCreature = 1 };

struct PopulationEntry {
  int id = 0;
  InhabitantKind kind = KindObject;
  std::unique_ptr<Inhabitant> inhabitant;

  PlanetObject* AsObject() const;  // null for a creature
  Creature* AsCreature() const;    // null for an object
};

class Population {
 public:
  Population() = default;
  ~Population();
  Population(const Population&) = delete;
  Population& operator=(const Population&) = delete;

  // Appended at the end and owned from then on; returns the inhabitant kept. Null for a null
  // inhabitant or an id already present (the refused inhabitant goes with its pointer).
  PlanetObject* Add(int id, std::unique_ptr<PlanetObject> object);
  Creature* Add(int id, std::unique_ptr<Creature> creature);
  // Deletes the inhabitant; an unknown id does nothing.
  void Remove(int id);

  const PopulationEntry* Find(int id) const;
  Creature* FindCreature(int id) const;
  PlanetObject* FindObject(int id) const;
  // The largest id; -1 when empty. New inhabitants take MaxId() + 1.
  int MaxId() const;
  int Count() const { return static_cast<int>(entries.size()); }

  // The object entries in entry order: FirstObject, then NextObject(previous) until null.
  const PopulationEntry* FirstObject() const;
  const PopulationEntry* NextObject(const PopulationEntry* after) const;

  // editing false (play mode): clears and retests every blocking flag, sorts the entries by the
  // bottom of their feet, updates the geometry and steps the active creatures; returns -1.
  // editing true: while editable, lets the frontmost active inhabitant under the mouse be
  // dragged; returns the id of the one held, or -1.
  int Update(float dt, bool editing);
  // The held inhabitant and every creature against all other feet.
  void TestCollisions();
  // Lets go of an inhabitant carried with the keys, where it is when its feet lie inside its
  // live area and off all other feet, as they are now; back where it was lifted otherwise.
  // True when it stays; false too for an unknown id or one not carried.
  bool PutDown(int id);
  // Every inhabitant, in entry order (back to front after a play-mode update).
  void Render(float dt);

  // Puts the inhabitant at a random place of its live area where its feet fit (random numbers
  // from the engine). keepIfInside: an inhabitant already inside stays. Up to maxTries places
  // are tried where the feet touch no other feet and lie off outOfSight (when given); then up to
  // maxTries more where the inhabitant's kind may stand (creatures off other feet, objects
  // anywhere). When none fits it goes to the centre of the live area's bottom edge and false
  // is returned. Unknown ids give false.
  bool PlaceAtRandom(int id, bool keepIfInside, int maxTries = 1000,
                     const hgeRect* outOfSight = nullptr);

  std::vector<PopulationEntry> entries;
  bool editable = false;

 private:
  bool Add(int id, InhabitantKind kind, std::unique_ptr<Inhabitant> inhabitant);
  PopulationEntry* FindEntry(int id);
  // Copies every entry's feet, in entry order, and files them in the grid when withGrid (the
  // collisions then look only at the feet near one's own).
  void IndexFeet(bool withGrid);
  // The blocking flags one entry gets from the others, as TestCollisions gives them, from the
  // feet IndexFeet filed last (the entry's own, wherever it is now, never count).
  void CollideWithOthers(const PopulationEntry& entry);
  // The blocking flags entry i gets from the other filed feet, as all of them would give them:
  // only those near its own can overlap it.
  void CollideNear(size_t i);
  // Whether the entry's feet share some area with the other feet IndexFeet filed last.
  bool OnOtherFeet(const PopulationEntry& entry);
  // Back to front by the bottom of the feet, ties in entry order.
  void SortByDepth();

  struct DepthKey {
    float depth;
    uint32_t index;
  };
  std::vector<hgeRect> feet;  // IndexFeet's copy of every entry's feet, in entry order
  PopulationGrid grid;
  bool gridBuilt = false;               // the grid holds `feet`
  std::vector<DepthKey> order;          // SortByDepth's keys
  std::vector<PopulationEntry> sorted;  // SortByDepth's new entry order
};
