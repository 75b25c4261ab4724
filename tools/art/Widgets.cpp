// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/art/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "tools/art/Motifs.h"
#include "tools/art/Words.h"

namespace art {

namespace {

// Draws the interface pieces (buttons in three states, cards, fields, glass panels, check boxes,
// banners) and fits words into them. A button combines a ShapeFn, which only lays a path for a
// given box, with a FaceFn, which draws what sits on the body; DrawButton calls the shape again
// for every layer, from back to front. The text helpers measure with MeasureText and step the size
// down by half pixels until the words fit or a lower limit is reached, where they report through
// TextFault and carry on. Boxes give the inner area: the ink rims of cards, fields and check boxes
// lie outside them.
const Color kWhite{1, 1, 1, 1};

// Despite its name this paints nothing: it clears the old path and lays the shape's, leaving the
// caller to set a source and then stroke or fill.
void Fill(cairo_t* cr, const ShapeFn& shape, const Box& box) {
  cairo_new_path(cr);
  shape(cr, box);
}

}  // namespace

// The corner radius is half of whatever box is passed, so the ends stay half circles for any
// height.
ShapeFn PillShape() {
  return [](cairo_t* cr, const Box& b) { RoundedRect(cr, b.x, b.y, b.w, b.h, b.h / 2); };
}

// The radius is captured by value and does not scale with the box.
ShapeFn RoundedShape(double radius) {
  return [radius](cairo_t* cr, const Box& b) { RoundedRect(cr, b.x, b.y, b.w, b.h, radius); };
}

ShapeFn RoundShape() {
  return [](cairo_t* cr, const Box& b) { Ellipse(cr, b.Cx(), b.Cy(), b.w / 2, b.h / 2); };
}

void DrawButton(cairo_t* cr, double w, double h, const ButtonLook& look, ButtonState state,
                const FaceFn& face) {
  const double ink = std::clamp(h * 0.045, 1.6, 2.6);
  const double side = ink + 0.8;  // room for the outline at the sides and the top
  const double lip = std::clamp(std::round(h * 0.09), 3.0, 6.0);
  const double below = 2.5;  // room for the shadow under the lip
  const double bodyH = h - side - lip - below - ink;
  // A pressed body drops by all but one pixel of the lip, so a thin edge still shows; lipBox does
  // not move, which keeps the foot of the button in place.
  const double sink = state == ButtonState::Pressed ? lip - 1 : 0;
  const Box body{side, side + sink, w - 2 * side, bodyH};
  const Box lipBox{side, side + lip, w - 2 * side, bodyH};
  const Color base = state == ButtonState::Hover     ? look.body.Lighter(0.2)
                     : state == ButtonState::Pressed ? look.body.Darker(0.1)
                                                     : look.body;
  cairo_save(cr);
  ShapeShadow(
      cr, [&](cairo_t* c) { look.shape(c, lipBox); }, 1.2, 0, 1.5, Color{0, 0, 0, 0.3});
  // The outline of body and lip together: stroked first, then covered by both fills.
  Fill(cr, look.shape, lipBox);
  // The shape is called directly because Fill would clear the lip's path, and one stroke has to go
  // round both.
  look.shape(cr, body);
  SetColor(cr, palette::kInk);
  // The stroke is centred on the path, so twice the ink width leaves exactly ink outside once the
  // fills cover the inner half.
  cairo_set_line_width(cr, 2 * ink);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  Fill(cr, look.shape, lipBox);
  SetColor(cr, base.Darker(0.35));
  cairo_fill(cr);

  Fill(cr, look.shape, body);
  Linear(0, body.y, 0, body.y + body.h,
         {{0, base.Lighter(0.38)}, {0.5, base}, {1, base.Darker(0.08)}})
      .Use(cr);
  cairo_fill_preserve(cr);
  // The preserved body path becomes the clip, so the gloss ellipse cannot spill over the edge; the
  // inner save lifts that clip again before the rim shading.
  cairo_save(cr);
  cairo_clip(cr);
  // Gloss over the upper half, as if lit from above.
  Ellipse(cr, body.Cx(), body.y + body.h * 0.1, body.w * 0.5, body.h * 0.42);
  Linear(0, body.y, 0, body.y + body.h * 0.5,
         {{0, kWhite.WithAlpha(state == ButtonState::Pressed ? 0.3 : 0.6)},
          {1, kWhite.WithAlpha(0.04)}})
      .Use(cr);
  cairo_fill(cr);
  cairo_restore(cr);
  auto bodyPath = [&](cairo_t* c) { look.shape(c, body); };
  InnerShadow(cr, bodyPath, 1.5, 0, -2, base.Darker(0.45).WithAlpha(0.45));
  if (state == ButtonState::Pressed) {
    InnerShadow(cr, bodyPath, 2, 0, 2.5, Color{0, 0, 0, 0.35});
  } else if (state == ButtonState::Hover) {
    // With no offset the light rim is even all round, unlike the shifted shadow of the pressed
    // state.
    InnerShadow(cr, bodyPath, 1.5, 0, 0, kWhite.WithAlpha(0.7));
  }
  // The face box derives from the sunken body, so a label moves down with a pressed button. An
  // empty face leaves the button blank.
  if (face) face(cr, Box{body.x + 3, body.y + 1, body.w - 6, body.h - 2}, state);
  cairo_restore(cr);
}

// Lays the three frames side by side in the order of kButtonStates, so the canvas must be at least
// 3 * frameW wide.
void DrawButtonStrip(const Canvas& canvas, int frameW, int frameH, const ButtonLook& look,
                     const FaceFn& face) {
  cairo_t* cr = canvas.cr();
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    // The clip is set in strip coordinates, before the translate, and keeps a frame's shadow or
    // face out of its neighbours.
    cairo_rectangle(cr, i * frameW, 0, frameW, frameH);
    cairo_clip(cr);
    cairo_translate(cr, i * frameW, 0);
    DrawButton(cr, frameW, frameH, look, kButtonStates[i], face);
    cairo_restore(cr);
  }
}

