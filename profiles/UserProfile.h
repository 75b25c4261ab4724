// SPDX-License-Identifier: GPL-3.0-or-later
// The current player: name, points, levels passed, the suspended-puzzle flag, and views of the
// options, of the planet being shown and of the suspended puzzle. One object for the whole run,
// rebound by the user store whenever another player is chosen.
#pragma once

#include <string>

#include "profiles/PlanetRecord.h"
#include "profiles/SavedPuzzleRecord.h"
#include "profiles/UserOptions.h"

class TiXmlElement;

class UserProfile {
 public:
  // False while no player is selected: getters then give 0 or "" and setters change nothing.
  bool Bound() const { return user != nullptr; }

  std::string Name() const;
  int Score() const;
  void SetScore(int v);
  int LevelMaxPass() const;
  void SetLevelMaxPass(int v);
  int SaveFlag() const;
  void SetSaveFlag(int v);

  UserOptions& Options() { return options; }
  PlanetRecord& Planet() { return planet; }
  SavedPuzzleRecord& SavedPuzzle() { return puzzle; }

  // Walks the owned planets, binding the planet view to each, and stops at the first with this
  // Id. With makeCurrent the planet found (or none) becomes the current planet. The view ends on
  // the current planet when there is one. True when the player owns the planet.
  bool SelectPlanet(int id, bool makeCurrent);
  // Appends a planet, makes it current and binds the view to it. False without a player.
  bool AddPlanet(int id, const std::string& name);

  // False after SelectPlanet(id, true) found no planet (the view then stays where it was).
  bool HasCurrentPlanet() const { return currentPlanet != nullptr; }

  // The bound User element (null when none); the store compares it when a user is removed.
  TiXmlElement* Element() const { return user; }

 private:
  friend class UserStore;
  // Binds to a User, first giving a bare one (no element children) the default subtree and
  // completing one that lacks some of its children.
  bool Bind(TiXmlElement* element);
  void Unbind();
  void SetName(const std::string& name);

  TiXmlElement* user = nullptr;
  TiXmlElement* currentPlanet = nullptr;
  TiXmlElement* planets = nullptr;
  TiXmlElement* savedPuzzle = nullptr;
  UserOptions options;
  PlanetRecord planet;
  SavedPuzzleRecord puzzle;
};
