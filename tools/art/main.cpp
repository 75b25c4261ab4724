// morpa-art GAME_DIR [PLANETS_XML] [--website=URL]: draws the game folder's pictures and writes
// their scripts, reading the fonts from GAME_DIR/fonts and the planets' prices from the planet
// catalogue (when given, the buy pictures and the help show them). The menu's logo and
// website.url are made only for a website's address (http or https). Run by the build; exits
// with 1 when any file could not be made or the catalogue cannot be read, 2 on a wrong command
// line.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/art/ArtJobs.h"
#include "tools/art/Draw.h"
#include "tools/art/MenuArt.h"
#include "tools/art/Motifs.h"

int main(int argc, char** argv) {
  std::vector<std::string> places;
  std::string website;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--website=", 0) == 0)
      website = arg.substr(10);
    else
      places.push_back(arg);
  }
  if (places.empty() || places.size() > 2 || (!website.empty() && !art::IsWebAddress(website))) {
    std::fprintf(stderr, "usage: morpa-art GAME_DIR [PLANETS_XML] [--website=http(s)://...]\n");
    return 2;
  }
  std::string gameDir = places[0];
  art::Fonts fonts(gameDir + "/fonts");
  // Fail early and plainly when a font is missing rather than drawing pictures without words.
  for (const char* font : {art::kTitleFont, art::kBodyFont, art::kBodyMediumFont}) {
    if (fonts.Get(font) == nullptr) return 1;
  }
  art::MenuInputs inputs;
  inputs.websiteUrl = website;
  if (places.size() == 2) {
    std::string error;
    if (!art::ReadPlanetCosts(places[1], &inputs, &error)) {
      std::fprintf(stderr, "morpa-art: %s\n", error.c_str());
      return 1;
    }
  }
  return art::WriteArt(gameDir, fonts, art::GameArtSet(inputs)) ? 0 : 1;
}
