// SPDX-License-Identifier: GPL-3.0-or-later
// The interface's recurring pieces: three-state buttons, wrapped text, cards and fields. Every
// menu, message and help picture is made of these, so that all screens share one look.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/art/Draw.h"

namespace art {

// Button and accent colours shared by the menus.
namespace ui {
inline const Color kGreen = Color::Rgb(0x5CC93B);
inline const Color kOrange = Color::Rgb(0xFFAE2B);
inline const Color kCoral = Color::Rgb(0xFF6F61);
inline const Color kBlue = Color::Rgb(0x45A8F5);
inline const Color kViolet = Color::Rgb(0xA77BF0);
inline const Color kTurquoise = Color::Rgb(0x2EC4B6);
inline const Color kBodyText = Color::Rgb(0x5A3A1A);
inline const Color kSoftText = Color::Rgb(0x8A6140);
}  // namespace ui

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double Cx() const { return x + w / 2; }
  double Cy() const { return y + h / 2; }
};

// The three pictures of a push button, left to right in its strip.
enum class ButtonState { Normal, Hover, Pressed };
inline constexpr ButtonState kButtonStates[] = {ButtonState::Normal, ButtonState::Hover,
                                                ButtonState::Pressed};

// Adds the outline of a button's body in the box to the path.
using ShapeFn = std::function<void(cairo_t*, const Box&)>;
// Draws what a button carries (words, an icon) into the face box of its body.
using FaceFn = std::function<void(cairo_t*, const Box&, ButtonState)>;

ShapeFn PillShape();
ShapeFn RoundedShape(double radius);
ShapeFn RoundShape();  // a circle (an ellipse in a box that is not square)

struct ButtonLook {
  Color body = ui::kOrange;
  ShapeFn shape = PillShape();
};

// One button picture of w x h at the origin: a glossy body on a darker lip with an ink outline
// and a soft shadow; hovered it is brighter, pressed it sinks onto its lip. Everything stays
// inside w x h with clear corners.
void DrawButton(cairo_t* cr, double w, double h, const ButtonLook& look, ButtonState state,
                const FaceFn& face);
// The strip of a push button: the three states side by side, each in its own w x h frame.
void DrawButtonStrip(const Canvas& canvas, int frameW, int frameH, const ButtonLook& look,
                     const FaceFn& face);

// Words in the caption style, as large as fits the face (up to maxSize px).
FaceFn LabelFace(Fonts& fonts, std::string text, double maxSize);
// How far a text may shrink to fit its room, as a share of the size it was designed at; below
// that it is too small to read well, and a text that still does not fit fails the build.
inline constexpr double kLeastTextScale = 0.7;
inline constexpr double kLeastParagraphScale = 0.8;

// The largest caption size up to maxSize at which text fits width x capHeight (a fault when even
// kLeastTextScale of maxSize does not).
double FitSize(const std::string& text, const TextStyle& style, double width, double capHeight,
               double maxSize);
// One line of text no wider than width: at its style's size when it fits, else shrunk (a fault
// when even kLeastTextScale of it does not fit).
void DrawLine(cairo_t* cr, const std::string& text, double x, double y, Align align,
              const TextStyle& style, double width);

// Text styles of the pictures: headings in orange with an ink outline, body text in ink.
TextStyle HeadingStyle(Fonts& fonts, double size);
TextStyle BodyStyle(Fonts& fonts, double size);

// Breaks text into lines no wider than width; "\n" always breaks.
std::vector<std::string> WrapText(const std::string& text, double width, const TextStyle& style);
// Draws text wrapped to width in at most maxLines lines with the first baseline at y; returns the
// baseline a next line would have. x is the left edge, the centre or the right edge of the
// column. Text that needs more lines is drawn smaller, down to kLeastParagraphScale of its size,
// and is a fault beyond that.
double DrawParagraph(cairo_t* cr, const std::string& text, double x, double y, double width,
                     double lineHeight, int maxLines, Align align, const TextStyle& style);

// A cream card with an ink rim and a soft shadow: the ground of message and help pictures.
void DrawCard(cairo_t* cr, const Box& box, double radius);
// A dark, recessed field, such as the frame of a list or of a text entry.
void DrawField(cairo_t* cr, const Box& box, double radius);
// A glassy, light panel over a sky.
void DrawGlassPanel(cairo_t* cr, const Box& box, double radius);
// An empty check box (the tick is a picture of its own).
void DrawCheckBoxFrame(cairo_t* cr, const Box& box);
// A small banner across cx carrying a title.
void DrawBanner(cairo_t* cr, Fonts& fonts, const std::string& text, double cx, double y,
                double size, const Color& color);

}  // namespace art
