// SPDX-License-Identifier: GPL-3.0-or-later
// The menus' controls: every push button strip (normal, hovered, pressed side by side), the
// planet change screen's pictures per planet, the slider, the tick, the basket and the hint.
#include <array>
#include <cmath>
#include <string>

#include "tools/art/Icons.h"
#include "tools/art/MenuArt.h"
#include "tools/art/Motifs.h"
#include "tools/art/Widgets.h"
#include "tools/art/Words.h"

namespace art {

namespace {

// Registers the menus' button strips and small controls in an ArtSet, each as a path, a pixel size
// and a callback that paints it with cairo. AddMenuControls is the way in: the helpers above it
// either wrap DrawButtonStrip with a body shape and a face, or paint a single picture by hand. The
// width given to Add has to agree with what the callback paints, so a strip of three states is
// three times its button's width. The callbacks share the constant planet table and otherwise
// carry copies of their settings, so they don't depend on the registering call still running.
const Color kWhite{1, 1, 1, 1};

struct PlanetStyle {
  PlanetKind kind;
  const char* prefix;  // of the file names
  const char* name;    // the id of its name
  Color body;          // buttons
  Color accent;        // orbit and highlights
};

const PlanetStyle kPlanets[] = {
    {PlanetKind::Grass, "grass", "planets.grass", Color::Rgb(0x62C23E), Color::Rgb(0xFFC93C)},
    {PlanetKind::Sand, "sand", "planets.sand", Color::Rgb(0xE8A23A), Color::Rgb(0x2EC4B6)},
    {PlanetKind::Snow, "snow", "planets.snow", Color::Rgb(0x5FA8E8), Color::Rgb(0xF4FAFF)},
};

// Registers a strip whose face needs no fonts. The picture is 3 * w wide, one button for each
// state: an 80 x 80 button gives a 240 x 80 file.
void AddStrip(ArtSet& set, const std::string& path, int w, int h, ButtonLook look, FaceFn face) {
  set.Add(path, 3 * w, h, [w, h, look, face](const Canvas& canvas, Fonts&) {
    DrawButtonStrip(canvas, w, h, look, face);
  });
}

// A button carrying the word of id.
void AddLabelled(ArtSet& set, const std::string& path, int w, int h, const Color& body,
                 std::string id, double maxSize) {
  // The face needs the fonts and the language, which only the drawing call has.
  set.Add(path, 3 * w, h, [w, h, body, id, maxSize](const Canvas& canvas, Fonts& fonts) {
    DrawButtonStrip(canvas, w, h, ButtonLook{body, PillShape()}, LabelFace(fonts, Tr(id), maxSize));
  });
}

// ------------------------------------------------------------------------------ icon faces

// A white icon with an ink outline, drawn by path at the face's centre in a size x size box.
FaceFn WhiteGlyph(std::function<void(cairo_t*, double cx, double cy, double size)> path,
                  double share) {
  // The returned face holds its own copy of path, since it outlives this call. It ignores the
  // button state, so the glyph itself is the same for each state.
  return [path, share](cairo_t* cr, const Box& face, ButtonState) {
    // The shorter side sets the size, so the glyph fits wide and tall faces alike. A face of 62 x
    // 51 with share 0.85 gives 51 * 0.85 = 43.35.
    double size = std::min(face.w, face.h) * share;
    // The outline grows with the icon but stays at least 1.5 wide, a floor that takes effect below
    // a size of about 21. At size 43.35 it is about 3.
    double ink = std::max(1.5, size * 0.07);
    cairo_new_path(cr);
    path(cr, face.Cx(), face.Cy(), size);
    SoftShadow(
        cr,
        [&](cairo_t* m) {
          path(m, face.Cx(), face.Cy(), size);
          cairo_fill(m);
        },
        1.2, 0, 2, Color{0, 0, 0, 0.3});
    // The shadow callback puts its own path on the context it is given, so the outline starts
    // again from an empty path.
    cairo_new_path(cr);
    path(cr, face.Cx(), face.Cy(), size);
    SetColor(cr, palette::kInk);
    // The stroke is centred on the path and the fill then covers its inner half. Doubling the
    // width leaves ink visible outside the white.
    cairo_set_line_width(cr, 2 * ink);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Preserve keeps the path for the gradient fill below; a plain stroke would clear it and the
    // fill would paint nothing.
    cairo_stroke_preserve(cr);
    Linear(0, face.Cy() - size / 2, 0, face.Cy() + size / 2,
           {{0, kWhite}, {1, Color::Rgb(0xFFEFD2)}})
        .Use(cr);
    cairo_fill(cr);
  };
}

void HousePath(cairo_t* cr, double cx, double cy, double s) {
  double w = s * 0.78, roofY = cy - s * 0.08;
  cairo_move_to(cr, cx, cy - s * 0.48);
  cairo_line_to(cr, cx + s * 0.5, roofY);
  cairo_line_to(cr, cx + w / 2 - s * 0.06, roofY);
  cairo_line_to(cr, cx + w / 2 - s * 0.06, cy + s * 0.42);
  // The door is a notch in the outline rather than a second shape: the path steps up 0.3 of s and
  // down again, so the button's colour shows through and the ink follows its edges.
  cairo_line_to(cr, cx + s * 0.1, cy + s * 0.42);
  cairo_line_to(cr, cx + s * 0.1, cy + s * 0.12);
  cairo_line_to(cr, cx - s * 0.1, cy + s * 0.12);
  cairo_line_to(cr, cx - s * 0.1, cy + s * 0.42);
  cairo_line_to(cr, cx - w / 2 + s * 0.06, cy + s * 0.42);
  cairo_line_to(cr, cx - w / 2 + s * 0.06, roofY);
  cairo_line_to(cr, cx - s * 0.5, roofY);
  cairo_close_path(cr);
}

// Traces a block arrow s wide and 0.84 of s tall. Each x offset is multiplied by dir, so the left
// arrow is the exact mirror of the right one and the heights stay the same.
void ArrowPath(cairo_t* cr, double cx, double cy, double s, bool right) {
  double dir = right ? 1 : -1;
  double shaft = s * 0.2, head = s * 0.42, len = s * 0.5;
  cairo_move_to(cr, cx - dir * len, cy - shaft);
  cairo_line_to(cr, cx + dir * s * 0.02, cy - shaft);
  cairo_line_to(cr, cx + dir * s * 0.02, cy - head);
  cairo_line_to(cr, cx + dir * len, cy);
  cairo_line_to(cr, cx + dir * s * 0.02, cy + head);
  cairo_line_to(cr, cx + dir * s * 0.02, cy + shaft);
  cairo_line_to(cr, cx - dir * len, cy + shaft);
  cairo_close_path(cr);
}

// ------------------------------------------------------------------------------ planet pictures

// An arrow-shaped button body pointing right or left.
ShapeFn ArrowShape(bool right) {
  // The body is built from whatever box it is given, tip on one side and rounded tail on the
  // other. In a box of 108 x 54 pointing right, the head is min(48.6, 51.3) = 48.6 long, so the
  // neck lies at x 59.4.
  return [right](cairo_t* cr, const Box& b) {
    double cy = b.Cy();
    double headLen = std::min(b.w * 0.45, b.h * 0.95);
    double s = b.h * 0.34;  // half the shaft
    double tipX = right ? b.x + b.w : b.x;
    double neckX = right ? tipX - headLen : tipX + headLen;
    // The tail's centre is set in by its radius s, so the round end just touches the box's edge.
    double tailX = right ? b.x + s : b.x + b.w - s;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, tipX, cy);
    cairo_line_to(cr, neckX, b.y);
    cairo_line_to(cr, neckX, cy - s);
    cairo_line_to(cr, tailX, cy - s);
    if (right) {
      // Both arcs run from the top of the shaft to its bottom, but must bulge away from the tip.
      // The negative direction passes through the left side, the positive one through the right;
      // swapping them would cut a bite into the shaft.
      cairo_arc_negative(cr, tailX, cy, s, -M_PI / 2, M_PI / 2);
    } else {
      cairo_arc(cr, tailX, cy, s, -M_PI / 2, M_PI / 2);
    }
    cairo_line_to(cr, neckX, cy + s);
    cairo_line_to(cr, neckX, b.y + b.h);
    cairo_close_path(cr);
  };
}

void DrawPlanetArrow(const Canvas& canvas, const PlanetStyle& style, bool right) {
  // The arrow shows a small picture of the planet it leads to.
  int here = static_cast<int>(&style - kPlanets);
  // Index of the neighbour, wrapping round: adding 2 modulo 3 is one step back without going
  // negative. From snow (2), right gives 3 % 3 = 0, grass; from grass (0), left gives 2, snow. The
  // index comes from pointer subtraction, so style must be an element of kPlanets, never a copy.
  const PlanetStyle& next = kPlanets[(here + (right ? 1 : 2)) % 3];
  DrawButtonStrip(
      canvas, 108, 54, ButtonLook{style.body, ArrowShape(right)},
      [&next, right](cairo_t* cr, const Box& face, ButtonState) {
        // The planet sits towards the tail, on the shaft, leaving the head clear. Its radius of
        // 0.32 of the face's height is just under the shaft's half height of 0.34 of the box.
        double cx = right ? face.x + face.w * 0.3 : face.x + face.w * 0.7;
        DrawPlanet(cr, next.kind, cx, face.Cy(), face.h * 0.32, PlanetLook{true, false});
      });
}

void DrawPlanetEnter(const Canvas& canvas, Fonts& fonts, const PlanetStyle& style) {
  TextStyle label = CaptionStyle(fonts, 20);
  DrawButtonStrip(canvas, 91, 81, ButtonLook{style.body, RoundedShape(22)},
                  [label, word = Tr("planets.enter")](cairo_t* cr, const Box& face, ButtonState) {
                    double cx = face.Cx(), cy = face.y + face.h * 0.38;
                    double r = face.h * 0.25;
                    InkFill(
                        cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, kWhite, 2);
                    cairo_move_to(cr, cx - r * 0.3, cy - r * 0.5);
                    cairo_line_to(cr, cx + r * 0.55, cy);
                    cairo_line_to(cr, cx - r * 0.3, cy + r * 0.5);
                    cairo_close_path(cr);
                    SetColor(cr, ui::kGreen.Darker(0.1));
                    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                    cairo_set_line_width(cr, 3);
                    cairo_stroke_preserve(cr);
                    cairo_fill(cr);
                    TextStyle s = label;
                    s.size = FitSize(word, s, face.w - 8, face.h, 20);
                    s.shadowBlur = 1;
                    s.shadowDy = 1.5;
                    DrawText(cr, word, cx, face.y + face.h - 6, Align::Center, s);
                  });
}

// The buy picture: the planet is locked; its price, when known, is written under the lock.
void DrawPlanetBuy(const Canvas& canvas, Fonts& fonts, const PlanetStyle& style, int cost) {
  cairo_t* cr = canvas.cr();
  Color body = style.body.Mix(Color::Rgb(0xB8B0A8), 0.35);
  DrawButton(cr, 91, 81, ButtonLook{body, RoundedShape(22)}, ButtonState::Normal,
             [&](cairo_t* c, const Box& face, ButtonState) {
               TextStyle label = CaptionStyle(fonts, 19);
               label.shadowBlur = 1;
               label.shadowDy = 1.5;
               // The word right of the padlock; a longer word gets the whole width under a
               // smaller padlock in the corner.
               const std::string buy = Tr("planets.buy");
               const double room = face.w - 28;
               if (MeasureText(buy, label).width + 2 * label.outline <= room) {
                 DrawPadlock(c, face.x + 20, face.y + 20, 28, Color::Rgb(0xFFC93C));
                 DrawText(c, buy, face.x + face.w - 6, face.y + 30, Align::Right, label);
               } else {
                 DrawPadlock(c, face.x + 10, face.y + 9, 17, Color::Rgb(0xFFC93C));
                 DrawLine(c, buy, face.Cx(), face.y + 33, Align::Center, label, face.w - 4);
               }
               std::string price = cost > 0 ? std::to_string(cost) : Tr("planets.free");
               // A dark price tag with a coin.
               Box tag{face.x + 2, face.y + face.h - 27, face.w - 4, 24};
               RoundedRect(c, tag.x, tag.y, tag.w, tag.h, 12);
               SetColor(c, Color::Rgb(0x3A2718, 0.75));
               cairo_fill(c);
               DrawCoin(c, tag.x + 12, tag.Cy(), 8.5);
               TextStyle digits = CaptionStyle(fonts, 17);
               digits.shadowBlur = 0;
               digits.outline = 1.5;
               digits.size = FitSize(price, digits, tag.w - 28, tag.h, 17);
               TextMetrics m = MeasureText(price, digits);
               DrawText(c, price, tag.x + 24 + (tag.w - 26) / 2, tag.Cy() + m.capHeight / 2,
                        Align::Center, digits);
             });
}

// The orbit around the big planet, in two halves so the ball sits between them.
void Orbit(cairo_t* cr, double cx, double cy, double rx, double ry, bool front,
           const Color& color) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.16);
  // Scaling turns the unit circle into the ellipse. The transform is undone before stroking, as
  // the pen would otherwise be stretched too and the line's width would vary; the path itself
  // survives the restore.
  cairo_scale(cr, rx, ry);
  cairo_new_path(cr);
  if (front) {
    // Cairo's y axis points down, so angles 0 to pi give the lower half, which passes in front of
    // the planet.
    cairo_arc(cr, 0, 0, 1, 0, M_PI);
  } else {
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
  }
  cairo_restore(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, palette::kInk.WithAlpha(0.55));
  cairo_set_line_width(cr, 9);
  cairo_stroke_preserve(cr);
  SetColor(cr, color);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

