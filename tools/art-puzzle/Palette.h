// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of each planet's puzzle, and small drawing helpers the puzzle pictures share.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "tools/art-puzzle/PuzzleArt.h"
#include "tools/art/Draw.h"

namespace puzzleart {

inline const art::Color kWhite{1, 1, 1, 1};
inline const art::Color kClear{1, 1, 1, 0};

// How the chips of a planet are made: smooth candy, cut gems or frosted glass.
enum class ChipFinish { Candy, Gem, Frost };

struct PuzzlePalette {
  art::Color chips[6];  // body colour of each chip kind
  ChipFinish finish;
  art::Color glow;  // the light of shines and sparks
  // The halo of a selected chip, and an optional brighter line along the middle of its ring
  // (fully clear for none) where the halo alone would not stand out from both the pale cells
  // and a dark board.
  art::Color select, selectCore;

  art::Color grout, floorTop, floorBottom;  // the cell ground
  art::Color tileTop, tileBottom, tileInk;  // one tile layer
  art::Color tile2Top, tile2Bottom;         // the second layer
  art::Color metalLight, metal, metalDark;  // lock chains

  art::Color frameLight, frame, frameDark;  // board frame, meter casings, panels
  art::Color trayTop, trayBottom;           // the board's floor, seen through holes
  art::Color accent;                        // clock pie, panel trim
  // The hollows the score and the empty meters show: a dark wooden groove, or deep blue ice.
  bool iceInsets = false;
  art::Color button, buttonDark;  // the two buttons
};

const PuzzlePalette& PaletteOf(Planet planet);

// A small fixed pseudo-random sequence, so scattered details are the same on every run.
class Dice {
 public:
  explicit Dice(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
  double Next() {  // 0..1
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
  }
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

 private:
  uint32_t state;
};

struct Point {
  double x, y;
};

// A closed polygon whose corners are rounded with the given radius.
void RoundedPolygon(cairo_t* cr, const std::vector<Point>& points, double radius);
// A star of n points around (cx, cy), first point straight up.
std::vector<Point> StarPoints(double cx, double cy, int n, double outer, double inner);
// A soft round blob: colour in the middle fading to nothing at radius r.
void SoftDot(cairo_t* cr, double cx, double cy, double r, const art::Color& color);

// Chip shapes: the path of kind k centred on the origin, about r in radius.
void ChipPath(cairo_t* cr, int kind, double r);
// One chip with its shadow; scale and the two light effects animate the sheet's frames.
struct ChipPose {
  double scale = 1;
  double halo = 0;     // 0..1: the glow of a selected chip
  double orbit = -1;   // turn 0..1 of the sparkle circling a selected chip; < 0 none
  double shine = -1;   // 0..1: where the shine band crosses the chip; < 0 none
  double sparkle = 0;  // 0..1: a twinkle at the chip's top left
};
void DrawChip(cairo_t* cr, Planet planet, int kind, double cx, double cy, double r,
              const ChipPose& pose);

// A sunk well in the planet's material, for printed numbers and empty meter tubes.
void DrawInset(cairo_t* cr, const PuzzlePalette& pal, double x, double y, double w, double h,
               double radius);

// A chain of links from (x0, y0) to (x1, y1); t0..t1 is the part of it drawn (0..1).
void DrawChain(cairo_t* cr, Planet planet, double x0, double y0, double x1, double y1,
               double t0 = 0, double t1 = 1, double opacity = 1);

}  // namespace puzzleart
