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

namespace art {

namespace {

const Color kWhite{1, 1, 1, 1};
constexpr int kPages = 7;
constexpr double kW = 600, kH = 450;

// The page's card, its title and the dots that show which page this is.
void PageFrame(cairo_t* cr, Fonts& fonts, int index, const std::string& title) {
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
  s.shadowBlur = 1.2;
  s.shadowDy = 1.5;
  return s;
}

TextStyle Soft(Fonts& fonts, double size = 15) {
  TextStyle s = BodyStyle(fonts, size);
  s.face = fonts.Get(kBodyMediumFont);
  s.top = s.bottom = ui::kSoftText;
  return s;
}

// A highlight of cells of a board: a glow under their chips and a ring drawn after them.
void GlowUnder(cairo_t* cr, double x, double y, double w, double h) {
  auto shape = [&](cairo_t* c) { RoundedRect(c, x, y, w, h, 10); };
  ShapeShadow(cr, shape, 3, 0, 0, Color::Rgb(0xFFE066, 0.95));
  cairo_new_path(cr);
}

void GlowRing(cairo_t* cr, double x, double y, double w, double h) {
  cairo_new_path(cr);
  RoundedRect(cr, x, y, w, h, 10);
  SetColor(cr, Color::Rgb(0xFFB020));
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
}

// Two chips trading places: the mark of a swap.
void SwapMark(cairo_t* cr, double cx, double cy, double r) {
  for (double sign : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, sign < 0 ? M_PI * 1.15 : M_PI * 0.15,
              sign < 0 ? M_PI * 1.85 : M_PI * 0.85);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 7);
    SetColor(cr, palette::kInk);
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

// A chip grid from letters: digits are chip kinds, '.' a hole, ' ' an empty cell.
void Chips(cairo_t* cr, double x, double y, double cell, std::initializer_list<const char*> rows) {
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
  cairo_move_to(cr, cx, foot);
  cairo_line_to(cr, cx, foot - h * 0.6);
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
    double a = -M_PI / 2 + i * 2 * M_PI / 5;
    InkFill(
        cr,
        [&](cairo_t* c) {
          Circle(c, cx + h * 0.18 * std::cos(a), fy + h * 0.18 * std::sin(a), h * 0.14);
        },
        Color::Rgb(0xFF8FB8), 1.3);
  }
  InkFill(
      cr, [&](cairo_t* c) { Circle(c, cx, fy, h * 0.12); }, Color::Rgb(0xFFD23C), 1.3);
}

// ------------------------------------------------------------------------------ page 0

void DrawWelcome(const Canvas& canvas, Fonts& fonts, const MenuInputs&) {
  cairo_t* cr = canvas.cr();
  PageFrame(cr, fonts, 0, "Welcome to Morpa!");
  DrawParagraph(cr,
                "Play match-three puzzles to earn points, then spend them to make your little "
                "planets come alive!",
                300, 104, 500, 25, Align::Center, Body(fonts, 19));
  // Match, earn, grow.
  const double y = 232;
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
  DrawText(cr, "Match chips", 124, 318, Align::Center, caption);
  DrawText(cr, "Earn points", 300, 318, Align::Center, caption);
  DrawText(cr, "Grow your world", 480, 318, Align::Center, caption);
  DrawParagraph(cr, "Turn the pages with the arrows at the sides of the window.", 300, 372, 500, 22,
                Align::Center, Soft(fonts, 17));
}

// ------------------------------------------------------------------------------ page 1

void DrawPlanets(const Canvas& canvas, Fonts& fonts, const MenuInputs& inputs) {
  cairo_t* cr = canvas.cr();
  PageFrame(cr, fonts, 1, "Three planets");
  DrawParagraph(cr,
                "You start on the grass planet. Save up your points to buy the sand planet and "
                "the snow planet.",
                300, 102, 510, 24, Align::Center, Body(fonts, 18));
  const struct {
    PlanetKind kind;
    const char* name;
    double x;
  } planets[] = {{PlanetKind::Grass, "Grass", 115},
                 {PlanetKind::Sand, "Sand", 300},
                 {PlanetKind::Snow, "Snow", 485}};
  for (int i = 0; i < 3; ++i) {
    const auto& p = planets[i];
    DrawPlanet(cr, p.kind, p.x, 220, 42);
    DrawText(cr, p.name, p.x, 290, Align::Center, Caption(fonts, 22));
    int cost = inputs.planetCost[i];
    if (cost < 0) continue;
    std::string price = cost == 0 ? "free" : std::to_string(cost);
    RoundedRect(cr, p.x - 50, 302, 100, 28, 14);
    SetColor(cr, Color::Rgb(0x3A2718, 0.8));
    cairo_fill(cr);
    DrawCoin(cr, p.x - 34, 316, 10);
    TextStyle digits = Caption(fonts, 17);
    digits.shadowBlur = 0;
    DrawText(cr, price, p.x + 8, 323, Align::Center, digits);
  }
  // What the planet screen's buttons do.
  const double y = 372;
  DrawArrow(cr, 62, y, 30, M_PI, Color::Rgb(0x62C23E));
  DrawArrow(cr, 96, y, 30, 0, Color::Rgb(0x62C23E));
  DrawText(cr, "look around", 118, y + 6, Align::Left, Soft(fonts, 16));
  InkFill(
      cr, [&](cairo_t* c) { Circle(c, 250, y, 14); }, kWhite, 2);
  cairo_move_to(cr, 246, y - 7);
  cairo_line_to(cr, 257, y);
  cairo_line_to(cr, 246, y + 7);
  cairo_close_path(cr);
  SetColor(cr, ui::kGreen.Darker(0.1));
  cairo_fill(cr);
  DrawText(cr, "visit", 272, y + 6, Align::Left, Soft(fonts, 16));
  DrawPadlock(cr, 382, y - 2, 30, Color::Rgb(0xFFC93C));
  DrawText(cr, "buy with points", 404, y + 6, Align::Left, Soft(fonts, 16));
}

// ------------------------------------------------------------------------------ page 2

void DrawMatching(const Canvas& canvas, Fonts& fonts, const MenuInputs&) {
  cairo_t* cr = canvas.cr();
  PageFrame(cr, fonts, 2, "Match three!");
  DrawParagraph(cr, "Swap two chips side by side to make a line of three or more of the same kind.",
                300, 102, 500, 24, Align::Center, Body(fonts, 18));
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

  DrawParagraph(cr,
                "Click a chip, then its neighbour, or drag it. Every chip in a line gives a "
                "point, and the chips above fall down into the gap.",
                300, 326, 510, 23, Align::Center, Body(fonts, 17));
  DrawParagraph(cr, "Stuck? After a while an arrow shows a move you can make.", 300, 384, 500, 20,
                Align::Center, Soft(fonts, 15));
}

// ------------------------------------------------------------------------------ page 3

void DrawTilesAndLocks(const Canvas& canvas, Fonts& fonts, const MenuInputs&) {
  cairo_t* cr = canvas.cr();
  PageFrame(cr, fonts, 3, "Tiles and locks");
  DrawParagraph(cr, "To win a level, clear every tile and every lock before the time runs out!",
                300, 102, 510, 24, Align::Center, Body(fonts, 18));
  const double cell = 54;
  struct Item {
    double x, y;
    int tile, lock, kind;
    const char* title;
    const char* text;
  };
  const Item items[] = {
      {34, 150, 1, 0, 4, "Tile", "Make a line with the chip on it: the tile breaks. 5 points!"},
      {34, 250, 2, 0, 3, "Double tile", "Two layers: it takes two lines."},
      {310, 150, 0, 1, 0, "Lock",
       "A locked chip can't move. Match it in a line to break the lock. 3 points!"},
      {310, 250, 0, 2, 5, "Double lock", "Two locks: it takes two lines."},
  };
  for (const Item& it : items) {
    DrawBoard(cr, it.x, it.y, 1, 1, cell);
    if (it.tile > 0) DrawTile(cr, it.x, it.y, cell, it.tile);
    DrawChip(cr, it.kind, it.x, it.y, cell);
    if (it.lock > 0) DrawLock(cr, it.x, it.y, cell, it.lock);
    DrawText(cr, it.title, it.x + cell + 16, it.y + 16, Align::Left, Caption(fonts, 19));
    DrawParagraph(cr, it.text, it.x + cell + 16, it.y + 40, 186, 19, Align::Left, Soft(fonts, 15));
  }
  DrawClock(cr, 64, 370, 24);
  DrawParagraph(cr,
                "The clock counts down. When the time is up, the level is lost, but you can always "
                "try again.",
                104, 366, 440, 20, Align::Left, Body(fonts, 16));
}

// ------------------------------------------------------------------------------ page 4

void DrawBoardShapes(const Canvas& canvas, Fonts& fonts, const MenuInputs&) {
  cairo_t* cr = canvas.cr();
  PageFrame(cr, fonts, 4, "Board shapes");
  DrawParagraph(cr, "Boards come in many shapes, with holes; new chips drop in from the top.", 300,
                102, 510, 24, Align::Center, Body(fonts, 18));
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
  DrawText(cr, "New chips", tx + 50, 172, Align::Left, Caption(fonts, 19));
  DrawParagraph(cr, "They drop in from the top and fill every gap the matches leave.", tx + 50, 194,
                230, 19, Align::Left, Soft(fonts, 15));
  const char* hole[] = {"."};
  DrawBoard(cr, tx - 4, 240, 1, 1, 40, hole);
  DrawText(cr, "Holes", tx + 50, 256, Align::Left, Caption(fonts, 19));
  DrawParagraph(cr, "Nothing lives there: chips fall and slide around them.", tx + 50, 278, 230, 19,
                Align::Left, Soft(fonts, 15));
  DrawChip(cr, 1, tx - 10, 318, 30);
  DrawChip(cr, 4, tx + 12, 318, 30);
  SwapMark(cr, tx + 12, 333, 20);
  DrawText(cr, "No move left?", tx + 50, 338, Align::Left, Caption(fonts, 19));
  DrawParagraph(cr, "Then the board mixes a few chips for you.", tx + 50, 360, 230, 19, Align::Left,
                Soft(fonts, 15));
}

// ------------------------------------------------------------------------------ page 5

void DrawBonuses(const Canvas& canvas, Fonts& fonts, const MenuInputs&) {
  cairo_t* cr = canvas.cr();
  PageFrame(cr, fonts, 5, "Fire and light");
  DrawParagraph(cr,
                "The meters beside the board fill up as you play. Click a full one, then a cell.",
                300, 100, 520, 23, Align::Center, Body(fonts, 17));
  // Fire, on the left.
  DrawMeter(cr, 36, 134, 30, 196, 0.8, true);
  DrawFlame(cr, 51, 124, 34);
  DrawText(cr, "Fire", 84, 158, Align::Left, Caption(fonts, 22));
  DrawParagraph(cr,
                "Fills with your points. Its blast clears the chips around the cell: more fire, "
                "a bigger blast.",
                84, 182, 196, 19, Align::Left, Soft(fonts, 15));
  {
    const double cell = 22, gx = 96, gy = 252;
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
  DrawText(cr, "Light", 322, 158, Align::Left, Caption(fonts, 22));
  DrawParagraph(cr,
                "Fills with the chips of the kind shown above it. A light then zigzags over "
                "the board.",
                322, 182, 200, 19, Align::Left, Soft(fonts, 15));
  {
    const double cell = 22, gx = 334, gy = 252;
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
  DrawParagraph(cr, "Changed your mind? A right click puts the bonus away.", 300, 398, 520, 20,
                Align::Center, Body(fonts, 15));
}

// ------------------------------------------------------------------------------ page 6

void DrawWorld(const Canvas& canvas, Fonts& fonts, const MenuInputs&) {
  cairo_t* cr = canvas.cr();
  PageFrame(cr, fonts, 6, "Your own little world");
  // The editor: a patch of planet with a panel of things to buy below.
  {
    const Box scene{28, 88, 272, 172};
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
    DrawCloud(cr, scene.x + 150, scene.y + 12, 80, 30);
    DrawCreature(cr, scene.x + 200, scene.y + 116, 20, Color::Rgb(0xFF8FB8));
    Flower(cr, scene.x + 130, scene.y + 120, 34);
    Flower(cr, scene.x + 246, scene.y + 108, 26);
    cairo_restore(cr);
    cairo_new_path(cr);
    RoundedRect(cr, scene.x, scene.y, scene.w, scene.h, 18);
    SetColor(cr, palette::kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The panel of icons with prices.
    for (int i = 0; i < 3; ++i) {
      double ix = scene.x + 16 + i * 62, iy = scene.y + scene.h - 54;
      DrawPlate(cr, ix, iy, 50, 44, 10);
      DrawStar(cr, ix + 25, iy + 18, 11, ChipColor(i * 2));
      DrawCoin(cr, ix + 10, iy + 36, 6);
    }
    DrawBasket(cr, scene.x + scene.w - 58, scene.y + scene.h - 62, 46, 52);
    DrawArrow(cr, scene.x + 72, scene.y + 76, 38, -M_PI / 3, ui::kOrange);
    DrawPointer(cr, scene.x + 90, scene.y + 46, 26);
  }
  DrawText(cr, "World editor", 28, 292, Align::Left, Caption(fonts, 20));
  DrawParagraph(cr,
                "On a planet, press the world button. Buy things from the panel and drag them "
                "where you like. Drop one on the basket to throw it away.",
                28, 314, 272, 19, Align::Left, Soft(fonts, 15));
  // The shop: a creature dressed part by part.
  DrawCreature(cr, 440, 168, 46, ui::kTurquoise);
  const char* parts[] = {"body", "eyes", "top", "side", "nose"};
  for (int i = 0; i < 5; ++i) {
    double px = 332 + i * 50, py = 236;
    RoundedRect(cr, px, py, 44, 24, 12);
    SetColor(cr, i < 2 ? ui::kGreen : Color::Rgb(0xE3BE84));
    cairo_fill(cr);
    TextStyle s = Soft(fonts, 13);
    s.top = s.bottom = i < 2 ? kWhite : ui::kBodyText;
    DrawText(cr, parts[i], px + 22, py + 17, Align::Center, s);
  }
  DrawCoin(cr, 532, 112, 16);
  DrawText(cr, "450", 532, 146, Align::Center, Caption(fonts, 18));
  DrawText(cr, "Creature shop", 322, 292, Align::Left, Caption(fonts, 20));
  DrawParagraph(cr,
                "In the editor, open the shop and dress a creature part by part: body, eyes, top, "
                "side and nose. Each part costs 450 points.",
                322, 314, 256, 19, Align::Left, Soft(fonts, 15));
}

}  // namespace

void AddHelpPages(ArtSet& set, const MenuInputs& inputs) {
  using PageFn = void (*)(const Canvas&, Fonts&, const MenuInputs&);
  const PageFn pages[kPages] = {DrawWelcome,     DrawPlanets, DrawMatching, DrawTilesAndLocks,
                                DrawBoardShapes, DrawBonuses, DrawWorld};
  for (int i = 0; i < kPages; ++i) {
    PageFn page = pages[i];
    set.Add("res/help/page" + std::to_string(i) + ".png", static_cast<int>(kW),
            static_cast<int>(kH),
            [page, inputs](const Canvas& c, Fonts& f) { page(c, f, inputs); });
  }
}

}  // namespace art
