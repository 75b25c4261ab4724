// SPDX-License-Identifier: GPL-3.0-or-later
// Everything a planet's four resource scripts name: the scene (sky, ground, frame, clouds), the
// object sheets with their icons and hint pictures, and the buttons and panels of the planet
// screen, world editor, shop and submenu, drawn in the planet's own palette.
#pragma once

#include <string>
#include <vector>

#include "tools/art-planets/Catalogue.h"
#include "tools/art/Draw.h"

namespace planets {

// Every file WritePlanet makes for the planet, relative to the game folder, sorted.
std::vector<std::string> PlanetFiles(const PlanetEntry& planet);

// What keeps the planet from being drawn (a planet without a palette, kinds without a drawing),
// one problem per line with its catalogue line; empty when it can be drawn.
std::string CheckDrawable(const PlanetEntry& planet);

// Draws and writes the planet's files under gameDir. False, with every problem in error (one per
// line), when a file could not be made or the catalogue names something we cannot draw; the
// other files are still written.
bool WritePlanet(const std::string& gameDir, const PlanetEntry& planet, art::Fonts& fonts,
                 std::string* error);

// The script texts, kept apart from the drawing so that they can be read on their own.
std::string PlanetScript(const PlanetEntry& planet);
std::string ObjectsScript(const PlanetEntry& planet);
std::string ObjectsSmallScript(const PlanetEntry& planet);
std::string GuiScript(const PlanetEntry& planet);

// The pictures of the gui script, by resource name, with their sizes.
struct GuiPicture {
  const char* name;
  int width, height;
};
const std::vector<GuiPicture>& GuiPictures();

}  // namespace planets
