// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle screen around the board: the background with the board's frame, the clock, the
// score panel, the light bonus's chip socket, the two bonus meters and the two buttons.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tools/art-puzzle/Palette.h"
#include "tools/art/Motifs.h"
#include "tools/art/Widgets.h"

namespace puzzleart {

using art::Color;
using namespace layout;

namespace {

// The dark line drawn round the meter badge, the light slot, the score plate, the clock and the
// buttons, and used for the clock's ticks. Scenery and frames use their own outline colours
// instead.
const Color kInk = art::palette::kInk;

// ------------------------------------------------------------------------------- scenery

struct Scenery {
  // Each pair holds the start and end of a vertical gradient. SceneryOf fills the struct by
  // position, so a reordered or inserted field would shift its colours without a compile error.
  Color skyTop, skyBottom;
  Color farTop, farBottom;  // far hills, dunes or mountains
  Color groundTop, groundBottom;
};

// Grass and sand return from inside the switch. Snow breaks out to the last return, which also
// gives a value outside the enum a complete set of colours.
Scenery SceneryOf(Planet planet) {
  switch (planet) {
    case Planet::Grass:
      return {Color::Rgb(0x4FB0EE), Color::Rgb(0xC8ECFF), Color::Rgb(0x9ADB6A),
              Color::Rgb(0x6DBE45), Color::Rgb(0x8FD15C), Color::Rgb(0x5DA83A)};
    case Planet::Sand:
      return {Color::Rgb(0x58BCE8), Color::Rgb(0xFFE9C0), Color::Rgb(0xF6CF82),
              Color::Rgb(0xE3A65A), Color::Rgb(0xF5D28E), Color::Rgb(0xDDA55C)};
    case Planet::Snow:
      break;
  }
  return {Color::Rgb(0x7FB2EA), Color::Rgb(0xEAF5FF), Color::Rgb(0xFFFFFF),
          Color::Rgb(0xC4DBF5), Color::Rgb(0xF6FAFF), Color::Rgb(0xCFE1F6)};
}

// Petals are gathered into one path and filled once, then the yellow heart covers the middle, so
// the order of the two fills matters. The first petal points straight up.
void Flower(cairo_t* cr, double x, double y, double r, const Color& petals) {
  for (int i = 0; i < 5; ++i) {
    double a = i * 2 * M_PI / 5 - M_PI / 2;
    // Petals reach 0.62 + 0.45 = 1.07 of r from the centre. Neighbouring petal centres lie about
    // 0.73 r apart, less than the 0.9 r of a petal's width, so the petals overlap and leave no
    // gaps between them at the heart.
    art::Circle(cr, x + r * 0.62 * std::cos(a), y + r * 0.62 * std::sin(a), r * 0.45);
  }
  art::SetColor(cr, petals);
  cairo_fill(cr);
  art::Circle(cr, x, y, r * 0.34);
  art::SetColor(cr, Color::Rgb(0xFFB51F));
  cairo_fill(cr);
}

// Here y is the ground line and w the full width: the flat base ends at y and the tallest circle
// reaches 0.62 w above it. The parts are kept in one lambda so that shadow, outline and fill trace
// the same shape.
void Bush(cairo_t* cr, double x, double y, double w) {
  auto parts = [&](cairo_t* c) {
    art::Circle(c, x - w * 0.28, y - w * 0.16, w * 0.26);
    art::Circle(c, x + w * 0.02, y - w * 0.3, w * 0.32);
    art::Circle(c, x + w * 0.3, y - w * 0.14, w * 0.24);
    art::RoundedRect(c, x - w * 0.5, y - w * 0.2, w, w * 0.2, w * 0.1);
  };
  art::ShapeShadow(cr, parts, 3, 0, 3, Color{0.1, 0.25, 0.05, 0.3});
  // Starts from an empty path, whatever the shadow helper left on the context.
  cairo_new_path(cr);
  parts(cr);
  art::SetColor(cr, Color::Rgb(0x2C6A1D));
  // The stroke runs along the edge of each part, even where parts overlap. The fill that follows
  // hides those inner lines and the inner half of the stroke, so about 1.5 pixels remain round the
  // silhouette. Filling first would show the seams.
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  parts(cr);
  art::Radial(x - w * 0.15, y - w * 0.45, 0, x, y - w * 0.2, w * 0.6,
              {{0, Color::Rgb(0xA8EC6A)}, {0.6, Color::Rgb(0x5FBF3C)}, {1, Color::Rgb(0x3E9A2C)}})
      .Use(cr);
  cairo_fill(cr);
}

// The trunk stands on y and rises h. Each arm is an upright piece plus a crossbar that runs into
// the trunk: the left bar ends at x - 0.06 h, past the trunk's edge at x - 0.12 h, so the parts
// join without a gap.
void Cactus(cairo_t* cr, double x, double y, double h) {
  auto parts = [&](cairo_t* c) {
    art::RoundedRect(c, x - h * 0.12, y - h, h * 0.24, h, h * 0.12);
    art::RoundedRect(c, x - h * 0.42, y - h * 0.72, h * 0.16, h * 0.36, h * 0.08);
    art::RoundedRect(c, x - h * 0.42, y - h * 0.44, h * 0.36, h * 0.14, h * 0.07);
    art::RoundedRect(c, x + h * 0.26, y - h * 0.86, h * 0.16, h * 0.4, h * 0.08);
    art::RoundedRect(c, x + h * 0.06, y - h * 0.56, h * 0.36, h * 0.14, h * 0.07);
  };
  cairo_new_path(cr);
  parts(cr);
  art::SetColor(cr, Color::Rgb(0x2E6A2A));
  cairo_set_line_width(cr, 3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Stroked before the fill for the same reason as in Bush: the fill wipes out the lines where
  // arms and trunk cross.
  cairo_stroke(cr);
  parts(cr);
  art::Linear(x - h * 0.4, 0, x + h * 0.4, 0,
              {{0, Color::Rgb(0x8ED86A)}, {0.5, Color::Rgb(0x57B247)}, {1, Color::Rgb(0x3D8C36)}})
      .Use(cr);
  cairo_fill(cr);
  // The flower sits on the trunk's rounded top, so it must be drawn after the body.
  Flower(cr, x, y - h, h * 0.14, Color::Rgb(0xFF6FA8));
}

void Pine(cairo_t* cr, double x, double y, double h) {
  auto parts = [&](cairo_t* c) {
    for (int i = 0; i < 3; ++i) {
      // Tiers start 0.26 h apart but are 0.42 h tall, so each overlaps the next, and they widen
      // downwards. With h = 50 the tops lie 0, 13 and 26 below the tip, each tier is 21 tall, and
      // the half widths are 10, 14.5 and 19.
      double top = y - h + i * h * 0.26, bottom = top + h * 0.42, half = h * (0.2 + i * 0.09);
      RoundedPolygon(c, {{x, top}, {x + half, bottom}, {x - half, bottom}}, h * 0.05);
    }
    // The lowest tier ends at y - 0.06 h; the trunk starts above that, at y - 0.12 h, and goes
    // slightly below y, so it stays attached and is rooted in the ground.
    art::RoundedRect(c, x - h * 0.06, y - h * 0.12, h * 0.12, h * 0.14, h * 0.03);
  };
  cairo_new_path(cr);
  parts(cr);
  art::SetColor(cr, Color::Rgb(0x244E5E));
  cairo_set_line_width(cr, 3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  parts(cr);
  art::Linear(x - h * 0.4, 0, x + h * 0.4, 0,
              {{0, Color::Rgb(0x55B08C)}, {1, Color::Rgb(0x2F7A68)}})
      .Use(cr);
  cairo_fill(cr);
  // Snow on each tier.
  for (int i = 0; i < 3; ++i) {
    // The tops and half widths repeat the formula of the tiers above, so both loops have to change
    // together. The factor 0.55 fits the slope: the snow ends about 0.22 h down a tier 0.42 h
    // tall, where the tier has roughly 0.52 of its full half width.
    double top = y - h + i * h * 0.26, half = h * (0.2 + i * 0.09) * 0.55;
    cairo_move_to(cr, x, top + 1);
    cairo_curve_to(cr, x + half * 0.6, top + h * 0.12, x + half, top + h * 0.2, x + half,
                   top + h * 0.22);
    cairo_curve_to(cr, x + half * 0.3, top + h * 0.17, x - half * 0.3, top + h * 0.22, x - half,
                   top + h * 0.19);
    cairo_curve_to(cr, x - half, top + h * 0.16, x - half * 0.6, top + h * 0.1, x, top + 1);
    art::SetColor(cr, kWhite);
    cairo_fill(cr);
  }
}

// Unlike the plants, y is the centre of the ellipse. The drift placed at 598 with width 140
// reaches from 570 to 626, so the window's bottom at 600 cuts it to a low mound.
void Snowdrift(cairo_t* cr, double x, double y, double w) {
  art::Ellipse(cr, x, y, w / 2, w * 0.2);
  art::Linear(0, y - w * 0.2, 0, y + w * 0.2, {{0, kWhite}, {1, Color::Rgb(0xCFE1F6)}}).Use(cr);
  cairo_fill(cr);
}

void Sky(cairo_t* cr, Planet planet) {
  const Scenery s = SceneryOf(planet);
  // The whole window is painted although the gradient ends at 130: the hills and ground that Land
  // draws next cover the lower part. Clouds belong here so that the hills can overlap them.
  cairo_rectangle(cr, 0, 0, 800, 600);
  art::Linear(0, 0, 0, 130, {{0, s.skyTop}, {1, s.skyBottom}}).Use(cr);
  cairo_fill(cr);
  art::DrawCloud(cr, 138, 8, 110, 40, 0.9);
  art::DrawCloud(cr, 560, 14, 120, 42, 0.85);
  art::DrawCloud(cr, 470, 46, 70, 26, 0.6);
}

// Far hills rising behind the board's top edge, then the ground down to the window's bottom.
void Land(cairo_t* cr, Planet planet) {
  const Scenery s = SceneryOf(planet);
  // The outline goes up the left edge, along the ridge and down the right edge, closing along the
  // bottom. The hills therefore fill everything below the ridge, and the ground is painted over
  // them.
  cairo_move_to(cr, 0, 600);
  cairo_line_to(cr, 0, 78);
  // A step of 8 lands exactly on 800, so the ridge meets the right edge without a slanted last
  // piece.
  for (int x = 0; x <= 800; x += 8) {
    // Smaller y is higher, so the snow formula has its sharp points where the absolute sine drops
    // to 0, which gives pointed peaks; the other planets get rolling hills. The snow ridge stays
    // within 56 to 84 and the others within 55 to 85, inside the gradient's 50 to 110.
    double y = planet == Planet::Snow
                   ? 62 + 16 * std::fabs(std::sin(x * 0.011 + 0.6)) + 6 * std::sin(x * 0.05)
                   : 70 + 10 * std::sin(x * 0.017 + 1.1) + 5 * std::sin(x * 0.043);
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, 800, 600);
  cairo_close_path(cr);
  art::Linear(0, 50, 0, 110, {{0, s.farTop}, {1, s.farBottom}}).Use(cr);
  cairo_fill(cr);
  cairo_move_to(cr, 0, 600);
  // The ground's edge waves between 82 and 94, so from 94 down it covers the window completely and
  // hides the feet of the hills.
  for (int x = 0; x <= 800; x += 8) cairo_line_to(cr, x, 88 + 6 * std::sin(x * 0.023 + 2.0));
  cairo_line_to(cr, 800, 600);
  cairo_close_path(cr);
  art::Linear(0, 80, 0, 600, {{0, s.groundTop}, {1, s.groundBottom}}).Use(cr);
  cairo_fill(cr);

  // The seed depends on the planet alone, so the details are not tied to time or to earlier
  // drawing. Adding, removing or reordering a draw below changes the positions of the details
  // after it.
  Dice dice(static_cast<uint32_t>(planet) + 7);
  // Small details over the ground; most lie under the board and only the margins keep them.
  for (int i = 0; i < 260; ++i) {
    // Declarators are evaluated from left to right, so x takes its draw before y. Passing both
    // draws as arguments of one call would leave their order to the compiler.
    double x = dice.Range(0, 800), y = dice.Range(96, 600);
    // This draw chooses the kind of detail. On grass, below 0.1 gives a white flower, up to 0.16 a
    // pink one, up to 0.22 a yellow one, and the rest are tufts; 0.13, for example, gives pink.
    double k = dice.Next();
    switch (planet) {
      case Planet::Grass:
        if (k < 0.22) {
          Flower(cr, x, y, dice.Range(3, 5),
                 k < 0.1 ? kWhite : (k < 0.16 ? Color::Rgb(0xFF8FBF) : Color::Rgb(0xFFE066)));
        } else {
          // Two blades leaning towards each other share one path and one stroke, so their half
          // transparent colour does not darken where they cross.
          cairo_move_to(cr, x, y);
          cairo_curve_to(cr, x + 1, y - 3, x + 2, y - 5, x + 4, y - 7);
          cairo_move_to(cr, x + 3, y);
          cairo_curve_to(cr, x + 3, y - 3, x + 2, y - 5, x + 1, y - 8);
          art::SetColor(cr, Color::Rgb(0x3E8E2A, 0.55));
          cairo_set_line_width(cr, 1.4);
          cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
          cairo_stroke(cr);
        }
        break;
      case Planet::Sand:
        // Below 0.12 a small pebble, otherwise a shallow ripple 18 wide. Size and shape are fixed
        // here, so sand makes no further draws after k.
        if (k < 0.12) {
          art::Ellipse(cr, x, y, 3, 2);
          art::SetColor(cr, Color::Rgb(0xB57C44, 0.8));
          cairo_fill(cr);
        } else {
          cairo_move_to(cr, x - 9, y);
          cairo_curve_to(cr, x - 4, y - 3, x + 4, y - 3, x + 9, y);
          art::SetColor(cr, Color::Rgb(0xC98F48, 0.45));
          cairo_set_line_width(cr, 1.5);
          cairo_stroke(cr);
        }
        break;
      case Planet::Snow:
        if (k < 0.25) {
          art::DrawSparkle(cr, x, y, dice.Range(2.5, 5), kWhite);
        } else {
          art::Circle(cr, x, y, dice.Range(1, 2.2));
          art::SetColor(cr, Color::Rgb(0xA9C7EC, 0.6));
          cairo_fill(cr);
        }
        break;
    }
  }
}

// What stands along the bottom edge between the buttons and under the meters.
void Props(cairo_t* cr, Planet planet) {
  // The plants stand at 600 or just below it, so their bases meet or pass the window's bottom edge
  // and no gap shows under them.
  switch (planet) {
    case Planet::Grass:
      Bush(cr, 244, 604, 70);
      Bush(cr, 560, 606, 60);
      Bush(cr, 30, 606, 56);
      Bush(cr, 776, 604, 52);
      // The type of the list comes from its first entry alone; the others are bare braces
      // converted to it. The first entry must keep its full type or the loop will not compile.
      for (const auto& f : {std::array<double, 2>{300, 580},
                            {340, 590},
                            {462, 584},
                            {500, 592},
                            {400, 594},
                            {214, 572}}) {
        // Flowers left of 400 are pink, and those from 400 on are white, including the one exactly
        // at 400.
        Flower(cr, f[0], f[1], 5.5, f[0] < 400 ? Color::Rgb(0xFF8FBF) : kWhite);
      }
      break;
    case Planet::Sand:
      Cactus(cr, 232, 600, 44);
      Cactus(cr, 572, 600, 36);
      Cactus(cr, 24, 602, 34);
      Cactus(cr, 778, 600, 30);
      for (const auto& p : {std::array<double, 2>{320, 586}, {470, 590}, {395, 578}}) {
        art::Ellipse(cr, p[0], p[1], 9, 5);
        art::SetColor(cr, Color::Rgb(0xC4905A));
        cairo_fill(cr);
        // A smaller, lighter ellipse shifted up and to the left makes the pebble look lit from
        // that side, so it must follow the darker one.
        art::Ellipse(cr, p[0] - 2, p[1] - 2, 4, 2);
        art::SetColor(cr, Color::Rgb(0xF3D7A8));
        cairo_fill(cr);
      }
      break;
    case Planet::Snow:
      // Drifts come before the pines because they overlap: the first spans 230 to 370 and the
      // second 420 to 580, while pines stand at 232 and 568 and should be in front.
      Snowdrift(cr, 300, 598, 140);
      Snowdrift(cr, 500, 600, 160);
      Pine(cr, 232, 602, 50);
      Pine(cr, 568, 602, 42);
      Pine(cr, 26, 602, 40);
      Pine(cr, 778, 602, 36);
      break;
  }
}

// ------------------------------------------------------------------------------- board frame

constexpr double kFrame = 9;  // the frame's width around the board
// Adds the board's rectangle to the path and paints nothing. DrawTray fills it, clips to it and
// passes it to the inner shadow, so these agree on the edge.
void Tray(cairo_t* c) {
  cairo_rectangle(c, kBoardX, kBoardY, kBoardW, kBoardH);
}
// The outset is kFrame on each side, hence twice kFrame in width and height.
void FrameOuter(cairo_t* c) {
  art::RoundedRect(c, kBoardX - kFrame, kBoardY - kFrame, kBoardW + 2 * kFrame,
                   kBoardH + 2 * kFrame, 16);
}
// Outer and inner outline together form the frame, but only under the even-odd fill rule, which
// the caller must set. Both run in the same direction, so under the winding rule the ring would
// become a solid plate over the board.
void FrameRing(cairo_t* c) {
  FrameOuter(c);
  // Begins a separate subpath so that no line connects the outer outline with the inner one.
  cairo_new_sub_path(c);
  art::RoundedRect(c, kBoardX, kBoardY, kBoardW, kBoardH, 3);
}

// The board's floor, seen where the level has holes: a dim, quiet pattern in the tray colour.
void DrawTray(cairo_t* cr, Planet planet) {
  const PuzzlePalette& pal = PaletteOf(planet);
  Tray(cr);
  art::Linear(0, kBoardY, 0, kBoardY + kBoardH, {{0, pal.trayTop}, {1, pal.trayBottom}}).Use(cr);
  cairo_fill(cr);
  // Saved so that the clip, line widths and caps used for the pattern end with the restore below.
  cairo_save(cr);
  Tray(cr);
  cairo_clip(cr);
  const Color mark = pal.trayTop.Lighter(0.25).WithAlpha(0.35);
  // The pattern covers the full grid without looking at the level, so this picture fits any
  // arrangement of holes.
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      // Dividing by 2.0 keeps the half cell exact even when the cell size is a whole odd number.
      double cx = kBoardX + col * kCell + kCell / 2.0, cy = kBoardY + row * kCell + kCell / 2.0;
      switch (planet) {
        case Planet::Grass:
          // Clover: three small leaves.
          for (int i = 0; i < 3; ++i) {
            // Leaves are 120 degrees apart with the first one up. Their centres lie 3.2 out and
            // their radius is 3, so the clover spans about 6 pixels from the cell's centre.
            double a = i * 2 * M_PI / 3 - M_PI / 2;
            art::Circle(cr, cx + 3.2 * std::cos(a), cy + 3.2 * std::sin(a), 3);
          }
          art::SetColor(cr, mark);
          cairo_fill(cr);
          break;
        case Planet::Sand:
          cairo_move_to(cr, cx - 12, cy + 2);
          cairo_curve_to(cr, cx - 6, cy - 4, cx + 6, cy - 4, cx + 12, cy + 2);
          art::SetColor(cr, mark);
          cairo_set_line_width(cr, 2);
          cairo_stroke(cr);
          break;
        case Planet::Snow:
          for (int i = 0; i < 3; ++i) {
            // Three full diameters 60 degrees apart give a flake with six arms.
            double a = i * M_PI / 3;
            cairo_move_to(cr, cx - 5 * std::cos(a), cy - 5 * std::sin(a));
            cairo_line_to(cr, cx + 5 * std::cos(a), cy + 5 * std::sin(a));
          }
          art::SetColor(cr, mark);
          cairo_set_line_width(cr, 1.6);
          cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
          cairo_stroke(cr);
          break;
      }
    }
  }
  cairo_restore(cr);
  // Comes after the marks so that the shade at the rim falls on the pattern too and the floor
  // looks sunken.
  art::InnerShadow(cr, Tray, 6, 0, 5, Color{0, 0, 0, 0.55});
}

// The leaf is built along the x axis with its base at the origin and its tip at len, then moved
// and turned. A positive angle turns clockwise on screen, since y grows downwards.
void Leaf(cairo_t* cr, double x, double y, double len, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -len * 0.35, len * 0.75, -len * 0.3, len, 0);
  cairo_curve_to(cr, len * 0.75, len * 0.3, len * 0.3, len * 0.35, 0, 0);
  cairo_close_path(cr);
  art::SetColor(cr, Color::Rgb(0x2C6A1D));
  cairo_set_line_width(cr, 2);
  // Keeps the path for the fill, which then covers the inner half of this outline and leaves about
  // one pixel outside.
  cairo_stroke_preserve(cr);
  art::Linear(0, -len * 0.3, 0, len * 0.3, {{0, Color::Rgb(0x9BE35E)}, {1, Color::Rgb(0x4EA834)}})
      .Use(cr);
  cairo_fill(cr);
  cairo_move_to(cr, len * 0.1, 0);
  cairo_line_to(cr, len * 0.8, 0);
  art::SetColor(cr, Color::Rgb(0xD8FFB0, 0.7));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawFrame(cairo_t* cr, Planet planet) {
  const PuzzlePalette& pal = PaletteOf(planet);
  art::ShapeShadow(cr, FrameOuter, 6, 0, 5, Color{0, 0, 0, 0.35});
  cairo_new_path(cr);
  // FrameRing needs this rule to leave the board open. It stays in force until it is set back
  // below.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  FrameRing(cr);
  art::Linear(0, kBoardY - kFrame, 0, kBoardY + kBoardH + kFrame,
              {{0, pal.frameLight}, {0.5, pal.frame}, {1, pal.frameDark}})
      .Use(cr);
  cairo_fill(cr);
  // Bevel: light on the outer top edge, shade inside the lower edge.
  art::InnerShadow(cr, FrameRing, 1.5, 0, 2, kWhite.WithAlpha(0.7));
  art::InnerShadow(cr, FrameRing, 2, 0, -2, pal.frameDark.Darker(0.3).WithAlpha(0.6));
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  FrameRing(cr);
  art::SetColor(cr, pal.frameDark.Darker(0.35));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // Back to cairo's default. The corner flowers fill overlapping circles in one path, and under
  // even-odd the overlaps would turn into holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);

  // These are the outer edges of the frame, from which the grain and the corner ornaments are
  // placed.
  const double left = kBoardX - kFrame, top = kBoardY - kFrame;
  const double right = kBoardX + kBoardW + kFrame, bottom = kBoardY + kBoardH + kFrame;
  switch (planet) {
    case Planet::Grass: {
      // Wood grain and leafy corners.
      cairo_save(cr);
      // A clip takes the fill rule in force when it is made, so even-odd is needed here again to
      // keep the grain off the board. The restore after the loop drops both.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      FrameRing(cr);
      cairo_clip(cr);
      art::SetColor(cr, pal.frameDark.WithAlpha(0.35));
      cairo_set_line_width(cr, 1);
      // Lines lie 3 and 6 in from the outer edge of a frame 9 wide, and the sine moves them by at
      // most 1, so they stay between the frame's edges.
      for (double y : {top + 3.0, top + 6.0, bottom - 3.0, bottom - 6.0}) {
        cairo_move_to(cr, left, y);
        for (double x = left; x <= right; x += 20) cairo_line_to(cr, x, y + std::sin(x * 0.07));
        cairo_stroke(cr);
      }
      cairo_restore(cr);
      for (const auto& c : {std::array<double, 3>{left + 4, top + 4, 0},
                            {right - 4, top + 4, 1},
                            {left + 4, bottom - 4, 2},
                            {right - 4, bottom - 4, 3}}) {
        // The third number is the corner: 0 and 1 at the top, 2 and 3 at the bottom, odd ones on
        // the right. The signs sx and sy point from that corner towards the board's middle.
        double sx = c[2] == 1 || c[2] == 3 ? -1 : 1, sy = c[2] >= 2 ? -1 : 1;
        // One leaf lies close to the horizontal side and the other close to the vertical one. At
        // the top left the angles are about 19 and 71 degrees; at the bottom right they are about
        // -161 and -109, so both still point inwards.
        Leaf(cr, c[0], c[1], 20, std::atan2(0.35 * sy, sx));
        Leaf(cr, c[0], c[1], 16, std::atan2(sy, 0.35 * sx));
        // Drawn last to hide the point where the two leaves meet.
        Flower(cr, c[0], c[1], 6, kWhite);
      }
      break;
    }
    case Planet::Sand: {
      // A turquoise inlay along the middle of the frame, with gems at the corners.
      cairo_save(cr);
      // An outset of half the frame's width puts the line midway between the inner and outer edge.
      // The gems come afterwards and cover its corners.
      art::RoundedRect(cr, kBoardX - kFrame / 2, kBoardY - kFrame / 2, kBoardW + kFrame,
                       kBoardH + kFrame, 10);
      art::SetColor(cr, pal.accent.WithAlpha(0.9));
      cairo_set_line_width(cr, 2.2);
      cairo_stroke(cr);
      cairo_restore(cr);
      for (const auto& c : {std::array<double, 2>{left + 5, top + 5},
                            {right - 5, top + 5},
                            {left + 5, bottom - 5},
                            {right - 5, bottom - 5}}) {
        art::DrawGem(cr, c[0], c[1], 8, pal.accent);
      }
      break;
    }
    case Planet::Snow: {
      // Snow lying on the top edge and the corners.
      auto cap = [&](cairo_t* c) {
        // Traces the snow from its lower left. The upper edge varies from top - 8 to top - 1, so
        // it stays above the frame's edge, and -8 is also where the gradient starts.
        cairo_move_to(c, left + 6, top + 6);
        for (double x = left + 6; x <= right - 6; x += 4) {
          double y = top - 3 - 3 * std::fabs(std::sin(x * 0.045)) - 2 * std::sin(x * 0.13);
          cairo_line_to(c, x, y);
        }
        cairo_line_to(c, right - 6, top + 6);
        // A curve with these control points sags three quarters of the way to them, to top + 8.25.
        // That stays just short of the board, which begins at top + 9.
        cairo_curve_to(c, right - 40, top + 9, left + 40, top + 9, left + 6, top + 6);
        cairo_close_path(c);
      };
      art::ShapeShadow(cr, cap, 2, 0, 2, Color::Rgb(0x3F62A0, 0.35));
      cairo_new_path(cr);
      cap(cr);
      art::Linear(0, top - 8, 0, top + 8, {{0, kWhite}, {1, Color::Rgb(0xE1EEFB)}}).Use(cr);
      cairo_fill(cr);
      for (const auto& c : {std::array<double, 2>{left + 4, top + 4},
                            {right - 4, top + 4},
                            {left + 4, bottom - 4},
                            {right - 4, bottom - 4}}) {
        art::DrawSparkle(cr, c[0], c[1], 9, kWhite);
      }
      break;
    }
  }
}

// ------------------------------------------------------------------------------- controls

// The recessed well of a meter, shared by its back and its front so they line up.
constexpr double kTubeX = 7, kTubeW = kMeterW - 14, kTubeTop = 44, kTubeBottom = kMeterH - 6;
// A radius of half the width makes both ends round. Coordinates are relative to the meter's own
// picture, so the back, fill and front must share one origin.
void Tube(cairo_t* c) {
  art::RoundedRect(c, kTubeX, kTubeTop, kTubeW, kTubeBottom - kTubeTop, kTubeW / 2);
}
// Leaves 2 pixels at each side and 1 at the bottom for the outline. Its top at 24 lies behind the
// badge, whose disc spans 2.5 to 39.5 and so ends above the tube's start at 44.
void Casing(cairo_t* c) {
  art::RoundedRect(c, 2, 24, kMeterW - 4, kMeterH - 25, kMeterW / 2 - 2);
}
constexpr double kBadgeR = 18.5, kBadgeY = 21;

// The lambda draws the flame scaled by k about its centre, so the outer flame and its bright core
// share one outline. The flame reaches s up but only 0.85 s down.
void FlameIcon(cairo_t* cr, double cx, double cy, double s) {
  auto flame = [&](cairo_t* c, double k) {
    cairo_move_to(c, cx, cy - s * k);
    cairo_curve_to(c, cx + s * 0.2 * k, cy - s * 0.55 * k, cx + s * 0.72 * k, cy - s * 0.25 * k,
                   cx + s * 0.62 * k, cy + s * 0.3 * k);
    cairo_curve_to(c, cx + s * 0.55 * k, cy + s * 0.72 * k, cx + s * 0.2 * k, cy + s * 0.85 * k, cx,
                   cy + s * 0.85 * k);
    cairo_curve_to(c, cx - s * 0.2 * k, cy + s * 0.85 * k, cx - s * 0.55 * k, cy + s * 0.72 * k,
                   cx - s * 0.62 * k, cy + s * 0.3 * k);
    cairo_curve_to(c, cx - s * 0.7 * k, cy - s * 0.15 * k, cx - s * 0.3 * k, cy - s * 0.3 * k, cx,
                   cy - s * k);
    cairo_close_path(c);
  };
  flame(cr, 1);
  art::SetColor(cr, Color::Rgb(0x8A2A0A));
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  art::Linear(0, cy - s, 0, cy + s, {{0, Color::Rgb(0xFFD23A)}, {1, Color::Rgb(0xFF4A1A)}}).Use(cr);
  cairo_fill(cr);
  cairo_save(cr);
  // Lowers the half-size core so that it spans from 0.2 s above the centre to 0.725 s below it,
  // still inside the flame's foot at 0.85 s. Cairo fixes path points as they are added, so
  // restoring before the fill does not move it.
  cairo_translate(cr, 0, s * 0.3);
  flame(cr, 0.5);
  cairo_restore(cr);
  art::SetColor(cr, Color::Rgb(0xFFF6B0));
  cairo_fill(cr);
}

// The six corners go round the outline in order, and the two near the middle form the notches of
// the zigzag. Reordering them would make the outline cross itself.
void BoltIcon(cairo_t* cr, double cx, double cy, double s) {
  RoundedPolygon(cr,
                 {{cx + s * 0.15, cy - s},
                  {cx - s * 0.55, cy + s * 0.12},
                  {cx - s * 0.02, cy + s * 0.12},
                  {cx - s * 0.2, cy + s},
                  {cx + s * 0.58, cy - s * 0.18},
                  {cx + s * 0.05, cy - s * 0.18}},
                 s * 0.08);
  art::SetColor(cr, Color::Rgb(0x7A5200));
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  art::Linear(0, cy - s, 0, cy + s, {{0, Color::Rgb(0xFFFBD0)}, {1, Color::Rgb(0xFFC21A)}}).Use(cr);
  cairo_fill(cr);
}

// Paints the empty well that shows wherever the fill does not cover it. The palette picks ice or a
// dark brown well; the ice branch returns early, so the two are not combined.
void DrawMeterBack(cairo_t* cr, const PuzzlePalette& pal) {
  if (pal.iceInsets) {
    // Deep blue ice behind frosted glass: dark at the walls, lighter down the middle, with
    // frost flowers caught in it.
    Tube(cr);
    art::Linear(kTubeX, 0, kTubeX + kTubeW, 0,
                {{0, Color::Rgb(0x132F66)},
                 {0.4, Color::Rgb(0x2A5CA8)},
                 {0.6, Color::Rgb(0x2A5CA8)},
                 {1, Color::Rgb(0x132F66)}})
        .Use(cr);
    cairo_fill(cr);
    cairo_save(cr);
    Tube(cr);
    cairo_clip(cr);
    art::Linear(0, kTubeTop, 0, kTubeBottom,
                {{0, Color::Rgb(0x0A1E48, 0.35)},
                 {0.5, Color::Rgb(0x0A1E48, 0)},
                 {1, Color::Rgb(0x9FD0FF, 0.18)}})
        .Use(cr);
    // The clip already limits drawing to the tube, so painting everything tints just the well.
    cairo_paint(cr);
    Dice dice(11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 9; ++i) {
      // The margin of 7 from the walls exceeds the largest flower radius of 5.5, so none is cut at
      // the sides.
      const double fx = kTubeX + dice.Range(7, kTubeW - 7);
      // Nine rows are spread evenly from 24 below the tube's top to 16 above its bottom, then
      // shifted by up to 8. This avoids the clumps and bare stretches of a purely random height.
      const double fy = kTubeTop + 24 + i * (kTubeBottom - kTubeTop - 40) / 8.0 + dice.Range(-8, 8);
      // A six-armed flower looks the same after a turn of 60 degrees, so a range up to a third of
      // pi covers every distinct position.
      const double fr = dice.Range(3, 5.5), turn = dice.Range(0, M_PI / 3);
      for (int k = 0; k < 3; ++k) {
        double a = turn + k * M_PI / 3;
        cairo_move_to(cr, fx - fr * std::cos(a), fy - fr * std::sin(a));
        cairo_line_to(cr, fx + fr * std::cos(a), fy + fr * std::sin(a));
      }
      art::SetColor(cr, Color::Rgb(0xCFE8FF, dice.Range(0.22, 0.4)));
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Dark shade from the upper left and a faint light from the lower right make the well look
    // hollow.
    art::InnerShadow(cr, Tube, 3, 2, 3, Color::Rgb(0x06163A, 0.7));
    art::InnerShadow(cr, Tube, 2, -1.5, -2, Color::Rgb(0xBFE2FF, 0.35));
    return;
  }
  Tube(cr);
  art::Linear(0, 0, kMeterW, 0,
              {{0, Color::Rgb(0x2A1C14)}, {0.5, Color::Rgb(0x463226)}, {1, Color::Rgb(0x2A1C14)}})
      .Use(cr);
  cairo_fill(cr);
  art::InnerShadow(cr, Tube, 3, 2, 3, Color{0, 0, 0, 0.7});
}

// Paints the column at full height and takes no level. Base colour, texture and rounding are
// layered in that order inside one clip.
void DrawMeterFill(cairo_t* cr, bool fire) {
  const double inset = 2.5;
  auto liquid = [&](cairo_t* c) {
    // The inset leaves a thin rim of the well visible. The radius shrinks by the same amount, so
    // the rounded ends stay parallel to the tube's.
    art::RoundedRect(c, kTubeX + inset, kTubeTop + inset, kTubeW - 2 * inset,
                     kTubeBottom - kTubeTop - 2 * inset, kTubeW / 2 - inset);
  };
  cairo_save(cr);
  liquid(cr);
  cairo_clip(cr);
  if (fire) {
    // The gradient runs from bottom to top, so stop 0 is the colour at the bottom and the
    // brightest tone is at the top.
    art::Linear(
        0, kTubeBottom, 0, kTubeTop,
        {{0, Color::Rgb(0xC8160E)}, {0.45, Color::Rgb(0xFF5A12)}, {1, Color::Rgb(0xFFD23A)}})
        .Use(cr);
  } else {
    art::Linear(0, kTubeBottom, 0, kTubeTop,
                {{0, Color::Rgb(0xFF9A0A)}, {0.5, Color::Rgb(0xFFD83A)}, {1, Color::Rgb(0xFFFBD2)}})
        .Use(cr);
  }
  cairo_paint(cr);
  // Moving texture: flame tongues for fire, a zigzag of light for the light.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (fire) {
    Dice dice(3);
    for (int i = 0; i < 26; ++i) {
      // A tongue may stick out: one based 10 below the top with a height of 22 ends 12 above the
      // tube. The clip cuts it off.
      double x = kTubeX + dice.Range(4, kTubeW - 4), y = dice.Range(kTubeTop + 10, kTubeBottom);
      double h = dice.Range(10, 22);
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x - 4, y - h * 0.4, x + 3, y - h * 0.6, x, y - h);
      cairo_curve_to(cr, x + 5, y - h * 0.6, x + 4, y - h * 0.3, x, y);
      art::SetColor(cr, Color::Rgb(0xFFE680, 0.35));
      cairo_fill(cr);
    }
  } else {
    cairo_move_to(cr, kTubeX + kTubeW / 2, kTubeBottom);
    // The counter k is a double because it shares the declaration with y, hence the cast before
    // the remainder. Points alternate 5 left and 5 right, starting left, and the last one lies at
    // or above the tube's top, where the clip trims it.
    for (double y = kTubeBottom, k = 0; y > kTubeTop; y -= 14, ++k) {
      cairo_line_to(cr, kTubeX + kTubeW / 2 + (static_cast<int>(k) % 2 ? 5 : -5), y - 14);
    }
    art::SetColor(cr, kWhite.WithAlpha(0.75));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    Dice dice(5);
    for (int i = 0; i < 14; ++i) {
      art::DrawSparkle(cr, kTubeX + dice.Range(4, kTubeW - 4),
                       dice.Range(kTubeTop + 6, kTubeBottom - 6), dice.Range(2, 4),
                       kWhite.WithAlpha(0.85));
    }
  }
  // Roundness of the liquid column.
  art::Linear(kTubeX, 0, kTubeX + kTubeW, 0,
              {{0, Color{0, 0, 0, 0.25}},
               {0.3, kWhite.WithAlpha(0.25)},
               {0.55, kWhite.WithAlpha(0)},
               {1, Color{0, 0, 0, 0.3}}})
      .Use(cr);
  // Painted last so that the dark sides and the light streak lie over the texture as well as the
  // base colour.
  cairo_paint(cr);
  cairo_restore(cr);
}

// The glass and the casing over the tube, with marks at each fifth (where the bonus grows a
// level) and the bonus's badge on top; clear inside the tube.
void DrawMeterFront(cairo_t* cr, const PuzzlePalette& pal, bool fire) {
  // The casing's shadow must not fall into the tube, where the fill shows through.
  art::ShapeShadow(
      cr,
      [](cairo_t* c) {
        // The rule is set on the context handed to the lambda, so the tube remains a hole wherever
        // the shape is filled for the shadow.
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        Casing(c);
        Tube(c);
      },
      2, 0, 2, Color{0, 0, 0, 0.35});
  cairo_new_path(cr);
  // Casing and tube form a ring in one path, and this rule leaves the tube transparent. With the
  // winding rule the casing would cover the fill.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  Casing(cr);
  Tube(cr);
  art::Linear(0, 0, kMeterW, 0, {{0, pal.frameLight}, {0.45, pal.frame}, {1, pal.frameDark}})
      .Use(cr);
  cairo_fill(cr);
  Casing(cr);
  art::SetColor(cr, pal.frameDark.Darker(0.4));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // The remaining shapes are plain outlines and solid pieces, so the default rule returns before
  // they are drawn.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  Tube(cr);
  art::SetColor(cr, pal.frameDark.Darker(0.3));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // Glass: a long light streak on the left, a thin one on the right.
  art::RoundedRect(cr, kTubeX + 3.5, kTubeTop + 10, 3.5, kTubeBottom - kTubeTop - 24, 1.75);
  art::SetColor(cr, kWhite.WithAlpha(0.45));
  cairo_fill(cr);
  art::RoundedRect(cr, kTubeX + kTubeW - 5, kTubeTop + 16, 1.6, kTubeBottom - kTubeTop - 40, 0.8);
  art::SetColor(cr, kWhite.WithAlpha(0.25));
  cairo_fill(cr);
  for (int i = 1; i <= 4; ++i) {
    // Fifths of the meter's full height counted from the bottom, not of the tube's length. The
    // first mark is at 0.8 of the height and the fourth at 0.2; the empty and full ends get none.
    double y = kMeterH - kMeterH * i / 5.0;
    // Marks are 5 wide and straddle the walls: 3 outside and 2 inside on both sides, so the
    // offsets differ while the result is symmetric.
    for (double x : {kTubeX - 3.0, kTubeX + kTubeW - 2.0}) {
      art::RoundedRect(cr, x, y - 1.5, 5, 3, 1.5);
      art::SetColor(cr, kWhite.WithAlpha(0.9));
      cairo_fill_preserve(cr);
      art::SetColor(cr, pal.frameDark.Darker(0.4));
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  }
  // The badge.
  const double cx = kMeterW / 2.0;
  auto badge = [&](cairo_t* c) { art::Circle(c, cx, kBadgeY, kBadgeR); };
  art::ShapeShadow(cr, badge, 2, 0, 2, Color{0, 0, 0, 0.4});
  cairo_new_path(cr);
  badge(cr);
  art::SetColor(cr, kInk);
  cairo_set_line_width(cr, 3);
  // The outline comes first and the disc is filled over its inner half. The icon follows at the
  // end so that the disc and its highlight do not cover it.
  cairo_stroke_preserve(cr);
  Color disc = fire ? Color::Rgb(0xFF6A3A) : Color::Rgb(0x6A7BFF);
  art::Radial(cx - 6, kBadgeY - 7, 0, cx, kBadgeY, kBadgeR,
              {{0, disc.Lighter(0.45)}, {0.7, disc}, {1, disc.Darker(0.25)}})
      .Use(cr);
  cairo_fill(cr);
  art::InnerShadow(cr, badge, 1.5, 0, 2, kWhite.WithAlpha(0.6));
  if (fire) {
    FlameIcon(cr, cx, kBadgeY, 11);
  } else {
    BoltIcon(cr, cx, kBadgeY, 11.5);
  }
}

}  // namespace

// Painted from back to front. The tray hides whatever scenery lies under the board, and the frame
// comes last so that its ring and corner ornaments lie over the tray's edge.
void DrawBackground(const art::Canvas& canvas, Planet planet) {
  cairo_t* cr = canvas.cr();
  Sky(cr, planet);
  Land(cr, planet);
  Props(cr, planet);
  DrawTray(cr, planet);
  DrawFrame(cr, planet);
}

// Draws one layer per call: B for the well, S for the fill, and any other letter for the glass and
// casing. They are meant to be stacked in that order, with the front's open tube showing the other
// two. The fire flag has no effect on the well.
void DrawMeter(const art::Canvas& canvas, Planet planet, bool fire, char part) {
  cairo_t* cr = canvas.cr();
  const PuzzlePalette& pal = PaletteOf(planet);
  switch (part) {
    case 'B':
      DrawMeterBack(cr, pal);
      break;
    case 'S':
      DrawMeterFill(cr, fire);
      break;
    default:
      DrawMeterFront(cr, pal, fire);
      break;
  }
}

void DrawLightSlot(const art::Canvas& canvas, Planet planet) {
  cairo_t* cr = canvas.cr();
  const PuzzlePalette& pal = PaletteOf(planet);
  const double c = kLightSlotSize / 2.0;
  // The margin of 3 leaves room for half the outline, 1.2 wide, and for part of the soft shadow.
  auto ring = [&](cairo_t* x) { art::Circle(x, c, c, c - 3); };
  art::ShapeShadow(cr, ring, 2, 0, 2, Color{0, 0, 0, 0.4});
  cairo_new_path(cr);
  ring(cr);
  art::SetColor(cr, kInk);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke_preserve(cr);
  art::Linear(0, 0, 0, kLightSlotSize, {{0, pal.frameLight}, {0.5, pal.frame}, {1, pal.frameDark}})
      .Use(cr);
  cairo_fill(cr);
  // The well has a fixed radius while the outer ring follows the slot's size, so a change to
  // kLightSlotSize alters the width of the ring between them.
  auto well = [&](cairo_t* x) { art::Circle(x, c, c, 21.5); };
  well(cr);
  art::Radial(c, c - 4, 0, c, c, 22,
              {{0, Color::Rgb(0xFFF8D8)}, {0.7, Color::Rgb(0xFFE58A)}, {1, Color::Rgb(0xE8B440)}})
      .Use(cr);
  cairo_fill(cr);
  art::InnerShadow(cr, well, 2.5, 0, 2.5, Color{0.3, 0.15, 0, 0.55});
  // Light rays around the well tell it belongs to the light bonus.
  for (int i = 0; i < 8; ++i) {
    // Shifted by 22.5 degrees so that the eight rays fall between the axes and diagonals. At 24.5
    // from the centre they sit on the ring, outside the well's 21.5.
    double a = i * M_PI / 4 + M_PI / 8;
    art::DrawSparkle(cr, c + 24.5 * std::cos(a), c + 24.5 * std::sin(a), 2.6,
                     kWhite.WithAlpha(0.9));
  }
}

// The plate starts 24 above the picture, so its upper corners of radius 18 are cut off and it
// looks flat at the top. Its lower edge is 6 above the bottom, which leaves room for the outline
// and shadow.
void DrawScorePanel(const art::Canvas& canvas, Planet planet) {
  cairo_t* cr = canvas.cr();
  const PuzzlePalette& pal = PaletteOf(planet);
  // A plate hanging from the top edge of the window.
  auto plate = [](cairo_t* c) { art::RoundedRect(c, 4, -24, kScoreW - 8, 24 + kScoreH - 6, 18); };
  art::ShapeShadow(cr, plate, 2.5, 0, 3, Color{0, 0, 0, 0.35});
  cairo_new_path(cr);
  plate(cr);
  art::SetColor(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  art::Linear(0, 0, 0, kScoreH, {{0, pal.frameLight}, {0.6, pal.frame}, {1, pal.frameDark}})
      .Use(cr);
  cairo_fill(cr);
  art::InnerShadow(cr, plate, 2, 0, -2.5, pal.frameDark.Darker(0.3).WithAlpha(0.6));
  // The well the score is printed in, centred on the window's middle.
  DrawInset(cr, pal, 58, 4, kScoreW - 116, kScoreH - 12, 14);
  // A star sits at the same distance from either end. With an outer radius of 14 the left one
  // spans about 17 to 45 and stays clear of the well, which begins at 58.
  for (double x : {31.0, kScoreW - 31.0}) {
    const double y = 18;
    auto star = [&](cairo_t* c) { RoundedPolygon(c, StarPoints(x, y, 5, 14, 6.5), 2); };
    art::ShapeShadow(cr, star, 1.5, 0, 1.5, Color{0, 0, 0, 0.35});
    cairo_new_path(cr);
    star(cr);
    art::SetColor(cr, Color::Rgb(0x8A5200));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    art::Radial(x - 4, y - 5, 0, x, y, 14,
                {{0, Color::Rgb(0xFFF6A8)}, {0.6, Color::Rgb(0xFFD02E)}, {1, Color::Rgb(0xF49A12)}})
        .Use(cr);
    cairo_fill(cr);
    art::Ellipse(cr, x - 3, y - 5, 3, 1.6);
    art::SetColor(cr, kWhite.WithAlpha(0.8));
    cairo_fill(cr);
  }
}

void DrawTimerSheet(const art::Canvas& canvas, Planet planet) {
  cairo_t* cr = canvas.cr();
  const PuzzlePalette& pal = PaletteOf(planet);
  const double dcx = 40, dcy = 43, dr = 31;
  // The time badge, where the font prints the minutes and seconds left: a pill wide enough for
  // "9:59", inside the frame.
  const double bcx = kMinutesX - 2, bcy = kMinutesY + 12, br = 15, bw = 40;
  for (int frame = 0; frame < kTimerFrames; ++frame) {
    const double ox = (frame % kTimerColumns) * kTimerW;
    const double oy = (frame / kTimerColumns) * kTimerH;
    cairo_save(cr);
    cairo_rectangle(cr, ox, oy, kTimerW, kTimerH);
    cairo_clip(cr);
    cairo_translate(cr, ox, oy);
    // The stopwatch: a crown and a side button, the case, the face.
    auto body = [&](cairo_t* c) {
      art::RoundedRect(c, dcx - 6, dcy - dr - 9, 12, 9, 3);
      art::Circle(c, dcx, dcy, dr + 4);
    };
    art::ShapeShadow(cr, body, 2.5, 0, 3, Color{0, 0, 0, 0.35});
    cairo_new_path(cr);
    body(cr);
    art::SetColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    body(cr);
    art::Linear(0, dcy - dr - 9, 0, dcy + dr + 4,
                {{0, pal.frameLight}, {0.5, pal.frame}, {1, pal.frameDark}})
        .Use(cr);
    cairo_fill(cr);
    auto face = [&](cairo_t* c) { art::Circle(c, dcx, dcy, dr); };
    face(cr);
    art::Radial(dcx - 8, dcy - 10, 0, dcx, dcy, dr,
                {{0, Color::Rgb(0xFFFFFF)}, {1, Color::Rgb(0xEFE6D2)}})
        .Use(cr);
    cairo_fill(cr);
    // The part of the minute still to run, shrinking as the hand goes round.
    const double hand = -M_PI / 2 + frame * 2 * M_PI / 60;
    cairo_move_to(cr, dcx, dcy);
    cairo_arc(cr, dcx, dcy, dr - 4, hand, 3 * M_PI / 2);
    cairo_close_path(cr);
    art::SetColor(cr, pal.accent.WithAlpha(0.55));
    cairo_fill(cr);
    art::InnerShadow(cr, face, 2, 0, 2.5, Color{0, 0, 0, 0.35});
    for (int i = 0; i < 12; ++i) {
      double a = i * M_PI / 6;
      double inner = i % 3 == 0 ? dr - 8 : dr - 5.5;
      cairo_move_to(cr, dcx + inner * std::sin(a), dcy - inner * std::cos(a));
      cairo_line_to(cr, dcx + (dr - 2.5) * std::sin(a), dcy - (dr - 2.5) * std::cos(a));
    }
    art::SetColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The seconds hand.
    const double len = dr - 6;
    cairo_move_to(cr, dcx - 6 * std::cos(hand), dcy - 6 * std::sin(hand));
    cairo_line_to(cr, dcx + len * std::cos(hand), dcy + len * std::sin(hand));
    art::SetColor(cr, Color::Rgb(0xE8402A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    art::Circle(cr, dcx, dcy, 4);
    art::SetColor(cr, kInk);
    cairo_fill(cr);
    art::Circle(cr, dcx - 1, dcy - 1, 1.4);
    art::SetColor(cr, kWhite.WithAlpha(0.8));
    cairo_fill(cr);
    // Glass glint.
    cairo_arc(cr, dcx, dcy, dr - 4, M_PI * 1.1, M_PI * 1.45);
    art::SetColor(cr, kWhite.WithAlpha(0.7));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The time badge: the same in every frame, so the printed time never sits on the hand.
    auto badge = [&](cairo_t* c) { art::RoundedRect(c, bcx - bw / 2, bcy - br, bw, 2 * br, br); };
    art::ShapeShadow(cr, badge, 2, 0, 2, Color{0, 0, 0, 0.35});
    cairo_new_path(cr);
    badge(cr);
    art::SetColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    art::Radial(bcx - 5, bcy - 6, 0, bcx, bcy, bw / 2,
                {{0, pal.button.Lighter(0.3)}, {0.7, pal.button}, {1, pal.buttonDark}})
        .Use(cr);
    cairo_fill(cr);
    art::InnerShadow(cr, badge, 1.5, 0, 2, kWhite.WithAlpha(0.55));
    cairo_restore(cr);
  }
}

void DrawButton(const art::Canvas& canvas, Planet planet, art::Fonts& fonts,
                const std::string& word) {
  cairo_t* cr = canvas.cr();
  const PuzzlePalette& pal = PaletteOf(planet);
  for (int state = 0; state < 3; ++state) {
    const double ox = state * kButtonW;
    const double press = state == 2 ? 2 : 0;
    const double x = ox + 5, y = 4 + press, w = kButtonW - 10, h = kButtonH - 11;
    Color face =
        state == 1 ? pal.button.Lighter(0.18) : (state == 2 ? pal.button.Darker(0.1) : pal.button);
    cairo_save(cr);
    cairo_rectangle(cr, ox, 0, kButtonW, kButtonH);
    cairo_clip(cr);
    auto shape = [&](cairo_t* c) { art::RoundedRect(c, x, y, w, h, h / 2); };
    if (state == 1) {
      art::SoftShadow(
          cr,
          [&](cairo_t* m) {
            shape(m);
            cairo_fill(m);
          },
          3, 0, 0, Color::Rgb(0xFFF6B0, 0.9));
    }
    // A thick lip under the face that shrinks when pressed.
    art::RoundedRect(cr, x - 2, y - 2, w + 4, h + 4 + (4 - press), h / 2 + 2);
    art::SetColor(cr, kInk);
    cairo_fill(cr);
    art::RoundedRect(cr, x, y + 2, w, h + (4 - press) - 2, h / 2);
    art::SetColor(cr, pal.buttonDark);
    cairo_fill(cr);
    shape(cr);
    art::Linear(0, y, 0, y + h, {{0, face.Lighter(0.25)}, {1, face}}).Use(cr);
    cairo_fill(cr);
    art::InnerShadow(cr, shape, 2, 0, -2.5, pal.buttonDark.WithAlpha(0.6));
    art::RoundedRect(cr, x + 10, y + 3, w - 20, h * 0.36, h * 0.18);
    art::Linear(0, y + 3, 0, y + 3 + h * 0.36,
                {{0, kWhite.WithAlpha(0.55)}, {1, kWhite.WithAlpha(0.08)}})
        .Use(cr);
    cairo_fill(cr);
    art::TextStyle style = art::CaptionStyle(fonts, 21);
    style.outline = 2.4;
    style.shadowBlur = 1.2;
    style.shadowDy = 1.5;
    art::DrawLine(cr, word, ox + kButtonW / 2.0, y + h / 2 + 7.5, art::Align::Center, style,
                  w - 12);
    cairo_restore(cr);
  }
}

}  // namespace puzzleart
