// SPDX-License-Identifier: GPL-3.0-or-later
// The data every screen receives: the players' store, the planet catalogue, the sound manager,
// the one puzzle game, one resource manager per resource script, and the loading that the
// splashes and the loading screen perform one item at a time.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameLanguage.h"
#include "sound/SoundManager.h"

class HGE;
class LookCatalogue;
class hgeGUI;
class hgeResourceManager;
class PlanetCatalogue;
class PuzzleGame;
class UserStore;

class GameData {
 public:
  explicit GameData(HGE* hge);
  ~GameData();
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // The manager loaded for a script name; null for a name not in the list or not loaded yet.
  hgeResourceManager* Resources(const std::string& scriptName) const;
  // One loading item (a sound, the puzzle game, a resource script, the last step); returns the
  // progress.
  int LoadStep();
  bool Loaded() const { return loaded; }

  UserStore* Users() const { return users.get(); }
  PlanetCatalogue* Planets() const { return planets.get(); }
  // Made once during loading and used for every level; null before.
  PuzzleGame* Puzzle() const { return puzzleGame.get(); }
  SoundManager& Sound() { return sound; }
  GameLanguage& Language() { return language; }
  // The creatures' look parts, made at the end of loading from "res/creatures.res"; null before.
  const LookCatalogue* Looks() const { return looks.get(); }

  // The main menu's pointer layer, which the cursor option changes; not owned.
  hgeGUI* CursorGui() const { return cursorGui; }
  void SetCursorGui(hgeGUI* gui) { cursorGui = gui; }

  void ApplyCursor();
  void ApplyVolumes();
  void ApplyDisplayMode();

 private:
  // Makes the manager of script `i` in loading order, or once past the last the looks, which
  // ends loading.
  void LoadScript(int i);

  HGE* hge;
  SoundManager sound;
  GameLanguage language;
  std::unique_ptr<UserStore> users;
  std::unique_ptr<PlanetCatalogue> planets;
  std::unique_ptr<PuzzleGame> puzzleGame;
  std::unique_ptr<LookCatalogue> looks;
  std::map<std::string, std::unique_ptr<hgeResourceManager>> resources;
  std::vector<std::string> resourceFiles;
  hgeGUI* cursorGui = nullptr;
  // Loading goes through the sounds one per step, then the puzzle game in one step, then the
  // resource scripts one per step and the creatures' looks.
  enum class LoadStage { Sounds, PuzzleGame, Scripts };
  LoadStage stage = LoadStage::Sounds;
  bool loaded = false;
  int progress = 0;
  int fileBase = 0;  // the progress at which the first script loads
};
