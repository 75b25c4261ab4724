// SPDX-License-Identifier: GPL-3.0-or-later
// The snow planet's objects: soft white snow, icy blues and warm lights against the cold.
#include <cmath>

#include "tools/art-planets/Objects.h"

namespace planets {

using art::Circle;
using art::DrawSparkle;
using art::Ellipse;
using art::Linear;
using art::Radial;
using art::RoundedRect;
using art::SetColor;

namespace {

// The common outline width. Smaller parts scale it by 0.8 or 0.9, so changing it here keeps their
// proportions.
const double kOw = 2.4;
const Color kInk = Color::Rgb(0x24406E);
const Color kSnow = Color::Rgb(0xFFFFFF);
const Color kSnowShade = Color::Rgb(0xC9DDF5);
const Color kIce = Color::Rgb(0x9FD8FA);
const Color kIceLight = Color::Rgb(0xE4F6FF);
const Color kIceDark = Color::Rgb(0x5AA8E0);
const Color kWood = Color::Rgb(0xA86E3C);
const Color kWoodInk = Color::Rgb(0x4A2A14);
const Color kPine = Color::Rgb(0x3F9E86);
const Color kPineLight = Color::Rgb(0x7FD4B0);
const Color kPineInk = Color::Rgb(0x1C4F4A);
const Color kWarm = Color::Rgb(0xFFC45A);

// Turns later drawing about (x, y), which itself stays put: points are first moved to the origin,
// then turned, then moved back. The change stays on the context, so the caller wraps it in save
// and restore.
void TurnAbout(cairo_t* cr, double x, double y, double degrees) {
  cairo_translate(cr, x, y);
  cairo_rotate(cr, Radians(degrees));
  cairo_translate(cr, -x, -y);
}

// A soft drift of snow around a foot.
void Drift(cairo_t* cr, double cx, double y, double w, double h) {
  // Here cx and y are the centre, and w and h the full size. Most objects draw their drift last,
  // so that it buries their feet.
  Ellipse(cr, cx, y, w / 2, h / 2);
  Linear(0, y - h / 2, 0, y + h / 2, {{0, kSnow}, {1, Color::Rgb(0xDCE8F8)}}).Use(cr);
  cairo_fill(cr);
  // The shade is lower and flatter but ends at the same bottom edge: for h = 12 its centre is 1.8
  // px down and its half height 4.2, together the 6 px of the drift.
  Ellipse(cr, cx, y + h * 0.15, w / 2, h * 0.35);
  SetColor(cr, kSnowShade.WithAlpha(0.25));
  cairo_fill(cr);
}

// A cap of snow lying on a shape's top, with a wavy lower edge.
void SnowCap(cairo_t* cr, double x0, double x1, double top, double depth, uint32_t seed) {
  // The generator is made anew from the seed for each call. The drips therefore follow the same
  // sequence from frame to frame and do not flicker in an animation.
  Random rnd(seed);
  auto cap = [&](cairo_t* c) {
    cairo_move_to(c, x0, top + depth * 0.5);
    // Arches over the top from left to right; the loop then walks back to the left and hangs one
    // drip per step.
    cairo_curve_to(c, x0, top - depth * 0.3, x1, top - depth * 0.3, x1, top + depth * 0.5);
    double x = x1;
    // A remainder of less than half a pixel is left to the closing line instead of becoming a
    // sliver of a drip.
    while (x > x0 + 0.5) {
      // The last step is cut down to what is left, so the edge ends at x0 and not beyond it. A cap
      // 40 px wide gets three to five drips.
      double step = std::min(x - x0, rnd.Range(8, 14)), drop = rnd.Range(0.3, 1.0) * depth;
      double nx = x - step;
      // Both control points lie at the full drop, and such a curve gets three quarters of the way
      // there. With a depth of 6 the longest drip hangs 4.5 px.
      cairo_curve_to(c, x - step * 0.2, top + depth * 0.5 + drop, nx + step * 0.2,
                     top + depth * 0.5 + drop, nx, top + depth * 0.5);
      x = nx;
    }
    cairo_close_path(c);
  };
  OutlinedUnion(cr, cap, 1.6, Color::Rgb(0x7FA3D6),
                Vertical(top - depth * 0.3, top + depth * 1.5, kSnow, Color::Rgb(0xE6F0FC)));
}

// Twinkles that come and go over a loop: each shines for part of it.
void Twinkles(cairo_t* cr, const double (*spots)[3], int n, double u) {
  // A spot holds x, y and a head start in the loop, and n must match the length of the array.
  for (int i = 0; i < n; ++i) {
    // Wraps past the end of the loop, so u = 0 and u = 1 look the same. A head start of 0.25 at u
    // = 0.95 gives 0.2.
    double v = std::fmod(u + spots[i][2], 1.0);
    // The light swells and fades within the first 40 % of a spot's turn and is 0 at both ends, so
    // nothing pops. At v = 0.2 it is 1 and the sparkle has its full size of 7.
    double a = v < 0.4 ? std::sin(v / 0.4 * M_PI) : 0;
    if (a > 0.02) DrawSparkle(cr, spots[i][0], spots[i][1], 2 + 5 * a, kWhite.WithAlpha(a));
  }
}

// ---------------------------------------------------------------------------------- crystals

void Prism(cairo_t* cr, double x, double y, double w, double h, double angleDeg) {
  // The origin is the middle of the crystal's foot, so it leans about the point where it stands.
  // The shoulders lie 0.6 w below the tip, so h has to be larger than that.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, Radians(angleDeg));
  auto shape = [&](cairo_t* c) {
    cairo_move_to(c, -w / 2, 0);
    cairo_line_to(c, -w / 2, -h + w * 0.6);
    cairo_line_to(c, 0, -h);
    cairo_line_to(c, w / 2, -h + w * 0.6);
    cairo_line_to(c, w / 2, 0);
    cairo_close_path(c);
  };
  // The two stops at 0.45 and 0.5 are so close that the colour jumps near the middle, which looks
  // like an edge between two faces. The gradient is set in the turned coordinates and leans with
  // the crystal.
  OutlinedUnion(
      cr, shape, kOw * 0.8, kInk,
      Linear(-w / 2, 0, w / 2, 0, {{0, kIceLight}, {0.45, kIce}, {0.5, kIceDark}, {1, kIce}}));
  cairo_move_to(cr, -w * 0.2, -h * 0.2);
  cairo_line_to(cr, -w * 0.2, -h + w * 0.7);
  SetColor(cr, kWhite.WithAlpha(0.8));
  cairo_set_line_width(cr, std::max(1.5, w * 0.14));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawCrystal(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  // A gleam climbs the tallest crystal and a sparkle pops at its tip.
  double b = Bump(f.u);
  GroundShadow(cr, 48, 102, 30, 6, t.shadow.a);
  // The order decides the overlap: the side crystals come first, the tall one over them, and one
  // small crystal in front.
  Prism(cr, 30, 100, 16, 44, -22);
  Prism(cr, 68, 100, 16, 50, 20);
  Prism(cr, 58, 102, 12, 30, 40);
  Prism(cr, 48, 100, 22, 80, -2);
  Prism(cr, 38, 104, 12, 28, -40);
  if (b > 0.02) {
    cairo_save(cr);
    // The gleam climbs from y = 100 to 30 over the loop, while b fades it in and out.
    double y = 100 - 70 * f.u;
    Ellipse(cr, 48, y, 10, 5);
    SetColor(cr, kWhite.WithAlpha(0.6 * b));
    cairo_fill(cr);
    cairo_restore(cr);
    // Close to the tip of the tall crystal, which its lean of 2 degrees puts at about 45, 20. If
    // that crystal changes, this point must follow.
    DrawSparkle(cr, 47, 22, 5 + 11 * b, kWhite.WithAlpha(b));
    DrawSparkle(cr, 74, 54, 3 + 5 * b, kWhite.WithAlpha(b * 0.8));
  }
  Drift(cr, 48, 104, 70, 12);
}

// ----------------------------------------------------------------------------------- lantern

void DrawLantern(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  // Two waves with weights 0.3 and 0.2 are added around 0.5, so the flame and the glow waver
  // unevenly but together.
  double flick = 0.5 + 0.5 * Wave(f.u, 2) * 0.6 + 0.2 * Wave(f.u, 3, 0.2);
  GroundShadow(cr, 40, 152, 18, 4, t.shadow.a);
  // The warm glow around the lamp.
  Circle(cr, 40, 46, 40);
  // The glow lies behind the lamp and is clear at 40 px, exactly the half width of the 80 px
  // picture, so it is not cut off at the sides.
  Radial(40, 46, 4, 40, 46, 40,
         {{0, Color::Rgb(0xFFE08A, 0.55 + 0.15 * flick)}, {1, Color::Rgb(0xFFE08A, 0)}})
      .Use(cr);
  cairo_fill(cr);
  // Post.
  auto post = [](cairo_t* c) {
    RoundedRect(c, 35, 70, 10, 82, 3);
    RoundedRect(c, 28, 144, 24, 10, 4);
  };
  OutlinedUnion(cr, post, kOw, Color::Rgb(0x1E2A44),
                Linear(35, 0, 45, 0, {{0, Color::Rgb(0x5A6E90)}, {1, Color::Rgb(0x2E3E5E)}}));
  // The lamp: glass between a base and a little roof.
  auto glass = [](cairo_t* c) {
    cairo_move_to(c, 26, 66);
    cairo_line_to(c, 24, 32);
    cairo_line_to(c, 56, 32);
    cairo_line_to(c, 54, 66);
    cairo_close_path(c);
  };
  OutlinedUnion(
      cr, glass, kOw, Color::Rgb(0x1E2A44),
      Radial(40, 50, 2, 40, 50, 22,
             {{0, Color::Rgb(0xFFF8D0)}, {0.6, Color::Rgb(0xFFD870)}, {1, Color::Rgb(0xFFB040)}}));
  // The flame goes over the glass and the bar after it over the flame, which places the flame
  // inside the lamp.
  Flame(cr, 40, 60, 9, 18, flick);
  cairo_move_to(cr, 40, 32);
  cairo_line_to(cr, 40, 66);
  SetColor(cr, Color::Rgb(0x1E2A44));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  auto roof = [](cairo_t* c) {
    cairo_move_to(c, 18, 34);
    cairo_line_to(c, 40, 16);
    cairo_line_to(c, 62, 34);
    cairo_close_path(c);
    // The lower rim belongs to the roof shape so that both are painted after the glass. The roof
    // covers its upper edge at 32 and the rim its lower edge at 66 as well as the top of the post.
    RoundedRect(c, 24, 64, 32, 7, 2);
  };
  OutlinedUnion(cr, roof, kOw, Color::Rgb(0x1E2A44),
                Vertical(16, 70, Color::Rgb(0x6A82AA), Color::Rgb(0x34466A)));
  Circle(cr, 40, 13, 4);
  SetColor(cr, Color::Rgb(0x1E2A44));
  cairo_fill(cr);
  SnowCap(cr, 20, 60, 27, 6, 31);
  Drift(cr, 40, 154, 44, 9);
}

// ----------------------------------------------------------------------------------- snowman

void DrawSnowman(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  // He waves hello with a twig arm and blinks.
  double b = Bump(f.u);
  // The eyes are shut for a single frame only, which makes the blink quick.
  bool blink = f.index == 4;
  GroundShadow(cr, 56, 150, 34, 6, t.shadow.a);
  // The left arm stays; the right one waves.
  auto arm = [&](double x, double y, double angle) {
    // The origin is the shoulder and the twig points to the right before it is turned. At 200
    // degrees it therefore points left and slightly up.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, Radians(angle));
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 30, 0);
    cairo_move_to(cr, 20, 0);
    cairo_line_to(cr, 27, -7);
    cairo_move_to(cr, 24, 0);
    cairo_line_to(cr, 32, 5);
    SetColor(cr, kWoodInk);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The dark line is 5 px wide and the brown one on the same path 2.5, which leaves 1.25 px of
    // outline on either side.
    cairo_stroke_preserve(cr);
    SetColor(cr, kWood);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
  };
  arm(40, 90, 200);
  // The lift and the wagging are both scaled by b, so the arm rests at -30 degrees when b is 0. At
  // b = 1 it swings between -82 and -58, and the sine goes through three swings per loop.
  arm(72, 88, -30 - 40 * b + 12 * std::sin(6 * M_PI * f.u) * b);
  auto body = [](cairo_t* c) {
    Circle(c, 56, 124, 30);
    // Without a new sub-path cairo would join the balls with a straight line. The same call parts
    // the circles of the hat and of the other bodies in this file.
    cairo_new_sub_path(c);
    Circle(c, 56, 84, 22);
    cairo_new_sub_path(c);
    Circle(c, 56, 48, 18);
  };
  // One gradient spans the three balls, so the light falls on the figure as a whole. The arms were
  // painted before, which hides their shoulders behind the body.
  OutlinedUnion(
      cr, body, kOw, Color::Rgb(0x5A82BE),
      Radial(46, 50, 4, 56, 90, 80, {{0, kWhite}, {0.7, Color::Rgb(0xF0F6FF)}, {1, kSnowShade}}));
  // Shade where the balls meet.
  for (const auto& y : {104.0, 66.0}) {
    Ellipse(cr, 58, y, 16, 3.5);
    SetColor(cr, kSnowShade.WithAlpha(0.6));
    cairo_fill(cr);
  }
  // Coal buttons.
  for (double y : {80.0, 92.0, 118.0}) {
    Circle(cr, 56, y, 2.8);
    SetColor(cr, Color::Rgb(0x2A2A3A));
    cairo_fill(cr);
  }
  // A knitted scarf.
  auto scarf = [](cairo_t* c) {
    RoundedRect(c, 38, 61, 36, 9, 4.5);
    RoundedRect(c, 60, 63, 10, 24, 4);
  };
  OutlinedUnion(cr, scarf, 1.8, Color::Rgb(0x8A2A3A),
                Vertical(61, 87, Color::Rgb(0xFF8A9A), Color::Rgb(0xE8485E)));
  for (double y : {71.0, 77.0, 83.0}) {
    cairo_move_to(cr, 61, y);
    cairo_line_to(cr, 69, y);
  }
  SetColor(cr, kWhite.WithAlpha(0.7));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // Face.
  Eyes(cr, 56, 44, 12, 3, blink ? 0 : 1, Color::Rgb(0x1E1E2E));
  cairo_move_to(cr, 56, 48);
  cairo_line_to(cr, 72, 52);
  cairo_line_to(cr, 56, 54);
  cairo_close_path(cr);
  SetColor(cr, Color::Rgb(0xA84A10));
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The fill that follows covers the inner half of this stroke, so about 0.8 px remain as the
  // outline of the nose.
  cairo_stroke_preserve(cr);
  SetColor(cr, Color::Rgb(0xFF8A2A));
  cairo_fill(cr);
  Smile(cr, 55, 56, 9, 1.6, Color::Rgb(0x1E1E2E));
  Cheeks(cr, 56, 52, 24, 3.6, 0.55);
  // A blue bobble hat.
  auto hat = [](cairo_t* c) {
    cairo_move_to(c, 38, 34);
    cairo_curve_to(c, 38, 14, 74, 14, 74, 34);
    cairo_close_path(c);
    RoundedRect(c, 36, 30, 40, 8, 4);
    cairo_new_sub_path(c);
    Circle(c, 56, 16, 6);
  };
  OutlinedUnion(cr, hat, 1.8, kInk, Vertical(10, 38, Color::Rgb(0x8FD0FF), Color::Rgb(0x3A8AE0)));
  // The brim and the bobble are painted again in white over the blue hat. The bobble's radius of
  // 4.6 instead of 6 leaves a blue ring around it.
  RoundedRect(cr, 36, 30, 40, 8, 4);
  SetColor(cr, kWhite);
  cairo_fill(cr);
  Circle(cr, 56, 16, 4.6);
  SetColor(cr, kWhite);
  cairo_fill(cr);
  Sheen(cr, 46, 110, 8, 5, -30, 0.6);
  Drift(cr, 56, 152, 76, 12);
}

// ----------------------------------------------------------------------------------- penguin

void DrawPenguin(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  // A happy flap of the flippers with a little hop.
  double b = Bump(f.u);
  // The penguin rises only in the first half of the loop, 6 px at u = 0.25. In the second half the
  // sine is negative and the max keeps it on the ground.
  double hop = 6 * std::max(0.0, std::sin(2 * M_PI * f.u));
  // The flippers beat twice per loop, and b calms them towards the start and the end.
  double flap = 30 * std::sin(4 * M_PI * f.u) * b;
  bool blink = f.index == 2 || f.index == 6;
  const Color black = Color::Rgb(0x2A3A5E);
  const Color blackInk = Color::Rgb(0x141C30);
  GroundShadow(cr, 48, 118, 24 - 4 * b, 5, t.shadow.a);
  cairo_save(cr);
  // What is drawn up to the matching restore hops along. The shadow above and the drift at the end
  // stay outside and remain on the ground.
  cairo_translate(cr, 0, -hop);
  // Feet.
  for (double side : {-1.0, 1.0}) {
    Ellipse(cr, 48 + side * 10, 114, 9, 4.5);
    SetColor(cr, Color::Rgb(0xA85010));
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    SetColor(cr, Color::Rgb(0xFFA030));
    cairo_fill(cr);
  }
  auto body = [](cairo_t* c) {
    cairo_move_to(c, 48, 26);
    cairo_curve_to(c, 72, 26, 74, 64, 72, 90);
    cairo_curve_to(c, 70, 112, 26, 112, 24, 90);
    cairo_curve_to(c, 22, 64, 24, 26, 48, 26);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, body, kOw, blackInk,
                Lit(44, 50, 40, black.Lighter(0.35), black, black.Darker(0.2)));
  auto belly = [](cairo_t* c) {
    cairo_move_to(c, 48, 46);
    cairo_curve_to(c, 64, 46, 66, 72, 64, 92);
    cairo_curve_to(c, 60, 106, 36, 106, 32, 92);
    cairo_curve_to(c, 30, 72, 32, 46, 48, 46);
    cairo_close_path(c);
    cairo_new_sub_path(c);
    // Two round patches join the belly and form the white face behind the eyes.
    Ellipse(c, 40, 46, 9, 9);
    cairo_new_sub_path(c);
    Ellipse(c, 56, 46, 9, 9);
  };
  // Empties the path first, so that only the belly is filled.
  cairo_new_path(cr);
  belly(cr);
  Radial(44, 60, 2, 48, 76, 34, {{0, kWhite}, {1, Color::Rgb(0xDCE8F8)}}).Use(cr);
  cairo_fill(cr);
  for (double side : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, 48 + side * 20, 64);
    // The flipper hangs down from its shoulder, and the sign of side turns both outwards. At rest
    // the angle is 16 degrees; a full beat takes it from 46 degrees outwards to 14 inwards.
    cairo_rotate(cr, -side * Radians(16 + flap));
    auto wing = [](cairo_t* c) { Ellipse(c, 0, 16, 7, 20); };
    OutlinedUnion(cr, wing, kOw, blackInk, Vertical(0, 36, black.Lighter(0.25), black));
    cairo_restore(cr);
  }
  Eyes(cr, 48, 45, 15, 3.2, blink ? 0 : 1, Color::Rgb(0x141C30));
  cairo_move_to(cr, 42, 52);
  cairo_line_to(cr, 48, 60);
  cairo_line_to(cr, 54, 52);
  cairo_close_path(cr);
  SetColor(cr, Color::Rgb(0xA85010));
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  SetColor(cr, Color::Rgb(0xFFA030));
  cairo_fill(cr);
  Cheeks(cr, 48, 54, 26, 3.6, 0.6);
  Sheen(cr, 38, 34, 7, 3.5, -30, 0.5);
  cairo_restore(cr);
  Drift(cr, 30, 118, 22, 6);
}

// ------------------------------------------------------------------------------ fishing hole

void DrawIceHole(cairo_t* cr, const Theme&, const FrameInfo& f) {
  // The centre of the ice sheet; the hole, the ripples and the float are placed from it. The theme
  // is not used, because the sheet draws its own bluish shadow.
  const double cx = 92, cy = 64;
  // A sheet of ice with a round hole of dark water, a rod stuck in the snow and a bobbing float.
  Ellipse(cr, cx + 4, cy + 4, 88, 26);
  SetColor(cr, Color::Rgb(0x6A8ECA, 0.3));
  cairo_fill(cr);
  auto sheet = [&](cairo_t* c) { Ellipse(c, cx, cy, 86, 24); };
  OutlinedUnion(cr, sheet, kOw * 0.8, Color::Rgb(0x6A9AD6),
                Linear(0, cy - 24, 0, cy + 24, {{0, kIceLight}, {1, kIce}}));
  for (const auto& s : {std::pair{40.0, 56.0}, std::pair{140.0, 70.0}, std::pair{120.0, 50.0}}) {
    cairo_move_to(cr, s.first - 12, s.second);
    cairo_line_to(cr, s.first + 12, s.second - 2);
    SetColor(cr, kWhite.WithAlpha(0.85));
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  auto hole = [&](cairo_t* c) { Ellipse(c, cx, cy + 2, 30, 10); };
  // A white rim, slightly larger than the hole, is painted before the water, and what stays
  // visible looks like snow along its edge.
  Ellipse(cr, cx, cy + 1, 34, 12);
  SetColor(cr, kWhite);
  cairo_fill(cr);
  cairo_new_path(cr);
  hole(cr);
  Linear(0, cy - 8, 0, cy + 12, {{0, Color::Rgb(0x163C6A)}, {1, Color::Rgb(0x2E6AA8)}}).Use(cr);
  cairo_fill(cr);
  cairo_save(cr);
  // The hole's outline is used a second time as a clip, so the ripples cannot run out over the
  // ice.
  hole(cr);
  cairo_clip(cr);
  // The same offset goes into the end of the fishing line and into the float, so the line stays
  // tied to it while it bobs.
  double bob = 1.5 * Wave(f.u, 2);
  Ripples(cr, cx + 8, cy + 4, 16, 4, f.u, Color::Rgb(0x9FD8FA, 0.9), 2);
  cairo_restore(cr);
  // The rod and line.
  cairo_move_to(cr, 156, 70);
  cairo_line_to(cr, 120, 16);
  SetColor(cr, kWoodInk);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  SetColor(cr, kWood);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_move_to(cr, 120, 16);
  cairo_curve_to(cr, 108, 26, 102, 44, cx + 8, cy + 1 + bob);
  SetColor(cr, Color::Rgb(0x34466A, 0.8));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // The float: red over white.
  double fx = cx + 8, fy = cy + 1 + bob;
  // The ink disc of radius 5 shows 1.2 px around the clipped float of radius 3.8. Inside the clip
  // the white fills it whole, and the red rectangle then covers the upper half.
  Circle(cr, fx, fy, 5);
  SetColor(cr, kInk);
  cairo_fill(cr);
  cairo_save(cr);
  Circle(cr, fx, fy, 3.8);
  cairo_clip(cr);
  SetColor(cr, kWhite);
  cairo_paint(cr);
  cairo_rectangle(cr, fx - 5, fy - 5, 10, 5);
  SetColor(cr, Color::Rgb(0xFF5A5A));
  cairo_fill(cr);
  cairo_restore(cr);
  // Covers the lower end of the rod at 156, 70, so it seems to be stuck in the snow.
  Drift(cr, 158, 72, 26, 8);
  // A bucket with a fish tail peeking out.
  auto bucket = [](cairo_t* c) {
    cairo_move_to(c, 22, 58);
    cairo_line_to(c, 26, 80);
    cairo_line_to(c, 46, 80);
    cairo_line_to(c, 50, 58);
    cairo_close_path(c);
  };
  double wag = 6 * Wave(f.u, 2);
  cairo_save(cr);
  // The tail wags about its root at 38, 58, the height of the bucket's rim. Tail, bucket and dark
  // opening are painted in this order, so the root is always hidden.
  TurnAbout(cr, 38, 58, wag);
  auto tail = [](cairo_t* c) {
    cairo_move_to(c, 38, 58);
    cairo_line_to(c, 30, 44);
    cairo_line_to(c, 38, 48);
    cairo_line_to(c, 46, 44);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, tail, 1.6, Color::Rgb(0xA85010),
                Vertical(44, 58, Color::Rgb(0xFFC070), Color::Rgb(0xFF8A3A)));
  cairo_restore(cr);
  OutlinedUnion(cr, bucket, kOw * 0.8, kInk,
                Linear(22, 0, 50, 0, {{0, Color::Rgb(0x8FC0F0)}, {1, Color::Rgb(0x3A7AC8)}}));
  Ellipse(cr, 36, 58, 14, 3);
  SetColor(cr, Color::Rgb(0x1E3A66));
  cairo_fill(cr);
}

// -------------------------------------------------------------------------------------- pine

void DrawPine(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  GroundShadow(cr, 80, 212, 50, 8, t.shadow.a);
  auto trunk = [](cairo_t* c) { RoundedRect(c, 70, 170, 20, 44, 4); };
  OutlinedUnion(cr, trunk, kOw, kWoodInk,
                Linear(70, 0, 90, 0, {{0, Color::Rgb(0xB07A48)}, {1, Color::Rgb(0x7A4A22)}}));
  cairo_save(cr);
  // The tiers and the star rock together about a point low on the trunk. The trunk is already
  // painted and stands still.
  TurnAbout(cr, 80, 200, 1.6 * Wave(f.u));
  struct Tier {
    double base, half, height;
  };
  // The tiers go from the bottom to the top, and each new one covers the tip of the one before.
  // The first peaks at 184 - 64 = 120, while the second starts at 142, which is an overlap of 22
  // px.
  const Tier tiers[] = {{184, 70, 64}, {142, 56, 58}, {102, 42, 54}, {64, 28, 48}};
  for (int i = 0; i < 4; ++i) {
    const Tier& tr = tiers[i];
    // Only the tip of a tier moves; its base stays in place. The strength grows from 0.6 to 2.4 px
    // towards the top, and the shifted phase lets the upper tiers follow later.
    double sway = 1.2 * Wave(f.u, 1, -i * 0.08) * (i + 1) * 0.5;
    auto tier = [&](cairo_t* c) {
      cairo_move_to(c, 80 - tr.half, tr.base);
      cairo_curve_to(c, 80 - tr.half * 0.5, tr.base - tr.height * 0.35, 80 + sway - 6,
                     tr.base - tr.height * 0.8, 80 + sway, tr.base - tr.height);
      cairo_curve_to(c, 80 + sway + 6, tr.base - tr.height * 0.8, 80 + tr.half * 0.5,
                     tr.base - tr.height * 0.35, 80 + tr.half, tr.base);
      cairo_curve_to(c, 80 + tr.half * 0.5, tr.base + 6, 80 - tr.half * 0.5, tr.base + 6,
                     80 - tr.half, tr.base);
      cairo_close_path(c);
    };
    OutlinedUnion(cr, tier, kOw, kPineInk,
                  Linear(80 - tr.half, 0, 80 + tr.half, 0,
                         {{0, kPineLight}, {0.5, kPine}, {1, kPine.Darker(0.25)}}));
    // Snow lying on the tier.
    cairo_save(cr);
    // The tier's own outline serves as a clip, so the snow follows its edge exactly, swaying tip
    // included.
    tier(cr);
    cairo_clip(cr);
    double top = tr.base - tr.height;
    // Starts 4 px above the tip, which leaves it to the clip to shape the top of the snow.
    cairo_move_to(cr, 80 + sway, top - 4);
    cairo_curve_to(cr, 80 + sway + tr.half * 0.3, top + tr.height * 0.3, 80 + tr.half * 0.5,
                   top + tr.height * 0.45, 80 + tr.half * 0.75, top + tr.height * 0.62);
    for (int k = 0; k < 4; ++k) {
      // Four drips lead from 0.75 of the half width on the right to the same distance on the left.
      // For a half width of 70 they run from 132.5 to 27.5, 26.25 px each, so the left curve can
      // mirror the right one.
      double x1 = 80 + tr.half * 0.75 - (k + 1) * tr.half * 1.5 / 4;
      double xm = x1 + tr.half * 1.5 / 8;
      cairo_curve_to(cr, xm + 3, top + tr.height * 0.62 + 9, xm - 3, top + tr.height * 0.62 + 9, x1,
                     top + tr.height * 0.62);
    }
    cairo_curve_to(cr, 80 - tr.half * 0.5, top + tr.height * 0.45, 80 + sway - tr.half * 0.3,
                   top + tr.height * 0.3, 80 + sway, top - 4);
    cairo_close_path(cr);
    Vertical(top, top + tr.height * 0.7, kWhite, Color::Rgb(0xE0ECFA)).Use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // A golden star on the top.
  cairo_save(cr);
  // Uses the same 2.4 px as the topmost tier with slightly more delay, so the star stays on the
  // tip.
  cairo_translate(cr, 80 + 1.2 * Wave(f.u, 1, -0.3) * 2, 14);
  auto star = [](cairo_t* c) {
    for (int k = 0; k < 10; ++k) {
      // Ten points 36 degrees apart, with the first pointing straight up. Even ones lie on the
      // outer radius of 11 and odd ones on the inner radius of 5, which gives five rays.
      double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 == 0 ? 11 : 5;
      if (k == 0)
        cairo_move_to(c, r * std::cos(a), r * std::sin(a));
      else
        cairo_line_to(c, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(c);
  };
  OutlinedUnion(cr, star, 1.6, Color::Rgb(0x9A5A08),
                Vertical(-11, 8, Color::Rgb(0xFFF2A0), Color::Rgb(0xFFC230)));
  cairo_restore(cr);
  cairo_restore(cr);
  const double spots[][3] = {
      {56, 120, 0.0}, {104, 100, 0.25}, {66, 166, 0.5}, {112, 172, 0.7}, {86, 62, 0.85}};
  // Drawn after both restores, so the sparkles and the drift do not rock with the tree.
  Twinkles(cr, spots, 5, f.u);
  Drift(cr, 80, 214, 90, 12);
}

// -------------------------------------------------------------------------------------- seal

void DrawSeal(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  // A ball bounces on the seal's nose: up in the first half, back to the nose in the second.
  double up = std::sin(M_PI * f.u);
  double ballY = 36 - 24 * up;
  // The head sinks 3 px under the weight of the ball and lifts as it flies. This value goes into
  // the head, the face and the ball, so they move as one.
  double nod = 3 * (1 - up);
  const Color fur = Color::Rgb(0x9AAAC8);
  const Color furLight = Color::Rgb(0xDCE6F6);
  const Color furInk = Color::Rgb(0x3A4A6E);
  GroundShadow(cr, 80, 148, 54, 8, t.shadow.a);
  // Here the drift comes before the body, so the seal lies on the snow instead of in it.
  Drift(cr, 80, 150, 130, 16);
  auto body = [&](cairo_t* c) {
    // Tail flippers, body sweeping up into the head.
    cairo_move_to(c, 30, 140);
    cairo_curve_to(c, 20, 132, 14, 134, 10, 140);
    cairo_curve_to(c, 16, 146, 26, 148, 36, 146);
    cairo_curve_to(c, 70, 150, 110, 150, 118, 132);
    // From here on the neck and head points carry the nod, while the tail and the belly stay on
    // the ground.
    cairo_curve_to(c, 126, 110, 116, 80, 106, 62 + nod);
    cairo_curve_to(c, 96, 46 + nod, 72, 48 + nod, 72, 70 + nod);
    cairo_curve_to(c, 72, 100, 50, 124, 30, 140);
    cairo_close_path(c);
    cairo_new_sub_path(c);
    Circle(c, 92, 58 + nod, 20);
    cairo_new_sub_path(c);
    Ellipse(c, 110, 60 + nod, 12, 9);
  };
  OutlinedUnion(cr, body, kOw, furInk, Lit(84, 96, 60, furLight, fur, fur.Darker(0.2)));
  Ellipse(cr, 96, 128, 18, 12);
  SetColor(cr, furLight.WithAlpha(0.7));
  cairo_fill(cr);
  // Front flipper.
  auto flipper = [](cairo_t* c) {
    cairo_move_to(c, 94, 118);
    cairo_curve_to(c, 100, 132, 110, 144, 124, 146);
    cairo_curve_to(c, 114, 132, 108, 120, 100, 112);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, flipper, kOw * 0.8, furInk, Vertical(112, 146, fur, fur.Darker(0.2)));
  // Face: eyes, nose, whiskers.
  Eyes(cr, 94, 52 + nod, 12, 3.4, 1, Color::Rgb(0x141C30));
  Ellipse(cr, 114, 56 + nod, 4, 3);
  SetColor(cr, Color::Rgb(0x141C30));
  cairo_fill(cr);
  for (double dy : {-2.0, 2.0}) {
    cairo_move_to(cr, 110, 62 + nod + dy);
    // The outer ends spread 2.5 times as far as the inner ones, so the whiskers fan out.
    cairo_line_to(cr, 124, 60 + nod + dy * 2.5);
  }
  SetColor(cr, furInk.WithAlpha(0.7));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Smile(cr, 106, 64 + nod, 8, 1.5, Color::Rgb(0x141C30));
  Cheeks(cr, 98, 60 + nod, 20, 3.6, 0.5);
  Sheen(cr, 84, 44 + nod, 8, 4, -30, 0.6);
  // The striped ball.
  const double bx = 114, by = ballY + nod;
  cairo_save(cr);
  Circle(cr, bx, by, 14);
  SetColor(cr, kInk);
  cairo_fill(cr);
  Circle(cr, bx, by, 12);
  cairo_clip(cr);
  SetColor(cr, kWhite);
  cairo_paint(cr);
  cairo_translate(cr, bx, by);
  // One full turn per loop, so the stripes end where they began. The clip was set before the turn
  // and keeps the ball round.
  cairo_rotate(cr, 2 * M_PI * f.u);
  const uint32_t stripes[] = {0xFF6A7A, 0xFFD23F, 0x4FA8FF};
  for (int k = 0; k < 3; ++k) {
    cairo_save(cr);
    cairo_rotate(cr, k * 2 * M_PI / 3);
    cairo_move_to(cr, 0, 0);
    // The coloured wedges are 0.9 radians wide and 120 degrees apart, with white left between
    // them. Their radius of 14 is larger than the clip of 12, so the colour reaches the rim.
    cairo_arc(cr, 0, 0, 14, -0.45, 0.45);
    cairo_close_path(cr);
    SetColor(cr, Color::Rgb(stripes[k]));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  // Drawn after the restore, so the highlight stays at the upper left while the ball spins.
  Sheen(cr, bx - 4, by - 5, 5, 3, -30, 0.8);
}

// ------------------------------------------------------------------------------------- igloo

void DrawIgloo(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  // Two waves with weights 0.15 and 0.1 around 0.75 make the firelight waver unevenly.
  double glow = 0.75 + 0.25 * (0.6 * Wave(f.u, 2) + 0.4 * Wave(f.u, 3, 0.3));
  GroundShadow(cr, 96, 132, 84, 10, t.shadow.a);
  // The smoke comes before the dome, which then hides the place at its top where the smoke begins.
  Smoke(cr, 96, 34, f.u, 7.5, Color::Rgb(0xEAF2FC, 0.9), 3, 0.8);
  auto dome = [](cairo_t* c) {
    cairo_move_to(c, 20, 134);
    cairo_curve_to(c, 18, 70, 56, 34, 96, 34);
    cairo_curve_to(c, 136, 34, 174, 70, 172, 134);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, dome, kOw, Color::Rgb(0x5A82BE),
                Radial(70, 56, 6, 96, 96, 100,
                       {{0, kWhite}, {0.6, Color::Rgb(0xEAF3FE)}, {1, Color::Rgb(0xB8D0F0)}}));
  // Rows of ice blocks.
  cairo_save(cr);
  // The dome's outline clips the joints, so the rows can be drawn as straight lines across the
  // whole width.
  dome(cr);
  cairo_clip(cr);
  for (int row = 0; row < 5; ++row) {
    double y = 124 - row * 18;
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 200, y);
    double w = 30 - row * 2;
    // Odd rows start half a block further in, so the joints are staggered: row 0 starts at 20, and
    // row 1 with blocks of 28 at 34. The blocks get 2 px narrower per row.
    for (double x = 20 + (row % 2) * w / 2; x < 176; x += w) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y - 18);
    }
  }
  // All joints are one path with one stroke, so the translucent lines do not get darker where they
  // cross.
  SetColor(cr, Color::Rgb(0x8FB0DE, 0.55));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_restore(cr);
  Sheen(cr, 62, 56, 18, 7, -35, 0.6);
  // The entrance tunnel with warm light inside.
  auto tunnel = [](cairo_t* c) {
    cairo_move_to(c, 120, 136);
    cairo_line_to(c, 120, 108);
    cairo_curve_to(c, 120, 86, 160, 86, 160, 108);
    cairo_line_to(c, 160, 136);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, tunnel, kOw, Color::Rgb(0x5A82BE),
                Vertical(88, 136, kWhite, Color::Rgb(0xD4E4F8)));
  auto door = [](cairo_t* c) {
    cairo_move_to(c, 128, 136);
    cairo_line_to(c, 128, 112);
    cairo_curve_to(c, 128, 98, 152, 98, 152, 112);
    cairo_line_to(c, 152, 136);
    cairo_close_path(c);
  };
  cairo_new_path(cr);
  door(cr);
  Radial(140, 126, 2, 140, 120, 22,
         {{0, Color::Rgb(0xFFF0B0).WithAlpha(1)},
          {0.5, kWarm.Mix(Color::Rgb(0xFF9A3A), 1 - glow)},
          {1, Color::Rgb(0xC86A20)}})
      .Use(cr);
  cairo_fill(cr);
  // The patch of light on the snow changes its width along with its strength, from 26 px down to
  // 19.5 at a glow of 0.75.
  Ellipse(cr, 140, 140, 26 * glow, 5);
  Radial(140, 140, 0, 140, 140, 26, {{0, kWarm.WithAlpha(0.6 * glow)}, {1, kWarm.WithAlpha(0)}})
      .Use(cr);
  cairo_fill(cr);
  SnowCap(cr, 118, 162, 90, 5, 17);
  Drift(cr, 50, 136, 60, 10);
}

// ------------------------------------------------------------------------------------- cabin

void DrawCabin(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  double glow = 0.8 + 0.2 * Wave(f.u, 2, 0.1);
  GroundShadow(cr, 112, 196, 90, 10, t.shadow.a);
  // Painted before the chimney, so the smoke comes out from behind its rim.
  Smoke(cr, 160, 44, f.u, 10, Color::Rgb(0xE4EAF2, 0.9), 3);
  auto chimney = [](cairo_t* c) { RoundedRect(c, 148, 42, 24, 50, 3); };
  OutlinedUnion(cr, chimney, kOw, Color::Rgb(0x3A3040),
                Linear(148, 0, 172, 0, {{0, Color::Rgb(0xB0A6B8)}, {1, Color::Rgb(0x7A708A)}}));
  SnowCap(cr, 144, 176, 40, 5, 3);
  // Log walls.
  auto walls = [](cairo_t* c) { RoundedRect(c, 40, 112, 144, 84, 6); };
  OutlinedUnion(cr, walls, kOw, kWoodInk,
                Vertical(112, 196, Color::Rgb(0xC88A50), Color::Rgb(0x9A6030)));
  cairo_save(cr);
  // The logs below are drawn from 36 to 188, wider than the walls, and this clip cuts off their
  // rounded ends.
  walls(cr);
  cairo_clip(cr);
  for (double y = 124; y < 196; y += 12) {
    RoundedRect(cr, 36, y - 5, 152, 10, 5);
    SetColor(cr, kWoodInk.WithAlpha(0.35));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_move_to(cr, 44, y - 3);
    cairo_line_to(cr, 180, y - 3);
    SetColor(cr, Color::Rgb(0xE8B078, 0.4));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Log ends at the corners.
  for (double x : {40.0, 184.0}) {
    // The same steps as for the logs above, so a log end sits at the height of each log. Both
    // loops have to change together.
    for (double y = 124; y < 196; y += 12) {
      Circle(cr, x, y, 5);
      SetColor(cr, kWoodInk);
      cairo_fill(cr);
      Circle(cr, x, y, 3.6);
      SetColor(cr, Color::Rgb(0xE8C08A));
      cairo_fill(cr);
    }
  }
  // The roof under a thick blanket of snow.
  auto roof = [](cairo_t* c) {
    cairo_move_to(c, 20, 120);
    cairo_line_to(c, 112, 52);
    cairo_line_to(c, 204, 120);
    cairo_curve_to(c, 180, 126, 44, 126, 20, 120);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, roof, kOw, Color::Rgb(0x4A2A30),
                Vertical(52, 124, Color::Rgb(0xC0585A), Color::Rgb(0x8A3038)));
  // The snow ends a few pixels above the roof's lower edge, so a strip of red remains visible
  // beneath its wavy rim.
  auto snow = [](cairo_t* c) {
    cairo_move_to(c, 16, 118);
    cairo_curve_to(c, 14, 108, 20, 104, 26, 102);
    cairo_line_to(c, 106, 44);
    cairo_curve_to(c, 110, 40, 114, 40, 118, 44);
    cairo_line_to(c, 198, 102);
    cairo_curve_to(c, 206, 106, 210, 112, 206, 118);
    cairo_curve_to(c, 196, 124, 190, 114, 182, 118);
    cairo_curve_to(c, 170, 124, 160, 112, 148, 116);
    cairo_curve_to(c, 136, 120, 128, 110, 112, 114);
    cairo_curve_to(c, 96, 118, 88, 110, 76, 116);
    cairo_curve_to(c, 64, 120, 54, 110, 42, 116);
    cairo_curve_to(c, 32, 122, 22, 122, 16, 118);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, snow, 1.8, Color::Rgb(0x6A8ECA),
                Vertical(40, 124, kWhite, Color::Rgb(0xDCE8F8)));
  Sheen(cr, 80, 74, 22, 5, -36, 0.7);
  // Icicles.
  for (double x = 36; x < 196; x += 17) {
    // The length lies between 6 and 15 px and comes from x alone, so it looks random but is the
    // same in every frame. At x = 36, 262.8 leaves 1.8 after the nines, which gives 7.8 px.
    double len = 6 + std::fmod(x * 7.3, 9);
    cairo_move_to(cr, x - 3, 121);
    cairo_line_to(cr, x, 121 + len);
    cairo_line_to(cr, x + 3, 121);
    cairo_close_path(cr);
    SetColor(cr, Color::Rgb(0x6A9AD6));
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColor(cr, kIceLight);
    cairo_fill(cr);
  }
  // Door and warm windows.
  auto door = [](cairo_t* c) {
    cairo_move_to(c, 98, 196);
    cairo_line_to(c, 98, 152);
    // Arches from the left jamb over the top to the right one, as y grows downwards.
    cairo_arc(c, 112, 152, 14, M_PI, 2 * M_PI);
    cairo_line_to(c, 126, 196);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, door, kOw * 0.9, kWoodInk,
                Linear(98, 0, 126, 0, {{0, Color::Rgb(0x7A4A28)}, {1, Color::Rgb(0x5A3018)}}));
  Circle(cr, 120, 174, 2);
  SetColor(cr, Color::Rgb(0xFFD34A));
  cairo_fill(cr);
  for (double x : {56.0, 144.0}) {
    // The glow is painted onto the wall first, and the frame and the pane follow on top, so the
    // light seems to come out of the window.
    Circle(cr, x + 12, 154, 24);
    Radial(x + 12, 154, 2, x + 12, 154, 24,
           {{0, kWarm.WithAlpha(0.45 * glow)}, {1, kWarm.WithAlpha(0)}})
        .Use(cr);
    cairo_fill(cr);
    RoundedRect(cr, x, 140, 24, 24, 3);
    SetColor(cr, kWoodInk);
    cairo_set_line_width(cr, 3);
    // The pane is filled over the inner half of this stroke, so 1.5 px of the frame remain around
    // it.
    cairo_stroke_preserve(cr);
    Radial(x + 12, 152, 2, x + 12, 152, 16,
           {{0, Color::Rgb(0xFFF4C0)}, {1, kWarm.Mix(Color::Rgb(0xFF9A3A), 1 - glow)}})
        .Use(cr);
    cairo_fill(cr);
    cairo_move_to(cr, x + 12, 140);
    cairo_line_to(cr, x + 12, 164);
    cairo_move_to(cr, x, 152);
    cairo_line_to(cr, x + 24, 152);
    SetColor(cr, kWoodInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The window's x is the seed, so the two sills get different snow. The cap extends 3 px past
    // the window on both sides.
    SnowCap(cr, x - 3, x + 27, 137, 4, static_cast<uint32_t>(x));
  }
  Drift(cr, 54, 198, 60, 10);
  Drift(cr, 176, 198, 50, 9);
}

}  // namespace

const std::vector<ObjectArt>& SnowObjects() {
  // The list is built on the first call and lives until the program ends, so callers can keep the
  // reference. The draw functions use fixed coordinates made for the size beside them: the lantern
  // stands at x = 40 in its 80 px. Changing a size does not scale the drawing.
  static const std::vector<ObjectArt> objects = {
      {"texCrystal", 96, 112, DrawCrystal},  {"texLantern", 80, 160, DrawLantern},
      {"texSnowman", 112, 160, DrawSnowman}, {"texPenguin", 96, 128, DrawPenguin},
      {"texIceHole", 192, 96, DrawIceHole},  {"texPine", 160, 224, DrawPine},
      {"texSeal", 160, 160, DrawSeal},       {"texIgloo", 192, 144, DrawIgloo},
      {"texCabin", 224, 208, DrawCabin},
  };
  return objects;
}

}  // namespace planets
