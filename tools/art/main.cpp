// morpa-art GAME_DIR: draws the game folder's pictures and writes their scripts, reading the
// fonts from GAME_DIR/fonts. Run by the build; exits with 1 when any file could not be made.
#include <cstdio>
#include <string>

#include "tools/art/Draw.h"
#include "tools/art/Motifs.h"
#include "tools/art/ShellArt.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: morpa-art GAME_DIR\n");
    return 2;
  }
  std::string gameDir = argv[1];
  art::Fonts fonts(gameDir + "/fonts");
  // Fail early and plainly when a font is missing rather than drawing pictures without words.
  for (const char* font : {art::kTitleFont, art::kBodyFont, art::kBodyMediumFont}) {
    if (fonts.Get(font) == nullptr) return 1;
  }
  return art::WriteShell(gameDir, fonts) ? 0 : 1;
}