// Returns the largest size, stepping down from maxSize, at which both the width with its outline
// and the capital height fit; style.size is ignored. The outline stays as given at every step. If
// nothing fits, the fault is reported and the smallest size is returned, so callers can still
// draw.
double FitSize(const std::string& text, const TextStyle& style, double width, double capHeight,
               double maxSize) {
  TextStyle probe = style;
  // Letters never go below 6 pixels here, however small maxSize * kLeastTextScale is.
  const double least = std::max(6.0, maxSize * kLeastTextScale);
  for (double size = maxSize; size >= least; size -= 0.5) {
    probe.size = size;
    TextMetrics m = MeasureText(text, probe);
    if (m.width + 2 * probe.outline <= width && m.capHeight <= capHeight) return size;
  }
  char room[96];
  std::snprintf(room, sizeof room, "does not fit %.0f x %.0f px even at %.1f px", width, capHeight,
                least);
  TextFault(text, room);
  return least;
}

// Shrinks only the letter size; outline and shadow keep the values of the style. Text that is
// still too wide at the limit is reported and drawn anyway, running past width.
void DrawLine(cairo_t* cr, const std::string& text, double x, double y, Align align,
              const TextStyle& style, double width) {
  TextStyle s = style;
  const double least = style.size * kLeastTextScale;
  while (MeasureText(text, s).width + 2 * s.outline > width && s.size - 0.5 >= least) s.size -= 0.5;
  if (MeasureText(text, s).width + 2 * s.outline > width) {
    char room[96];
    std::snprintf(room, sizeof room, "does not fit %.0f px even at %.1f px", width, s.size);
    TextFault(text, room);
  }
  DrawText(cr, text, x, y, align, s);
}

// The style and the text are copied into the returned face, which does not keep the Fonts
// reference itself.
FaceFn LabelFace(Fonts& fonts, std::string text, double maxSize) {
  TextStyle style = CaptionStyle(fonts, maxSize);
  return [style, text = std::move(text), maxSize](cairo_t* cr, const Box& face, ButtonState) {
    TextStyle s = style;
    double pad = std::max(6.0, face.h * 0.3);
    // For a face 40 high the pad is 12 on each side and capitals may be 20 high. The fit uses the
    // caption style's outline; the outline for the chosen size is set only afterwards.
    s.size = FitSize(text, s, face.w - 2 * pad, face.h * 0.5, maxSize);
    s.outline = std::max(1.5, s.size * 0.09);
    s.shadowBlur = 1;
    s.shadowDy = std::max(1.0, s.size * 0.06);
    TextMetrics m = MeasureText(text, s);
    // The y given is a baseline, so half the capital height below the centre puts the capitals in
    // the middle.
    DrawText(cr, text, face.Cx(), face.Cy() + m.capHeight / 2, Align::Center, s);
  };
}

// Outline and shadow grow with size, so headings of different sizes keep the same proportions.
TextStyle HeadingStyle(Fonts& fonts, double size) {
  TextStyle s;
  s.face = fonts.Get(kTitleFont);
  s.size = size;
  s.top = Color::Rgb(0xFFB347);
  s.bottom = Color::Rgb(0xF06A1E);
  s.outline = std::max(1.5, size * 0.075);
  s.outlineColor = palette::kInk;
  s.shadowBlur = size * 0.05;
  s.shadowDy = size * 0.07;
  s.shadowColor = Color::Rgb(0x7A3A10, 0.3);
  s.gloss = 0.45;
  return s;
}

