// SPDX-License-Identifier: GPL-3.0-or-later
// The seven help pages, 600 x 450 each, drawn at (100, 75) over the planet change background.
// They teach the game in the order a new player meets it: the idea, the planets, matching,
// tiles and locks, board shapes, the bonuses, and the world editor with the shop.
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
constexpr int kPages = 7;
constexpr double kW = 600, kH = 450;

// The page's card, its title and the dots that show which page this is.
void PageFrame(cairo_t* cr, Fonts& fonts, int index, const std::string& id) {
  const std::string title = Tr(id);
  DrawCard(cr, {7, 7, kW - 14, kH - 16}, 32);
  TextStyle heading = HeadingStyle(fonts, 34);
  heading.size = FitSize(title, heading, 520, 40, 34);
  DrawText(cr, title, kW / 2, 60, Align::Center, heading);
  const double gap = 20, y = 420;
  double x0 = kW / 2 - gap * (kPages - 1) / 2;
  for (int i = 0; i < kPages; ++i) {
    Circle(cr, x0 + i * gap, y, i == index ? 6 : 4.5);
    SetColor(cr, i == index ? ui::kOrange : Color::Rgb(0xE3BE84));
    cairo_fill_preserve(cr);
    SetColor(cr, palette::kInk.WithAlpha(i == index ? 1 : 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

TextStyle Body(Fonts& fonts, double size = 18) {
  return BodyStyle(fonts, size);
}

TextStyle Caption(Fonts& fonts, double size) {
  TextStyle s = CaptionStyle(fonts, size);
  // Replaces the blur and the downward shift of the shared caption style, whatever they were; the
  // pages that want no shadow set the blur back to 0.
  s.shadowBlur = 1.2;
  s.shadowDy = 1.5;
  return s;
}

TextStyle Soft(Fonts& fonts, double size = 15) {
  TextStyle s = BodyStyle(fonts, size);
  // If this face cannot be read, Get gives null and DrawText skips the text, so the page is still
  // made, without these words.
  s.face = fonts.Get(kBodyMediumFont);
  // Equal ends turn the vertical gradient into one flat colour.
  s.top = s.bottom = ui::kSoftText;
  return s;
}

// A highlight of cells of a board: a glow under their chips and a ring drawn after them.
void GlowUnder(cairo_t* cr, double x, double y, double w, double h) {
  // Call it after DrawBoard, which would cover the glow, and before Chips, which go on top of it.
  // With no offset, the shadow spreads evenly on all sides.
  auto shape = [&](cairo_t* c) { RoundedRect(c, x, y, w, h, 10); };
  ShapeShadow(cr, shape, 3, 0, 0, Color::Rgb(0xFFE066, 0.95));
  cairo_new_path(cr);
}

// Takes the same box as GlowUnder but is called after the chips, so the ring stays whole. The line
// is centred on the box edge, 1.75 pixels to each side.
void GlowRing(cairo_t* cr, double x, double y, double w, double h) {
  cairo_new_path(cr);
  RoundedRect(cr, x, y, w, h, 10);
  SetColor(cr, Color::Rgb(0xFFB020));
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
}

// Two chips trading places: the mark of a swap.
void SwapMark(cairo_t* cr, double cx, double cy, double r) {
  // Angles grow clockwise on screen, so the first arc is the upper one and the second the lower.
  // Each spans 0.7 of a half turn, 126 degrees, which leaves gaps of 54 degrees at the left and
  // right.
  for (double sign : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, sign < 0 ? M_PI * 1.15 : M_PI * 0.15,
              sign < 0 ? M_PI * 1.85 : M_PI * 0.85);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 7);
    SetColor(cr, palette::kInk);
    // Both strokes use one path: ink 7 wide, then white 3.5 wide on top, which leaves an ink rim
    // of 1.75 on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3.5);
    SetColor(cr, Color{1, 1, 1, 1});
    cairo_stroke(cr);
  }
}

void Plus(cairo_t* cr, Fonts& fonts, const std::string& text, double x, double y) {
  TextStyle s = HeadingStyle(fonts, 24);
  DrawText(cr, text, x, y, Align::Center, s);
}

// A small keyboard: the mark of the lines that name keys.
void KeyboardIcon(cairo_t* cr, double cx, double cy, double w) {
  const double h = w * 0.55;
  InkFill(
      cr, [&](cairo_t* c) { RoundedRect(c, cx - w / 2, cy - h / 2, w, h, w * 0.12); },
      Color::Rgb(0xF4EEE2), 1.6);
  const double key = w * 0.13, gap = w * 0.045;
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 5; ++i) {
      double x = cx - w / 2 + gap * 1.6 + i * (key + gap) + (row ? key * 0.4 : 0);
      if (row == 1 && i == 4) continue;
      RoundedRect(cr, x, cy - h / 2 + gap * 1.4 + row * (key + gap), key, key, 1.2);
      SetColor(cr, Color::Rgb(0x8A6140));
      cairo_fill(cr);
    }
  }
  RoundedRect(cr, cx - w * 0.25, cy + h / 2 - gap * 1.4 - key * 0.8, w * 0.5, key * 0.8, 1.2);
  SetColor(cr, Color::Rgb(0x8A6140));
  cairo_fill(cr);
}

