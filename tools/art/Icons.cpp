// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/art/Icons.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/art/Motifs.h"
#include "tools/art/Widgets.h"

namespace art {

namespace {

const Color kWhite{1, 1, 1, 1};

// Paints a translucent white ellipse as a highlight. The rotation and scale apply only while the
// unit circle is added; cairo stores path points already transformed, so the shape keeps its tilt
// after the restore. Angles are in degrees here and negative values tilt the right end up, whereas
// the rest of the code passes radians to cairo.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double degrees,
           double alpha = 0.75) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, degrees * M_PI / 180);
  cairo_scale(cr, rx, ry);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  SetColor(cr, kWhite.WithAlpha(alpha));
  cairo_fill(cr);
}

// Strokes and thereby consumes the current path, so a caller that wants a second stroke has to
// build the path again. The round cap and join remain set on the context afterwards.
void StrokeRound(cairo_t* cr, double width, const Color& color) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, color);
  cairo_stroke(cr);
}

// A path stroked twice: a wide ink line under a narrower coloured one.
void InkLine(cairo_t* cr, const PathFn& path, double width, double ink, const Color& color) {
  // Anything left in the path would be stroked too, so it is dropped first. The callback then runs
  // twice because the first stroke empties the path. With width 10 and ink 2 the dark line is 14
  // wide, which leaves 2 showing on each side of the colour.
  cairo_new_path(cr);
  path(cr);
  StrokeRound(cr, width + 2 * ink, palette::kInk);
  path(cr);
  StrokeRound(cr, width, color);
}

// Gives a ball-like shading lit from the upper left. For r = 10 around the origin, the light
// starts at (-3.5, -4) and the gradient ends on a circle of radius 11, slightly outside the shape,
// so the darkest tone is not quite reached at the edge.
Pattern Shaded(double cx, double cy, double r, const Color& c) {
  return Radial(cx - 0.35 * r, cy - 0.4 * r, 0, cx, cy, 1.1 * r,
                {{0, c.Lighter(0.5)}, {0.55, c}, {1, c.Darker(0.2)}});
}

}  // namespace

// The stroke is centred on the outline, so it is made twice as wide as the border wanted: half
// falls outside and stays visible, and the fill then covers the inner half. That order matters,
// since filling first would let the ink eat into the shape. An opaque fill is needed to hide the
// inner half fully.
void InkFill(cairo_t* cr, const PathFn& path, const Color& fill, double width) {
  cairo_new_path(cr);
  path(cr);
  SetColor(cr, palette::kInk);
  cairo_set_line_width(cr, 2 * width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  SetColor(cr, fill);
  cairo_fill(cr);
}

// Works as InkFill does, with a gradient as the fill. Cairo takes its own reference to the pattern
// and nothing is released here, so ownership stays with the caller. Gradient coordinates are read
// in the user space in force at this call, not in any transform the path callback applied and
// undid.
void InkFillPattern(cairo_t* cr, const PathFn& path, cairo_pattern_t* fill, double width) {
  cairo_new_path(cr);
  path(cr);
  SetColor(cr, palette::kInk);
  cairo_set_line_width(cr, 2 * width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
}

// Layers a lowered rim, the face, an inner ring, a star and a highlight. The rim has the same
// radius as the face but sits 0.1 r lower, so only a crescent shows beneath it. The outline floor
// applies below r = 12: r = 10 gives 1.2, while r = 20 gives 2.
void DrawCoin(cairo_t* cr, double cx, double cy, double r) {
  double ow = std::max(1.2, r * 0.1);
  // The rim seen from a little below: a darker edge under the face.
  InkFill(
      cr, [&](cairo_t* c) { Ellipse(c, cx, cy + r * 0.1, r, r); }, Color::Rgb(0xC97A10), ow);
  Pattern face =
      Radial(cx - 0.3 * r, cy - 0.4 * r, 0, cx, cy, r,
             {{0, Color::Rgb(0xFFF3A6)}, {0.6, Color::Rgb(0xFFCB3A)}, {1, Color::Rgb(0xF0A21C)}});
  Circle(cr, cx, cy, r);
  face.Use(cr);
  cairo_fill(cr);
  Circle(cr, cx, cy, r * 0.74);
  cairo_set_line_width(cr, std::max(1.0, r * 0.08));
  SetColor(cr, Color::Rgb(0xD98A12, 0.8));
  cairo_stroke(cr);
  // An embossed star.
  cairo_new_path(cr);
  // Ten points, 36 degrees apart, alternate between the outer radius 0.5 r and the inner radius
  // 0.22 r. Since y grows downwards, starting at -pi/2 puts the first tip straight up. The first
  // line_to acts as a move_to only because the path was just emptied; otherwise a stray edge would
  // join it to older points.
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5;
    double rr = (i % 2 == 0 ? 0.5 : 0.22) * r;
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  SetColor(cr, Color::Rgb(0xFFF6C4));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, r * 0.08);
  // Stroking in the fill colour rounds the tips and fattens the star by 0.04 r all round.
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  Gloss(cr, cx - 0.4 * r, cy - 0.45 * r, 0.25 * r, 0.1 * r, -40, 0.8);
}

// Builds a star like the coin's, but draws it in three passes: an ink stroke, a coloured stroke,
// then the fill. The coloured stroke enlarges the star, so the ink has to be wider by the same
// amount. For r = 50 the ink reaches 7 beyond the outline and the colour 3, which leaves a border
// of 4.
void DrawStar(cairo_t* cr, double cx, double cy, double r, const Color& color) {
  auto path = [&](cairo_t* c) {
    for (int i = 0; i < 10; ++i) {
      double a = -M_PI / 2 + i * M_PI / 5;
      double rr = (i % 2 == 0 ? 1.0 : 0.5) * r;
      cairo_line_to(c, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(c);
  };
  double ow = std::max(1.2, r * 0.08);
  ShapeShadow(cr, path, r * 0.08, r * 0.04, r * 0.1, palette::kShadow.WithAlpha(0.35));
  // The path callback has no move_to of its own and depends on starting from an empty path.
  cairo_new_path(cr);
  path(cr);
  SetColor(cr, palette::kInk);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 2 * ow + r * 0.12);
  cairo_stroke_preserve(cr);
  Shaded(cx, cy, r, color).Use(cr);
  cairo_set_line_width(cr, r * 0.12);  // softens the points
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  Gloss(cr, cx - 0.22 * r, cy - 0.3 * r, 0.22 * r, 0.1 * r, -35, 0.7);
}

// The bells, hammer and legs come first so that the round case, drawn after them, covers their
// inner ends. The parts reach beyond r: the hammer's top edge is 1.18 r above the centre and the
// legs end 1.08 r below it, before outlines are counted.
void DrawClock(cairo_t* cr, double cx, double cy, double r) {
  double ow = std::max(1.2, r * 0.07);
  // Two bells and their hammer: an alarm clock, the kind that rings when time is up.
  for (int s : {-1, 1}) {
    InkFill(
        cr,
        [&](cairo_t* c) {
          cairo_save(c);
          cairo_translate(c, cx + s * r * 0.62, cy - r * 0.82);
          cairo_rotate(c, s * 0.6);
          // With y pointing down, the arc from pi to 2 pi is the upper half of the circle, and
          // closing it gives a flat-bottomed dome. The sign s mirrors both position and tilt, so
          // each bell leans outwards by 0.6 radians.
          cairo_arc(c, 0, 0, r * 0.3, M_PI, 2 * M_PI);
          cairo_close_path(c);
          cairo_restore(c);
        },
        Color::Rgb(0xFFC93C), ow);
  }
  InkFill(
      cr, [&](cairo_t* c) { RoundedRect(c, cx - r * 0.12, cy - r * 1.18, r * 0.24, r * 0.3, 3); },
      Color::Rgb(0xE0A020), ow * 0.8);
  for (int s : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * r * 0.5, cy + r * 0.8);
    cairo_line_to(cr, cx + s * r * 0.72, cy + r * 1.08);
    StrokeRound(cr, r * 0.16 + 2 * ow, palette::kInk);
    // The leg is traced again because the ink stroke emptied the path.
    cairo_move_to(cr, cx + s * r * 0.5, cy + r * 0.8);
    cairo_line_to(cr, cx + s * r * 0.72, cy + r * 1.08);
    StrokeRound(cr, r * 0.16, Color::Rgb(0xE0463A));
  }
  Pattern rim = Shaded(cx, cy, r, Color::Rgb(0xFF6F61));
  InkFillPattern(
      cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, rim.get(), ow);
  Circle(cr, cx, cy, r * 0.8);
  Radial(cx, cy - r * 0.2, 0, cx, cy, r * 0.8, {{0, kWhite}, {1, Color::Rgb(0xEAF2FA)}}).Use(cr);
  // The path is kept so that the same circle can be outlined. Here the ink goes on after the fill,
  // so its full width shows, half of it inside the dial.
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kInk);
  cairo_set_line_width(cr, ow * 0.8);
  cairo_stroke(cr);
  // One mark every 30 degrees, all ending at 0.7 r. Each third one, at the quarter positions,
  // starts further in, at 0.58 r instead of 0.64 r, and is drawn thicker.
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    double r0 = (i % 3 == 0 ? 0.58 : 0.64) * r;
    cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
    cairo_line_to(cr, cx + 0.7 * r * std::cos(a), cy + 0.7 * r * std::sin(a));
    StrokeRound(cr, std::max(1.0, r * (i % 3 == 0 ? 0.08 : 0.045)), palette::kInk);
  }
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - r * 0.5);
  StrokeRound(cr, r * 0.09, palette::kInk);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.34, cy + r * 0.1);
  StrokeRound(cr, r * 0.09, palette::kInk);
  Circle(cr, cx, cy, r * 0.08);
  SetColor(cr, Color::Rgb(0xE0463A));
  cairo_fill(cr);
  Gloss(cr, cx - 0.45 * r, cy - 0.5 * r, 0.2 * r, 0.08 * r, -45, 0.8);
}

