// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/art/ShellArt.h"

#include <array>
#include <cmath>
#include <functional>

#include "tools/art/Motifs.h"
#include "tools/art/Widgets.h"
#include "tools/art/Words.h"

namespace art {

namespace {

const Color kWhite{1, 1, 1, 1};

// The loading bar lies at (200, 534) on the loading screen; its three pictures share one size.
constexpr double kBarX = 200, kBarY = 534, kBarW = 400, kBarH = 32;

void SkySparkles(cairo_t* cr, std::initializer_list<std::array<double, 3>> sparkles) {
  for (const auto& s : sparkles) DrawSparkle(cr, s[0], s[1], s[2], kWhite.WithAlpha(0.9));
}

void DrawLoadBg(const Canvas& canvas, Fonts& fonts) {
  cairo_t* cr = canvas.cr();
  DrawSky(cr, 800, 600, 400, 215);
  DrawCloud(cr, 28, 52, 200, 78);
  DrawCloud(cr, 300, 18, 120, 44, 0.75);
  DrawCloud(cr, 540, 210, 150, 58, 0.9);
  DrawCloud(cr, 250, 330, 120, 46, 0.8);
  SkySparkles(cr,
              {{{250, 110, 9}}, {{560, 95, 7}}, {{470, 350, 6}}, {{90, 250, 6}}, {{735, 290, 8}}});
  DrawCloudBank(cr, 800, 600, 468);
  DrawPlanet(cr, PlanetKind::Snow, 676, 122, 42);
  DrawPlanet(cr, PlanetKind::Grass, 136, 392, 62);
  DrawPlanet(cr, PlanetKind::Sand, 664, 404, 52);
  DrawGem(cr, 316, 390, 18, Color::Rgb(0x4FA8FF));
  DrawGem(cr, 488, 372, 15, Color::Rgb(0xFFC93C));
  DrawGem(cr, 552, 432, 12, Color::Rgb(0xFF4F73));
  DrawTitle(cr, fonts, 400, 288, 150);
  DrawLine(cr, Tr("loading.text"), 400, 507, Align::Center, CaptionStyle(fonts, 32), 700);
  // The slot of the bar: a plate with a groove a little larger than the bar.
  DrawPlate(cr, kBarX - 16, kBarY - 14, kBarW + 32, kBarH + 28, 30);
  DrawGroove(cr, kBarX - 4, kBarY - 4, kBarW + 8, kBarH + 8, 20);
}

void BarShape(cairo_t* cr, double inset) {
  RoundedRect(cr, inset, inset, kBarW - 2 * inset, kBarH - 2 * inset, kBarH / 2 - inset);
}

// The back of the bar: a dark trough.
void DrawLoadB(const Canvas& canvas, Fonts&) {
  cairo_t* cr = canvas.cr();
  auto shape = [](cairo_t* c) { BarShape(c, 0); };
  shape(cr);
  Linear(0, 0, 0, kBarH, {{0, Color::Rgb(0x24170E)}, {1, Color::Rgb(0x4A3523)}}).Use(cr);
  cairo_fill(cr);
  InnerShadow(cr, shape, 3, 0, 4, Color{0, 0, 0, 0.7});
  InnerShadow(cr, shape, 1.5, 0, -2, Color::Rgb(0xFFD9A0, 0.25));
}

// The fill: glossy green turning to gold towards the full end.
void DrawLoadS(const Canvas& canvas, Fonts&) {
  cairo_t* cr = canvas.cr();
  const double inset = 4;
  auto shape = [&](cairo_t* c) { BarShape(c, inset); };
  cairo_save(cr);
  shape(cr);
  Linear(0, 0, kBarW, 0,
         {{0, Color::Rgb(0x3FBF3A)}, {0.55, Color::Rgb(0x9CDB2E)}, {1, Color::Rgb(0xFFC629)}})
      .Use(cr);
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // Soft candy stripes.
  for (double x = -kBarH; x < kBarW + kBarH; x += 26) {
    cairo_move_to(cr, x, kBarH);
    cairo_line_to(cr, x + 12, kBarH);
    cairo_line_to(cr, x + 12 + kBarH, 0);
    cairo_line_to(cr, x + kBarH, 0);
    cairo_close_path(cr);
  }
  SetColor(cr, kWhite.WithAlpha(0.16));
  cairo_fill(cr);
  // Roundness: darker below, a bright band above.
  Linear(0, inset, 0, kBarH - inset,
         {{0, Color{0, 0, 0, 0}}, {0.55, Color{0, 0, 0, 0}}, {1, Color::Rgb(0x1E5A10, 0.45)}})
      .Use(cr);
  cairo_paint(cr);
  RoundedRect(cr, inset + 6, inset + 2, kBarW - 2 * inset - 12, 8, 4);
  Linear(0, inset + 2, 0, inset + 10, {{0, kWhite.WithAlpha(0.75)}, {1, kWhite.WithAlpha(0.15)}})
      .Use(cr);
  cairo_fill(cr);
  cairo_restore(cr);
  shape(cr);
  SetColor(cr, Color::Rgb(0x2E7A1E, 0.7));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// The front: a glass sheen and a rim; clear wherever the fill must show.
void DrawLoadT(const Canvas& canvas, Fonts&) {
  cairo_t* cr = canvas.cr();
  cairo_set_line_width(cr, 3);
  BarShape(cr, 1.5);
  Linear(0, 0, 0, kBarH,
         {{0, Color::Rgb(0xFFF4D6)}, {0.5, Color::Rgb(0xE9B867)}, {1, Color::Rgb(0xB9803C)}})
      .Use(cr);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1);
  BarShape(cr, 0.5);
  SetColor(cr, palette::kInk.WithAlpha(0.8));
  cairo_stroke(cr);
  // Glass: a bright band in the upper third, a faint reflection near the bottom.
  RoundedRect(cr, 12, 5, kBarW - 24, 8, 4);
  Linear(0, 5, 0, 13, {{0, kWhite.WithAlpha(0.6)}, {1, kWhite.WithAlpha(0.08)}}).Use(cr);
  cairo_fill(cr);
  RoundedRect(cr, 24, kBarH - 8, kBarW - 48, 3, 1.5);
  SetColor(cr, kWhite.WithAlpha(0.14));
  cairo_fill(cr);
}

// The pause notice is a label, not something to press: a flat, see-through dark plate with
// square-ish corners and light words, unlike every glossy, outlined and opaque button.
void DrawPause(const Canvas& canvas, Fonts& fonts) {
  cairo_t* cr = canvas.cr();
  const double x = 3, y = 3, w = 174, h = 49, r = 9;
  RoundedRect(cr, x, y, w, h, r);
  SetColor(cr, Color::Rgb(0x141A2E, 0.86));
  cairo_fill(cr);
  // A hairline just inside the edge keeps the plate readable over dark scenes too.
  RoundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, r - 1.5);
  SetColor(cr, Color::Rgb(0xFFFFFF, 0.22));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The pause sign: two flat bars.
  for (double bx : {x + 15.0, x + 25.0}) {
    RoundedRect(cr, bx, y + 13, 6, h - 26, 1.5);
    SetColor(cr, Color::Rgb(0xF2F4FA, 0.95));
    cairo_fill(cr);
  }
  const double textX = x + 43 + (w - 43) / 2 - 4;
  TextStyle word;
  word.face = fonts.Get(kTitleFont);
  word.size = 21;
  word.top = word.bottom = Color::Rgb(0xF2F4FA);
  word.tracking = 1;
  // Right of the pause sign, which ends at x 34.
  DrawLine(cr, Tr("pause.title"), textX, y + 24, Align::Center, word, 2 * (x + w - 3 - textX));
  TextStyle hint;
  hint.face = fonts.Get(kBodyMediumFont);
  hint.size = 11.5;
  hint.top = hint.bottom = Color::Rgb(0xC4CADB);
  DrawLine(cr, Tr("pause.hint"), textX, y + 40, Align::Center, hint, 2 * (x + w - 3 - textX));
}

// The orbit of a chip around a planet, in two halves so the planet can sit between them.
void OrbitHalf(cairo_t* cr, double cx, double cy, double rx, double ry, bool front, double width,
               double outline = 3) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.2);
  cairo_scale(cr, rx, ry);
  cairo_new_path(cr);
  if (front) {
    cairo_arc(cr, 0, 0, 1, 0, M_PI);
  } else {
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
  }
  cairo_restore(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, palette::kInk.WithAlpha(0.6));
  cairo_set_line_width(cr, width + outline);
  cairo_stroke_preserve(cr);
  Linear(cx - rx, 0, cx + rx, 0,
         {{0, Color::Rgb(0xFFF6D8)}, {0.5, Color::Rgb(0xFFD46A)}, {1, Color::Rgb(0xFFF6D8)}})
      .Use(cr);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void DrawSplashStudio(const Canvas& canvas, Fonts& fonts) {
  cairo_t* cr = canvas.cr();
  Radial(400, 240, 0, 400, 300, 560,
         {{0, Color::Rgb(0xFFFBEF)}, {0.5, Color::Rgb(0xFFE6BF)}, {1, Color::Rgb(0xF6B57F)}})
      .Use(cr);
  cairo_paint(cr);
  // Soft floating bubbles.
  const double bubbles[][3] = {{90, 110, 46},  {700, 90, 34},  {660, 470, 60}, {130, 500, 38},
                               {560, 180, 18}, {250, 190, 14}, {720, 300, 20}, {60, 320, 24}};
  for (const auto& b : bubbles) {
    Circle(cr, b[0], b[1], b[2]);
    SetColor(cr, kWhite.WithAlpha(0.28));
    cairo_fill(cr);
  }
  const double cx = 400, cy = 228;
  Circle(cr, cx, cy, 150);
  Radial(cx, cy, 0, cx, cy, 150, {{0, kWhite.WithAlpha(0.85)}, {1, kWhite.WithAlpha(0)}}).Use(cr);
  cairo_fill(cr);
  OrbitHalf(cr, cx, cy + 10, 136, 40, false, 6);
  DrawPlanet(cr, PlanetKind::Grass, cx, cy, 76);
  OrbitHalf(cr, cx, cy + 10, 136, 40, true, 6);
  DrawGem(cr, cx + 112, cy + 38, 22, Color::Rgb(0xFF4F73));
  DrawGem(cr, cx - 128, cy - 4, 14, Color::Rgb(0x4FA8FF));
  for (const auto& s :
       {std::array<double, 3>{cx - 90, cy - 90, 12}, std::array<double, 3>{cx + 100, cy - 70, 9},
        std::array<double, 3>{cx + 150, cy - 10, 6}}) {
    DrawSparkle(cr, s[0], s[1], s[2], kWhite);
  }

  TextStyle name;
  name.face = fonts.Get(kTitleFont);
  name.size = 64;
  name.top = Color::Rgb(0xFFA640);
  name.bottom = Color::Rgb(0xF0621E);
  name.outline = 4.5;
  name.outlineColor = palette::kInk;
  name.shadowBlur = 4;
  name.shadowDy = 5;
  name.shadowColor = Color::Rgb(0x7A3A10, 0.35);
  name.gloss = 0.5;
  DrawLine(cr, Tr("splash.team"), 400, 430, Align::Center, name, 740);
  TextStyle presents;
  presents.face = fonts.Get(kBodyMediumFont);
  presents.size = 30;
  presents.tracking = 5;
  presents.top = presents.bottom = Color::Rgb(0x8A532A);
  DrawLine(cr, Tr("splash.presents"), 400, 482, Align::Center, presents, 740);
}

