// SPDX-License-Identifier: GPL-3.0-or-later
// The planets a player can own and the kinds of objects that can be placed on each, read once
// from res/xml_data/planets.xml. Positions are the ids Save.xml stores: planet 0 grass, 1 sand,
// 2 snow; an object kind's position in its planet is its id.
#pragma once

#include <string>
#include <vector>

#include "platform/hgeRect.h"

struct ObjectInfo {
  int id = 0;
  int cost = 0;
  int frameCount = 0;
  int randomDelay = 0;  // 0: the animation loops; otherwise it plays once and pauses
  float time = 0;       // seconds for one pass through all frames
  float delayMin = 0;
  float delayMax = 0;
  hgeRect liveArea;      // x1, y1, x2, y2: where the feet must stay, in window pixels
  hgeRect footTemplate;  // left, top, width, height of the feet in one unscaled frame
  hgeRect size;          // width, height (unused), frame_w, frame_h
  hgeRect scaleRange;    // xscaleMin, yscaleMin, xscaleMax, yscaleMax
  std::string name;      // hint picture in the shop
  std::string texName;   // animation texture in the planet's object script
};

struct PlanetInfo {
  int id = 0;
  int cost = 0;
  float beginY = 0;  // top of the creatures' live area, which reaches down to (800, 600)
  float scaleMin = 0;
  bool empty = true;  // the planet element had no child element, so nothing of it was read
  bool noObjects = true;
  bool noTextures = true;
  std::string name;  // "snow" selects the fading clouds
  std::string music;
  std::string backgroundSprite;
  std::string resPlanet;
  std::string resObject;
  std::string resGui;
  std::string resPuzzle;
  std::string levelTexture;
  std::string backTexture;
  std::string backgroundTexture;
  std::vector<std::string> textures;
  std::vector<ObjectInfo> objects;

  int ObjectCount() const { return static_cast<int>(objects.size()); }
  // Null for a position outside the list.
  const ObjectInfo* Object(int i) const;
};

class PlanetCatalogue {
 public:
  // The planet change screen shows exactly this many planets.
  static constexpr int kPlanetCount = 3;

  // Reads the file. Every problem is logged; when the file cannot serve the game (missing,
  // unreadable, malformed, fewer than three usable planets) the player also gets a message box,
  // Loaded() is false and the game must end.
  explicit PlanetCatalogue(const std::string& path);

  bool Loaded() const { return loaded; }
  // Why the catalogue cannot be used; empty when it loaded.
  const std::string& Error() const { return error; }

  int Count() const { return static_cast<int>(planets.size()); }
  // Null for a position outside the catalogue.
  const PlanetInfo* Planet(int i) const;

 private:
  void Read(const std::string& path);

  std::vector<PlanetInfo> planets;
  bool loaded = false;
  std::string error;
};