// The body takes the lower 55 percent of the height and the shackle the rest. For size 100 centred
// on 0, top is -50 and the body runs from -5 to 50. The shackle's centre line touches the top, so
// its stroke and ink stick out above the nominal box.
void DrawPadlock(cairo_t* cr, double cx, double cy, double size, const Color& body) {
  double w = size * 0.8, bh = size * 0.55;
  double top = cy - size / 2;
  double by = top + size - bh;
  double ow = std::max(1.0, size * 0.05);
  InkLine(
      cr,
      [&](cairo_t* c) {
        // Both legs run one unit into the body. The body is painted afterwards and hides their
        // round ends.
        cairo_move_to(c, cx - w * 0.3, by + 1);
        cairo_line_to(c, cx - w * 0.3, top + w * 0.3);
        cairo_arc(c, cx, top + w * 0.3, w * 0.3, M_PI, 2 * M_PI);
        cairo_line_to(c, cx + w * 0.3, by + 1);
      },
      size * 0.12, ow, Color::Rgb(0xC9D4E2));
  // For a vertical gradient the x coordinates have no effect, so they are simply 0; the horizontal
  // gradients further down leave y at 0 in the same way.
  Pattern fill =
      Linear(0, by, 0, by + bh, {{0, body.Lighter(0.4)}, {0.5, body}, {1, body.Darker(0.2)}});
  InkFillPattern(
      cr, [&](cairo_t* c) { RoundedRect(c, cx - w / 2, by, w, bh, size * 0.12); }, fill.get(), ow);
  SetColor(cr, body.Darker(0.65));
  Circle(cr, cx, by + bh * 0.42, size * 0.07);
  cairo_fill(cr);
  cairo_move_to(cr, cx, by + bh * 0.42);
  cairo_line_to(cr, cx, by + bh * 0.72);
  StrokeRound(cr, size * 0.07, body.Darker(0.65));
  RoundedRect(cr, cx - w * 0.36, by + bh * 0.12, w * 0.22, bh * 0.16, bh * 0.08);
  SetColor(cr, kWhite.WithAlpha(0.6));
  cairo_fill(cr);
}

