// SPDX-License-Identifier: GPL-3.0-or-later
// What the game's code asks of each name of a script: whether it must be there, and the geometry
// it reads (frame layouts, regions, opaque full-window pictures). The contact sheets draw sheets
// frame by frame through these and mark pictures that would not fit.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace contact {

struct Expectation {
  std::string name;
  std::string kind;      // "texture", "sprite", "font", "particle system"
  std::string geometry;  // as the inventory words it, for the missing-name list
  bool required = false;
  // A frame sheet or button strip: frames of fw x fh from (0,0), laid out by the animation rule.
  int frames = 0, fw = 0, fh = 0;
  bool button = false;  // a button strip must be exactly 3 fw x fh
  // The region (0,0)-(regionW,regionH) the game reads of a single picture.
  int regionW = 0, regionH = 0;
  // A full-window background: 800x600 and opaque.
  bool fullOpaque = false;
};

// Per script, in the order the inventory lists the names.
using ScriptExpectations = std::vector<Expectation>;

class Expectations {
 public:
  // Reads the flat inventory ("script | name | kind | geometry | status" lines). Names that the
  // inventory only suggests (object kinds, the ground sprite) come from the catalogue instead.
  // False when the file cannot be read.
  bool LoadInventory(const std::string& path, std::string& error);
  // Adds the names the planet catalogue chooses (object sheets, icons, hints, the ground).
  // False with a reason when the catalogue cannot be read.
  bool LoadCatalogue(const std::string& planetsXml, std::string& error);

  const ScriptExpectations* For(const std::string& script) const;
  const Expectation* Find(const std::string& script, const std::string& name) const;
  bool empty() const { return scripts_.empty(); }

  // Fills the geometry fields from an inventory geometry text.
  static void ParseGeometry(Expectation& e);

 private:
  void Add(const std::string& script, const Expectation& e);
  std::map<std::string, ScriptExpectations> scripts_;
};

}  // namespace contact
