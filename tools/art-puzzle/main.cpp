// SPDX-License-Identifier: GPL-3.0-or-later
// morpa-art-puzzle GAME_DIR [FONT_DIR] [--text-report=FILE]: draws the match-three pictures of
// the three planets (those with words in every language) and writes their resource scripts into
// the game folder. The fonts are read from FONT_DIR, by
// default GAME_DIR/fonts. Run by the build; exits with 1 when any file could not be made.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/art-puzzle/PuzzleArt.h"
#include "tools/art/Motifs.h"
#include "tools/art/Words.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::string textReport = art::TakeTextReportOption(args);
  if (args.size() != 1 && args.size() != 2) {
    std::fprintf(stderr, "usage: morpa-art-puzzle GAME_DIR [FONT_DIR] [--text-report=FILE]\n");
    return 2;
  }
  const std::string gameDir = args[0];
  art::Fonts fonts(args.size() == 2 ? args[1] : gameDir + "/fonts");
  // Words on buttons and score pictures need the fonts: stop plainly rather than draw blanks.
  if (fonts.Get(art::kTitleFont) == nullptr) return 1;
  bool ok = puzzleart::WritePuzzleArt(gameDir, fonts);
  return art::WriteTextReport(textReport) && ok ? 0 : 1;
}
