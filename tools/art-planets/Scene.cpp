// SPDX-License-Identifier: GPL-3.0-or-later
// The planet screen's scene: sky, ground, frame and clouds of each planet.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/art-planets/Pictures.h"

namespace planets {

using art::Circle;
using art::CloudPath;
using art::DrawSparkle;
using art::Ellipse;
using art::Linear;
using art::Radial;
using art::RoundedRect;
using art::SetColor;

namespace {

// ------------------------------------------------------------------------------------ helpers

// A ridge line: y at x from a base height and two gentle waves.
struct Ridge {
  // Both frequencies are radians per pixel, and the crest stays within amp1 + amp2 of the base. A
  // base of 258 with amplitudes 16 and 9 keeps y between 233 and 283.
  double base, amp1, freq1, phase1, amp2, freq2, phase2;
  double At(double x) const {
    // The waves are subtracted because y grows downwards in cairo, so a positive sine lifts the
    // crest.
    return base - amp1 * std::sin(x * freq1 + phase1) - amp2 * std::sin(x * freq2 + phase2);
  }
};

// The area under a ridge down to the bottom of the picture.
void RidgePath(cairo_t* cr, const Ridge& r, double bottom = 600) {
  // The outline runs 2 px past both sides of the 800 px picture, so its slanted or antialiased
  // edge never shows. From -2 to 802 is exactly 201 steps of 4, so the last sample lands on the
  // right-hand corner.
  cairo_move_to(cr, -2, bottom);
  for (double x = -2; x <= 802; x += 4) cairo_line_to(cr, x, r.At(x));
  cairo_line_to(cr, 802, bottom);
  cairo_close_path(cr);
}

void FillRidge(cairo_t* cr, const Ridge& r, const Color& top, const Color& bottom, double y0,
               double y1) {
  // y0 and y1 only place the gradient; the filled shape itself reaches down to 600. Because nearer
  // layers are painted over farther ones, the callers have to go from the back to the front.
  RidgePath(cr, r);
  Linear(0, y0, 0, y1, {{0, top}, {1, bottom}}).Use(cr);
  cairo_fill(cr);
}

// A soft light line along a ridge's crest, so each layer reads as a rounded hill.
void CrestLight(cairo_t* cr, const Ridge& r, const Color& light, double width) {
  // The clip cuts off the half of the stroke that would lie on the sky, so a width of 5 shows as
  // roughly 2.5 px of light just inside the hill.
  cairo_save(cr);
  RidgePath(cr, r);
  cairo_clip(cr);
  // Clipping used up the path, so the crest is traced again. This time it stays open: a closed
  // outline would also draw light down the sides and along the bottom.
  cairo_move_to(cr, -2, r.At(-2));
  for (double x = -2; x <= 802; x += 4) cairo_line_to(cr, x, r.At(x));
  SetColor(cr, light);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// How far down the ground a point lies: 0 at the horizon, 1 at the bottom edge.
double Depth(double y, double horizon) {
  // The horizon must lie above 600, since the distance between them is the divisor. With a horizon
  // of 330, y = 465 gives 135 / 270 = 0.5. Points scattered slightly above the horizon clamp to 0
  // and get the smallest size.
  return std::clamp((y - horizon) / (600 - horizon), 0.0, 1.0);
}

// The point (x, y) is where the wings meet, and each wing reaches s to its side, so s = 7 makes a
// bird 14 px wide. The stroke never gets thinner than 1.2 px: s = 5 would give 1.1 and is raised.
void Bird(cairo_t* cr, double x, double y, double s, const Color& c) {
  cairo_move_to(cr, x - s, y - s * 0.3);
  cairo_curve_to(cr, x - s * 0.6, y - s * 0.7, x - s * 0.2, y - s * 0.5, x, y);
  cairo_curve_to(cr, x + s * 0.2, y - s * 0.5, x + s * 0.6, y - s * 0.7, x + s, y - s * 0.3);
  SetColor(cr, c);
  cairo_set_line_width(cr, std::max(1.2, s * 0.22));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Painted from the outside in: a glow out to five radii, a pale halo at 1.35 radii, then the disc.
// For r = 34 the glow reaches 170 px, so it tints a large part of the sky around it.
void SunDisc(cairo_t* cr, double x, double y, double r, const Color& core, const Color& glow) {
  Circle(cr, x, y, r * 5);
  Radial(x, y, r * 0.5, x, y, r * 5, {{0, glow.WithAlpha(0.55)}, {1, glow.WithAlpha(0)}}).Use(cr);
  cairo_fill(cr);
  Circle(cr, x, y, r * 1.35);
  SetColor(cr, kWhite.WithAlpha(0.35));
  cairo_fill(cr);
  Circle(cr, x, y, r);
  // The inner centre of the gradient is shifted up and left, which makes the flat disc look like a
  // lit ball.
  Radial(x - r * 0.3, y - r * 0.3, 0, x, y, r, {{0, kWhite}, {1, core}}).Use(cr);
  cairo_fill(cr);
}

// A faint cloud far away, for depth behind the hills.
void FarCloud(cairo_t* cr, double x, double y, double w, double h, const Color& c) {
  CloudPath(cr, x, y, w, h);
  // The lower edge keeps 40 % of the colour's own alpha, so a cloud given 0.55 thins out to 0.22
  // and melts into the sky.
  Linear(0, y, 0, y + h, {{0, c}, {1, c.WithAlpha(c.a * 0.4)}}).Use(cr);
  cairo_fill(cr);
}

// A round tree far away on a hill.
void FarTree(cairo_t* cr, double x, double y, double s, const Color& crown, const Color& trunk) {
  // The point (x, y) is the foot of the tree. The trunk goes a little below it and the crown tops
  // out at 1.4 s above it, so s = 10 gives a tree 14 px high.
  RoundedRect(cr, x - s * 0.12, y - s * 0.6, s * 0.24, s * 0.62, s * 0.1);
  SetColor(cr, trunk);
  cairo_fill(cr);
  // The three circles are filled together, so the crown reads as one silhouette instead of three
  // overlapping balls.
  Circle(cr, x, y - s * 0.9, s * 0.5);
  Circle(cr, x - s * 0.32, y - s * 0.65, s * 0.34);
  Circle(cr, x + s * 0.34, y - s * 0.68, s * 0.32);
  SetColor(cr, crown);
  cairo_fill(cr);
  Circle(cr, x - s * 0.15, y - s * 1.08, s * 0.18);
  SetColor(cr, kWhite.WithAlpha(0.18));
  cairo_fill(cr);
}

// Three triangles are stacked from the bottom up, 0.42 s apart but 0.62 s high, so each upper tier
// covers the tip of the one beneath. The whole tree is 1.46 s high, about 29 px for s = 20.
void FarPine(cairo_t* cr, double x, double y, double s, const Color& body, const Color& snow) {
  for (int tier = 0; tier < 3; ++tier) {
    double base = y - tier * s * 0.42;
    // Half the tier's width: 0.42 s, then 0.33 s, then 0.24 s.
    double half = s * (0.42 - tier * 0.09);
    cairo_move_to(cr, x - half, base);
    cairo_line_to(cr, x, base - s * 0.62);
    cairo_line_to(cr, x + half, base);
    cairo_close_path(cr);
    SetColor(cr, body);
    cairo_fill(cr);
    // The snow triangle is slightly wider than the tier at that height (0.45 of the half width
    // against about 0.42), so it overhangs the sides. On the lower tiers the next one hides most
    // of it and leaves a narrow strip.
    cairo_move_to(cr, x - half * 0.45, base - s * 0.36);
    cairo_line_to(cr, x, base - s * 0.62);
    cairo_line_to(cr, x + half * 0.45, base - s * 0.36);
    cairo_close_path(cr);
    SetColor(cr, snow);
    cairo_fill(cr);
  }
}

// The trunk bends from its foot at (x, y) to a crown at (x + 0.15 s, y - s). The leaves are turned
// about that same crown point, so the two places must change together.
void FarPalm(cairo_t* cr, double x, double y, double s, const Color& c) {
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + s * 0.05, y - s * 0.4, x + s * 0.2, y - s * 0.7, x + s * 0.15, y - s);
  SetColor(cr, c);
  cairo_set_line_width(cr, s * 0.1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Angles in degrees from pointing right; negative ones turn upwards. So -20 and -160 are the low
  // side leaves, -60 and -120 the steep ones.
  for (double a : {-160.0, -120.0, -60.0, -20.0}) {
    cairo_save(cr);
    cairo_translate(cr, x + s * 0.15, y - s);
    cairo_rotate(cr, Radians(a));
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, s * 0.15, -s * 0.14, s * 0.35, -s * 0.1, s * 0.45, s * 0.08);
    cairo_curve_to(cr, s * 0.3, s * 0.02, s * 0.15, s * 0.04, 0, 0);
    // Restoring undoes the move and turn but keeps the path, which cairo does not count as part of
    // the saved state. The four leaves therefore gather in one path and are filled together after
    // the loop.
    cairo_restore(cr);
  }
  SetColor(cr, c);
  cairo_fill(cr);
}

// Little grass tufts: three blades.
void Tuft(cairo_t* cr, double x, double y, double s, const Color& c) {
  // The three blades are separate open lines in one path that meet near (x, y), the foot, and are
  // stroked once. For small tufts the line is held at 1 px: s = 4 would give only 0.72.
  cairo_move_to(cr, x - s * 0.5, y - s * 0.8);
  cairo_curve_to(cr, x - s * 0.3, y - s * 0.3, x - s * 0.15, y, x - s * 0.1, y);
  cairo_move_to(cr, x, y - s);
  cairo_line_to(cr, x, y);
  cairo_move_to(cr, x + s * 0.55, y - s * 0.75);
  cairo_curve_to(cr, x + s * 0.3, y - s * 0.3, x + s * 0.15, y, x + s * 0.1, y);
  SetColor(cr, c);
  cairo_set_line_width(cr, std::max(1.0, s * 0.18));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// The shadow is painted first and pushed right and down, to match the highlight that the body's
// gradient places at the upper left.
void Pebble(cairo_t* cr, double x, double y, double s, const Color& c) {
  Ellipse(cr, x + s * 0.15, y + s * 0.2, s, s * 0.55);
  SetColor(cr, Color{0, 0, 0, 0.12});
  cairo_fill(cr);
  Ellipse(cr, x, y, s, s * 0.6);
  Radial(x - s * 0.4, y - s * 0.4, 0, x, y, s, {{0, c.Lighter(0.45)}, {1, c}}).Use(cr);
  cairo_fill(cr);
}

// Five petals sit 72 degrees apart, with the ring squashed to 0.7 of its height as if seen at a
// slant. The first petal reaches 0.55 s + 0.45 s, so s is the flower's half width.
void TinyFlower(cairo_t* cr, double x, double y, double s, const Color& petal) {
  for (int i = 0; i < 5; ++i) {
    double a = i * 2 * M_PI / 5;
    Circle(cr, x + std::cos(a) * s * 0.55, y + std::sin(a) * s * 0.55 * 0.7, s * 0.45);
  }
  SetColor(cr, petal);
  cairo_fill(cr);
  Circle(cr, x, y, s * 0.32);
  SetColor(cr, Color::Rgb(0xFFB830));
  cairo_fill(cr);
}

// ---------------------------------------------------------------------------------- the skies

void GrassSky(cairo_t* cr) {
  // The gradient ends at 330 and the rectangle below repeats its last colour, so the sky is opaque
  // down to 600 and has no seam where the ground begins. The sand and snow skies are built the
  // same way.
  Linear(0, 0, 0, 330,
         {{0, Color::Rgb(0x3EA6EC)},
          {0.45, Color::Rgb(0x7CCBF5)},
          {0.8, Color::Rgb(0xC7EDFB)},
          {1, Color::Rgb(0xFFF5D6)}})
      .Use(cr);
  cairo_paint(cr);
  SetColor(cr, Color::Rgb(0xFFF5D6));
  cairo_rectangle(cr, 0, 330, 800, 270);
  cairo_fill(cr);
  // Rays from the sun in the upper right.
  cairo_save(cr);
  // The rays start at the sun's centre. SunDisc below uses the same 660, 78 and has to move with
  // them.
  cairo_translate(cr, 660, 78);
  for (int i = 0; i < 16; ++i) {
    // The wedges are 22.5 degrees apart and 9 degrees wide, which leaves 13.5 degrees of plain sky
    // between them. The added 0.1 radian tilts the whole fan.
    double a = i * 2 * M_PI / 16 + 0.1;
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 900, a, a + M_PI / 16 * 0.8);
    cairo_close_path(cr);
  }
  // The light has faded to nothing at 520 px, well before the wedges end at 900, so their round
  // outer ends are never seen.
  Radial(0, 0, 0, 0, 0, 520, {{0, kWhite.WithAlpha(0.16)}, {1, kWhite.WithAlpha(0)}}).Use(cr);
  cairo_fill(cr);
  cairo_restore(cr);
  // Drawn after the rays so the disc covers the point where they meet.
  SunDisc(cr, 660, 78, 34, Color::Rgb(0xFFE36A), Color::Rgb(0xFFF6C0));
  // A faint rainbow over the hills on the left.
  const uint32_t bands[] = {0xFF8A8A, 0xFFC36A, 0xFFF07A, 0x9CEB8A, 0x7FC8FF, 0xB79CFF};
  // The radii go from 190 down to 155 in steps of 7, while the line is 7.5 wide, so neighbouring
  // bands overlap by half a pixel and no sky shows between them.
  for (int i = 0; i < 6; ++i) {
    // An arc is joined by a straight line to a current point if there is one, so the path is
    // emptied before each band.
    cairo_new_path(cr);
    // With y growing downwards, the angles from pi to 2 pi give the upper half of the circle.
    cairo_arc(cr, 190, 330, 190 - i * 7, M_PI, 2 * M_PI);
    SetColor(cr, Color::Rgb(bands[i], 0.2));
    cairo_set_line_width(cr, 7.5);
    cairo_stroke(cr);
  }
  FarCloud(cr, 360, 190, 170, 56, kWhite.WithAlpha(0.55));
  FarCloud(cr, 540, 214, 130, 40, kWhite.WithAlpha(0.5));
  FarCloud(cr, 40, 220, 120, 36, kWhite.WithAlpha(0.45));
  Bird(cr, 300, 112, 7, Color::Rgb(0x2F5F8F, 0.55));
  Bird(cr, 322, 124, 5, Color::Rgb(0x2F5F8F, 0.5));
  Bird(cr, 512, 150, 6, Color::Rgb(0x2F5F8F, 0.45));
}

void SandSky(cairo_t* cr) {
  Linear(0, 0, 0, 330,
         {{0, Color::Rgb(0x27B7CF)},
          {0.4, Color::Rgb(0x73D7DF)},
          {0.75, Color::Rgb(0xCDEFD9)},
          {1, Color::Rgb(0xFFE1B0)}})
      .Use(cr);
  cairo_paint(cr);
  SetColor(cr, Color::Rgb(0xFFE1B0));
  cairo_rectangle(cr, 0, 330, 800, 270);
  cairo_fill(cr);
  // A big warm sun on the left, with a wide glow.
  Circle(cr, 170, 96, 320);
  // This wide glow of 320 px lies under the 220 px glow that SunDisc adds for a radius of 44, so
  // the light falls off in two stages.
  Radial(170, 96, 20, 170, 96, 320, {{0, Color::Rgb(0xFFF2B8, 0.7)}, {1, Color::Rgb(0xFFF2B8, 0)}})
      .Use(cr);
  cairo_fill(cr);
  SunDisc(cr, 170, 96, 44, Color::Rgb(0xFFC94A), Color::Rgb(0xFFE7A0));
  // Bands of heat haze low on the sky.
  for (int i = 0; i < 4; ++i) {
    // The haze lines lie at 200, 222, 244 and 266. Adding i to the phase of the sine keeps their 3
    // px waves from running in parallel.
    double y = 200 + i * 22;
    cairo_move_to(cr, 0, y);
    for (double x = 0; x <= 800; x += 8) cairo_line_to(cr, x, y + 3 * std::sin(x * 0.03 + i));
    SetColor(cr, kWhite.WithAlpha(0.12));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
  FarCloud(cr, 470, 198, 190, 40, kWhite.WithAlpha(0.4));
  FarCloud(cr, 640, 224, 120, 30, kWhite.WithAlpha(0.35));
  Bird(cr, 560, 96, 6, Color::Rgb(0x1F6A78, 0.45));
  Bird(cr, 580, 108, 4.5, Color::Rgb(0x1F6A78, 0.4));
}

void SnowSky(cairo_t* cr) {
  Linear(0, 0, 0, 330,
         {{0, Color::Rgb(0x5E8FE0)},
          {0.4, Color::Rgb(0x93BDF0)},
          {0.8, Color::Rgb(0xD4E7FA)},
          {1, Color::Rgb(0xF2F7FF)}})
      .Use(cr);
  cairo_paint(cr);
  SetColor(cr, Color::Rgb(0xF2F7FF));
  cairo_rectangle(cr, 0, 330, 800, 270);
  cairo_fill(cr);
  // Soft ribbons of northern light across the top.
  const struct {
    double y, amp, phase;
    uint32_t rgb;
    double alpha;
  } ribbons[] = {
      {70, 18, 0.0, 0x9AF5D2, 0.28}, {100, 14, 1.7, 0xC8A8FF, 0.22}, {52, 12, 3.1, 0xA8E8FF, 0.2}};
  for (const auto& r : ribbons) {
    cairo_move_to(cr, -10, r.y);
    // The ribbons run from -10 to 810 so their round ends fall outside the picture. At 0.011
    // radians per pixel one wave is about 571 px long, so roughly 1.4 waves cross the sky.
    for (double x = -10; x <= 810; x += 10) {
      cairo_line_to(cr, x, r.y + r.amp * std::sin(x * 0.011 + r.phase));
    }
    SetColor(cr, Color::Rgb(r.rgb, r.alpha));
    cairo_set_line_width(cr, 26);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // A pale low sun with a halo ring.
  SunDisc(cr, 560, 150, 26, Color::Rgb(0xFFF3D0), Color::Rgb(0xFFFFFF));
  // Starts from an empty path, so the ring is stroked alone. Its radius of 62 lies between the
  // disc's pale halo at 35 and the end of the glow at 130.
  cairo_new_path(cr);
  Circle(cr, 560, 150, 62);
  SetColor(cr, kWhite.WithAlpha(0.22));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // Snowflakes drifting down.
  Random rnd(7);
  // The flakes and the sparkles after them share one generator with a fixed seed. An extra draw in
  // this loop would shift the places of what follows.
  for (int i = 0; i < 90; ++i) {
    double x = rnd.Range(0, 800), y = rnd.Range(0, 320), r = rnd.Range(1.0, 2.6);
    Circle(cr, x, y, r);
    SetColor(cr, kWhite.WithAlpha(rnd.Range(0.45, 0.9)));
    cairo_fill(cr);
  }
  for (int i = 0; i < 6; ++i) {
    DrawSparkle(cr, rnd.Range(30, 770), rnd.Range(20, 200), rnd.Range(4, 7), kWhite);
  }
}

// -------------------------------------------------------------------------------- the grounds

void GrassGround(cairo_t* cr, double beginY) {
  // The crests stay within 233 to 283, 268 to 308 and 308 to 324, so the three layers step down
  // towards the viewer. They are painted in that order, with the colours getting stronger as the
  // hills come nearer.
  const Ridge far{258, 16, 0.012, 0.5, 9, 0.031, 2.0};
  const Ridge mid{288, 14, 0.009, 2.4, 6, 0.027, 0.3};
  const Ridge meadow{316, 5, 0.006, 1.0, 3, 0.019, 2.2};
  FillRidge(cr, far, Color::Rgb(0xB3E0B4), Color::Rgb(0x9ACFA0), 230, 300);
  CrestLight(cr, far, kWhite.WithAlpha(0.35), 5);
  // Tiny trees on the far hills.
  const double farTrees[][2] = {{90, 9}, {104, 7}, {430, 8}, {618, 10}, {634, 7}, {742, 8}};
  for (const auto& t : farTrees) {
    // The foot is taken from the ridge itself and sunk 4 px below the crest, so the tree stands in
    // the hill even where the slope is steep. Changing the ridge moves its trees too.
    FarTree(cr, t[0], far.At(t[0]) + 4, t[1], Color::Rgb(0x86C290), Color::Rgb(0x8FB49A));
  }
  FillRidge(cr, mid, Color::Rgb(0x9EDC6E), Color::Rgb(0x7CC453), 270, 320);
  CrestLight(cr, mid, Color::Rgb(0xE6FFB8, 0.5), 5);
  const double midTrees[][2] = {{200, 15}, {222, 11}, {520, 13}, {700, 16}, {718, 11}};
  for (const auto& t : midTrees) {
    FarTree(cr, t[0], mid.At(t[0]) + 5, t[1], Color::Rgb(0x5FAE3E), Color::Rgb(0x8A6A44));
  }
  // A tiny farmhouse on the middle hill.
  {
    double x = 590, y = mid.At(590) + 4;
    // The walls are 22 px wide and the roof 28, which gives eaves of 3 px per side. The roof
    // starts 1 px below the top of the walls, so no gap opens between them.
    RoundedRect(cr, x - 11, y - 14, 22, 14, 2);
    SetColor(cr, Color::Rgb(0xFFF1D6));
    cairo_fill(cr);
    cairo_move_to(cr, x - 14, y - 13);
    cairo_line_to(cr, x, y - 24);
    cairo_line_to(cr, x + 14, y - 13);
    cairo_close_path(cr);
    SetColor(cr, Color::Rgb(0xE8705A));
    cairo_fill(cr);
  }
  // The meadow the creatures walk on.
  RidgePath(cr, meadow);
  // The gradient needs four stops, so FillRidge does not fit here. It starts at 308, the highest
  // the meadow's crest can reach (316 - 5 - 3).
  Linear(0, 308, 0, 600,
         {{0, Color::Rgb(0xA8E462)},
          {0.3, Color::Rgb(0x86D24E)},
          {0.75, Color::Rgb(0x68BF3E)},
          {1, Color::Rgb(0x57AE35)}})
      .Use(cr);
  cairo_fill(cr);
  CrestLight(cr, meadow, Color::Rgb(0xF0FFC0, 0.6), 6);
  cairo_save(cr);
  // This clip stays on until the restore at the end of the function. It keeps patches, path and
  // tufts that reach above the crest from spilling onto the hills behind.
  RidgePath(cr, meadow);
  cairo_clip(cr);
  // Soft light and shade patches, flatter towards the horizon.
  Random rnd(11);
  for (int i = 0; i < 26; ++i) {
    double y = rnd.Range(beginY - 10, 590), d = Depth(y, beginY);
    // Size and flatness both follow depth. At the horizon a patch has radii of 40 by 4.8, at the
    // bottom edge 150 by 36, which makes the meadow look as if it lies flat.
    double x = rnd.Range(-40, 840), rx = 40 + 110 * d, ry = rx * (0.12 + 0.12 * d);
    bool light = rnd.Next() < 0.5;
    Ellipse(cr, x, y, rx, ry);
    SetColor(cr, light ? Color::Rgb(0xC8F284, 0.22) : Color::Rgb(0x3E8E2A, 0.13));
    cairo_fill(cr);
  }
  // A sandy path winding from the front into the distance.
  cairo_move_to(cr, 330, 602);
  cairo_curve_to(cr, 380, 520, 250, 450, 330, 390);
  cairo_curve_to(cr, 380, 355, 440, 340, 452, 318);
  cairo_line_to(cr, 462, 318);
  cairo_curve_to(cr, 462, 345, 420, 365, 400, 392);
  cairo_curve_to(cr, 350, 455, 490, 520, 470, 602);
  cairo_close_path(cr);
  Linear(0, 318, 0, 600, {{0, Color::Rgb(0xF0D9A0, 0.75)}, {1, Color::Rgb(0xE9C27E, 0.85)}})
      .Use(cr);
  cairo_fill(cr);
  // Tufts, flowers and pebbles, smaller towards the horizon.
  for (int i = 0; i < 150; ++i) {
    double y = rnd.Range(beginY - 8, 598), d = Depth(y, beginY);
    double x = rnd.Range(0, 800), s = 4 + 10 * d;
    // One draw picks the kind: below 0.62 a tuft, up to 0.9 a flower, otherwise a pebble, so about
    // 62, 28 and 10 % of the items.
    double pick = rnd.Next();
    if (pick < 0.62) {
      Tuft(cr, x, y, s, Color::Rgb(0x3E8E2A, 0.55 + 0.3 * d));
    } else if (pick < 0.9) {
      static const uint32_t petals[] = {0xFFFFFF, 0xFFE066, 0xFF9CC8, 0xC9A8FF};
      // The petal colour follows the loop counter instead of a further draw, so it takes nothing
      // from the random sequence.
      TinyFlower(cr, x, y, 1.6 + 3.4 * d, Color::Rgb(petals[i % 4]));
    } else {
      Pebble(cr, x, y, 2 + 5 * d, Color::Rgb(0xB7AE98));
    }
  }
  cairo_restore(cr);
}

void SandGround(cairo_t* cr, double beginY) {
  // Mesas on the horizon: flat-topped rocks in a warm haze.
  cairo_move_to(cr, -2, 300);
  // The points go from left to right along the skyline, and the shape is closed at y = 300. The
  // far dunes never dip below 295 and are painted afterwards, so they hide that straight base.
  const double mesa[][2] = {{-2, 262},  {40, 262},  {58, 236},  {150, 232}, {166, 262}, {300, 268},
                            {420, 270}, {440, 226}, {476, 220}, {520, 222}, {540, 252}, {590, 256},
                            {610, 240}, {668, 238}, {684, 262}, {802, 266}};
  for (const auto& p : mesa) cairo_line_to(cr, p[0], p[1]);
  cairo_line_to(cr, 802, 300);
  cairo_close_path(cr);
  Linear(0, 220, 0, 300, {{0, Color::Rgb(0xEDB890)}, {1, Color::Rgb(0xF3CBA2)}}).Use(cr);
  cairo_fill(cr);
  // Sunlit faces of the mesas.
  const double faces[][4] = {{58, 236, 104, 234}, {440, 226, 476, 220}, {610, 240, 640, 239}};
  for (const auto& f : faces) {
    cairo_move_to(cr, f[0], f[1]);
    cairo_line_to(cr, f[2], f[3]);
    // The lower corners are shifted 8 and 10 px to the left, so the lit face slants instead of
    // standing as a plain box.
    cairo_line_to(cr, f[2] - 8, 268);
    cairo_line_to(cr, f[0] - 10, 268);
    cairo_close_path(cr);
    SetColor(cr, Color::Rgb(0xFFE0C0, 0.45));
    cairo_fill(cr);
  }
  const Ridge far{282, 8, 0.011, 0.7, 5, 0.027, 1.4};
  const Ridge near{312, 9, 0.0075, 2.0, 4, 0.021, 0.4};
  FillRidge(cr, far, Color::Rgb(0xFBDDA0), Color::Rgb(0xF3C883), 270, 310);
  CrestLight(cr, far, kWhite.WithAlpha(0.45), 4);
  // An oasis far away on the left: turquoise water and palms.
  Ellipse(cr, 170, far.At(170) + 14, 64, 7);
  Linear(0, 285, 0, 300, {{0, Color::Rgb(0x2DD3C8)}, {1, Color::Rgb(0x7BE8DB)}}).Use(cr);
  cairo_fill(cr);
  for (const auto& p : {std::pair{132.0, 18.0}, std::pair{148.0, 14.0}, std::pair{214.0, 20.0}}) {
    FarPalm(cr, p.first, far.At(p.first) + 12, p.second, Color::Rgb(0x4F9E6A));
  }
  // The dunes the creatures walk on.
  RidgePath(cr, near);
  Linear(0, 300, 0, 600,
         {{0, Color::Rgb(0xFFE2A2)},
          {0.35, Color::Rgb(0xF8CC7C)},
          {0.8, Color::Rgb(0xEDB25E)},
          {1, Color::Rgb(0xE2A14E)}})
      .Use(cr);
  cairo_fill(cr);
  CrestLight(cr, near, Color::Rgb(0xFFF6D8, 0.7), 6);
  cairo_save(cr);
  // The clip holds until the final restore, so dunes, ripples and pebbles stay below the crest of
  // the near ridge.
  RidgePath(cr, near);
  cairo_clip(cr);
  // Big soft dunes in the front: a sunlit crest fading into a shaded flank, no hard edges.
  const double dunes[][4] = {
      {120, 470, 260, 60}, {560, 430, 300, 52}, {380, 570, 340, 70}, {760, 560, 220, 60}};
  for (const auto& d : dunes) {
    // The offsets are in pixels, while sx and sy are shares of the dune's half width and half
    // height. A unit circle is scaled instead of drawing an ellipse, because the gradient is then
    // stretched along with it and fades out evenly at the rim.
    auto blob = [&](double dx, double dy, double sx, double sy, const Color& c) {
      cairo_save(cr);
      cairo_translate(cr, d[0] + dx, d[1] + dy);
      cairo_scale(cr, d[2] * sx, d[3] * sy);
      Circle(cr, 0, 0, 1);
      Radial(0, 0, 0, 0, 0, 1, {{0, c}, {0.5, c.WithAlpha(c.a * 0.6)}, {1, c.WithAlpha(0)}})
          .Use(cr);
      cairo_fill(cr);
      cairo_restore(cr);
    };
    // The shade goes down first, to the lower right, and the light over it, to the upper left. For
    // the first dune the shade is centred at 159, 491 and the light at about 89, 458.
    blob(d[2] * 0.15, d[3] * 0.35, 0.9, 0.9, Color::Rgb(0xC98436, 0.2));
    blob(-d[2] * 0.12, -d[3] * 0.2, 0.75, 0.7, Color::Rgb(0xFFF2CC, 0.4));
  }
  // Wind ripples.
  Random rnd(23);
  for (int i = 0; i < 34; ++i) {
    double y = rnd.Range(beginY, 596), d = Depth(y, beginY);
    double x = rnd.Range(-40, 800), len = 40 + 120 * d;
    cairo_move_to(cr, x, y);
    // The limit is a touch above 1 so that rounding in the repeated 0.1 steps cannot drop the last
    // point. A ripple is one full sine wave and ends at the height where it began.
    for (double t = 0; t <= 1.0001; t += 0.1) {
      cairo_line_to(cr, x + t * len, y + std::sin(t * M_PI * 2) * (1.5 + 3 * d));
    }
    SetColor(cr, Color::Rgb(0xC98A3E, 0.16 + 0.1 * d));
    cairo_set_line_width(cr, 1 + 1.5 * d);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The same wave again, 2 px to the right and 2 to 4 px higher, in a pale tone. The dark and
    // light pair makes the ripple look raised.
    cairo_move_to(cr, x + 2, y - 2 - 2 * d);
    for (double t = 0; t <= 1.0001; t += 0.1) {
      cairo_line_to(cr, x + 2 + t * len, y - 2 - 2 * d + std::sin(t * M_PI * 2) * (1.5 + 3 * d));
    }
    SetColor(cr, Color::Rgb(0xFFF4D6, 0.35));
    cairo_set_line_width(cr, 1 + d);
    cairo_stroke(cr);
  }
  // Pebbles, little shells and dry tufts.
  for (int i = 0; i < 70; ++i) {
    double y = rnd.Range(beginY, 598), d = Depth(y, beginY);
    double x = rnd.Range(0, 800);
    // Half of the items are brown pebbles, three in ten dry tufts, and the remaining fifth
    // turquoise pebbles.
    double pick = rnd.Next();
    if (pick < 0.5) {
      Pebble(cr, x, y, 1.5 + 5 * d, Color::Rgb(0xC58E58));
    } else if (pick < 0.8) {
      Tuft(cr, x, y, 4 + 8 * d, Color::Rgb(0x9A9A48, 0.6 + 0.3 * d));
    } else {
      Pebble(cr, x, y, 1.5 + 3 * d, Color::Rgb(0x6FD8CF));
    }
  }
  cairo_restore(cr);
}

void SnowGround(cairo_t* cr, double beginY) {
  // Icy mountains far away.
  const double peaks[][2] = {{-2, 250},  {60, 200},  {110, 226}, {190, 164}, {270, 232},
                             {330, 212}, {400, 236}, {480, 176}, {560, 238}, {640, 196},
                             {700, 222}, {760, 184}, {802, 214}};
  auto range = [&](cairo_t* c) {
    cairo_move_to(c, -2, 300);
    // The skyline is closed along y = 300. The far snow ridge, painted later, stays between 274
    // and 298 and so covers that base.
    for (const auto& p : peaks) cairo_line_to(c, p[0], p[1]);
    cairo_line_to(c, 802, 300);
    cairo_close_path(c);
  };
  range(cr);
  Linear(0, 160, 0, 300, {{0, Color::Rgb(0xC4D8F4)}, {1, Color::Rgb(0xDCE9FA)}}).Use(cr);
  cairo_fill(cr);
  // Shaded right faces and snowy caps.
  for (size_t i = 1; i + 1 < std::size(peaks); ++i) {
    // A smaller y is higher, so a point that is not strictly above both neighbours is a valley and
    // is skipped. That leaves six summits, the first at 60, 200.
    if (peaks[i][1] >= peaks[i - 1][1] || peaks[i][1] >= peaks[i + 1][1]) continue;
    const auto& p = peaks[i];
    const auto& n = peaks[i + 1];
    cairo_move_to(cr, p[0], p[1]);
    cairo_line_to(cr, n[0], n[1]);
    cairo_line_to(cr, n[0] - 10, 290);
    cairo_line_to(cr, p[0] + 6, 290);
    cairo_close_path(cr);
    SetColor(cr, Color::Rgb(0x8FAEDD, 0.35));
    cairo_fill(cr);
    const auto& b = peaks[i - 1];
    // The cap reaches 35 % of the way down both flanks. For the summit at 190, 164 its ends are at
    // 162, 185.7 and 218, 187.8.
    double t = 0.35;
    cairo_move_to(cr, p[0] + (b[0] - p[0]) * t, p[1] + (b[1] - p[1]) * t);
    cairo_line_to(cr, p[0], p[1]);
    cairo_line_to(cr, p[0] + (n[0] - p[0]) * t, p[1] + (n[1] - p[1]) * t);
    // The wavy lower edge hangs from the shallower of the two flanks. For the summit at 190 that
    // is min(62, 68) * 0.35 below the tip, so dip is 185.7.
    double dip = p[1] + std::min(b[1] - p[1], n[1] - p[1]) * t;
    cairo_curve_to(cr, p[0] + 6, dip + 8, p[0] - 4, dip - 2, p[0] - 8, dip + 6);
    cairo_close_path(cr);
    SetColor(cr, kWhite.WithAlpha(0.95));
    cairo_fill(cr);
  }
  const Ridge far{286, 8, 0.013, 0.4, 4, 0.033, 1.1};
  const Ridge near{314, 6, 0.008, 1.5, 3, 0.023, 2.6};
  FillRidge(cr, far, Color::Rgb(0xF4F9FF), Color::Rgb(0xDDEAFA), 276, 310);
  // A forest of little pines on the far slope.
  Random rnd(5);
  for (double x = 10; x < 800; x += rnd.Range(14, 38)) {
    // Leaves a clearing in the forest. The loop still takes its random step while it crosses the
    // gap, but no size is drawn there.
    if (x > 300 && x < 380) continue;
    double s = rnd.Range(12, 22);
    FarPine(cr, x, far.At(x) + 6, s, Color::Rgb(0x5E8DB8), Color::Rgb(0xF2F8FF));
  }
  RidgePath(cr, near);
  Linear(0, 306, 0, 600,
         {{0, Color::Rgb(0xFFFFFF)}, {0.4, Color::Rgb(0xEDF4FD)}, {1, Color::Rgb(0xD2E2F6)}})
      .Use(cr);
  cairo_fill(cr);
  CrestLight(cr, near, kWhite, 6);
  cairo_save(cr);
  RidgePath(cr, near);
  cairo_clip(cr);
  // Blue shade under soft drifts.
  for (int i = 0; i < 22; ++i) {
    double y = rnd.Range(beginY, 590), d = Depth(y, beginY);
    // The radii grow from 50 by 5 at the horizon to 170 by 34 at the bottom edge.
    double x = rnd.Range(-40, 840), rx = 50 + 120 * d, ry = rx * (0.1 + 0.1 * d);
    // A soft mound: light on top, blue shade along its lower side, no hard edge.
    cairo_save(cr);
    cairo_translate(cr, x, y + ry * 0.6);
    cairo_scale(cr, rx, ry);
    Circle(cr, 0, 0, 1);
    // The blue is clear in the middle, strongest at 0.6 and clear again at the rim, which makes a
    // soft ring.
    Radial(0, -0.2, 0, 0, 0, 1,
           {{0, Color::Rgb(0x9DBBE6, 0.0)},
            {0.6, Color::Rgb(0x9DBBE6, 0.2)},
            {1, Color::Rgb(0x9DBBE6, 0)}})
        .Use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    // The white mound sits higher and slightly to the left, so it covers the upper part of the
    // blue ring and leaves shade along the lower side. It has to be painted second.
    cairo_translate(cr, x - rx * 0.1, y);
    cairo_scale(cr, rx * 0.8, ry * 0.7);
    Circle(cr, 0, 0, 1);
    Radial(0, 0, 0, 0, 0, 1, {{0, kWhite.WithAlpha(0.75)}, {1, kWhite.WithAlpha(0)}}).Use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // A frozen pond on the right, far back.
  Ellipse(cr, 640, 346, 92, 13);
  Linear(0, 333, 0, 359, {{0, Color::Rgb(0x9FD3F5)}, {1, Color::Rgb(0xC9EBFC)}}).Use(cr);
  cairo_fill(cr);
  Ellipse(cr, 620, 342, 30, 3);
  SetColor(cr, kWhite.WithAlpha(0.8));
  cairo_fill(cr);
  // Sparkles on the snow and little blue stones.
  for (int i = 0; i < 60; ++i) {
    double y = rnd.Range(beginY, 598), d = Depth(y, beginY);
    double x = rnd.Range(0, 800);
    if (rnd.Next() < 0.7) {
      DrawSparkle(cr, x, y, 2 + 4 * d, kWhite);
      // A white sparkle would hardly show on white snow, so a pale blue dot marks its middle.
      Circle(cr, x, y, 0.8 + d);
      SetColor(cr, Color::Rgb(0xBFE4FF));
      cairo_fill(cr);
    } else {
      Pebble(cr, x, y, 1.5 + 4 * d, Color::Rgb(0x8DA7CC));
    }
  }
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------------- the frame

// The top-left corner; the others are its mirror images.
void FrameCorner(cairo_t* cr, const Theme& t) {
  cairo_save(cr);
  // The inner radius of the corner. The piece fills the space between the square outer corner and
  // this curve.
  const double r = 22;
  auto fillet = [&](cairo_t* c) {
    cairo_move_to(c, 0, 0);
    // The arms reach 6 px past the curve, to 33 px, and overlap the 5 px edge band, so no seam
    // shows where they meet.
    cairo_line_to(c, 5 + r + 6, 0);
    cairo_line_to(c, 5 + r + 6, 5);
    cairo_line_to(c, 5 + r, 5);
    // Turns backwards about 27, 27 from the top point 27, 5 to the left point 5, 27. A normal arc
    // would take the long way round the circle.
    cairo_arc_negative(c, 5 + r, 5 + r, r, -M_PI / 2, M_PI);
    cairo_line_to(c, 5, 5 + r + 6);
    cairo_line_to(c, 0, 5 + r + 6);
    cairo_close_path(c);
  };
  fillet(cr);
  SetColor(cr, t.panelDark);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A round stud that holds the frame together at a corner; lit from the upper left wherever it is.
void Stud(cairo_t* cr, const Theme& t, double cx, double cy) {
  // The ink disc is 1.5 px larger than the metal one painted over it, and what sticks out forms
  // the outline.
  Circle(cr, cx, cy, 8.5);
  SetColor(cr, t.ink);
  cairo_fill(cr);
  Circle(cr, cx, cy, 7);
  if (t.kind == art::PlanetKind::Snow) {
    // Frosted silver, not the warm accent: the frame stays in the cold palette.
    Radial(cx - 2.5, cy - 2.5, 0, cx, cy, 7.5,
           {{0, kWhite}, {0.45, Color::Rgb(0xD4E4F6)}, {1, Color::Rgb(0x8FA9CC)}})
        .Use(cr);
  } else {
    Radial(cx - 2.5, cy - 2.5, 0, cx, cy, 7, {{0, t.accent.Lighter(0.6)}, {1, t.accent}}).Use(cr);
  }
  cairo_fill(cr);
  Circle(cr, cx - 2.2, cy - 2.2, 2);
  SetColor(cr, kWhite.WithAlpha(0.8));
  cairo_fill(cr);
}

}  // namespace

// The sky covers the whole surface, so it belongs beneath the ground, frame and clouds.
void DrawSkyPicture(cairo_t* cr, const Theme& theme) {
  switch (theme.kind) {
    case art::PlanetKind::Grass:
      GrassSky(cr);
      break;
    case art::PlanetKind::Sand:
      SandSky(cr);
      break;
    case art::PlanetKind::Snow:
      SnowSky(cr);
      break;
  }
}

// Paints nothing above the distant hills, so the sky shows through there. beginY is where the
// scattered details start and the horizon for their size; the ridges stay where they are. It has
// to be well above 590, where some of the random ranges end.
void DrawGroundPicture(cairo_t* cr, const Theme& theme, double beginY) {
  switch (theme.kind) {
    case art::PlanetKind::Grass:
      GrassGround(cr, beginY);
      break;
    case art::PlanetKind::Sand:
      SandGround(cr, beginY);
      break;
    case art::PlanetKind::Snow:
      SnowGround(cr, beginY);
      break;
  }
}

void DrawFramePicture(cairo_t* cr, const Theme& t) {
  // The edges: a 5 px band, darker outside, with a light line on its inner side.
  cairo_rectangle(cr, 0, 0, 800, 600);
  // With the even-odd rule the inner rectangle becomes a hole, so only the 5 px band is filled.
  cairo_rectangle(cr, 5, 5, 790, 590);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColor(cr, t.panelDark);
  cairo_fill(cr);
  // Back to the default rule, since the corner pieces and studs below are filled on the same
  // context.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_rectangle(cr, 0, 0, 800, 600);
  SetColor(cr, t.ink);
  // The line is centred on the picture's edge, so only its inner 1.5 px are visible.
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The half pixel offset makes the 1 px line fill exactly the pixels from 4 to 5 and stay crisp.
  cairo_rectangle(cr, 4.5, 4.5, 791, 591);
  SetColor(cr, t.panelLight.WithAlpha(0.8));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const struct { double sx, sy; } mirrors[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  for (const auto& m : mirrors) {
    cairo_save(cr);
    // Moves to the corner first and then flips the axes, so the local point 5, 27 lands at 795, 27
    // in the upper right corner.
    cairo_translate(cr, m.sx > 0 ? 0 : 800, m.sy > 0 ? 0 : 600);
    cairo_scale(cr, m.sx, m.sy);
    FrameCorner(cr, t);
    cairo_restore(cr);
  }
  // The studs are placed outside the mirroring, 9 px from the edges; inside it their highlights
  // would be flipped as well.
  for (const auto& m : mirrors) Stud(cr, t, m.sx > 0 ? 9 : 791, m.sy > 0 ? 9 : 591);
}

CloudSize CloudSizeOf(const Theme& theme, int index) {
  static const CloudSize grass[] = {{256, 112}, {192, 96},  {224, 104}, {160, 80}, {208, 96},
                                    {176, 88},  {240, 112}, {144, 72},  {200, 96}, {168, 84}};
  static const CloudSize sand[] = {{256, 80}, {224, 72}, {192, 64}, {240, 76}, {176, 64},
                                   {208, 72}, {160, 64}, {232, 80}, {184, 64}, {200, 72}};
  static const CloudSize snow[] = {{192, 112}, {160, 96},  {176, 104}, {144, 88},  {208, 120},
                                   {152, 92},  {184, 108}, {136, 84},  {168, 100}, {200, 116}};
  // Cloud numbers start at 1. Anything outside the range takes the nearest cloud, so 0 gives the
  // first entry. The three tables have ten sizes each, so kCloudCount must not exceed 10.
  int i = std::clamp(index, 1, kCloudCount) - 1;
  switch (theme.kind) {
    case art::PlanetKind::Grass:
      return grass[i];
    case art::PlanetKind::Sand:
      return sand[i];
    case art::PlanetKind::Snow:
      // Snow leaves the switch and is answered after it, so the function has a return value on
      // every way out.
      break;
  }
  return snow[i];
}

void DrawCloudPicture(cairo_t* cr, const Theme& theme, int index) {
  CloudSize size = CloudSizeOf(theme, index);
  double w = size.width, h = size.height;
  // The seed depends on the cloud's number, which gives each cloud its own details.
  Random rnd(100 + index);
  switch (theme.kind) {
    case art::PlanetKind::Grass: {
      // Fluffy white heaps with a soft blue belly.
      art::DrawCloud(cr, 8, 6, w - 16, h - 26);
      for (int i = 0; i < 3; ++i) {
        Sheen(cr, rnd.Range(0.25, 0.7) * w, rnd.Range(0.3, 0.45) * h, w * 0.1, h * 0.06, -10, 0.5);
      }
      break;
    }
    case art::PlanetKind::Sand: {
      // Thin, stretched wisps warmed by the sun.
      auto shape = [&](cairo_t* c) {
        Ellipse(c, w * 0.5, h * 0.55, w * 0.44, h * 0.2);
        Ellipse(c, w * 0.38, h * 0.42, w * 0.22, h * 0.18);
        Ellipse(c, w * 0.62, h * 0.44, w * 0.2, h * 0.16);
        Ellipse(c, w * rnd.Range(0.2, 0.3), h * 0.56, w * 0.16, h * 0.14);
      };
      art::ShapeShadow(cr, shape, 6, 0, 0, Color::Rgb(0xFFFFFF, 0.5));
      cairo_new_path(cr);
      shape(cr);
      // The puffs reach from about 0.24 to 0.75 of the height, so the change from white to warm
      // sand falls almost wholly within them.
      Linear(0, h * 0.2, 0, h * 0.8,
             {{0, Color::Rgb(0xFFFFFF, 0.95)}, {1, Color::Rgb(0xFFE6C4, 0.85)}})
          .Use(cr);
      cairo_fill(cr);
      break;
    }
    case art::PlanetKind::Snow: {
      // Soft round snow clouds: they are turned and faded on the snow planet, so they are
      // nearly as tall as wide and look right at any angle.
      auto shape = [&](cairo_t* c) {
        // The shape spans 0.12 to 0.8 of the height. The room left below takes the shadow, which
        // is moved down by 4 px.
        Circle(c, w * 0.5, h * 0.42, h * 0.3);
        Circle(c, w * 0.3, h * 0.55, h * 0.24);
        Circle(c, w * 0.7, h * 0.55, h * 0.25);
        RoundedRect(c, w * 0.14, h * 0.5, w * 0.72, h * 0.3, h * 0.15);
      };
      art::ShapeShadow(cr, shape, 5, 0, 4, Color::Rgb(0x33518A, 0.2));
      cairo_new_path(cr);
      shape(cr);
      Linear(0, h * 0.1, 0, h * 0.82,
             {{0, Color::Rgb(0xFFFFFF)}, {0.6, Color::Rgb(0xEEF4FC)}, {1, Color::Rgb(0xC4D5EE)}})
          .Use(cr);
      cairo_fill(cr);
      Sheen(cr, w * 0.45, h * 0.3, w * 0.12, h * 0.06, -15, 0.8);
      break;
    }
  }
}

}  // namespace planets
