// SPDX-License-Identifier: GPL-3.0-or-later
// morpa-art GAME_DIR [PLANETS_XML] [--website=URL] [--text-report=FILE]: draws the game folder's
// pictures and writes their scripts, reading the fonts from GAME_DIR/fonts and the planets' prices
// from the planet catalogue (when given, the buy pictures and the help show them). The menu's logo
// and website.url are made only for a website's address (http or https). Run by the build; exits
// with 1 when any file could not be made or the catalogue cannot be read, 2 on a wrong command
// line. Every picture with words is drawn in every language; --text-report writes where each
// text lies.
// morpa-art --icons DIR NAME: draws the desktop's icons into DIR/hicolor/NxN/apps/NAME.png.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/art/ArtJobs.h"
#include "tools/art/Draw.h"
#include "tools/art/MenuArt.h"
#include "tools/art/Motifs.h"
#include "tools/art/ShellArt.h"
#include "tools/art/Words.h"

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--icons") {
    // The icons need no fonts: no folder of them is read.
    art::Fonts none(argv[2]);
    return art::WriteArt(argv[2], none, art::DesktopIconSet(argv[3])) ? 0 : 1;
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::string textReport = art::TakeTextReportOption(args);
  std::vector<std::string> places;
  std::string website;
  for (const std::string& arg : args) {
    if (arg.rfind("--website=", 0) == 0)
      website = arg.substr(10);
    else
      places.push_back(arg);
  }
  if (places.empty() || places.size() > 2 || places[0] == "--icons" ||
      (!website.empty() && !art::IsWebAddress(website))) {
    std::fprintf(stderr,
                 "usage: morpa-art GAME_DIR [PLANETS_XML] [--website=http(s)://...]\n"
                 "       morpa-art --icons DIR NAME\n");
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
  bool ok = art::WriteArt(gameDir, fonts, art::GameArtSet(inputs));
  return art::WriteTextReport(textReport) && ok ? 0 : 1;
}
