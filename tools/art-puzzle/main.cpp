// SPDX-License-Identifier: GPL-3.0-or-later
// morpa-art-puzzle GAME_DIR [FONT_DIR]: draws the match-three pictures of the three planets and
// writes their resource scripts into the game folder. The fonts are read from FONT_DIR, by
// default GAME_DIR/fonts. Run by the build; exits with 1 when any file could not be made.
#include <cstdio>
#include <string>

#include "tools/art-puzzle/PuzzleArt.h"
#include "tools/art/Motifs.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: morpa-art-puzzle GAME_DIR [FONT_DIR]\n");
    return 2;
  }
  const std::string gameDir = argv[1];
  art::Fonts fonts(argc == 3 ? std::string(argv[2]) : gameDir + "/fonts");
  // Words on buttons and score pictures need the fonts: stop plainly rather than draw blanks.
  if (fonts.Get(art::kTitleFont) == nullptr) return 1;
  return puzzleart::WritePuzzleArt(gameDir, fonts) ? 0 : 1;
}