// A small gamepad: the mark of the lines that name its buttons.
void PadIcon(cairo_t* cr, double cx, double cy, double w) {
  const double h = w * 0.6;
  InkFill(
      cr,
      [&](cairo_t* c) {
        RoundedRect(c, cx - w / 2, cy - h / 2, w, h * 0.8, h * 0.4);
        Circle(c, cx - w * 0.3, cy + h * 0.15, h * 0.34);
        Circle(c, cx + w * 0.3, cy + h * 0.15, h * 0.34);
      },
      Color::Rgb(0x6C7A96), 1.6);
  // The cross on the left, four buttons on the right.
  const double arm = w * 0.07;
  SetColor(cr, Color::Rgb(0xF4EEE2));
  cairo_rectangle(cr, cx - w * 0.3 - arm * 2.2, cy - arm * 0.6, arm * 4.4, arm * 1.2);
  cairo_rectangle(cr, cx - w * 0.3 - arm * 0.6, cy - arm * 2.2, arm * 1.2, arm * 4.4);
  cairo_fill(cr);
  const Color buttons[4] = {Color::Rgb(0x5CC93B), Color::Rgb(0xFF6F61), Color::Rgb(0x45A8F5),
                            Color::Rgb(0xFFD23C)};
  const double bx[4] = {0, 1, -1, 0}, by[4] = {1, 0, 0, -1};
  for (int i = 0; i < 4; ++i) {
    Circle(cr, cx + w * 0.3 + bx[i] * arm * 1.5, cy + by[i] * arm * 1.5, arm * 0.75);
    SetColor(cr, buttons[i]);
    cairo_fill(cr);
  }
}

// A note on the keys (or the pad's buttons) that do what the page shows: its icon, then the
// words in a left-aligned column.
void KeysNote(cairo_t* cr, Fonts& fonts, bool pad, const std::string& id, double y, int lines,
              double size = 14) {
  const double iconX = 58, textX = 88, width = kW - textX - 44;
  if (pad) {
    PadIcon(cr, iconX, y - 5, 34);
  } else {
    KeyboardIcon(cr, iconX, y - 5, 32);
  }
  DrawParagraph(cr, Tr(id), textX, y, width, size + 3, lines, Align::Left, Soft(fonts, size));
}

// A chip grid from letters: digits are chip kinds, '.' a hole, ' ' an empty cell.
void Chips(cairo_t* cr, double x, double y, double cell, std::initializer_list<const char*> rows) {
  // A character that is not a digit from 0 to 5 draws nothing but still takes up a column. In
  // "25.12" with cells of 40, the 1 after the hole lands 120 pixels from the left. A hole's look
  // comes from the mask given to DrawBoard, so the two grids have to agree.
  int r = 0;
  for (const char* row : rows) {
    for (int c = 0; row[c] != 0; ++c) {
      if (row[c] >= '0' && row[c] <= '5')
        DrawChip(cr, row[c] - '0', x + c * cell, y + r * cell, cell);
    }
    ++r;
  }
}

