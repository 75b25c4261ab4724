// SPDX-License-Identifier: GPL-3.0-or-later
// Rasterises the game's fonts at build time, as the game would at start-up, into the atlases it
// reads instead (hgeFont: "res/fonts/NAME.png" and NAME.glyphs).
//
//   morpa-font-atlas OUT_FOLDER TTF SIZE OUTLINE OUTLINE_COLOUR [TTF SIZE OUTLINE COLOUR]...
//
// OUTLINE_COLOUR is AARRGGBB in hexadecimal, as in the resource scripts.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Files.h"
#include "platform/hgeFont.h"

int main(int argc, char** argv) {
  if (argc < 6 || (argc - 2) % 4 != 0) {
    std::fprintf(stderr, "usage: %s OUT_FOLDER TTF SIZE OUTLINE OUTLINE_COLOUR...\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  if (!files::MakeDirectories(folder)) {
    std::fprintf(stderr, "morpa-font-atlas: cannot make %s\n", folder.c_str());
    return 1;
  }
  for (int i = 2; i + 3 < argc; i += 4) {
    hgeFontStyle style;
    style.pixelSize = std::atoi(argv[i + 1]);
    style.outline = std::atoi(argv[i + 2]);
    style.outlineColor = static_cast<uint32_t>(std::strtoul(argv[i + 3], nullptr, 16));
    std::string prefix = files::Join(folder, hgeFont::AtlasName(argv[i], style));
    std::string error;
    if (!hgeFont::WriteAtlas(argv[i], style, prefix, error)) {
      std::fprintf(stderr, "morpa-font-atlas: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
