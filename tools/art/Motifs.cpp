// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/art/Motifs.h"

#include <cmath>
#include <string>

#include "tools/art/Words.h"

namespace art {

namespace {

const Color kWhite{1, 1, 1, 1};

// ------------------------------------------------------------------------------- planet props
// Props are drawn upright with their foot at the origin, growing towards -y, h tall.

void RoundTree(cairo_t* cr, double h, double ow) {
  const Color ink = Color::Rgb(0x2E5E1C);
  // The trunk reaches 0.08 h below the origin so that no gap shows where it meets the curved
  // ground. It is drawn before the crown, which hides its upper end.
  OutlinedUnion(
      cr, [&](cairo_t* c) { RoundedRect(c, -0.08 * h, -0.6 * h, 0.16 * h, 0.68 * h, 0.05 * h); },
      ow, Color::Rgb(0x5A3A1A),
      Linear(-0.08 * h, 0, 0.08 * h, 0, {{0, Color::Rgb(0xB07840)}, {1, Color::Rgb(0x845226)}}));
  // A leafy crown: one big puff on two smaller ones, wider than tall, well above the ground.
  auto crown = [&](cairo_t* c) {
    // The top puff ends at 0.74 + 0.26 = 1.0 h, which gives the tree its full height. The rounded
    // bar below fills the notches between the puffs, so the crown reads as one mass.
    Circle(c, 0.02 * h, -0.74 * h, 0.26 * h);
    Circle(c, -0.2 * h, -0.58 * h, 0.19 * h);
    Circle(c, 0.22 * h, -0.6 * h, 0.18 * h);
    RoundedRect(c, -0.3 * h, -0.62 * h, 0.6 * h, 0.2 * h, 0.1 * h);
  };
  OutlinedUnion(
      cr, crown, ow, ink,
      Radial(-0.12 * h, -0.86 * h, 0, 0, -0.64 * h, 0.45 * h,
             {{0, Color::Rgb(0xA8EC6A)}, {0.55, Color::Rgb(0x5FBF3C)}, {1, Color::Rgb(0x3E9A2C)}}));
  SetColor(cr, kWhite.WithAlpha(0.45));
  Ellipse(cr, -0.08 * h, -0.86 * h, 0.09 * h, 0.05 * h);
  cairo_fill(cr);
  // Two apples.
  for (const auto& a : {std::pair{-0.15, -0.56}, std::pair{0.14, -0.7}}) {
    SetColor(cr, Color::Rgb(0xFF5A5A));
    Circle(cr, a.first * h, a.second * h, 0.045 * h);
    cairo_fill(cr);
  }
}

// The walls reach up to 0.56 h and the roof starts at 0.5 h, so the roof, drawn second, covers
// their top edge. It is 0.5 h wide on either side against 0.36 h for the walls, an overhang of
// 0.14 h.
void Cottage(cairo_t* cr, double h, double ow) {
  const Color ink = Color::Rgb(0x5A3A1A);
  OutlinedUnion(
      cr, [&](cairo_t* c) { RoundedRect(c, -0.36 * h, -0.56 * h, 0.72 * h, 0.64 * h, 0.06 * h); },
      ow, ink, Linear(0, -0.56 * h, 0, 0, {{0, Color::Rgb(0xFFF4DC)}, {1, Color::Rgb(0xF0D3A4)}}));
  // Roof with a soft overhang.
  auto roof = [&](cairo_t* c) {
    cairo_move_to(c, -0.5 * h, -0.5 * h);
    cairo_line_to(c, 0, -h);
    cairo_line_to(c, 0.5 * h, -0.5 * h);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, roof, ow, Color::Rgb(0x7A2318),
                Linear(0, -h, 0, -0.5 * h, {{0, Color::Rgb(0xFF7A5C)}, {1, Color::Rgb(0xE0463A)}}));
  SetColor(cr, kWhite.WithAlpha(0.35));
  cairo_move_to(cr, -0.05 * h, -0.9 * h);
  cairo_line_to(cr, -0.34 * h, -0.6 * h);
  cairo_set_line_width(cr, 0.05 * h);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Door and window.
  RoundedRect(cr, 0.06 * h, -0.34 * h, 0.18 * h, 0.36 * h, 0.08 * h);
  SetColor(cr, Color::Rgb(0x9A5A2A));
  cairo_fill(cr);
  RoundedRect(cr, -0.26 * h, -0.38 * h, 0.2 * h, 0.18 * h, 0.04 * h);
  SetColor(cr, Color::Rgb(0x6FD0F5));
  // The fill keeps the path so that the same window can be stroked as a frame.
  cairo_fill_preserve(cr);
  SetColor(cr, ink);
  // The floor of 1 keeps the frame visible when the planet, and with it ow, is small.
  cairo_set_line_width(cr, std::max(1.0, ow * 0.8));
  cairo_stroke(cr);
}

// The tallest puff sets the height, 0.55 + 0.45 = 1.0 h, and the outer two dip 0.02 h below the
// origin to meet the ground.
void Bush(cairo_t* cr, double h, double ow) {
  auto parts = [&](cairo_t* c) {
    Circle(c, -0.28 * h, -0.3 * h, 0.32 * h);
    Circle(c, 0.12 * h, -0.55 * h, 0.45 * h);
    Circle(c, 0.5 * h, -0.28 * h, 0.3 * h);
  };
  OutlinedUnion(cr, parts, ow, Color::Rgb(0x2E5E1C),
                Radial(0, -0.8 * h, 0, 0.1 * h, -0.4 * h, 0.8 * h,
                       {{0, Color::Rgb(0x9BE262)}, {1, Color::Rgb(0x47A432)}}));
  SetColor(cr, Color::Rgb(0xFFE066));
  Circle(cr, 0.2 * h, -0.66 * h, 0.07 * h);
  Circle(cr, -0.3 * h, -0.36 * h, 0.06 * h);
  cairo_fill(cr);
}

// The trunk is a stroked curve, so its outline is made by stroking it twice, first in ink and 2 *
// ow wider, then in brown. Crown and nuts hang from the trunk's upper end (tx, ty) and are painted
// over it.
void Palm(cairo_t* cr, double h, double ow) {
  const Color ink = Color::Rgb(0x5A3A1A);
  double tx = 0.1 * h, ty = -0.86 * h;
  auto trunk = [&](cairo_t* c) {
    cairo_move_to(c, 0, 0.05 * h);
    cairo_curve_to(c, 0.04 * h, -0.35 * h, 0.16 * h, -0.6 * h, tx, ty);
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  trunk(cr);
  SetColor(cr, ink);
  cairo_set_line_width(cr, 0.13 * h + 2 * ow);
  cairo_stroke(cr);
  // cairo_stroke uses up the path, so the curve has to be laid down again for the second pass.
  trunk(cr);
  SetColor(cr, Color::Rgb(0xC8904E));
  cairo_set_line_width(cr, 0.13 * h);
  cairo_stroke(cr);
  // Rings on the trunk.
  SetColor(cr, Color::Rgb(0x9A6632));
  cairo_set_line_width(cr, std::max(1.0, ow * 0.7));
  for (double t : {0.25, 0.45, 0.65}) {
    // The rings only approximate the trunk's bend: y falls evenly with t while x grows with its
    // square. At t = 0.45 that gives y = -0.4275 h and x of about 0.039 h. They are not derived
    // from the curve, so reshaping the trunk means retuning these factors.
    double y = -t * h * 0.95;
    double x = 0.12 * h * t * t * 1.6;
    cairo_move_to(cr, x - 0.055 * h, y + 0.012 * h);
    cairo_line_to(cr, x + 0.055 * h, y - 0.012 * h);
    cairo_stroke(cr);
  }
  auto leaves = [&](cairo_t* c) {
    // Each leaf is drawn along +x and then turned. With y pointing down, negative angles point
    // upwards: -160 is a leaf to the left and slightly raised, 14 one to the right that droops.
    for (double angle : {-160.0, -118.0, -72.0, -28.0, 14.0}) {
      cairo_save(c);
      cairo_translate(c, tx, ty);
      cairo_rotate(c, Radians(angle));
      double l = 0.46 * h;
      cairo_new_sub_path(c);
      cairo_move_to(c, 0, 0);
      cairo_curve_to(c, 0.3 * l, -0.28 * l, 0.75 * l, -0.22 * l, l, 0.12 * l);
      cairo_curve_to(c, 0.7 * l, 0.04 * l, 0.3 * l, 0.1 * l, 0, 0);
      cairo_close_path(c);
      // Restoring brings back the transform but not an earlier path, as cairo keeps the path
      // outside its saved state. The five leaves therefore gather into one shape.
      cairo_restore(c);
    }
  };
  OutlinedUnion(cr, leaves, ow, Color::Rgb(0x2A6A24),
                Radial(tx, ty - 0.1 * h, 0, tx, ty, 0.5 * h,
                       {{0, Color::Rgb(0x9BE467)}, {1, Color::Rgb(0x3FA23A)}}));
  for (double dx : {-0.05, 0.06}) {
    Circle(cr, tx + dx * h, ty + 0.05 * h, 0.05 * h);
    SetColor(cr, ink);
    cairo_set_line_width(cr, ow);
    // The fill that follows covers the inner half of this line, so about half of ow remains
    // visible as the rim.
    cairo_stroke_preserve(cr);
    SetColor(cr, Color::Rgb(0x8A5426));
    cairo_fill(cr);
  }
}

// Each arm is an upright piece plus a level link. The links end inside the trunk, at -0.06 h and
// 0.06 h against its half width of 0.14 h, so that all five pieces merge under one outline.
void Cactus(cairo_t* cr, double h, double ow) {
  auto parts = [&](cairo_t* c) {
    RoundedRect(c, -0.14 * h, -h, 0.28 * h, h + 0.05 * h, 0.14 * h);
    RoundedRect(c, -0.42 * h, -0.78 * h, 0.16 * h, 0.38 * h, 0.08 * h);
    RoundedRect(c, -0.42 * h, -0.52 * h, 0.36 * h, 0.15 * h, 0.075 * h);
    RoundedRect(c, 0.27 * h, -0.92 * h, 0.15 * h, 0.34 * h, 0.075 * h);
    RoundedRect(c, 0.06 * h, -0.7 * h, 0.36 * h, 0.14 * h, 0.07 * h);
  };
  OutlinedUnion(
      cr, parts, ow, Color::Rgb(0x2B5E2B),
      Linear(-0.42 * h, 0, 0.42 * h, 0,
             {{0, Color::Rgb(0x8FDB7A)}, {0.5, Color::Rgb(0x5CB85C)}, {1, Color::Rgb(0x3F9447)}}));
  SetColor(cr, Color::Rgb(0xC9F5B5, 0.8));
  cairo_set_line_width(cr, std::max(1.0, 0.035 * h));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, -0.05 * h, -0.9 * h);
  cairo_line_to(cr, -0.05 * h, -0.15 * h);
  cairo_stroke(cr);
  // A small pink flower on top.
  SetColor(cr, Color::Rgb(0xFF7FAF));
  // Centred on the very top of the trunk, the flower rises 0.07 h above the nominal height.
  Circle(cr, 0, -1.0 * h, 0.07 * h);
  cairo_fill(cr);
}

// The trunk's gradient has the same colour at both stops, so its end points have no effect and the
// wood is plain.
void Pine(cairo_t* cr, double h, double ow) {
  const Color ink = Color::Rgb(0x1F4F45);
  OutlinedUnion(
      cr, [&](cairo_t* c) { RoundedRect(c, -0.07 * h, -0.25 * h, 0.14 * h, 0.32 * h, 0.04 * h); },
      ow, Color::Rgb(0x5A3A1A),
      Linear(0, 0, 1, 0, {{0, Color::Rgb(0x9A6332)}, {1, Color::Rgb(0x9A6332)}}));
  // All three are shares of h. The base is the y of the lower edge, so it is negative above the
  // ground.
  struct Tier {
    double base, width, height;
  };
  // Ordered from the ground up, because each tier is painted over the tip of the one before. The
  // last ends at -0.64 - 0.36 = -1.0, the full height.
  const Tier tiers[] = {{-0.18, 0.78, 0.42}, {-0.42, 0.62, 0.38}, {-0.64, 0.46, 0.36}};
  auto tierPath = [&](cairo_t* c, const Tier& t) {
    cairo_move_to(c, -t.width / 2 * h, t.base * h);
    cairo_line_to(c, 0, (t.base - t.height) * h);
    cairo_line_to(c, t.width / 2 * h, t.base * h);
    cairo_close_path(c);
  };
  for (const Tier& t : tiers) {
    OutlinedUnion(
        cr, [&](cairo_t* c) { tierPath(c, t); }, ow, ink,
        Linear(-t.width / 2 * h, 0, t.width / 2 * h, 0,
               {{0, Color::Rgb(0x5FC39A)}, {1, Color::Rgb(0x2E8A6A)}}));
    // Snow lying on the tier, with a scalloped lower edge.
    cairo_save(cr);
    // The snow is drawn 0.05 h too large at the tip and sides, and this clip trims it to the
    // tier's slopes. The surrounding save and restore are needed because a clip can otherwise only
    // shrink, and the next tier would be cut off.
    tierPath(cr, t);
    cairo_clip(cr);
    double top = (t.base - t.height) * h;
    // The snow ends halfway down the tier, where a triangle is half as wide as at its base; hence
    // the second factor of 0.5 in the width.
    double edge = top + t.height * h * 0.5;
    double half = t.width / 2 * h * 0.5;
    cairo_move_to(cr, -half - 0.05 * h, edge);
    cairo_line_to(cr, 0, top - 0.05 * h);
    cairo_line_to(cr, half + 0.05 * h, edge);
    // Three equal scallops run from right to left, and the last ends where the outline began. On
    // the lowest tier half is 0.195 h, so the edge is 0.49 h long and each scallop takes about
    // 0.163 h. The control points 0.08 h lower make each one sag.
    for (int k = 0; k < 3; ++k) {
      double x1 = half + 0.05 * h - (k + 1) * (2 * half + 0.1 * h) / 3;
      double xm = x1 + (2 * half + 0.1 * h) / 6;
      cairo_curve_to(cr, xm + 0.02 * h, edge + 0.08 * h, xm - 0.02 * h, edge + 0.08 * h, x1, edge);
    }
    cairo_close_path(cr);
    SetColor(cr, Color::Rgb(0xF7FCFF));
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// Head and body overlap between 0.53 h and 0.58 h. The scarf is painted last, across that neck.
void Snowman(cairo_t* cr, double h, double ow) {
  auto parts = [&](cairo_t* c) {
    Circle(c, 0, -0.28 * h, 0.3 * h);
    Circle(c, 0, -0.75 * h, 0.22 * h);
  };
  OutlinedUnion(cr, parts, ow, Color::Rgb(0x4A76AE),
                Radial(-0.1 * h, -0.8 * h, 0, 0, -0.5 * h, 0.6 * h,
                       {{0, kWhite}, {1, Color::Rgb(0xC9E2FA)}}));
  SetColor(cr, Color::Rgb(0x2B2B3A));
  Circle(cr, -0.07 * h, -0.8 * h, 0.03 * h);
  Circle(cr, 0.07 * h, -0.8 * h, 0.03 * h);
  cairo_fill(cr);
  SetColor(cr, Color::Rgb(0xFF8A2A));
  cairo_move_to(cr, 0, -0.76 * h);
  cairo_line_to(cr, 0.17 * h, -0.72 * h);
  cairo_line_to(cr, 0, -0.69 * h);
  cairo_close_path(cr);
  cairo_fill(cr);
  // A red scarf.
  SetColor(cr, Color::Rgb(0xE9485A));
  RoundedRect(cr, -0.2 * h, -0.58 * h, 0.4 * h, 0.08 * h, 0.04 * h);
  RoundedRect(cr, 0.06 * h, -0.56 * h, 0.08 * h, 0.2 * h, 0.04 * h);
  cairo_fill(cr);
}

// The first three are the stops of the ball's gradient from the lit spot to the rim, and dark also
// tints the later rim shading. Ink colours the disc that shows as the outline.
struct PlanetPalette {
  Color light, base, dark, ink;
};

// Snow leaves the switch and uses the final return, so every path yields a palette. A new kind
// without its own case would get the snow colours.
PlanetPalette PaletteOf(PlanetKind kind) {
  switch (kind) {
    case PlanetKind::Grass:
      return {Color::Rgb(0xB9F07A), Color::Rgb(0x79CD48), Color::Rgb(0x3E992D),
              Color::Rgb(0x2C6A1D)};
    case PlanetKind::Sand:
      return {Color::Rgb(0xFFE8AA), Color::Rgb(0xF2C263), Color::Rgb(0xCB8A36),
              Color::Rgb(0x875420)};
    case PlanetKind::Snow:
      break;
  }
  return {Color::Rgb(0xFFFFFF), Color::Rgb(0xD2E8FF), Color::Rgb(0x84AEE4), Color::Rgb(0x4874AC)};
}

// Surface details, in a frame where the ball is the unit circle.
void GrassSurface(cairo_t* cr) {
  // The patches may run past the unit circle, like the one reaching y 1.1 here, because DrawPlanet
  // has already clipped to the ball.
  SetColor(cr, Color::Rgb(0x5AB237, 0.85));
  Ellipse(cr, -0.5, 0.38, 0.5, 0.28);
  cairo_fill(cr);
  Ellipse(cr, 0.58, -0.12, 0.36, 0.24);
  cairo_fill(cr);
  Ellipse(cr, 0.05, 0.86, 0.6, 0.24);
  cairo_fill(cr);
  SetColor(cr, Color::Rgb(0x9FE467, 0.7));
  Ellipse(cr, -0.28, -0.38, 0.34, 0.18);
  cairo_fill(cr);
  // A little lake.
  Ellipse(cr, 0.3, 0.4, 0.3, 0.17);
  // The pale ellipse is the shore. The water, slightly smaller, goes on top and leaves a thin rim
  // of it.
  SetColor(cr, Color::Rgb(0xD8F6FF));
  cairo_fill(cr);
  Ellipse(cr, 0.3, 0.42, 0.26, 0.14);
  Linear(0, 0.28, 0, 0.56, {{0, Color::Rgb(0x3FB4EC)}, {1, Color::Rgb(0x6DD3F7)}}).Use(cr);
  cairo_fill(cr);
  SetColor(cr, kWhite.WithAlpha(0.7));
  Ellipse(cr, 0.22, 0.37, 0.08, 0.025);
  cairo_fill(cr);
  // Flowers.
  const struct {
    double x, y;
    uint32_t rgb;
  } flowers[] = {{-0.2, -0.05, 0xFF8FBF}, {-0.62, 0.02, 0xFFFFFF}, {0.62, 0.52, 0xFFE066},
                 {-0.35, 0.62, 0xFFE066}, {0.05, 0.2, 0xFFFFFF},   {0.45, -0.45, 0xFF8FBF}};
  for (const auto& f : flowers) {
    SetColor(cr, Color::Rgb(f.rgb));
    Circle(cr, f.x, f.y, 0.05);
    cairo_fill(cr);
    SetColor(cr, Color::Rgb(0xFFB020));
    Circle(cr, f.x, f.y, 0.018);
    cairo_fill(cr);
  }
}

void SandSurface(cairo_t* cr) {
  // Dunes: wavy bands.
  for (int k = 0; k < 3; ++k) {
    // The three bands start at -0.42, 0 and 0.42, and the phase k * 1.7 keeps their waves from
    // lining up.
    double y0 = -0.42 + k * 0.42;
    cairo_move_to(cr, -1.2, y0);
    // The upper edge is traced left to right and the lower one back again, which closes the band.
    // The extra 0.0001 keeps rounding in the repeated 0.05 steps from losing the last point. Both
    // ends lie outside the ball, so the clip hides them.
    for (double u = -1.2; u <= 1.2001; u += 0.05) {
      cairo_line_to(cr, u, y0 + 0.07 * std::sin(3.2 * u + k * 1.7));
    }
    for (double u = 1.2; u >= -1.2001; u -= 0.05) {
      // The shifted phase varies the thickness between roughly 0.09 and 0.17, so the two edges
      // never cross.
      cairo_line_to(cr, u, y0 + 0.13 + 0.06 * std::sin(3.2 * u + k * 1.7 + 0.6));
    }
    cairo_close_path(cr);
    SetColor(cr, Color::Rgb(0xDFA24B, 0.55));
    cairo_fill(cr);
  }
  // An oasis.
  Ellipse(cr, -0.3, 0.42, 0.32, 0.17);
  SetColor(cr, Color::Rgb(0x7FD46A));
  cairo_fill(cr);
  Ellipse(cr, -0.3, 0.43, 0.25, 0.12);
  Linear(0, 0.3, 0, 0.55, {{0, Color::Rgb(0x22BFC0)}, {1, Color::Rgb(0x5FE3D8)}}).Use(cr);
  cairo_fill(cr);
  SetColor(cr, kWhite.WithAlpha(0.7));
  Ellipse(cr, -0.36, 0.39, 0.08, 0.022);
  cairo_fill(cr);
  // Pebbles.
  SetColor(cr, Color::Rgb(0xB57C44));
  for (const auto& p :
       {std::pair{0.5, 0.35}, std::pair{0.62, 0.2}, std::pair{0.15, 0.72}, std::pair{-0.6, -0.2}}) {
    Ellipse(cr, p.first, p.second, 0.05, 0.03);
    cairo_fill(cr);
  }
}

void SnowSurface(cairo_t* cr) {
  // Drifts: white mounds over their blue shade.
  const double drifts[][4] = {{-0.45, 0.32, 0.42, 0.22},
                              {0.55, -0.08, 0.34, 0.19},
                              {0.12, 0.84, 0.56, 0.22},
                              {-0.2, -0.52, 0.3, 0.13}};
  for (const auto& d : drifts) {
    // Each row holds centre x, centre y and the two radii. The shade lies lower by 0.35 of the
    // vertical radius and the white mound is slightly smaller, so blue shows mainly underneath. In
    // the first row the shade ends at y 0.617 and the mound at 0.518.
    Ellipse(cr, d[0] + 0.03, d[1] + d[3] * 0.35, d[2], d[3]);
    SetColor(cr, Color::Rgb(0x93BDEC, 0.85));
    cairo_fill(cr);
    Ellipse(cr, d[0], d[1], d[2] * 0.94, d[3] * 0.9);
    Linear(0, d[1] - d[3], 0, d[1] + d[3], {{0, kWhite}, {1, Color::Rgb(0xE2F0FF)}}).Use(cr);
    cairo_fill(cr);
  }
  // Frozen pond with cracks.
  Ellipse(cr, 0.28, 0.42, 0.28, 0.15);
  Linear(0, 0.28, 0, 0.56, {{0, Color::Rgb(0x8ECFF5)}, {1, Color::Rgb(0xB7E4FB)}}).Use(cr);
  cairo_fill(cr);
  SetColor(cr, kWhite.WithAlpha(0.85));
  // Line widths follow the scale DrawPlanet has set, so this is a share of the radius: 0.76 px on
  // a ball of radius 38.
  cairo_set_line_width(cr, 0.02);
  cairo_move_to(cr, 0.12, 0.4);
  cairo_line_to(cr, 0.26, 0.45);
  cairo_line_to(cr, 0.36, 0.38);
  cairo_move_to(cr, 0.26, 0.45);
  cairo_line_to(cr, 0.3, 0.53);
  cairo_stroke(cr);
  for (const auto& p : {std::pair{-0.3, -0.3}, std::pair{0.55, 0.55}, std::pair{-0.65, 0.05}}) {
    DrawSparkle(cr, p.first, p.second, 0.09, kWhite);
  }
}

}  // namespace

// Lays the sky gradient first, then a fan of rays and a soft glow around the sun. cairo_paint
// fills everything inside the current clip, so a caller who wants only part of the surface covered
// must clip first.
void DrawSky(cairo_t* cr, double width, double height, double sunX, double sunY) {
  cairo_save(cr);
  Linear(0, 0, 0, height,
         {{0, palette::kSkyTop}, {0.55, palette::kSkyMiddle}, {1, palette::kSkyBottom}})
      .Use(cr);
  cairo_paint(cr);
  // The diagonal is the longest distance inside the picture, so the rays reach every corner
  // wherever in it the sun stands.
  double reach = std::hypot(width, height);
  cairo_translate(cr, sunX, sunY);
  const int rays = 18;
  for (int i = 0; i < rays; ++i) {
    double a = i * 2 * M_PI / rays;
    cairo_move_to(cr, 0, 0);
    // Eighteen rays are 20 degrees apart and each is 9 degrees wide, leaving gaps of 11. The
    // gradient fades them out at 0.6 of the reach.
    cairo_arc(cr, 0, 0, reach, a, a + M_PI / rays * 0.9);
    cairo_close_path(cr);
  }
  Radial(0, 0, 0, 0, 0, reach * 0.6, {{0, kWhite.WithAlpha(0.18)}, {1, kWhite.WithAlpha(0)}})
      .Use(cr);
  cairo_fill(cr);
  Radial(0, 0, 0, 0, 0, height * 0.6,
         {{0, kWhite.WithAlpha(0.6)}, {0.35, kWhite.WithAlpha(0.2)}, {1, kWhite.WithAlpha(0)}})
      .Use(cr);
  cairo_paint(cr);
  cairo_restore(cr);
}

// The opacity scales the shadow as well as the body, so a faint cloud does not keep a full shadow.
void DrawCloud(cairo_t* cr, double x, double y, double w, double h, double opacity) {
  auto shape = [&](cairo_t* c) { CloudPath(c, x, y, w, h); };
  ShapeShadow(cr, shape, h * 0.08, 0, h * 0.1, palette::kShadow.WithAlpha(0.16 * opacity));
  // Clears whatever path is current after the shadow, so that the fill covers the cloud alone.
  cairo_new_path(cr);
  shape(cr);
  Linear(0, y, 0, y + h,
         {{0, kWhite.WithAlpha(opacity)},
          {0.55, kWhite.WithAlpha(opacity)},
          {1, Color::Rgb(0xD3EAFB, opacity)}})
      .Use(cr);
  cairo_fill(cr);
}

// Paints two overlapping rows of puffs, the back one 50 px higher. The x positions stretch with
// the width but the radii are fixed in pixels, so on a much wider picture the puffs would drift
// apart.
void DrawCloudBank(cairo_t* cr, double width, double height, double top) {
  // Puffs as (x as a share of the width, radius); rows further back are bluer and higher.
  static const double back[][2] = {{-0.02, 70}, {0.1, 58},  {0.22, 76}, {0.36, 62}, {0.5, 80},
                                   {0.64, 64},  {0.78, 78}, {0.9, 60},  {1.02, 72}};
  static const double front[][2] = {{0.04, 62}, {0.17, 50}, {0.29, 66}, {0.43, 54},
                                    {0.57, 68}, {0.71, 52}, {0.84, 64}, {0.97, 56}};
  auto row = [&](cairo_t* c, const double(*puffs)[2], int n, double base) {
    for (int i = 0; i < n; ++i) {
      double r = puffs[i][1];
      // The centre lies 0.55 r below the base line, so a puff rises 0.45 r above it: 36 px for a
      // radius of 80.
      Circle(c, puffs[i][0] * width, base + r * 0.55, r);
    }
    // Fills the body of the bank below the puffs. It ends 30 px past the bottom of the picture, so
    // no gap is left there.
    cairo_rectangle(c, 0, base + 30, width, height - base);
  };
  double backBase = top + 10;
  double frontBase = top + 60;
  cairo_save(cr);
  // The row receives a bare pointer, so the 9 here and the 8 for the front row must match the
  // lengths of their tables.
  row(cr, back, 9, backBase);
  Linear(0, backBase - 40, 0, height, {{0, Color::Rgb(0xEEF8FF)}, {1, Color::Rgb(0xBFDDF5)}})
      .Use(cr);
  cairo_fill(cr);
  // The offset of -3 sends the shadow upwards, onto the back row that the front one stands before.
  ShapeShadow(
      cr, [&](cairo_t* c) { row(c, front, 8, frontBase); }, 8, 0, -3,
      palette::kShadow.WithAlpha(0.18));
  cairo_new_path(cr);
  row(cr, front, 8, frontBase);
  Linear(0, frontBase - 40, 0, height, {{0, kWhite}, {1, Color::Rgb(0xDCEEFC)}}).Use(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The order of painting carries the effect: shadow, props, ink disc, ball, surface, shading,
// shine. From the clip onwards everything is confined to the ball, so the surface functions need
// not mind its edge. Only the ball casts a shadow; the props do not.
void DrawPlanet(cairo_t* cr, PlanetKind kind, double cx, double cy, double r,
                const PlanetLook& look) {
  PlanetPalette pal = PaletteOf(kind);
  // Outlines scale with the radius but never fall below 1.2: a radius of 38 gives 1.71, while 20
  // would give 0.9 and is raised.
  double ow = std::max(1.2, r * 0.045);
  cairo_save(cr);
  if (look.shadow) {
    ShapeShadow(
        cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, r * 0.1, r * 0.06, r * 0.1,
        palette::kShadow);
  }
  if (look.props) {
    // Props stand on the upper rim, slightly sunk into the ball, which is drawn over their feet.
    auto stand = [&](double degrees, double height, void (*prop)(cairo_t*, double, double),
                     double foot = 0.95) {
      // Turning about the centre before moving out to the rim makes a prop stand at right angles
      // to the surface. Degrees count clockwise from the top, so -30 leans left. Heights are
      // shares of the radius: 0.72 on a ball of radius 38 makes a tree about 27 px tall.
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, Radians(degrees));
      cairo_translate(cr, 0, -r * foot);
      prop(cr, height * r, ow);
      cairo_restore(cr);
    };
    switch (kind) {
      case PlanetKind::Grass:
        stand(-30, 0.72, RoundTree);
        stand(14, 0.44, Cottage, 0.99);
        stand(44, 0.26, Bush);
        break;
      case PlanetKind::Sand:
        stand(-24, 0.74, Palm);
        stand(26, 0.46, Cactus);
        break;
      case PlanetKind::Snow:
        stand(-30, 0.7, Pine);
        stand(-6, 0.44, Pine);
        stand(30, 0.4, Snowman);
        break;
    }
  }
  SetColor(cr, pal.ink);
  // A full disc in ink, slightly larger than the ball, which then covers all but a ring of width
  // ow.
  Circle(cr, cx, cy, r + ow);
  cairo_fill(cr);
  Circle(cr, cx, cy, r);
  Radial(cx - 0.35 * r, cy - 0.4 * r, 0, cx, cy, 1.05 * r,
         {{0, pal.light}, {0.5, pal.base}, {1, pal.dark}})
      .Use(cr);
  // The path is kept because the clip on the next line is made from the same circle.
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // This inner save holds only the move and scale to the unit circle. Restoring it returns to
  // picture units while the clip, set earlier, stays in force.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, r, r);
  switch (kind) {
    case PlanetKind::Grass:
      GrassSurface(cr);
      break;
    case PlanetKind::Sand:
      SandSurface(cr);
      break;
    case PlanetKind::Snow:
      SnowSurface(cr);
      break;
  }
  cairo_restore(cr);
  // Roundness: darker towards the rim away from the light, a reflected light on the lower right.
  Radial(
      cx - 0.3 * r, cy - 0.35 * r, 0.1 * r, cx, cy, r,
      {{0, pal.dark.WithAlpha(0)}, {0.7, pal.dark.WithAlpha(0.12)}, {1, pal.dark.WithAlpha(0.5)}})
      .Use(cr);
  cairo_paint(cr);
  // Under the even-odd rule only the area covered by exactly one of the two circles is filled,
  // which makes a crescent on each side. The clip removes the upper left one, outside the ball,
  // and leaves the light on the lower right.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  Circle(cr, cx, cy, r);
  Circle(cr, cx - 0.07 * r, cy - 0.07 * r, r);
  SetColor(cr, kWhite.WithAlpha(0.22));
  cairo_fill(cr);
  // The fill rule stays set until it is changed, so it goes back to the default for the shapes
  // that follow.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Shine.
  cairo_save(cr);
  cairo_translate(cr, cx - 0.4 * r, cy - 0.46 * r);
  cairo_rotate(cr, Radians(-38));
  // The unit circle and its gradient are squashed together into an ellipse of 0.3 r by 0.15 r, so
  // the fade follows the shape.
  cairo_scale(cr, 0.3 * r, 0.15 * r);
  Circle(cr, 0, 0, 1);
  Radial(0, 0, 0, 0, 0, 1, {{0, kWhite.WithAlpha(0.8)}, {1, kWhite.WithAlpha(0)}}).Use(cr);
  cairo_fill(cr);
  cairo_restore(cr);
  SetColor(cr, kWhite.WithAlpha(0.85));
  Circle(cr, cx - 0.62 * r, cy - 0.2 * r, 0.05 * r);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Builds a diamond from an outlined body, four bevels and a raised middle, with a highlight on
// top. Every colour apart from the white lights and the shadow derives from the body colour.
void DrawGem(cairo_t* cr, double cx, double cy, double r, const Color& body) {
  const Color ink = body.Darker(0.6);
  double ow = std::max(1.0, r * 0.09);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  auto outer = [&](cairo_t* c) {
    cairo_save(c);
    cairo_rotate(c, M_PI / 4);
    // Half the side of a square whose corners lie r from its centre; turned by 45 degrees, the
    // corners point up, down and sideways. Rounding then pulls the tips in a little.
    double a = r / std::sqrt(2.0);
    RoundedRect(c, -a, -a, 2 * a, 2 * a, r * 0.22);
    cairo_restore(c);
  };
  ShapeShadow(cr, outer, r * 0.12, r * 0.06, r * 0.12, palette::kShadow.WithAlpha(0.35));
  cairo_new_path(cr);
  outer(cr);
  SetColor(cr, ink);
  // Twice ow, because the body fill hides the inner half of the line.
  cairo_set_line_width(cr, 2 * ow);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  Radial(-0.3 * r, -0.35 * r, 0, 0, 0, r,
         {{0, body.Lighter(0.55)}, {0.55, body}, {1, body.Darker(0.25)}})
      .Use(cr);
  cairo_fill_preserve(cr);
  // The bevels below have sharp points at distance r, and this clip trims them to the rounded
  // tips.
  cairo_clip(cr);
  // Facets: lit from the upper left.
  double t = 0.5 * r;
  auto facet = [&](double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4, const Color& c) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_line_to(cr, x3, y3);
    cairo_line_to(cr, x4, y4);
    cairo_close_path(cr);
    SetColor(cr, c);
    cairo_fill(cr);
  };
  // Each bevel joins one outer edge of the diamond to the matching edge of the middle, which is
  // half as large. White is stronger on the upper left than on the upper right, and dark is
  // stronger on the lower right than on the lower left.
  facet(0, -r, -r, 0, -t, 0, 0, -t, kWhite.WithAlpha(0.32));
  facet(0, -r, r, 0, t, 0, 0, -t, kWhite.WithAlpha(0.12));
  facet(-r, 0, 0, r, 0, t, -t, 0, body.Darker(0.5).WithAlpha(0.12));
  facet(r, 0, 0, r, 0, t, t, 0, body.Darker(0.5).WithAlpha(0.3));
  cairo_move_to(cr, 0, -t);
  cairo_line_to(cr, t, 0);
  cairo_line_to(cr, 0, t);
  cairo_line_to(cr, -t, 0);
  cairo_close_path(cr);
  Linear(-t, -t, t, t, {{0, body.Lighter(0.45)}, {1, body.Lighter(0.1)}}).Use(cr);
  cairo_fill(cr);
  // Ends both the clip and the shift to the centre, which is why the highlight adds cx and cy
  // again.
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, cx - 0.28 * r, cy - 0.3 * r);
  cairo_rotate(cr, Radians(-45));
  cairo_scale(cr, 0.26 * r, 0.1 * r);
  Circle(cr, 0, 0, 1);
  SetColor(cr, kWhite.WithAlpha(0.8));
  cairo_fill(cr);
  cairo_restore(cr);
}

// Four curves run from tip to tip with control points close to the centre, which pulls the sides
// inwards to form thin points. The path is added to whatever is current, so callers must have none
// under way or it would be filled too.
void DrawSparkle(cairo_t* cr, double cx, double cy, double r, const Color& color) {
  double w = r * 0.22;
  cairo_move_to(cr, cx, cy - r);
  cairo_curve_to(cr, cx + w * 0.3, cy - w, cx + w, cy - w * 0.3, cx + r, cy);
  cairo_curve_to(cr, cx + w, cy + w * 0.3, cx + w * 0.3, cy + w, cx, cy + r);
  cairo_curve_to(cr, cx - w * 0.3, cy + w, cx - w, cy + w * 0.3, cx - r, cy);
  cairo_curve_to(cr, cx - w, cy - w * 0.3, cx - w * 0.3, cy - w, cx, cy - r);
  cairo_close_path(cr);
  SetColor(cr, color);
  cairo_fill(cr);
}

void DrawTitle(cairo_t* cr, Fonts& fonts, double cx, double y, double size) {
  // The game's name as a language writes it (Comfortaa's Latin "Morpa" reads as Cyrillic
  // "Могра" among Russian words).
  const std::string name = Tr("title.name");
  // The name is drawn twice in the same place, first as a broad cream rim with the shadow, then as
  // the coloured letters.
  TextStyle rim;
  rim.face = fonts.Get(kTitleFont);
  rim.size = size;
  rim.wobble = 5;
  rim.bounce = size * 0.035;
  rim.tracking = size * 0.03;
  rim.top = rim.bottom = palette::kCream;
  rim.outline = size * 0.12;
  rim.outlineColor = palette::kCream;
  rim.shadowBlur = size * 0.045;
  rim.shadowDy = size * 0.06;
  rim.shadowColor = palette::kShadow.WithAlpha(0.45);
  // Letters that tilt and bounce need a little room beyond their advance on either side.
  if (MeasureText(name, rim).width + 2 * rim.outline > 740)
    TextFault(name, "is wider than the 740 px a title may take");
  DrawText(cr, name, cx, y, Align::Center, rim);

  // Copying the rim keeps the face, size, wobble, bounce and tracking identical, without which the
  // letters would not sit on their rim.
  TextStyle letters = rim;
  letters.shadowBlur = 0;
  // Half the rim's outline, so a cream band of 0.06 of the size stays visible around the brown: at
  // size 100, 6 px of brown within 12 px of cream.
  letters.outline = size * 0.06;
  letters.outlineColor = Color::Rgb(0x6E3513);
  letters.top = Color::Rgb(0xFFEE6A);
  letters.bottom = Color::Rgb(0xFF8A1E);
  letters.gloss = 0.6;
  DrawText(cr, name, cx, y, Align::Center, letters);
}

// The plate looks raised because a white inner shadow lights its top edge and a brown one darkens
// the bottom.
void DrawPlate(cairo_t* cr, double x, double y, double w, double h, double radius) {
  auto shape = [&](cairo_t* c) { RoundedRect(c, x, y, w, h, radius); };
  ShapeShadow(cr, shape, 5, 0, 5, palette::kShadow.WithAlpha(0.3));
  cairo_new_path(cr);
  SetColor(cr, palette::kInk);
  // The border lies outside the given rectangle, so the plate takes 2.5 px more on each side. The
  // radius grows by the same amount to keep the border even around the corners.
  RoundedRect(cr, x - 2.5, y - 2.5, w + 5, h + 5, radius + 2.5);
  cairo_fill(cr);
  shape(cr);
  Linear(0, y, 0, y + h, {{0, Color::Rgb(0xFFFCF2)}, {1, Color::Rgb(0xF3D9A8)}}).Use(cr);
  cairo_fill(cr);
  InnerShadow(cr, shape, 2, 0, 2.5, kWhite.WithAlpha(0.9));
  InnerShadow(cr, shape, 3, 0, -3, Color::Rgb(0xC9975A, 0.5));
}

// The reverse of DrawPlate: dark along the top and a faint light along the bottom make it look
// sunken. It has no border and stays within its rectangle.
void DrawGroove(cairo_t* cr, double x, double y, double w, double h, double radius) {
  auto shape = [&](cairo_t* c) { RoundedRect(c, x, y, w, h, radius); };
  cairo_new_path(cr);
  shape(cr);
  Linear(0, y, 0, y + h, {{0, Color::Rgb(0x3A2718)}, {1, Color::Rgb(0x5E452E)}}).Use(cr);
  cairo_fill(cr);
  InnerShadow(cr, shape, 3, 0, 3, Color{0, 0, 0, 0.6});
  InnerShadow(cr, shape, 1.5, 0, -1.5, Color::Rgb(0xFFE2B0, 0.35));
}

TextStyle CaptionStyle(Fonts& fonts, double size) {
  TextStyle s;
  s.face = fonts.Get(kTitleFont);
  s.size = size;
  s.top = kWhite;
  s.bottom = Color::Rgb(0xFFEFD2);
  // Small captions keep an outline of at least 1.5: size 20 gives 1.7, while size 12 would give
  // 1.02 and is raised.
  s.outline = std::max(1.5, size * 0.085);
  s.outlineColor = palette::kInk;
  s.shadowBlur = size * 0.05;
  s.shadowDy = size * 0.07;
  s.shadowColor = palette::kShadow.WithAlpha(0.4);
  return s;
}

}  // namespace art