// The arrow is centred on (cx, cy). The angle is in radians, with 0 pointing right and positive
// values turning clockwise on screen. For length 100 the shaft is 30 thick and runs from -50 to 4,
// and the head is 66 across with its tip at 50.
void DrawArrow(cairo_t* cr, double cx, double cy, double length, double angle, const Color& color) {
  double shaft = length * 0.3, head = length * 0.66, headLen = length * 0.46;
  auto path = [&](cairo_t* c) {
    cairo_save(c);
    cairo_translate(c, cx, cy);
    cairo_rotate(c, angle);
    double x0 = -length / 2, x1 = length / 2 - headLen;
    cairo_move_to(c, x0, -shaft / 2);
    cairo_line_to(c, x1, -shaft / 2);
    cairo_line_to(c, x1, -head / 2);
    cairo_line_to(c, length / 2, 0);
    cairo_line_to(c, x1, head / 2);
    cairo_line_to(c, x1, shaft / 2);
    cairo_line_to(c, x0, shaft / 2);
    cairo_close_path(c);
    cairo_restore(c);
  };
  double ow = std::max(1.2, length * 0.05);
  cairo_new_path(cr);
  path(cr);
  SetColor(cr, palette::kInk);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The extra 0.08 of the length matches the coloured stroke below, which rounds the corners;
  // without it that stroke would cover part of the ink border.
  cairo_set_line_width(cr, 2 * ow + length * 0.08);
  cairo_stroke_preserve(cr);
  // The rotation has been undone inside the path callback, so the gradient stays upright and the
  // light comes from above at any angle.
  Linear(cx, cy - head / 2, cx, cy + head / 2, {{0, color.Lighter(0.4)}, {1, color.Darker(0.1)}})
      .Use(cr);
  cairo_set_line_width(cr, length * 0.08);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

// For size 100 centred on 0, the head spans -50 to -2 and the body starts at -2, so the two just
// meet. The head is drawn second, which puts its outline over the shoulders.
void DrawPerson(cairo_t* cr, double cx, double cy, double size, const Color& shirt) {
  double ow = std::max(1.2, size * 0.035);
  double headR = size * 0.24;
  double headY = cy - size / 2 + headR;
  Pattern body = Linear(0, cy - size * 0.05, 0, cy + size / 2,
                        {{0, shirt.Lighter(0.3)}, {1, shirt.Darker(0.15)}});
  InkFillPattern(
      cr,
      [&](cairo_t* c) {
        RoundedRect(c, cx - size * 0.3, cy - size * 0.02, size * 0.6, size * 0.52, size * 0.26);
      },
      body.get(), ow);
  Pattern skin = Shaded(cx, headY, headR, Color::Rgb(0xFFD6AE));
  InkFillPattern(
      cr, [&](cairo_t* c) { Circle(c, cx, headY, headR); }, skin.get(), ow);
  // Hair: a soft cap.
  cairo_save(cr);
  // Clipping to the head lets the hair be one oversized ellipse: whatever falls outside the head
  // is cut off, and the head's outer ink stays uncovered. The restore removes the clip, which
  // would otherwise also limit the drawing that follows.
  Circle(cr, cx, headY, headR);
  cairo_clip(cr);
  Ellipse(cr, cx + headR * 0.1, headY - headR * 0.95, headR * 1.2, headR * 0.6);
  SetColor(cr, Color::Rgb(0x8A5426));
  cairo_fill(cr);
  cairo_restore(cr);
  SetColor(cr, palette::kInk);
  Circle(cr, cx - headR * 0.35, headY + headR * 0.05, headR * 0.11);
  Circle(cr, cx + headR * 0.35, headY + headR * 0.05, headR * 0.11);
  cairo_fill(cr);
  // Angles between 0 and pi lie below the centre because y points down, so this arc curves as a
  // smile.
  cairo_arc(cr, cx, headY + headR * 0.25, headR * 0.3, 0.2 * M_PI, 0.8 * M_PI);
  StrokeRound(cr, std::max(1.0, headR * 0.1), palette::kInk);
  SetColor(cr, Color::Rgb(0xFF8FA0, 0.6));
  Ellipse(cr, cx - headR * 0.62, headY + headR * 0.35, headR * 0.16, headR * 0.1);
  Ellipse(cr, cx + headR * 0.62, headY + headR * 0.35, headR * 0.16, headR * 0.1);
  cairo_fill(cr);
}

void DrawTick(cairo_t* cr, double cx, double cy, double size) {
  InkLine(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, cx - size * 0.38, cy + size * 0.02);
        cairo_line_to(c, cx - size * 0.1, cy + size * 0.3);
        cairo_line_to(c, cx + size * 0.4, cy - size * 0.34);
      },
      size * 0.2, std::max(1.2, size * 0.06), ui::kGreen);
}

// Both bars go into one path, so InkLine lays the ink of both before any colour. Drawn as two
// separate calls, the second bar's ink would cut across the first bar at the crossing.
void DrawCross(cairo_t* cr, double cx, double cy, double size) {
  double d = size * 0.32;
  InkLine(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, cx - d, cy - d);
        cairo_line_to(c, cx + d, cy + d);
        cairo_move_to(c, cx + d, cy - d);
        cairo_line_to(c, cx - d, cy + d);
      },
      size * 0.2, std::max(1.2, size * 0.06), Color::Rgb(0xFF5A5A));
}

// Here (x, y) is the top left corner of the box, not a centre. The handle goes first, then the
// body, the weave and the rim. The rim comes last because it covers both the feet of the handle
// and the body's top edge, which lie at half its height.
void DrawBasket(cairo_t* cr, double x, double y, double w, double h) {
  double ow = std::max(1.2, w * 0.025);
  double rimY = y + h * 0.32, rimH = h * 0.14;
  double bottomY = y + h;
  // The handle, behind the basket.
  InkLine(
      cr,
      [&](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, x + w / 2, rimY + rimH * 0.5);
        // Uneven scaling turns the unit arc into half an ellipse. It is undone before the stroke,
        // since cairo applies the transform in force at stroke time to the pen, and the handle
        // would otherwise vary in thickness.
        cairo_scale(c, w * 0.36, h * 0.3);
        cairo_arc(c, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_restore(c);
      },
      w * 0.06, ow, Color::Rgb(0xC98B4A));
  auto body = [&](cairo_t* c) {
    cairo_move_to(c, x + w * 0.06, rimY + rimH * 0.5);
    cairo_line_to(c, x + w * 0.94, rimY + rimH * 0.5);
    cairo_line_to(c, x + w * 0.82, bottomY - h * 0.04);
    cairo_curve_to(c, x + w * 0.8, bottomY, x + w * 0.78, bottomY, x + w * 0.74, bottomY);
    cairo_line_to(c, x + w * 0.26, bottomY);
    cairo_curve_to(c, x + w * 0.22, bottomY, x + w * 0.2, bottomY, x + w * 0.18,
                   bottomY - h * 0.04);
    cairo_close_path(c);
  };
  Pattern wood =
      Linear(x, 0, x + w, 0,
             {{0, Color::Rgb(0xE0A864)}, {0.5, Color::Rgb(0xD2964F)}, {1, Color::Rgb(0xA86A2E)}});
  InkFillPattern(cr, body, wood.get(), ow);
  // Weave: bands and ribs.
  cairo_save(cr);
  // The filled path is gone by now, so the body is traced again as a clip. The bands can then run
  // the full width and still end at the sloping sides.
  body(cr);
  cairo_clip(cr);
  for (int i = 1; i < 4; ++i) {
    // For y = 0 and h = 100 the bands fall at about 55, 71 and 88, between the rim and the bottom
    // at 100.
    double by = rimY + rimH * 0.5 + i * (bottomY - rimY) / 4.2;
    cairo_move_to(cr, x, by);
    cairo_line_to(cr, x + w, by);
  }
  StrokeRound(cr, std::max(1.0, h * 0.02), Color::Rgb(0x8A5426, 0.75));
  // The ribs lean inwards to follow the taper. The first has t = 1/14 and goes from about 0.16 w
  // at the rim to 0.26 w at the bottom; the middle one has t = 0.5 and is vertical.
  for (int i = 0; i < 7; ++i) {
    double t = (i + 0.5) / 7;
    cairo_move_to(cr, x + w * (0.1 + 0.8 * t), rimY);
    cairo_line_to(cr, x + w * (0.22 + 0.56 * t), bottomY);
  }
  StrokeRound(cr, std::max(1.0, w * 0.015), Color::Rgb(0x8A5426, 0.45));
  cairo_restore(cr);
  Pattern rim =
      Linear(0, rimY, 0, rimY + rimH, {{0, Color::Rgb(0xF0C07A)}, {1, Color::Rgb(0xB87838)}});
  InkFillPattern(
      cr, [&](cairo_t* c) { RoundedRect(c, x + w * 0.02, rimY, w * 0.96, rimH, rimH / 2); },
      rim.get(), ow);
}

