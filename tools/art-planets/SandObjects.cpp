// SPDX-License-Identifier: GPL-3.0-or-later
// The sand planet's objects: warm ochre dunes, turquoise water and desert camps.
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

// Outline width handed to OutlinedUnion at full size for main shapes and scaled by 0.8 or 0.9 for
// smaller parts such as logs, leaves and doors. The oasis has no OutlinedUnion call and gets its
// edges from slightly larger ellipses underneath, so changing this value leaves it as it is.
const double kOw = 2.4;
// Brown edge shared by the palm trunk, the tent, the pyramid and the camel's blanket. Shell, crab
// and camel fur bring their own darker tone of their body colour instead.
const Color kInk = Color::Rgb(0x5E3410);
// These greens are not the cactus's alone: the palm's fronds and the oasis's fringe use them too,
// so a change here recolours three objects.
const Color kCactus = Color::Rgb(0x5DB86A);
const Color kCactusLight = Color::Rgb(0xA6E890);
const Color kCactusDark = Color::Rgb(0x2F8450);
const Color kCactusInk = Color::Rgb(0x1F5234);
const Color kTurquoise = Color::Rgb(0x23BFB3);
const Color kTurquoiseLight = Color::Rgb(0x8FF2E6);
const Color kTurquoiseDark = Color::Rgb(0x0E8580);
const Color kWater = Color::Rgb(0x1FC2C8);

// Turns everything drawn afterwards around the point (x, y), which itself stays put. The change
// stays on cr, so the caller has to wrap the call and its drawing in cairo_save and cairo_restore.
void TurnAbout(cairo_t* cr, double x, double y, double degrees) {
  cairo_translate(cr, x, y);
  cairo_rotate(cr, Radians(degrees));
  cairo_translate(cr, -x, -y);
}

// A little heap of sand around a foot.
void SandHeap(cairo_t* cr, double cx, double y, double w, double h) {
  // The arguments are full width and height around the centre, so a heap at y 120 with w 50 and h
  // 8 reaches from y 116 to 124. Where it is painted after an object, it hides the foot.
  Ellipse(cr, cx, y, w / 2, h / 2);
  Linear(0, y - h / 2, 0, y + h / 2, {{0, Color::Rgb(0xFFE7B0)}, {1, Color::Rgb(0xE8B466)}})
      .Use(cr);
  cairo_fill(cr);
}

// Blades of length s fan out from one root, with angles measured from straight up: -40 leans left
// and 35 leans right. With s = 8 the first blade ends about 5.1 left of and 6.1 above the root.
// The round line cap stays set on cr afterwards.
void DryTuft(cairo_t* cr, double x, double y, double s) {
  for (double a : {-40.0, -15.0, 10.0, 35.0}) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + s * std::sin(Radians(a)), y - s * std::cos(Radians(a)));
  }
  SetColor(cr, Color::Rgb(0x8E8A3A));
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// ---------------------------------------------------------------------------------- seashell

void DrawShell(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  // It opens a little, shows its pearl with a gleam, and closes again.
  double open = Bump(f.u);
  GroundShadow(cr, 48, 70, 32, 6, t.shadow.a);
  SandHeap(cr, 48, 70, 66, 10);
  const Color shell = Color::Rgb(0xFFB4A2);
  const Color shellInk = Color::Rgb(0x9A4A3A);
  // The upper shell: a fan with ribs, hinged at its foot, lifting as it opens.
  cairo_save(cr);
  // The fan is drawn around its own foot at (0, 0). Fully open, the foot has risen from y 64 to 51
  // and the fan is squashed to 0.8 of its height, which reads as tilting back.
  cairo_translate(cr, 48, 64 - 13 * open);
  cairo_scale(cr, 1, 1 - 0.2 * open);
  auto fan = [](cairo_t* c) {
    cairo_move_to(c, -6, 0);
    cairo_line_to(c, -30, -8);
    for (int i = 0; i < 6; ++i) {
      // Six scallops share the 140 degrees from 200 to 340, where 270 points straight up. Each
      // covers 23.3 degrees: a is its start, b its middle, and the curve ends 11.7 degrees past b,
      // which is the next scallop's a. The first runs from 200 over 211.7 to 223.3. The control
      // point at radius 36 makes the bulge between ends at radius 32.
      double a = Radians(200 + i * 140.0 / 6);
      double b = Radians(200 + (i + 0.5) * 140.0 / 6);
      cairo_curve_to(c, 34 * std::cos(a), 34 * std::sin(a) - 6, 36 * std::cos(b),
                     36 * std::sin(b) - 6, 32 * std::cos(b + Radians(140.0 / 12)),
                     32 * std::sin(b + Radians(140.0 / 12)) - 6);
    }
    cairo_line_to(c, 6, 0);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, fan, kOw, shellInk,
                Radial(-8, -30, 2, 0, -12, 40,
                       {{0, Color::Rgb(0xFFF0E8)}, {0.5, shell}, {1, shell.Darker(0.2)}}));
  for (int i = 1; i < 6; ++i) {
    // Only the five inner borders between scallops get a rib, hence 1 to 5. They are gathered in
    // one path and stroked once, so the half-transparent ink does not darken where they meet at
    // the foot.
    double a = Radians(200 + i * 140.0 / 6);
    cairo_move_to(cr, 0, -2);
    cairo_line_to(cr, 30 * std::cos(a), 30 * std::sin(a) - 5);
  }
  SetColor(cr, shellInk.WithAlpha(0.4));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  Sheen(cr, -10, -26, 8, 3.5, -30, 0.6);
  cairo_restore(cr);
  // Inside, seen while it is open: the soft lining and the pearl.
  if (open > 0.05) {
    // The lining grows from a slit to 8 units of half height as the shell opens. It and the pearl
    // come after the upper shell and before the lower one, so the bowl covers their lower parts.
    Ellipse(cr, 48, 60, 26, 2 + 6 * open);
    SetColor(cr, Color::Rgb(0xE88A8A));
    cairo_fill(cr);
    // The pearl rises from y 61 to 56 when fully open. The sparkle at the end of this method
    // repeats the same expression to stay on it, so change both together.
    double py = 61 - 5 * open;
    // A disc of radius 7 under one of radius 6 leaves a rim one unit wide.
    Circle(cr, 48, py, 7);
    SetColor(cr, Color::Rgb(0x8A7AA8));
    cairo_fill(cr);
    Circle(cr, 48, py, 6);
    Radial(46, py - 2, 0, 48, py, 6, {{0, kWhite}, {1, Color::Rgb(0xDCD4F4)}}).Use(cr);
    cairo_fill(cr);
  }
  // The lower shell, a shallow bowl in front.
  auto bowl = [](cairo_t* c) {
    cairo_move_to(c, 18, 60);
    cairo_curve_to(c, 22, 76, 74, 76, 78, 60);
    cairo_curve_to(c, 62, 64, 34, 64, 18, 60);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, bowl, kOw, shellInk, Vertical(58, 74, shell.Lighter(0.3), shell.Darker(0.15)));
  for (double x : {32.0, 48.0, 64.0}) {
    cairo_move_to(cr, x, 64);
    // The grooves draw together towards the bottom: the one starting at x 32 ends at 38.4, the one
    // at 64 ends at 57.6, and the middle one stays upright.
    cairo_line_to(cr, 48 + (x - 48) * 0.6, 72);
  }
  SetColor(cr, shellInk.WithAlpha(0.35));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  if (open > 0.05) {
    // Size and opacity both follow the opening, and the threshold is the pearl's own, so the gleam
    // appears and goes together with it.
    DrawSparkle(cr, 53, 61 - 5 * open - 4, 4 + 9 * open, kWhite.WithAlpha(open));
  }
}

