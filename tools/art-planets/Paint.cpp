// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/art-planets/Paint.h"

#include <cmath>

namespace planets {

using art::Circle;
using art::Ellipse;
using art::Linear;
using art::Radial;
using art::SetColor;

// Supplies the palettes, gradients, shapes and motion curves that planet pictures are built from.
// The gradient helpers return patterns for the caller to use, while the shape helpers paint at
// once on the context they are given. Animated shapes take a phase or flicker value and keep
// nothing between calls, so the same arguments give the same picture. Transforms are undone before
// a helper returns, but cairo does not save the path with them, so finish any open path first.
// ThemeOf points into a static table, so its result stays valid and can be compared by address.
const Theme* ThemeOf(const std::string& name) {
  // Grass: leaf green buttons on warm honey wood. Sand: turquoise on ochre sandstone. Snow: ice
  // blue on snow white, with a warm orange so the cold does not feel grey.
  static const Theme kThemes[] = {
      {"grass", art::PlanetKind::Grass, Color::Rgb(0x4A3016), Color::Rgb(0x62C23E),
       Color::Rgb(0xB6EF7C), Color::Rgb(0x2F8A26), Color::Rgb(0xD89A55), Color::Rgb(0xF6CF8E),
       Color::Rgb(0x95592A), Color::Rgb(0xFFD33F), Color::Rgb(0xE08A12), Color::Rgb(0xFFF4A8),
       Color::Rgb(0x2F5A14, 0.3)},
      {"sand", art::PlanetKind::Sand, Color::Rgb(0x5E3410), Color::Rgb(0x23BFB3),
       Color::Rgb(0x8FF2E6), Color::Rgb(0x0E8580), Color::Rgb(0xE6AE5E), Color::Rgb(0xFBDDA2),
       Color::Rgb(0xAE6E2C), Color::Rgb(0xFF9F43), Color::Rgb(0xD25E12), Color::Rgb(0xC9FFF6),
       Color::Rgb(0x8A4E12, 0.3)},
      {"snow", art::PlanetKind::Snow, Color::Rgb(0x24406E), Color::Rgb(0x4FA6EE),
       Color::Rgb(0xC4E8FF), Color::Rgb(0x2A63B0), Color::Rgb(0xE6F1FD), Color::Rgb(0xFFFFFF),
       Color::Rgb(0x98B9E2), Color::Rgb(0xFFB347), Color::Rgb(0xD8701A), Color::Rgb(0xE6F7FF),
       Color::Rgb(0x2A4C8A, 0.28)},
  };
  for (const Theme& t : kThemes) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

void QuadTo(cairo_t* cr, double cx, double cy, double x, double y) {
  double x0 = 0, y0 = 0;
  // Without a current point cairo reports (0, 0), so the caller must move to the start first.
  cairo_get_current_point(cr, &x0, &y0);
  // Cairo only draws cubic curves; the same quadratic needs both control points two thirds of the
  // way from an end to (cx, cy). From (0, 0) by (3, 3) to (6, 0) they are (2, 2) and (4, 2).
  cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x),
                 y + 2.0 / 3 * (cy - y), x, y);
}

Pattern Vertical(double y0, double y1, const Color& light, const Color& dark) {
  return Linear(0, y0, 0, y1, {{0, light}, {1, dark}});
}

Pattern Lit(double cx, double cy, double r, const Color& light, const Color& base,
            const Color& dark) {
  // The light's centre sits up and to the left, and the outer circle is a little larger than the
  // shape, so most of the rim stops short of full dark. For r = 100 at (0, 0) the light starts at
  // (-35, -40) and ends on a circle of radius 110.
  return Radial(cx - 0.35 * r, cy - 0.4 * r, 0, cx, cy, 1.1 * r,
                {{0, light}, {0.55, base}, {1, dark}});
}