// The doorway is shifted left to leave room for the arrow. For size 100 centred on 0, the frame
// spans -42 to 13 and the arrow -3 to 47, so the arrow begins in the dark opening beside the leaf,
// whose right edge is near -8.
void DrawDoor(cairo_t* cr, double cx, double cy, double size) {
  double w = size * 0.55, h = size * 0.9;
  double x = cx - size * 0.42, y = cy - h / 2;
  double ow = std::max(1.2, size * 0.035);
  auto frame = [&](cairo_t* c) {
    cairo_move_to(c, x, y + h);
    cairo_line_to(c, x, y + w / 2);
    cairo_arc(c, x + w / 2, y + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(c, x + w, y + h);
    cairo_close_path(c);
  };
  InkFill(cr, frame, Color::Rgb(0x4A3020), ow);
  // The door stands ajar: a lighter leaf swung towards the viewer.
  auto leaf = [&](cairo_t* c) {
    cairo_move_to(c, x + w * 0.1, y + h);
    cairo_line_to(c, x + w * 0.1, y + w * 0.5);
    cairo_curve_to(c, x + w * 0.1, y + w * 0.12, x + w * 0.45, y + w * 0.05, x + w * 0.62,
                   y + w * 0.18);
    // The free edge drops below the sill by 0.05 of the size while the hinge side stays level with
    // it; this slant makes the leaf look nearer to the viewer.
    cairo_line_to(c, x + w * 0.62, y + h + size * 0.05);
    cairo_close_path(c);
  };
  Pattern wood = Linear(x, 0, x + w, 0, {{0, Color::Rgb(0xE9A55C)}, {1, Color::Rgb(0xB9702E)}});
  InkFillPattern(cr, leaf, wood.get(), ow);
  Circle(cr, x + w * 0.5, y + h * 0.6, size * 0.035);
  SetColor(cr, Color::Rgb(0xFFD23C));
  cairo_fill(cr);
  DrawArrow(cr, cx + size * 0.22, cy + size * 0.05, size * 0.5, 0, Color::Rgb(0x5CC93B));
}

// The pencil is laid out along the x axis with its point at -l/2, and the turn by -45 degrees
// brings that point to the lower left. For size 100 the sections run from -50 to -30, 32, 39 and
// 51, and each later section's ink overlaps the one before it. Everything up to the restore uses
// these turned coordinates.
void DrawPencil(cairo_t* cr, double cx, double cy, double size) {
  double ow = std::max(1.2, size * 0.035);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -M_PI / 4);
  double l = size * 1.0, t = size * 0.22;
  InkFill(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, -l / 2 + l * 0.2, -t / 2);
        cairo_line_to(c, -l / 2, 0);
        cairo_line_to(c, -l / 2 + l * 0.2, t / 2);
        cairo_close_path(c);
      },
      Color::Rgb(0xFFD9A0), ow);
  SetColor(cr, Color::Rgb(0x4A4A5A));
  // The dark tip covers the first 7 percent of the length. For size 100 its half height there is
  // 3.96 and the cone's is 3.85, so it fills the point from edge to edge.
  cairo_move_to(cr, -l / 2 + l * 0.07, -t * 0.18);
  cairo_line_to(cr, -l / 2, 0);
  cairo_line_to(cr, -l / 2 + l * 0.07, t * 0.18);
  cairo_close_path(cr);
  cairo_fill(cr);
  InkFill(
      cr, [&](cairo_t* c) { cairo_rectangle(c, -l / 2 + l * 0.2, -t / 2, l * 0.62, t); },
      Color::Rgb(0xFFC93C), ow);
  SetColor(cr, Color::Rgb(0xF0A21C));
  cairo_rectangle(cr, -l / 2 + l * 0.2, t * 0.12, l * 0.62, t * 0.38);
  cairo_fill(cr);
  InkFill(
      cr, [&](cairo_t* c) { cairo_rectangle(c, l * 0.32, -t / 2, l * 0.07, t); },
      Color::Rgb(0xC9D4E2), ow);
  InkFill(
      cr, [&](cairo_t* c) { RoundedRect(c, l * 0.39, -t / 2, l * 0.12, t, t * 0.3); },
      Color::Rgb(0xFF8FAF), ow);
  cairo_restore(cr);
}

