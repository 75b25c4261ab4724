// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/art/Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "tools/art/Words.h"

namespace art {

// Each byte is divided by 255, so 0xFF8000 becomes 1, 128 / 255 = 0.502 and 0. Bits above the
// lowest 24 are ignored.
Color Color::Rgb(uint32_t rgb, double alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// Alpha is mixed as well, which is why Lighter and Darker pass this colour's own alpha along. t is
// not clamped here.
Color Color::Mix(const Color& o, double t) const {
  return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

void SetColor(cairo_t* cr, const Color& c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

static void AddStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
  for (const Stop& s : stops) {
    cairo_pattern_add_color_stop_rgba(p, s.offset, s.color.r, s.color.g, s.color.b, s.color.a);
  }
}

// cairo reads the coordinates in the user space in force when the pattern is set as source, so the
// transform at the time of Use counts, not the one at creation.
Pattern Linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
  Pattern p(cairo_pattern_create_linear(x0, y0, x1, y1));
  AddStops(p.get(), stops);
  return p;
}

Pattern Radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
               std::initializer_list<Stop> stops) {
  Pattern p(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1));
  AddStops(p.get(), stops);
  return p;
}

Canvas::Canvas(int w, int h)
    : width(w), height(h), surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {
  context = cairo_create(surface);
  cairo_set_antialias(context, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
  cairo_destroy(context);
  cairo_surface_destroy(surface);
}

bool Canvas::WritePng(const std::string& path) const {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // Drawing still pending in cairo has to reach the pixels before they are read.
  cairo_surface_flush(surface);
  cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "morpa-art: cannot write %s: %s\n", path.c_str(),
                 cairo_status_to_string(status));
    return false;
  }
  return true;
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // A radius over half the shorter side would make the corner arcs overlap. A 44 x 24 box asked
  // for radius 32 gets 12 and becomes a pill.
  double r = std::min({radius, w / 2, h / 2});
  // Without a new sub-path, cairo would draw a line from the previous current point to the first
  // arc. The straight sides need no calls of their own, since each arc is joined to the end of the
  // one before.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_close_path(cr);
}

// Stretches a unit circle. The transform is restored before anyone strokes the path, so the line
// keeps an even width all round. rx and ry must not be zero: cairo cannot invert such a matrix and
// puts the context into an error state.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
}

double Radians(double degrees) {
  return degrees * M_PI / 180;
}

