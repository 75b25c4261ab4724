// SPDX-License-Identifier: GPL-3.0-or-later
// The planet's buttons and panels (planet screen, world editor, shop, submenu), the object icons
// and the hint pictures with name and price.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "tools/art-planets/Pictures.h"
#include "tools/art/Widgets.h"
#include "tools/art/Words.h"

namespace planets {

using art::Align;
using art::Circle;
using art::DrawText;
using art::Ellipse;
using art::Fonts;
using art::Linear;
using art::Radial;
using art::RoundedRect;
using art::SetColor;
using art::TextStyle;

namespace {

// The three looks of a button strip.
enum class State { Normal, Hover, Pressed };
// The order here is the layout of the finished strip: Strip puts entry i in the frame that starts
// at x = i * w, so an 80 px button has normal at 0, hover at 80 and pressed at 160.
const State kStates[] = {State::Normal, State::Hover, State::Pressed};

// light, base and dark are the gradient stops of a face from top to bottom. lift is added to y,
// which grows downwards, so the -1 of hover raises the face and the 2 of pressed sinks it.
struct Look {
  Color light, base, dark;
  double lift;  // pixels the face sits above its resting place
};

// Hover and pressed are derived from the theme's three button colours, so a theme only has to
// supply the normal look.
Look LookOf(const Theme& t, State s) {
  switch (s) {
    case State::Normal:
      return {t.buttonLight, t.button, t.buttonDark, 0};
    case State::Hover:
      return {t.buttonLight.Lighter(0.35), t.button.Lighter(0.18), t.buttonDark.Lighter(0.1), -1};
    case State::Pressed:
      // Pressed leaves the switch and takes the return below it, which also gives the function a
      // result on every path.
      break;
  }
  return {t.buttonLight.Darker(0.08), t.button.Darker(0.12), t.buttonDark.Darker(0.15), 2};
}

// The style is returned by value, so the button functions can thin the outline or drop the blur on
// their own copy without touching other captions.
TextStyle Caption(const Theme& t, Fonts& fonts, double size) {
  TextStyle s = art::CaptionStyle(fonts, size);
  s.outlineColor = t.ink;
  s.shadowColor = t.ink.WithAlpha(0.35);
  return s;
}

// Dark words on a light plate.
TextStyle Label(const Theme& t, Fonts& fonts, double size, const char* face = art::kTitleFont) {
  // Only the face, the size and the two ink tones are set; every other property keeps the default
  // of TextStyle.
  TextStyle s;
  s.face = fonts.Get(face);
  s.size = size;
  s.top = t.ink.Lighter(0.15);
  s.bottom = t.ink;
  return s;
}

// Draws one button face per state, side by side, each in its own frame of w x h.
void Strip(cairo_t* cr, int w, int h, const std::function<void(cairo_t*, State)>& face) {
  // The clip is set in strip coordinates before the origin moves, so halos and shadows cannot
  // spill into the neighbouring state. After the translate the painter works in 0..w by 0..h
  // whatever the state, and the restore undoes both before the next frame.
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_rectangle(cr, i * w, 0, w, h);
    cairo_clip(cr);
    cairo_translate(cr, i * w, 0);
    face(cr, kStates[i]);
    cairo_restore(cr);
  }
}

// A glossy body in the button colours: shadow, ink rim, lit fill, a bright band on top.
void ButtonBody(cairo_t* cr, const Theme& t, State s, const PathFn& shape, double top,
                double bottom) {
  Look look = LookOf(t, s);
  // The shadow gets shorter as the face sinks, so it seems to stay on the ground: normal gives 0 +
  // 3.5 = 3.5 and pressed gives 2 + 1.5 = 3.5 below the resting place.
  double shadowDy = s == State::Pressed ? 1.5 : 3.5;
  if (s == State::Hover) {
    // A bright halo round the hovered button.
    auto ring = [&](cairo_t* c) {
      // The stroke is centred on the edge, so 4.5 px of it lie outside the shape. The ink rim
      // drawn later covers the inner 2.5 of those, and the fill hides the half that lies inside.
      shape(c);
      cairo_set_line_width(c, 9);
      cairo_stroke(c);
    };
    art::SoftShadow(cr, ring, 2.5, 0, 0, t.glow);
  }
  art::ShapeShadow(cr, shape, 2.5, 0, shadowDy, Color{0, 0, 0, 0.35});
  // Any path left over from the shadow would be stroked and filled together with the shape, so it
  // is dropped first.
  cairo_new_path(cr);
  shape(cr);
  SetColor(cr, t.ink);
  cairo_set_line_width(cr, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The path is kept for the fill that follows. The fill covers the inner half of the 5 px stroke,
  // which leaves an ink rim of 2.5 px outside the shape.
  cairo_stroke_preserve(cr);
  Linear(0, top, 0, bottom, {{0, look.light}, {0.5, look.base}, {1, look.dark}}).Use(cr);
  cairo_fill(cr);
  art::InnerShadow(cr, shape, 2, 0, -3, look.dark.Darker(0.3).WithAlpha(0.5));
  art::InnerShadow(cr, shape, 1.5, 0, 2, kWhite.WithAlpha(0.5));
  // The gloss: the upper part of the body, lighter.
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  // The gloss covers the upper 45 percent of the body. For a round button at rest, top 6 and
  // bottom 72 give 6 + 66 * 0.45 = 35.7.
  double mid = top + (bottom - top) * 0.45;
  cairo_new_path(cr);
  // The band is far wider than a button on purpose: the clip cuts it to the shape, so this code
  // need not know the shape's left and right edges.
  cairo_rectangle(cr, -1000, top, 3000, mid - top);
  Linear(0, top, 0, mid, {{0, kWhite.WithAlpha(0.45)}, {1, kWhite.WithAlpha(0.05)}}).Use(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Icons are drawn in a box centred at the origin, about 2 * r across.
void IconBuild(cairo_t* cr, const Theme& t, double r) {
  // Walls and roof overlap and go into one path function, so they are outlined as a single
  // silhouette with no ink line between them.
  auto house = [&](cairo_t* c) {
    RoundedRect(c, -r * 0.62, -r * 0.2, r * 1.24, r * 0.95, r * 0.12);
    cairo_move_to(c, -r * 0.85, -r * 0.1);
    cairo_line_to(c, 0, -r * 0.88);
    cairo_line_to(c, r * 0.85, -r * 0.1);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, house, 2.2, t.ink, kWhite);
  // The same triangle as in the house path, painted red over the white silhouette. The two sets of
  // coordinates must change together or the red no longer meets the rim.
  cairo_move_to(cr, -r * 0.85, -r * 0.1);
  cairo_line_to(cr, 0, -r * 0.88);
  cairo_line_to(cr, r * 0.85, -r * 0.1);
  cairo_close_path(cr);
  SetColor(cr, Color::Rgb(0xF2644E));
  cairo_fill(cr);
  // The door ends at 0.22r + 0.53r = 0.75r, exactly where the walls end (-0.2r + 0.95r), so it
  // stands on the ground line.
  RoundedRect(cr, -r * 0.2, r * 0.22, r * 0.4, r * 0.53, r * 0.12);
  SetColor(cr, t.panelDark);
  cairo_fill(cr);
  // A plus badge: something new to place.
  Circle(cr, r * 0.72, -r * 0.62, r * 0.36);
  SetColor(cr, t.ink);
  cairo_fill(cr);
  Circle(cr, r * 0.72, -r * 0.62, r * 0.28);
  SetColor(cr, t.accent);
  cairo_fill(cr);
  SetColor(cr, kWhite);
  cairo_set_line_width(cr, r * 0.11);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Both strokes cross at the badge's centre (0.72r, -0.62r) and reach 0.16r to each side; the
  // round caps add half the line width.
  cairo_move_to(cr, r * 0.72, -r * 0.78);
  cairo_line_to(cr, r * 0.72, -r * 0.46);
  cairo_move_to(cr, r * 0.56, -r * 0.62);
  cairo_line_to(cr, r * 0.88, -r * 0.62);
  cairo_stroke(cr);
}

void IconMenu(cairo_t* cr, const Theme& t, double r) {
  // The bars are centred at -0.5r, 0 and 0.5r. At r = 15 that is 7.5 px apart, each bar 4.2 px
  // tall, with ends fully round because the radius is half the height.
  auto bars = [&](cairo_t* c) {
    for (int i = -1; i <= 1; ++i)
      RoundedRect(c, -r * 0.7, i * r * 0.5 - r * 0.14, r * 1.4, r * 0.28, r * 0.14);
  };
  OutlinedUnion(cr, bars, 2.2, t.ink, kWhite);
}

// The theme goes unused because the gem colours are fixed, but the parameter must stay: the button
// functions take icons through one pointer type. The upper gem is drawn last and so lies over the
// two lower ones.
void IconPuzzle(cairo_t* cr, const Theme&, double r) {
  art::DrawGem(cr, -r * 0.45, r * 0.3, r * 0.5, Color::Rgb(0xFF4F73));
  art::DrawGem(cr, r * 0.5, r * 0.3, r * 0.5, Color::Rgb(0x4FA8FF));
  art::DrawGem(cr, 0, -r * 0.42, r * 0.52, Color::Rgb(0xFFC93C));
}

void IconCheck(cairo_t* cr, const Theme& t, double r) {
  // The tick is an open line, so its rim comes from stroking it twice, ink first and white on top.
  // cairo_stroke clears the path, which is why it is built again for the second pass.
  auto tick = [&](cairo_t* c) {
    cairo_move_to(c, -r * 0.62, -r * 0.02);
    cairo_line_to(c, -r * 0.18, r * 0.45);
    cairo_line_to(c, r * 0.68, -r * 0.52);
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  tick(cr);
  SetColor(cr, t.ink);
  // The extra 4.4 px leave a rim of 2.2 on each side, the width most other icons pass to
  // OutlinedUnion. At r = 15 the ink is 10.7 px wide and the white 6.3.
  cairo_set_line_width(cr, r * 0.42 + 4.4);
  cairo_stroke(cr);
  tick(cr);
  SetColor(cr, kWhite);
  cairo_set_line_width(cr, r * 0.42);
  cairo_stroke(cr);
}

// A small round creature with antennae: the shop dresses creatures.
void IconCreature(cairo_t* cr, const Theme& t, double r) {
  auto body = [&](cairo_t* c) {
    Ellipse(c, 0, r * 0.12, r * 0.78, r * 0.7);
    // A new sub-path keeps a connecting line from being drawn between the body and the antenna
    // tip.
    cairo_new_sub_path(c);
    Circle(c, -r * 0.42, -r * 0.78, r * 0.14);
    cairo_new_sub_path(c);
    Circle(c, r * 0.42, -r * 0.78, r * 0.14);
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The stalks come before the body so that their lower ends vanish under it. Their upper ends are
  // the centres of the two tip circles in the body path, so both places must move together.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, side * r * 0.22, -r * 0.45);
    cairo_line_to(cr, side * r * 0.42, -r * 0.78);
  }
  SetColor(cr, t.ink);
  cairo_set_line_width(cr, r * 0.12 + 2);
  cairo_stroke(cr);
  OutlinedUnion(cr, body, 2.2, t.ink,
                Lit(0, r * 0.1, r * 0.8, Color::Rgb(0xFFE6A8), t.accent, t.accentDark));
  Eyes(cr, 0, r * 0.02, r * 0.62, r * 0.17, 1, t.ink);
  Smile(cr, 0, r * 0.36, r * 0.34, r * 0.09, t.ink);
  Cheeks(cr, 0, r * 0.3, r * 1.0, r * 0.15, 0.6);
}

void IconGear(cairo_t* cr, const Theme& t, double r) {
  auto gear = [&](cairo_t* c) {
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
      cairo_save(c);
      // Each tooth is drawn upright and turned by i * 45 degrees. Cairo fixes path points when
      // they are added, so restoring the matrix does not move the tooth back. Teeth begin at 0.45r
      // from the centre, inside the 0.68r disc, so no gap opens between them.
      cairo_rotate(c, i * 2 * M_PI / teeth);
      RoundedRect(c, -r * 0.17, -r * 0.95, r * 0.34, r * 0.5, r * 0.08);
      cairo_restore(c);
    }
    cairo_new_sub_path(c);
    Circle(c, 0, 0, r * 0.68);
  };
  OutlinedUnion(cr, gear, 2, t.ink, kWhite);
  Circle(cr, 0, 0, r * 0.26);
  SetColor(cr, t.ink);
  cairo_set_line_width(cr, 2);
  cairo_stroke_preserve(cr);
  // The hub takes the button's base colour so that it reads as a hole. An icon is not told the
  // state, so this colour is the same in all three frames.
  SetColor(cr, t.button);
  cairo_fill(cr);
}

// The triangle reaches further right than left because its weight lies near the flat side: the
// corners average to x = -0.08r, so it looks centred.
void IconPlay(cairo_t* cr, const Theme& t, double r) {
  auto tri = [&](cairo_t* c) {
    cairo_move_to(c, -r * 0.5, -r * 0.7);
    cairo_line_to(c, r * 0.75, 0);
    cairo_line_to(c, -r * 0.5, r * 0.7);
    cairo_close_path(c);
  };
  OutlinedUnion(cr, tri, 2.2, t.ink, kWhite);
}

// The planet's kind comes from the theme, so the button shows the planet it belongs to.
void IconPlanet(cairo_t* cr, const Theme& t, double r) {
  art::DrawPlanet(cr, t.kind, 0, 0, r * 0.8, art::PlanetLook{false, false});
}

// Filling white over the 4.4 px stroke leaves 2.2 px of ink outside. The wooden leaf is inset by
// 0.15r at the top and sides but ends at 0.85r like the frame, so the door has no bar across the
// bottom.
void IconDoor(cairo_t* cr, const Theme& t, double r) {
  RoundedRect(cr, -r * 0.55, -r * 0.85, r * 1.1, r * 1.7, r * 0.2);
  SetColor(cr, t.ink);
  cairo_set_line_width(cr, 4.4);
  cairo_stroke_preserve(cr);
  SetColor(cr, kWhite);
  cairo_fill(cr);
  RoundedRect(cr, -r * 0.4, -r * 0.7, r * 0.8, r * 1.55, r * 0.14);
  SetColor(cr, Color::Rgb(0xB8733A));
  cairo_fill(cr);
  Circle(cr, r * 0.22, r * 0.05, r * 0.1);
  SetColor(cr, Color::Rgb(0xFFD34A));
  cairo_fill(cr);
}

// A round 80 x 80 button with an icon and a short word (the word of id) under it.
void RoundButton(cairo_t* cr, const Theme& t, Fonts& fonts, const char* id,
                 void (*icon)(cairo_t*, const Theme&, double)) {
  // The word is looked up once and captured by reference; that holds because Strip calls the
  // painter before it returns.
  const std::string word = art::Tr(id);
  Strip(cr, 80, 80, [&](cairo_t* c, State s) {
    double lift = LookOf(t, s).lift;
    // Everything in the button hangs on cy, so face, icon and word move together. At rest the 33
    // px disc spans 6..72. In hover cy is 38, and the 4.5 px halo stroke reaches up to 0.5, just
    // inside the frame.
    double cy = 39 + lift;
    auto shape = [&](cairo_t* k) { Circle(k, 40, cy, 33); };
    ButtonBody(c, t, s, shape, cy - 33, cy + 33);
    cairo_save(c);
    // The icon sits 8 px above the disc's centre to leave the lower part to the word.
    cairo_translate(c, 40, cy - 8);
    icon(c, t, 15);
    cairo_restore(c);
    TextStyle cap = Caption(t, fonts, 13);
    cap.outline = 2.2;
    cap.shadowBlur = 0;
    // Across the lower part of the disc: the ring is 66 wide.
    art::DrawLine(c, word, 40, cy + 23, Align::Center, cap, 64);
  });
}

// A 132 x 51 pill with a small icon and a word (the word of id).
void WideButton(cairo_t* cr, const Theme& t, Fonts& fonts, const char* id,
                void (*icon)(cairo_t*, const Theme&, double)) {
  const std::string word = art::Tr(id);
  Strip(cr, 132, 51, [&](cairo_t* c, State s) {
    double lift = LookOf(t, s).lift;
    // At rest the pill spans 5..44 of the 51 px frame. The remaining pixels take the rim, the
    // shadow, the hover halo and the 2 px the face sinks when pressed.
    double top = 5 + lift;
    auto shape = [&](cairo_t* k) { RoundedRect(k, 5, top, 122, 39, 19.5); };
    ButtonBody(c, t, s, shape, top, top + 39);
    cairo_save(c);
    cairo_translate(c, 26, top + 19.5);
    icon(c, t, 11);
    cairo_restore(c);
    TextStyle cap = Caption(t, fonts, 17);
    cap.outline = 2.4;
    cap.shadowBlur = 0;
    // Between the icon (to x 38) and the pill's end (x 127).
    art::DrawLine(c, word, 82, top + 26, Align::Center, cap, 88);
  });
}

// A chunky arrow pointing right, tip at (len/2, 0), in a box of len x 2*half.
void ArrowPath(cairo_t* cr, double len, double half) {
  // The shaft is half as tall as the head, and the head takes 48 percent of the length. For len 30
  // and half 13 the shaft runs from x -15 to 0.6 with 6.5 px to either side, and the head goes
  // from there to the tip at 15.
  double shaft = half * 0.5, head = len * 0.48;
  cairo_move_to(cr, -len / 2, -shaft);
  cairo_line_to(cr, len / 2 - head, -shaft);
  cairo_line_to(cr, len / 2 - head, -half);
  cairo_line_to(cr, len / 2, 0);
  cairo_line_to(cr, len / 2 - head, half);
  cairo_line_to(cr, len / 2 - head, shaft);
  cairo_line_to(cr, -len / 2, shaft);
  cairo_close_path(cr);
}

// The 62 x 51 scroll buttons: a rounded tile with an arrow.
void ArrowButton(cairo_t* cr, const Theme& t, bool right) {
  Strip(cr, 62, 51, [&](cairo_t* c, State s) {
    double lift = LookOf(t, s).lift;
    double top = 5 + lift;
    auto shape = [&](cairo_t* k) { RoundedRect(k, 5, top, 52, 39, 14); };
    ButtonBody(c, t, s, shape, top, top + 39);
    cairo_save(c);
    cairo_translate(c, 31, top + 19.5);
    // The origin is already at the tile's centre, so mirroring x turns the arrow round in place.
    // The tile itself was painted before this and is not affected.
    if (!right) cairo_scale(c, -1, 1);
    auto arrow = [&](cairo_t* k) { ArrowPath(k, 30, 13); };
    OutlinedUnion(c, arrow, 2.2, t.ink, kWhite);
    cairo_restore(c);
  });
}

// The shop's variant arrows: the arrow itself is the button, turned to where the list goes.
void BigArrow(cairo_t* cr, const Theme& t, int w, int h, double angleDeg, double len, double half) {
  Strip(cr, w, h, [&](cairo_t* c, State s) {
    Look look = LookOf(t, s);
    auto shape = [&](cairo_t* k) {
      // The matrix is changed only while the points are added. ButtonBody then strokes and fills
      // in unrotated coordinates, so light and gloss still come from above at any angle.
      cairo_save(k);
      cairo_translate(k, w / 2.0, h / 2.0 + look.lift);
      // With y pointing down a negative angle turns the tip upwards. The slant of the variant
      // column (26, -110) gives atan2(-110, 26) = -76.7 degrees for the up arrow, and adding 180
      // gives the 103.3 of the down arrow.
      cairo_rotate(k, Radians(angleDeg));
      ArrowPath(k, len, half);
      cairo_restore(k);
    };
    // The arrow stands nearly upright, so its length serves as its height for the gradient: len 56
    // in a 70 px frame gives 7..63. The lift is left out here, so the gradient stays in place
    // while the arrow moves.
    ButtonBody(c, t, s, shape, h / 2.0 - len / 2, h / 2.0 + len / 2);
  });
}

// ------------------------------------------------------------------------------------- panels

// A panel in the planet's material: wood, sandstone or packed snow.
void PanelBody(cairo_t* cr, const Theme& t, const PathFn& shape, double top, double bottom) {
  // Works in layers, as ButtonBody does: shadow, ink, fill, grain, then the inner shadows over the
  // grain. The shape function is called several times, so it must only add to the path and leave
  // the painting to this function.
  art::ShapeShadow(cr, shape, 5, 0, 4, Color{0, 0, 0, 0.3});
  cairo_new_path(cr);
  shape(cr);
  SetColor(cr, t.ink);
  cairo_set_line_width(cr, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  Linear(0, top, 0, bottom, {{0, t.panelLight}, {0.35, t.panel}, {1, t.panel.Darker(0.12)}})
      .Use(cr);
  cairo_fill(cr);
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  // The grain of the material.
  Random rnd(3);
  switch (t.kind) {
    case art::PlanetKind::Grass:
      // The lines start 14 px below the top and lie 17 px apart. y is also part of the sine's
      // phase, so neighbouring lines wave out of step. They run far past the panel and are trimmed
      // by the clip.
      for (double y = top + 14; y < bottom; y += 17) {
        cairo_move_to(cr, -10, y);
        for (double x = -10; x < 2000; x += 40) {
          cairo_line_to(cr, x, y + 2.2 * std::sin(x * 0.02 + y));
        }
        SetColor(cr, t.panelDark.WithAlpha(0.22));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
      }
      break;
    case art::PlanetKind::Sand:
      // The specks are scattered over x 0..800 whatever the panel's width, and the clip drops
      // those outside. A narrow panel therefore shows fewer of the 90, at the same density.
      for (int i = 0; i < 90; ++i) {
        Circle(cr, rnd.Range(0, 800), rnd.Range(top, bottom), rnd.Range(0.8, 2.2));
        SetColor(cr, t.panelDark.WithAlpha(rnd.Range(0.12, 0.3)));
        cairo_fill(cr);
      }
      break;
    case art::PlanetKind::Snow:
      for (int i = 0; i < 40; ++i) {
        art::DrawSparkle(cr, rnd.Range(0, 800), rnd.Range(top, bottom), rnd.Range(2, 4),
                         Color::Rgb(0xB9D6F5, 0.6));
      }
      break;
  }
  cairo_restore(cr);
  art::InnerShadow(cr, shape, 2, 0, 3, kWhite.WithAlpha(0.6));
  art::InnerShadow(cr, shape, 3, 0, -4, t.panelDark.WithAlpha(0.5));
}

// What each planet lays on top of its panels: a vine of leaves, a turquoise inlay or a cap of
// snow, along the top edge from x0 to x1.
void PanelTrim(cairo_t* cr, const Theme& t, double x0, double x1, double y) {
  switch (t.kind) {
    case art::PlanetKind::Grass: {
      Random rnd(9);
      cairo_move_to(cr, x0, y);
      // One wave of the vine is 2 * pi / 0.05, about 126 px long, so steps of 10 px look smooth.
      for (double x = x0; x <= x1; x += 10) cairo_line_to(cr, x, y + 2.5 * std::sin(x * 0.05));
      SetColor(cr, Color::Rgb(0x3C8A26));
      cairo_set_line_width(cr, 2.2);
      cairo_stroke(cr);
      for (double x = x0 + 8; x < x1 - 4; x += rnd.Range(18, 30)) {
        double side = rnd.Next() < 0.5 ? -1 : 1;
        cairo_save(cr);
        // This repeats the vine's wave formula so that each leaf grows out of the stem; change
        // both or the leaves come loose.
        cairo_translate(cr, x, y + 2.5 * std::sin(x * 0.05));
        // The angle is either 0.2 or -0.8 radians, so leaves point slightly below the stem or
        // clearly above it.
        cairo_rotate(cr, side * 0.5 - 0.3);
        Ellipse(cr, 5, 0, 6.5, 3.2);
        cairo_restore(cr);
        SetColor(cr, Color::Rgb(0x2F6E1E));
        cairo_set_line_width(cr, 2);
        cairo_stroke_preserve(cr);
        SetColor(cr, Color::Rgb(0x7ED34F));
        cairo_fill(cr);
      }
      break;
    }
    case art::PlanetKind::Sand: {
      // The band covers y + 4 to y + 9, and the diamonds are centred on its middle at y + 6.5,
      // standing out 2 px above and below.
      RoundedRect(cr, x0, y + 4, x1 - x0, 5, 2.5);
      SetColor(cr, t.ink.WithAlpha(0.6));
      cairo_set_line_width(cr, 1.5);
      cairo_stroke_preserve(cr);
      SetColor(cr, t.button);
      cairo_fill(cr);
      // Diamonds stand every 32 px and stay clear of both ends. In the shop, x0 = 40 and x1 = 360
      // give ten of them, from x 56 to x 344.
      for (double x = x0 + 16; x < x1 - 8; x += 32) {
        cairo_move_to(cr, x, y + 2);
        cairo_line_to(cr, x + 5, y + 6.5);
        cairo_line_to(cr, x, y + 11);
        cairo_line_to(cr, x - 5, y + 6.5);
        cairo_close_path(cr);
        SetColor(cr, t.ink.WithAlpha(0.7));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke_preserve(cr);
        SetColor(cr, t.accent);
        cairo_fill(cr);
      }
      break;
    }
    case art::PlanetKind::Snow: {
      Random rnd(4);
      auto cap = [&](cairo_t* c) {
        cairo_move_to(c, x0, y + 2);
        for (double x = x0; x <= x1; x += 2) cairo_line_to(c, x, y - 3);
        cairo_line_to(c, x1, y + 5);
        double x = x1;
        while (x > x0) {
          double step = rnd.Range(14, 26), drop = rnd.Range(3, 8);
          // The lower edge is built from right to left in drips. Clamping to x0 shortens the last
          // drip so that it ends exactly at the left edge, which also ends the loop.
          double nx = std::max(x0, x - step);
          // Both control points lie drop below the edge, and such a curve reaches three quarters
          // of that depth: a drop of 8 hangs 6 px down.
          cairo_curve_to(c, x - step * 0.2, y + 5 + drop, nx + step * 0.2, y + 5 + drop, nx, y + 5);
          x = nx;
        }
        cairo_close_path(c);
      };
      OutlinedUnion(cr, cap, 1.5, Color::Rgb(0x7FA3D6),
                    Vertical(y - 3, y + 12, kWhite, Color::Rgb(0xE3EEFB)));
      break;
    }
  }
}

// The hollow the score is printed in: a dark wooden groove, or on snow deep blue ice under
// frosted glass with a snow-white rim.
void ScoreWell(cairo_t* cr, const Theme& t, double x, double y, double w, double h, double radius) {
  // Grass and sand use the ready-made groove; the rest of the function paints the ice version for
  // snow.
  if (t.kind != art::PlanetKind::Snow) {
    art::DrawGroove(cr, x, y, w, h, radius);
    return;
  }
  auto shape = [&](cairo_t* c) { RoundedRect(c, x, y, w, h, radius); };
  cairo_new_path(cr);
  shape(cr);
  Linear(0, y, 0, y + h,
         {{0, Color::Rgb(0x173A7A)}, {0.55, Color::Rgb(0x2352A0)}, {1, Color::Rgb(0x3570BE)}})
      .Use(cr);
  cairo_fill(cr);
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  RoundedRect(cr, x + radius * 0.5, y + 2.5, w - radius, h * 0.32, h * 0.16);
  Linear(0, y + 2.5, 0, y + 2.5 + h * 0.32,
         {{0, kWhite.WithAlpha(0.22)}, {1, kWhite.WithAlpha(0.03)}})
      .Use(cr);
  cairo_fill(cr);
  // A pale glow in each lower corner. The gradient is fully transparent from r outwards, so
  // painting the whole clip only changes the corners.
  for (double cx : {x, x + w}) {
    const double cy = y + h, r = h * 0.6;
    Radial(cx, cy, 0, cx, cy, r, {{0, Color::Rgb(0xCFE6FF, 0.35)}, {1, Color::Rgb(0xCFE6FF, 0)}})
        .Use(cr);
    cairo_paint(cr);
  }
  cairo_restore(cr);
  art::InnerShadow(cr, shape, 3, 0, 3, Color::Rgb(0x06163A, 0.65));
  art::InnerShadow(cr, shape, 1.5, 0, -1.5, Color::Rgb(0xBFE2FF, 0.5));
  // The rim is stroked after the clip is gone, because a clip to the same shape would cut off its
  // outer half. White at 1.8 over dark at 3.6 leaves a dark line of 0.9 px on both sides.
  shape(cr);
  SetColor(cr, t.panelDark.Darker(0.15));
  cairo_set_line_width(cr, 3.6);
  cairo_stroke(cr);
  shape(cr);
  SetColor(cr, kWhite);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
}

// Panel, score and well share the centre x 189 (6 + 366 / 2 and 104 + 170 / 2), and the coins
// stand 137 px to either side of it. Moving one means moving all.
void PanelScore(cairo_t* cr, const Theme& t, Fonts&) {
  auto shape = [](cairo_t* c) { RoundedRect(c, 6, 5, 366, 48, 24); };
  PanelBody(cr, t, shape, 5, 53);
  // The score is printed centred on x 189 from y 15 down: a dark groove keeps it readable.
  ScoreWell(cr, t, 104, 11, 170, 38, 19);
  for (double x : {52.0, 326.0}) {
    // A coin on either side, the sign of points.
    Circle(cr, x, 29, 15);
    SetColor(cr, t.ink);
    cairo_fill(cr);
    Circle(cr, x, 29, 12.5);
    // The gradient starts up and left of the coin's centre, which lights it from that side. PopUp4
    // and DrawHintPicture use the same two golds, so the coins look alike.
    Radial(x - 4, 25, 0, x, 29, 13, {{0, Color::Rgb(0xFFF2A0)}, {1, Color::Rgb(0xF2B320)}}).Use(cr);
    cairo_fill(cr);
    art::DrawSparkle(cr, x, 29, 8, Color::Rgb(0xFFFBE0));
  }
}

void PanelItem(cairo_t* cr, const Theme& t, Fonts&) {
  // Only the top corners are round: the panel runs off the bottom of the window.
  auto shape = [](cairo_t* c) {
    const double x = 6, y = 8, w = 694, r = 26;
    // The sides run to y 140, past the 127 where the gradient ends, so that the closing edge and
    // its ink line stay below the visible part.
    cairo_move_to(c, x, 140);
    cairo_line_to(c, x, y + r);
    cairo_arc(c, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_line_to(c, x + w - r, y);
    cairo_arc(c, x + w - r, y + r, r, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(c, x + w, 140);
    cairo_close_path(c);
  };
  PanelBody(cr, t, shape, 8, 127);
  // A shallow shelf behind the six slots (x 93 + 88k, y 22, 80 x 80).
  auto shelf = [](cairo_t* c) { RoundedRect(c, 86, 16, 534, 93, 24); };
  // The slots run from x 93 to 93 + 88 * 5 + 80 = 613, so the shelf at 86..620 shows 7 px on
  // either side of the row.
  cairo_new_path(cr);
  shelf(cr);
  SetColor(cr, t.panelDark.WithAlpha(0.25));
  cairo_fill(cr);
  art::InnerShadow(cr, shelf, 3, 0, 3, t.panelDark.Darker(0.3).WithAlpha(0.5));
  PanelTrim(cr, t, 30, 676, 7);
}

// A round hollow the icons sit in.
void Hollow(cairo_t* cr, const Theme& t, double cx, double cy, double r) {
  // The ink disc under the hollow is 2.5 px larger and so forms its rim. The lightest point of the
  // fill lies above the centre.
  auto shape = [&](cairo_t* c) { Circle(c, cx, cy, r); };
  cairo_new_path(cr);
  Circle(cr, cx, cy, r + 2.5);
  SetColor(cr, t.ink);
  cairo_fill(cr);
  shape(cr);
  Radial(cx, cy - r * 0.3, r * 0.1, cx, cy, r,
         {{0, t.panelLight.Lighter(0.5)}, {1, t.panelLight.Mix(t.panelDark, 0.15)}})
      .Use(cr);
  cairo_fill(cr);
  art::InnerShadow(cr, shape, 3, 0, 4, t.panelDark.Darker(0.2).WithAlpha(0.55));
}

void RoundSmall(cairo_t* cr, const Theme& t, Fonts&) {
  // The shadow function is used with white here, which gives a pale glow that sets the dark ring
  // off from whatever lies behind it.
  art::ShapeShadow(
      cr, [](cairo_t* c) { Circle(c, 40, 41, 36); }, 2, 0, 2, kWhite.WithAlpha(0.5));
  Hollow(cr, t, 40, 41, 35);
}

void RoundBig(cairo_t* cr, const Theme& t, Fonts&) {
  // The three cards stand 110 px apart, so each keeps to 110 px of height to stay clear of the
  // next one; the 100 x 100 icon sits at (4, 13).
  auto card = [](cairo_t* c) { RoundedRect(c, 4, 8, 100, 108, 22); };
  PanelBody(cr, t, card, 8, 116);
  // The centre (54, 63) is that of the 100 x 100 icon placed at (4, 13).
  Hollow(cr, t, 54, 63, 46);
}

void RoundShop(cairo_t* cr, const Theme& t, Fonts& fonts) {
  auto shape = [](cairo_t* c) { RoundedRect(c, 8, 8, 384, 382, 40); };
  PanelBody(cr, t, shape, 8, 390);
  // The stage: the creature is drawn over (30..371, 60..339).
  auto stage = [](cairo_t* c) { RoundedRect(c, 26, 56, 348, 296, 30); };
  cairo_new_path(cr);
  stage(cr);
  Radial(200, 150, 10, 200, 200, 240,
         {{0, t.buttonLight.Lighter(0.6)}, {0.6, t.buttonLight}, {1, t.button}})
      .Use(cr);
  cairo_fill(cr);
  cairo_save(cr);
  stage(cr);
  cairo_clip(cr);
  // Light falling from above, and the spot the creature stands on.
  cairo_move_to(cr, 150, 56);
  // The beam widens from 100 px at the top of the stage to 260 px at y 330 and fades on the way
  // down.
  cairo_line_to(cr, 250, 56);
  cairo_line_to(cr, 330, 330);
  cairo_line_to(cr, 70, 330);
  cairo_close_path(cr);
  Linear(0, 56, 0, 330, {{0, kWhite.WithAlpha(0.45)}, {1, kWhite.WithAlpha(0.05)}}).Use(cr);
  cairo_fill(cr);
  // The ellipse is only 22 px high while the gradient's radius is 120, so the light fades out
  // sideways but keeps a visible edge in front and behind, still at about 0.57 alpha there.
  Ellipse(cr, 200, 318, 120, 22);
  Radial(200, 318, 0, 200, 318, 120, {{0, kWhite.WithAlpha(0.7)}, {1, kWhite.WithAlpha(0)}})
      .Use(cr);
  cairo_fill(cr);
  cairo_restore(cr);
  art::InnerShadow(cr, stage, 4, 0, 5, t.buttonDark.Darker(0.3).WithAlpha(0.6));
  cairo_new_path(cr);
  stage(cr);
  SetColor(cr, t.ink);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  PanelTrim(cr, t, 40, 360, 9);
  art::DrawLine(cr, art::Tr("shop.title"), 200, 44, Align::Center, Caption(t, fonts, 26), 300);
  TextStyle hint = Label(t, fonts, 17, art::kBodyFont);
  art::DrawLine(cr, art::Tr("shop.hint"), 200, 377, Align::Center, hint, 340);
}

void PopUp4(cairo_t* cr, const Theme& t, Fonts& fonts) {
  art::DrawPlate(cr, 4, 4, 120, 38, 19);
  // A coin and the fixed price of a part.
  Circle(cr, 24, 23, 11);
  SetColor(cr, t.ink);
  cairo_fill(cr);
  Circle(cr, 24, 23, 9);
  Radial(21, 20, 0, 24, 23, 9, {{0, Color::Rgb(0xFFF2A0)}, {1, Color::Rgb(0xF2B320)}}).Use(cr);
  cairo_fill(cr);
  art::DrawSparkle(cr, 24, 23, 6, Color::Rgb(0xFFFBE0));
  TextStyle price = Label(t, fonts, 19, art::kBodyFont);
  // The price is painted into the picture and not passed in, so this text must be changed by hand
  // whenever the price of a part changes.
  DrawText(cr, "450", 40, 30, Align::Left, price);
  TextStyle unit = Label(t, fonts, 14, art::kBodyFont);
  art::DrawLine(cr, art::Tr("shop.points"), 78, 30, Align::Left, unit, 42);
}

void SubMenu(cairo_t* cr, const Theme& t, Fonts& fonts) {
  auto shape = [](cairo_t* c) { RoundedRect(c, 8, 8, 250, 414, 34); };
  PanelBody(cr, t, shape, 8, 422);
  PanelTrim(cr, t, 34, 232, 9);
  art::DrawLine(cr, art::Tr("submenu.title"), 133, 70, Align::Center, Caption(t, fonts, 34), 170);
  // Soft grooves under the four buttons (x 67..199, y 102 + 84k, 51 tall).
  for (int k = 0; k < 4; ++k) {
    // Four grooves, the last at y 356..403 above the panel's end at 422. A button's pill at rest
    // begins 5 px inside its picture, at x 72 and y 107 for the first, so 8 px of groove show at
    // the sides and 3 above.
    auto groove = [&](cairo_t* c) { RoundedRect(c, 64, 104 + 84 * k, 138, 47, 23.5); };
    cairo_new_path(cr);
    groove(cr);
    SetColor(cr, t.panelDark.WithAlpha(0.28));
    cairo_fill(cr);
    art::InnerShadow(cr, groove, 2.5, 0, 3, t.panelDark.Darker(0.3).WithAlpha(0.5));
  }
  // The studs lie 93 px to either side of the title's centre at x 133. The title may fill 48..218,
  // which leaves 3 px between it and each stud.
  for (double x : {40.0, 226.0}) {
    Circle(cr, x, 54, 5);
    SetColor(cr, t.ink);
    cairo_fill(cr);
    Circle(cr, x, 54, 3.6);
    SetColor(cr, t.accent);
    cairo_fill(cr);
  }
}

using Painter = std::function<void(cairo_t*, const Theme&, Fonts&)>;

// The keys are the picture names DrawGuiPicture looks up, and the lambdas fit the button functions
// to the one Painter signature. The table is built on the first call and kept. A new picture needs
// an entry here.
const std::map<std::string, Painter>& Painters() {
  static const std::map<std::string, Painter> painters = {
      {"texButtonWorld", [](cairo_t* c, const Theme& t,
                            Fonts& f) { RoundButton(c, t, f, "planet.build", IconBuild); }},
      {"texButtonMenu",
       [](cairo_t* c, const Theme& t, Fonts& f) { RoundButton(c, t, f, "planet.menu", IconMenu); }},
      {"texButtonPuzzle", [](cairo_t* c, const Theme& t,
                             Fonts& f) { RoundButton(c, t, f, "planet.play", IconPuzzle); }},
      {"texHide", [](cairo_t* c, const Theme& t,
                     Fonts& f) { RoundButton(c, t, f, "editor.done", IconCheck); }},
      {"texCreatureShop", [](cairo_t* c, const Theme& t,
                             Fonts& f) { RoundButton(c, t, f, "editor.shop", IconCreature); }},
      {"texPanelScore", PanelScore},
      {"texPanelItem", PanelItem},
      {"texRoundSmall", RoundSmall},
      {"texArrowLeft", [](cairo_t* c, const Theme& t, Fonts&) { ArrowButton(c, t, false); }},
      {"texArrowRight", [](cairo_t* c, const Theme& t, Fonts&) { ArrowButton(c, t, true); }},
      {"texRoundBig", RoundBig},
      {"texRoundShop", RoundShop},
      // The variant column climbs by (26, -110): the arrows follow its slant.
      {"texArrowUp",
       [](cairo_t* c, const Theme& t, Fonts&) { BigArrow(c, t, 99, 70, -76.7, 56, 24); }},
      {"texArrowDown",
       [](cairo_t* c, const Theme& t, Fonts&) { BigArrow(c, t, 48, 99, 103.3, 84, 18); }},
      {"texPopUp4", PopUp4},
      {"texSubMenu", SubMenu},
      {"texButtonOption", [](cairo_t* c, const Theme& t,
                             Fonts& f) { WideButton(c, t, f, "submenu.options", IconGear); }},
      {"texButtonHide", [](cairo_t* c, const Theme& t,
                           Fonts& f) { WideButton(c, t, f, "submenu.resume", IconPlay); }},
      {"texButtonToPlanet", [](cairo_t* c, const Theme& t,
                               Fonts& f) { WideButton(c, t, f, "submenu.planets", IconPlanet); }},
      {"texButtonExit",
       [](cairo_t* c, const Theme& t, Fonts& f) { WideButton(c, t, f, "submenu.quit", IconDoor); }},
  };
  return painters;
}

}  // namespace

// The two unnamed numbers are ignored because each painter has its measures built in. An unknown
// name returns false with nothing drawn, so the caller can tell that the picture is not one of
// these.
bool DrawGuiPicture(cairo_t* cr, const Theme& theme, Fonts& fonts, const std::string& name, int,
                    int) {
  auto it = Painters().find(name);
  if (it == Painters().end()) return false;
  it->second(cr, theme, fonts);
  return true;
}

void DrawIconPicture(cairo_t* cr, const Theme& theme, const ObjectArt& art) {
  // Draw the first frame at its design size, find where its ink lies, and fit that into the
  // icon with a little room for the slot's rim.
  art::Canvas frame(art.designW, art.designH);
  FrameInfo f;
  f.w = art.designW;
  f.h = art.designH;
  art.draw(frame.cr(), theme, f);
  cairo_surface_t* s = frame.Surface();
  // Cairo may still hold back drawing; the flush makes sure the pixels are in memory before they
  // are read directly.
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // The stride is in bytes and can be larger than four times the width, so rows are located by
  // bytes and only then read as 32-bit pixels.
  int stride = cairo_image_surface_get_stride(s);
  // The box starts inside out, so the first pixel found sets all four sides, and x1 still at -1
  // afterwards means that none was found.
  int x0 = art.designW, y0 = art.designH, x1 = -1, y1 = -1;
  for (int y = 0; y < art.designH; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < art.designW; ++x) {
      // The top byte of the pixel is its alpha. Asking for more than 40 of 255 keeps faint shadows
      // and soft edges from enlarging the box.
      if ((row[x] >> 24) > 40) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  }
  // An empty frame leaves the icon untouched; going on would give a negative width and scale.
  if (x1 < 0) return;
  // Both ends are inclusive, hence the + 1: columns 10 to 19 are 10 wide.
  double w = x1 - x0 + 1, h = y1 - y0 + 1;
  // The tighter side decides, so the proportions hold: ink of 112 x 56 gets min(0.5, 1) = 0.5,
  // becomes 56 x 28 and is placed at (4, 18), centred on (32, 32). Small art is enlarged in the
  // same way.
  double scale = std::min(56.0 / w, 56.0 / h);
  cairo_save(cr);
  cairo_translate(cr, 32 - w * scale / 2, 32 - h * scale / 2);
  cairo_scale(cr, scale, scale);
  // The shift puts the corner of the ink box on the origin set above. The whole frame is painted,
  // so faint pixels outside the box still appear and may reach into the margin.
  cairo_set_source_surface(cr, s, -x0, -y0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

void DrawHintPicture(cairo_t* cr, const Theme& t, Fonts& fonts, const std::string& title,
                     int cost) {
  // A bubble whose tail points down at the icon under it.
  auto bubble = [](cairo_t* c) {
    RoundedRect(c, 4, 3, kHintW - 8, kHintH - 14, 14);
    cairo_new_sub_path(c);
    // The tail begins at kHintH - 12, 1 px above the bubble's lower edge at kHintH - 11, so the
    // two overlap and merge into one outline.
    cairo_move_to(c, kHintW / 2.0 - 8, kHintH - 12);
    cairo_line_to(c, kHintW / 2.0, kHintH - 3);
    cairo_line_to(c, kHintW / 2.0 + 8, kHintH - 12);
    cairo_close_path(c);
  };
  art::ShapeShadow(cr, bubble, 2, 0, 2, Color{0, 0, 0, 0.3});
  OutlinedUnion(cr, bubble, 2, t.ink,
                Vertical(3, kHintH - 10, Color::Rgb(0xFFFCF2), Color::Rgb(0xF5E2BC)));
  TextStyle name = Label(t, fonts, 15);
  art::DrawLine(cr, title, kHintW / 2.0, 21, Align::Center, name, kHintW - 16);
  // The price with a coin before it, centred as a pair.
  std::string price = std::to_string(cost);
  TextStyle digits = Label(t, fonts, 16, art::kBodyFont);
  digits.top = digits.bottom = t.accentDark.Darker(0.25);
  // The digits are measured first because the coin's place depends on their width, and their style
  // must be final by then.
  double width = art::MeasureText(price, digits).width;
  double coinR = 7;
  // The pair is the coin's 14 px, a gap of 5 and the digits. For digits 31 px wide that makes 50:
  // the coin starts 25 px left of the middle, and the digits run from 6 px left of it to 25 px
  // right.
  double left = kHintW / 2.0 - (width + 2 * coinR + 5) / 2;
  double cx = left + coinR, cy = 33;
  Circle(cr, cx, cy, coinR + 1.5);
  SetColor(cr, t.ink);
  cairo_fill(cr);
  Circle(cr, cx, cy, coinR);
  Radial(cx - 2, cy - 2, 0, cx, cy, coinR, {{0, Color::Rgb(0xFFF2A0)}, {1, Color::Rgb(0xF2B320)}})
      .Use(cr);
  cairo_fill(cr);
  art::DrawSparkle(cr, cx, cy, 4.5, Color::Rgb(0xFFFBE0));
  DrawText(cr, price, left + 2 * coinR + 5, 39, Align::Left, digits);
}

}  // namespace planets