// Despite being placed by the centre of its body, the figure is much taller above than below: the
// ball on the antenna reaches 1.54 r up, while the feet end 1.08 r down. The antenna's foot and
// the upper part of the feet lie within the body's outline and are hidden when the body is
// painted.
void DrawCreature(cairo_t* cr, double cx, double cy, double r, const Color& body) {
  double ow = std::max(1.2, r * 0.06);
  ShapeShadow(
      cr, [&](cairo_t* c) { Ellipse(c, cx, cy + r * 1.02, r * 0.8, r * 0.16); }, r * 0.06, 0, 0,
      palette::kShadow.WithAlpha(0.4));
  // Antenna.
  InkLine(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, cx + r * 0.1, cy - r * 0.9);
        cairo_curve_to(c, cx + r * 0.15, cy - r * 1.2, cx + r * 0.35, cy - r * 1.3, cx + r * 0.4,
                       cy - r * 1.38);
      },
      r * 0.08, ow, body.Darker(0.2));
  Pattern ball = Shaded(cx + r * 0.4, cy - r * 1.4, r * 0.14, Color::Rgb(0xFFD23C));
  InkFillPattern(
      cr, [&](cairo_t* c) { Circle(c, cx + r * 0.4, cy - r * 1.4, r * 0.14); }, ball.get(), ow);
  // Feet.
  for (int s : {-1, 1}) {
    InkFill(
        cr, [&](cairo_t* c) { Ellipse(c, cx + s * r * 0.42, cy + r * 0.92, r * 0.3, r * 0.16); },
        body.Darker(0.15), ow);
  }
  Pattern fill = Shaded(cx, cy, r, body);
  InkFillPattern(
      cr, [&](cairo_t* c) { Ellipse(c, cx, cy, r, r * 0.95); }, fill.get(), ow);
  // Belly.
  Ellipse(cr, cx, cy + r * 0.38, r * 0.55, r * 0.42);
  SetColor(cr, body.Lighter(0.55).WithAlpha(0.8));
  cairo_fill(cr);
  for (int s : {-1, 1}) {
    double ex = cx + s * r * 0.34, ey = cy - r * 0.22;
    InkFill(
        cr, [&](cairo_t* c) { Ellipse(c, ex, ey, r * 0.24, r * 0.28); }, kWhite, ow * 0.8);
    SetColor(cr, Color::Rgb(0x2B2B3A));
    // The whites are mirrored by s, but the pupils and their glints are shifted by the same amount
    // in both eyes, so the two eyes look in one direction.
    Circle(cr, ex + r * 0.05, ey + r * 0.04, r * 0.13);
    cairo_fill(cr);
    SetColor(cr, kWhite);
    Circle(cr, ex + r * 0.01, ey - r * 0.02, r * 0.05);
    cairo_fill(cr);
    SetColor(cr, Color::Rgb(0xFF7F9F, 0.55));
    Ellipse(cr, cx + s * r * 0.62, cy + r * 0.12, r * 0.14, r * 0.08);
    cairo_fill(cr);
  }
  cairo_arc(cr, cx, cy + r * 0.05, r * 0.22, 0.15 * M_PI, 0.85 * M_PI);
  StrokeRound(cr, std::max(1.2, r * 0.07), palette::kInk);
  Gloss(cr, cx - r * 0.45, cy - r * 0.6, r * 0.22, r * 0.1, -35, 0.6);
}

// Draws the cabinet and then one arc per wave; a count of zero or less leaves the cabinet alone.
// For size 100 the arcs have radii 20, 36, 52 and so on, around a point 4 right of cx. Two waves
// reach 40 from the centre, while a third reaches 56 and leaves the nominal box.
void DrawSpeaker(cairo_t* cr, double cx, double cy, double size, int waves) {
  double ow = std::max(1.0, size * 0.05);
  double x = cx - size * 0.42;
  InkFill(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, x, cy - size * 0.14);
        cairo_line_to(c, x + size * 0.18, cy - size * 0.14);
        cairo_line_to(c, x + size * 0.42, cy - size * 0.36);
        cairo_line_to(c, x + size * 0.42, cy + size * 0.36);
        cairo_line_to(c, x + size * 0.18, cy + size * 0.14);
        cairo_line_to(c, x, cy + size * 0.14);
        cairo_close_path(c);
      },
      Color::Rgb(0x8FD0FF), ow);
  for (int i = 0; i < waves; ++i) {
    double r = size * (0.2 + 0.16 * i);
    cairo_new_path(cr);
    cairo_arc(cr, x + size * 0.46, cy, r, -0.9, 0.9);
    StrokeRound(cr, std::max(1.2, size * 0.08), palette::kInk);
  }
}

// The right side sits 0.08 of the size higher than the left at the beam and also at the head, so
// the beam slopes but both stems have the same length, 0.62 of the size. The heads are drawn last
// to cover the lower ends of the stems.
void DrawNote(cairo_t* cr, double cx, double cy, double size) {
  double ow = std::max(1.0, size * 0.05);
  double x0 = cx - size * 0.28, x1 = cx + size * 0.28;
  double top = cy - size * 0.42;
  InkLine(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, x0 + size * 0.1, cy + size * 0.28);
        cairo_line_to(c, x0 + size * 0.1, top + size * 0.08);
        cairo_line_to(c, x1 + size * 0.1, top);
        cairo_line_to(c, x1 + size * 0.1, cy + size * 0.2);
      },
      size * 0.09, ow, Color::Rgb(0xA77BF0));
  for (double hx : {x0, x1}) {
    // Comparing doubles for equality is sound here because hx is an exact copy of x0 or x1.
    double hy = hx == x0 ? cy + size * 0.3 : cy + size * 0.22;
    InkFill(
        cr,
        [&](cairo_t* c) {
          cairo_save(c);
          cairo_translate(c, hx, hy);
          cairo_rotate(c, -0.4);
          Ellipse(c, 0, 0, size * 0.14, size * 0.1);
          cairo_restore(c);
        },
        Color::Rgb(0xA77BF0), ow);
  }
}