// ------------------------------------------------------------------------------------ cactus

void DrawCactus(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  // A shy wiggle and a blink.
  double b = Bump(f.u);
  // Two swings in one loop, dying away through the factor 1 - u. At u = 0.125 the lean is 4 *
  // 0.875 = 3.5 degrees; at u = 0 and u = 1 it is zero, so the loop closes without a jump.
  double wiggle = 4 * std::sin(4 * M_PI * f.u) * (1 - f.u);
  // The blink is tied to frame numbers, not to f.u, so it moves to another moment of the loop if
  // the number of frames changes.
  bool blink = f.index == 2 || f.index == 3;
  GroundShadow(cr, 48, 118, 28, 6, t.shadow.a);
  cairo_save(cr);
  // The pivot is the foot. Ribs, spines, face and flower are drawn before the restore and lean
  // with the body; shadow, sand and grass stay still.
  TurnAbout(cr, 48, 118, wiggle);
  auto body = [&](cairo_t* c) {
    // The pieces overlap on purpose. The trunk covers x 34 to 62, the left arm's crossbar reaches
    // in to 40 and the right one starts at 56, so the arms join the trunk without a gap.
    RoundedRect(c, 34, 28, 28, 94, 14);
    // Left arm up, right arm lower.
    RoundedRect(c, 14, 48, 12, 36, 6);
    RoundedRect(c, 14, 72, 26, 12, 6);
    RoundedRect(c, 70, 60, 12, 30, 6);
    RoundedRect(c, 56, 80, 26, 12, 6);
  };
  // One gradient spans both arms, from x 14 to 82, so the left arm is light and the right arm dark
  // instead of each piece being shaded for itself.
  OutlinedUnion(cr, body, kOw, kCactusInk,
                Linear(14, 0, 82, 0, {{0, kCactusLight}, {0.45, kCactus}, {1, kCactusDark}}));
  // Ribs and spines.
  for (double x : {42.0, 48.0, 54.0}) {
    cairo_move_to(cr, x, 36);
    cairo_line_to(cr, x, 116);
  }
  SetColor(cr, kCactusDark.WithAlpha(0.35));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  const double spines[][2] = {{36, 40}, {60, 50}, {35, 100}, {61, 108}, {18, 56}, {78, 68}};
  for (const auto& s : spines) {
    // Spines point away from the middle of the trunk. The entry {36, 40} gives two strokes, from
    // (36, 40) to (32, 38) and from (36, 44) to (32, 45).
    double dir = s[0] < 48 ? -1 : 1;
    cairo_move_to(cr, s[0], s[1]);
    cairo_line_to(cr, s[0] + dir * 4, s[1] - 2);
    cairo_move_to(cr, s[0], s[1] + 4);
    cairo_line_to(cr, s[0] + dir * 4, s[1] + 5);
  }
  SetColor(cr, Color::Rgb(0xFFF6D0));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  Sheen(cr, 41, 44, 3, 10, 0, 0.5);
  Eyes(cr, 48, 64, 12, 3.2, blink ? 0 : 1, Color::Rgb(0x1A3020));
  Smile(cr, 48, 72, 7, 1.6, Color::Rgb(0x1A3020));
  Cheeks(cr, 48, 70, 20, 3.4, 0.5);
  // A flower on top that opens wider in the middle of the wiggle.
  Blossom(cr, 48, 27, 7 + 1.5 * b, Color::Rgb(0xFF8FBF));
  cairo_restore(cr);
  // Painted after the restore, so the heap does not tilt, and it covers the foot of the leaning
  // trunk.
  SandHeap(cr, 48, 120, 50, 8);
  DryTuft(cr, 22, 122, 8);
}

// -------------------------------------------------------------------------------------- crab

