// SPDX-License-Identifier: GPL-3.0-or-later
// morpa-levels: makes the puzzle's data files in the game folder.
//
//   morpa-levels levels SOURCE OUTPUT     the level catalogue (res/xml_data/levels.xml) from
//                                         the level maps in SOURCE
//   morpa-levels hints GAME_DIR [FONT_DIR]  the first-level hints: res/xml_data/help_puzzle.xml
//                                         and its pictures in every language; fonts from
//                                         FONT_DIR (GAME_DIR/fonts); --text-report=FILE writes
//                                         where their texts lie
//
// Run by the build. A bad source stops it with "file:line: what is wrong" and exit code 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/Motifs.h"
#include "tools/art/Words.h"
#include "tools/levels/HintArt.h"
#include "tools/levels/LevelSource.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: morpa-levels levels SOURCE OUTPUT\n"
               "       morpa-levels hints GAME_DIR [FONT_DIR]\n");
  return 2;
}

int MakeLevels(const std::string& source, const std::string& output) {
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "morpa-levels: cannot read %s\n", source.c_str());
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<levels::LevelMap> maps;
  std::string error;
  if (!levels::ParseLevels(text.str(), source, maps, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::path target(output);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  std::string xml = levels::LevelsXml(maps);
  out << xml;
  out.close();
  if (!out) {
    std::fprintf(stderr, "morpa-levels: cannot write %s\n", output.c_str());
    std::filesystem::remove(target, ec);  // a half file must not look up to date
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::string textReport = art::TakeTextReportOption(args);
  if (args.empty()) return Usage();
  const std::string& mode = args[0];
  if (mode == "levels" && args.size() == 3) return MakeLevels(args[1], args[2]);
  if (mode == "hints" && (args.size() == 2 || args.size() == 3)) {
    const std::string& gameDir = args[1];
    art::Fonts fonts(args.size() == 3 ? args[2] : gameDir + "/fonts");
    // The hints are words: without the fonts there is nothing worth drawing.
    if (!fonts.Get(art::kTitleFont) || !fonts.Get(art::kBodyFont)) return 1;
    bool ok = levels::WriteHints(gameDir, fonts);
    return art::WriteTextReport(textReport) && ok ? 0 : 1;
  }
  return Usage();
}
