// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/UserProfile.h"

#include <tinyxml.h>

#include <cstdio>

#include "profiles/SaveXml.h"

namespace {
// Ties one player's XML element to the views for options, planet and suspended puzzle, creating
// children that are missing. Bind comes first; without it getters give 0 or an empty string and
// setters do nothing. Children are found by position, options first, planets second and saved
// puzzle third, so they must be appended in that order. SelectPlanet and AddPlanet then move
// currentPlanet and the planet view among the children of planets. The pointers kept here lead
// into the document and must not be used after its elements are gone.
const char* const kName = "Name";
const char* const kScore = "Score";
const char* const kLevelMaxPass = "LevelMaxPass";
const char* const kSave = "Save";
const char* const kId = "Id";

TiXmlElement* NewOption(TiXmlElement* user) {
  TiXmlElement* option = savexml::Append(user, "Option");
  savexml::SetFloat(option, "Sound", UserOptions::kDefaultVolume);
  savexml::SetFloat(option, "Effect", UserOptions::kDefaultVolume);
  savexml::SetInt(option, "WinCursor", 0);
  savexml::SetInt(option, "FullScreen", 1);
  return option;
}

// The planet every player starts with.
TiXmlElement* NewGrassPlanet(TiXmlElement* planets) {
  TiXmlElement* planet = savexml::Append(planets, "Planet");
  savexml::Append(planet, "Objects");
  savexml::Append(planet, "Creatures");
  savexml::SetInt(planet, kId, 0);
  savexml::SetString(planet, kName, "Grass");
  return planet;
}

TiXmlElement* NewSavedPuzzle(TiXmlElement* user) {
  return savexml::Append(user, "SavedPuzzle");
}

// The two clocks are not written, so SavedPuzzleRecord::Readable stays false for a new element
// until both have been set.
void ZeroSavedPuzzle(TiXmlElement* puzzle) {
  for (const char* name : {"Level", "Score", "BonusFire", "BonusIndex", "BonusLight"})
    savexml::SetInt(puzzle, name, 0);
}
}  // namespace

std::string UserProfile::Name() const {
  return savexml::GetString(user, kName);
}
void UserProfile::SetName(const std::string& name) {
  savexml::SetString(user, kName, name);
}
int UserProfile::Score() const {
  return savexml::GetInt(user, kScore);
}
void UserProfile::SetScore(int v) {
  savexml::SetInt(user, kScore, v);
}
int UserProfile::LevelMaxPass() const {
  // Nobody passes fewer than no levels; a hand-edited count below zero would otherwise never
  // match the level just won, and the player would stay on the first level for good.
  int passed = savexml::GetInt(user, kLevelMaxPass);
  return passed < 0 ? 0 : passed;
}
void UserProfile::SetLevelMaxPass(int v) {
  savexml::SetInt(user, kLevelMaxPass, v);
}
int UserProfile::SaveFlag() const {
  return savexml::GetInt(user, kSave);
}
void UserProfile::SetSaveFlag(int v) {
  savexml::SetInt(user, kSave, v);
}

bool UserProfile::Bind(TiXmlElement* element) {
  if (!element) return false;
  // Clears the previous player's pointers before any new one is set, so no view can keep writing
  // to the old element.
  Unbind();
  user = element;
  // An element without children is a new player and gets the full set. The order of the calls
  // below fixes the positions that later binds rely on.
  if (!user->FirstChildElement()) {
    options.Bind(NewOption(user));
    planets = savexml::Append(user, "Planets");
    currentPlanet = NewGrassPlanet(planets);
    planet.Bind(currentPlanet);
    savedPuzzle = NewSavedPuzzle(user);
    puzzle.Bind(savedPuzzle);
    SetSaveFlag(0);
    ZeroSavedPuzzle(savedPuzzle);
    return true;
  }
  // Taken as the options whatever its name is; it exists, since the childless case has already
  // returned.
  options.Bind(savexml::Child(user, 1));
  // A hand-edited player missing the later children gets them appended, in their places, so that
  // no view is left pointing at nothing and the positional readers stay right.
  planets = savexml::Child(user, 2);
  if (!planets) planets = savexml::Append(user, "Planets");
  currentPlanet = planets->FirstChildElement();
  if (!currentPlanet) currentPlanet = NewGrassPlanet(planets);
  planet.Bind(currentPlanet);
  // The third child, reached as the neighbour of planets. If planets was only just appended it is
  // the last child, so this is null and a puzzle is created behind it.
  savedPuzzle = planets->NextSiblingElement();
  if (!savedPuzzle) {
    savedPuzzle = NewSavedPuzzle(user);
    ZeroSavedPuzzle(savedPuzzle);
  }
  puzzle.Bind(savedPuzzle);
  return true;
}

void UserProfile::Unbind() {
  user = currentPlanet = planets = savedPuzzle = nullptr;
  options.Bind(nullptr);
  planet.Unbind();
  puzzle.Bind(nullptr);
}

bool UserProfile::SelectPlanet(int id, bool makeCurrent) {
  if (!planets) return false;
  TiXmlElement* found = nullptr;
  // The view is bound to each planet as the walk passes it, so it moves even when the caller only
  // asks whether the id exists.
  for (TiXmlElement* e = planets->FirstChildElement(); e; e = e->NextSiblingElement()) {
    planet.Bind(e);
    if (savexml::GetInt(e, kId) == id) {
      found = e;
      break;
    }
  }
  if (makeCurrent) currentPlanet = found;
  // With makeCurrent false this brings the view back to the planet that was current before the
  // search.
  if (currentPlanet) planet.Bind(currentPlanet);
  return found != nullptr;
}

bool UserProfile::AddPlanet(int id, const std::string& name) {
  // Append gives null when planets is null, so an unbound profile adds nothing and reports false.
  TiXmlElement* e = savexml::Append(planets, "Planet");
  if (!e) return false;
  // The new planet becomes the current one at once, without a call to SelectPlanet.
  currentPlanet = e;
  bool bound = planet.Bind(currentPlanet);
  char text[32];
  std::snprintf(text, sizeof text, "%d", id);
  savexml::SetString(e, kId, text);
  savexml::SetString(e, kName, name);
  return bound;
}
