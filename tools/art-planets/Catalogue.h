// SPDX-License-Identifier: GPL-3.0-or-later
// The part of planets.xml the planet art depends on: which planets there are, which scripts they
// name, and the object kinds with their sheet geometry, feet and prices. The pictures are drawn
// from these values, so a price or a frame count changed in the catalogue changes the art too.
#pragma once

#include <string>
#include <vector>

namespace planets {

struct KindEntry {
  int line = 0;  // in planets.xml, for messages
  int id = 0;
  int cost = 0;
  int frameCount = 0;
  int randomDelay = 0;
  double time = 0;
  int frameW = 0, frameH = 0;
  double footX = 0, footY = 0, footW = 0, footH = 0;
  double liveX1 = 0, liveY1 = 0, liveX2 = 0, liveY2 = 0;
  double yscaleMin = 0, yscaleMax = 0;
  std::string name;     // hint picture
  std::string texName;  // animation sheet and icon
};

struct PlanetEntry {
  int line = 0;
  int id = 0;
  int cost = 0;
  double beginY = 0;
  std::string name;
  std::string groundSprite;  // tex_name_background_planet
  std::string resPlanet, resObject, resGui;
  std::vector<KindEntry> kinds;

  // resObject with "_small" before its ".res".
  std::string ResObjectSmall() const;
};

struct Catalogue {
  std::vector<PlanetEntry> planets;
  const PlanetEntry* Find(const std::string& name) const;
};

// Where the frames of a sheet lie: columns x rows of frameW x frameH, filled row by row. The
// width is a whole number of frames and at most 1024, so the engine finds the same columns
// whether it reads the picture's own width or a power-of-two padded one.
struct SheetLayout {
  int columns = 0, rows = 0;
  int width = 0, height = 0;
};
SheetLayout LayoutOf(const KindEntry& kind);

// Reads and checks the catalogue. On failure returns false and sets error to a message that
// starts with the file's path and the line of the faulty element.
bool ReadCatalogue(const std::string& path, Catalogue* out, std::string* error);

}  // namespace planets
