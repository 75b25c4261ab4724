// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/art-puzzle/Palette.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Motifs.h"

namespace puzzleart {

using art::Color;

namespace {

// Six hues that stay apart on every planet: red heart, orange ball, yellow star, green triangle,
// blue drop, purple square. The shapes carry the difference for players who cannot see the hues.
PuzzlePalette Grass() {
  PuzzlePalette p;
  p.chips[0] = Color::Rgb(0xEE3B45);
  p.chips[1] = Color::Rgb(0xFF8A1C);
  p.chips[2] = Color::Rgb(0xFFD22E);
  p.chips[3] = Color::Rgb(0x4CC233);
  p.chips[4] = Color::Rgb(0x2F8DF2);
  p.chips[5] = Color::Rgb(0xA256EC);
  p.finish = ChipFinish::Candy;
  p.glow = Color::Rgb(0xFFA51C);
  p.select = p.glow;
  p.selectCore = kClear;
  p.grout = Color::Rgb(0x86B25A);
  p.floorTop = Color::Rgb(0xE6F2C8);
  p.floorBottom = Color::Rgb(0xC9E29E);
  p.tileTop = Color::Rgb(0xE7B774);
  p.tileBottom = Color::Rgb(0xC98D4A);
  p.tileInk = Color::Rgb(0x7A4A20);
  p.tile2Top = Color::Rgb(0xC48446);
  p.tile2Bottom = Color::Rgb(0x9C6030);
  p.metalLight = Color::Rgb(0xFFF0B0);
  p.metal = Color::Rgb(0xD9A13C);
  p.metalDark = Color::Rgb(0x8A5A18);
  p.frameLight = Color::Rgb(0xD69A5A);
  p.frame = Color::Rgb(0xA8692F);
  p.frameDark = Color::Rgb(0x6B3E17);
  p.trayTop = Color::Rgb(0x4E7F33);
  p.trayBottom = Color::Rgb(0x3A6426);
  p.accent = Color::Rgb(0x63C43C);
  p.button = Color::Rgb(0x5CC23A);
  p.buttonDark = Color::Rgb(0x2F7F1E);
  return p;
}

PuzzlePalette Sand() {
  PuzzlePalette p;
  p.chips[0] = Color::Rgb(0xDE2F45);
  p.chips[1] = Color::Rgb(0xF47A1E);
  p.chips[2] = Color::Rgb(0xF7C737);
  // The tiles are turquoise: a lime triangle and a royal blue drop keep clear of them.
  p.chips[3] = Color::Rgb(0x7CC23A);
  p.chips[4] = Color::Rgb(0x2A55D6);
  p.chips[5] = Color::Rgb(0x9249DA);
  p.finish = ChipFinish::Gem;
  p.glow = Color::Rgb(0xFF9A1C);
  p.select = p.glow;
  p.selectCore = kClear;
  p.grout = Color::Rgb(0xC79A5A);
  p.floorTop = Color::Rgb(0xFAEBC8);
  p.floorBottom = Color::Rgb(0xEBCF92);
  p.tileTop = Color::Rgb(0x7FE0D6);
  p.tileBottom = Color::Rgb(0x35B5B0);
  p.tileInk = Color::Rgb(0x1B6F70);
  p.tile2Top = Color::Rgb(0x3AA7C4);
  p.tile2Bottom = Color::Rgb(0x1E6F9A);
  p.metalLight = Color::Rgb(0xFFE1C0);
  p.metal = Color::Rgb(0xC77A45);
  p.metalDark = Color::Rgb(0x73401C);
  p.frameLight = Color::Rgb(0xF5CD83);
  p.frame = Color::Rgb(0xD9A052);
  p.frameDark = Color::Rgb(0x8C5C24);
  p.trayTop = Color::Rgb(0xA77A44);
  p.trayBottom = Color::Rgb(0x855B2D);
  p.accent = Color::Rgb(0x22BDB8);
  p.button = Color::Rgb(0x25B9B4);
  p.buttonDark = Color::Rgb(0x137271);
  return p;
}

PuzzlePalette Snow() {
  PuzzlePalette p;
  p.chips[0] = Color::Rgb(0xF0445E);
  p.chips[1] = Color::Rgb(0xFF9440);
  p.chips[2] = Color::Rgb(0xFFD84A);
  p.chips[3] = Color::Rgb(0x3FCB8E);
  // The tiles are sky and royal blue: the drop is a deep navy to stand out on both.
  p.chips[4] = Color::Rgb(0x1E2F96);
  p.chips[5] = Color::Rgb(0xA66CF5);
  p.finish = ChipFinish::Frost;
  p.glow = Color::Rgb(0x2F8CFF);
  // Blue would sink into the blue drop and the navy board: a gold halo with a warm white core
  // shows on every chip, on the pale cells and on the board.
  p.select = Color::Rgb(0xFFAA1E);
  p.selectCore = Color::Rgb(0xFFF6D6);
  p.grout = Color::Rgb(0x93B5DE);
  p.floorTop = Color::Rgb(0xE4EFFC);
  p.floorBottom = Color::Rgb(0xC2D8F2);
  p.tileTop = Color::Rgb(0x9ADAF7);
  p.tileBottom = Color::Rgb(0x52AEE8);
  p.tileInk = Color::Rgb(0x3E7EB8);
  p.tile2Top = Color::Rgb(0x5C92E6);
  p.tile2Bottom = Color::Rgb(0x2E5CB8);
  p.metalLight = Color::Rgb(0xFFFFFF);
  p.metal = Color::Rgb(0xA9BCD4);
  p.metalDark = Color::Rgb(0x56688A);
  p.frameLight = Color::Rgb(0xFFFFFF);
  p.frame = Color::Rgb(0xBFDDF7);
  p.frameDark = Color::Rgb(0x6C97CC);
  p.trayTop = Color::Rgb(0x5C86C0);
  p.trayBottom = Color::Rgb(0x3F62A0);
  p.accent = Color::Rgb(0x4FA7F2);
  p.iceInsets = true;
  p.button = Color::Rgb(0x4C9EF0);
  p.buttonDark = Color::Rgb(0x2A5FB0);
  return p;
}

}  // namespace

const PuzzlePalette& PaletteOf(Planet planet) {
  static const PuzzlePalette grass = Grass(), sand = Sand(), snow = Snow();
  switch (planet) {
    case Planet::Grass:
      return grass;
    case Planet::Sand:
      return sand;
    case Planet::Snow:
      break;
  }
  return snow;
}

const char* PlanetName(Planet planet) {
  switch (planet) {
    case Planet::Grass:
      return "grass";
    case Planet::Sand:
      return "sand";
    case Planet::Snow:
      break;
  }
  return "snow";
}

void RoundedPolygon(cairo_t* cr, const std::vector<Point>& points, double radius) {
  const size_t n = points.size();
  if (n < 3) return;
  auto lerp = [](const Point& a, const Point& b, double t) {
    return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  };
  for (size_t i = 0; i < n; ++i) {
    const Point& prev = points[(i + n - 1) % n];
    const Point& p = points[i];
    const Point& next = points[(i + 1) % n];
    double lenPrev = std::hypot(prev.x - p.x, prev.y - p.y);
    double lenNext = std::hypot(next.x - p.x, next.y - p.y);
    Point a = lerp(p, prev, std::min(0.5, radius / lenPrev));
    Point b = lerp(p, next, std::min(0.5, radius / lenNext));
    if (i == 0) {
      cairo_move_to(cr, a.x, a.y);
    } else {
      cairo_line_to(cr, a.x, a.y);
    }
    // A quadratic bend through the corner, written as a cubic.
    cairo_curve_to(cr, a.x + (p.x - a.x) * 2 / 3, a.y + (p.y - a.y) * 2 / 3,
                   b.x + (p.x - b.x) * 2 / 3, b.y + (p.y - b.y) * 2 / 3, b.x, b.y);
  }
  cairo_close_path(cr);
}

std::vector<Point> StarPoints(double cx, double cy, int n, double outer, double inner) {
  std::vector<Point> points;
  for (int i = 0; i < 2 * n; ++i) {
    double a = -M_PI / 2 + i * M_PI / n;
    double r = i % 2 == 0 ? outer : inner;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return points;
}

void SoftDot(cairo_t* cr, double cx, double cy, double r, const Color& color) {
  art::Circle(cr, cx, cy, r);
  art::Radial(cx, cy, 0, cx, cy, r,
              {{0, color}, {0.45, color.WithAlpha(color.a * 0.45)}, {1, color.WithAlpha(0)}})
      .Use(cr);
  cairo_fill(cr);
}

void DrawInset(cairo_t* cr, const PuzzlePalette& pal, double x, double y, double w, double h,
               double radius) {
  if (!pal.iceInsets) {
    art::DrawGroove(cr, x, y, w, h, radius);
    return;
  }
  auto shape = [&](cairo_t* c) { art::RoundedRect(c, x, y, w, h, radius); };
  cairo_new_path(cr);
  shape(cr);
  art::Linear(0, y, 0, y + h,
              {{0, Color::Rgb(0x173A7A)}, {0.55, Color::Rgb(0x2352A0)}, {1, Color::Rgb(0x3570BE)}})
      .Use(cr);
  cairo_fill(cr);
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  // Frosted glass over the ice: a soft sheen across the top and frost in the lower corners.
  art::RoundedRect(cr, x + radius * 0.5, y + 2, w - radius, std::min(h * 0.32, 14.0),
                   std::min(h * 0.16, 7.0));
  art::Linear(0, y + 2, 0, y + 2 + std::min(h * 0.32, 14.0),
              {{0, kWhite.WithAlpha(0.22)}, {1, kWhite.WithAlpha(0.03)}})
      .Use(cr);
  cairo_fill(cr);
  for (double sx : {0.0, 1.0}) {
    double cx = sx == 0 ? x : x + w, cy = y + h;
    double r = std::min(w, h) * 0.55;
    art::Radial(cx, cy, 0, cx, cy, r,
                {{0, Color::Rgb(0xCFE6FF, 0.35)}, {1, Color::Rgb(0xCFE6FF, 0)}})
        .Use(cr);
    cairo_paint(cr);
  }
  cairo_restore(cr);
  art::InnerShadow(cr, shape, 3, 0, 3, Color::Rgb(0x06163A, 0.65));
  art::InnerShadow(cr, shape, 1.5, 0, -1.5, Color::Rgb(0xBFE2FF, 0.5));
  // A snow-white rim with a blue edge, so the hollow reads on the pale plates too.
  shape(cr);
  art::SetColor(cr, Color::Rgb(0x6C97CC));
  cairo_set_line_width(cr, 3.2);
  cairo_stroke(cr);
  shape(cr);
  art::SetColor(cr, kWhite);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

}  // namespace puzzleart