// The planet picture of the planet change screen, 480 x 345 at (160, 69). The score is printed
// centred at window (400, 110): here (240, 41), on the dark plate at the top.
void DrawBall(const Canvas& canvas, Fonts& fonts, const PlanetStyle& style) {
  cairo_t* cr = canvas.cr();
  const double cx = 240, cy = 236, r = 88;
  Orbit(cr, cx, cy + 14, 176, 40, false, style.accent);
  DrawPlanet(cr, style.kind, cx, cy, r);
  Orbit(cr, cx, cy + 14, 176, 40, true, style.accent);
  DrawGem(cr, cx + 160, cy + 48, 15, ChipColor(0));
  DrawGem(cr, cx - 172, cy + 6, 11, ChipColor(4));
  for (const auto& s : {std::array<double, 3>{92, 120, 11}, std::array<double, 3>{396, 126, 9},
                        std::array<double, 3>{424, 250, 7}, std::array<double, 3>{58, 262, 6}}) {
    DrawSparkle(cr, s[0], s[1], s[2], kWhite);
  }
  DrawBanner(cr, fonts, Tr(style.name), cx, 300, 21, style.body.Darker(0.05));
  // The score plate: window y 106 to 150 holds fntScore's digits (113 to 143).
  const Box plate{140, 37, 200, 44};
  auto shape = [&](cairo_t* c) { RoundedRect(c, plate.x, plate.y, plate.w, plate.h, 22); };
  ShapeShadow(cr, shape, 3, 0, 3, Color{0, 0, 0, 0.3});
  cairo_new_path(cr);
  SetColor(cr, palette::kCream);
  RoundedRect(cr, plate.x - 4, plate.y - 4, plate.w + 8, plate.h + 8, 26);
  cairo_fill(cr);
  SetColor(cr, palette::kInk);
  cairo_set_line_width(cr, 2);
  RoundedRect(cr, plate.x - 4, plate.y - 4, plate.w + 8, plate.h + 8, 26);
  cairo_stroke(cr);
  DrawField(cr, plate, 22);
  DrawCoin(cr, plate.x + 22, plate.Cy(), 14);
}