void OutlinedUnion(cairo_t* cr, const PathFn& parts, double outline, const Color& ink,
                   const Pattern& fill) {
  cairo_save(cr);
  cairo_new_path(cr);
  parts(cr);
  SetColor(cr, ink);
  // A stroke lies half on each side of the path and the fill covers the inner half, so an outline
  // of 3 needs a line of 6. A translucent fill would let the inner half show through.
  cairo_set_line_width(cr, 2 * outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  parts(cr);
  fill.Use(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void OutlinedUnion(cairo_t* cr, const PathFn& parts, double outline, const Color& ink,
                   const Color& fill) {
  // Both stops have the same colour and a gradient repeats its end colours beyond its line, so
  // this very short gradient paints a flat colour everywhere.
  OutlinedUnion(cr, parts, outline, ink, Linear(0, 0, 0, 1, {{0, fill}, {1, fill}}));
}

void CloudPath(cairo_t* cr, double x, double y, double w, double h) {
  // Puffs as (centre x of w, centre y of h, radius of h); all turn the same way, so the
  // non-zero fill rule unites them.
  static const double puffs[][3] = {
      {0.22, 0.64, 0.32}, {0.42, 0.44, 0.44}, {0.64, 0.40, 0.40}, {0.82, 0.66, 0.30}};
  // Puff radii follow h alone, so the puffs stay inside the box only when w is at least 5/3 of h.
  // Their lowest point is 0.96 of h, which leaves the bottom edge to the flat bar.
  for (const auto& p : puffs) Circle(cr, x + p[0] * w, y + p[1] * h, p[2] * h);
  RoundedRect(cr, x + 0.06 * w, y + 0.56 * h, 0.88 * w, 0.44 * h, 0.22 * h);
}

// One box pass along a line of n samples spaced by step; samples beyond the ends repeat the end
// value, so a shape touching the picture's edge is treated as going on past it.
static void BoxLine(uint8_t* line, int n, int step, int radius, std::vector<int>& tmp) {
  // The line is overwritten as it is averaged, so the sums must read from a copy. n must be at
  // least 1 for the clamp to be valid; RenderMask's surfaces are never smaller than that.
  tmp.resize(n);
  for (int i = 0; i < n; ++i) tmp[i] = line[i * step];
  auto at = [&](int i) { return tmp[std::clamp(i, 0, n - 1)]; };
  int span = 2 * radius + 1;
  int sum = 0;
  for (int k = -radius; k <= radius; ++k) sum += at(k);
  for (int i = 0; i < n; ++i) {
    // Adding half the span rounds to nearest. With radius 1, the samples 0 0 255 0 0 become 0 85
    // 85 85 0.
    line[i * step] = static_cast<uint8_t>((sum + span / 2) / span);
    // Sliding the window by one adds the sample that enters and drops the one that leaves, so the
    // cost per pixel does not grow with the radius.
    sum += at(i + radius + 1) - at(i - radius);
  }
}

// Solves r(r + 1) = sigma squared for the box radius and rounds it: sigma 3 gives 2.54, so 3. The
// radius is at least 1, so even a tiny positive sigma blurs a little, while zero or less leaves
// the surface alone. Pixels are edited directly, hence the flush before and the dirty mark after.
void BlurAlpha(cairo_surface_t* a8, double sigma) {
  if (sigma <= 0) return;
  cairo_surface_flush(a8);
  int w = cairo_image_surface_get_width(a8);
  int h = cairo_image_surface_get_height(a8);
  int stride = cairo_image_surface_get_stride(a8);
  uint8_t* data = cairo_image_surface_get_data(a8);
  // Three box passes of radius r have the variance r(r + 1).
  int radius =
      std::max(1, static_cast<int>(std::lround((std::sqrt(1 + 4 * sigma * sigma) - 1) / 2)));
  std::vector<int> tmp;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) BoxLine(data + y * stride, w, 1, radius, tmp);
    // A column is a line whose samples lie one stride apart; the stride can be larger than the
    // width because cairo pads its rows.
    for (int x = 0; x < w; ++x) BoxLine(data + x, h, stride, radius, tmp);
  }
  cairo_surface_mark_dirty(a8);
}

Mask::~Mask() {
  if (surface != nullptr) cairo_surface_destroy(surface);
}

Mask RenderMask(cairo_t* cr, const PaintFn& paint, double spread, bool clip) {
  // Record first to learn what the paint covers, so that only that box (plus the spread a blur
  // needs) is rendered and blurred; the mask stays inside the picture.
  cairo_surface_t* target = cairo_get_target(cr);
  // The target has to be an image surface: for other kinds cairo reports a size of 0 and clipping
  // would shrink the mask to nothing.
  int pictureW = cairo_image_surface_get_width(target);
  int pictureH = cairo_image_surface_get_height(target);
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
  cairo_t* rcr = cairo_create(recording);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // With the caller's transform copied, the recording's coordinates are the picture's pixels, and
  // the ink box can be used as a position in the picture.
  cairo_set_matrix(rcr, &m);
  cairo_set_antialias(rcr, CAIRO_ANTIALIAS_GOOD);
  cairo_set_source_rgba(rcr, 0, 0, 0, 1);
  paint(rcr);
  cairo_destroy(rcr);
  double ix, iy, iw, ih;
  cairo_recording_surface_ink_extents(recording, &ix, &iy, &iw, &ih);
  // Rounds outward so that partly covered pixels are kept: ink from 10.4 to 20.2 with spread 5
  // gives the box from 5 to 26.
  int x0 = static_cast<int>(std::floor(ix - spread));
  int y0 = static_cast<int>(std::floor(iy - spread));
  int x1 = static_cast<int>(std::ceil(ix + iw + spread));
  int y1 = static_cast<int>(std::ceil(iy + ih + spread));
  if (clip) {
    x0 = std::clamp(x0, 0, pictureW);
    y0 = std::clamp(y0, 0, pictureH);
    x1 = std::clamp(x1, 0, pictureW);
    y1 = std::clamp(y1, 0, pictureH);
  }
  Mask mask;
  mask.x = x0;
  mask.y = y0;
  // Paint lying wholly outside the picture clamps to an empty box; one blank pixel then stands in
  // for it.
  mask.surface =
      cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(1, x1 - x0), std::max(1, y1 - y0));
  cairo_t* mcr = cairo_create(mask.surface);
  // The negative offset puts the recording's point (x0, y0) on the mask's first pixel.
  cairo_set_source_surface(mcr, recording, -x0, -y0);
  cairo_paint(mcr);
  cairo_destroy(mcr);
  cairo_surface_destroy(recording);
  cairo_surface_flush(mask.surface);
  return mask;
}

