// SPDX-License-Identifier: GPL-3.0-or-later
// The six chip kinds. Each kind has its own silhouette (heart, ball, star, triangle, drop,
// square) so the board reads without colour; each planet gives them its own finish.
#include <cmath>

#include "tools/art-puzzle/Palette.h"
#include "tools/art/Motifs.h"

namespace puzzleart {

using art::Color;

namespace {

void Heart(cairo_t* cr, double r) {
  cairo_move_to(cr, 0, r * 0.92);
  cairo_curve_to(cr, -r * 0.34, r * 0.62, -r * 1.02, r * 0.2, -r * 1.0, -r * 0.3);
  cairo_curve_to(cr, -r * 0.98, -r * 0.8, -r * 0.4, -r * 1.02, 0, -r * 0.52);
  cairo_curve_to(cr, r * 0.4, -r * 1.02, r * 0.98, -r * 0.8, r * 1.0, -r * 0.3);
  cairo_curve_to(cr, r * 1.02, r * 0.2, r * 0.34, r * 0.62, 0, r * 0.92);
  cairo_close_path(cr);
}

void Drop(cairo_t* cr, double r) {
  cairo_move_to(cr, 0, -r * 1.02);
  cairo_curve_to(cr, r * 0.22, -r * 0.62, r * 0.8, -r * 0.22, r * 0.8, r * 0.26);
  cairo_curve_to(cr, r * 0.8, r * 0.72, r * 0.44, r * 0.98, 0, r * 0.98);
  cairo_curve_to(cr, -r * 0.44, r * 0.98, -r * 0.8, r * 0.72, -r * 0.8, r * 0.26);
  cairo_curve_to(cr, -r * 0.8, -r * 0.22, -r * 0.22, -r * 0.62, 0, -r * 1.02);
  cairo_close_path(cr);
}

// The light comes from the top left on every chip.
void Highlight(cairo_t* cr, double r, double strength) {
  cairo_save(cr);
  cairo_translate(cr, -r * 0.32, -r * 0.42);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, r * 0.34, r * 0.16);
  art::Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  art::SetColor(cr, kWhite.WithAlpha(0.85 * strength));
  cairo_fill(cr);
  art::Circle(cr, r * 0.02, -r * 0.62, r * 0.07);
  art::SetColor(cr, kWhite.WithAlpha(0.7 * strength));
  cairo_fill(cr);
}

void CandyFinish(cairo_t* cr, int kind, double r, const Color& body) {
  // A wide soft gloss over the upper half, under the bright highlight.
  cairo_save(cr);
  ChipPath(cr, kind, r);
  cairo_clip(cr);
  art::Ellipse(cr, 0, -r * 0.55, r * 0.86, r * 0.55);
  art::Linear(0, -r * 1.1, 0, -r * 0.05, {{0, kWhite.WithAlpha(0.55)}, {1, kWhite.WithAlpha(0.04)}})
      .Use(cr);
  cairo_fill(cr);
  // A warm bounce of light along the bottom edge.
  art::Ellipse(cr, r * 0.1, r * 0.95, r * 0.7, r * 0.3);
  art::SetColor(cr, body.Lighter(0.45).WithAlpha(0.45));
  cairo_fill(cr);
  cairo_restore(cr);
  Highlight(cr, r, 1.0);
}

void GemFinish(cairo_t* cr, int kind, double r, const Color& body) {
  cairo_save(cr);
  ChipPath(cr, kind, r);
  cairo_clip(cr);
  // The crown's bevel: light on the upper left half, shade on the lower right.
  art::Linear(-r, -r, r, r,
              {{0, kWhite.WithAlpha(0.42)},
               {0.45, kWhite.WithAlpha(0.06)},
               {0.55, Color{0, 0, 0, 0.05}},
               {1, Color{0, 0, 0, 0.3}}})
      .Use(cr);
  cairo_paint(cr);
  // The table: a smaller copy of the shape, brighter and flat.
  cairo_save(cr);
  cairo_translate(cr, -r * 0.04, -r * 0.06);
  ChipPath(cr, kind, r * 0.56);
  cairo_restore(cr);
  art::Linear(-r * 0.5, -r * 0.5, r * 0.5, r * 0.5,
              {{0, body.Lighter(0.55)}, {0.6, body.Lighter(0.18)}, {1, body}})
      .Use(cr);
  cairo_fill_preserve(cr);
  art::SetColor(cr, kWhite.WithAlpha(0.45));
  cairo_set_line_width(cr, std::max(0.8, r * 0.06));
  cairo_stroke(cr);
  // Facet lines from the table to the rim.
  art::SetColor(cr, kWhite.WithAlpha(0.22));
  cairo_set_line_width(cr, std::max(0.6, r * 0.04));
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4 + M_PI / 8;
    cairo_move_to(cr, r * 0.5 * std::cos(a), r * 0.5 * std::sin(a));
    cairo_line_to(cr, r * 1.2 * std::cos(a), r * 1.2 * std::sin(a));
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  Highlight(cr, r, 0.9);
}

void FrostFinish(cairo_t* cr, int kind, double r, const Color&) {
  auto shape = [&](cairo_t* c) { ChipPath(c, kind, r); };
  // A rim of frost, and a glassy sheen over the top.
  art::InnerShadow(cr, shape, r * 0.12, 0, 0, kWhite.WithAlpha(0.75));
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  art::Ellipse(cr, -r * 0.1, -r * 0.6, r * 0.9, r * 0.5);
  art::Linear(0, -r * 1.1, 0, -r * 0.1, {{0, kWhite.WithAlpha(0.6)}, {1, kWhite.WithAlpha(0.05)}})
      .Use(cr);
  cairo_fill(cr);
  // Fine frost crystals on the lower right.
  art::SetColor(cr, kWhite.WithAlpha(0.5));
  cairo_set_line_width(cr, std::max(0.6, r * 0.05));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double fx = r * 0.42, fy = r * 0.38, fr = r * 0.22;
  for (int i = 0; i < 3; ++i) {
    double a = i * M_PI / 3;
    cairo_move_to(cr, fx - fr * std::cos(a), fy - fr * std::sin(a));
    cairo_line_to(cr, fx + fr * std::cos(a), fy + fr * std::sin(a));
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  Highlight(cr, r, 1.0);
}

void Twinkle(cairo_t* cr, double x, double y, double size, const Color& color, const Color& glow) {
  SoftDot(cr, x, y, size * 1.2, glow);
  art::DrawSparkle(cr, x, y, size, color);
}

}  // namespace

void ChipPath(cairo_t* cr, int kind, double r) {
  switch (kind) {
    case 0:
      Heart(cr, r);
      break;
    case 1:
      art::Circle(cr, 0, 0, r * 0.88);
      break;
    case 2:
      RoundedPolygon(cr, StarPoints(0, r * 0.06, 5, r * 1.08, r * 0.52), r * 0.14);
      break;
    case 3: {
      // The centroid sits a little low so the triangle looks centred.
      const double R = r * 1.12, cy = r * 0.16;
      std::vector<Point> pts;
      for (int i = 0; i < 3; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 3;
        pts.push_back({R * std::cos(a), cy + R * std::sin(a)});
      }
      RoundedPolygon(cr, pts, r * 0.3);
      break;
    }
    case 4:
      Drop(cr, r);
      break;
    default:
      art::RoundedRect(cr, -r * 0.84, -r * 0.84, r * 1.68, r * 1.68, r * 0.22);
      break;
  }
}

void DrawChip(cairo_t* cr, Planet planet, int kind, double cx, double cy, double r,
              const ChipPose& pose) {
  const PuzzlePalette& pal = PaletteOf(planet);
  const Color body = pal.chips[kind];
  const Color ink = body.Darker(0.58);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, pose.scale, pose.scale);
  auto shape = [&](cairo_t* c) { ChipPath(c, kind, r); };
  if (pose.halo > 0) {
    // A warm ring of light that shows on the palest cell ground.
    art::SoftShadow(
        cr,
        [&](cairo_t* m) {
          shape(m);
          cairo_set_line_width(m, r * 0.42);
          cairo_stroke_preserve(m);
          cairo_fill(m);
        },
        r * 0.2, 0, 0, pal.select.WithAlpha(pose.halo));
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_scale(cr, 1.13, 1.13);
    shape(cr);
    cairo_restore(cr);
    art::SetColor(cr, pal.select.WithAlpha(pose.halo));
    cairo_set_line_width(cr, r * 0.17);
    cairo_stroke_preserve(cr);
    if (pal.selectCore.a > 0) {
      art::SetColor(cr, pal.selectCore.WithAlpha(pal.selectCore.a * pose.halo));
      cairo_set_line_width(cr, r * 0.075);
      cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
  }
  art::ShapeShadow(cr, shape, r * 0.1, r * 0.04, r * 0.12, Color{0.05, 0.1, 0.2, 0.42});
  cairo_new_path(cr);
  shape(cr);
  art::SetColor(cr, ink);
  cairo_set_line_width(cr, std::max(1.6, r * 0.13));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  art::Radial(-r * 0.35, -r * 0.45, 0, 0, r * 0.05, r * 1.2,
              {{0, body.Lighter(0.5)}, {0.5, body}, {1, body.Darker(0.3)}})
      .Use(cr);
  cairo_fill(cr);
  // Roundness: a shade inside the lower rim.
  art::InnerShadow(cr, shape, r * 0.12, 0, -r * 0.14, body.Darker(0.5).WithAlpha(0.55));
  switch (pal.finish) {
    case ChipFinish::Candy:
      CandyFinish(cr, kind, r, body);
      break;
    case ChipFinish::Gem:
      GemFinish(cr, kind, r, body);
      break;
    case ChipFinish::Frost:
      FrostFinish(cr, kind, r, body);
      break;
  }
  if (pose.shine >= 0) {
    // A band of light sweeping from the lower left to the upper right.
    cairo_save(cr);
    shape(cr);
    cairo_clip(cr);
    double d = (pose.shine * 2 - 1) * r * 1.9;
    cairo_rotate(cr, M_PI / 4);
    cairo_rectangle(cr, d - r * 0.28, -r * 2, r * 0.56, r * 4);
    art::Linear(d - r * 0.28, 0, d + r * 0.28, 0,
                {{0, kWhite.WithAlpha(0)}, {0.5, kWhite.WithAlpha(0.8)}, {1, kWhite.WithAlpha(0)}})
        .Use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  if (pose.sparkle > 0)
    Twinkle(cr, -r * 0.5, -r * 0.55, r * 0.42 * pose.sparkle, kWhite, kWhite.WithAlpha(0.5));
  if (pose.orbit >= 0) {
    double a = -M_PI / 2 + pose.orbit * 2 * M_PI;
    Twinkle(cr, r * 0.84 * std::cos(a), r * 0.84 * std::sin(a), r * 0.4, kWhite,
            pal.select.WithAlpha(0.9));
  }
  cairo_restore(cr);
}

void DrawChipSheet(const art::Canvas& canvas, Planet planet, int kind) {
  cairo_t* cr = canvas.cr();
  const double cell = layout::kCell;
  const double r = 16.2;
  for (int frame = 0; frame < layout::kChipFrames; ++frame) {
    ChipPose pose;
    if (frame >= 1 && frame <= 20) {
      // The selection loop: frames 1..19 play over 1.5 s and frame 20 equals frame 1, so the
      // loop has no seam. The chip breathes inside its glow while a sparkle circles it.
      double phase = (frame - 1) / 19.0;
      double pulse = 0.5 - 0.5 * std::cos(phase * 2 * M_PI);
      pose.scale = 1.0 + 0.06 * pulse;
      pose.halo = 0.7 + 0.3 * pulse;
      pose.orbit = phase;
    } else if (frame >= 21) {
      // The shine: frames 21..39, then frame 40 wraps to the still picture; both ends show the
      // band outside the chip so the hover loop is seamless.
      double t = (frame - 21) / 18.0;
      pose.shine = t;
      pose.scale = 1.0 + 0.05 * std::sin(t * M_PI);
      pose.sparkle = std::max(0.0, std::sin((t - 0.35) / 0.65 * M_PI));
    }
    cairo_save(cr);
    cairo_rectangle(cr, frame * cell, 0, cell, cell);
    cairo_clip(cr);
    DrawChip(cr, planet, kind, frame * cell + cell / 2, cell / 2 - 0.5, r, pose);
    cairo_restore(cr);
  }
}

}  // namespace puzzleart
