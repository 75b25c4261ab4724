// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing helpers shared by the game's content generators: colours, gradients, rounded shapes,
// soft shadows and outlined text on cairo image surfaces. Everything here is deterministic: the
// same calls give the same pixels, so generated files only change when their drawing code does.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace art {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;

  // 0xRRGGBB, the way the palette is written down.
  static Color Rgb(uint32_t rgb, double alpha = 1.0);
  Color WithAlpha(double alpha) const { return {r, g, b, alpha}; }
  // t = 0 gives this colour, t = 1 the other one.
  Color Mix(const Color& other, double t) const;
  Color Lighter(double t) const { return Mix({1, 1, 1, a}, t); }
  Color Darker(double t) const { return Mix({0, 0, 0, a}, t); }
};

void SetColor(cairo_t* cr, const Color& c);

struct Stop {
  double offset;
  Color color;
};

// An owned cairo pattern.
class Pattern {
 public:
  explicit Pattern(cairo_pattern_t* p) : pattern(p) {}
  ~Pattern() { cairo_pattern_destroy(pattern); }
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;
  Pattern(Pattern&& o) noexcept : pattern(o.pattern) { o.pattern = nullptr; }
  cairo_pattern_t* get() const { return pattern; }
  void Use(cairo_t* cr) const { cairo_set_source(cr, pattern); }

 private:
  cairo_pattern_t* pattern;
};

Pattern Linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
Pattern Radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
               std::initializer_list<Stop> stops);

// An ARGB picture being drawn; starts fully transparent.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return context; }
  cairo_surface_t* Surface() const { return surface; }
  int Width() const { return width; }
  int Height() const { return height; }
  // Writes the picture as PNG, making missing folders; false (with a line on stderr) on failure.
  bool WritePng(const std::string& path) const;

 private:
  int width, height;
  cairo_surface_t* surface;
  cairo_t* context;
};

// Adds a path to the context (nothing is drawn).
using PathFn = std::function<void(cairo_t*)>;
// Paints with whatever source is set (the source is opaque black when used for masks).
using PaintFn = std::function<void(cairo_t*)>;

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Circle(cairo_t* cr, double cx, double cy, double radius);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A fluffy cloud outline: overlapping circles on a flat bottom, in a box of w x h at (x, y).
void CloudPath(cairo_t* cr, double x, double y, double w, double h);

double Radians(double degrees);

// Strokes all parts in ink, then fills them: the fill hides the strokes where the parts overlap,
// so only the outline of their union remains. The context's line and source settings are kept.
void OutlinedUnion(cairo_t* cr, const PathFn& parts, double outline, const Color& ink,
                   const Pattern& fill);
void OutlinedUnion(cairo_t* cr, const PathFn& parts, double outline, const Color& ink,
                   const Color& fill);

// Blurs an A8 surface in place (three box passes, close to a gaussian of this sigma).
void BlurAlpha(cairo_surface_t* a8, double sigma);

// An A8 picture of what some paint covers, placed at (x, y) in the target's pixels.
struct Mask {
  cairo_surface_t* surface = nullptr;
  int x = 0, y = 0;
  Mask() = default;
  Mask(const Mask&) = delete;
  Mask& operator=(const Mask&) = delete;
  Mask(Mask&& o) noexcept : surface(o.surface), x(o.x), y(o.y) { o.surface = nullptr; }
  ~Mask();
};

// Renders paint (with the context's transform) into a mask covering its ink plus spread pixels
// each side, clipped to the target picture unless clip is false.
Mask RenderMask(cairo_t* cr, const PaintFn& paint, double spread, bool clip = true);

// A blurred copy of what paint covers, in colour, shifted by (dx, dy) device pixels, drawn under
// whatever comes next. With no offset and a light colour it is a glow.
void SoftShadow(cairo_t* cr, const PaintFn& paint, double blur, double dx, double dy,
                const Color& color);
// The same for a filled path.
void ShapeShadow(cairo_t* cr, const PathFn& shape, double blur, double dx, double dy,
                 const Color& color);
// The shade that the rim of a hollow casts inside it: dark on the side opposite (dx, dy).
void InnerShadow(cairo_t* cr, const PathFn& shape, double blur, double dx, double dy,
                 const Color& color);

// A TrueType face for cairo, loaded straight from its file (no fontconfig, so the result does not
// depend on the machine's font setup).
class FontFace;

class Fonts {
 public:
  explicit Fonts(std::string folder);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The face in folder/fileName; null (with a line on stderr) when it cannot be read. Safe to
  // call from several threads at once.
  const FontFace* Get(const std::string& fileName);
  const std::string& Folder() const { return folder; }

 private:
  std::string folder;
  void* library = nullptr;  // FT_Library
  std::mutex lock;
  std::map<std::string, std::unique_ptr<FontFace>> faces;
};

enum class Align { Left, Center, Right };

struct TextStyle {
  const FontFace* face = nullptr;
  double size = 24;  // em size in pixels
  // Fill: a vertical gradient from the cap height (top) down to the baseline (bottom).
  Color top{1, 1, 1, 1};
  Color bottom{1, 1, 1, 1};
  double outline = 0;  // outline width in pixels, drawn outside the glyphs
  Color outlineColor{0, 0, 0, 1};
  double shadowBlur = 0;  // 0: no shadow
  double shadowDx = 0, shadowDy = 0;
  Color shadowColor{0, 0, 0, 0.35};
  double gloss = 0;     // opacity of a white sheen over the upper half of the glyphs
  double wobble = 0;    // degrees each letter tilts, alternating, for a playful title
  double bounce = 0;    // pixels each letter rises or sinks, alternating
  double tracking = 0;  // extra pixels between letters
};

struct TextMetrics {
  double width = 0;      // advance width of the whole string
  double capHeight = 0;  // height of a capital above the baseline
  double descent = 0;    // lowest point below the baseline
};

TextMetrics MeasureText(const std::string& text, const TextStyle& style);
// Draws text with its baseline at y; x is the left edge, the centre or the right edge.
void DrawText(cairo_t* cr, const std::string& text, double x, double y, Align align,
              const TextStyle& style);

}  // namespace art