// An object of the kind a player buys for a planet.
void Flower(cairo_t* cr, double cx, double foot, double h) {
  // foot is the y of the ground and h roughly the full height: the top petal ends at 0.7 + 0.18 +
  // 0.14 = 1.02 of h above it.
  cairo_move_to(cr, cx, foot);
  cairo_line_to(cr, cx, foot - h * 0.6);
  // The ink is 3 wider than the green stroke laid over it, so a rim of 1.5 shows on each side. The
  // line has to be built twice because the first stroke uses it up.
  cairo_set_line_width(cr, h * 0.1 + 3);
  SetColor(cr, palette::kInk);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, foot);
  cairo_line_to(cr, cx, foot - h * 0.6);
  cairo_set_line_width(cr, h * 0.1);
  SetColor(cr, Color::Rgb(0x3E9A2D));
  cairo_stroke(cr);
  double fy = foot - h * 0.7;
  for (int i = 0; i < 5; ++i) {
    // Starts straight up and goes round in steps of 72 degrees, so the flower is the same on its
    // left and right.
    double a = -M_PI / 2 + i * 2 * M_PI / 5;
    InkFill(
        cr,
        [&](cairo_t* c) {
          Circle(c, cx + h * 0.18 * std::cos(a), fy + h * 0.18 * std::sin(a), h * 0.14);
        },
        Color::Rgb(0xFF8FB8), 1.3);
  }
  // Drawn last, the centre hides the inner parts of the petals and the top of the stem, which ends
  // 0.1 of h below the flower's middle.
  InkFill(
      cr, [&](cairo_t* c) { Circle(c, cx, fy, h * 0.12); }, Color::Rgb(0xFFD23C), 1.3);
}

// ------------------------------------------------------------------------------ page 0

void DrawWelcome(const Canvas& canvas, Fonts& fonts, const MenuInputs&) {
  cairo_t* cr = canvas.cr();
  PageFrame(cr, fonts, 0, "help.0.title");
  DrawParagraph(cr, Tr("help.0.intro"), 300, 104, 500, 25, 2, Align::Center, Body(fonts, 19));
  // Match, earn, grow.
  const double y = 212;
  DrawChip(cr, 0, 58, y - 46, 44);
  DrawChip(cr, 0, 102, y - 46, 44);
  DrawChip(cr, 0, 146, y - 46, 44);
  DrawChip(cr, 4, 80, y, 40);
  DrawChip(cr, 2, 124, y, 40);
  DrawArrow(cr, 213, y, 46, 0, ui::kOrange);
  DrawCoin(cr, 282, y + 14, 24);
  DrawCoin(cr, 318, y + 10, 22);
  DrawCoin(cr, 300, y - 22, 27);
  DrawArrow(cr, 388, y, 46, 0, ui::kOrange);
  DrawPlanet(cr, PlanetKind::Grass, 488, y + 8, 46);
  DrawCreature(cr, 532, y + 46, 16, Color::Rgb(0xFF8FB8));
  TextStyle caption = Caption(fonts, 20);
  DrawLine(cr, Tr("help.0.match"), 124, 296, Align::Center, caption, 168);
  DrawLine(cr, Tr("help.0.earn"), 300, 296, Align::Center, caption, 168);
  DrawLine(cr, Tr("help.0.grow"), 480, 296, Align::Center, caption, 180);
  DrawParagraph(cr, Tr("help.0.pages"), 300, 321, 500, 20, 1, Align::Center, Soft(fonts, 16));
  KeysNote(cr, fonts, false, "help.0.keys", 345, 2);
  KeysNote(cr, fonts, true, "help.0.pad", 381, 2);
}

// ------------------------------------------------------------------------------ page 1