void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Scaling a unit circle makes the gradient oval along with the outline, so both must be set up
  // before the restore. A zero radius would leave cairo with a matrix it cannot invert.
  cairo_scale(cr, rx, ry);
  Circle(cr, 0, 0, 1);
  Radial(0, 0, 0, 0, 0, 1,
         {{0, Color::Rgb(0x1E2A10, alpha)},
          {0.6, Color::Rgb(0x1E2A10, alpha * 0.7)},
          {1, Color::Rgb(0x1E2A10, 0)}})
      .Use(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Sheen(cairo_t* cr, double cx, double cy, double rx, double ry, double angleDeg, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Rotation has to come before the scale; the other way round the oval would be skewed instead of
  // turned.
  cairo_rotate(cr, Radians(angleDeg));
  cairo_scale(cr, rx, ry);
  Circle(cr, 0, 0, 1);
  Radial(0, 0, 0, 0, 0, 1, {{0, kWhite.WithAlpha(alpha)}, {1, kWhite.WithAlpha(0)}}).Use(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Eyes(cairo_t* cr, double cx, double cy, double gap, double r, double open, const Color& ink) {
  cairo_save(cr);
  for (double side : {-1.0, 1.0}) {
    double x = cx + side * gap / 2;
    if (open > 0.15) {
      cairo_save(cr);
      cairo_translate(cr, x, cy);
      cairo_scale(cr, 1, std::max(0.15, open));
      Ellipse(cr, 0, 0, r * 0.82, r);
      // The path keeps its squashed points after the restore, and the glints below are then placed
      // in unsquashed coordinates.
      cairo_restore(cr);
      SetColor(cr, ink);
      cairo_fill(cr);
      // Two glints make the eyes look alive.
      SetColor(cr, kWhite);
      // The offsets shrink with open so the glints stay on a half-shut eye: with r = 10 and open =
      // 0.5 this one sits 1.75 above the centre, not 3.5.
      Circle(cr, x - r * 0.3, cy - r * 0.35 * open, r * 0.3);
      cairo_fill(cr);
      Circle(cr, x + r * 0.28, cy + r * 0.3 * open, r * 0.13);
      cairo_fill(cr);
    } else {
      // At 0.15 and below the eye is a line sagging by 0.45 r, with a minimum width so tiny eyes
      // still show.
      cairo_move_to(cr, x - r, cy);
      cairo_curve_to(cr, x - r * 0.5, cy + r * 0.6, x + r * 0.5, cy + r * 0.6, x + r, cy);
      SetColor(cr, ink);
      cairo_set_line_width(cr, std::max(1.2, r * 0.45));
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

void Smile(cairo_t* cr, double cx, double cy, double w, double lineWidth, const Color& ink) {
  cairo_save(cr);
  cairo_move_to(cr, cx - w / 2, cy);
  // The curve dips to three quarters of its control depth, so a smile 20 wide hangs 6 below its
  // corners.
  cairo_curve_to(cr, cx - w / 4, cy + w * 0.4, cx + w / 4, cy + w * 0.4, cx + w / 2, cy);
  SetColor(cr, ink);
  cairo_set_line_width(cr, lineWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Cheeks(cairo_t* cr, double cx, double cy, double gap, double r, double alpha) {
  for (double side : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, cx + side * gap / 2, cy);
    cairo_scale(cr, 1, 0.65);
    Circle(cr, 0, 0, r);
    Radial(0, 0, 0, 0, 0, r, {{0, Color::Rgb(0xFF6F8F, alpha)}, {1, Color::Rgb(0xFF6F8F, 0)}})
        .Use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void Blossom(cairo_t* cr, double cx, double cy, double r, const Color& petal) {
  auto petals = [&](cairo_t* c) {
    for (int i = 0; i < 5; ++i) {
      // Taking off a quarter turn points the first petal straight up; the others follow every 72
      // degrees.
      double a = i * 2 * M_PI / 5 - M_PI / 2;
      cairo_new_sub_path(c);
      Circle(c, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.48);
    }
  };
  OutlinedUnion(cr, petals, std::max(0.8, r * 0.14), petal.Darker(0.5), petal);
  Circle(cr, cx, cy, r * 0.32);
  SetColor(cr, Color::Rgb(0xFFB020));
  cairo_fill(cr);
}

void Smoke(cairo_t* cr, double x, double y, double phase, double size, const Color& color,
           int puffs, double rise) {
  cairo_save(cr);
  for (int i = 0; i < puffs; ++i) {
    // Each puff is one step of the same rising path; shifting them by 1/puffs makes the loop
    // seamless since the last puff fades out as a new one is born.
    double t = std::fmod(phase + static_cast<double>(i) / puffs, 1.0);
    // Up is negative y in cairo. With size 10, rise 1, three puffs and phase 0, the puffs stand 0,
    // 14 and 28 above y.
    double py = y - t * size * 4.2 * rise;
    double px = x + std::sin(t * M_PI * 1.6) * size * 0.9 * t + t * size * 0.8;
    double r = size * (0.35 + 0.75 * t);
    // The ramp up to t = 0.12 softens the birth, and the sine reaches zero near t = 0.87, so a
    // puff is gone before t wraps to 0.
    double a = color.a * std::sin(std::min(1.0, t * 1.15) * M_PI) * (t < 0.12 ? t / 0.12 : 1.0);
    if (a <= 0.01) continue;
    auto puff = [&](cairo_t* c) {
      Circle(c, px, py, r);
      Circle(c, px - r * 0.55, py + r * 0.25, r * 0.65);
      Circle(c, px + r * 0.55, py + r * 0.2, r * 0.6);
    };
    // The puff is painted opaque in a group and faded once as a whole, which keeps the fade apart
    // from its shading.
    cairo_push_group(cr);
    puff(cr);
    Radial(px - r * 0.3, py - r * 0.4, 0, px, py, r * 1.4,
           {{0, kWhite}, {0.7, color.WithAlpha(1)}, {1, color.Darker(0.1).WithAlpha(1)}})
        .Use(cr);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, a);
  }
  cairo_restore(cr);
}

void Ripples(cairo_t* cr, double cx, double cy, double rx, double ry, double phase,
             const Color& color, int rings) {
  cairo_save(cr);
  for (int i = 0; i < rings; ++i) {
    // Phase must not be negative, as fmod would then give a negative t. Two rings at phase 0.25
    // get t = 0.25 and 0.75.
    double t = std::fmod(phase + static_cast<double>(i) / rings, 1.0);
    double s = 0.25 + 0.75 * t;
    // Opacity is zero at both ends of the cycle, which hides the jump from full size back to a
    // quarter.
    double a = color.a * std::sin(t * M_PI);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx * s, ry * s);
    Circle(cr, 0, 0, 1);
    // Restoring before the stroke keeps the line evenly thick; under the scale it would be
    // stretched with the oval.
    cairo_restore(cr);
    SetColor(cr, color.WithAlpha(a));
    cairo_set_line_width(cr, std::max(1.0, ry * 0.16 * (1.2 - t)));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void Flame(cairo_t* cr, double x, double y, double w, double h, double flicker) {
  auto shape = [&](cairo_t* c, double sw, double sh, double lean) {
    cairo_move_to(c, x - sw / 2, y - sh * 0.25);
    cairo_curve_to(c, x - sw / 2, y - sh * 0.6, x + lean - sw * 0.1, y - sh * 0.75, x + lean,
                   y - sh);
    cairo_curve_to(c, x + lean + sw * 0.1, y - sh * 0.7, x + sw / 2, y - sh * 0.55, x + sw / 2,
                   y - sh * 0.25);
    cairo_curve_to(c, x + sw / 2, y + sh * 0.05, x - sw / 2, y + sh * 0.05, x - sw / 2,
                   y - sh * 0.25);
    cairo_close_path(c);
  };
  // Flicker 0.5 stands upright; 0 and 1 move the tip a quarter of the width left or right, with
  // the base staying put.
  double lean = (flicker - 0.5) * w * 0.5;
  double hh = h * (0.9 + 0.2 * flicker);
  cairo_save(cr);
  shape(cr, w, hh, lean);
  Linear(0, y - hh, 0, y,
         {{0, Color::Rgb(0xFFD84A)}, {0.5, Color::Rgb(0xFF9A2E)}, {1, Color::Rgb(0xF2552C)}})
      .Use(cr);
  cairo_fill(cr);
  // The bright core shares the base but is smaller and leans less, so it follows the outer flame.
  shape(cr, w * 0.55, hh * 0.62, lean * 0.6);
  Linear(0, y - hh * 0.62, 0, y, {{0, Color::Rgb(0xFFFBD0)}, {1, Color::Rgb(0xFFD24A)}}).Use(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

double Wave(double u, double cycles, double offset) {
  // A loop over u from 0 to 1 closes only if cycles is a whole number.
  return std::sin(2 * M_PI * (u * cycles + offset));
}

double Bump(double u) {
  // Without this guard the cosine would repeat outside 0..1 and start the move again.
  if (u <= 0 || u >= 1) return 0;
  return 0.5 - 0.5 * std::cos(2 * M_PI * u);
}

}  // namespace planets
