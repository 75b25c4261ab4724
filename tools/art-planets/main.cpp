// SPDX-License-Identifier: GPL-3.0-or-later
// morpa-art-planets GAME_DIR PLANETS_XML [PLANET...] [--text-report=FILE]: draws the planets'
// pictures (those with words in every language) and writes
// their gui, planet, objects and small-objects scripts into the game folder, for the named
// planets or all three. Reads the fonts from GAME_DIR/fonts. Run by the build; exits with 1 and a
// message naming the source when the catalogue is faulty or a file could not be made.
#include <cstdio>
#include <string>

#include "tools/art-planets/Catalogue.h"
#include "tools/art-planets/PlanetArt.h"
#include "tools/art/Motifs.h"
#include "tools/art/Words.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::string textReport = art::TakeTextReportOption(args);
  if (args.size() < 2) {
    std::fprintf(stderr,
                 "usage: morpa-art-planets GAME_DIR PLANETS_XML [PLANET...] "
                 "[--text-report=FILE]\n");
    return 2;
  }
  const std::string gameDir = args[0];
  const char* catalogueFile = args[1].c_str();
  planets::Catalogue catalogue;
  std::string error;
  if (!planets::ReadCatalogue(catalogueFile, &catalogue, &error)) {
    std::fprintf(stderr, "morpa-art-planets: %s\n", error.c_str());
    return 1;
  }
  std::vector<const planets::PlanetEntry*> chosen;
  for (size_t i = 2; i < args.size(); ++i) {
    const planets::PlanetEntry* p = catalogue.Find(args[i]);
    if (p == nullptr) {
      std::fprintf(stderr, "morpa-art-planets: %s names no planet \"%s\"\n", catalogueFile,
                   args[i].c_str());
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
      std::fprintf(stderr, "morpa-art-planets: %s: %s", catalogueFile, problems.c_str());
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
  return art::WriteTextReport(textReport) && ok ? 0 : 1;
}