void DrawPlanets(const Canvas& canvas, Fonts& fonts, const MenuInputs& inputs) {
  cairo_t* cr = canvas.cr();
  PageFrame(cr, fonts, 1, "help.1.title");
  DrawParagraph(cr, Tr("help.1.intro"), 300, 102, 510, 24, 2, Align::Center, Body(fonts, 18));
  const struct {
    PlanetKind kind;
    const char* name;
    double x;
  } planets[] = {{PlanetKind::Grass, "help.1.grass", 115},
                 {PlanetKind::Sand, "help.1.sand", 300},
                 {PlanetKind::Snow, "help.1.snow", 485}};
  for (int i = 0; i < 3; ++i) {
    const auto& p = planets[i];
    DrawPlanet(cr, p.kind, p.x, 220, 42);
    DrawLine(cr, Tr(p.name), p.x, 290, Align::Center, Caption(fonts, 22), 170);
    int cost = inputs.planetCost[i];
    if (cost < 0) continue;
    std::string price = cost == 0 ? Tr("help.1.free") : std::to_string(cost);
    RoundedRect(cr, p.x - 50, 302, 100, 28, 14);
    SetColor(cr, Color::Rgb(0x3A2718, 0.8));
    cairo_fill(cr);
    DrawCoin(cr, p.x - 34, 316, 10);
    TextStyle digits = Caption(fonts, 17);
    digits.shadowBlur = 0;
    DrawLine(cr, price, p.x + 8, 323, Align::Center, digits, 72);
  }
  // What the planet screen's buttons do.
  const double y = 372;
  DrawArrow(cr, 62, y, 30, M_PI, Color::Rgb(0x62C23E));
  DrawArrow(cr, 96, y, 30, 0, Color::Rgb(0x62C23E));
  DrawLine(cr, Tr("help.1.look"), 118, y + 6, Align::Left, Soft(fonts, 16), 112);
  InkFill(
      cr, [&](cairo_t* c) { Circle(c, 250, y, 14); }, kWhite, 2);
  cairo_move_to(cr, 246, y - 7);
  cairo_line_to(cr, 257, y);
  cairo_line_to(cr, 246, y + 7);
  cairo_close_path(cr);
  SetColor(cr, ui::kGreen.Darker(0.1));
  cairo_fill(cr);
  DrawLine(cr, Tr("help.1.visit"), 272, y + 6, Align::Left, Soft(fonts, 16), 92);
  DrawPadlock(cr, 382, y - 2, 30, Color::Rgb(0xFFC93C));
  DrawLine(cr, Tr("help.1.buy"), 404, y + 6, Align::Left, Soft(fonts, 16), 160);
}

// ------------------------------------------------------------------------------ page 2

void DrawMatching(const Canvas& canvas, Fonts& fonts, const MenuInputs&) {
  cairo_t* cr = canvas.cr();
  PageFrame(cr, fonts, 2, "help.2.title");
  DrawParagraph(cr, Tr("help.2.intro"), 300, 102, 500, 24, 2, Align::Center, Body(fonts, 18));
  const double cell = 42, y = 158;
  // Before: the red chip above the middle row swaps with the blue one below it.
  const double bx = 52;
  DrawBoard(cr, bx, y, 4, 3, cell);
  GlowUnder(cr, bx + 2 * cell + 2, y + 2, cell - 4, 2 * cell - 4);
  Chips(cr, bx, y, cell, {"3402", "2040", "4233"});
  GlowRing(cr, bx + 2 * cell + 2, y + 2, cell - 4, 2 * cell - 4);
  // A round double arrow between the two.
  cairo_new_path(cr);
  cairo_arc(cr, bx + 3 * cell + 4, y + cell, cell * 0.55, -M_PI / 2.2, M_PI / 2.2);
  cairo_set_line_width(cr, 7);
  SetColor(cr, palette::kInk);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_arc(cr, bx + 3 * cell + 4, y + cell, cell * 0.55, -M_PI / 2.2, M_PI / 2.2);
  cairo_set_line_width(cr, 3.5);
  SetColor(cr, kWhite);
  cairo_stroke(cr);
  DrawPointer(cr, bx + 2.5 * cell, y + 0.6 * cell, 30);

  DrawArrow(cr, 300, y + 1.5 * cell, 50, 0, ui::kOrange);

  // After: three red chips in the middle row light up and score.
  const double ax = 376;
  DrawBoard(cr, ax, y, 4, 3, cell);
  GlowUnder(cr, ax + cell + 2, y + cell + 2, 3 * cell - 4, cell - 4);
  Chips(cr, ax, y, cell, {"3442", "2000", "4233"});
  GlowRing(cr, ax + cell + 2, y + cell + 2, 3 * cell - 4, cell - 4);
  for (int i = 1; i <= 3; ++i)
    DrawSparkle(cr, ax + i * cell + cell * 0.85, y + cell * 1.15, 7, kWhite);
  Plus(cr, fonts, "+3", ax + 3 * cell + cell * 0.5, y - 4);

  DrawParagraph(cr, Tr("help.2.how"), 300, 314, 510, 22, 2, Align::Center, Body(fonts, 17));
  DrawParagraph(cr, Tr("help.2.stuck"), 300, 359, 500, 20, 1, Align::Center, Soft(fonts, 15));
  KeysNote(cr, fonts, false, "help.2.keys", 385, 2);
}

// ------------------------------------------------------------------------------ page 3