// The foot, neck and case are painted in that order, each covering the joint with the one before.
// For size 100 centred on 0, the case ends at 21, the neck runs from 21 to 35 and the foot from 34
// to 44.
void DrawMonitor(cairo_t* cr, double cx, double cy, double size) {
  double ow = std::max(1.0, size * 0.05);
  double w = size, h = size * 0.66;
  double x = cx - w / 2, y = cy - size * 0.45;
  InkFill(
      cr,
      [&](cairo_t* c) {
        RoundedRect(c, cx - size * 0.28, cy + size * 0.34, size * 0.56, size * 0.1, 3);
      },
      Color::Rgb(0x9AA8BA), ow);
  InkFill(
      cr,
      [&](cairo_t* c) { cairo_rectangle(c, cx - size * 0.07, y + h, size * 0.14, size * 0.14); },
      Color::Rgb(0x9AA8BA), ow);
  InkFill(
      cr, [&](cairo_t* c) { RoundedRect(c, x, y, w, h, size * 0.08); }, Color::Rgb(0x5A6A80), ow);
  Pattern screen = Linear(0, y, 0, y + h, {{0, Color::Rgb(0x9FE0FF)}, {1, Color::Rgb(0x3FA4F2)}});
  RoundedRect(cr, x + size * 0.07, y + size * 0.07, w - size * 0.14, h - size * 0.14, size * 0.04);
  screen.Use(cr);
  cairo_fill(cr);
  // Arrows to the corners: the picture fills the screen.
  double ax = w * 0.22, ay = h * 0.2;
  for (int sx : {-1, 1}) {
    for (int sy : {-1, 1}) {
      double px = cx + sx * ax, py = y + h / 2 + sy * ay;
      // Each mark is an L whose corner lies away from the middle and whose two arms run back
      // towards it; the signs sx and sy mirror it into the four quadrants.
      cairo_move_to(cr, px - sx * size * 0.1, py);
      cairo_line_to(cr, px, py);
      cairo_line_to(cr, px, py - sy * size * 0.1);
      StrokeRound(cr, std::max(1.2, size * 0.06), kWhite);
    }
  }
}

// The outline is designed on a grid of 26 units, and s scales it to the wanted size. The left edge
// lies 1.3 units in, which equals the ink width, so the ink just reaches x. Below size 20 the ink
// stays at 1 instead of shrinking further.
void DrawMiniCursor(cairo_t* cr, double x, double y, double size) {
  double s = size / 26.0;
  auto arrow = [&](cairo_t* c) {
    cairo_move_to(c, x + 1.3 * s, y + 1.3 * s);
    cairo_line_to(c, x + 1.3 * s, y + 22.5 * s);
    cairo_line_to(c, x + 6.8 * s, y + 17.6 * s);
    cairo_line_to(c, x + 10.6 * s, y + 26.2 * s);
    cairo_line_to(c, x + 14.8 * s, y + 24.4 * s);
    cairo_line_to(c, x + 11.0 * s, y + 16.0 * s);
    cairo_line_to(c, x + 18.6 * s, y + 16.0 * s);
    cairo_close_path(c);
  };
  Pattern fill =
      Linear(0, y, 0, y + 26 * s,
             {{0, Color::Rgb(0xFFF3A0)}, {0.5, Color::Rgb(0xFFD23F)}, {1, Color::Rgb(0xFF9A2A)}});
  InkFillPattern(cr, arrow, fill.get(), std::max(1.0, 1.3 * s));
}

void DrawFlame(cairo_t* cr, double cx, double cy, double size) {
  // Traces one flame, scaled by k about its base rather than its centre, with dy moving the base.
  // For size 100 centred on 0, the outer flame goes from 45 up to -55, and the inner one with k =
  // 0.55 from 43 up to -12, so both appear to burn from the same spot.
  auto flame = [&](cairo_t* c, double k, double dy) {
    double h = size * k, w = size * 0.62 * k;
    double base = cy + size * 0.45 + dy;
    cairo_move_to(c, cx, base);
    cairo_curve_to(c, cx - w * 0.75, base, cx - w * 0.7, base - h * 0.55, cx - w * 0.1, base - h);
    cairo_curve_to(c, cx - w * 0.05, base - h * 0.6, cx + w * 0.35, base - h * 0.72, cx + w * 0.2,
                   base - h * 0.92);
    cairo_curve_to(c, cx + w * 0.75, base - h * 0.5, cx + w * 0.7, base, cx, base);
    cairo_close_path(c);
  };
  Pattern outer = Linear(0, cy + size / 2, 0, cy - size / 2,
                         {{0, Color::Rgb(0xFF4A2A)}, {1, Color::Rgb(0xFFA02A)}});
  InkFillPattern(
      cr, [&](cairo_t* c) { flame(c, 1.0, 0); }, outer.get(), std::max(1.0, size * 0.05));
  Pattern inner = Linear(0, cy + size / 2, 0, cy - size * 0.1,
                         {{0, Color::Rgb(0xFFD23C)}, {1, Color::Rgb(0xFFF3A0)}});
  cairo_new_path(cr);
  flame(cr, 0.55, -size * 0.02);
  inner.Use(cr);
  cairo_fill(cr);
}

void DrawBolt(cairo_t* cr, double cx, double cy, double size) {
  Pattern fill = Linear(0, cy - size / 2, 0, cy + size / 2,
                        {{0, Color::Rgb(0xFFF6B0)}, {1, Color::Rgb(0xFFC21E)}});
  InkFillPattern(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, cx + size * 0.12, cy - size * 0.5);
        cairo_line_to(c, cx - size * 0.3, cy + size * 0.06);
        cairo_line_to(c, cx - size * 0.02, cy + size * 0.06);
        cairo_line_to(c, cx - size * 0.14, cy + size * 0.5);
        cairo_line_to(c, cx + size * 0.32, cy - size * 0.1);
        cairo_line_to(c, cx + size * 0.04, cy - size * 0.1);
        cairo_close_path(c);
      },
      fill.get(), std::max(1.0, size * 0.05));
}

// The ripples are centred on (x, y), the point the cursor's tip is aimed at. Each of the two rings
// is split into an upper left and an upper right arc with a gap straight above, and the lower half
// is left free for the cursor, which is drawn last.
void DrawPointer(cairo_t* cr, double x, double y, double size) {
  for (int i = 1; i <= 2; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, size * 0.16 * i, M_PI * 1.05, M_PI * 1.45);
    StrokeRound(cr, std::max(1.2, size * 0.06), kWhite.WithAlpha(0.95));
    cairo_new_path(cr);
    cairo_arc(cr, x, y, size * 0.16 * i, M_PI * 1.55, M_PI * 1.95);
    StrokeRound(cr, std::max(1.2, size * 0.06), kWhite.WithAlpha(0.95));
  }
  DrawMiniCursor(cr, x, y, size);
}

// ----------------------------------------------------------------------------- the board

Color ChipColor(int kind) {
  static const uint32_t colours[] = {0xFF4F73, 0xFF9E2C, 0xFFD23C, 0x5CCB45, 0x4FA8FF, 0xB06BF5};
  // In C++ the remainder keeps the sign of the dividend, so 6 is added and the remainder taken
  // again: kind -1 becomes 5 and kind 7 becomes 1. ChipPath reduces the kind in the same way, so
  // colour and shape stay paired; a change in the number of kinds has to be made in both.
  return Color::Rgb(colours[((kind % 6) + 6) % 6]);
}

