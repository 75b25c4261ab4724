// SPDX-License-Identifier: GPL-3.0-or-later
// A small game folder for the interface tests: every picture the menus ask for, each a block of
// its own colour (so a snapshot tells which picture lies where), the two list and name fonts,
// no splashes and the real planet catalogue.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/SaveBuilder.h"
#include "support/TestSupport.h"

namespace ui_test {

struct Picture {
  const char* script;
  const char* name;  // "spr..." become a sprite over a texture of their own
  int w, h;
};

inline const std::vector<Picture>& Pictures() {
  static const std::vector<Picture> pictures = [] {
    std::vector<Picture> p = {
        {"res.res", "sprMenuMainBg", 800, 600},
        {"res.res", "texButtonGame", 420, 45},
        {"res.res", "texButtonProfile", 420, 45},
        {"res.res", "texButtonOption", 420, 45},
        {"res.res", "texButtonCredit", 420, 45},
        {"res.res", "texButtonExit", 420, 45},
        {"res.res", "sprMenuProfileBg", 800, 600},
        {"res.res", "texButtonProfileCreate", 396, 42},
        {"res.res", "texButtonProfileDelete", 396, 42},
        {"res.res", "texButtonProfileChange", 396, 42},
        {"res.res", "texButtonBack", 420, 45},
        {"res.res", "sprMainBg", 800, 600},
        {"res.res", "texCreateUser", 440, 260},
        {"res.res", "texButtonCreateOk", 327, 42},
        {"res.res", "texButtonCreateCancel", 327, 42},
        {"res.res", "sprPlanetChangeBg", 800, 600},
        {"res.res", "texButtonHide", 240, 80},
        {"res.res", "sprMenuOptionBg", 800, 600},
        {"res.res", "texTrack", 148, 14},
        {"res.res", "texTracker", 16, 24},
        {"res.res", "texCheckBox", 20, 33},
        {"res.res", "sprMenuCredit", 800, 600},
        {"common.res", "sprMenuMainCursor", 8, 8},
        {"common.res", "texButtonMsgOk", 360, 50},
        {"common.res", "texButtonMsgYes", 360, 50},
        {"common.res", "texButtonMsgNo", 360, 50},
        {"res/help.res", "texButtonPrew", 186, 51},
        {"res/help.res", "texButtonNext", 186, 51},
        {"res/help.res", "texButtonBack", 420, 45},
    };
    static const char* const boxes[] = {"texBox1",  "texBox2",  "texBox3",  "texBox4",  "texBox5",
                                        "texBox6",  "texBox7",  "texBox8",  "texBox9",  "texBox10",
                                        "texBox11", "texBox12", "texBox13", "texBox14", "texBox15",
                                        "texBox16", "texBox18", "texBox19"};
    for (const char* box : boxes) p.push_back({"common.res", box, 500, 300});
    static const char* const pages[] = {"tex0", "tex1", "tex2", "tex3", "tex4", "tex5", "tex6"};
    for (const char* page : pages) p.push_back({"res/help.res", page, 600, 450});
    return p;
  }();
  return pictures;
}

// Opaque, and different for every picture.
inline uint32_t Colour(const std::string& script, const std::string& name) {
  const std::vector<Picture>& all = Pictures();
  for (size_t i = 0; i < all.size(); ++i) {
    if (script == all[i].script && name == all[i].name) {
      uint32_t n = static_cast<uint32_t>(i + 1);
      return 0xFF000000u | ((n * 53u) & 0xFF) << 16 | ((n * 97u) & 0xFF) << 8 | ((n * 31u) & 0xFF);
    }
  }
  return 0;
}

inline std::string FontFile() {
  return std::string(MORPA_GAME_DIR) + "/fonts/Comfortaa-Bold.ttf";
}

// A picture of one colour in the build tree, drawn once for all test programs (scripts take
// absolute paths): encoding the pictures is most of the cost of a fresh game folder.
inline std::string SharedPicture(int w, int h, uint32_t argb) {
  namespace fs = std::filesystem;
  static const fs::path folder = fs::path(MORPA_GAME_DIR).parent_path() / "tests/ui-pictures";
  char name[64];
  std::snprintf(name, sizeof name, "%dx%d-%08X.png", w, h, static_cast<unsigned>(argb));
  fs::path file = folder / name;
  if (fs::exists(file)) return file.string();
  // Tests run side by side: write aside, then rename into place in one step.
  fs::path temporary = folder / (std::string(name) + "." + std::to_string(getpid()) + ".tmp");
  testing_support::MakePng(temporary.string(), w, h, argb);
  std::error_code ec;
  fs::rename(temporary, file, ec);
  return file.string();
}

// Writes the folder; `leaveOut` names pictures whose declaration is left out of their script.
inline void WriteUiGame(const std::string& dir, const std::vector<std::string>& leaveOut = {}) {
  using testing_support::ReadFile;
  using testing_support::WriteFile;
  std::map<std::string, std::string> scripts = {
      {"res.res", "font fntList file=" + FontFile() + " size=20\nfont fntText file=" + FontFile() +
                      " size=20\n"},
      {"common.res", ""},
      {"res/help.res", ""}};
  for (const Picture& p : Pictures()) {
    std::string file = SharedPicture(p.w, p.h, Colour(p.script, p.name));
    bool skipped = false;
    for (const std::string& s : leaveOut) skipped = skipped || s == p.name;
    if (skipped) continue;
    std::string name = p.name;
    std::string& text = scripts[p.script];
    if (name.rfind("spr", 0) == 0) {
      text += "texture tex_" + name + " file=" + file + "\n";
      text += "sprite " + name + " texture=tex_" + name + " rect=0,0," + std::to_string(p.w) + "," +
              std::to_string(p.h) + "\n";
    } else {
      text += "texture " + name + " file=" + file + "\n";
    }
  }
  for (const auto& [script, text] : scripts) WriteFile(dir + "/" + script, text);
  WriteFile(dir + "/res/splashes/splashes.xml", "<Splashes/>\n");
  WriteFile(dir + "/res/xml_data/planets.xml",
            ReadFile(std::string(MORPA_GAME_DIR) + "/res/xml_data/planets.xml"));
  // The words the game draws itself, in English only: the test pictures have no other language.
  WriteFile(dir + "/lang/en.txt", ReadFile(std::string(MORPA_GAME_DIR) + "/lang/en.txt"));
}

// A Save.xml with these players (attributes written as they are given) and DefaultUser.
inline std::string SaveWith(const std::vector<std::string>& names, int defaultUser) {
  testing_support::SaveBuilder save;
  save.DefaultUser(defaultUser);
  for (const std::string& name : names) save.Listed(name);
  return save;
}

}  // namespace ui_test
