// SPDX-License-Identifier: GPL-3.0-or-later
// The cell sheet "texLevel": the lock overlays with their breaking animations (frames 0..19),
// the cell ground and the two tile layers (20..22); the rest stays clear.
#include <algorithm>
#include <cmath>

#include "tools/art-puzzle/Palette.h"
#include "tools/art/Motifs.h"

namespace puzzleart {

using art::Color;

namespace {

constexpr double kCell = layout::kCell;

// One link of a chain, centred on the origin and lying along x; flat links are seen edge on.
void Link(cairo_t* cr, const PuzzlePalette& pal, double length, double width, bool flat,
          double opacity) {
  const double ow = 1.1;
  if (flat) {
    art::RoundedRect(cr, -length / 2, -width * 0.22, length, width * 0.44, width * 0.22);
    art::SetColor(cr, pal.metalDark.WithAlpha(opacity));
    cairo_set_line_width(cr, 2 * ow);
    cairo_stroke_preserve(cr);
    art::Linear(0, -width * 0.22, 0, width * 0.22,
                {{0, pal.metalLight.WithAlpha(opacity)}, {1, pal.metal.WithAlpha(opacity)}})
        .Use(cr);
    cairo_fill(cr);
    return;
  }
  // A ring: an outlined band around an open middle, so the chip shows through.
  cairo_new_path(cr);
  art::RoundedRect(cr, -length / 2, -width / 2, length, width, width / 2);
  cairo_new_sub_path(cr);
  art::RoundedRect(cr, -length / 2 + 2.6, -width / 2 + 2.6, length - 5.2, width - 5.2,
                   width / 2 - 2.6);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  art::SetColor(cr, pal.metalDark.WithAlpha(opacity));
  cairo_set_line_width(cr, 2 * ow);
  cairo_stroke_preserve(cr);
  art::Linear(0, -width / 2, 0, width / 2,
              {{0, pal.metalLight.WithAlpha(opacity)},
               {0.5, pal.metal.WithAlpha(opacity)},
               {1, pal.metalDark.WithAlpha(opacity)}})
      .Use(cr);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // A glint on the upper edge.
  cairo_move_to(cr, -length / 2 + width * 0.45, -width / 2 + 1.2);
  cairo_line_to(cr, length / 2 - width * 0.45, -width / 2 + 1.2);
  art::SetColor(cr, kWhite.WithAlpha(0.7 * opacity));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// A padlock-like stud where two chains cross or where a chain is pinned to the cell's corner.
void Rivet(cairo_t* cr, const PuzzlePalette& pal, double x, double y, double r, double opacity) {
  art::Circle(cr, x, y, r);
  art::SetColor(cr, pal.metalDark.WithAlpha(opacity));
  cairo_set_line_width(cr, 2);
  cairo_stroke_preserve(cr);
  art::Radial(x - r * 0.4, y - r * 0.4, 0, x, y, r,
              {{0, pal.metalLight.WithAlpha(opacity)}, {1, pal.metal.WithAlpha(opacity)}})
      .Use(cr);
  cairo_fill(cr);
}

void DrawFloor(cairo_t* cr, const PuzzlePalette& pal, double x) {
  cairo_rectangle(cr, x, 0, kCell, kCell);
  art::SetColor(cr, pal.grout);
  cairo_fill(cr);
  auto inner = [&](cairo_t* c) { art::RoundedRect(c, x + 1, 1, kCell - 2, kCell - 2, 6); };
  inner(cr);
  art::Linear(0, 1, 0, kCell - 1, {{0, pal.floorTop}, {1, pal.floorBottom}}).Use(cr);
  cairo_fill(cr);
  art::InnerShadow(cr, inner, 1.5, 0, 1.5, kWhite.WithAlpha(0.9));
  art::InnerShadow(cr, inner, 2, 0, -2, pal.grout.Darker(0.2).WithAlpha(0.45));
}

// A tile layer: a raised, glazed slab on the ground; the second layer sits on the first one
// with a thick double rim and studs in its corners, so the two read apart without colour.
void DrawTile(cairo_t* cr, const PuzzlePalette& pal, double x, bool twoLayers) {
  DrawFloor(cr, pal, x);
  const double inset = 2.5;
  auto slab = [&](cairo_t* c) {
    art::RoundedRect(c, x + inset, inset, kCell - 2 * inset, kCell - 2 * inset, 6);
  };
  art::ShapeShadow(cr, slab, 1.5, 0, 1.2, Color{0, 0, 0, 0.35});
  cairo_new_path(cr);
  slab(cr);
  art::SetColor(cr, pal.tileInk);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke_preserve(cr);
  art::Linear(0, inset, 0, kCell - inset, {{0, pal.tileTop}, {1, pal.tileBottom}}).Use(cr);
  cairo_fill(cr);
  art::InnerShadow(cr, slab, 1.5, 0, 2, kWhite.WithAlpha(0.75));
  art::InnerShadow(cr, slab, 2, 0, -2.5, pal.tileInk.WithAlpha(0.5));
  if (!twoLayers) {
    // A soft glaze pattern: a diagonal sheen.
    cairo_save(cr);
    slab(cr);
    cairo_clip(cr);
    cairo_move_to(cr, x + 6, kCell - 4);
    cairo_line_to(cr, x + kCell - 4, 6);
    cairo_line_to(cr, x + kCell - 4, 14);
    cairo_line_to(cr, x + 14, kCell - 4);
    cairo_close_path(cr);
    art::SetColor(cr, kWhite.WithAlpha(0.18));
    cairo_fill(cr);
    cairo_restore(cr);
    return;
  }
  const double in2 = 7.5;
  auto top = [&](cairo_t* c) {
    art::RoundedRect(c, x + in2, in2 - 1, kCell - 2 * in2, kCell - 2 * in2, 4);
  };
  art::ShapeShadow(cr, top, 1.5, 0, 1.5, Color{0, 0, 0, 0.4});
  cairo_new_path(cr);
  top(cr);
  art::SetColor(cr, pal.tileInk.Darker(0.2));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke_preserve(cr);
  art::Linear(0, in2, 0, kCell - in2, {{0, pal.tile2Top}, {1, pal.tile2Bottom}}).Use(cr);
  cairo_fill(cr);
  art::InnerShadow(cr, top, 1.2, 0, 1.5, kWhite.WithAlpha(0.6));
  for (double sx : {x + 5.0, x + kCell - 5.0}) {
    for (double sy : {5.0, kCell - 5.0}) {
      art::Circle(cr, sx, sy, 1.8);
      art::SetColor(cr, pal.tileInk.Darker(0.1));
      cairo_fill(cr);
      art::Circle(cr, sx - 0.4, sy - 0.5, 0.8);
      art::SetColor(cr, kWhite.WithAlpha(0.7));
      cairo_fill(cr);
    }
  }
}

// How far a chain of a breaking lock has come apart at t (0 whole .. 1 gone).
struct Break {
  double gap = 0;      // how far each half has slid away from the middle
  double drop = 0;     // how far the halves have fallen
  double opacity = 1;  // fading pieces
};

Break BreakAt(double t) {
  Break b;
  if (t <= 0) return b;
  // A short shiver, then the halves part, fall and fade.
  b.gap = 2 + 9 * t;
  b.drop = 8 * t * t;
  b.opacity = std::clamp(1.0 - t * 0.95, 0.0, 1.0);
  return b;
}

// A chain across the cell that may be snapping in the middle.
void BreakingChain(cairo_t* cr, Planet planet, double x, Point from, Point to, double t) {
  Break b = BreakAt(t);
  if (b.opacity <= 0) return;
  if (t <= 0) {
    DrawChain(cr, planet, x + from.x, from.y, x + to.x, to.y);
    return;
  }
  double dx = to.x - from.x, dy = to.y - from.y;
  double len = std::hypot(dx, dy);
  double ux = dx / len, uy = dy / len;
  double mx = (from.x + to.x) / 2, my = (from.y + to.y) / 2;
  // Each half keeps its outer end pinned but swings down as it parts from the middle.
  DrawChain(cr, planet, x + from.x - ux * b.gap, from.y - uy * b.gap + b.drop, x + mx - ux * b.gap,
            my - uy * b.gap + b.drop * 1.4, 0, 1, b.opacity);
  DrawChain(cr, planet, x + mx + ux * b.gap, my + uy * b.gap + b.drop * 1.4, x + to.x + ux * b.gap,
            to.y + uy * b.gap + b.drop, 0, 1, b.opacity);
  // Bright chips of metal at the break.
  if (t < 0.7) {
    const PuzzlePalette& pal = PaletteOf(planet);
    double s = 1 - t / 0.7;
    SoftDot(cr, x + mx, my, 9 * s + 3, pal.glow.WithAlpha(0.9 * s));
    art::DrawSparkle(cr, x + mx, my, 7 * s + 2, kWhite.WithAlpha(s));
  }
}

}  // namespace

void DrawChain(cairo_t* cr, Planet planet, double x0, double y0, double x1, double y1, double t0,
               double t1, double opacity) {
  const PuzzlePalette& pal = PaletteOf(planet);
  double dx = x1 - x0, dy = y1 - y0;
  double len = std::hypot(dx, dy);
  const double pitch = 6.4;
  int links = std::max(2, static_cast<int>(std::round(len / pitch)));
  double step = len / links;
  cairo_save(cr);
  cairo_translate(cr, x0, y0);
  cairo_rotate(cr, std::atan2(dy, dx));
  // Flat links first, so the rings lie over them.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < links; ++i) {
      double t = (i + 0.5) / links;
      if (t < t0 || t > t1) continue;
      bool flat = i % 2 == 1;
      if (flat != (pass == 0)) continue;
      cairo_save(cr);
      cairo_translate(cr, (i + 0.5) * step, 0);
      Link(cr, pal, flat ? step * 1.5 : step * 1.45, 7.2, flat, opacity);
      cairo_restore(cr);
    }
  }
  cairo_restore(cr);
}

