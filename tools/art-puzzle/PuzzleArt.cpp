// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/art-puzzle/PuzzleArt.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tools/art/Words.h"

namespace puzzleart {

namespace {

using DrawFn = std::function<void(const art::Canvas&)>;

// One output image: its path relative to the game directory, its size in pixels, and the callback
// that paints it. Building a Picture draws nothing; the callback runs only if the picture is
// written.
struct Picture {
  std::string path;
  int width, height;
  DrawFn draw;
};

// Every picture, in the order it is written. The list is the single source of the file names:
// PuzzleFiles() reads it too.
std::vector<Picture> Pictures(art::Fonts* fonts) {
  using namespace layout;
  std::vector<Picture> list;
  for (Planet planet : kPlanets) {
    const std::string dir = std::string("res/puzzle/") + PlanetName(planet) + "/";
    list.push_back({dir + "background.png", 800, 600,
                    [planet](const art::Canvas& c) { DrawBackground(c, planet); }});
    for (int k = 0; k < 6; ++k) {
      // The callbacks outlive this loop, so they capture planet and k by value; a reference would
      // dangle by the time they run.
      list.push_back({dir + "chip" + std::to_string(k) + ".png", kCell * kChipFrames, kCell,
                      [planet, k](const art::Canvas& c) { DrawChipSheet(c, planet, k); }});
    }
    list.push_back({dir + "level.png", kCell * kLevelFrames, kCell,
                    [planet](const art::Canvas& c) { DrawLevelSheet(c, planet); }});
    // The row count is the frame count divided by the columns, rounded up so a partly filled last
    // row still gets its height: 10 frames in 4 columns would give (10 + 3) / 4 = 3 rows.
    list.push_back({dir + "timer.png", kTimerW * kTimerColumns,
                    kTimerH * ((kTimerFrames + kTimerColumns - 1) / kTimerColumns),
                    [planet](const art::Canvas& c) { DrawTimerSheet(c, planet); }});
    list.push_back({dir + "score.png", kScoreW, kScoreH,
                    [planet](const art::Canvas& c) { DrawScorePanel(c, planet); }});
    list.push_back({dir + "lightSlot.png", kLightSlotSize, kLightSlotSize,
                    [planet](const art::Canvas& c) { DrawLightSlot(c, planet); }});
    for (bool fire : {true, false}) {
      const std::string meter = fire ? "fire" : "light";
      // The letter selects the part in DrawMeter, while the word only goes into the file name, as
      // in "fireBack.png" or "lightFill.png".
      for (const auto& [part, name] : {std::pair{'B', "Back"}, {'S', "Fill"}, {'T', "Front"}}) {
        list.push_back(
            {dir + meter + name + ".png", kMeterW, kMeterH,
             [planet, fire, part](const art::Canvas& c) { DrawMeter(c, planet, fire, part); }});
      }
    }
    for (const auto& [file, word] :
         {std::pair{"buttonMenu.png", "puzzle.menu"}, {"buttonPlanet.png", "puzzle.planet"}}) {
      // The font pointer is dereferenced and the word translated inside the callback, so the list
      // can be built with null fonts as long as nothing is drawn.
      list.push_back(
          {dir + file, kButtonW * 3, kButtonH, [planet, fonts, word](const art::Canvas& c) {
             DrawButton(c, planet, *fonts, art::Tr(word));
           }});
    }
  }
  list.push_back({"res/puzzle/bang.png", kBangFrame * kBangColumns,
                  kBangFrame * ((kBangFrames + kBangColumns - 1) / kBangColumns),
                  [](const art::Canvas& c) { DrawBangSheet(c); }});
  list.push_back({"res/puzzle/particles.png", atlas::kWidth, atlas::kHeight,
                  [fonts](const art::Canvas& c) { DrawParticleAtlas(c, *fonts); }});
  list.push_back({"res/gui/buttons/arrowVertical.png", 400, 80,
                  [](const art::Canvas& c) { DrawArrowSheet(c, true); }});
  list.push_back({"res/gui/buttons/arrowHorizontal.png", 800, 40,
                  [](const art::Canvas& c) { DrawArrowSheet(c, false); }});
  return list;
}

std::string ScriptPath(Planet planet) {
  return std::string("res/") + PlanetName(planet) + "_puzzle.res";
}

bool WriteText(const std::string& path, const std::string& text) {
  std::error_code ec;
  // The error code is not checked here: if the directory is missing, opening the file fails and
  // the test below reports it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing before the test flushes the buffer, so a late write error, such as a full disk, also
  // sets the stream's fail state.
  out.close();
  if (!out) {
    std::fprintf(stderr, "morpa-art-puzzle: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

const std::vector<std::string>& PuzzleFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> names;
    // Only the paths are read, so null fonts are enough here.
    for (const Picture& p : Pictures(nullptr)) names.push_back(p.path);
    for (Planet planet : kPlanets) names.push_back(ScriptPath(planet));
    return names;
  }();
  return files;
}

bool WritePuzzleArt(const std::string& gameDir, art::Fonts& fonts) {
  bool ok = true;
  for (const Picture& p : Pictures(&fonts)) {
    // The call stands left of && so that it still runs after an earlier failure; with ok first,
    // one failed picture would skip all later ones.
    ok = art::WritePictureInLanguages(gameDir, p.path, p.width, p.height, p.draw) && ok;
  }
  for (Planet planet : kPlanets) {
    ok = WriteText(gameDir + "/" + ScriptPath(planet), PuzzleScript(planet)) && ok;
  }
  return ok;
}

}  // namespace puzzleart