void DrawTilesAndLocks(const Canvas& canvas, Fonts& fonts, const MenuInputs&) {
  cairo_t* cr = canvas.cr();
  PageFrame(cr, fonts, 3, "help.3.title");
  DrawParagraph(cr, Tr("help.3.intro"), 300, 102, 510, 24, 2, Align::Center, Body(fonts, 18));
  const double cell = 54;
  struct Item {
    double x, y;
    int tile, lock, kind;
    const char* title;
    const char* text;
  };
  const Item items[] = {
      {34, 150, 1, 0, 4, "help.3.tile", "help.3.tile_text"},
      {34, 250, 2, 0, 3, "help.3.double_tile", "help.3.double_tile_text"},
      {310, 150, 0, 1, 0, "help.3.lock", "help.3.lock_text"},
      {310, 250, 0, 2, 5, "help.3.double_lock", "help.3.double_lock_text"},
  };
  for (const Item& it : items) {
    DrawBoard(cr, it.x, it.y, 1, 1, cell);
    if (it.tile > 0) DrawTile(cr, it.x, it.y, cell, it.tile);
    DrawChip(cr, it.kind, it.x, it.y, cell);
    if (it.lock > 0) DrawLock(cr, it.x, it.y, cell, it.lock);
    DrawLine(cr, Tr(it.title), it.x + cell + 16, it.y + 16, Align::Left, Caption(fonts, 19), 200);
    DrawParagraph(cr, Tr(it.text), it.x + cell + 16, it.y + 40, 186, 19, 3, Align::Left,
                  Soft(fonts, 15));
  }
  DrawClock(cr, 64, 370, 24);
  DrawParagraph(cr, Tr("help.3.clock"), 104, 366, 440, 20, 2, Align::Left, Body(fonts, 16));
}

// ------------------------------------------------------------------------------ page 4

void DrawBoardShapes(const Canvas& canvas, Fonts& fonts, const MenuInputs&) {
  cairo_t* cr = canvas.cr();
  PageFrame(cr, fonts, 4, "help.4.title");
  DrawParagraph(cr, Tr("help.4.intro"), 300, 102, 510, 24, 2, Align::Center, Body(fonts, 18));
  const double cell = 40, bx = 44, by = 150;
  const char* mask[] = {"xxxxx", "xx.xx", "x...x", "xxxxx", "xxxxx"};
  DrawBoard(cr, bx, by, 5, 5, cell, mask);
  Chips(cr, bx, by, cell, {"1 34 ", "25.12", "4...3", "01254", "53021"});
  // New chips drop into the gaps of the top row. The board marks no cell as their source, so
  // neither does the help.
  for (int c : {1, 4}) {
    DrawChip(cr, c == 1 ? 2 : 0, bx + c * cell, by + 7, cell);
    DrawArrow(cr, bx + (c + 0.5) * cell, by - 4, 18, M_PI / 2, kWhite);
  }
  // A chip slides past the hole.
  DrawArrow(cr, bx + 4.25 * cell, by + 2.0 * cell, 26, M_PI * 0.7, kWhite);

  const double tx = 280;
  DrawBoard(cr, tx - 4, 152, 1, 1, 40);
  DrawChip(cr, 5, tx - 4, 159, 40);
  DrawArrow(cr, tx + 16, 148, 18, M_PI / 2, kWhite);
  DrawLine(cr, Tr("help.4.new"), tx + 50, 172, Align::Left, Caption(fonts, 19), 230);
  DrawParagraph(cr, Tr("help.4.new_text"), tx + 50, 194, 230, 19, 3, Align::Left, Soft(fonts, 15));
  const char* hole[] = {"."};
  DrawBoard(cr, tx - 4, 240, 1, 1, 40, hole);
  DrawLine(cr, Tr("help.4.holes"), tx + 50, 256, Align::Left, Caption(fonts, 19), 230);
  DrawParagraph(cr, Tr("help.4.holes_text"), tx + 50, 278, 230, 19, 2, Align::Left,
                Soft(fonts, 15));
  DrawChip(cr, 1, tx - 10, 318, 30);
  DrawChip(cr, 4, tx + 12, 318, 30);
  SwapMark(cr, tx + 12, 333, 20);
  DrawLine(cr, Tr("help.4.stuck"), tx + 50, 338, Align::Left, Caption(fonts, 19), 230);
  DrawParagraph(cr, Tr("help.4.stuck_text"), tx + 50, 360, 230, 19, 2, Align::Left,
                Soft(fonts, 15));
}