void DrawSplashTitle(const Canvas& canvas, Fonts& fonts) {
  cairo_t* cr = canvas.cr();
  DrawSky(cr, 800, 600, 400, 200);
  DrawCloud(cr, 20, 40, 210, 80);
  DrawCloud(cr, 590, 30, 190, 74, 0.9);
  DrawCloud(cr, 330, 330, 140, 50, 0.7);
  SkySparkles(cr,
              {{{280, 60, 10}}, {{530, 70, 8}}, {{90, 190, 7}}, {{720, 200, 9}}, {{600, 300, 6}}});
  DrawCloudBank(cr, 800, 600, 500);
  DrawPlanet(cr, PlanetKind::Snow, 400, 496, 62);
  DrawPlanet(cr, PlanetKind::Grass, 158, 450, 84);
  DrawPlanet(cr, PlanetKind::Sand, 642, 452, 76);
  DrawTitle(cr, fonts, 400, 236, 162);
  TextStyle tagline = CaptionStyle(fonts, 28);
  tagline.face = fonts.Get(kBodyFont);
  DrawLine(cr, Tr("splash.tagline"), 400, 318, Align::Center, tagline, 740);
}

// The icon is drawn for a 64-pixel box; `scale` enlarges every measure, the shadows' blurs with
// them (they are pixel sizes, so a scaled context alone would leave them at their 64-pixel size).
void DrawIconAt(cairo_t* cr, double scale) {
  const double cx = 29 * scale, cy = 30 * scale;
  OrbitHalf(cr, cx, cy, 28 * scale, 9 * scale, false, 3 * scale, 3 * scale);
  DrawPlanet(cr, PlanetKind::Grass, cx, cy, 21 * scale, PlanetLook{true, false});
  OrbitHalf(cr, cx, cy, 28 * scale, 9 * scale, true, 3 * scale, 3 * scale);
  DrawGem(cr, 47 * scale, 45 * scale, 13 * scale, Color::Rgb(0xFF4F73));
}