static void PaintMask(cairo_t* cr, const Mask& mask, double dx, double dy, const Color& color) {
  cairo_save(cr);
  // The mask is already in picture pixels, so the caller's transform must not move or scale it
  // again. The clip stays in force, and InnerShadow relies on that.
  cairo_identity_matrix(cr);
  SetColor(cr, color);
  cairo_mask_surface(cr, mask.surface, mask.x + dx, mask.y + dy);
  cairo_restore(cr);
}

// Margin that holds the whole blur. For blur 3 the box radius is 3, so three passes carry paint 9
// pixels out, and the margin is 11. The outermost pixels stay empty, so BoxLine repeats emptiness
// there.
static double Spread(double blur) {
  return 3 * blur + 2;
}

void SoftShadow(cairo_t* cr, const PaintFn& paint, double blur, double dx, double dy,
                const Color& color) {
  Mask mask = RenderMask(cr, paint, Spread(blur));
  BlurAlpha(mask.surface, blur);
  PaintMask(cr, mask, dx, dy, color);
}

// The shape is built and filled on the recording context, so the path of cr is left as it was.
void ShapeShadow(cairo_t* cr, const PathFn& shape, double blur, double dx, double dy,
                 const Color& color) {
  SoftShadow(
      cr,
      [&](cairo_t* m) {
        shape(m);
        cairo_fill(m);
      },
      blur, dx, dy, color);
}