// The outline of a chip kind around (cx, cy), about r from the centre: heart, ball, star,
// triangle, drop and square, the shapes the puzzle's chips have.
static void ChipPath(cairo_t* cr, int kind, double cx, double cy, double r) {
  switch (((kind % 6) + 6) % 6) {
    case 0:  // heart
      cairo_move_to(cr, cx, cy + r * 0.92);
      cairo_curve_to(cr, cx - r * 0.35, cy + r * 0.6, cx - r * 1.05, cy + r * 0.15, cx - r * 0.98,
                     cy - r * 0.32);
      cairo_curve_to(cr, cx - r * 0.92, cy - r * 0.92, cx - r * 0.15, cy - r * 1.0, cx,
                     cy - r * 0.45);
      cairo_curve_to(cr, cx + r * 0.15, cy - r * 1.0, cx + r * 0.92, cy - r * 0.92, cx + r * 0.98,
                     cy - r * 0.32);
      cairo_curve_to(cr, cx + r * 1.05, cy + r * 0.15, cx + r * 0.35, cy + r * 0.6, cx,
                     cy + r * 0.92);
      cairo_close_path(cr);
      break;
    case 1:
      Circle(cr, cx, cy, r * 0.92);
      break;
    case 2:
      for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5;
        double rr = (i % 2 == 0 ? 1.0 : 0.48) * r;
        // A five-pointed star reaches r above its centre but only about 0.81 r below it, so it is
        // moved down by 0.06 r to look centred in the cell.
        cairo_line_to(cr, cx + rr * std::cos(a), cy + 0.06 * r + rr * std::sin(a));
      }
      cairo_close_path(cr);
      break;
    case 3:
      cairo_move_to(cr, cx, cy - r * 0.88);
      cairo_line_to(cr, cx + r * 0.95, cy + r * 0.78);
      cairo_line_to(cr, cx - r * 0.95, cy + r * 0.78);
      cairo_close_path(cr);
      break;
    case 4:
      cairo_move_to(cr, cx, cy - r);
      cairo_curve_to(cr, cx + r * 0.3, cy - r * 0.55, cx + r * 0.8, cy - r * 0.1, cx + r * 0.8,
                     cy + r * 0.3);
      // The arc begins exactly where the right curve ends and passes through the bottom to the
      // left side, where the next curve takes over, so the outline has no gap.
      cairo_arc(cr, cx, cy + r * 0.3, r * 0.8, 0, M_PI);
      cairo_curve_to(cr, cx - r * 0.8, cy - r * 0.1, cx - r * 0.3, cy - r * 0.55, cx, cy - r);
      cairo_close_path(cr);
      break;
    default:
      RoundedRect(cr, cx - r * 0.82, cy - r * 0.82, r * 1.64, r * 1.64, r * 0.3);
      break;
  }
}

// Here (x, y) is the cell's top left corner. For a cell of 50 the chip has r = 20 around the
// middle, which leaves about 5 free on each side. The outline is a darkened body colour instead of
// the common ink.
void DrawChip(cairo_t* cr, int kind, double x, double y, double cell) {
  const Color body = ChipColor(kind);
  const double cx = x + cell / 2, cy = y + cell / 2, r = cell * 0.4;
  auto path = [&](cairo_t* c) { ChipPath(c, kind, cx, cy, r); };
  ShapeShadow(cr, path, r * 0.1, 0, r * 0.12, palette::kShadow.WithAlpha(0.35));
  cairo_new_path(cr);
  path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, std::max(1.0, r * 0.12));
  SetColor(cr, body.Darker(0.45));
  cairo_stroke_preserve(cr);
  Radial(cx - 0.3 * r, cy - 0.35 * r, 0, cx, cy, 1.1 * r,
         {{0, body.Lighter(0.55)}, {0.55, body}, {1, body.Darker(0.2)}})
      .Use(cr);
  cairo_fill(cr);
  Gloss(cr, cx - 0.32 * r, cy - 0.38 * r, 0.28 * r, 0.13 * r, -35, 0.75);
}