void DrawCrab(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  const Color shell = Color::Rgb(0xFF8A4A);
  const Color shellInk = Color::Rgb(0x8A3212);
  // Added to the body, face, claws and upper leg ends but not to the feet, so the crab bobs on
  // legs that stay planted at y 86.
  double bob = 1.2 * Wave(f.u, 2);
  GroundShadow(cr, 64, 86, 40, 6, t.shadow.a);
  // Legs shuffle in two groups.
  for (double side : {-1.0, 1.0}) {
    for (int k = 0; k < 3; ++k) {
      // The legs of one side follow each other by a third of a cycle, and the right side runs half
      // a cycle apart from the left. Only the knee moves by this amount.
      double step = 2.5 * Wave(f.u, 2, k * 0.33 + (side > 0 ? 0.5 : 0));
      double x0 = 64 + side * (16 + k * 6), y0 = 70 + bob;
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x0 + side * 12, y0 + 2 + step);
      cairo_line_to(cr, x0 + side * 16, 86);
    }
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, shellInk);
  cairo_set_line_width(cr, 6.5);
  // The path is kept so that it can be stroked again: 6.5 units of ink under 3 of shell colour
  // leave an edge of 1.75 on both sides. All six legs are in one path, so no leg's ink crosses
  // another's fill.
  cairo_stroke_preserve(cr);
  SetColor(cr, shell.Darker(0.1));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Claws wave up and down, out of step, snapping as they rise.
  for (double side : {-1.0, 1.0}) {
    double phase = side < 0 ? 0 : 0.5;
    // Upward is negative y, so lift is subtracted below. The right claw runs half a cycle behind
    // the left one, and lift and snap share that phase to keep each claw's two movements in step.
    double lift = 6 * Wave(f.u, 1, phase);
    double snap = 0.5 + 0.5 * Wave(f.u, 2, phase);
    double cx = 64 + side * 40, cy = 40 - lift + bob;
    cairo_move_to(cr, 64 + side * 20, 62 + bob);
    // The arm ends at (cx, cy + 8), which is the point (0, 8) where the claw's own outline starts.
    // Move one and the other has to follow.
    cairo_curve_to(cr, 64 + side * 30, 58 + bob, cx - side * 4, cy + 16, cx, cy + 8);
    SetColor(cr, shellInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    SetColor(cr, shell);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Mirrors the left claw, so one shape serves both sides and its positive x points away from
    // the body.
    cairo_scale(cr, side, 1);
    auto claw = [&](cairo_t* c) {
      cairo_move_to(c, 0, 8);
      cairo_curve_to(c, -12, 6, -14, -10, -4, -14);
      // The notch between the pincers. At snap 0 it lies at y -4 and the claw gapes; at snap 1 it
      // has risen to -10 and the claw is nearly shut.
      cairo_line_to(c, 2, -4 - 6 * snap);
      cairo_line_to(c, 6, -2);
      cairo_curve_to(c, 10, 2, 8, 8, 0, 8);
      cairo_close_path(c);
    };
    OutlinedUnion(cr, claw, kOw, shellInk,
                  Lit(-2, 0, 12, shell.Lighter(0.45), shell, shell.Darker(0.2)));
    cairo_restore(cr);
  }
  // Body, eyes on stalks.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, 64 + side * 8, 56 + bob);
    cairo_line_to(cr, 64 + side * 11, 40 + bob);
  }
  SetColor(cr, shellInk);
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  SetColor(cr, shell);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // Drawn after legs, arms and stalks so that it covers their inner ends. The eyes follow later
  // and cover the tops of the stalks.
  auto body = [&](cairo_t* c) { Ellipse(c, 64, 66 + bob, 28, 17); };
  OutlinedUnion(cr, body, kOw, shellInk,
                Lit(64, 66 + bob, 28, shell.Lighter(0.5), shell, shell.Darker(0.22)));
  Ellipse(cr, 64, 74 + bob, 16, 6);
  SetColor(cr, Color::Rgb(0xFFE2C0, 0.8));
  cairo_fill(cr);
  Sheen(cr, 54, 58 + bob, 9, 4, -15, 0.6);
  for (double side : {-1.0, 1.0}) {
    double ex = 64 + side * 11, ey = 38 + bob;
    Circle(cr, ex, ey, 6);
    SetColor(cr, shellInk);
    cairo_fill(cr);
    Circle(cr, ex, ey, 4.6);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    // The pupils are shifted outwards on each side, while the glints below are both shifted left
    // by the same 0.9, as if lit from one direction.
    Circle(cr, ex + side * 0.8, ey + 0.6, 2.6);
    SetColor(cr, Color::Rgb(0x1A0E08));
    cairo_fill(cr);
    Circle(cr, ex + side * 0.8 - 0.9, ey - 0.4, 0.9);
    SetColor(cr, kWhite);
    cairo_fill(cr);
  }
  Smile(cr, 64, 68 + bob, 10, 1.8, shellInk);
  Cheeks(cr, 64, 68 + bob, 30, 4, 0.5);
}

// ---------------------------------------------------------------------------------- campfire