void DrawIcon(const Canvas& canvas, Fonts&) {
  DrawIconAt(canvas.cr(), 1);
}

void DrawCursor(const Canvas& canvas, Fonts&) {
  cairo_t* cr = canvas.cr();
  // The tip lies on the pixel (0, 0): the hot spot.
  auto arrow = [](cairo_t* c) {
    cairo_move_to(c, 1.3, 1.3);
    cairo_line_to(c, 1.3, 22.5);
    cairo_line_to(c, 6.8, 17.6);
    cairo_line_to(c, 10.6, 26.2);
    cairo_line_to(c, 14.8, 24.4);
    cairo_line_to(c, 11.0, 16.0);
    cairo_line_to(c, 18.6, 16.0);
    cairo_close_path(c);
  };
  SoftShadow(
      cr,
      [&](cairo_t* m) {
        arrow(m);
        cairo_fill_preserve(m);
        cairo_set_line_width(m, 2.6);
        cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(m);
      },
      1.5, 2, 2.5, Color{0, 0, 0, 0.4});
  cairo_new_path(cr);
  arrow(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 2.6);
  SetColor(cr, palette::kInk);
  cairo_stroke_preserve(cr);
  Linear(0, 0, 0, 26,
         {{0, Color::Rgb(0xFFF3A0)}, {0.5, Color::Rgb(0xFFD23F)}, {1, Color::Rgb(0xFF9A2A)}})
      .Use(cr);
  cairo_fill(cr);
  // A shine along the left edge.
  cairo_move_to(cr, 3.6, 6.5);
  cairo_line_to(cr, 3.6, 15.5);
  SetColor(cr, kWhite.WithAlpha(0.85));
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

}  // namespace