// ------------------------------------------------------------------------------ page 5

void DrawBonuses(const Canvas& canvas, Fonts& fonts, const MenuInputs&) {
  cairo_t* cr = canvas.cr();
  PageFrame(cr, fonts, 5, "help.5.title");
  DrawParagraph(cr, Tr("help.5.intro"), 300, 100, 520, 23, 1, Align::Center, Body(fonts, 17));
  // Fire, on the left.
  DrawMeter(cr, 36, 134, 30, 196, 0.8, true);
  DrawFlame(cr, 51, 124, 34);
  DrawLine(cr, Tr("help.5.fire"), 84, 158, Align::Left, Caption(fonts, 22), 196);
  DrawParagraph(cr, Tr("help.5.fire_text"), 84, 182, 196, 19, 3, Align::Left, Soft(fonts, 15));
  {
    const double cell = 22, gx = 96, gy = 246;
    DrawBoard(cr, gx, gy, 7, 5, cell);
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 7; ++c) {
        int d = std::abs(c - 3) + std::abs(r - 2);
        if (d <= 2) {
          RoundedRect(cr, gx + c * cell + 2, gy + r * cell + 2, cell - 4, cell - 4, 4);
          SetColor(cr, Color::Rgb(d == 0 ? 0xFF4A2A : 0xFF9A2A, d == 0 ? 1 : 0.75));
          cairo_fill(cr);
        } else {
          DrawChip(cr, (c * 3 + r * 2) % 6, gx + c * cell, gy + r * cell, cell);
        }
      }
    }
    DrawFlame(cr, gx + 3.5 * cell, gy + 2.4 * cell, 24);
  }
  // Light, on the right.
  cairo_move_to(cr, 300, 132);
  cairo_line_to(cr, 300, 360);
  SetColor(cr, Color::Rgb(0xE3BE84, 0.8));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  DrawMeter(cr, 534, 134, 30, 196, 0.65, false);
  DrawChip(cr, 4, 533, 104, 32);
  DrawLine(cr, Tr("help.5.light"), 322, 158, Align::Left, Caption(fonts, 22), 200);
  DrawParagraph(cr, Tr("help.5.light_text"), 322, 182, 200, 19, 3, Align::Left, Soft(fonts, 15));
  {
    const double cell = 22, gx = 334, gy = 246;
    DrawBoard(cr, gx, gy, 8, 5, cell);
    const int path[][2] = {{1, 3}, {2, 2}, {3, 3}, {4, 2}, {5, 1}, {6, 2}};
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 8; ++c) {
        bool lit = false;
        for (const auto& p : path) lit = lit || (p[0] == c && p[1] == r);
        if (!lit) DrawChip(cr, (c * 5 + r * 3 + 1) % 6, gx + c * cell, gy + r * cell, cell);
      }
    }
    cairo_new_path(cr);
    for (const auto& p : path) {
      cairo_line_to(cr, gx + (p[0] + 0.5) * cell, gy + (p[1] + 0.5) * cell);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 9);
    SetColor(cr, Color::Rgb(0x5FE3F0, 0.6));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, Color::Rgb(0xFFFBD0));
    cairo_stroke(cr);
    DrawBolt(cr, gx + 6.5 * cell, gy + 2.5 * cell, 26);
  }
  KeysNote(cr, fonts, false, "help.5.keys", 380, 1);
  DrawParagraph(cr, Tr("help.5.undo"), 300, 402, 520, 20, 1, Align::Center, Body(fonts, 15));
}

// ------------------------------------------------------------------------------ page 6