void DrawCampfire(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  GroundShadow(cr, 48, 116, 36, 7, t.shadow.a);
  // A warm glow on the sand.
  Ellipse(cr, 48, 112, 40, 10);
  // The glow's strength pulses around 0.45. The gradient has radius 40, the ellipse's half width,
  // so it fades out fully at the left and right ends.
  Radial(48, 112, 0, 48, 112, 40,
         {{0, Color::Rgb(0xFFB040, 0.45 + 0.1 * Wave(f.u, 3))}, {1, Color::Rgb(0xFFB040, 0)}})
      .Use(cr);
  cairo_fill(cr);
  // Painted before logs and flames, so the smoke rises from behind the fire.
  Smoke(cr, 50, 52, f.u, 7, Color::Rgb(0xD8D4D0, 0.7), 3, 0.9);
  // Crossed logs.
  for (double side : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, 48, 106);
    // Both logs share the centre (48, 106) and tilt 18 degrees in opposite directions, which makes
    // the cross.
    cairo_rotate(cr, side * Radians(18));
    auto log = [](cairo_t* c) { RoundedRect(c, -26, -5, 52, 10, 5); };
    OutlinedUnion(cr, log, kOw * 0.8, Color::Rgb(0x4A2A10),
                  Vertical(-5, 5, Color::Rgb(0xB87A44), Color::Rgb(0x7A4A20)));
    // Each log shows one cut end, on its own side. After the tilt both land at about y 113, which
    // is the lower and nearer end of the log.
    Circle(cr, side * 24, 0, 3.5);
    SetColor(cr, Color::Rgb(0xE8C08A));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Flames: three tongues flickering out of step.
  const double tongues[][4] = {{38, 16, 30, 0.0}, {58, 15, 28, 0.4}, {48, 20, 44, 0.7}};
  for (const auto& tg : tongues) {
    // Turns a wave around zero into a flicker between 0 and 1. The fourth number of a tongue is
    // its phase, and the tall middle tongue comes last so that it stands in front.
    double flick = 0.5 + 0.5 * Wave(f.u, 2, tg[3]);
    Flame(cr, tg[0], 104, tg[1], tg[2], flick);
  }
  // Sparks rising.
  for (int i = 0; i < 4; ++i) {
    // The four sparks are a quarter of a cycle apart, and fmod sends each back to the start: at u
    // = 0.9 the spark with i = 1 is at 0.15.
    double tt = std::fmod(f.u + i * 0.25, 1.0);
    double x = 48 + 10 * std::sin(i * 2.1 + tt * 5), y = 70 - tt * 44;
    // A spark shrinks from 2.4 to 0.6 while its opacity falls to zero, so its return from y 26 to
    // y 70 is not seen as a jump.
    Circle(cr, x, y, 1.8 * (1 - tt) + 0.6);
    SetColor(cr, Color::Rgb(0xFFD04A, 1 - tt));
    cairo_fill(cr);
  }
  // Stones around it.
  for (int i = 0; i < 7; ++i) {
    // Seven stones along the back, from 200 degrees down to about -20. Subtracting the sine puts
    // the stones near 90 degrees highest on the picture, thus farthest away.
    double a = Radians(200 - i * 36.7);
    double x = 48 + 34 * std::cos(a), y = 112 - 7 * std::sin(a);
    // By the formula both end stones would sit at about y 114.4, almost exactly under the outer
    // stones of the front row below. Lifting them to 110 keeps them visible.
    if (i == 0 || i == 6) y = 110;
    Ellipse(cr, x, y, 7.5, 5);
    SetColor(cr, Color::Rgb(0x5E4A3A));
    cairo_fill(cr);
    Ellipse(cr, x, y - 0.6, 6.2, 3.8);
    Radial(x - 2, y - 2, 0, x, y, 6, {{0, Color::Rgb(0xE0D0BC)}, {1, Color::Rgb(0xA8907A)}})
        .Use(cr);
    cairo_fill(cr);
  }
  for (int i = 0; i < 4; ++i) {
    // The front row goes from -20 to -161 degrees, so its y runs from about 114 to 118. It is
    // lighter and painted last because it is nearest.
    double a = Radians(-20 - i * 47);
    double x = 48 + 34 * std::cos(a), y = 112 - 7 * std::sin(a);
    Ellipse(cr, x, y, 7.5, 5);
    SetColor(cr, Color::Rgb(0x5E4A3A));
    cairo_fill(cr);
    Ellipse(cr, x, y - 0.6, 6.2, 3.8);
    Radial(x - 2, y - 2, 0, x, y, 6, {{0, Color::Rgb(0xF0E0CC)}, {1, Color::Rgb(0xB8A08A)}})
        .Use(cr);
    cairo_fill(cr);
  }
}

// -------------------------------------------------------------------------------------- palm

void DrawPalm(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  GroundShadow(cr, 72, 212, 38, 7, t.shadow.a);
  // The trunk leans and curves up to the crown.
  const double tx = 92, ty = 64;
  // Used twice, for the outlined trunk and for the clip that holds the bark rings, so the rings
  // follow when the shape changes.
  auto trunk = [&](cairo_t* c) {
    cairo_move_to(c, 60, 214);
    cairo_curve_to(c, 62, 160, 84, 110, tx - 5, ty + 4);
    cairo_line_to(c, tx + 7, ty + 6);
    cairo_curve_to(c, 98, 116, 80, 160, 82, 214);
    cairo_curve_to(c, 76, 218, 66, 218, 60, 214);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, trunk, kOw, kInk,
                Linear(60, 0, 96, 0, {{0, Color::Rgb(0xE0A868)}, {1, Color::Rgb(0xA86E34)}}));
  cairo_save(cr);
  trunk(cr);
  cairo_clip(cr);
  for (int i = 0; i < 11; ++i) {
    // The rings climb from y 206 to about 79, and x follows the trunk's lean: 70 at the bottom and
    // about 92 at the topmost ring. Each is wider than the trunk and relies on the clip to be cut
    // at its edge.
    double v = i / 11.0;
    double y = 206 - v * 140;
    double x = 70 + 18 * v * v + 8 * v;
    cairo_move_to(cr, x - 14, y + 3);
    cairo_curve_to(cr, x - 6, y - 3, x + 6, y - 3, x + 16, y + 2);
  }
  SetColor(cr, Color::Rgb(0x8A5424, 0.6));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Also ends the clip; without it coconuts and fronds would be cut to the trunk.
  cairo_restore(cr);
  // Coconuts under the crown.
  for (const auto& c : {std::pair{86.0, 74.0}, std::pair{97.0, 76.0}, std::pair{91.0, 82.0}}) {
    Circle(cr, c.first, c.second, 6.5);
    SetColor(cr, Color::Rgb(0x3A2210));
    cairo_fill(cr);
    Circle(cr, c.first, c.second, 5.2);
    Radial(c.first - 2, c.second - 2, 0, c.first, c.second, 5.2,
           {{0, Color::Rgb(0xA8743C)}, {1, Color::Rgb(0x6A4218)}})
        .Use(cr);
    cairo_fill(cr);
  }
  // Fronds: each hangs from the crown and sways on its own.
  const double fronds[][3] = {{162, 58, 0.0},  {-168, 68, 0.1}, {-136, 62, 0.2}, {-100, 48, 0.3},
                              {-70, 54, 0.45}, {-36, 64, 0.55}, {-4, 62, 0.7},   {26, 52, 0.85}};
  for (const auto& fr : fronds) {
    // The sway is 4 degrees either way, and the mirroring below tests the swayed angle. The
    // steepest fronds, at -100 and -70, stay clear of -90, so no leaf flips sides during the loop.
    // Keep that distance when adding one.
    double angle = fr[0] + 4 * Wave(f.u, 1, fr[2]);
    double len = fr[1];
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, Radians(angle));
    // Leaves bend towards the ground, whichever side they grow on.
    if (std::cos(Radians(angle)) < 0) cairo_scale(cr, 1, -1);
    auto leaf = [&](cairo_t* c) {
      cairo_move_to(c, 0, 0);
      // All points are fractions of the length, so long and short fronds have one shape. The tip
      // sits at 0.14 of the length on the positive y side, which the mirroring above makes the
      // lower side for left-hand fronds as well.
      cairo_curve_to(c, len * 0.3, -len * 0.22, len * 0.75, -len * 0.16, len, len * 0.14);
      cairo_curve_to(c, len * 0.7, len * 0.06, len * 0.3, len * 0.12, 0, 0);
      cairo_close_path(c);
    };
    OutlinedUnion(cr, leaf, kOw * 0.8, kCactusInk,
                  Linear(0, -len * 0.2, 0, len * 0.14, {{0, kCactusLight}, {1, kCactus}}));
    cairo_move_to(cr, 2, 0);
    cairo_curve_to(cr, len * 0.35, -len * 0.1, len * 0.7, -len * 0.06, len * 0.96, len * 0.12);
    SetColor(cr, kCactusDark.WithAlpha(0.55));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // Notches along the leaf's edge.
    for (double k = 0.3; k < 0.95; k += 0.16) {
      // Each notch slants from the upper part of the leaf towards the tip and gets shorter as k
      // grows. Five fit, at k = 0.3, 0.46, 0.62, 0.78 and 0.94.
      cairo_move_to(cr, len * k, -len * 0.12 * (1.2 - k) + len * 0.02);
      cairo_line_to(cr, len * (k + 0.05), len * 0.02 * k);
    }
    SetColor(cr, kCactusInk.WithAlpha(0.5));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // The hub goes on after the fronds to cover the point where they all meet.
  Circle(cr, tx, ty, 6);
  SetColor(cr, kCactusInk);
  cairo_fill(cr);
  Circle(cr, tx, ty, 4.6);
  SetColor(cr, kCactus);
  cairo_fill(cr);
  SandHeap(cr, 71, 214, 44, 8);
}