void InnerShadow(cairo_t* cr, const PathFn& shape, double blur, double dx, double dy,
                 const Color& color) {
  // The hole is cut into solid paint that reaches the spread beyond the shape on every side, even
  // past the picture's edge: a shape filling the whole picture still gets its rim shade.
  double spread = Spread(blur) + std::max(std::abs(dx), std::abs(dy));
  cairo_save(cr);
  cairo_new_path(cr);
  shape(cr);
  double ex0, ey0, ex1, ey1;
  cairo_fill_extents(cr, &ex0, &ey0, &ex1, &ey1);
  cairo_new_path(cr);
  cairo_restore(cr);
  Mask mask = RenderMask(
      cr,
      [&](cairo_t* m) {
        cairo_rectangle(m, ex0 - spread, ey0 - spread, ex1 - ex0 + 2 * spread,
                        ey1 - ey0 + 2 * spread);
        cairo_fill(m);
        // Clearing with the shape's fill cuts the hole, leaving a solid frame around it.
        cairo_set_operator(m, CAIRO_OPERATOR_CLEAR);
        shape(m);
        cairo_fill(m);
      },
      0, false);
  BlurAlpha(mask.surface, blur);
  cairo_save(cr);
  cairo_new_path(cr);
  shape(cr);
  // Only the blurred paint that leaks from the frame into the hole may show. A positive dy moves
  // the frame down, so the shade is thickest along the top rim.
  cairo_clip(cr);
  PaintMask(cr, mask, dx, dy, color);
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// Text

class FontFace {
 public:
  FontFace(FT_Face ft) : face(cairo_ft_font_face_create_for_ft_face(ft, 0)) {
    // The characters it has, read once before cairo shares the face between threads.
    FT_UInt index = 0;
    for (FT_ULong c = FT_Get_First_Char(ft, &index); index != 0;
         c = FT_Get_Next_Char(ft, c, &index))
      chars.push_back(static_cast<char32_t>(c));
    static const cairo_user_data_key_t key{};
    // cairo may keep the face in its caches after we let go; it frees the FreeType face last.
    cairo_font_face_set_user_data(face, &key, ft,
                                  [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); });
  }
  ~FontFace() { cairo_font_face_destroy(face); }
  cairo_font_face_t* get() const { return face; }
  // The first character of text (UTF-8) the face has no glyph for; 0 when it has them all.
  char32_t Missing(const std::string& text) const {
    for (size_t i = 0; i < text.size();) {
      unsigned char b = static_cast<unsigned char>(text[i]);
      int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      char32_t c = length == 1 ? b : b & (0xFF >> (length + 1));
      for (int k = 1; k < length && i + k < text.size(); ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      i += length;
      if (c < 0x20) continue;
      if (!std::binary_search(chars.begin(), chars.end(), c)) return c;
    }
    return 0;
  }
  const FontFace* fallback = nullptr;

 private:
  cairo_font_face_t* face;
  std::vector<char32_t> chars;  // ascending, as FreeType walks them
};

// The FreeType library lives as long as the process: cairo's font caches may outlive any owner.
static FT_Library SharedLibrary() {
  // A static initialiser runs once even when threads race for it. A failed start stays null, and
  // Fonts::Get then reports each face as unreadable.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

Fonts::Fonts(std::string folderPath) : folder(std::move(folderPath)), library(SharedLibrary()) {}

// Defined here because destroying the map's pointers needs the full FontFace type, which the
// header only declares.
Fonts::~Fonts() = default;

const FontFace* Fonts::Get(const std::string& fileName) {
  std::unique_lock<std::mutex> lock(this->lock);
  auto it = faces.find(fileName);
  if (it != faces.end()) return it->second.get();
  std::string path = folder + "/" + fileName;
  FT_Face ft = nullptr;
  if (library == nullptr || FT_New_Face(static_cast<FT_Library>(library), path.c_str(), 0, &ft)) {
    std::fprintf(stderr, "morpa-art: cannot read the font %s\n", path.c_str());
    return nullptr;
  }
  auto face = std::make_unique<FontFace>(ft);
  FontFace* result = face.get();
  faces.emplace(fileName, std::move(face));
  // Quicksand has only Latin letters: words in other scripts are drawn in the Comfortaa of the
  // nearest weight, which has Cyrillic and the same round shapes.
  static const std::map<std::string, std::string> kFallbacks = {
      {"Quicksand-Bold.ttf", "Comfortaa-Bold.ttf"},
      {"Quicksand-Medium.ttf", "Comfortaa-Regular.ttf"}};
  auto fallback = kFallbacks.find(fileName);
  if (fallback != kFallbacks.end()) {
    lock.unlock();
    const FontFace* other = Get(fallback->second);
    lock.lock();
    result->fallback = other;
  }
  return result;
}

// Unhinted outlines and grey anti-aliasing: the same shapes on every machine.
static void UseFont(cairo_t* cr, const TextStyle& style) {
  // The face must not be null; MeasureText and DrawText both check before they come here.
  cairo_set_font_face(cr, style.face->get());
  cairo_set_font_size(cr, style.size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// The glyphs of one line with their advances, index by index, so that a letter can be turned about
// its own middle.
struct Layout {
  std::vector<cairo_glyph_t> glyphs;
  std::vector<double> advances;
  TextMetrics metrics;
  double xHeight = 0;
};

static double InkTop(cairo_t* cr, const char* sample) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, sample, &e);
  // y grows downwards, so a top above the baseline has a negative bearing.
  return -e.y_bearing;
}

// Glyphs of text starting at (0, 0) on the baseline, with tracking applied.
static Layout LayOut(cairo_t* cr, const std::string& text, const TextStyle& style) {
  // If cairo cannot turn the text into glyphs, the empty layout is returned, with all metrics
  // zero.
  Layout layout;
  UseFont(cr, style);
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text.c_str(), -1, &glyphs, &count, nullptr,
                                       nullptr, nullptr) != CAIRO_STATUS_SUCCESS) {
    return layout;
  }
  double x = 0;
  double descent = 0;
  for (int i = 0; i < count; ++i) {
    cairo_glyph_t g = glyphs[i];
    cairo_text_extents_t e;
    cairo_scaled_font_glyph_extents(font, &g, 1, &e);
    g.x = x;
    g.y = 0;
    layout.glyphs.push_back(g);
    layout.advances.push_back(e.x_advance);
    descent = std::max(descent, e.y_bearing + e.height);
    // Tracking goes between letters and not after the last: three advances of 10 with tracking 2
    // give 34, so centred text is not pushed aside.
    x += e.x_advance + (i + 1 < count ? style.tracking : 0);
  }
  cairo_glyph_free(glyphs);
  layout.metrics.width = x;
  layout.metrics.capHeight = InkTop(cr, "H");
  layout.metrics.descent = descent;
  layout.xHeight = InkTop(cr, "x");
  return layout;
}

// The style with a face that has every letter of text: its own, else its fallback. A text no
// face can draw is a fault of the picture.
static TextStyle WithLetters(const std::string& text, const TextStyle& style) {
  TextStyle s = style;
  char32_t missing = s.face->Missing(text);
  if (missing == 0) return s;
  if (s.face->fallback && s.face->fallback->Missing(text) == 0) {
    s.face = s.face->fallback;
    return s;
  }
  char what[64];
  std::snprintf(what, sizeof what, "has a letter no font holds (U+%04X)",
                static_cast<unsigned>(missing));
  TextFault(text, what);
  return s;
}