void DrawWorld(const Canvas& canvas, Fonts& fonts, const MenuInputs&) {
  cairo_t* cr = canvas.cr();
  PageFrame(cr, fonts, 6, "help.6.title");
  // The editor: a patch of planet with a panel of things to buy below.
  {
    const Box scene{28, 86, 272, 136};
    cairo_save(cr);
    RoundedRect(cr, scene.x, scene.y, scene.w, scene.h, 18);
    cairo_clip_preserve(cr);
    Linear(0, scene.y, 0, scene.y + scene.h,
           {{0, Color::Rgb(0x8ED6F7)},
            {0.45, Color::Rgb(0xE6F8FF)},
            {0.46, Color::Rgb(0x8FD85A)},
            {1, Color::Rgb(0x5AB237)}})
        .Use(cr);
    cairo_fill(cr);
    DrawCloud(cr, scene.x + 150, scene.y + 8, 80, 28);
    DrawCreature(cr, scene.x + 196, scene.y + 88, 17, Color::Rgb(0xFF8FB8));
    Flower(cr, scene.x + 130, scene.y + 92, 30);
    Flower(cr, scene.x + 246, scene.y + 82, 22);
    cairo_restore(cr);
    cairo_new_path(cr);
    RoundedRect(cr, scene.x, scene.y, scene.w, scene.h, 18);
    SetColor(cr, palette::kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The panel of icons with prices.
    for (int i = 0; i < 3; ++i) {
      double ix = scene.x + 16 + i * 62, iy = scene.y + scene.h - 50;
      DrawPlate(cr, ix, iy, 50, 44, 10);
      DrawStar(cr, ix + 25, iy + 18, 11, ChipColor(i * 2));
      DrawCoin(cr, ix + 10, iy + 36, 6);
    }
    DrawBasket(cr, scene.x + scene.w - 54, scene.y + scene.h - 52, 40, 45);
    DrawArrow(cr, scene.x + 72, scene.y + 62, 32, -M_PI / 3, ui::kOrange);
    DrawPointer(cr, scene.x + 90, scene.y + 36, 24);
  }
  // Each column: its title, what it does and its keys.
  const struct {
    double x, width;
    const char *title, *text, *keys;
  } columns[] = {{28, 272, "help.6.editor", "help.6.editor_text", "help.6.editor_keys"},
                 {322, 256, "help.6.shop", "help.6.shop_text", "help.6.shop_keys"}};
  for (const auto& col : columns) {
    DrawLine(cr, Tr(col.title), col.x, 248, Align::Left, Caption(fonts, 20), col.width);
    double next =
        DrawParagraph(cr, Tr(col.text), col.x, 268, col.width, 18, 4, Align::Left, Soft(fonts, 15));
    TextStyle keys = Soft(fonts, 14);
    keys.top = keys.bottom = ui::kBodyText;
    // The keys end above the page dots.
    DrawParagraph(cr, Tr(col.keys), col.x, next + 4, col.width, 17,
                  static_cast<int>((404 - next - 4) / 17) + 1, Align::Left, keys);
  }
  // The shop: a creature dressed part by part.
  DrawCreature(cr, 440, 140, 38, ui::kTurquoise);
  const char* parts[] = {"help.6.body", "help.6.eyes", "help.6.top", "help.6.side", "help.6.nose"};
  for (int i = 0; i < 5; ++i) {
    double px = 332 + i * 50, py = 196;
    RoundedRect(cr, px, py, 44, 24, 12);
    SetColor(cr, i < 2 ? ui::kGreen : Color::Rgb(0xE3BE84));
    cairo_fill(cr);
    TextStyle s = Soft(fonts, 13);
    s.top = s.bottom = i < 2 ? kWhite : ui::kBodyText;
    DrawLine(cr, Tr(parts[i]), px + 22, py + 17, Align::Center, s, 40);
  }
  DrawCoin(cr, 532, 102, 16);
  DrawText(cr, "450", 532, 136, Align::Center, Caption(fonts, 18));
}

}  // namespace

// Only adds recipes to the set; nothing is drawn until WriteArt runs them, possibly on several
// threads at once.
void AddHelpPages(ArtSet& set, const MenuInputs& inputs) {
  using PageFn = void (*)(const Canvas&, Fonts&, const MenuInputs&);
  // The place in this list gives the file its number and must equal the index the page passes to
  // PageFrame. Raising kPages without adding a function would leave a null entry that is called
  // when the page is drawn.
  const PageFn pages[kPages] = {DrawWelcome,     DrawPlanets, DrawMatching, DrawTilesAndLocks,
                                DrawBoardShapes, DrawBonuses, DrawWorld};
  for (int i = 0; i < kPages; ++i) {
    PageFn page = pages[i];
    // Gives page0.png to page6.png, below the folder handed to WriteArt.
    set.Add("res/help/page" + std::to_string(i) + ".png", static_cast<int>(kW),
            static_cast<int>(kH),
            [page, inputs](const Canvas& c, Fonts& f) { page(c, f, inputs); });
  }
}

}  // namespace art
