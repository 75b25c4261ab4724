// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing helpers of the planet art on top of the shared kit: each planet's palette, outlined
// shapes, soft ground shadows, smoke, ripples and the little faces some objects have.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "tools/art/Draw.h"
#include "tools/art/Motifs.h"

namespace planets {

using art::Color;
using art::OutlinedUnion;
using art::PathFn;
using art::Pattern;
using art::Radians;

// One planet's colours. Every picture of a planet takes its colours from here, so the buttons,
// panels and frame of a planet match its sky and ground.
struct Theme {
  std::string name;  // "grass", "sand", "snow"
  art::PlanetKind kind;
  Color ink;                              // outlines of shapes and words
  Color button, buttonLight, buttonDark;  // round and wide buttons
  Color panel, panelLight, panelDark;     // panels, slots and the frame
  Color accent, accentDark;               // stars, coins, highlights
  Color glow;                             // hover glow of buttons
  Color shadow;                           // soft shadows on the ground
};

// The theme of a planet by name; null for an unknown name.
const Theme* ThemeOf(const std::string& name);

inline const Color kWhite{1, 1, 1, 1};

// A quadratic curve from the current point, through the control point (cx, cy), to (x, y).
void QuadTo(cairo_t* cr, double cx, double cy, double x, double y);

// A vertical gradient from light at y0 to dark at y1.
Pattern Vertical(double y0, double y1, const Color& light, const Color& dark);
// A radial light from the upper left of a shape centred at (cx, cy) of radius r.
Pattern Lit(double cx, double cy, double r, const Color& light, const Color& base,
            const Color& dark);

// A soft oval shadow on the ground, centred at (cx, cy).
void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.28);
// A white oval sheen.
void Sheen(cairo_t* cr, double cx, double cy, double rx, double ry, double angleDeg, double alpha);

// Two friendly eyes; open = 1 fully open, 0 closed (a curved line).
void Eyes(cairo_t* cr, double cx, double cy, double gap, double r, double open, const Color& ink);
// A small smile.
void Smile(cairo_t* cr, double cx, double cy, double w, double lineWidth, const Color& ink);
// Rosy cheeks.
void Cheeks(cairo_t* cr, double cx, double cy, double gap, double r, double alpha = 0.45);

// A five-petal flower with an outline and a golden heart.
void Blossom(cairo_t* cr, double cx, double cy, double r, const Color& petal);

// A column of puffs rising from (x, y), looping seamlessly over phase 0..1.
void Smoke(cairo_t* cr, double x, double y, double phase, double size, const Color& color,
           int puffs = 3, double rise = 1.0);
// Rings spreading on water around (cx, cy), looping over phase 0..1.
void Ripples(cairo_t* cr, double cx, double cy, double rx, double ry, double phase,
             const Color& color, int rings = 2);
// A flame shape with its base at (x, y); flicker 0..1 bends and stretches it.
void Flame(cairo_t* cr, double x, double y, double w, double h, double flicker);

// A small deterministic random source, so scattered details land in the same places every run.
class Random {
 public:
  explicit Random(uint32_t seed) : state(seed) {}
  double Next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
  }
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

 private:
  uint32_t state;
};

// The sin of a full turn at phase u (0..1), for seamless loops.
double Wave(double u, double cycles = 1, double offset = 0);
// 0 at the ends of 0..1 and 1 in the middle, smooth: for one-shot moves that end at rest.
double Bump(double u);

}  // namespace planets