// ------------------------------------------------------------------------------ small controls

// The slider's track, stretched to 148 x 14.
void DrawTrack(const Canvas& canvas, Fonts&) {
  cairo_t* cr = canvas.cr();
  auto shape = [](cairo_t* c) { RoundedRect(c, 1, 1, 146, 12, 6); };
  cairo_new_path(cr);
  // Ink fills the whole picture first; the coloured shape, inset by 1, then leaves a thin ink rim.
  SetColor(cr, palette::kInk);
  RoundedRect(cr, 0, 0, 148, 14, 7);
  cairo_fill(cr);
  shape(cr);
  Linear(0, 0, 148, 0, {{0, Color::Rgb(0x6FD0F5)}, {1, Color::Rgb(0x5CC93B)}}).Use(cr);
  cairo_fill(cr);
  InnerShadow(cr, shape, 1.5, 0, 2, Color{0, 0, 0, 0.45});
  // Seven dots divide the track into eight equal parts of 18.5, from x 18.5 to 129.5; the two ends
  // get none.
  for (int i = 1; i < 8; ++i) {
    Circle(cr, i * 148.0 / 8, 7, 1.3);
    SetColor(cr, kWhite.WithAlpha(0.7));
    cairo_fill(cr);
  }
}

// The slider's knob: 16 x 24, drawn 5 pixels above the track so it sits centred on it.
void DrawTracker(const Canvas& canvas, Fonts&) {
  cairo_t* cr = canvas.cr();
  auto shape = [](cairo_t* c) { RoundedRect(c, 2, 1.5, 12, 20, 6); };
  ShapeShadow(cr, shape, 1, 0, 1.5, Color{0, 0, 0, 0.35});
  cairo_new_path(cr);
  shape(cr);
  SetColor(cr, palette::kInk);
  // Half of the 3 wide stroke shows outside the body, which puts the outline's edges at x 0.5 and
  // 15.5, just inside the 16 pixel picture.
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  Linear(0, 1.5, 0, 21.5,
         {{0, Color::Rgb(0xFFE28A)}, {0.5, ui::kOrange}, {1, Color::Rgb(0xE07A10)}})
      .Use(cr);
  cairo_fill(cr);
  RoundedRect(cr, 4, 3.5, 4, 8, 2);
  SetColor(cr, kWhite.WithAlpha(0.65));
  cairo_fill(cr);
  // Three grip lines, gathered in one path and stroked together. The middle one, at y 12, falls on
  // the track's centre line: 12 - 5 = 7.
  for (double y : {9.0, 12.0, 15.0}) {
    cairo_move_to(cr, 6, y);
    cairo_line_to(cr, 10, y);
  }
  SetColor(cr, Color::Rgb(0xA0520E, 0.8));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// The tick of a check box: 20 x 33 at the box's corner. The box frame in the options background
// lies at y 8 to 32 of this picture; the long stroke reaches above it.
void DrawCheckTick(const Canvas& canvas, Fonts&) {
  cairo_t* cr = canvas.cr();
  auto path = [](cairo_t* c) {
    // The points leave room for the ink's half width of 3.8 and its round caps: the left end
    // reaches x 0.8, the top y 0.8 and the right x 19.6 of 20. Moving a point outwards would clip
    // the tick.
    cairo_move_to(c, 4.6, 19.5);
    cairo_line_to(c, 8.8, 25.6);
    cairo_line_to(c, 15.8, 4.6);
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  path(cr);
  SetColor(cr, palette::kInk);
  cairo_set_line_width(cr, 7.6);
  cairo_stroke(cr);
  // The plain stroke above cleared the path, so it is traced again for the green line, which
  // leaves 1.7 of ink on each side.
  path(cr);
  Linear(0, 4, 0, 26, {{0, Color::Rgb(0x9BE467)}, {1, Color::Rgb(0x3E9A2D)}}).Use(cr);
  cairo_set_line_width(cr, 4.2);
  cairo_stroke(cr);
}

// The hint over a planet's buy picture, 160 x 48, drawn with its left edge 40 pixels left of the
// buy picture's centre: the pointer at x 40 points down at it.
void DrawPopUp(const Canvas& canvas, Fonts& fonts) {
  cairo_t* cr = canvas.cr();
  auto bubble = [](cairo_t* c) {
    RoundedRect(c, 3, 3, 154, 34, 15);
    cairo_move_to(c, 30, 36);
    cairo_line_to(c, 40, 46);
    cairo_line_to(c, 52, 36);
    cairo_close_path(c);
  };
  cairo_new_path(cr);
  bubble(cr);
  SetColor(cr, palette::kInk);
  cairo_set_line_width(cr, 4);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  Linear(0, 3, 0, 46, {{0, Color::Rgb(0xFFFDF4)}, {1, Color::Rgb(0xFFE7B8)}}).Use(cr);
  cairo_fill(cr);
  TextStyle text = BodyStyle(fonts, 17);
  DrawLine(cr, Tr("planets.popup"), 80, 26, Align::Center, text, 146);
}

// The world editor's basket (92 x 108 each): hovered while something is dragged over it.
void DrawBasketStrip(const Canvas& canvas, Fonts&) {
  cairo_t* cr = canvas.cr();
  for (int i = 0; i < 3; ++i) {
    ButtonState state = kButtonStates[i];
    cairo_save(cr);
    // Each state is clipped to its own 92 wide cell before the origin moves there, so the hover
    // glow cannot spill into its neighbours.
    cairo_rectangle(cr, i * 92, 0, 92, 108);
    cairo_clip(cr);
    cairo_translate(cr, i * 92, 0);
    auto basket = [&](cairo_t* c) { Ellipse(c, 46, 62, 33, 36); };
    // The glow is a shadow without offset in pale yellow, painted before the basket so that just
    // its blurred edge shows around it.
    if (state == ButtonState::Hover) {
      ShapeShadow(cr, basket, 4, 0, 0, Color::Rgb(0xFFF3A0, 0.95));
    }
    cairo_new_path(cr);
    Ellipse(cr, 46, 102, 36, 4.5);
    SetColor(cr, Color{0, 0, 0, 0.22});
    cairo_fill(cr);
    double squash = state == ButtonState::Pressed ? 4 : 0;
    // Pressing lowers the top by 4 and shortens the height by the same amount, so the bottom stays
    // on the ground: 12 + 92 and 16 + 88 are both 104.
    DrawBasket(cr, 7, 12 + squash, 78, 92 - squash);
    cairo_restore(cr);
  }
  // Pressed: darker, as a button is.
  cairo_save(cr);
  cairo_rectangle(cr, 184, 0, 92, 108);
  cairo_clip(cr);
  // ATOP paints only where the cell already has something and keeps its alpha, so the basket
  // darkens while the transparent surroundings stay clear. The default operator would leave a grey
  // rectangle.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  SetColor(cr, Color{0, 0, 0, 0.15});
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

void AddMenuControls(ArtSet& set, const MenuInputs& inputs) {
  const std::string b = "res/gui/buttons/";
  // The main menu.
  AddLabelled(set, b + "menu_play.png", 140, 45, ui::kGreen, "menu.play", 24);
  AddLabelled(set, b + "menu_profiles.png", 140, 45, ui::kOrange, "menu.players", 22);
  AddLabelled(set, b + "menu_options.png", 140, 45, ui::kOrange, "menu.options", 22);
  AddLabelled(set, b + "menu_credits.png", 140, 45, ui::kOrange, "menu.credits", 22);
  AddLabelled(set, b + "menu_exit.png", 140, 45, ui::kCoral, "menu.exit", 22);
  AddLabelled(set, b + "back.png", 140, 45, ui::kBlue, "menu.back", 22);
  // The profile screen and the create-user panel.
  AddLabelled(set, b + "profile_create.png", 132, 42, ui::kGreen, "profiles.new", 19);
  AddLabelled(set, b + "profile_delete.png", 132, 42, ui::kCoral, "profiles.delete", 20);
  AddLabelled(set, b + "profile_choose.png", 132, 42, ui::kOrange, "profiles.choose", 20);
  AddLabelled(set, b + "create_ok.png", 109, 42, ui::kGreen, "newplayer.ok", 21);
  AddLabelled(set, b + "create_cancel.png", 109, 42, ui::kCoral, "newplayer.cancel", 20);
  // The message box.
  AddLabelled(set, b + "msg_ok.png", 120, 50, ui::kGreen, "box.ok", 24);
  AddLabelled(set, b + "msg_yes.png", 120, 50, ui::kGreen, "box.yes", 24);
  AddLabelled(set, b + "msg_no.png", 120, 50, ui::kCoral, "box.no", 24);
  // The round corner buttons of the planet change screen and the help's page buttons.
  AddStrip(set, b + "hide.png", 80, 80, ButtonLook{ui::kBlue, RoundShape()},
           WhiteGlyph(HousePath, 0.62));
  set.Add(b + "question.png", 240, 80, [](const Canvas& canvas, Fonts& fonts) {
    DrawButtonStrip(canvas, 80, 80, ButtonLook{ui::kOrange, RoundShape()},
                    LabelFace(fonts, "?", 46));
  });
  AddStrip(
      set, b + "help_prev.png", 62, 51, ButtonLook{ui::kOrange, RoundedShape(18)},
      WhiteGlyph([](cairo_t* c, double x, double y, double s) { ArrowPath(c, x, y, s, false); },
                 0.85));
  AddStrip(set, b + "help_next.png", 62, 51, ButtonLook{ui::kOrange, RoundedShape(18)},
           WhiteGlyph([](cairo_t* c, double x, double y, double s) { ArrowPath(c, x, y, s, true); },
                      0.85));
  set.Add(b + "basket.png", 276, 108, DrawBasketStrip);

  // The planet change screen, per planet.
  for (int i = 0; i < 3; ++i) {
    const PlanetStyle* style = &kPlanets[i];
    const std::string p = std::string("res/gui/planets/") + style->prefix;
    int cost = inputs.planetCost[i];
    set.Add(p + "_ball.png", 480, 345,
            [style](const Canvas& c, Fonts& f) { DrawBall(c, f, *style); });
    set.Add(p + "_enter.png", 273, 81,
            [style](const Canvas& c, Fonts& f) { DrawPlanetEnter(c, f, *style); });
    set.Add(p + "_buy.png", 91, 81,
            [style, cost](const Canvas& c, Fonts& f) { DrawPlanetBuy(c, f, *style, cost); });
    set.Add(p + "_left.png", 324, 54,
            [style](const Canvas& c, Fonts&) { DrawPlanetArrow(c, *style, false); });
    set.Add(p + "_right.png", 324, 54,
            [style](const Canvas& c, Fonts&) { DrawPlanetArrow(c, *style, true); });
  }
  set.Add("res/gui/popup.png", 160, 48, DrawPopUp);

  // The options screen.
  set.Add("res/gui/options/track.png", 148, 14, DrawTrack);
  set.Add("res/gui/options/tracker.png", 16, 24, DrawTracker);
  set.Add("res/gui/options/tick.png", 20, 33, DrawCheckTick);
}

}  // namespace art