TextMetrics MeasureText(const std::string& text, const TextStyle& given) {
  if (given.face == nullptr) return {};
  const TextStyle style = WithLetters(text, given);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(s);
  TextMetrics m = LayOut(cr, text, style).metrics;
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return m;
}

// Tilt and lift of letter i: alternating, with uneven steps so that it does not look mechanical.
static void LetterPose(size_t i, const TextStyle& style, double* degrees, double* lift) {
  // With wobble 4 and bounce 3, letter 0 tilts -4 degrees and rises 1.2 pixels, letter 1 tilts 2.2
  // and sinks 2.85. Lift reads the steps three places on, so tilt and height do not grow together.
  static const double steps[] = {1.0, 0.55, 0.85, 0.4, 0.95, 0.65};
  double sign = (i % 2 == 0) ? -1.0 : 1.0;
  double step = steps[i % 6];
  *degrees = style.wobble * sign * step;
  *lift = style.bounce * -sign * steps[(i + 3) % 6];
}

static void TextPath(cairo_t* cr, const Layout& layout, double x, double y,
                     const TextStyle& style) {
  UseFont(cr, style);
  for (size_t i = 0; i < layout.glyphs.size(); ++i) {
    cairo_glyph_t g = layout.glyphs[i];
    double degrees, lift;
    LetterPose(i, style, &degrees, &lift);
    // Each letter turns about the middle of its advance at half the cap height. The glyph is then
    // placed relative to that pivot, so without wobble or bounce it lands exactly where the layout
    // put it.
    double px = x + g.x + layout.advances[i] / 2;
    double py = y - layout.metrics.capHeight / 2;
    cairo_save(cr);
    cairo_translate(cr, px, py - lift);
    cairo_rotate(cr, degrees * M_PI / 180);
    g.x = g.x + x - px;
    g.y = y - py;
    cairo_glyph_path(cr, &g, 1);
    // Restoring undoes the transform but keeps the path, so the letters gather into one path.
    cairo_restore(cr);
  }
}

static void StrokeOutline(cairo_t* cr, double width) {
  cairo_set_line_width(cr, 2 * width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void DrawText(cairo_t* cr, const std::string& text, double x, double y, Align align,
              const TextStyle& given) {
  if (given.face == nullptr || text.empty()) return;
  const TextStyle style = WithLetters(text, given);
  cairo_save(cr);
  Layout layout = LayOut(cr, text, style);
  if (align == Align::Center) x -= layout.metrics.width / 2;
  if (align == Align::Right) x -= layout.metrics.width;
  double capTop = y - layout.metrics.capHeight;

  if (style.shadowBlur > 0) {
    SoftShadow(
        cr,
        [&](cairo_t* m) {
          TextPath(m, layout, x, y, style);
          if (style.outline > 0) {
            cairo_fill_preserve(m);
            StrokeOutline(m, style.outline);
          } else {
            cairo_fill(m);
          }
        },
        style.shadowBlur, style.shadowDx, style.shadowDy, style.shadowColor);
  }
  if (style.outline > 0) {
    cairo_new_path(cr);
    TextPath(cr, layout, x, y, style);
    SetColor(cr, style.outlineColor);
    StrokeOutline(cr, style.outline);
  }
  cairo_new_path(cr);
  TextPath(cr, layout, x, y, style);
  // What the words' checks measure: the ink of the letters and their outline.
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  RecordText(cr, text, x0 - style.outline, y0 - style.outline, x1 + style.outline,
             y1 + style.outline);
  Linear(0, capTop, 0, y, {{0, style.top}, {1, style.bottom}}).Use(cr);
  if (style.gloss > 0) {
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // The sheen ends at the middle of the small letters, so every letter of a word catches it.
    double edge = y - layout.xHeight * 0.55;
    double top = capTop - style.size * 0.2;
    Linear(0, top, 0, edge,
           {{0, Color{1, 1, 1, style.gloss}}, {1, Color{1, 1, 1, style.gloss * 0.25}}})
        .Use(cr);
    cairo_rectangle(cr, x - style.size, top - style.size, layout.metrics.width + 2 * style.size,
                    edge - top + style.size);
    cairo_fill(cr);
  } else {
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace art