void DrawLevelSheet(const art::Canvas& canvas, Planet planet) {
  cairo_t* cr = canvas.cr();
  const PuzzlePalette& pal = PaletteOf(planet);
  // The two chains of a lock cross the cell corner to corner; lock 1 keeps the falling one.
  const Point a0{4, 4}, a1{kCell - 4, kCell - 4};  // stays until level 1 breaks
  const Point b0{4, kCell - 4}, b1{kCell - 4, 4};  // goes when level 2 breaks
  for (int frame = 0; frame < layout::kLevelFrames; ++frame) {
    const double x = frame * kCell;
    cairo_save(cr);
    cairo_rectangle(cr, x, 0, kCell, kCell);
    cairo_clip(cr);
    if (frame <= 9) {
      // Lock 2 (frame 0) breaking to lock 1 (frame 9).
      double t = frame / 9.0;
      DrawChain(cr, planet, x + a0.x, a0.y, x + a1.x, a1.y);
      if (frame < 9) BreakingChain(cr, planet, x, b0, b1, t);
      for (const Point& p : {a0, a1}) Rivet(cr, pal, x + p.x, p.y, 3.2, 1);
      double studs = frame == 9 ? 0 : std::max(0.0, 1 - t * 1.3);
      for (const Point& p : {b0, b1}) Rivet(cr, pal, x + p.x, p.y, 3.2, studs);
    } else if (frame <= 19) {
      // Lock 1 breaking to nothing; frame 10 is still whole, 19 almost gone.
      double t = (frame - 10) / 9.0;
      BreakingChain(cr, planet, x, a0, a1, t);
      double studs = std::max(0.0, 1 - t * 1.1);
      for (const Point& p : {a0, a1}) Rivet(cr, pal, x + p.x, p.y, 3.2, studs);
    } else if (frame == level::kGround) {
      DrawFloor(cr, pal, x);
    } else if (frame == level::kOneTile) {
      DrawTile(cr, pal, x, false);
    } else if (frame == level::kTwoTiles) {
      DrawTile(cr, pal, x, true);
    }
    cairo_restore(cr);
  }
}

}  // namespace puzzleart