TextStyle BodyStyle(Fonts& fonts, double size) {
  TextStyle s;
  s.face = fonts.Get(kBodyFont);
  s.size = size;
  s.top = s.bottom = ui::kBodyText;
  return s;
}

// Breaks greedily at white space, and runs of blanks become one space. A newline always ends a
// line, so a blank line in the text stays as an empty string, while empty text gives no lines at
// all. A single word wider than width is not split but gets a line of its own.
std::vector<std::string> WrapText(const std::string& text, double width, const TextStyle& style) {
  std::vector<std::string> lines;
  std::istringstream paragraphs(text);
  std::string paragraph;
  while (std::getline(paragraphs, paragraph, '\n')) {
    std::istringstream words(paragraph);
    std::string word, line;
    while (words >> word) {
      std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && MeasureText(longer, style).width > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

// Returns the baseline where the next line would go, so blocks can be stacked; empty text returns
// y unchanged. If the text does not fit even at the smallest size, all its lines are still drawn,
// including those past maxLines.
double DrawParagraph(cairo_t* cr, const std::string& text, double x, double y, double width,
                     double lineHeight, int maxLines, Align align, const TextStyle& style) {
  auto fits = [&](const std::vector<std::string>& lines, const TextStyle& s) {
    if (static_cast<int>(lines.size()) > maxLines) return false;
    // Needed besides the line count, because WrapText lets an overlong word through.
    for (const std::string& line : lines)
      if (MeasureText(line, s).width > width) return false;
    return true;
  };
  // Smaller letters before a line too many; the lines keep their spacing in proportion.
  TextStyle s = style;
  std::vector<std::string> lines = WrapText(text, width, s);
  while (!fits(lines, s) && s.size - 0.5 >= style.size * kLeastParagraphScale) {
    s.size -= 0.5;
    // Wrapped afresh at each size, since smaller letters can bring more words onto a line.
    lines = WrapText(text, width, s);
  }
  if (!fits(lines, s)) {
    char room[96];
    std::snprintf(room, sizeof room, "does not fit %d lines of %.0f px even at %.1f px", maxLines,
                  width, s.size);
    TextFault(text, room);
  }
  // With lineHeight 24 and size 20 shrunk to 18, the step is 21.6.
  const double step = lineHeight * s.size / style.size;
  for (const std::string& line : lines) {
    DrawText(cr, line, x, y, align, s);
    y += step;
  }
  return y;
}

void DrawCard(cairo_t* cr, const Box& b, double radius) {
  auto shape = [&](cairo_t* c) { RoundedRect(c, b.x, b.y, b.w, b.h, radius); };
  ShapeShadow(cr, shape, 6, 0, 6, palette::kShadow.WithAlpha(0.35));
  cairo_new_path(cr);
  SetColor(cr, palette::kInk);
  // The rim's radius grows by the same 3 pixels as its box, so the ink stays equally thick round
  // the corners.
  RoundedRect(cr, b.x - 3, b.y - 3, b.w + 6, b.h + 6, radius + 3);
  cairo_fill(cr);
  shape(cr);
  Linear(0, b.y, 0, b.y + b.h, {{0, Color::Rgb(0xFFFDF6)}, {1, Color::Rgb(0xFBEBCB)}}).Use(cr);
  cairo_fill(cr);
  InnerShadow(cr, shape, 2, 0, 3, kWhite.WithAlpha(0.9));
  InnerShadow(cr, shape, 4, 0, -4, Color::Rgb(0xD9A866, 0.45));
  // A stitched seam just inside the rim.
  double in = std::min(9.0, radius * 0.5);
  // A radius of 12 puts the seam 6 inside with corners of 6; from radius 18 up the inset stays at
  // 9.
  RoundedRect(cr, b.x + in, b.y + in, b.w - 2 * in, b.h - 2 * in, std::max(2.0, radius - in));
  const double dashes[] = {6, 5};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, 1.6);
  // Round caps add 0.8 to both ends of a dash, so 6 on and 5 off shows as about 7.6 and 3.4.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, Color::Rgb(0xE3BE84, 0.8));
  cairo_stroke(cr);
  // The dash pattern stays in the context, and later strokes would come out dashed without this
  // reset.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// Built like the card with a 2.5 pixel rim, but the shading is reversed: dark at the top and light
// at the bottom, so that it looks sunken.
void DrawField(cairo_t* cr, const Box& b, double radius) {
  auto shape = [&](cairo_t* c) { RoundedRect(c, b.x, b.y, b.w, b.h, radius); };
  cairo_new_path(cr);
  SetColor(cr, palette::kInk);
  RoundedRect(cr, b.x - 2.5, b.y - 2.5, b.w + 5, b.h + 5, radius + 2.5);
  cairo_fill(cr);
  shape(cr);
  Linear(0, b.y, 0, b.y + b.h, {{0, Color::Rgb(0x22304C)}, {1, Color::Rgb(0x34496E)}}).Use(cr);
  cairo_fill(cr);
  InnerShadow(cr, shape, 3, 0, 3.5, Color{0, 0, 0, 0.6});
  InnerShadow(cr, shape, 1.5, 0, -1.5, Color::Rgb(0xBFE0FF, 0.3));
}

void DrawGlassPanel(cairo_t* cr, const Box& b, double radius) {
  auto panel = [&](cairo_t* c) { RoundedRect(c, b.x, b.y, b.w, b.h, radius); };
  ShapeShadow(cr, panel, 8, 0, 6, palette::kShadow.WithAlpha(0.25));
  cairo_new_path(cr);
  panel(cr);
  Linear(0, b.y, 0, b.y + b.h, {{0, kWhite.WithAlpha(0.55)}, {1, Color::Rgb(0xDDF1FF, 0.45)}})
      .Use(cr);
  cairo_fill_preserve(cr);
  SetColor(cr, kWhite.WithAlpha(0.9));
  // Half of the line falls outside the box, so the panel reaches 1.5 pixels beyond it.
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void DrawCheckBoxFrame(cairo_t* cr, const Box& b) {
  auto shape = [&](cairo_t* c) { RoundedRect(c, b.x, b.y, b.w, b.h, b.w * 0.25); };
  ShapeShadow(cr, shape, 1.5, 0, 2, Color{0, 0, 0, 0.3});
  cairo_new_path(cr);
  SetColor(cr, palette::kInk);
  RoundedRect(cr, b.x - 2, b.y - 2, b.w + 4, b.h + 4, b.w * 0.25 + 2);
  cairo_fill(cr);
  shape(cr);
  Linear(0, b.y, 0, b.y + b.h, {{0, Color::Rgb(0xFFFFFF)}, {1, Color::Rgb(0xEFE2C8)}}).Use(cr);
  cairo_fill(cr);
  InnerShadow(cr, shape, 1.5, 0, 2, Color::Rgb(0x8A6140, 0.5));
}

// The band takes its width from the text and nothing is shrunk, so the caller must leave room. At
// size 40 the band is 58 high and 32 wider than the words on each side, and each tail reaches
// about 29 further.
void DrawBanner(cairo_t* cr, Fonts& fonts, const std::string& text, double cx, double y,
                double size, const Color& color) {
  TextStyle style = CaptionStyle(fonts, size);
  TextMetrics m = MeasureText(text, style);
  const double h = size * 1.45;
  const double w = m.width + size * 1.6;
  const double x = cx - w / 2;
  const double tail = h * 0.55;
  // The folded ends behind the band, darker.
  for (int sideSign : {-1, 1}) {
    double ex = sideSign < 0 ? x - tail * 0.9 : x + w + tail * 0.9;
    // The tails start under the band, which is drawn later and hides their inner ends.
    double ix = sideSign < 0 ? x + tail * 0.4 : x + w - tail * 0.4;
    cairo_new_path(cr);
    cairo_move_to(cr, ix, y + h * 0.22);
    cairo_line_to(cr, ex, y + h * 0.22);
    // Minus sideSign points inwards on both sides, cutting the notch at the middle of the tail's
    // height.
    cairo_line_to(cr, ex + sideSign * -tail * 0.45, y + h * 0.22 + h * 0.5);
    cairo_line_to(cr, ex, y + h * 1.22);
    cairo_line_to(cr, ix, y + h * 1.22);
    cairo_close_path(cr);
    SetColor(cr, palette::kInk);
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColor(cr, color.Darker(0.25));
    cairo_fill(cr);
  }
  auto band = [&](cairo_t* c) { RoundedRect(c, x, y, w, h, h * 0.25); };
  ShapeShadow(cr, band, 3, 0, 3, palette::kShadow.WithAlpha(0.35));
  cairo_new_path(cr);
  band(cr);
  SetColor(cr, palette::kInk);
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  Linear(0, y, 0, y + h, {{0, color.Lighter(0.3)}, {1, color.Darker(0.05)}}).Use(cr);
  cairo_fill(cr);
  InnerShadow(cr, band, 1.5, 0, 2, kWhite.WithAlpha(0.6));
  // Set after measuring, since only the drawing of the shadow changes and the band is already
  // sized.
  style.shadowBlur = 1.5;
  style.shadowDy = 2;
  DrawText(cr, text, cx, y + h / 2 + m.capHeight / 2, Align::Center, style);
}

}  // namespace art
