// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levels/HintArt.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "tools/art/Motifs.h"
#include "tools/art/Widgets.h"
#include "tools/art/Words.h"
#ifdef MORPA_LEVELS_PUZZLE_ART
#include "tools/art-puzzle/Palette.h"
#include "tools/art-puzzle/PuzzleArt.h"
#endif

namespace levels {

using art::Color;

namespace {

// The board lies at (60, 100)-(740, 540); the fire meter left of it at x 10-50, the light meter
// right of it at x 750-790 and the light chip's slot above that at (742, 50). The first level's
// cells start at row 3 (y 220), so every picture lies over the empty rows above them, below the
// clock and the score, the bonus ones pointing at their meters.
constexpr int kW = 460, kH = 160;
constexpr double kTail = 16;  // how far a pointer sticks out of the plate

// The side of the plate its pointer sticks out of. PlateBox keeps room on that side and PlatePath
// draws the pointer into it, so the two have to agree on the meaning of each value.
enum class Tail { None, Left, Right, Down };

// The words are hint.N.title and hint.N.text, N counting from 1; the text holds its own line
// breaks, at most three lines.
const Tail kTails[] = {Tail::None, Tail::Down, Tail::Left, Tail::Right};

const Color kInk = art::palette::kInk;
const Color kWhite{1, 1, 1, 1};

// The plate, with its pointer toward what the hint explains, as one path.
void PlatePath(cairo_t* cr, Tail tail, double x, double y, double w, double h) {
  // A side pointer sits at 62% of the height to stay below the title band: on a plate 148 high its
  // middle is about 92 below the top, while the band with its line ends at 40.5.
  const double r = 20;
  const double midY = y + h * 0.62;
  cairo_new_path(cr);
  // The path runs clockwise from the top left corner. cairo_arc joins itself to the current point
  // with a straight line, so a side without a pointer needs no code, and a pointer's three points
  // have to come in the direction of travel: downward on the right, leftward at the bottom, upward
  // on the left.
  cairo_move_to(cr, x + r, y);
  cairo_line_to(cr, x + w - r, y);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  if (tail == Tail::Right) {
    cairo_line_to(cr, x + w, midY - 14);
    // The tip stops 2 short of kTail, which leaves room for the outline, half of whose 3 pixels
    // lie outside the path.
    cairo_line_to(cr, x + w + kTail - 2, midY);
    cairo_line_to(cr, x + w, midY + 14);
  }
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  if (tail == Tail::Down) {
    const double cx = x + w / 2;
    cairo_line_to(cr, cx + 16, y + h);
    cairo_line_to(cr, cx, y + h + kTail - 2);
    cairo_line_to(cr, cx - 16, y + h);
  }
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  if (tail == Tail::Left) {
    cairo_line_to(cr, x, midY + 14);
    cairo_line_to(cr, x - kTail + 2, midY);
    cairo_line_to(cr, x, midY - 14);
  }
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

struct Box {
  double x, y, w, h;
};

// The plate's place inside the picture: the pointer needs room on its side.
Box PlateBox(Tail tail) {
  // Without a pointer the plate is 448 by 148 at (6, 4), with a margin of 6 at the sides and 8 at
  // the bottom for the outline and the shadow.
  Box b{6, 4, kW - 12.0, kH - 12.0};
  // A left pointer moves the plate as well as narrowing it, so the right edge stays at 22 + 432 =
  // 454. For the other two sides shrinking is enough.
  if (tail == Tail::Left) b.x += kTail, b.w -= kTail;
  if (tail == Tail::Right) b.w -= kTail;
  if (tail == Tail::Down) b.h -= kTail;
  return b;
}

// Paints from back to front: shadow, paper, title band, inner highlight and last the outline,
// which covers the edges of all the others. cairo_fill and cairo_stroke use up the path, so the
// shape is laid down again for each step.
void DrawPlate(cairo_t* cr, Tail tail, const Box& b, const Color& band) {
  auto shape = [&](cairo_t* c) { PlatePath(c, tail, b.x, b.y, b.w, b.h); };
  art::ShapeShadow(cr, shape, 4, 0, 3, art::palette::kShadow.WithAlpha(0.45));
  shape(cr);
  art::Linear(0, b.y, 0, b.y + b.h, {{0, Color::Rgb(0xFFFCF2)}, {1, Color::Rgb(0xF6E1B6)}}).Use(cr);
  cairo_fill(cr);
  // The title band across the top, in the grass green of the first planet.
  cairo_save(cr);
  // Clipping to the plate gives the band its rounded top corners, and lets its rectangles run past
  // the sides. A cairo clip can only be narrowed, so the save and restore around it are what give
  // the later steps the full area back.
  shape(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, b.x - kTail, b.y, b.w + 2 * kTail, 38);
  art::Linear(0, b.y, 0, b.y + 38, {{0, band.Lighter(0.25)}, {1, band}}).Use(cr);
  cairo_fill(cr);
  cairo_rectangle(cr, b.x - kTail, b.y + 38, b.w + 2 * kTail, 2.5);
  art::SetColor(cr, band.Darker(0.35));
  cairo_fill(cr);
  cairo_restore(cr);
  art::InnerShadow(cr, shape, 2, 0, 2.5, kWhite.WithAlpha(0.8));
  shape(cr);
  art::SetColor(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// --- the game's own pieces ---------------------------------------------------------------------

#ifdef MORPA_LEVELS_PUZZLE_ART
using puzzleart::Planet;

// The first level is played on the grass planet, so its pictures show that planet's pieces.
const art::Canvas& LevelSheet() {
  // Drawn on the first call and kept for the rest of the run, since Cell reads from it several
  // times per picture. The frames lie side by side, 40 pixels apart, so frame n starts at x = 40 *
  // n.
  static const std::unique_ptr<art::Canvas> sheet = [] {
    auto c = std::make_unique<art::Canvas>(40 * puzzleart::layout::kLevelFrames, 40);
    puzzleart::DrawLevelSheet(*c, Planet::Grass);
    return c;
  }();
  return *sheet;
}

// Draws a part when it is first asked for and keeps it. The parts are 'B', 'S' and 'T'; anything
// else would land in the slot of 'T' and stay there, so pass no other letter. Filling a slot is
// not locked, so calls have to come from one thread.
const art::Canvas& MeterPart(bool fire, char part) {
  static std::unique_ptr<art::Canvas> parts[2][3];
  int p = part == 'B' ? 0 : part == 'S' ? 1 : 2;
  auto& slot = parts[fire ? 0 : 1][p];
  if (!slot) {
    slot = std::make_unique<art::Canvas>(puzzleart::layout::kMeterW, puzzleart::layout::kMeterH);
    puzzleart::DrawMeter(*slot, Planet::Grass, fire, part);
  }
  return *slot;
}
#endif

// Draws a chip of radius r centred on (cx, cy), from the puzzle's own art when it is built in and
// as a plain gem otherwise. The kinds used here are 0 to 5, and a glow of 0 means none.
void Chip(cairo_t* cr, int kind, double cx, double cy, double r, double glow = 0) {
#ifdef MORPA_LEVELS_PUZZLE_ART
  puzzleart::ChipPose pose;
  // The chip is drawn at its base radius of 16.2 and scaled from there, so a radius of 12 gives a
  // scale of about 0.74.
  pose.scale = r / 16.2;
  pose.halo = glow;
  puzzleart::DrawChip(cr, Planet::Grass, kind, cx, cy, 16.2, pose);
#else
  static const uint32_t kColors[6] = {0xE8363C, 0xFF8A1E, 0xFFD22E, 0x3DBE4A, 0x2F8CF0, 0x9A4FE0};
  if (glow > 0) {
    // The glow comes first so that it lies behind the gem.
    art::SoftShadow(
        cr,
        [&](cairo_t* c) {
          art::Circle(c, cx, cy, r);
          cairo_fill(c);
        },
        4, 0, 0, Color::Rgb(0xFFE680, glow));
  }
  art::DrawGem(cr, cx, cy, r, Color::Rgb(kColors[kind % 6]));
#endif
}

// One cell of the board: its floor, and a tile of one or two layers or a lock over a chip.
void Cell(cairo_t* cr, double x, double y, double size, int tiles, int lock, int chipKind) {
#ifdef MORPA_LEVELS_PUZZLE_ART
  // The frames are 40 pixels wide, so a cell of 38 is drawn at a scale of 0.95.
  const double s = size / 40.0;
  auto frame = [&](int n) {
    cairo_save(cr);
    // Moving before scaling keeps x and y in picture pixels; the source offset and the rectangle
    // below then count in the sheet's own pixels.
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    // Shifting the sheet left brings frame n to the origin, by 120 pixels for frame 3, and the 40
    // by 40 rectangle keeps its neighbours out.
    cairo_set_source_surface(cr, LevelSheet().Surface(), -40.0 * n, 0);
    // The filter belongs to the pattern that the call above has just created, so it has to be set
    // after it and again for each frame.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, 40, 40);
    cairo_fill(cr);
    cairo_restore(cr);
  };
  frame(puzzleart::level::kGround);
  if (tiles > 0) frame(tiles == 1 ? puzzleart::level::kOneTile : puzzleart::level::kTwoTiles);
  // The chip goes between the tile and the lock, so that a lock covers it. A negative kind leaves
  // the cell without a chip.
  if (chipKind >= 0) Chip(cr, chipKind, x + size / 2, y + size / 2 - 0.5 * s, size * 0.4);
  if (lock > 0) frame(lock == 1 ? puzzleart::level::kLockOne : puzzleart::level::kLockTwo);
#else
  art::RoundedRect(cr, x + 1, y + 1, size - 2, size - 2, 5);
  art::SetColor(cr, Color::Rgb(0xCFE8B0));
  cairo_fill(cr);
  if (tiles > 0) {
    art::RoundedRect(cr, x + 3, y + 3, size - 6, size - 6, 5);
    art::SetColor(cr, Color::Rgb(tiles == 1 ? 0xD9A66A : 0x9C6436));
    cairo_fill(cr);
  }
  if (chipKind >= 0) Chip(cr, chipKind, x + size / 2, y + size / 2, size * 0.36);
  if (lock > 0) {
    cairo_set_line_width(cr, lock == 1 ? 3 : 5);
    art::SetColor(cr, Color::Rgb(0x8A8F99));
    cairo_move_to(cr, x + 4, y + 4);
    cairo_line_to(cr, x + size - 4, y + size - 4);
    cairo_move_to(cr, x + size - 4, y + 4);
    cairo_line_to(cr, x + 4, y + size - 4);
    cairo_stroke(cr);
  }
#endif
}

// A short piece of a bonus meter: its top with the badge and some of the tube, filled to `fill`
// (0..1 of the piece shown). Drawn at (x, y), `height` tall.
void MeterPiece(cairo_t* cr, bool fire, double x, double y, double height, double fill) {
#ifdef MORPA_LEVELS_PUZZLE_ART
  // The scale follows from this: a piece 100 high shows the meter at 100 / 170, about 0.59, which
  // makes its 40 pixels of width about 23.5.
  const double shown = 170;  // source pixels from the top
  const double s = height / shown;
  // The piece fades out downward, so it reads as the top of a longer meter.
  cairo_push_group(cr);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  // The rectangle ends at y = shown, which cuts off the rest of the meter's picture.
  cairo_rectangle(cr, -10, -10, 60, shown + 10);
  cairo_clip(cr);
  cairo_set_source_surface(cr, MeterPart(fire, 'B').Surface(), 0, 0);
  cairo_paint(cr);
  cairo_save(cr);
  // The fill rises from the bottom of the piece shown: at 0.8 it starts at 170 * 0.2 = 34 and runs
  // down past the cut. The extra pixel falls outside the outer clip and avoids a gap there. The
  // restore below drops this clip so that the top part is painted whole.
  cairo_rectangle(cr, 0, shown * (1 - fill), 40, shown * fill + 1);
  cairo_clip(cr);
  cairo_set_source_surface(cr, MeterPart(fire, 'S').Surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_set_source_surface(cr, MeterPart(fire, 'T').Surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_pop_group_to_source(cr);
  // The mask uses the alpha alone: solid down to 70% of the height, then falling to nothing at the
  // foot. It is applied to the finished group, because fading the three parts one by one would let
  // the lower ones show through the upper.
  art::Pattern fade = art::Linear(0, y + height * 0.7, 0, y + height,
                                  {{0, Color{0, 0, 0, 1}}, {1, Color{0, 0, 0, 0}}});
  cairo_mask(cr, fade.get());
#else
  const double w = height * 40 / 170;
  art::RoundedRect(cr, x + w * 0.2, y, w * 0.6, height, w * 0.3);
  art::SetColor(cr, Color::Rgb(0x3A2A20));
  cairo_fill(cr);
  // As with the real art, the fill stands on the bottom of the piece and grows upward.
  art::RoundedRect(cr, x + w * 0.25, y + height * (1 - fill), w * 0.5, height * fill, w * 0.25);
  art::SetColor(cr, Color::Rgb(fire ? 0xFF5A12 : 0xFFD83A));
  cairo_fill(cr);
#endif
}

// --- illustrations -------------------------------------------------------------------------------

void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1, double bend, bool both) {
  // Both control points share this x, so the curve leaves and arrives horizontally. On an upright
  // arrow a positive bend bows it to the right; on a level one a bend of 0 gives a straight line.
  const double mx = (x0 + x1) / 2 + bend;
  // Adds a triangle with its tip at (tx, ty), pointing away from (fx, fy), with edges 9 long at
  // 0.5 radians to either side. The callers pass the curve's control point as the origin, so the
  // head follows the end of the curve.
  auto head = [&](double tx, double ty, double fx, double fy) {
    double a = std::atan2(ty - fy, tx - fx);
    cairo_move_to(cr, tx, ty);
    cairo_line_to(cr, tx - 9 * std::cos(a - 0.5), ty - 9 * std::sin(a - 0.5));
    cairo_line_to(cr, tx - 9 * std::cos(a + 0.5), ty - 9 * std::sin(a + 0.5));
    cairo_close_path(cr);
  };
  auto path = [&](cairo_t* c) {
    cairo_move_to(c, x0, y0);
    cairo_curve_to(c, mx, y0, mx, y1, x1, y1);
  };
  // The dark pass is finished, heads included, before the white one starts, so no outline crosses
  // the white. Widths of 6 and 3 leave a rim of 1.5 on each side of the shaft.
  for (int pass = 0; pass < 2; ++pass) {
    art::SetColor(cr, pass == 0 ? kInk : kWhite);
    cairo_set_line_width(cr, pass == 0 ? 6 : 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    path(cr);
    cairo_stroke(cr);
    head(x1, y1, mx, y1);
    if (both) head(x0, y0, mx, y0);
    if (pass == 0) {
      cairo_set_line_width(cr, 3);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      // The path is kept because the fill below still needs it; the stroke adds the same rim of
      // 1.5 round the heads.
      cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
  }
}

// A star with its first point straight up. Its corners alternate between the outer and the inner
// radius at steps of pi / points: 9 points make 18 corners, 20 degrees apart. The gradient runs
// from the centre to the outer radius.
void Burst(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
           const Color& from, const Color& to) {
  cairo_new_path(cr);
  for (int i = 0; i < 2 * points; ++i) {
    double a = -M_PI / 2 + i * M_PI / points;
    double r = i % 2 ? inner : outer;
    double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
    i ? cairo_line_to(cr, px, py) : cairo_move_to(cr, px, py);
  }
  cairo_close_path(cr);
  art::Radial(cx, cy, 0, cx, cy, outer, {{0, from}, {1, to}}).Use(cr);
  cairo_fill_preserve(cr);
  art::SetColor(cr, kInk.WithAlpha(0.8));
  cairo_set_line_width(cr, 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Two rows of chips: the heart swapped with the star below it makes a row of three stars.
void SwapPicture(cairo_t* cr, const Box& a) {
  const double c = 28, r = 12;
  const double x0 = a.x + 14, y0 = a.y + 26;
  // The swap is in the third column: the 0 above changes places with the 2 below, which turns the
  // top row into 2, 2, 2. The row drawn on the right has to show that same kind.
  const int top[3] = {2, 2, 0}, bottom[3] = {4, 1, 2};
  for (int i = 0; i < 3; ++i) {
    Chip(cr, top[i], x0 + i * c, y0, r);
    Chip(cr, bottom[i], x0 + i * c, y0 + c, r);
  }
  Arrow(cr, x0 + 2 * c + 14, y0 - 2, x0 + 2 * c + 14, y0 + c + 2, 16, true);
  // What it makes.
  const double rx = x0 + 2 * c + 38;
  // The result, smaller and glowing, ends at about a.x + 187, inside the 200 pixels that DrawHint
  // gives the picture.
  Arrow(cr, rx, y0 + c / 2, rx + 14, y0 + c / 2, 0, false);
  for (int i = 0; i < 3; ++i) Chip(cr, 2, rx + 30 + i * 20, y0 + c / 2, 9, 0.8);
  art::DrawSparkle(cr, rx + 76, y0 - 2, 6, kWhite);
  art::DrawSparkle(cr, rx + 26, y0 + c + 2, 4.5, kWhite);
}

// What has to go: a tile, a double tile and a lock, and the clock they race against.
void TilesPicture(cairo_t* cr, const Box& a) {
  const double size = 38, gap = 8, y = a.y + 14;
  // The cells start at 4, 50 and 96 from the left and end at 134, which leaves 12 pixels before
  // the stopwatch's dial.
  Cell(cr, a.x + 4, y, size, 1, 0, 3);
  Cell(cr, a.x + 4 + size + gap, y, size, 2, 0, 4);
  Cell(cr, a.x + 4 + 2 * (size + gap), y, size, 0, 1, 5);
  // A stopwatch.
  const double cx = a.x + 168, cy = y + 22, r = 22;
  cairo_new_path(cr);
  art::RoundedRect(cr, cx - 5, cy - r - 9, 10, 8, 2);
  art::SetColor(cr, Color::Rgb(0xE8363C));
  cairo_fill_preserve(cr);
  art::SetColor(cr, kInk);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  art::ShapeShadow(
      cr, [&](cairo_t* c) { art::Circle(c, cx, cy, r); }, 2, 0, 2, Color{0, 0, 0, 0.3});
  art::Circle(cr, cx, cy, r);
  art::Radial(cx - 6, cy - 8, 2, cx, cy, r, {{0, kWhite}, {1, Color::Rgb(0xDDEEFF)}}).Use(cr);
  cairo_fill_preserve(cr);
  art::SetColor(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Most of the time gone: a red wedge of what is left.
  cairo_move_to(cr, cx, cy);
  // The wedge runs clockwise from twelve o'clock through 0.6 pi, or 108 degrees, which is 30% of
  // the dial.
  cairo_arc(cr, cx, cy, r - 4, -M_PI / 2, -M_PI / 2 + 0.6 * M_PI);
  cairo_close_path(cr);
  art::SetColor(cr, Color::Rgb(0xFF7A6A, 0.8));
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx, cy);
  // The two hands lie on the wedge's edges, so the 0.6 here has to change together with the one in
  // the arc. Angles count from the top, which is why x takes the sine and y the negative cosine.
  cairo_line_to(cr, cx, cy - r + 7);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + (r - 7) * std::sin(0.6 * M_PI), cy - (r - 7) * std::cos(0.6 * M_PI));
  art::SetColor(cr, kInk);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void FirePicture(cairo_t* cr, const Box& a) {
  MeterPiece(cr, true, a.x + 2, a.y - 2, 100, 0.8);
  const double cx = a.x + 114, cy = a.y + 46;
  // The glow lies under both bursts, and the small pale one goes over the large one to make a hot
  // centre.
  art::SoftShadow(
      cr,
      [&](cairo_t* c) {
        art::Circle(c, cx, cy, 30);
        cairo_fill(c);
      },
      10, 0, 0, Color::Rgb(0xFFB030, 0.9));
  Burst(cr, cx, cy, 36, 20, 9, Color::Rgb(0xFFF4A0), Color::Rgb(0xFF5A12));
  Burst(cr, cx, cy, 18, 10, 7, Color::Rgb(0xFFFFFF), Color::Rgb(0xFFD23A));
  // Chips thrown out of the blast.
  const int kinds[5] = {0, 4, 3, 5, 1};
  for (int i = 0; i < 5; ++i) {
    // Fans the chips over the top of the blast from left to right, about 45 degrees apart. Odd
    // ones are turned a little further and sit 6 pixels further out, so that the ring looks
    // uneven.
    double ang = -M_PI / 2 + (i - 2) * 0.78 + (i % 2 ? 0.2 : -0.1);
    double d = 42 + (i % 2) * 6;
    Chip(cr, kinds[i], cx + d * std::cos(ang) * 1.15, cy + d * std::sin(ang) * 0.95 + 10, 8.5);
  }
  art::DrawSparkle(cr, cx + 44, cy + 30, 5, kWhite);
  art::DrawSparkle(cr, cx - 40, cy + 34, 4, kWhite);
}

void LightPicture(cairo_t* cr, const Box& a) {
  MeterPiece(cr, false, a.x + 2, a.y - 2, 100, 0.7);
  // The chip in the corner's slot: the kind that charges the light.
  const double sx = a.x + 62, sy = a.y + 26;
  art::ShapeShadow(
      cr, [&](cairo_t* c) { art::Circle(c, sx, sy, 19); }, 2, 0, 2, Color{0, 0, 0, 0.35});
  art::Circle(cr, sx, sy, 19);
  art::Radial(sx, sy - 4, 0, sx, sy, 19,
              {{0, Color::Rgb(0xFFF8D8)}, {0.7, Color::Rgb(0xFFE58A)}, {1, Color::Rgb(0xE8B440)}})
      .Use(cr);
  cairo_fill_preserve(cr);
  art::SetColor(cr, kInk);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  Chip(cr, 4, sx, sy, 12);
  // A beam of light hopping diagonally from chip to chip.
  const double px[4] = {a.x + 102, a.x + 130, a.x + 158, a.x + 186};
  const double py[4] = {a.y + 78, a.y + 52, a.y + 78, a.y + 52};
  // Strokes with whatever colour is set, because it serves both the glow and the pale core. It
  // sets its own line style so that it does not depend on the context it is handed.
  auto beam = [&](cairo_t* c) {
    cairo_move_to(c, px[0], py[0]);
    for (int i = 1; i < 4; ++i) cairo_line_to(c, px[i], py[i]);
    cairo_set_line_width(c, 5);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(c);
  };
  const int kinds[4] = {4, 0, 4, 2};
  // The chips come before the beam, which then runs over them. The first three glow and get a
  // sparkle on top; the last one has neither.
  for (int i = 0; i < 4; ++i) Chip(cr, kinds[i], px[i], py[i], 10.5, i < 3 ? 0.9 : 0);
  art::SoftShadow(cr, beam, 5, 0, 0, Color::Rgb(0xFFE040, 1));
  art::SetColor(cr, Color::Rgb(0xFFFBD2));
  beam(cr);
  for (int i = 0; i < 3; ++i) art::DrawSparkle(cr, px[i], py[i], 7, kWhite);
}

// The explanation in the plate's right part, all lines shrunk until the longest fits.
void DrawLines(cairo_t* cr, art::Fonts& fonts, const std::string& text, double x, double y,
               double w) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // A longer text is reported, and the drawing loop below stops at three lines in any case, so
  // nothing runs out of the plate.
  if (lines.size() > 3) art::TextFault(text, "has more than the hint's three lines");
  art::TextStyle style;
  style.face = fonts.Get(art::kBodyFont);
  style.top = style.bottom = kInk;
  double size = 17;
  for (const std::string& line : lines) {
    // Each line starts from the size the line before it needed, so the size can only go down and
    // ends at one that suits all of them. If the second line needs 15.5, the third is tried from
    // 15.5. Steps are half a pixel, down to 11.
    style.size = size;
    while (style.size > 11 && art::MeasureText(line, style).width > w) style.size -= 0.5;
    if (art::MeasureText(line, style).width > w)
      art::TextFault(line, "does not fit the hint even at 11 px");
    size = style.size;
  }
  style.size = size;
  // The baselines stay at 22, 48 and 74 below y whatever size was found.
  for (size_t i = 0; i < lines.size() && i < 3; ++i)
    art::DrawText(cr, lines[i], x, y + 22 + i * 26, art::Align::Left, style);
}

// One band colour per hint, in the order of kTails and HintSteps.
const Color kBands[4] = {Color::Rgb(0x5DB83A), Color::Rgb(0x3FA0E0), Color::Rgb(0xF0642A),
                         Color::Rgb(0xE9A81C)};

}  // namespace

// The order is the showing order, and the position in the list also picks the pointer, the band
// colour, the picture and the words, so a new hint needs an entry in each of those places. The
// first two are centred over the board, 170 + 460 / 2 = 400; the other two are moved toward their
// meters. All end at y 220, where the first level's cells begin.
const std::vector<HintStep>& HintSteps() {
  static const std::vector<HintStep> steps = {
      {"res/help_puzzle/hint1.png", 170, 60, kW, kH, 0.5, 7, 0.5},
      {"res/help_puzzle/hint2.png", 170, 60, kW, kH, 0.5, 7, 0.5},
      {"res/help_puzzle/hint3.png", 96, 60, kW, kH, 0.5, 7, 0.5},
      {"res/help_puzzle/hint4.png", 280, 60, kW, kH, 0.5, 7, 0.5},
  };
  return steps;
}

// The files as paths inside the game folder. The pictures come from HintSteps, which WriteHints
// follows too, so a hint added there is listed here as well.
std::vector<std::string> HintFiles() {
  std::vector<std::string> files = {"res/xml_data/help_puzzle.xml"};
  for (const HintStep& step : HintSteps()) files.push_back(step.file);
  return files;
}

// Writes the list in HintSteps order. The file names go into the XML unescaped, so they must not
// hold characters such as & or <. An entry longer than the 512 byte buffer would be cut off.
std::string HelpPuzzleXml() {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<!-- Made by morpa-levels: the hints over the first level's board, in showing order. -->\n"
      "<Hints>\n";
  for (const HintStep& s : HintSteps()) {
    char line[512];
    std::snprintf(line, sizeof line,
                  "  <Hint time_appearance=\"%g\" time_show=\"%g\" time_disappearance=\"%g\" "
                  "x=\"%d\" y=\"%d\" w=\"%d\" h=\"%d\">%s</Hint>\n",
                  s.appear, s.show, s.disappear, s.x, s.y, s.w, s.h, s.file.c_str());
    xml += line;
  }
  xml += "</Hints>\n";
  return xml;
}

// The index counts from 0 and has to be below 4, since it reads kTails and kBands directly; the
// word keys count from 1, so index 2 uses hint.3.title and hint.3.text. The plate is drawn first,
// then the title, the picture on the left and the text on the right.
void DrawHint(const art::Canvas& canvas, int index, art::Fonts& fonts) {
  const Tail tail = kTails[index];
  const std::string id = "hint." + std::to_string(index + 1);
  cairo_t* cr = canvas.cr();
  Box b = PlateBox(tail);
  DrawPlate(cr, tail, b, kBands[index]);
  art::DrawLine(cr, art::Tr(id + ".title"), b.x + b.w / 2, b.y + 29, art::Align::Center,
                art::CaptionStyle(fonts, 24), b.w - 40);
  // The picture gets 200 pixels, and the text starts 6 pixels after it and ends 12 before the
  // plate's edge. That leaves 220 for a line on a plate 448 wide, and 204 on one narrowed by a
  // side pointer. The variable hides the namespace of the same name, but a name before :: is
  // looked up among namespaces and types, so art::Tr below still works.
  Box art{b.x + 10, b.y + 48, 200, b.h - 54};
  switch (index) {
    case 0:
      SwapPicture(cr, art);
      break;
    case 1:
      TilesPicture(cr, art);
      break;
    case 2:
      FirePicture(cr, art);
      break;
    default:
      LightPicture(cr, art);
      break;
  }
  DrawLines(cr, fonts, art::Tr(id + ".text"), b.x + 216, b.y + 44, b.w - 228);
}

bool WriteHints(const std::string& gameDir, art::Fonts& fonts) {
  bool ok = true;
  const auto& steps = HintSteps();
  for (size_t i = 0; i < steps.size(); ++i) {
    // The &= evaluates the call whatever ok holds, so one picture that fails does not keep the
    // rest from being written.
    ok &= art::WritePictureInLanguages(
        gameDir, steps[i].file, steps[i].w, steps[i].h,
        [&](const art::Canvas& canvas) { DrawHint(canvas, static_cast<int>(i), fonts); });
  }
  std::string path = gameDir + "/res/xml_data/help_puzzle.xml";
  std::error_code ec;
  // The error code is not looked at here: if the folder is missing, opening the file fails and the
  // check at the end reports it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << HelpPuzzleXml();
  // Closing before the test flushes the buffer, so a write that fails late, on a full disk for
  // example, is noticed too.
  out.close();
  if (!out) {
    std::fprintf(stderr, "morpa-levels: cannot write %s\n", path.c_str());
    ok = false;
  }
  return ok;
}

}  // namespace levels