ArtSet ShellSet() {
  ArtSet set;
  set.Add("res/gui/bg/LoadBg.png", 800, 600, DrawLoadBg);
  set.Add("res/splashes/splash1.png", 800, 600, DrawSplashStudio);
  set.Add("res/splashes/splash2.png", 800, 600, DrawSplashTitle);
  set.Add("res/gui/buttons/LoadB.png", 400, 32, DrawLoadB);
  set.Add("res/gui/buttons/LoadS.png", 400, 32, DrawLoadS);
  set.Add("res/gui/buttons/LoadT.png", 400, 32, DrawLoadT);
  set.Add("res/gui/buttons/pause.png", 180, 55, DrawPause);
  set.Add("res/icon.png", 64, 64, DrawIcon);
  set.Add("res/gui/cursor.png", 32, 32, DrawCursor);
  set.AddText("res/splashes/splashes.xml", SplashesXml);
  return set;
}

const std::vector<int>& DesktopIconSizes() {
  static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256, 512};
  return sizes;
}

ArtSet DesktopIconSet(const std::string& name) {
  ArtSet set;
  // Largest first: the writer hands jobs out in order, so the threads stay evenly loaded.
  for (auto it = DesktopIconSizes().rbegin(); it != DesktopIconSizes().rend(); ++it) {
    int size = *it;
    std::string folder = std::to_string(size) + "x" + std::to_string(size);
    set.Add("hicolor/" + folder + "/apps/" + name + ".png", size, size,
            [size](const Canvas& canvas, Fonts&) { DrawIconAt(canvas.cr(), size / 64.0); });
  }
  return set;
}

std::vector<std::string> ShellFiles() {
  return ShellSet().Files();
}

bool WriteShell(const std::string& gameDir, Fonts& fonts) {
  return WriteArt(gameDir, fonts, ShellSet());
}

}  // namespace art