// Here (x, y) is the corner of the cell grid, not of the frame. The frame extends 6 units beyond
// it and its ink another 1.5, so the caller needs to leave that margin, plus room for the shadow.
void DrawBoard(cairo_t* cr, double x, double y, int cols, int rows, double cell,
               const char* const* mask) {
  auto isCell = [&](int c, int r) {
    // Without a mask every cell is present. With one, there must be a terminated string for each
    // row; a dot marks a hole, and so does any column past the end of a short string. The length
    // is tested first so that the index never runs past the string.
    return mask == nullptr || (static_cast<int>(std::strlen(mask[r])) > c && mask[r][c] != '.');
  };
  // A wooden frame round a dark green bed, as on the puzzle screen; holes show the bed.
  const double rim = 6;
  auto frame = [&](cairo_t* c) {
    RoundedRect(c, x - rim, y - rim, cols * cell + 2 * rim, rows * cell + 2 * rim, rim + 3);
  };
  ShapeShadow(cr, frame, 4, 0, 4, palette::kShadow.WithAlpha(0.35));
  cairo_new_path(cr);
  frame(cr);
  SetColor(cr, palette::kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  Linear(0, y - rim, 0, y + rows * cell + rim,
         {{0, Color::Rgb(0xD9A060)}, {1, Color::Rgb(0xA86A32)}})
      .Use(cr);
  cairo_fill(cr);
  cairo_rectangle(cr, x, y, cols * cell, rows * cell);
  SetColor(cr, Color::Rgb(0x2F5A24));
  cairo_fill(cr);
  for (int r = 0; r < rows; ++r) {
    for (int k = 0; k < cols; ++k) {
      if (!isCell(k, r)) continue;
      // Each cell is inset by one unit on every side, so a cell of 40 is drawn 38 wide and
      // neighbours are separated by a 2-unit strip of the bed.
      RoundedRect(cr, x + k * cell + 1, y + r * cell + 1, cell - 2, cell - 2, cell * 0.14);
      Linear(0, y + r * cell, 0, y + (r + 1) * cell,
             {{0, Color::Rgb(0xE6F4CF)}, {1, Color::Rgb(0xCFE8B0)}})
          .Use(cr);
      cairo_fill(cr);
    }
  }
}

// Just two looks exist: any count of 2 or more gets the framed slab, and anything lower, zero
// included, gets the plain one. Whether a tile should be drawn at all is for the caller to decide.
void DrawTile(cairo_t* cr, double x, double y, double cell, int layers) {
  // Wooden slabs: one plain, two with a raised frame and bolts.
  const Color wood = layers >= 2 ? Color::Rgb(0xC07A3A) : Color::Rgb(0xE2A862);
  auto slab = [&](cairo_t* c) { RoundedRect(c, x + 2, y + 2, cell - 4, cell - 4, cell * 0.16); };
  cairo_new_path(cr);
  slab(cr);
  Linear(0, y, 0, y + cell, {{0, wood.Lighter(0.25)}, {1, wood.Darker(0.12)}}).Use(cr);
  cairo_fill_preserve(cr);
  SetColor(cr, wood.Darker(0.45));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  InnerShadow(cr, slab, 1.5, 0, 1.5, Color{1, 1, 1, 0.45});
  if (layers >= 2) {
    RoundedRect(cr, x + cell * 0.2, y + cell * 0.2, cell * 0.6, cell * 0.6, cell * 0.1);
    SetColor(cr, wood.Darker(0.12));
    cairo_fill_preserve(cr);
    SetColor(cr, wood.Darker(0.5));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // The bolts sit in the border around the raised panel. For a cell of 50 their centres are 5.5
    // from the edges and their radius is 2.25, so they end before the panel, which starts at 10.
    for (double bx : {0.11, 0.89}) {
      for (double by : {0.11, 0.89}) {
        Circle(cr, x + cell * bx, y + cell * by, cell * 0.045);
        SetColor(cr, Color::Rgb(0x5A3A1A));
        cairo_fill(cr);
      }
    }
  } else {
    cairo_move_to(cr, x + cell * 0.25, y + cell * 0.85);
    cairo_line_to(cr, x + cell * 0.85, y + cell * 0.25);
    cairo_set_line_width(cr, cell * 0.08);
    SetColor(cr, Color{1, 1, 1, 0.3});
    cairo_stroke(cr);
  }
}

// A chain of golden beads from one corner of the cell to the other.
static void BeadChain(cairo_t* cr, double x0, double y0, double x1, double y1, double bead) {
  const int beads = 6;
  for (int i = 0; i < beads; ++i) {
    // Beads sit at the middle of six equal steps, so the first and last are half a step in from
    // the ends, at t of about 0.08 and 0.92.
    double t = (i + 0.5) / beads;
    double bx = x0 + (x1 - x0) * t, by = y0 + (y1 - y0) * t;
    double angle = std::atan2(y1 - y0, x1 - x0);
    cairo_save(cr);
    cairo_translate(cr, bx, by);
    cairo_rotate(cr, angle);
    Ellipse(cr, 0, 0, bead * 0.75, bead * 0.55);
    // The rotation turns only the bead's outline along the chain. It is undone before the gradient
    // is set, so the highlight stays at the upper left of the bead in both diagonal directions.
    cairo_restore(cr);
    SetColor(cr, Color::Rgb(0x8A5A10));
    cairo_set_line_width(cr, std::max(1.0, bead * 0.22));
    cairo_stroke_preserve(cr);
    Radial(bx - bead * 0.2, by - bead * 0.25, 0, bx, by, bead,
           {{0, Color::Rgb(0xFFF0A0)}, {0.5, Color::Rgb(0xF0B830)}, {1, Color::Rgb(0xB07810)}})
        .Use(cr);
    cairo_fill(cr);
  }
}

// Level 2 and above adds a second chain crossing over the first; any lower level, zero included,
// draws one. For a cell of 50 the beads are 9 long and spaced about 9.4 apart, and their outlines
// close the remaining gap.
void DrawLock(cairo_t* cr, double x, double y, double cell, int level) {
  const double bead = cell * 0.12, in = cell * 0.1;
  BeadChain(cr, x + in, y + in, x + cell - in, y + cell - in, bead);
  if (level >= 2) BeadChain(cr, x + cell - in, y + in, x + in, y + cell - in, bead);
}

void DrawMeter(cairo_t* cr, double x, double y, double w, double h, double share, bool fire) {
  auto trough = [&](cairo_t* c) { RoundedRect(c, x, y, w, h, w / 2); };
  ShapeShadow(cr, trough, 3, 0, 3, palette::kShadow.WithAlpha(0.35));
  cairo_new_path(cr);
  SetColor(cr, palette::kInk);
  // The border is a larger shape filled behind the trough instead of a stroke. Its corner radius
  // grows by the same 2.5 as its sides, which keeps the border even round the ends.
  RoundedRect(cr, x - 2.5, y - 2.5, w + 5, h + 5, w / 2 + 2.5);
  cairo_fill(cr);
  trough(cr);
  SetColor(cr, Color::Rgb(0x2B2233));
  cairo_fill(cr);
  // The share is limited to 0 to 1, so out-of-range values show as empty or full. For h = 106 and
  // a share of 0.5, the filled height is 50 of the 100 units inside the 3-unit margin.
  double fillH = (h - 6) * std::clamp(share, 0.0, 1.0);
  cairo_save(cr);
  RoundedRect(cr, x + 3, y + 3, w - 6, h - 6, w / 2 - 3);
  cairo_clip(cr);
  // The rectangle runs 3 units below the inner trough and the clip trims that part off, along with
  // the corners. At a share of 0 only those 3 units remain, all outside the clip, so nothing is
  // painted.
  cairo_rectangle(cr, x, y + h - 3 - fillH, w, fillH + 3);
  if (fire) {
    // The gradient spans the whole trough and not just the filled part, so each height has a fixed
    // colour and the brightest tones appear only as the meter nears full.
    Linear(0, y + h, 0, y,
           {{0, Color::Rgb(0xE0301E)}, {0.6, Color::Rgb(0xFF8A1E)}, {1, Color::Rgb(0xFFE066)}})
        .Use(cr);
  } else {
    Linear(0, y + h, 0, y,
           {{0, Color::Rgb(0x2E7BE0)}, {0.6, Color::Rgb(0x5FE3F0)}, {1, Color::Rgb(0xFFFBD0)}})
        .Use(cr);
  }
  cairo_fill(cr);
  // Dropping the clip lets the highlight be placed against the whole trough; it is drawn at full
  // length whatever the share.
  cairo_restore(cr);
  RoundedRect(cr, x + w * 0.22, y + 6, w * 0.2, h - 12, w * 0.1);
  SetColor(cr, kWhite.WithAlpha(0.35));
  cairo_fill(cr);
}

}  // namespace art
