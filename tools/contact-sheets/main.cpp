// SPDX-License-Identifier: GPL-3.0-or-later
// contact-sheets: draws every texture, sprite, animation, font and particle system of the game
// folder's 21 resource scripts, and the pictures the game loads by path, onto overview pages, so
// that the whole content can be reviewed at a glance. It loads everything through the game's own
// engine (hgeResourceManager, hgeAnimation, hgeFont, hgeParticleSystem) in a headless run and
// writes each page with the engine's snapshot.
//
// Usage:
//   contact-sheets [GAME_DIR [OUT_DIR]] [--inventory FILE | --no-inventory]
//                  [--text-report DIR | --no-text-report]
//
//   GAME_DIR     the game folder to review (default: the build tree's game folder)
//   OUT_DIR      where the pages go (default: contact-sheets/ in the build tree); earlier pages
//                there ("NN-*.png") are removed first
//   --inventory  the list of names the code asks for ("script | name | kind | geometry | status"
//                lines; default: tests/content/inventory.txt of the source tree). It tells which
//                textures are frame sheets or button strips, which regions the game reads and
//                which names are missing.
//   --text-report  the drawing tools' reports of the texts they drew (default: text-report/ of
//                  the build tree): which pictures carry words, and where each text lies
//
// The build makes the tool but never runs it; run it by hand after a content build:
//   cmake --build build --target contact-sheets && build/tools/contact-sheets/contact-sheets
//
// Pages (1600x1200 PNG):
//   00-overview.png        every script with its counts and pages, troubles in red, and every
//                          page in small (continued on 00-overview-2.png when they do not fit)
//   NN-<script>-P.png      one or more pages per script, NN its place in the loading order + 1
//   22-loose-P.png         the loading screen and bar, pause, arrows, splashes, puzzle hints, logos
//   NN-lang-CODE-P.png     every picture with words in each language but the default one, with
//                          the language's faults: a picture missing or not the default's size,
//                          a text touching the edge of its frame (the default's faults too)
//   contact-sheets.txt     the same troubles as text, one per line, for grep
//
// On a page every resource sits on a grey checkerboard (dark for particle systems, which mostly
// add light) and is labelled with its name, its size and what the game makes of it. Sheets and
// button strips are cut into frames by the engine's own hgeAnimation, frame numbers below;
// sheets of more than 40 frames show an even sample of 11. The creature scripts also show
// sixteen assembled creatures (body, eyes, top, side and nose over one another, every variant at
// least once), where parts that do not register stand out. A magenta outline marks the region
// the game reads of a larger picture, a red cross a sprite's hot spot. Particle systems are shown
// as two stills, after 0.3 s and after 1 s of simulation with a fixed seed. Written in red:
// faults of the engine's log, missing names, pictures that would not fit the game's use and
// pictures, sprites or sheets that are fully transparent. The exit status is 0 when the pages
// were written, whatever the content's troubles, and 1 when they could not be.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/contact-sheets/Sheets.h"

namespace {
const char* const kUsage =
    "usage: contact-sheets [GAME_DIR [OUT_DIR]] [--inventory FILE | --no-inventory]\n"
    "                      [--text-report DIR | --no-text-report]\n";
}  // namespace

int main(int argc, char** argv) {
  contact::Options o;
  o.gameDir = MORPA_GAME_DIR;
  o.outDir = MORPA_CONTACT_DIR;
  o.inventory = std::filesystem::is_regular_file(MORPA_INVENTORY) ? MORPA_INVENTORY : "";
  o.textReport = std::filesystem::is_directory(MORPA_TEXT_REPORT_DIR) ? MORPA_TEXT_REPORT_DIR : "";
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--inventory") == 0 && i + 1 < argc) {
      o.inventory = argv[++i];
    } else if (std::strcmp(argv[i], "--no-inventory") == 0) {
      o.inventory.clear();
    } else if (std::strcmp(argv[i], "--text-report") == 0 && i + 1 < argc) {
      o.textReport = argv[++i];
    } else if (std::strcmp(argv[i], "--no-text-report") == 0) {
      o.textReport.clear();
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf("%s", kUsage);
      return 0;
    } else if (argv[i][0] == '-') {
      std::fprintf(stderr, "%s: unknown option %s\n%s", argv[0], argv[i], kUsage);
      return 2;
    } else if (positional == 0) {
      o.gameDir = argv[i];
      ++positional;
    } else if (positional == 1) {
      o.outDir = argv[i];
      ++positional;
    } else {
      std::fprintf(stderr, "%s: too many arguments\n%s", argv[0], kUsage);
      return 2;
    }
  }
  std::error_code ec;
  o.gameDir = std::filesystem::absolute(o.gameDir, ec).lexically_normal().string();
  o.outDir = std::filesystem::absolute(o.outDir, ec).lexically_normal().string();
  if (!std::filesystem::is_directory(o.gameDir)) {
    std::fprintf(stderr, "%s: no game folder at %s\n", argv[0], o.gameDir.c_str());
    return 1;
  }
  return contact::Run(o);
}
