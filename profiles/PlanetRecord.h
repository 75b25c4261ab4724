// SPDX-License-Identifier: GPL-3.0-or-later
// One planet of the current player: the objects placed on it and the creatures living on it, each
// walked with a cursor. Everything is read from and written to the Planet element at every call.
#pragma once

#include <string>
#include <utility>
#include <vector>

class TiXmlElement;

// An element's attributes as they stand in the file: names and texts, in file order.
using AttributeTexts = std::vector<std::pair<std::string, std::string>>;

class PlanetRecord {
 public:
  // Binds the view to a Planet element, giving it its Objects and Creatures when they are
  // missing. False (and the view unchanged) for no element.
  bool Bind(TiXmlElement* planet);
  void Unbind();
  bool Bound() const { return planet != nullptr; }
  TiXmlElement* Element() const { return planet; }

  int Id() const;
  std::string Name() const;

  void ClearObjects();
  void ClearCreatures();
  bool AddObject(int id, float x, float y);
  bool AddCreature(const std::string& texName, float x, float y);
  // Appends an Object holding exactly these attributes (one read with ObjectAttributes) and
  // moves the object cursor to it.
  bool AddObjectAsRead(const AttributeTexts& attributes);
  int ObjectCount() const;
  int CreatureCount() const;

  // Put the cursor on the first element, or move it to the next one; false when there is none.
  bool FirstObject();
  bool NextObject();
  bool FirstCreature();
  bool NextCreature();

  // The object and creature under the cursors (0 and "0_0_0_0_0_" when a cursor is on nothing).
  int ObjectId() const;
  // The kind of the object under the cursor when its Id is a whole decimal number within int,
  // as the game writes it; false for any other text, or none (the kind cannot be known).
  bool ObjectKind(int* kind) const;
  AttributeTexts ObjectAttributes() const;
  float ObjectX() const;
  float ObjectY() const;
  std::string CreatureTexName() const;
  float CreatureX() const;
  float CreatureY() const;

 private:
  TiXmlElement* planet = nullptr;
  TiXmlElement* objects = nullptr;
  TiXmlElement* creatures = nullptr;
  TiXmlElement* object = nullptr;
  TiXmlElement* creature = nullptr;
};
