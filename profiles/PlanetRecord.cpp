// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/PlanetRecord.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "profiles/SaveXml.h"

namespace {
// Readers and writers below share these attribute names, so a new spelling changes both at once
// and no longer matches planets already saved. Id is used on the planet and on its objects.
const char* const kId = "Id";
const char* const kName = "Name";
const char* const kX = "X";
const char* const kY = "Y";
const char* const kHierarchyLevel = "HierarchyLevel";
const char* const kCount = "Count";
const char* const kTexName = "TexName";
const char* const kNoLook = "0_0_0_0_0_";
}  // namespace

// The element is tested before any member is touched, so a null one leaves the earlier binding
// whole. The creature list is whichever element follows the object list, its name unchecked, so
// the order of the planet's children matters.
bool PlanetRecord::Bind(TiXmlElement* element) {
  if (!element) return false;
  planet = element;
  objects = savexml::Child(planet, 1);
  if (!objects) objects = savexml::Append(planet, "Objects");
  // A hand-made planet with only its object list still gets somewhere to keep creatures.
  creatures = objects->NextSiblingElement();
  if (!creatures) creatures = savexml::Append(planet, "Creatures");
  // Both cursors start on the first entry, or on nothing in an empty list, so the getters work
  // right after binding.
  object = objects->FirstChildElement();
  creature = creatures->FirstChildElement();
  return true;
}

// Only the pointers are dropped; the XML elements stay in their document.
void PlanetRecord::Unbind() {
  planet = objects = creatures = object = creature = nullptr;
}

int PlanetRecord::Id() const {
  return savexml::GetInt(planet, kId);
}
std::string PlanetRecord::Name() const {
  return savexml::GetString(planet, kName);
}

void PlanetRecord::ClearObjects() {
  savexml::RemoveChildren(objects);
  // The cursor may stand on an element just removed, so it must not outlive the call.
  object = nullptr;
}

void PlanetRecord::ClearCreatures() {
  savexml::RemoveChildren(creatures);
  creature = nullptr;
}

bool PlanetRecord::AddObject(int id, float x, float y) {
  TiXmlElement* e = savexml::Append(objects, "Object");
  if (!e) return false;
  // The cursor moves only once the element exists: a failed add keeps the old place, while a
  // successful one made during a walk loses it.
  object = e;
  savexml::SetInt(e, kId, id);
  savexml::SetFloat(e, kX, x);
  savexml::SetFloat(e, kY, y);
  return true;
}

bool PlanetRecord::AddCreature(const std::string& texName, float x, float y) {
  TiXmlElement* e = savexml::Append(creatures, "Creature");
  if (!e) return false;
  creature = e;
  savexml::SetInt(e, kHierarchyLevel, 0);
  savexml::SetInt(e, kCount, 0);
  savexml::SetString(e, kTexName, texName);
  savexml::SetFloat(e, kX, x);
  savexml::SetFloat(e, kY, y);
  return true;
}

int PlanetRecord::ObjectCount() const {
  return savexml::ChildCount(objects);
}
int PlanetRecord::CreatureCount() const {
  return savexml::ChildCount(creatures);
}

bool PlanetRecord::FirstObject() {
  object = objects ? objects->FirstChildElement() : nullptr;
  return object != nullptr;
}

bool PlanetRecord::NextObject() {
  // Past the last object the cursor becomes null and further calls keep returning false, until
  // FirstObject or an add sets it again.
  object = object ? object->NextSiblingElement() : nullptr;
  return object != nullptr;
}

bool PlanetRecord::FirstCreature() {
  creature = creatures ? creatures->FirstChildElement() : nullptr;
  return creature != nullptr;
}

bool PlanetRecord::NextCreature() {
  creature = creature ? creature->NextSiblingElement() : nullptr;
  return creature != nullptr;
}

int PlanetRecord::ObjectId() const {
  return savexml::GetInt(object, kId);
}
bool PlanetRecord::ObjectKind(int* kind) const {
  const char* text = object ? object->Attribute(kId) : nullptr;
  if (!text) return false;
  // Only an optional minus and digits: the library's own reading would take "1e3" as 1, "x" as
  // 0 and wrap 2147483648 round to a kind the planet may have.
  const char* digits = text[0] == '-' ? text + 1 : text;
  // Catches both "" and a lone "-", which the digit loop would let through.
  if (*digits == '\0') return false;
  for (const char* c = digits; *c; ++c)
    if (*c < '0' || *c > '9') return false;
  // strtoll never clears errno, so an ERANGE left by an earlier call would refuse a good number.
  errno = 0;
  long long value = std::strtoll(text, nullptr, 10);
  // "2147483648" fits long long and is stopped by INT_MAX; a text of twenty nines is stopped by
  // ERANGE. On refusal *kind is left unwritten.
  if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
  *kind = static_cast<int>(value);
  return true;
}

AttributeTexts PlanetRecord::ObjectAttributes() const {
  AttributeTexts attributes;
  // The texts are copied, so the result stays usable after ClearObjects.
  for (const TiXmlAttribute* a = object ? object->FirstAttribute() : nullptr; a; a = a->Next())
    attributes.emplace_back(a->Name(), a->Value());
  return attributes;
}

bool PlanetRecord::AddObjectAsRead(const AttributeTexts& attributes) {
  TiXmlElement* e = savexml::Append(objects, "Object");
  if (!e) return false;
  object = e;
  // Values go in as text and are never parsed, so an Id such as "1e3" is kept as it was read.
  for (const auto& [name, value] : attributes) savexml::SetString(e, name.c_str(), value);
  return true;
}

float PlanetRecord::ObjectX() const {
  return savexml::GetFloat(object, kX);
}
float PlanetRecord::ObjectY() const {
  return savexml::GetFloat(object, kY);
}

std::string PlanetRecord::CreatureTexName() const {
  // A creature whose TexName is present but empty gets the same fallback as one without it.
  std::string look = savexml::GetString(creature, kTexName);
  return look.empty() ? kNoLook : look;
}

float PlanetRecord::CreatureX() const {
  return savexml::GetFloat(creature, kX);
}
float PlanetRecord::CreatureY() const {
  return savexml::GetFloat(creature, kY);
}
