// SPDX-License-Identifier: GPL-3.0-or-later
// The full-window backgrounds of the menus, the create-user panel and the logo. Every background
// is opaque: the scene is never cleared, so each screen paints the whole window.
#include <array>
#include <cmath>
#include <string>

#include "tools/art/Icons.h"
#include "tools/art/MenuArt.h"
#include "tools/art/Motifs.h"
#include "tools/art/Widgets.h"
#include "tools/art/Words.h"

namespace art {

namespace {

const Color kWhite{1, 1, 1, 1};

void Sparkles(cairo_t* cr, std::initializer_list<std::array<double, 3>> sparkles,
              double alpha = 0.9) {
  for (const auto& s : sparkles) DrawSparkle(cr, s[0], s[1], s[2], kWhite.WithAlpha(alpha));
}

// The daytime sky of the menus with a few clouds and a cloud bank at the bottom.
void DaySky(cairo_t* cr, double sunY, double bankTop) {
  DrawSky(cr, 800, 600, 400, sunY);
  DrawCloud(cr, 24, 40, 180, 70);
  DrawCloud(cr, 610, 30, 160, 62, 0.9);
  DrawCloud(cr, 575, 250, 120, 46, 0.75);
  DrawCloud(cr, 105, 255, 110, 42, 0.7);
  Sparkles(cr, {{{250, 40, 8}}, {{555, 150, 7}}, {{70, 180, 6}}, {{740, 180, 8}}});
  DrawCloudBank(cr, 800, 600, bankTop);
}

// The menu's scenery: sky, the three planets and the title; the glass panel behind the buttons
// only on the menu itself.
void MenuScenery(cairo_t* cr, Fonts& fonts, bool panel) {
  DaySky(cr, 120, 500);
  DrawPlanet(cr, PlanetKind::Snow, 704, 338, 42);
  DrawPlanet(cr, PlanetKind::Grass, 150, 440, 82);
  DrawPlanet(cr, PlanetKind::Sand, 640, 480, 60);
  // The title stays above y 175: the optional logo sits at (295, 180).
  DrawTitle(cr, fonts, 400, 122, 112);
  if (panel) DrawGlassPanel(cr, {302, 252, 196, 312}, 30);
}

void DrawMenuBg(const Canvas& canvas, Fonts& fonts) {
  MenuScenery(canvas.cr(), fonts, true);
}

// Under the create-user panel: the menu without its buttons' panel, dimmed so the panel stands
// out whichever screen it was opened from.
void DrawMainBg(const Canvas& canvas, Fonts& fonts) {
  cairo_t* cr = canvas.cr();
  MenuScenery(cr, fonts, false);
  cairo_rectangle(cr, 0, 0, 800, 600);
  Radial(400, 300, 100, 400, 300, 520,
         {{0, Color::Rgb(0x10204A, 0.25)}, {1, Color::Rgb(0x10204A, 0.5)}})
      .Use(cr);
  cairo_fill(cr);
}

void DrawProfileBg(const Canvas& canvas, Fonts& fonts) {
  cairo_t* cr = canvas.cr();
  DaySky(cr, 90, 505);
  DrawPlanet(cr, PlanetKind::Grass, 96, 500, 58);
  DrawPlanet(cr, PlanetKind::Snow, 712, 120, 34);
  DrawPlanet(cr, PlanetKind::Sand, 706, 500, 50);
  DrawBanner(cr, fonts, Tr("profiles.title"), 400, 38, 34, ui::kBlue);
  // The list of names: white letters on a dark field, in a cream frame.
  DrawPlate(cr, 291, 131, 241, 271, 24);
  DrawField(cr, {303, 143, 217, 247}, 14);
  // What the two side buttons do, as pictures above them.
  for (double cx : {171.0, 641.0}) {
    DrawGlassPanel(cr, {cx - 82, 176, 164, 136}, 26);
  }
  DrawPerson(cr, 165, 222, 62, ui::kGreen);
  DrawStar(cr, 201, 204, 12, Color::Rgb(0xFFD23C));
  DrawPerson(cr, 635, 222, 62, Color::Rgb(0x9AA8BA));
  DrawCross(cr, 671, 206, 26);
  // A soft stage under the choose and back buttons.
  DrawGlassPanel(cr, {306, 420, 176, 126}, 26);
}

// The planet change screen (and the help screen) shows the planets in a dusk sky.
void DrawPlanetChangeBg(const Canvas& canvas, Fonts&) {
  cairo_t* cr = canvas.cr();
  Linear(0, 0, 0, 600,
         {{0, Color::Rgb(0x2C3A8C)},
          {0.45, Color::Rgb(0x6C5BC4)},
          {0.8, Color::Rgb(0xE79AC8)},
          {1, Color::Rgb(0xFFD6B0)}})
      .Use(cr);
  cairo_paint(cr);
  // A halo behind the planet picture.
  Radial(400, 280, 0, 400, 280, 330,
         {{0, kWhite.WithAlpha(0.45)}, {0.45, kWhite.WithAlpha(0.15)}, {1, kWhite.WithAlpha(0)}})
      .Use(cr);
  cairo_paint(cr);
  // Stars, fixed so the picture is the same in every build.
  const double stars[][3] = {{40, 130, 5},  {130, 40, 7},  {220, 110, 4}, {300, 24, 5},
                             {520, 30, 6},  {600, 100, 4}, {690, 140, 7}, {760, 210, 5},
                             {60, 260, 6},  {160, 330, 4}, {650, 330, 5}, {745, 380, 6},
                             {110, 190, 3}, {705, 260, 3}, {250, 200, 3}, {560, 190, 3}};
  for (const auto& s : stars) DrawSparkle(cr, s[0], s[1], s[2], kWhite.WithAlpha(0.85));
  const double dots[][2] = {{80, 60},   {190, 150}, {260, 60}, {350, 120}, {470, 70},
                            {560, 140}, {640, 50},  {720, 90}, {30, 200},  {200, 250},
                            {610, 240}, {770, 300}, {90, 380}, {700, 440}, {420, 30}};
  for (const auto& d : dots) {
    Circle(cr, d[0], d[1], 1.6);
    SetColor(cr, kWhite.WithAlpha(0.7));
    cairo_fill(cr);
  }
  // Far planets for depth.
  DrawPlanet(cr, PlanetKind::Snow, 88, 470, 28, PlanetLook{true, false});
  DrawPlanet(cr, PlanetKind::Sand, 722, 500, 22, PlanetLook{true, false});
  DrawCloudBank(cr, 800, 600, 520);
  // The tray under the arrows and the enter button.
  DrawGlassPanel(cr, {224, 412, 354, 96}, 40);
}

void DrawOptionsBg(const Canvas& canvas, Fonts& fonts) {
  cairo_t* cr = canvas.cr();
  DaySky(cr, 90, 510);
  DrawPlanet(cr, PlanetKind::Grass, 86, 520, 50);
  DrawPlanet(cr, PlanetKind::Sand, 716, 520, 44);
  DrawBanner(cr, fonts, Tr("options.title"), 400, 30, 36, ui::kOrange);
  DrawCard(cr, {184, 108, 432, 322}, 30);
  TextStyle label = CaptionStyle(fonts, 22);
  label.shadowBlur = 1.2;
  label.shadowDy = 1.5;
  TextStyle small = BodyStyle(fonts, 14);
  small.face = fonts.Get(kBodyMediumFont);
  small.top = small.bottom = ui::kSoftText;
  // Check rows: the boxes lie at (306, 138) and (306, 192), 20 x 33; the frame surrounds the
  // lower part, the tick's long stroke reaches above it. The words follow the box.
  DrawMiniCursor(cr, 252, 140, 30);
  DrawCheckBoxFrame(cr, {304, 146, 24, 24});
  // The words run to the card's seam at x 600.
  DrawLine(cr, Tr("options.cursor"), 344, 161, Align::Left, label, 252);
  DrawLine(cr, Tr("options.cursor_note"), 345, 180, Align::Left, small, 251);
  DrawMonitor(cr, 266, 211, 32);
  DrawCheckBoxFrame(cr, {304, 200, 24, 24});
  DrawLine(cr, Tr("options.fullscreen"), 344, 215, Align::Left, label, 252);
  DrawLine(cr, Tr("options.fullscreen_note"), 345, 234, Align::Left, small, 251);
  cairo_move_to(cr, 214, 250);
  cairo_line_to(cr, 586, 250);
  SetColor(cr, Color::Rgb(0xE3BE84, 0.7));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Slider rows: the tracks lie at (329, 282) and (329, 361), 148 x 14, the words above them.
  DrawNote(cr, 266, 286, 34);
  DrawLine(cr, Tr("options.music"), 329, 272, Align::Left, label, 267);
  DrawSpeaker(cr, 268, 366, 32, 2);
  DrawLine(cr, Tr("options.sounds"), 329, 351, Align::Left, label, 267);
  for (double track : {282.0, 361.0}) {
    DrawLine(cr, Tr("options.quiet"), 329, track + 34, Align::Left, small, 70);
    DrawLine(cr, Tr("options.loud"), 477, track + 34, Align::Right, small, 70);
  }
}

void DrawCreditsBg(const Canvas& canvas, Fonts& fonts) {
  cairo_t* cr = canvas.cr();
  DaySky(cr, 80, 515);
  DrawPlanet(cr, PlanetKind::Grass, 84, 530, 48);
  DrawPlanet(cr, PlanetKind::Snow, 596, 548, 30, PlanetLook{true, false});
  DrawPlanet(cr, PlanetKind::Sand, 718, 526, 44);
  DrawBanner(cr, fonts, Tr("credits.title"), 400, 22, 36, ui::kViolet);
  DrawCard(cr, {44, 92, 712, 384}, 30);

  TextStyle head = HeadingStyle(fonts, 25);
  TextStyle body = BodyStyle(fonts, 18);
  TextStyle soft = body;
  soft.face = fonts.Get(kBodyMediumFont);
  soft.top = soft.bottom = ui::kSoftText;
  TextStyle big = HeadingStyle(fonts, 34);

  // Left column: who made it and the fonts.
  const double lx = 82;
  // The left column is 280 wide, clear of the creature at x 340.
  DrawLine(cr, Tr("credits.made_by"), lx, 138, Align::Left, head, 280);
  DrawLine(cr, Tr("credits.team"), lx, 184, Align::Left, big, 250);
  DrawParagraph(cr, Tr("credits.roles"), lx, 212, 280, 22, 3, Align::Left, soft);
  DrawCreature(cr, 360, 172, 20, ui::kTurquoise);
  DrawLine(cr, Tr("credits.fonts"), lx, 290, Align::Left, head, 280);
  DrawText(cr, "Comfortaa", lx, 320, Align::Left, body);
  DrawText(cr, "Quicksand", lx, 344, Align::Left, body);
  DrawParagraph(cr, "SIL Open Font License 1.1", lx, 368, 280, 22, 2, Align::Left, soft);
  DrawLine(cr, Tr("credits.thanks"), lx, 440, Align::Left, HeadingStyle(fonts, 22), 270);
  DrawGem(cr, 370, 430, 10, ChipColor(0));

  // Right column: the libraries and their licences.
  cairo_move_to(cr, 400, 124);
  cairo_line_to(cr, 400, 446);
  SetColor(cr, Color::Rgb(0xE3BE84, 0.8));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  const double rx = 428, rr = 724;
  DrawLine(cr, Tr("credits.made_with"), rx, 138, Align::Left, head, rr - rx);
  const struct {
    const char* name;
    const char* licence;
  } libraries[] = {
      {"SDL2", "credits.licence_zlib"},        {"SDL2_image", "credits.licence_zlib"},
      {"SDL2_ttf", "credits.licence_zlib"},    {"TinyXML", "credits.licence_zlib"},
      {"OpenAL Soft", "credits.licence_lgpl"}, {"libogg, libvorbis", "credits.licence_bsd"},
      {"cairo", "credits.licence_lgpl_mpl"},   {"FreeType", "credits.licence_freetype"},
  };
  TextStyle licence = soft;
  licence.size = 16;
  double y = 178;
  for (const auto& lib : libraries) {
    DrawText(cr, lib.name, rx, y, Align::Left, body);
    // The licence keeps clear of the longest name (libogg, libvorbis: 150 px).
    DrawLine(cr, Tr(lib.licence), rr, y, Align::Right, licence, rr - rx - 160);
    y += 33;
  }
}

// The sliding panel of the create-user screen. It lies at (180, 123) once in; the name field is
// at picture (124, 147), 206 wide and 27 tall (fntText's line and 6 pixels), the buttons at
// (115, 201) and (232, 201), 109 x 42.
void DrawCreateUser(const Canvas& canvas, Fonts& fonts) {
  cairo_t* cr = canvas.cr();
  DrawCard(cr, {8, 8, 424, 244}, 30);
  DrawLine(cr, Tr("newplayer.title"), 220, 62, Align::Center, HeadingStyle(fonts, 36), 380);
  TextStyle body = BodyStyle(fonts, 18);
  DrawLine(cr, Tr("newplayer.prompt"), 220, 98, Align::Center, body, 380);
  TextStyle hint = BodyStyle(fonts, 13);
  hint.face = fonts.Get(kBodyMediumFont);
  hint.top = hint.bottom = ui::kSoftText;
  DrawLine(cr, Tr("newplayer.rule"), 220, 132, Align::Center, hint, 380);
  DrawField(cr, {116, 141, 222, 38}, 9);
  DrawPerson(cr, 66, 160, 66, ui::kGreen);
  DrawPencil(cr, 377, 160, 46);
}

// The logo under the title: a badge of the team that opens its website when clicked. logo_a is
// shown while the pointer is over it.
void DrawLogo(const Canvas& canvas, Fonts& fonts, bool over) {
  cairo_t* cr = canvas.cr();
  const Box b{6, 5, 198, 52};
  auto shape = [&](cairo_t* c) { RoundedRect(c, b.x, b.y, b.w, b.h, b.h / 2); };
  if (over) ShapeShadow(cr, shape, 4, 0, 0, Color::Rgb(0xFFF3A0, 0.9));
  ShapeShadow(cr, shape, 2.5, 0, 3, palette::kShadow.WithAlpha(0.4));
  cairo_new_path(cr);
  SetColor(cr, palette::kInk);
  RoundedRect(cr, b.x - 2, b.y - 2, b.w + 4, b.h + 4, b.h / 2 + 2);
  cairo_fill(cr);
  shape(cr);
  Color top = over ? Color::Rgb(0xFFFFFF) : Color::Rgb(0xFFFCF2);
  Color bottom = over ? Color::Rgb(0xFFE9B0) : Color::Rgb(0xF3D9A8);
  Linear(0, b.y, 0, b.y + b.h, {{0, top}, {1, bottom}}).Use(cr);
  cairo_fill(cr);
  InnerShadow(cr, shape, 2, 0, -2.5, Color::Rgb(0xC9975A, 0.5));
  DrawPlanet(cr, PlanetKind::Grass, 34, 31, 17, PlanetLook{false, false});
  DrawGem(cr, 48, 44, 7, Color::Rgb(0xFF4F73));
  TextStyle name = HeadingStyle(fonts, 21);
  name.shadowBlur = 1;
  name.shadowDy = 1.5;
  DrawLine(cr, Tr("logo.team"), 126, 30, Align::Center, name, 150);
  TextStyle visit = BodyStyle(fonts, 13);
  visit.top = visit.bottom = over ? Color::Rgb(0x2E7BE0) : ui::kSoftText;
  DrawLine(cr, Tr(over ? "logo.visit_hover" : "logo.visit"), 126, 48, Align::Center, visit, 150);
}

}  // namespace

void AddMenuScreens(ArtSet& set, const MenuInputs& inputs) {
  set.Add("res/gui/bg/menu.png", 800, 600, DrawMenuBg);
  set.Add("res/gui/bg/main.png", 800, 600, DrawMainBg);
  set.Add("res/gui/bg/profile.png", 800, 600, DrawProfileBg);
  set.Add("res/gui/bg/planets.png", 800, 600, DrawPlanetChangeBg);
  set.Add("res/gui/bg/options.png", 800, 600, DrawOptionsBg);
  set.Add("res/gui/bg/credits.png", 800, 600, DrawCreditsBg);
  set.Add("res/gui/createuser.png", 440, 260, DrawCreateUser);
  // Without a website the logo would promise a link that goes nowhere.
  if (inputs.websiteUrl.empty()) return;
  set.Add("fsdata/logo_na.png", 210, 64, [](const Canvas& c, Fonts& f) { DrawLogo(c, f, false); });
  set.Add("fsdata/logo_a.png", 210, 64, [](const Canvas& c, Fonts& f) { DrawLogo(c, f, true); });
}

}  // namespace art
