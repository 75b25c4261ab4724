// morpa-art GAME_DIR [PLANETS_XML]: draws the game folder's pictures and writes their scripts,
// reading the fonts from GAME_DIR/fonts and the planets' prices from the planet catalogue (when
// given, the buy pictures and the help show them). Run by the build; exits with 1 when any file
// could not be made or the catalogue cannot be read, 2 on a wrong command line.
// morpa-art --icons DIR NAME: draws the desktop's icons into DIR/hicolor/NxN/apps/NAME.png.
#include <cstdio>
#include <string>

#include "tools/art/ArtJobs.h"
#include "tools/art/Draw.h"
#include "tools/art/MenuArt.h"
#include "tools/art/Motifs.h"
#include "tools/art/ShellArt.h"

int main(int argc, char** argv) {
  bool icons = argc >= 2 && std::string(argv[1]) == "--icons";
  if (icons && argc == 4) {
    // The icons need no fonts: no folder of them is read.
    art::Fonts none(argv[2]);
    return art::WriteArt(argv[2], none, art::DesktopIconSet(argv[3])) ? 0 : 1;
  }
  if (icons || (argc != 2 && argc != 3)) {
    std::fprintf(stderr,
                 "usage: morpa-art GAME_DIR [PLANETS_XML]\n       morpa-art --icons DIR NAME\n");
    return 2;
  }
  std::string gameDir = argv[1];
  art::Fonts fonts(gameDir + "/fonts");
  // Fail early and plainly when a font is missing rather than drawing pictures without words.
  for (const char* font : {art::kTitleFont, art::kBodyFont, art::kBodyMediumFont}) {
    if (fonts.Get(font) == nullptr) return 1;
  }
  art::MenuInputs inputs;
  if (argc == 3) {
    std::string error;
    if (!art::ReadPlanetCosts(argv[2], &inputs, &error)) {
      std::fprintf(stderr, "morpa-art: %s\n", error.c_str());
      return 1;
    }
  }
  return art::WriteArt(gameDir, fonts, art::GameArtSet(inputs)) ? 0 : 1;
}
