// The data every screen receives: the sound manager, one resource manager per resource script,
// and the loading that the loading screen performs one item per frame.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sound/SoundManager.h"

class HGE;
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

  // The manager loaded for a script name; null for a name not in resourceFiles or not loaded yet.
  hgeResourceManager* Resources(const std::string& scriptName) const;
  // One loading item (a sound, a resource script, the last step); returns the progress.
  int LoadStep();

  void ApplyCursor();
  void ApplyVolumes();
  void ApplyDisplayMode();

  SoundManager sound;
  bool loaded = false;
  UserStore* users = nullptr;
  PlanetCatalogue* planets = nullptr;
  PuzzleGame* puzzleGame = nullptr;  // made once during loading, used for every level
  HGE* hge;
  hgeGUI* cursorGui = nullptr;  // set by the main menu; not owned
  std::vector<std::string> resourceFiles;
  std::map<std::string, hgeResourceManager*> resources;
  int progress = 0;
  int fileBase = -1;
};
