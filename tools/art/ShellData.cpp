// The shell's text files: the splash list and the first two resource scripts.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/art/ShellArt.h"

namespace art {

bool WriteTextFile(const std::string& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "morpa-art: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

std::string SplashesXml() {
  // Short enough that a player who has seen them a hundred times does not mind.
  return R"(<?xml version="1.0" encoding="utf-8"?>
<Splashes>
  <Splash time_appearance="0.8" time_show="1.5" time_disappearance="0.8">res/splashes/splash1.png</Splash>
  <Splash time_appearance="0.8" time_show="1.5" time_disappearance="0.8">res/splashes/splash2.png</Splash>
</Splashes>
)";
}

std::string ResScript() {
  // fntList: 16 px letters and a 1 px outline make a 20 px line, so eleven names fit the profile
  // list; the glyphs are white so that the list's selection tint shows.
  return "texture texMenuBg file=res/gui/bg/menu.png\n"
         "sprite sprMenuMainBg texture=texMenuBg rect=0,0,800,600 hotspot=0,0\n"
         "font fntList file=fonts/Comfortaa-Bold.ttf size=16 outline=1 outlinecolor=FF3A2614\n";
}

std::string CommonScript() {
  // fntScore: digits about 29 px high with their outline, bold enough to read over any picture.
  return "texture texCursor file=res/gui/cursor.png\n"
         "sprite sprMenuMainCursor texture=texCursor rect=0,0,32,32 hotspot=0,0\n"
         "font fntScore file=fonts/Comfortaa-Bold.ttf size=32 outline=2 outlinecolor=FF5A3A1A\n";
}

}  // namespace art
