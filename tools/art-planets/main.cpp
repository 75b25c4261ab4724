// SPDX-License-Identifier: GPL-3.0-or-later
// morpa-art-planets GAME_DIR PLANETS_XML [PLANET...]: draws the planets' pictures and writes
// their gui, planet, objects and small-objects scripts into the game folder, for the named
// planets or all three. Reads the fonts from GAME_DIR/fonts. Run by the build; exits with 1 and a
// message naming the source when the catalogue is faulty or a file could not be made.
#include <cstdio>
#include <string>

#include "tools/art-planets/Catalogue.h"
#include "tools/art-planets/PlanetArt.h"
#include "tools/art/Motifs.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: morpa-art-planets GAME_DIR PLANETS_XML [PLANET...]\n");
    return 2;
  }
  const std::string gameDir = argv[1];
  planets::Catalogue catalogue;
  std::string error;
  if (!planets::ReadCatalogue(argv[2], &catalogue, &error)) {
    std::fprintf(stderr, "morpa-art-planets: %s\n", error.c_str());
    return 1;
  }
  std::vector<const planets::PlanetEntry*> chosen;
  for (int i = 3; i < argc; ++i) {
    const planets::PlanetEntry* p = catalogue.Find(argv[i]);
    if (p == nullptr) {
      std::fprintf(stderr, "morpa-art-planets: %s names no planet \"%s\"\n", argv[2], argv[i]);
      return 1;
    }
    chosen.push_back(p);
  }
  if (chosen.empty()) {
    for (const planets::PlanetEntry& p : catalogue.planets) chosen.push_back(&p);
  }
  bool ok = true;
  // A catalogue fault is reported before anything is drawn, for all planets at once.
  for (const planets::PlanetEntry* p : chosen) {
    std::string problems = planets::CheckDrawable(*p);
    if (!problems.empty()) {
      std::fprintf(stderr, "morpa-art-planets: %s: %s", argv[2], problems.c_str());
      ok = false;
    }
  }
  if (!ok) return 1;
  art::Fonts fonts(gameDir + "/fonts");
  // Fail early and plainly when a font is missing rather than drawing pictures without words.
  for (const char* font : {art::kTitleFont, art::kBodyFont}) {
    if (fonts.Get(font) == nullptr) return 1;
  }
  for (const planets::PlanetEntry* p : chosen) {
    std::string problems;
    if (!planets::WritePlanet(gameDir, *p, fonts, &problems)) {
      std::fprintf(stderr, "morpa-art-planets: %s", problems.c_str());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
