// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/art-planets/PlanetArt.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tools/art-planets/Objects.h"
#include "tools/art-planets/Pictures.h"
#include "tools/art/Words.h"

namespace planets {

namespace {

// Turns one planet's catalogue entry into its pictures and the four scripts that name them as
// textures and sprites. WritePlanet runs the whole job: it checks that everything in the catalogue
// has a drawing, paints and saves each picture, then writes the scripts. The path helpers are
// shared by the saving code, the scripts and PlanetFiles, so a path changed in its helper changes
// in all three. Those paths are relative to the game folder, and WritePlanet puts that folder in
// front when saving. Failures add a line to the error text and turn the result false.
std::string Folder(const PlanetEntry& p) {
  return "res/world/" + p.name + "/";
}
std::string SkyFile(const PlanetEntry& p) {
  return Folder(p) + "sky.png";
}
std::string GroundFile(const PlanetEntry& p) {
  return Folder(p) + "ground.png";
}
std::string FrameFile(const PlanetEntry& p) {
  return Folder(p) + "frame.png";
}
std::string CloudFile(const PlanetEntry& p, int i) {
  return Folder(p) + "cloud" + std::to_string(i) + ".png";
}
std::string SheetFile(const PlanetEntry& p, const KindEntry& k) {
  return Folder(p) + "objects/" + k.texName + ".png";
}
std::string IconFile(const PlanetEntry& p, const KindEntry& k) {
  return Folder(p) + "icons/" + k.texName + ".png";
}
// Hints are filed under the kind's name, while sheets and icons go by texName. Kinds sharing a
// texName would therefore share a sheet file but keep separate hints.
std::string HintFile(const PlanetEntry& p, const KindEntry& k) {
  return Folder(p) + "hints/" + k.name + ".png";
}
std::string GuiFile(const PlanetEntry& p, const char* name) {
  return Folder(p) + "gui/" + name + ".png";
}

// Only a space brings quotes; a quote mark already inside the path is passed on as it is.
std::string Quoted(const std::string& path) {
  return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

std::string TextureLine(const std::string& name, const std::string& file) {
  return "texture " + name + " file=" + Quoted(file) + "\n";
}

std::string SpriteLine(const std::string& name, const std::string& texture, int x, int y, int w,
                       int h) {
  return "sprite " + name + " texture=" + texture + " rect=" + std::to_string(x) + "," +
         std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h) + "\n";
}

bool WriteText(const std::string& path, const std::string& text, std::string* error) {
  std::error_code ec;
  // The error code is not looked at here, because a folder that could not be made shows up as a
  // failed open below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing before the test flushes the buffer, so a full disk is noticed too.
  out.close();
  if (!out) {
    *error += "cannot write " + path + "\n";
    return false;
  }
  return true;
}

bool Write(const art::Canvas& canvas, const std::string& path, std::string* error) {
  if (!canvas.WritePng(path)) {
    *error += "cannot write " + path + "\n";
    return false;
  }
  return true;
}

// Draws a picture in every language whose words it carries (the default language's at path).
bool WriteWorded(const std::string& root, const std::string& path, int width, int height,
                 const std::function<void(const art::Canvas&)>& draw, std::string* error) {
  // The callback gets a path without the root, so the root is added only at the moment of saving.
  bool written = art::DrawInLanguages(path, width, height, draw,
                                      [&](const std::string& where, const art::Canvas& c) {
                                        return Write(c, root + where, error);
                                      });
  if (!written) *error += "cannot make " + path + " in every language (above)\n";
  return written;
}

// Draws one frame of an object into the cell (x, y, w, h): the design is scaled evenly to the
// cell and stands on its bottom edge, so a catalogue that asks for another frame size still gets
// the whole object with its feet where they were.
void DrawCell(cairo_t* cr, const Theme& theme, const ObjectArt& art, const KindEntry& kind,
              int index, double x, double y) {
  double w = kind.frameW, h = kind.frameH;
  // The smaller ratio makes the whole design fit. A 100 x 80 design in a 200 x 120 cell gets s =
  // 1.5 and becomes 150 x 120, leaving 25 free on each side.
  double s = std::min(w / art.designW, h / art.designH);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  // The clip keeps a drawing that reaches past its design size from spilling into the neighbouring
  // frames of the sheet.
  cairo_clip(cr);
  cairo_translate(cr, x + (w - art.designW * s) / 2, y + h - art.designH * s);
  cairo_scale(cr, s, s);
  FrameInfo f;
  // The drawing is told its design size, not the cell's, since the scale is already set on the
  // context.
  f.w = art.designW;
  f.h = art.designH;
  f.index = index;
  f.count = kind.frameCount;
  // u stops short of 1: four frames get 0, 0.25, 0.5 and 0.75, so a loop leads back to frame 0
  // without showing one pose twice.
  f.u = static_cast<double>(index) / kind.frameCount;
  art.draw(cr, theme, f);
  cairo_restore(cr);
}

}  // namespace

// This one list drives the saving, the gui script and PlanetFiles. A new entry also needs a
// drawing in DrawGuiPicture under the same name, or WritePlanet reports it and fails.
const std::vector<GuiPicture>& GuiPictures() {
  // Buttons are strips of three frames (normal, hovered, pressed) of the size the screens place
  // them at; the other pictures are shown at their own size.
  static const std::vector<GuiPicture> pictures = {
      {"texButtonWorld", 240, 80},    {"texButtonMenu", 240, 80},   {"texButtonPuzzle", 240, 80},
      {"texHide", 240, 80},           {"texCreatureShop", 240, 80}, {"texPanelScore", 378, 60},
      {"texPanelItem", 706, 127},     {"texRoundSmall", 80, 80},    {"texArrowLeft", 186, 51},
      {"texArrowRight", 186, 51},     {"texRoundBig", 108, 126},    {"texRoundShop", 400, 400},
      {"texArrowUp", 297, 70},        {"texArrowDown", 144, 99},    {"texPopUp4", 128, 48},
      {"texSubMenu", 266, 430},       {"texButtonOption", 396, 51}, {"texButtonHide", 396, 51},
      {"texButtonToPlanet", 396, 51}, {"texButtonExit", 396, 51},
  };
  return pictures;
}

// Names the files WritePlanet makes, without the game folder. It is a separate list, so a picture
// or script added there must be added here as well. Pictures with words are listed once, by their
// base path.
std::vector<std::string> PlanetFiles(const PlanetEntry& p) {
  std::vector<std::string> files = {SkyFile(p),  GroundFile(p),      FrameFile(p), p.resPlanet,
                                    p.resObject, p.ResObjectSmall(), p.resGui};
  for (int i = 1; i <= kCloudCount; ++i) files.push_back(CloudFile(p, i));
  for (const KindEntry& k : p.kinds) {
    files.push_back(SheetFile(p, k));
    files.push_back(IconFile(p, k));
    files.push_back(HintFile(p, k));
  }
  for (const GuiPicture& g : GuiPictures()) files.push_back(GuiFile(p, g.name));
  // Sorting makes the order independent of the order of kinds in the catalogue.
  std::sort(files.begin(), files.end());
  return files;
}

// The rectangles are pixel positions in the 800 x 600 canvases WritePlanet draws, so a change of
// canvas size has to be made in both places.
std::string PlanetScript(const PlanetEntry& p) {
  std::string s = "# The " + p.name +
                  " planet's scene: sky, ground, the frame around the window and the clouds.\n";
  s += TextureLine("texSprHeaven", SkyFile(p));
  s += SpriteLine("sprHeaven", "texSprHeaven", 0, 0, 800, 600);
  s += TextureLine("texSprGround", GroundFile(p));
  // Unlike the sky's fixed sprite name, the ground's comes from the planet's entry.
  s += SpriteLine(p.groundSprite, "texSprGround", 0, 0, 800, 600);
  // The frame's eight pieces are cut from one picture of the whole frame, each at the place the
  // planet screen draws it.
  s += TextureLine("texSprFrame", FrameFile(p));
  // Edges and corners meet without overlapping: the top edge starts at 50 and is 700 wide, ending
  // at 750 where the right corner begins. The right edge starts at 795 and ends at 800.
  s += SpriteLine("sprTop", "texSprFrame", 50, 0, 700, 5);
  s += SpriteLine("sprLeft", "texSprFrame", 0, 50, 5, 500);
  s += SpriteLine("sprRight", "texSprFrame", 795, 50, 5, 500);
  s += SpriteLine("sprBottom", "texSprFrame", 50, 595, 700, 5);
  s += SpriteLine("sprTL", "texSprFrame", 0, 0, 50, 50);
  s += SpriteLine("sprTR", "texSprFrame", 750, 0, 50, 50);
  s += SpriteLine("sprBR", "texSprFrame", 750, 550, 50, 50);
  s += SpriteLine("sprBL", "texSprFrame", 0, 550, 50, 50);
  // Only the snow planet shows clouds 6 to 10; the others declare them all the same.
  for (int i = 1; i <= kCloudCount; ++i) {
    s += TextureLine("texCloud" + std::to_string(i), CloudFile(p, i));
  }
  return s;
}

// Sheets are declared under texName and hints under name, so a kind whose name equals some texName
// would declare that texture twice.
std::string ObjectsScript(const PlanetEntry& p) {
  std::string s = "# The " + p.name +
                  " planet's object sheets, one per object kind of the catalogue, and their hint "
                  "pictures.\n";
  for (const KindEntry& k : p.kinds) s += TextureLine(k.texName, SheetFile(p, k));
  for (const KindEntry& k : p.kinds) s += TextureLine(k.name, HintFile(p, k));
  return s;
}

// Declares the same texture names as ObjectsScript but ties texName to the icon instead of the
// sheet. The two scripts thus give one name different files, while the hints are the same in both.
std::string ObjectsSmallScript(const PlanetEntry& p) {
  std::string s = "# The " + p.name +
                  " planet's object icons for the world editor, under the sheets' names, and "
                  "the hint pictures with name and price.\n";
  for (const KindEntry& k : p.kinds) s += TextureLine(k.texName, IconFile(p, k));
  for (const KindEntry& k : p.kinds) s += TextureLine(k.name, HintFile(p, k));
  return s;
}

std::string GuiScript(const PlanetEntry& p) {
  std::string s = "# The " + p.name +
                  " planet's buttons and panels: planet screen, world editor, creature shop "
                  "and submenu.\n";
  for (const GuiPicture& g : GuiPictures()) s += TextureLine(g.name, GuiFile(p, g.name));
  return s;
}

// Gathers every problem instead of stopping at the first; an empty result means no problem was
// found. An unknown planet is reported for its palette and again for each of its kinds. Gui
// pictures are not covered here, as WritePlanet finds those while drawing.
std::string CheckDrawable(const PlanetEntry& p) {
  std::string problems;
  if (ThemeOf(p.name) == nullptr) problems += "no palette for a planet named \"" + p.name + "\"\n";
  for (const KindEntry& k : p.kinds) {
    if (FindObjectArt(p.name, k.texName) == nullptr) {
      problems += "line " + std::to_string(k.line) + ": no drawing for \"" + k.texName +
                  "\" on the " + p.name + " planet\n";
    }
  }
  return problems;
}

// After the first check a failure does not stop the work, so one run reports as many problems as
// it can. A false result can therefore leave a partly written planet behind.
bool WritePlanet(const std::string& gameDir, const PlanetEntry& p, art::Fonts& fonts,
                 std::string* error) {
  // Refuse a catalogue naming a kind we cannot draw before drawing anything.
  std::string undrawable = CheckDrawable(p);
  if (!undrawable.empty()) {
    *error += undrawable;
    return false;
  }
  // Cannot be null here, because CheckDrawable reports a missing palette.
  const Theme* theme = ThemeOf(p.name);
  const std::string root = gameDir + "/";
  bool ok = true;
  {
    art::Canvas c(800, 600);
    DrawSkyPicture(c.cr(), *theme);
    // The write stands before "&& ok" on purpose: the other way round, one earlier failure would
    // skip every later write.
    ok = Write(c, root + SkyFile(p), error) && ok;
  }
  {
    art::Canvas c(800, 600);
    DrawGroundPicture(c.cr(), *theme, p.beginY);
    ok = Write(c, root + GroundFile(p), error) && ok;
  }
  {
    art::Canvas c(800, 600);
    DrawFramePicture(c.cr(), *theme);
    ok = Write(c, root + FrameFile(p), error) && ok;
  }
  for (int i = 1; i <= kCloudCount; ++i) {
    CloudSize size = CloudSizeOf(*theme, i);
    art::Canvas c(size.width, size.height);
    DrawCloudPicture(c.cr(), *theme, i);
    ok = Write(c, root + CloudFile(p, i), error) && ok;
  }
  for (const KindEntry& k : p.kinds) {
    // Also never null, since each kind was looked up the same way in CheckDrawable.
    const ObjectArt* art = FindObjectArt(p.name, k.texName);
    SheetLayout layout = LayoutOf(k);
    art::Canvas sheet(layout.width, layout.height);
    for (int i = 0; i < k.frameCount; ++i) {
      // Frames fill the sheet row by row. With four columns and 100 x 80 frames, frame 5 lands in
      // column 1 of row 1, at (100, 80).
      DrawCell(sheet.cr(), *theme, *art, k, i, (i % layout.columns) * k.frameW,
               (i / layout.columns) * k.frameH);
    }
    ok = Write(sheet, root + SheetFile(p, k), error) && ok;
    art::Canvas icon(64, 64);
    DrawIconPicture(icon.cr(), *theme, *art);
    ok = Write(icon, root + IconFile(p, k), error) && ok;
    // The thing's name is the word of its planet and picture.
    const std::string title = "object." + p.name + "." + k.texName;
    ok = WriteWorded(
             root, HintFile(p, k), kHintW, kHintH,
             [&](const art::Canvas& c) {
               // The word is looked up inside the callback, while a language's picture is being
               // drawn; looked up outside, one language's title would be used for all of them.
               DrawHintPicture(c.cr(), *theme, fonts, art::Tr(title), k.cost);
             },
             error) &&
         ok;
  }
  for (const GuiPicture& g : GuiPictures()) {
    // The callback returns nothing, so an unknown picture name is carried out through this flag
    // and reported after the writing.
    bool drawn = true;
    ok = WriteWorded(
             root, GuiFile(p, g.name), g.width, g.height,
             [&](const art::Canvas& c) {
               drawn = DrawGuiPicture(c.cr(), *theme, fonts, g.name, g.width, g.height);
             },
             error) &&
         ok;
    if (!drawn) {
      *error += std::string("no drawing for the gui picture ") + g.name + "\n";
      ok = false;
    }
  }
  // The scripts depend only on the catalogue entry and the fixed lists, so they are written even
  // when a picture failed.
  ok = WriteText(root + p.resPlanet, PlanetScript(p), error) && ok;
  ok = WriteText(root + p.resObject, ObjectsScript(p), error) && ok;
  ok = WriteText(root + p.ResObjectSmall(), ObjectsSmallScript(p), error) && ok;
  ok = WriteText(root + p.resGui, GuiScript(p), error) && ok;
  return ok;
}

}  // namespace planets
