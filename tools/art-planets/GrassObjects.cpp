// SPDX-License-Identifier: GPL-3.0-or-later
// The grass planet's objects: a warm, sunny meadow.
#include <cmath>

#include "tools/art-planets/Objects.h"

namespace planets {

using art::Circle;
using art::Ellipse;
using art::Linear;
using art::Radial;
using art::RoundedRect;
using art::SetColor;

namespace {

const Color kLeaf = Color::Rgb(0x5DBB3C);
const Color kLeafLight = Color::Rgb(0xA8EC6A);
const Color kLeafDark = Color::Rgb(0x2F7A22);
const Color kLeafInk = Color::Rgb(0x25581A);
const Color kWoodInk = Color::Rgb(0x4A2E14);
const double kOw = 2.4;  // outline width at full size

// Turns the drawing about (x, y) by degrees for the rest of a save/restore pair.
void TurnAbout(cairo_t* cr, double x, double y, double degrees) {
  // Cairo applies the last call first: points move so that (x, y) is the origin, turn there, and
  // move back. Hence (x, y) itself stays fixed. Positive degrees turn clockwise on the picture, as
  // y runs downwards.
  cairo_translate(cr, x, y);
  cairo_rotate(cr, Radians(degrees));
  cairo_translate(cr, -x, -y);
}

// Draws a leaf lying along the x axis from its base at (x, y), then turned by angleDeg: 0 points
// right, -90 straight up. Length 18 at -60 puts the tip 9 to the right and about 15.6 above the
// base.
void Leaf(cairo_t* cr, double x, double y, double len, double width, double angleDeg) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, Radians(angleDeg));
  // The shape is a callable that lays down a path on the context it is given. OutlinedUnion takes
  // it together with the colours, so the shape itself neither fills nor strokes.
  auto shape = [&](cairo_t* c) {
    cairo_move_to(c, 0, 0);
    cairo_curve_to(c, len * 0.3, -width, len * 0.8, -width * 0.8, len, 0);
    cairo_curve_to(c, len * 0.8, width * 0.6, len * 0.3, width * 0.7, 0, 0);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, shape, kOw * 0.8, kLeafInk, Vertical(-width, width, kLeafLight, kLeaf));
  cairo_move_to(cr, len * 0.1, 0);
  cairo_line_to(cr, len * 0.8, -width * 0.1);
  SetColor(cr, kLeafDark.WithAlpha(0.5));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Stem(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
  cairo_move_to(cr, x0, y0);
  // Both control points sit at mid height, each at the x of its own end, so the stem leaves and
  // arrives vertically and bends in an S between.
  cairo_curve_to(cr, x0, (y0 + y1) / 2, x1, (y0 + y1) / 2, x1, y1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, kLeafInk);
  cairo_set_line_width(cr, width + 2 * kOw * 0.8);
  // The path is kept for a second, narrower stroke on top: at width 3 the ink is 6.84 wide,
  // leaving 1.92 on each side.
  cairo_stroke_preserve(cr);
  SetColor(cr, kLeaf);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A clump of grass blades around (cx, y).
void GrassClump(cairo_t* cr, double cx, double y, double w, double h, double sway) {
  auto blades = [&](cairo_t* c) {
    for (int i = 0; i < 7; ++i) {
      // t runs from -0.5 at the left blade to 0.5 at the right. With w = 56 the right blade stands
      // 28 from cx and its tip leans another 14 outwards; sway shifts the tips alone, so the roots
      // stay put.
      double t = i / 6.0 - 0.5;
      double bx = cx + t * w;
      double tip = bx + t * w * 0.5 + sway;
      // The middle blade has the full height h, the outermost ones 0.6 + 0.4 * 0.2 = 0.68 of it.
      double bh = h * (0.6 + 0.4 * (1 - std::fabs(t) * 1.6));
      cairo_move_to(c, bx - 3, y);
      QuadTo(c, bx, y - bh * 0.5, tip, y - bh);
      QuadTo(c, bx + 1, y - bh * 0.45, bx + 3, y);
      cairo_close_path(c);
    }
  };
  OutlinedUnion(cr, blades, 1.4, kLeafInk, Vertical(y - h, y, kLeafLight, kLeaf));
}

// ------------------------------------------------------------------------------------ tulips

void Tulip(cairo_t* cr, double x, double y, double size, const Color& petal) {
  auto head = [&](cairo_t* c) {
    // The cup comes first, then a zigzag over three petal tips, the middle one tallest. The cup's
    // lowest point is 0.625 size below y, so a stem ending at (x, y) is covered by the head.
    cairo_move_to(c, x - size, y - size * 0.2);
    cairo_curve_to(c, x - size, y + size * 0.9, x + size, y + size * 0.9, x + size, y - size * 0.2);
    cairo_line_to(c, x + size * 0.85, y - size * 1.05);
    cairo_line_to(c, x + size * 0.4, y - size * 0.55);
    cairo_line_to(c, x, y - size * 1.2);
    cairo_line_to(c, x - size * 0.4, y - size * 0.55);
    cairo_line_to(c, x - size * 0.85, y - size * 1.05);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, head, kOw * 0.8, petal.Darker(0.55),
                Lit(x, y, size * 1.2, petal.Lighter(0.55), petal, petal.Darker(0.2)));
  cairo_move_to(cr, x, y - size * 0.9);
  cairo_curve_to(cr, x - size * 0.1, y - size * 0.2, x - size * 0.1, y + size * 0.3, x,
                 y + size * 0.6);
  SetColor(cr, petal.Darker(0.35).WithAlpha(0.5));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  Sheen(cr, x - size * 0.45, y - size * 0.1, size * 0.22, size * 0.45, 10, 0.7);
}

void DrawTulips(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  GroundShadow(cr, 48, 88, 32, 6, t.shadow.a);
  const struct {
    double x, h, size, offset;
    uint32_t petal;
  } tulips[] = {
      {30, 50, 9, 0.0, 0xFF7FB0}, {62, 44, 9, 0.33, 0xFFD23F}, {46, 62, 10, 0.66, 0xB98CFF}};
  // Later tulips cover earlier ones, so the tallest, in the middle, is last and in front.
  for (const auto& tp : tulips) {
    cairo_save(cr);
    // The pivot is the foot of the stem, so the flower tilts without sliding over the ground.
    TurnAbout(cr, tp.x + 2, 86, 5 * Wave(f.u, 1, tp.offset));
    Leaf(cr, tp.x + 2, 80, 18, 5, -60);
    Stem(cr, tp.x + 2, 86, tp.x, 86 - tp.h, 3);
    Tulip(cr, tp.x, 86 - tp.h, tp.size, Color::Rgb(tp.petal));
    cairo_restore(cr);
  }
  // Drawn last and without the tilt, to hide the feet of the stems at y 86.
  GrassClump(cr, 48, 90, 56, 16, 1.5 * Wave(f.u, 1, 0.2));
}

// ---------------------------------------------------------------------------------- mushroom

void DrawMushroom(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  // A happy hop: squash, stretch, and a blink in the middle of it.
  double b = Bump(f.u);
  // At f.u = 0.25 this is 1.075, a stretch; at 0.75 it is 0.975, a squash, weaker because of the
  // factor 1 - f.u. Both ends of the loop give 1, so the frames join up.
  double squash = 1 + 0.1 * std::sin(2 * M_PI * f.u) * (1 - f.u);
  // The negative half of the sine is cut to 0, so the mushroom leaves the ground in the first half
  // of the loop and settles in the second.
  double lift = 6 * std::max(0.0, std::sin(2 * M_PI * f.u));
  // Tied to frame numbers, not to f.u: another frame count moves the blink within the hop.
  bool blink = f.index == 3 || f.index == 4;
  // Outside the transform below, so the shadow keeps to the ground during the hop and only changes
  // its width.
  GroundShadow(cr, 48, 88, 26 - 5 * b, 5.5, t.shadow.a);
  cairo_save(cr);
  // From here the origin is the foot of the mushroom and up is negative y. At the height of the
  // hop the cap's top is near 89 - 6 - 76 * 0.989, about y 8, so little of the frame is left above
  // it.
  cairo_translate(cr, 48, 89 - lift);
  // Dividing the width by the root of squash makes a taller mushroom thinner: 1.075 gives scales
  // of about 0.887 across and 0.989 up.
  cairo_scale(cr, 0.92 / std::sqrt(squash), 0.92 * squash);
  const Color cap = Color::Rgb(0xFF8A4C);
  auto stem = [](cairo_t* c) {
    cairo_move_to(c, -14, 0);
    cairo_curve_to(c, -17, -14, -13, -28, -11, -36);
    cairo_line_to(c, 11, -36);
    cairo_curve_to(c, 13, -28, 17, -14, 14, 0);
    cairo_curve_to(c, 8, 3, -8, 3, -14, 0);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, stem, kOw, Color::Rgb(0x7A5230),
                Linear(-16, 0, 16, 0, {{0, Color::Rgb(0xFFFBEF)}, {1, Color::Rgb(0xF0D9B0)}}));
  Eyes(cr, 0, -20, 12, 3.4, blink ? 0 : 1, Color::Rgb(0x3A2414));
  Smile(cr, 0, -13, 7, 1.8, Color::Rgb(0x3A2414));
  Cheeks(cr, 0, -14, 20, 3.5);
  // The cap comes after the stem because its lower rim, which dips to about y -31.5 in the middle,
  // must cover the stem's flat top at -36.
  auto capShape = [](cairo_t* c) {
    cairo_move_to(c, -34, -36);
    cairo_curve_to(c, -36, -62, -16, -76, 0, -76);
    cairo_curve_to(c, 16, -76, 36, -62, 34, -36);
    cairo_curve_to(c, 20, -30, -20, -30, -34, -36);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, capShape, kOw, Color::Rgb(0x8A2E12),
                Lit(-4, -58, 36, Color::Rgb(0xFFC08A), cap, cap.Darker(0.2)));
  const double dots[][3] = {{-18, -54, 5}, {6, -64, 6}, {20, -48, 4.5}, {-4, -44, 3.5}};
  for (const auto& d : dots) {
    Ellipse(cr, d[0], d[1], d[2], d[2] * 0.8);
    SetColor(cr, Color::Rgb(0xFFF8EA));
    cairo_fill(cr);
  }
  Sheen(cr, -14, -64, 10, 4, -25, 0.6);
  cairo_restore(cr);
  GrassClump(cr, 36, 92, 18, 9, 0);
  GrassClump(cr, 64, 92, 16, 8, 0);
}

// -------------------------------------------------------------------------------- berry bush

void DrawBush(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  GroundShadow(cr, 64, 104, 50, 8, t.shadow.a);
  const double puffs[][4] = {{36, 80, 24, 0.0},
                             {64, 62, 32, 0.25},
                             {94, 78, 25, 0.5},
                             {50, 90, 20, 0.7},
                             {80, 90, 22, 0.9}};
  auto shape = [&](cairo_t* c) {
    for (const auto& p : puffs) {
      double dx = 1.6 * Wave(f.u, 1, p[3]), dy = 1.0 * Wave(f.u, 1, p[3] + 0.25);
      // Cairo joins a new arc to the current point with a line; starting a sub-path keeps the
      // puffs from being strung together.
      cairo_new_sub_path(c);
      Circle(c, p[0] + dx, p[1] + dy, p[2]);
    }
    // A block that does not move, from x 22 to 106, filling the gaps between the lower puffs.
    RoundedRect(c, 22, 84, 84, 20, 10);
  };
  OutlinedUnion(cr, shape, kOw, kLeafInk,
                Radial(50, 40, 4, 64, 80, 64, {{0, kLeafLight}, {0.6, kLeaf}, {1, kLeafDark}}));
  // Little leaf marks and the berries.
  const double marks[][2] = {{46, 64}, {74, 52}, {88, 70}, {34, 84}, {62, 84}};
  for (const auto& m : marks) {
    cairo_move_to(cr, m[0] - 4, m[1] + 2);
    QuadTo(cr, m[0], m[1] - 2, m[0] + 4, m[1] + 2);
    SetColor(cr, kLeafDark.WithAlpha(0.5));
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // The third value is the phase. Berries of one cluster share it, so the cluster moves as one.
  const double berries[][3] = {{40, 72, 0.1}, {47, 77, 0.1}, {70, 66, 0.4}, {77, 70, 0.4},
                               {72, 74, 0.4}, {96, 82, 0.7}, {56, 94, 0.8}, {88, 96, 0.3}};
  for (const auto& b : berries) {
    double dx = 1.6 * Wave(f.u, 1, b[2]);
    Circle(cr, b[0] + dx, b[1], 4.6);
    SetColor(cr, Color::Rgb(0x24306A));
    cairo_fill(cr);
    Circle(cr, b[0] + dx, b[1], 3.4);
    Radial(b[0] + dx - 1.2, b[1] - 1.2, 0, b[0] + dx, b[1], 3.4,
           {{0, Color::Rgb(0x9EB6FF)}, {1, Color::Rgb(0x4A5FD0)}})
        .Use(cr);
    cairo_fill(cr);
    Circle(cr, b[0] + dx - 1.2, b[1] - 1.3, 1);
    SetColor(cr, kWhite.WithAlpha(0.9));
    cairo_fill(cr);
  }
  Blossom(cr, 58, 48, 5, Color::Rgb(0xFFFFFF));
  Blossom(cr, 100, 66, 4, Color::Rgb(0xFFB3D1));
  Sheen(cr, 54, 42, 12, 5, -20, 0.45);
}

// --------------------------------------------------------------------------------- sunflower

void DrawSunflower(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  GroundShadow(cr, 48, 152, 22, 5, t.shadow.a);
  double sway = 3.5 * Wave(f.u);
  cairo_save(cr);
  TurnAbout(cr, 48, 152, sway);
  Stem(cr, 48, 152, 50, 58, 5);
  // The two leaves take sway with opposite signs because they point to opposite sides: a positive
  // sway lowers both against the stem, a negative one raises both.
  Leaf(cr, 49, 118, 26, 8, -28 + sway);
  Leaf(cr, 48, 100, 24, 7, 205 - sway);
  // The head nods a little behind the stem's sway.
  double cx = 50, cy = 48;
  cairo_save(cr);
  // The pivot, (50, 58), is where the stem ends, so the head stays attached. This turn is added to
  // the stem's, as it is nested inside the same saved state.
  TurnAbout(cr, cx, cy + 10, 2.5 * Wave(f.u, 1, -0.15));
  auto petals = [&](cairo_t* c) {
    for (int i = 0; i < 14; ++i) {
      // Petals are 2 pi / 14 apart, about 25.7 degrees. Each spans 12 to 36 from the centre, and
      // the disc of radius 16 drawn later hides the inner ends.
      double a = i * 2 * M_PI / 14;
      cairo_save(c);
      cairo_translate(c, cx, cy);
      cairo_rotate(c, a);
      cairo_new_sub_path(c);
      Ellipse(c, 0, -24, 6.5, 12);
      // Points are fixed on the page as they join the path, so undoing the transform here leaves
      // the petal where it is.
      cairo_restore(c);
    }
  };
  OutlinedUnion(
      cr, petals, kOw * 0.8, Color::Rgb(0x9A5A08),
      Radial(cx, cy, 12, cx, cy, 36, {{0, Color::Rgb(0xFFB321)}, {1, Color::Rgb(0xFFE45A)}}));
  Circle(cr, cx, cy, 16);
  SetColor(cr, Color::Rgb(0x4A2A10));
  cairo_fill(cr);
  Circle(cr, cx, cy, 14);
  Radial(cx - 4, cy - 4, 0, cx, cy, 14, {{0, Color::Rgb(0xB07030)}, {1, Color::Rgb(0x7A4418)}})
      .Use(cr);
  cairo_fill(cr);
  for (int i = 0; i < 18; ++i) {
    // Steps of about 137.5 degrees with a radius growing as a square root spread the seeds evenly.
    // The last one lies at 3 + 9.5 * sqrt(17/18), about 12.2, inside the inner disc of 14.
    double a = i * 2.39996, r = 3 + 9.5 * std::sqrt(i / 18.0);
    Circle(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, 0.9);
    SetColor(cr, Color::Rgb(0x4A2A10, 0.6));
    cairo_fill(cr);
  }
  Eyes(cr, cx, cy - 2, 10, 2.4, 1, Color::Rgb(0x2A160A));
  Smile(cr, cx, cy + 4, 7, 1.6, Color::Rgb(0x2A160A));
  Cheeks(cr, cx, cy + 3, 17, 3);
  cairo_restore(cr);
  cairo_restore(cr);
  GrassClump(cr, 48, 156, 26, 12, 1.2 * Wave(f.u, 1, 0.3));
}

// -------------------------------------------------------------------------------------- pond

void DrawPond(cairo_t* cr, const Theme&, const FrameInfo& f) {
  const double cx = 96, cy = 62;
  // The grassy bank, the water, ripples, a lily pad that bobs and a sparkle that wanders.
  Ellipse(cr, cx, cy + 3, 90, 28);
  SetColor(cr, Color::Rgb(0x2F7A22, 0.35));
  cairo_fill(cr);
  // The ellipses shrink from a half width of 90 to 86, 83 and 74, and each paints over the last,
  // so what stays visible is a soft shadow, an ink rim, the grass and the water.
  Ellipse(cr, cx, cy, 86, 25);
  SetColor(cr, kLeafInk);
  cairo_fill(cr);
  Ellipse(cr, cx, cy, 83, 22.5);
  Vertical(cy - 22, cy + 22, kLeafLight, kLeaf).Use(cr);
  cairo_fill(cr);
  auto water = [&](cairo_t* c) { Ellipse(c, cx, cy + 1, 74, 18); };
  water(cr);
  Linear(0, cy - 18, 0, cy + 19,
         {{0, Color::Rgb(0x2A9FE0)}, {0.6, Color::Rgb(0x4CC3F2)}, {1, Color::Rgb(0x8EE0FA)}})
      .Use(cr);
  cairo_fill(cr);
  art::InnerShadow(cr, water, 2, 0, 3, Color::Rgb(0x145A8A, 0.6));
  cairo_save(cr);
  water(cr);
  cairo_clip(cr);
  Ripples(cr, 70, cy + 2, 26, 6, f.u, kWhite.WithAlpha(0.75), 2);
  // Half a loop away from the first set; fmod wraps the sum back below 1, so 0.7 becomes 0.2.
  Ripples(cr, 132, cy + 5, 18, 4, std::fmod(f.u + 0.5, 1.0), kWhite.WithAlpha(0.6), 2);
  // The glint slides along and fades at both ends, so the loop does not jump.
  double glint = f.u * 60;
  Ellipse(cr, 60 + glint, cy - 9, 9, 1.6);
  // Opacity is 0 at the start, 0.9 half way and 0 again at the end, so the glint's jump from x 120
  // back to 60 is not seen.
  SetColor(cr, kWhite.WithAlpha(0.9 * std::sin(M_PI * f.u)));
  cairo_fill(cr);
  cairo_restore(cr);
  // Lily pad with a flower.
  double bob = 1.2 * Wave(f.u, 1, 0.1);
  double px = 118, py = cy - 2 + bob;
  cairo_move_to(cr, px, py);
  cairo_arc(cr, px, py, 14, Radians(-20), Radians(330));
  cairo_close_path(cr);
  // The y axis is flattened to 0.45 about py, so the round pad is seen at a slant. Restoring
  // before the stroke keeps the pen itself round, with an even line of 1.6.
  cairo_save(cr);
  cairo_translate(cr, 0, py);
  cairo_scale(cr, 1, 0.45);
  cairo_translate(cr, 0, -py);
  cairo_new_path(cr);
  cairo_move_to(cr, px, py);
  // The arc sweeps 340 degrees; the lines to and from the centre cut out a notch of 20 degrees.
  cairo_arc(cr, px, py, 14, Radians(-20), Radians(320));
  cairo_close_path(cr);
  cairo_restore(cr);
  SetColor(cr, kLeafInk);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke_preserve(cr);
  SetColor(cr, Color::Rgb(0x6FCB48));
  cairo_fill(cr);
  Blossom(cr, px - 2, py - 4, 6, Color::Rgb(0xFF9CC8));
  // Stones and reeds on the bank.
  const double stones[][3] = {{24, 70, 7}, {34, 76, 5}, {168, 58, 6}, {160, 72, 8}};
  for (const auto& st : stones) {
    Ellipse(cr, st[0], st[1], st[2], st[2] * 0.7);
    SetColor(cr, Color::Rgb(0x5A5A50));
    cairo_fill(cr);
    // This one is 1.2 smaller and half a pixel higher, which makes the dark rim thicker below,
    // 1.7, than above, 0.7.
    Ellipse(cr, st[0], st[1] - 0.5, st[2] - 1.2, st[2] * 0.7 - 1.2);
    Radial(st[0] - 2, st[1] - 2, 0, st[0], st[1], st[2],
           {{0, Color::Rgb(0xE8E4D8)}, {1, Color::Rgb(0xA8A292)}})
        .Use(cr);
    cairo_fill(cr);
  }
  for (int i = 0; i < 4; ++i) {
    double x = 150 + i * 6, sway = 1.5 * Wave(f.u, 1, i * 0.2);
    cairo_move_to(cr, x, 60);
    // The tips fan out by -4.5, -1.5, 1.5 and 4.5 and alternate between y 22 and 30; the feet at y
    // 60 do not move.
    QuadTo(cr, x + 1, 40, x + sway + (i - 1.5) * 3, 22 + (i % 2) * 8);
    SetColor(cr, kLeafInk);
    cairo_set_line_width(cr, 4.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    SetColor(cr, Color::Rgb(0x7FCB4A));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  }
  // A bulrush head.
  RoundedRect(cr, 156 + 1.5 * Wave(f.u, 1, 0.4) - 3, 26, 6, 14, 3);
  SetColor(cr, Color::Rgb(0x5A3418));
  cairo_fill(cr);
}

// -------------------------------------------------------------------------------- apple tree

void DrawTree(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  GroundShadow(cr, 80, 182, 46, 8, t.shadow.a);
  auto trunk = [](cairo_t* c) {
    cairo_move_to(c, 66, 184);
    cairo_curve_to(c, 72, 160, 72, 130, 70, 100);
    cairo_line_to(c, 90, 100);
    cairo_curve_to(c, 88, 130, 88, 160, 96, 184);
    cairo_curve_to(c, 86, 188, 76, 188, 66, 184);
    cairo_close_path(c);
    // A branch to the right.
    cairo_move_to(c, 86, 128);
    cairo_curve_to(c, 96, 120, 104, 112, 110, 100);
    cairo_line_to(c, 116, 104);
    cairo_curve_to(c, 108, 120, 98, 132, 88, 140);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, trunk, kOw, kWoodInk,
                Linear(66, 0, 96, 0, {{0, Color::Rgb(0xC08A50)}, {1, Color::Rgb(0x8A5828)}}));
  cairo_move_to(cr, 78, 176);
  cairo_curve_to(cr, 80, 160, 78, 150, 80, 140);
  SetColor(cr, Color::Rgb(0x6A4020, 0.5));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // The crown turns a little about the top of the trunk, each puff a little on its own.
  cairo_save(cr);
  // The pivot lies below the trunk's top at y 100, in the part the crown covers, so the seam does
  // not show. Everything up to the matching restore, apples included, turns along.
  TurnAbout(cr, 80, 112, 2.2 * Wave(f.u));
  const double puffs[][4] = {{80, 44, 38, 0.0},  {44, 72, 30, 0.15},   {116, 68, 32, 0.3},
                             {60, 100, 26, 0.5}, {102, 100, 27, 0.65}, {80, 84, 34, 0.8}};
  auto crown = [&](cairo_t* c) {
    for (const auto& p : puffs) {
      cairo_new_sub_path(c);
      Circle(c, p[0] + 1.2 * Wave(f.u, 1, p[3]), p[1] + 0.8 * Wave(f.u, 1, p[3] + 0.3), p[2]);
    }
  };
  OutlinedUnion(cr, crown, kOw, kLeafInk,
                Radial(60, 30, 6, 80, 76, 80, {{0, kLeafLight}, {0.55, kLeaf}, {1, kLeafDark}}));
  // Shade under the top puffs gives the crown some volume.
  cairo_save(cr);
  crown(cr);
  // Without the clip the lowest shade would spill below the leaves onto the trunk.
  cairo_clip(cr);
  for (const auto& p : {std::pair{50.0, 96.0}, std::pair{108.0, 92.0}, std::pair{80.0, 112.0}}) {
    Ellipse(cr, p.first, p.second, 26, 12);
    SetColor(cr, kLeafDark.WithAlpha(0.25));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  Sheen(cr, 66, 26, 16, 7, -20, 0.5);
  Sheen(cr, 34, 62, 9, 5, -30, 0.35);
  const double apples[][2] = {{56, 62}, {100, 48}, {118, 84}, {74, 92}, {44, 94}, {96, 108}};
  for (int i = 0; i < 6; ++i) {
    double x = apples[i][0], y = apples[i][1];
    Color body = i % 3 == 1 ? Color::Rgb(0xFFD23F) : Color::Rgb(0xFF5A4E);
    Circle(cr, x, y, 6.2);
    SetColor(cr, body.Darker(0.55));
    cairo_fill(cr);
    Circle(cr, x, y, 5);
    Radial(x - 1.8, y - 1.8, 0, x, y, 5, {{0, body.Lighter(0.5)}, {1, body}}).Use(cr);
    cairo_fill(cr);
    Circle(cr, x - 1.8, y - 2, 1.3);
    SetColor(cr, kWhite.WithAlpha(0.9));
    cairo_fill(cr);
    Leaf(cr, x + 1, y - 5, 6, 2.2, -50);
  }
  cairo_restore(cr);
  GrassClump(cr, 70, 188, 22, 10, 0.8 * Wave(f.u, 1, 0.2));
  GrassClump(cr, 96, 188, 18, 9, 0.8 * Wave(f.u, 1, 0.5));
}

// ----------------------------------------------------------------------------------- beehive

void Bee(cairo_t* cr, double x, double y, double dir, double flap) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // dir is 1 or -1 and mirrors the bee, which is drawn facing right with its eye at x 4. It must
  // not be 0, which cairo refuses as a scale.
  cairo_scale(cr, dir, 1);
  // Wings first, so the body sits in front.
  for (double dx : {-2.0, 2.5}) {
    cairo_save(cr);
    cairo_translate(cr, dx, -4);
    // flap is 0 or 1. The rear wing goes from -28 to -3 degrees and the front one from -10 to 15,
    // so they beat together.
    cairo_rotate(cr, Radians(-20 + 25 * flap + dx * 4));
    Ellipse(cr, 0, -3.5, 3, 4.5);
    cairo_restore(cr);
    SetColor(cr, Color::Rgb(0x5A80A8, 0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke_preserve(cr);
    SetColor(cr, Color::Rgb(0xEAF8FF, 0.85));
    cairo_fill(cr);
  }
  Ellipse(cr, 0, 0, 6.5, 4.8);
  SetColor(cr, Color::Rgb(0x3A2410));
  cairo_fill(cr);
  Ellipse(cr, 0, 0, 5.2, 3.6);
  SetColor(cr, Color::Rgb(0xFFCF30));
  cairo_fill(cr);
  for (double sx : {-1.5, 1.8}) {
    cairo_rectangle(cr, sx - 0.9, -3.6, 1.8, 7.2);
    SetColor(cr, Color::Rgb(0x3A2410));
    cairo_fill(cr);
  }
  Circle(cr, 4, -1, 0.9);
  SetColor(cr, Color::Rgb(0x1A1008));
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawBeehive(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  GroundShadow(cr, 64, 136, 32, 6, t.shadow.a);
  // A post with a little roof board, and the skep on it.
  auto post = [](cairo_t* c) {
    RoundedRect(c, 58, 98, 12, 40, 3);
    RoundedRect(c, 34, 92, 60, 9, 4);
  };
  OutlinedUnion(cr, post, kOw, kWoodInk,
                Linear(0, 92, 0, 138, {{0, Color::Rgb(0xC89058)}, {1, Color::Rgb(0x8A5A2C)}}));
  const Color straw = Color::Rgb(0xF5C04A);
  auto skep = [](cairo_t* c) {
    cairo_move_to(c, 34, 92);
    cairo_curve_to(c, 28, 60, 42, 28, 64, 28);
    cairo_curve_to(c, 86, 28, 100, 60, 94, 92);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, skep, kOw, Color::Rgb(0x7A4A10),
                Lit(58, 58, 36, Color::Rgb(0xFFE9A0), straw, straw.Darker(0.22)));
  cairo_save(cr);
  skep(cr);
  cairo_clip(cr);
  for (double y = 40; y < 92; y += 10) {
    cairo_move_to(cr, 20, y);
    cairo_curve_to(cr, 40, y + 4, 88, y + 4, 108, y);
    SetColor(cr, Color::Rgb(0xB07818, 0.65));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  Sheen(cr, 50, 42, 9, 5, -30, 0.55);
  // The door, with a drop of honey.
  Ellipse(cr, 64, 82, 9, 7);
  SetColor(cr, Color::Rgb(0x3A2008));
  cairo_fill(cr);
  Ellipse(cr, 64, 84, 6, 3.5);
  SetColor(cr, Color::Rgb(0x6A3A10));
  cairo_fill(cr);
  Ellipse(cr, 74, 93, 3, 4);
  SetColor(cr, Color::Rgb(0xFFA420));
  cairo_fill(cr);
  // Three bees on one loop around the hive, a dotted trail behind each.
  for (int i = 0; i < 3; ++i) {
    // The bees are a third of a loop apart, and the angle grows by 2 pi over the animation, so the
    // last frame leads into the first.
    double a = 2 * M_PI * (f.u + i / 3.0);
    double bx = 64 + 44 * std::cos(a), by = 52 + 18 * std::sin(a) - 6 * std::sin(2 * a);
    // The sign of -sin(a) is the direction in which x is changing. Zero counts as rightward, so
    // Bee is not given a scale of 0.
    double dir = -std::sin(a) >= 0 ? 1 : -1;
    for (int k = 1; k <= 3; ++k) {
      // Each dot is a point of the bee's own path, 0.22 radians further back; the opacity falls
      // through 0.3, 0.2 and 0.1.
      double ta = a - k * 0.22;
      Circle(cr, 64 + 44 * std::cos(ta), 52 + 18 * std::sin(ta) - 6 * std::sin(2 * ta), 1);
      SetColor(cr, Color::Rgb(0x7A4A10, 0.4 - k * 0.1));
      cairo_fill(cr);
    }
    // The wings change pose each frame, with bees 0 and 2 beating against bee 1. An even frame
    // count keeps the beat going across the end of the loop; an odd one shows the same pose twice
    // there.
    Bee(cr, bx, by, dir, (f.index + i) % 2);
  }
}

// ----------------------------------------------------------------------------------- cottage

void DrawCottage(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  // Only the smoke depends on f; the house is the same in every frame.
  GroundShadow(cr, 96, 180, 70, 9, t.shadow.a);
  const Color ink = Color::Rgb(0x5A3A1A);
  // Chimney behind the roof, smoke rising from it.
  Smoke(cr, 134, 46, f.u, 11, Color::Rgb(0xE4EAF0, 0.95), 3);
  auto chimney = [](cairo_t* c) { RoundedRect(c, 124, 44, 22, 50, 3); };
  OutlinedUnion(cr, chimney, kOw, ink,
                Linear(124, 0, 146, 0, {{0, Color::Rgb(0xD8826A)}, {1, Color::Rgb(0xA85A48)}}));
  RoundedRect(cr, 120, 40, 30, 9, 3);
  SetColor(cr, ink);
  cairo_set_line_width(cr, 2 * kOw);
  cairo_stroke_preserve(cr);
  SetColor(cr, Color::Rgb(0xB86A56));
  cairo_fill(cr);
  // The paint order matters: chimney, walls, then roof, which hides the chimney's foot and the top
  // of the walls.
  auto walls = [](cairo_t* c) { RoundedRect(c, 38, 104, 116, 78, 6); };
  OutlinedUnion(cr, walls, kOw, ink,
                Linear(0, 104, 0, 182, {{0, Color::Rgb(0xFFF6E2)}, {1, Color::Rgb(0xF0D6A8)}}));
  // Timber beams.
  for (double x : {40.0, 96.0, 152.0}) {
    cairo_move_to(cr, x, 108);
    cairo_line_to(cr, x, 180);
  }
  SetColor(cr, Color::Rgb(0xA8703C, 0.8));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  auto roof = [](cairo_t* c) {
    cairo_move_to(c, 24, 112);
    cairo_curve_to(c, 40, 96, 80, 56, 96, 46);
    cairo_curve_to(c, 112, 56, 152, 96, 168, 112);
    cairo_curve_to(c, 150, 118, 42, 118, 24, 112);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, roof, kOw, Color::Rgb(0x7A2318),
                Linear(0, 46, 0, 118, {{0, Color::Rgb(0xFF8A66)}, {1, Color::Rgb(0xDE4A3A)}}));
  cairo_save(cr);
  roof(cr);
  cairo_clip(cr);
  for (double y = 66; y < 118; y += 12) {
    // fmod gives 18 for y = 66 and 6 for y = 78, so the rows start at x 38 and 26 in turn. They
    // are 12 apart, half a tile, which staggers the tiles.
    for (double x = 20 + std::fmod(y, 24); x < 176; x += 24) {
      cairo_move_to(cr, x - 10, y);
      cairo_curve_to(cr, x - 6, y + 6, x + 6, y + 6, x + 10, y);
    }
  }
  SetColor(cr, Color::Rgb(0xA82E22, 0.45));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_restore(cr);
  Sheen(cr, 74, 68, 18, 5, -40, 0.4);
  // A round attic window.
  Circle(cr, 96, 84, 9);
  SetColor(cr, ink);
  cairo_fill(cr);
  Circle(cr, 96, 84, 7);
  SetColor(cr, Color::Rgb(0xFFE38A));
  cairo_fill(cr);
  // Door.
  auto door = [](cairo_t* c) {
    cairo_move_to(c, 84, 182);
    cairo_line_to(c, 84, 140);
    cairo_arc(c, 96, 140, 12, M_PI, 2 * M_PI);
    cairo_line_to(c, 108, 182);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, door, kOw * 0.9, ink,
                Linear(84, 0, 108, 0, {{0, Color::Rgb(0xB87840)}, {1, Color::Rgb(0x8A5228)}}));
  Circle(cr, 103, 162, 1.8);
  SetColor(cr, Color::Rgb(0xFFD34A));
  cairo_fill(cr);
  // Windows with warm light and flower boxes.
  for (double x : {52.0, 122.0}) {
    RoundedRect(cr, x, 128, 20, 20, 3);
    SetColor(cr, ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke_preserve(cr);
    Linear(0, 128, 0, 148, {{0, Color::Rgb(0xBFEFFF)}, {1, Color::Rgb(0x6FC8F0)}}).Use(cr);
    cairo_fill(cr);
    cairo_move_to(cr, x + 10, 128);
    cairo_line_to(cr, x + 10, 148);
    cairo_move_to(cr, x, 138);
    cairo_line_to(cr, x + 20, 138);
    SetColor(cr, ink);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    RoundedRect(cr, x - 3, 148, 26, 6, 2);
    SetColor(cr, ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    SetColor(cr, Color::Rgb(0xA8703C));
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
      Blossom(cr, x + 3 + k * 7, 146, 3.4, Color::Rgb(k == 1 ? 0xFFE066 : 0xFF8FBF));
    }
  }
  GrassClump(cr, 44, 186, 20, 10, 0);
  GrassClump(cr, 150, 186, 20, 10, 0);
}

// ---------------------------------------------------------------------------------- windmill

void DrawWindmill(cairo_t* cr, const Theme& t, const FrameInfo& f) {
  GroundShadow(cr, 96, 244, 52, 8, t.shadow.a);
  const Color ink = Color::Rgb(0x5A3A1A);
  auto tower = [](cairo_t* c) {
    cairo_move_to(c, 58, 246);
    cairo_line_to(c, 72, 96);
    cairo_line_to(c, 120, 96);
    cairo_line_to(c, 134, 246);
    cairo_curve_to(c, 110, 250, 82, 250, 58, 246);
    cairo_close_path(c);
  };
  OutlinedUnion(
      cr, tower, kOw, ink,
      Linear(58, 0, 134, 0,
             {{0, Color::Rgb(0xFFF4DC)}, {0.6, Color::Rgb(0xF4DDB0)}, {1, Color::Rgb(0xD9B880)}}));
  cairo_save(cr);
  tower(cr);
  cairo_clip(cr);
  for (double y = 120; y < 246; y += 22) {
    cairo_move_to(cr, 40, y);
    cairo_line_to(cr, 150, y + 2);
  }
  SetColor(cr, Color::Rgb(0xC8A070, 0.45));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Door and a window.
  auto door = [](cairo_t* c) {
    cairo_move_to(c, 84, 246);
    cairo_line_to(c, 84, 220);
    cairo_arc(c, 96, 220, 12, M_PI, 2 * M_PI);
    cairo_line_to(c, 108, 246);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, door, kOw * 0.9, ink,
                Linear(84, 0, 108, 0, {{0, Color::Rgb(0x7FB8E8)}, {1, Color::Rgb(0x4A88C8)}}));
  RoundedRect(cr, 88, 150, 16, 20, 8);
  SetColor(cr, ink);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke_preserve(cr);
  SetColor(cr, Color::Rgb(0xFFE38A));
  cairo_fill(cr);
  // The cap.
  auto cap = [](cairo_t* c) {
    cairo_move_to(c, 62, 100);
    cairo_curve_to(c, 64, 70, 80, 58, 96, 58);
    cairo_curve_to(c, 112, 58, 128, 70, 130, 100);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, cap, kOw, Color::Rgb(0x1F4F7A),
                Lit(90, 76, 36, Color::Rgb(0x9AD4FF), Color::Rgb(0x4A9BE0), Color::Rgb(0x2F6FB0)));
  Sheen(cr, 84, 70, 10, 4, -30, 0.5);
  // Four sails turn a quarter round per loop, which is the same picture again.
  const double hx = 96, hy = 88;
  double turn = 90 * f.u;
  for (int k = 0; k < 4; ++k) {
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    // At f.u = 0.5 sail 0 stands at 65 degrees; at 1 it would reach 110, where sail 1 began. The
    // extra 20 keeps the sails off the upright at f.u = 0.
    cairo_rotate(cr, Radians(turn + 90 * k + 20));
    // Arm and cloth point up from the hub before the turn. They reach about 84 pixels, and the hub
    // is 88 below the top edge, so a longer sail would soon be cut off.
    auto sail = [](cairo_t* c) {
      RoundedRect(c, -2.5, -84, 5, 80, 2);
      RoundedRect(c, 2.5, -82, 17, 62, 3);
    };
    OutlinedUnion(cr, sail, kOw * 0.8, ink, Color::Rgb(0xFFFDF6));
    for (double y = -76; y < -22; y += 11) {
      cairo_move_to(cr, 3, y);
      cairo_line_to(cr, 19, y);
    }
    cairo_move_to(cr, 11, -82);
    cairo_line_to(cr, 11, -20);
    SetColor(cr, Color::Rgb(0xC09060));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // The hub has to come after the sails: it covers their inner ends, which start 4 pixels from the
  // centre.
  Circle(cr, hx, hy, 7);
  SetColor(cr, ink);
  cairo_fill(cr);
  Circle(cr, hx, hy, 5);
  SetColor(cr, t.accent);
  cairo_fill(cr);
  GrassClump(cr, 62, 250, 20, 10, 0);
  GrassClump(cr, 132, 250, 22, 11, 0);
}

}  // namespace

// Each row gives a name, a width, a height and the function to call. The coordinates in the
// functions are laid out for that size and do not adapt to another. The table is built on the
// first call and lives until the program ends, so the reference stays valid.
const std::vector<ObjectArt>& GrassObjects() {
  static const std::vector<ObjectArt> objects = {
      {"texFlower", 96, 96, DrawTulips},       {"texMushroom", 96, 96, DrawMushroom},
      {"texBush", 128, 112, DrawBush},         {"texSunflower", 96, 160, DrawSunflower},
      {"texPond", 192, 96, DrawPond},          {"texTree", 160, 192, DrawTree},
      {"texBeehive", 128, 144, DrawBeehive},   {"texCottage", 192, 192, DrawCottage},
      {"texWindmill", 192, 256, DrawWindmill},
  };
  return objects;
}

}  // namespace planets