// ------------------------------------------------------------------------------------- oasis

void DrawOasis(cairo_t* cr, const Theme&, const FrameInfo& f) {
  const double cx = 112, cy = 70;
  // A sandy rim with a green fringe, then the turquoise water.
  Ellipse(cr, cx, cy + 2, 106, 32);
  SetColor(cr, Color::Rgb(0xC8903E, 0.35));
  cairo_fill(cr);
  // From here each ellipse lies on a larger one and leaves a ring showing: sand, a thin dark edge,
  // grass and finally water. The order is what makes the rings.
  Ellipse(cr, cx, cy, 104, 30);
  Vertical(cy - 30, cy + 30, Color::Rgb(0xFFEBB8), Color::Rgb(0xEDBA6A)).Use(cr);
  cairo_fill(cr);
  Ellipse(cr, cx, cy, 92, 24);
  SetColor(cr, kCactusInk);
  cairo_fill(cr);
  Ellipse(cr, cx, cy, 90, 22.5);
  Vertical(cy - 22, cy + 22, kCactusLight, kCactus).Use(cr);
  cairo_fill(cr);
  // One shape for the fill, the inner shadow and the clip, so all three agree on where the shore
  // is.
  auto water = [&](cairo_t* c) { Ellipse(c, cx, cy + 1, 80, 17); };
  water(cr);
  Linear(0, cy - 17, 0, cy + 18,
         {{0, Color::Rgb(0x0FA8B8)}, {0.55, kWater}, {1, Color::Rgb(0x7FEBE0)}})
      .Use(cr);
  cairo_fill(cr);
  art::InnerShadow(cr, water, 2, 0, 3, Color::Rgb(0x0A5A6A, 0.55));
  cairo_save(cr);
  water(cr);
  cairo_clip(cr);
  Ripples(cr, 92, cy + 3, 28, 6, f.u, kWhite.WithAlpha(0.75), 2);
  // Half a cycle behind the first set of ripples; fmod keeps the phase below 1, so u = 0.7 becomes
  // 0.2.
  Ripples(cr, 150, cy + 1, 20, 4.5, std::fmod(f.u + 0.5, 1.0), kWhite.WithAlpha(0.6), 2);
  // The sun's reflection shimmering.
  for (int i = 0; i < 3; ++i) {
    double w = 10 + 4 * Wave(f.u, 1, i * 0.3);
    Ellipse(cr, 124 + i * 6, cy - 8 + i * 4, w, 1.4);
    SetColor(cr, kWhite.WithAlpha(0.8));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Reeds and a flowering water lily.
  for (int i = 0; i < 5; ++i) {
    // Only the tip sways, the root stays at (x, 72). The term (i - 2) * 3 spreads the tips from 6
    // left to 6 right, and i % 2 makes the heights alternate between y 30 and 39.
    double x = 28 + i * 6, sway = 1.5 * Wave(f.u, 1, i * 0.2);
    cairo_move_to(cr, x, 72);
    QuadTo(cr, x + 1, 50, x + sway + (i - 2) * 3, 30 + (i % 2) * 9);
    SetColor(cr, kCactusInk);
    cairo_set_line_width(cr, 4.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Stroked reed by reed, not as one path, so each keeps its dark edge where it crosses the one
    // before.
    cairo_stroke_preserve(cr);
    SetColor(cr, Color::Rgb(0x7FD46A));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  }
  double bob = 1.2 * Wave(f.u, 1, 0.2);
  // Pad and flower use the same bob and so float as one. The stroke comes before the fill, which
  // covers its inner half and leaves 0.8 of the 1.6 units as an edge.
  Ellipse(cr, 164, cy + 4 + bob, 14, 5);
  SetColor(cr, kCactusInk);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke_preserve(cr);
  SetColor(cr, Color::Rgb(0x6FCB58));
  cairo_fill(cr);
  Blossom(cr, 162, cy + 1 + bob, 6, Color::Rgb(0xFFFFFF));
  // Stones on the rim.
  for (const auto& st : {std::pair{196.0, 60.0}, std::pair{206.0, 68.0}, std::pair{24.0, 88.0}}) {
    Ellipse(cr, st.first, st.second, 7, 5);
    SetColor(cr, Color::Rgb(0x7A5A3A));
    cairo_fill(cr);
    Ellipse(cr, st.first, st.second - 0.6, 5.8, 3.8);
    SetColor(cr, Color::Rgb(0xE8C89A));
    cairo_fill(cr);
  }
}

// -------------------------------------------------------------------------------------- tent

void DrawTent(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  GroundShadow(cr, 96, 148, 78, 9, t.shadow.a);
  const Color cloth = Color::Rgb(0xFFF2DA);
  // The pennant on the pole waves.
  cairo_move_to(cr, 96, 40);
  cairo_line_to(cr, 96, 8);
  SetColor(cr, kInk);
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  SetColor(cr, Color::Rgb(0xC89058));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  auto pennant = [&](cairo_t* c) {
    cairo_move_to(c, 97, 9);
    // The two points at x 97 are fixed to the pole. w2 moves the free end a quarter of a cycle
    // apart from w1, which bends the two edges, so the cloth seems to ripple outwards.
    double w1 = 3 * Wave(f.u, 1, 0.0), w2 = 4 * Wave(f.u, 1, 0.25);
    cairo_curve_to(c, 106, 8 + w1, 114, 10 - w1, 124, 14 + w2);
    cairo_curve_to(c, 114, 18 - w1, 106, 20 + w1, 97, 21);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, pennant, 1.8, kInk, Vertical(8, 22, Color::Rgb(0xFFC070), t.accent));
  // The tent: a curved roof over two walls, with turquoise stripes.
  auto tent = [](cairo_t* c) {
    cairo_move_to(c, 20, 146);
    cairo_curve_to(c, 40, 110, 70, 60, 96, 38);
    cairo_curve_to(c, 122, 60, 152, 110, 172, 146);
    cairo_curve_to(c, 130, 152, 62, 152, 20, 146);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, tent, kOw, kInk, Vertical(40, 150, cloth, Color::Rgb(0xF0D2A4)));
  cairo_save(cr);
  tent(cr);
  cairo_clip(cr);
  for (int i = -3; i <= 3; ++i) {
    // The middle stripe would run down behind the doorway, which is painted later.
    if (i == 0) continue;
    // Each stripe starts as a point at (96, 36) and is 10 wide at the bottom. For i = 2 it ends
    // between x 144 and 154. They run past the hem, and the clip trims them.
    double xb = 96 + i * 24;
    cairo_move_to(cr, 96, 36);
    cairo_curve_to(cr, 96 + i * 4, 70, xb - i * 2, 110, xb, 152);
    cairo_line_to(cr, xb + 10, 152);
    cairo_curve_to(cr, xb + 10 - i * 2, 110, 96 + i * 5 + 4, 70, 96, 36);
    cairo_close_path(cr);
  }
  SetColor(cr, kTurquoise.WithAlpha(0.85));
  cairo_fill(cr);
  // A band of little diamonds along the hem.
  RoundedRect(cr, 0, 128, 200, 8, 0);
  SetColor(cr, t.accent);
  cairo_fill(cr);
  for (double x = 14; x < 190; x += 14) {
    // Each diamond is 8 high and fills the band from y 128 to 136 exactly. The row is wider than
    // the tent and is cut by the clip.
    cairo_move_to(cr, x, 128);
    cairo_line_to(cr, x + 4, 132);
    cairo_line_to(cr, x, 136);
    cairo_line_to(cr, x - 4, 132);
    cairo_close_path(cr);
  }
  SetColor(cr, kWhite.WithAlpha(0.9));
  cairo_fill(cr);
  // The clip has to end here: the ropes and pegs reach x 6 and 186, outside the tent's 20 to 172.
  cairo_restore(cr);
  // The doorway, its flap lifting in the breeze.
  auto door = [](cairo_t* c) {
    cairo_move_to(c, 74, 148);
    cairo_curve_to(c, 80, 120, 88, 96, 96, 84);
    cairo_curve_to(c, 104, 96, 112, 120, 118, 148);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, door, kOw * 0.9, kInk,
                Vertical(84, 148, Color::Rgb(0x6A3A20), Color::Rgb(0x3A1E0E)));
  // Goes from 0 to 3 and never below zero, so the flap moves only one way from its resting
  // position.
  double lift = 3 * (0.5 + 0.5 * Wave(f.u));
  auto flap = [&](cairo_t* c) {
    cairo_move_to(c, 96, 84);
    // The same curve as the right edge of the doorway, which acts as the hinge; keep the two
    // equal. Only the loose edge uses lift: its lower corner moves from (100, 130) to (103, 121).
    cairo_curve_to(c, 104, 96, 112, 120, 118, 148);
    cairo_curve_to(c, 112, 146 - lift, 106, 140 - lift * 2, 100 + lift, 130 - lift * 3);
    cairo_curve_to(c, 98, 110, 97, 96, 96, 84);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, flap, kOw * 0.8, kInk, Vertical(84, 148, kTurquoiseLight, kTurquoise));
  // Glow from a lamp inside.
  Ellipse(cr, 90, 140, 10, 4);
  Radial(90, 140, 0, 90, 140, 12,
         {{0, Color::Rgb(0xFFC850, 0.7 + 0.2 * Wave(f.u, 2))}, {1, Color::Rgb(0xFFC850, 0)}})
      .Use(cr);
  cairo_fill(cr);
  Sheen(cr, 70, 80, 12, 5, -55, 0.45);
  // Pegs and ropes.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, 96 + side * 40, 90);
    cairo_line_to(cr, 96 + side * 90, 150);
    SetColor(cr, Color::Rgb(0x8A6A4A, 0.8));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // Two to the left of the rope's end with a width of 4, so the peg is centred on it.
    RoundedRect(cr, 96 + side * 90 - 2, 146, 4, 8, 1.5);
    SetColor(cr, kInk);
    cairo_fill(cr);
  }
}

// ------------------------------------------------------------------------------------- camel

void DrawCamel(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  // A blink, a chew and a swish of the tail, then back to rest.
  double b = Bump(f.u);
  bool blink = f.index == 3 || f.index == 4;
  // Two chews in a loop, scaled by b so that the mouth shares the rise and fall of the nod.
  double chew = std::sin(4 * M_PI * f.u) * b;
  const Color fur = Color::Rgb(0xE3A75E);
  const Color furLight = Color::Rgb(0xFFD9A0);
  const Color furDark = Color::Rgb(0xB87A3A);
  const Color furInk = Color::Rgb(0x6A3A14);
  GroundShadow(cr, 92, 164, 64, 8, t.shadow.a);
  // Far legs first, darker.
  for (double x : {62.0, 122.0}) {
    RoundedRect(cr, x, 112, 11, 52, 5);
    SetColor(cr, furInk);
    // The fill that follows hides the inner half of the stroke, so twice the width is needed to
    // leave an edge of kOw.
    cairo_set_line_width(cr, 2 * kOw);
    cairo_stroke_preserve(cr);
    SetColor(cr, furDark);
    cairo_fill(cr);
  }
  // Tail.
  cairo_save(cr);
  // Swings the tail and its tuft about the root at (46, 96). The body is painted later and
  // overlaps the root.
  TurnAbout(cr, 46, 96, -14 * std::sin(2 * M_PI * f.u) * b);
  cairo_move_to(cr, 46, 96);
  cairo_curve_to(cr, 38, 104, 36, 114, 38, 124);
  SetColor(cr, furInk);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  Ellipse(cr, 38, 126, 4, 6);
  SetColor(cr, Color::Rgb(0x7A4418));
  cairo_fill(cr);
  cairo_restore(cr);
  // Body with two humps, neck and head.
  double nod = 2 * b;
  auto body = [&](cairo_t* c) {
    cairo_move_to(c, 46, 118);
    cairo_curve_to(c, 38, 100, 46, 86, 58, 82);
    cairo_curve_to(c, 62, 58, 84, 56, 88, 76);
    cairo_curve_to(c, 94, 58, 116, 58, 118, 80);
    cairo_curve_to(c, 130, 84, 138, 96, 136, 118);
    cairo_curve_to(c, 110, 126, 72, 126, 46, 118);
    cairo_close_path(c);
    // Neck up to the head.
    cairo_move_to(c, 126, 96);
    // Only the upper end of the neck takes nod, so the neck stretches a little while its base
    // stays inside the body. Everything drawn on the head below has to add nod as well.
    cairo_curve_to(c, 140, 90, 146, 70, 148, 56 + nod);
    cairo_line_to(c, 162, 58 + nod);
    cairo_curve_to(c, 160, 80, 150, 104, 134, 112);
    cairo_close_path(c);
    // Starts a new subpath, because cairo_arc would otherwise draw a line from the current point
    // to the start of its curve.
    cairo_new_sub_path(c);
    Ellipse(c, 162, 54 + nod, 18, 12);
    cairo_new_sub_path(c);
    Ellipse(c, 174, 60 + nod, 10, 8);
  };
  OutlinedUnion(cr, body, kOw, furInk, Lit(96, 84, 70, furLight, fur, furDark));
  // Ears.
  Ellipse(cr, 152, 42 + nod, 4, 6);
  SetColor(cr, furInk);
  cairo_fill(cr);
  Ellipse(cr, 152, 43 + nod, 2.6, 4.4);
  SetColor(cr, furLight);
  cairo_fill(cr);
  // A turquoise saddle blanket with tassels between the humps.
  auto blanket = [](cairo_t* c) {
    cairo_move_to(c, 76, 80);
    cairo_curve_to(c, 84, 86, 94, 86, 100, 80);
    cairo_line_to(c, 108, 108);
    cairo_curve_to(c, 92, 114, 80, 114, 68, 108);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, blanket, kOw * 0.8, kInk, Vertical(80, 112, kTurquoiseLight, kTurquoise));
  cairo_move_to(cr, 71, 100);
  cairo_curve_to(cr, 82, 105, 94, 105, 105, 100);
  SetColor(cr, t.accent);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (double x = 72; x <= 104; x += 8) {
    // Five tassels, at x 72 to 104, just below the blanket's lower edge.
    Circle(cr, x, 113, 2.4);
    SetColor(cr, t.accent);
    cairo_fill(cr);
  }
  Sheen(cr, 72, 66, 8, 4, -40, 0.5);
  Sheen(cr, 104, 68, 7, 3.5, -40, 0.45);
  // Near legs with soft hooves.
  for (double x : {52.0, 110.0}) {
    // Near legs are painted after body and blanket and so stand in front. They are 10 and 12 units
    // left of the far pair, which keeps the far legs in view.
    auto leg = [&](cairo_t* c) {
      RoundedRect(c, x, 110, 13, 54, 6);
      cairo_new_sub_path(c);
      Ellipse(c, x + 6.5, 162, 9, 4.5);
    };
    OutlinedUnion(cr, leg, kOw, furInk, Vertical(110, 164, fur, furDark));
  }
  // Face: eye, nostril, a chewing mouth.
  Eyes(cr, 164, 50 + nod, 0, 3.2, blink ? 0 : 1, Color::Rgb(0x2A160A));
  cairo_move_to(cr, 156, 45 + nod);
  cairo_line_to(cr, 168, 43 + nod);
  SetColor(cr, furInk);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  Ellipse(cr, 179, 57 + nod, 1.8, 1.2);
  SetColor(cr, furInk);
  cairo_fill(cr);
  // The right corner of the mouth does not take chew; the left corner does, and the middle moves
  // 1.5 times as far, so the jaw seems to roll.
  cairo_move_to(cr, 170, 64 + nod + chew);
  cairo_curve_to(cr, 174, 67 + nod + chew * 1.5, 178, 66 + nod + chew, 181, 63 + nod);
  SetColor(cr, furInk);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  Cheeks(cr, 160, 58 + nod, 0, 4.5, 0.5);
}

// ----------------------------------------------------------------------------------- pyramid

void DrawPyramid(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  // A gleam runs over the golden tip and a sparkle flares on it.
  double b = Bump(f.u);
  GroundShadow(cr, 128, 180, 118, 10, t.shadow.a);
  const double apexX = 128, apexY = 22, baseY = 182;
  auto lit = [&](cairo_t* c) {
    // The lit face, the shaded face and the whole share the corners (16, 178), (150, 184) and
    // (240, 176). Change a corner in all three, and in the courses of stone below, which repeat
    // these numbers.
    cairo_move_to(c, apexX, apexY);
    cairo_line_to(c, 150, baseY + 2);
    cairo_line_to(c, 16, baseY - 4);
    cairo_close_path(c);
  };
  auto shade = [&](cairo_t* c) {
    cairo_move_to(c, apexX, apexY);
    cairo_line_to(c, 240, baseY - 6);
    cairo_line_to(c, 150, baseY + 2);
    cairo_close_path(c);
  };
  auto whole = [&](cairo_t* c) {
    cairo_move_to(c, apexX, apexY);
    cairo_line_to(c, 240, baseY - 6);
    cairo_line_to(c, 150, baseY + 2);
    cairo_line_to(c, 16, baseY - 4);
    cairo_close_path(c);
  };
  // The outline is made from the whole, not from the two faces, so no ink line runs down the ridge
  // between them.
  OutlinedUnion(cr, whole, kOw, kInk, Color::Rgb(0xF2C46C));
  lit(cr);
  Linear(16, 0, 150, 0, {{0, Color::Rgb(0xFFE3A0)}, {1, Color::Rgb(0xF5C872)}}).Use(cr);
  cairo_fill(cr);
  shade(cr);
  Linear(150, 0, 240, 0, {{0, Color::Rgb(0xD8984A)}, {1, Color::Rgb(0xC07E38)}}).Use(cr);
  cairo_fill(cr);
  // Courses of stone.
  cairo_save(cr);
  whole(cr);
  cairo_clip(cr);
  for (int i = 1; i < 8; ++i) {
    double v = i / 8.0;
    // Each course runs parallel to the base, at v of the way from the apex along the three edges.
    // For i = 4, v is 0.5 and the line goes from (72, 100) over the ridge at (139, 103) to (184,
    // 99).
    double xl = apexX + (16 - apexX) * v, xm = apexX + (150 - apexX) * v,
           xr = apexX + (240 - apexX) * v;
    double ym = apexY + (baseY + 2 - apexY) * v, yl = apexY + (baseY - 4 - apexY) * v,
           yr = apexY + (baseY - 6 - apexY) * v;
    cairo_move_to(cr, xl, yl);
    cairo_line_to(cr, xm, ym);
    cairo_line_to(cr, xr, yr);
    // Joints between blocks, offset row by row.
    for (double k = (i % 2) * 0.5 + 0.25; k < i * 2; k += 1) {
      // Only the lit face gets joints. Course i has 2 * i of them, so blocks keep one width:
      // course 1 is 16.75 wide with 2 joints, course 4 is 67 wide with 8, about 8.4 apart each
      // time. The half step on odd rows staggers them like brickwork.
      double s = k / (i * 2.0);
      double x = xl + (xm - xl) * s, yy = yl + (ym - yl) * s;
      cairo_move_to(cr, x, yy);
      // One eighth of the height, 20 units, brings the joint up to about the course above.
      cairo_line_to(cr, x + 1, yy - (baseY - apexY) / 8.0);
    }
  }
  // Lines and joints form a single path, so the transparent ink does not darken where they touch.
  SetColor(cr, Color::Rgb(0xA86A2A, 0.4));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_restore(cr);
  // A turquoise doorway.
  auto door = [](cairo_t* c) {
    cairo_move_to(c, 88, 180);
    cairo_line_to(c, 88, 158);
    // With y pointing down, going from pi to 2 * pi passes over the top, which gives the arch its
    // highest point at y 148.
    cairo_arc(c, 98, 158, 10, M_PI, 2 * M_PI);
    cairo_line_to(c, 108, 181);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, door, kOw * 0.8, kInk,
                Vertical(148, 181, kTurquoiseDark, Color::Rgb(0x0A4A4A)));
  // The golden capstone.
  auto cap = [&](cairo_t* c) {
    cairo_move_to(c, apexX, apexY);
    cairo_line_to(c, apexX + 19, apexY + 26);
    cairo_line_to(c, apexX + 3, apexY + 27);
    cairo_line_to(c, apexX - 17, apexY + 26);
    cairo_close_path(c);
  };
  OutlinedUnion(
      cr, cap, kOw * 0.9, Color::Rgb(0x7A4A08),
      Linear(apexX - 17, 0, apexX + 19, 0,
             {{0, Color::Rgb(0xFFF4A0)}, {0.5, Color::Rgb(0xFFD23A)}, {1, Color::Rgb(0xD89A18)}}));
  if (b > 0.02) {
    // The gleam slides down the lit face.
    cairo_save(cr);
    whole(cr);
    cairo_clip(cr);
    // The band starts at x -40 and ends at 160, leaning so that its foot is 70 left of its top.
    // The clip keeps it on the stone, and its opacity follows b.
    double g = -40 + 200 * f.u;
    cairo_move_to(cr, g, 0);
    cairo_line_to(cr, g + 18, 0);
    cairo_line_to(cr, g + 18 - 70, 200);
    cairo_line_to(cr, g - 70, 200);
    cairo_close_path(cr);
    SetColor(cr, kWhite.WithAlpha(0.35 * b));
    cairo_fill(cr);
    cairo_restore(cr);
    // Drawn after the clip has ended, so its rays may reach past the tip. The factor 2.5 gives it
    // full opacity from b = 0.4 on, well before the gleam peaks.
    DrawSparkle(cr, apexX, apexY + 2, 6 + 14 * b, kWhite.WithAlpha(std::min(1.0, 2.5 * b)));
  }
  SandHeap(cr, 40, 182, 50, 8);
  SandHeap(cr, 214, 178, 44, 7);
  DryTuft(cr, 232, 180, 9);
}

}  // namespace

// Lists the sand planet's drawings with resource name, width, height and the function that paints
// one frame. Those functions use fixed coordinates made for the sizes given here, for instance x
// 48 as the middle of the 96 wide shell, so a new size needs a redrawn object. The list is built
// on the first call and lives until the program ends, so the reference stays valid.
const std::vector<ObjectArt>& SandObjects() {
  static const std::vector<ObjectArt> objects = {
      {"texShell", 96, 80, DrawShell},       {"texCactus", 96, 128, DrawCactus},
      {"texCrab", 128, 96, DrawCrab},        {"texCampfire", 96, 128, DrawCampfire},
      {"texPalm", 160, 224, DrawPalm},       {"texOasis", 224, 112, DrawOasis},
      {"texTent", 192, 160, DrawTent},       {"texCamel", 192, 176, DrawCamel},
      {"texPyramid", 256, 192, DrawPyramid},
  };
  return objects;
}

}  // namespace planets
