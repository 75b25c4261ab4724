// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hgeFont.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/EngineRef.h"
#include "platform/Files.h"

namespace {

// Every code point below this has a slot in the lookup table; the atlas holds ASCII, Latin-1 and
// the basic Cyrillic block, which all lie below it.
constexpr uint32_t kTableSize = 0x460;
constexpr uint32_t kReplacement = 0xFFFD;

struct CodeRange {
  uint32_t first, last;
};
constexpr CodeRange kRanges[] = {{32, 126}, {160, 255}, {0x400, 0x45F}};

struct Glyph {
  float u1 = 0, v1 = 0, u2 = 0, v2 = 0;  // texture coordinates of the ink box
  float ox = 0, oy = 0;                  // ink box offset from the pen and the line top
  float w = 0, h = 0;                    // ink box size in atlas pixels (0 for blank glyphs)
  float advance = 0;
};

// Reads one code point and moves p past it. Malformed bytes read as U+FFFD, one byte each; the
// terminating zero is never stepped over.
uint32_t DecodeUtf8(const unsigned char*& p) {
  unsigned char c = *p++;
  if (c < 0x80) return c;
  int extra;
  uint32_t cp;
  if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    return kReplacement;
  }
  const unsigned char* q = p;
  for (int i = 0; i < extra; ++i) {
    if ((q[i] & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (q[i] & 0x3F);
  }
  p = q + extra;
  return cp;
}

struct Bitmap {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // ARGB, not premultiplied
};

// A rendered glyph as plain ARGB pixels; empty when the font cannot draw it.
Bitmap RenderGlyph(TTF_Font* font, uint32_t cp, SDL_Color color) {
  Bitmap out;
  SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, color);
  if (!s) return out;
  SDL_Surface* argb = s;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return out;
  }
  if (SDL_LockSurface(argb) == 0) {
    out.w = argb->w;
    out.h = argb->h;
    out.px.resize(static_cast<size_t>(out.w) * out.h);
    for (int y = 0; y < out.h; ++y) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch);
      std::copy(row, row + out.w, out.px.begin() + static_cast<ptrdiff_t>(y) * out.w);
    }
    SDL_UnlockSurface(argb);
  }
  SDL_FreeSurface(argb);
  return out;
}

// Lays src over dst (both straight alpha) with src's top-left at (dx, dy) of dst.
void BlendOver(Bitmap& dst, const Bitmap& src, int dx, int dy) {
  for (int y = 0; y < src.h; ++y) {
    int ty = y + dy;
    if (ty < 0 || ty >= dst.h) continue;
    for (int x = 0; x < src.w; ++x) {
      int tx = x + dx;
      if (tx < 0 || tx >= dst.w) continue;
      uint32_t s = src.px[static_cast<size_t>(y) * src.w + x];
      uint32_t& d = dst.px[static_cast<size_t>(ty) * dst.w + tx];
      float sa = (s >> 24) / 255.0f, da = (d >> 24) / 255.0f;
      float oa = sa + da * (1.0f - sa);
      if (oa <= 0.0f) continue;
      uint32_t result = static_cast<uint32_t>(std::lround(oa * 255.0f)) << 24;
      for (int shift = 0; shift <= 16; shift += 8) {
        float sc = ((s >> shift) & 0xFF), dc = ((d >> shift) & 0xFF);
        float oc = (sc * sa + dc * da * (1.0f - sa)) / oa;
        result |= static_cast<uint32_t>(std::clamp(std::lround(oc), 0L, 255L)) << shift;
      }
      d = result;
    }
  }
}

// A rasterised face: the atlas picture and where each glyph lies in it, in whole pixels. The
// game makes it from the TrueType file or reads it as the font-atlas tool wrote it.
struct AtlasGlyph {
  uint32_t cp = 0;
  int x = 0, y = 0, w = 0, h = 0;  // the ink box in the atlas
  int ox = 0, oy = 0;              // ink box offset from the pen and the line top
  int advance = 0;
};

struct Atlas {
  int width = 0, height = 0;
  int lineHeight = 0;
  std::vector<uint32_t> pixels;  // ARGB, not premultiplied; blank pixels are 0x00FFFFFF
  std::vector<AtlasGlyph> glyphs;
};

// --- prebuilt atlases ----------------------------------------------------------------------
// An atlas is a picture (NAME.png) and a text file of its glyphs (NAME.glyphs) whose head names
// the TrueType file's length and hash and the style: an atlas of another file or style is never
// taken for this one, so a font changed under the game is rasterised afresh.

constexpr const char* kAtlasHead = "morpa-font-atlas 1";

std::string SourceLine(const std::string& ttf) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : ttf) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char line[64];
  std::snprintf(line, sizeof line, "source %zu %016" PRIx64, ttf.size(), hash);
  return line;
}

std::string StyleLine(const hgeFontStyle& style) {
  char line[64];
  std::snprintf(line, sizeof line, "style %d %d %08X %d", style.pixelSize, style.outline,
                static_cast<unsigned>(style.outlineColor), style.bold ? 1 : 0);
  return line;
}

bool WriteAtlasFiles(const Atlas& atlas, const std::string& prefix, const std::string& source,
                     const hgeFontStyle& style, std::string& error) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(atlas.pixels.data()), atlas.width, atlas.height, 32, atlas.width * 4,
      SDL_PIXELFORMAT_ARGB8888);
  if (!picture) {
    error = SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(picture, (prefix + ".png").c_str());
  SDL_FreeSurface(picture);
  if (rc != 0) {
    error = std::string("cannot write ") + prefix + ".png: " + IMG_GetError();
    return false;
  }
  std::string text = std::string(kAtlasHead) + "\n" + source + "\n" + StyleLine(style) + "\n";
  char line[128];
  std::snprintf(line, sizeof line, "atlas %d %d %d %zu\n", atlas.width, atlas.height,
                atlas.lineHeight, atlas.glyphs.size());
  text += line;
  for (const AtlasGlyph& g : atlas.glyphs) {
    std::snprintf(line, sizeof line, "%u %d %d %d %d %d %d %d\n", static_cast<unsigned>(g.cp), g.x,
                  g.y, g.w, g.h, g.ox, g.oy, g.advance);
    text += line;
  }
  FILE* f = std::fopen((prefix + ".glyphs").c_str(), "wb");
  bool written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (f && std::fclose(f) != 0) written = false;
  if (!written) {
    error = "cannot write " + prefix + ".glyphs";
    return false;
  }
  return true;
}

// The glyphs of the atlas at prefix when it was made from this file in this style; the reason
// otherwise.
bool ReadAtlasGlyphs(const std::string& prefix, const std::string& source,
                     const hgeFontStyle& style, Atlas& out, std::string& why) {
  std::optional<std::string> text = files::ReadAll(prefix + ".glyphs", files::kMaxTextFile, &why);
  if (!text) {
    // A missing atlas is the usual case for a font the game was not built with.
    if (!files::Exists(prefix + ".glyphs")) why = "no prebuilt atlas";
    return false;
  }
  std::istringstream in(*text);
  std::string head, sourceLine, styleLine;
  std::getline(in, head);
  std::getline(in, sourceLine);
  std::getline(in, styleLine);
  if (head != kAtlasHead || styleLine != StyleLine(style)) {
    why = "the prebuilt atlas is of another kind or style";
    return false;
  }
  if (sourceLine != source) {
    why = "the prebuilt atlas was made from another version of the font";
    return false;
  }
  std::string word;
  size_t count = 0;
  in >> word >> out.width >> out.height >> out.lineHeight >> count;
  if (!in || word != "atlas" || count == 0 || count > kTableSize) {
    why = "the prebuilt atlas's glyph list is damaged";
    return false;
  }
  out.glyphs.resize(count);
  for (AtlasGlyph& g : out.glyphs) {
    in >> g.cp >> g.x >> g.y >> g.w >> g.h >> g.ox >> g.oy >> g.advance;
    bool inside = g.w >= 0 && g.h >= 0 && g.x >= 0 && g.y >= 0 && g.x + g.w <= out.width &&
                  g.y + g.h <= out.height;
    if (!in || g.cp >= kTableSize || !inside) {
      why = "the prebuilt atlas's glyph list is damaged";
      return false;
    }
  }
  return true;
}

}  // namespace

struct hgeFont::Impl {
  EngineRef hge;
  HTEXTURE tex = 0;
  bool valid = false;
  std::vector<Glyph> glyphs;
  int16_t index[kTableSize];  // code point -> glyph, -1 when the atlas lacks it
  int fallback = -1;          // drawn for anything the atlas lacks
  float height = 0;           // line height, unscaled
  float texW = 1, texH = 1;

  uint32_t color = 0xFFFFFFFF;
  float z = 0.5f;
  int blend = BLEND_DEFAULT;
  float scale = 1.0f, proportion = 1.0f, rotation = 0.0f, tracking = 0.0f, spacing = 1.0f;

  Impl() { std::fill(std::begin(index), std::end(index), int16_t(-1)); }

  const Glyph* Find(uint32_t cp) const {
    int i = cp < kTableSize ? index[cp] : -1;
    if (i < 0) i = fallback;
    return i < 0 ? nullptr : &glyphs[static_cast<size_t>(i)];
  }

  // The pen advance of one code point at the current scale, tracking included.
  float Advance(uint32_t cp) const {
    if (cp == '\t') cp = ' ';
    if (cp < 32) return 0.0f;
    const Glyph* g = Find(cp);
    return g ? (g->advance * proportion + tracking) * scale : 0.0f;
  }

  // Width of the line starting at p (up to '\n' or the end); p is left on the '\n' or the end.
  float LineWidth(const unsigned char*& p) const {
    float w = 0;
    bool any = false;
    while (*p && *p != '\n') {
      uint32_t cp = DecodeUtf8(p);
      float a = Advance(cp);
      if (a != 0.0f) {
        w += a;
        any = true;
      }
    }
    // Tracking goes between letters, not after the last one.
    return any ? w - tracking * scale : 0.0f;
  }

  bool fromAtlas = false;

  static bool Rasterise(HGE* hge, const std::string& path, const hgeFontStyle& style, Atlas& out);
  // Takes the atlas's glyphs over with its picture already made into tex.
  void Adopt(const Atlas& atlas, HTEXTURE texture);
};

bool hgeFont::Impl::Rasterise(HGE* hge, const std::string& path, const hgeFontStyle& style,
                              Atlas& out) {
  if (TTF_Init() != 0) {
    hge->System_Log("hgeFont: cannot start the font rasteriser: %s", TTF_GetError());
    return false;
  }
  const int size = std::max(1, style.pixelSize);
  // FreeType reads the file in small seeks; from memory the build is several times faster.
  std::optional<std::string> file = files::ReadAll(path);
  if (!file || file->empty() || file->size() > static_cast<size_t>(INT_MAX)) {
    hge->System_Log("hgeFont: cannot open font file \"%s\"%s", path.c_str(),
                    files::IsFile(path) ? "" : ": not a readable file");
    TTF_Quit();
    return false;
  }
  auto open = [&]() {
    TTF_Font* f =
        TTF_OpenFontRW(SDL_RWFromConstMem(file->data(), static_cast<int>(file->size())), 1, size);
    // Light hinting keeps the rounded faces smooth and skips the bytecode interpreter, which
    // cost most of the time of building an atlas.
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    return f;
  };
  TTF_Font* fill = open();
  TTF_Font* stroke = nullptr;
  if (!fill) {
    hge->System_Log("hgeFont: cannot read font file \"%s\": %s", path.c_str(), TTF_GetError());
    TTF_Quit();
    return false;
  }
  if (style.outline > 0) {
    stroke = open();
    if (stroke) TTF_SetFontOutline(stroke, style.outline);
  }
  const int outline = stroke ? style.outline : 0;
  if (style.bold) {
    TTF_SetFontStyle(fill, TTF_STYLE_BOLD);
    if (stroke) TTF_SetFontStyle(stroke, TTF_STYLE_BOLD);
  }
  out.lineHeight = TTF_FontHeight(fill) + 2 * outline;

  const SDL_Color white{255, 255, 255, 255};
  const SDL_Color strokeColor{static_cast<Uint8>(style.outlineColor >> 16),
                              static_cast<Uint8>(style.outlineColor >> 8),
                              static_cast<Uint8>(style.outlineColor), 255};
  const uint32_t strokeAlpha = style.outlineColor >> 24;

  struct Pending {
    uint32_t cp;
    Bitmap ink;  // trimmed to its ink box
    int inkX = 0, inkY = 0;
    int minx = 0, advance = 0;
  };
  std::vector<Pending> pending;
  for (const CodeRange& r : kRanges) {
    for (uint32_t cp = r.first; cp <= r.last; ++cp) {
      if (!TTF_GlyphIsProvided32(fill, cp)) continue;
      Pending g;
      g.cp = cp;
      int maxx, miny, maxy;
      if (TTF_GlyphMetrics32(fill, cp, &g.minx, &maxx, &miny, &maxy, &g.advance) != 0) continue;
      Bitmap cell = RenderGlyph(fill, cp, white);
      int shift = 0;  // where the fill sits in the cell
      if (stroke) {
        shift = outline;
        // The outline picture is larger by the outline width on every side; the fill goes on
        // top of it at that offset. The fill stays white so the text colour still tints it.
        Bitmap ring = RenderGlyph(stroke, cp, strokeColor);
        if (ring.w > 0) {
          if (strokeAlpha != 0xFF) {
            for (uint32_t& p : ring.px) {
              uint32_t a = ((p >> 24) * strokeAlpha + 127) / 255;
              p = (p & 0x00FFFFFF) | (a << 24);
            }
          }
          if (cell.w > 0) BlendOver(ring, cell, outline, outline);
          cell = std::move(ring);
          shift = 0;
        }
      }
      // Trim to the ink: blank rows and columns cost atlas space and fill rate.
      int x1 = cell.w, y1 = cell.h, x2 = -1, y2 = -1;
      for (int y = 0; y < cell.h; ++y) {
        for (int x = 0; x < cell.w; ++x) {
          if (cell.px[static_cast<size_t>(y) * cell.w + x] >> 24) {
            x1 = std::min(x1, x);
            x2 = std::max(x2, x);
            y1 = std::min(y1, y);
            y2 = std::max(y2, y);
          }
        }
      }
      if (x2 >= x1) {
        g.ink.w = x2 - x1 + 1;
        g.ink.h = y2 - y1 + 1;
        g.ink.px.resize(static_cast<size_t>(g.ink.w) * g.ink.h);
        for (int y = 0; y < g.ink.h; ++y) {
          auto src = cell.px.begin() + static_cast<ptrdiff_t>(y + y1) * cell.w + x1;
          std::copy(src, src + g.ink.w, g.ink.px.begin() + static_cast<ptrdiff_t>(y) * g.ink.w);
        }
        g.inkX = x1 + shift;
        g.inkY = y1 + shift;
      }
      pending.push_back(std::move(g));
    }
  }
  if (stroke) TTF_CloseFont(stroke);
  TTF_CloseFont(fill);
  TTF_Quit();

  if (pending.empty()) {
    hge->System_Log("hgeFont: font file \"%s\" has none of the needed glyphs", path.c_str());
    return false;
  }

  // Shelf packing with a one-pixel gap, so filtered sampling never picks up a neighbour.
  long long area = 0;
  int widest = 1;
  for (const Pending& g : pending) {
    area += static_cast<long long>(g.ink.w + 1) * (g.ink.h + 1);
    widest = std::max(widest, g.ink.w + 1);
  }
  int atlasW = 64;
  while (atlasW < 4096 &&
         (static_cast<long long>(atlasW) * atlasW < area * 5 / 4 || atlasW < widest + 1)) {
    atlasW *= 2;
  }
  struct Place {
    int x, y;
  };
  std::vector<Place> places(pending.size());
  int penX = 1, penY = 1, shelf = 0;
  for (size_t i = 0; i < pending.size(); ++i) {
    const Bitmap& b = pending[i].ink;
    if (penX + b.w + 1 > atlasW) {
      penX = 1;
      penY += shelf + 1;
      shelf = 0;
    }
    places[i] = {penX, penY};
    penX += b.w + 1;
    shelf = std::max(shelf, b.h);
  }
  int atlasH = penY + shelf + 1;
  std::vector<uint32_t> atlas(static_cast<size_t>(atlasW) * atlasH, 0x00FFFFFF);
  for (size_t i = 0; i < pending.size(); ++i) {
    const Bitmap& b = pending[i].ink;
    for (int y = 0; y < b.h; ++y) {
      std::copy(b.px.begin() + static_cast<ptrdiff_t>(y) * b.w,
                b.px.begin() + static_cast<ptrdiff_t>(y + 1) * b.w,
                atlas.begin() + static_cast<ptrdiff_t>(places[i].y + y) * atlasW + places[i].x);
    }
  }
  out.width = atlasW;
  out.height = atlasH;
  out.pixels = std::move(atlas);
  out.glyphs.reserve(pending.size());
  for (size_t i = 0; i < pending.size(); ++i) {
    const Pending& p = pending[i];
    AtlasGlyph g;
    g.cp = p.cp;
    g.x = places[i].x;
    g.y = places[i].y;
    g.w = p.ink.w;
    g.h = p.ink.h;
    // The rasteriser's picture starts at the pen plus any negative left bearing; the outline
    // adds its width in front of the letter, which the wider advance makes room for.
    g.ox = std::min(0, p.minx) + p.inkX;
    g.oy = p.inkY;
    g.advance = p.advance + outline;
    out.glyphs.push_back(g);
  }
  return true;
}

void hgeFont::Impl::Adopt(const Atlas& atlas, HTEXTURE texture) {
  tex = texture;
  height = static_cast<float>(atlas.lineHeight);
  // Texture coordinates run over the size the device holds, which may be padded.
  int dw = hge->Texture_GetWidth(tex, false), dh = hge->Texture_GetHeight(tex, false);
  texW = static_cast<float>(dw > 0 ? dw : atlas.width);
  texH = static_cast<float>(dh > 0 ? dh : atlas.height);
  glyphs.clear();
  glyphs.reserve(atlas.glyphs.size());
  for (const AtlasGlyph& a : atlas.glyphs) {
    Glyph g;
    g.w = static_cast<float>(a.w);
    g.h = static_cast<float>(a.h);
    g.u1 = a.x / texW;
    g.v1 = a.y / texH;
    g.u2 = (a.x + a.w) / texW;
    g.v2 = (a.y + a.h) / texH;
    g.ox = static_cast<float>(a.ox);
    g.oy = static_cast<float>(a.oy);
    g.advance = static_cast<float>(a.advance);
    if (a.cp < kTableSize) index[a.cp] = static_cast<int16_t>(glyphs.size());
    glyphs.push_back(g);
  }
  fallback = index[static_cast<uint32_t>('?')];
}

hgeFont::hgeFont(const char* ttfPath, const hgeFontStyle& style) : impl(std::make_unique<Impl>()) {
  impl->height = static_cast<float>(std::max(1, style.pixelSize));
  if (!ttfPath || !*ttfPath) {
    impl->hge->System_Log("hgeFont: no font file given");
    return;
  }
  bool inGameFolder = ttfPath[0] != '/';
  std::string path =
      inGameFolder ? std::string(impl->hge->Resource_MakePath(ttfPath)) : std::string(ttfPath);
  if (inGameFolder) {
    // The game's own fonts come rasterised with the game: reading the atlas costs a fraction of
    // making it.
    std::string prefix =
        impl->hge->Resource_MakePath(("res/fonts/" + AtlasName(ttfPath, style)).c_str());
    std::optional<std::string> ttf = files::ReadAll(path);
    Atlas atlas;
    std::string why;
    if (ttf && ReadAtlasGlyphs(prefix, SourceLine(*ttf), style, atlas, why)) {
      HTEXTURE tex = impl->hge->Texture_Load((prefix + ".png").c_str(), 0, false);
      if (tex && impl->hge->Texture_GetWidth(tex, false) >= atlas.width &&
          impl->hge->Texture_GetHeight(tex, false) >= atlas.height) {
        impl->Adopt(atlas, tex);
        impl->valid = impl->fromAtlas = true;
        return;
      }
      if (tex) impl->hge->Texture_Free(tex);
      why = "the prebuilt atlas's picture cannot be read";
    }
    if (ttf)
      impl->hge->System_Log("hgeFont: %s for %s at %d pixels; rasterising it", why.c_str(), ttfPath,
                            style.pixelSize);
  }
  Atlas atlas;
  if (Impl::Rasterise(impl->hge, path, style, atlas)) {
    HTEXTURE tex =
        impl->hge->Texture_CreateFromPixels(atlas.width, atlas.height, atlas.pixels.data());
    if (tex) {
      impl->Adopt(atlas, tex);
      impl->valid = true;
    } else {
      impl->hge->System_Log("hgeFont: cannot make the glyph texture for \"%s\" (%dx%d)",
                            path.c_str(), atlas.width, atlas.height);
    }
  }
  if (!impl->valid) {
    impl->glyphs.clear();
    std::fill(std::begin(impl->index), std::end(impl->index), int16_t(-1));
    impl->fallback = -1;
    impl->height = static_cast<float>(std::max(1, style.pixelSize));
  }
}

std::string hgeFont::AtlasName(const char* ttfPath, const hgeFontStyle& style) {
  std::string stem = ttfPath ? ttfPath : "";
  size_t slash = stem.rfind('/');
  if (slash != std::string::npos) stem.erase(0, slash + 1);
  size_t dot = stem.rfind('.');
  if (dot != std::string::npos && dot > 0) stem.erase(dot);
  char tail[64];
  std::snprintf(tail, sizeof tail, "-%d-o%d-%08X%s", style.pixelSize, style.outline,
                static_cast<unsigned>(style.outlineColor), style.bold ? "-bold" : "");
  return stem + tail;
}

bool hgeFont::WriteAtlas(const char* ttfPath, const hgeFontStyle& style, const std::string& prefix,
                         std::string& error) {
  EngineRef hge;
  Atlas atlas;
  std::optional<std::string> ttf = ttfPath ? files::ReadAll(ttfPath) : std::nullopt;
  bool ok = ttf && Impl::Rasterise(hge, ttfPath, style, atlas) &&
            WriteAtlasFiles(atlas, prefix, SourceLine(*ttf), style, error);
  if (!ok && error.empty()) error = std::string("cannot rasterise ") + (ttfPath ? ttfPath : "");
  return ok;
}

bool hgeFont::FromAtlas() const {
  return impl->fromAtlas;
}

hgeFont::~hgeFont() {
  if (impl->tex) impl->hge->Texture_Free(impl->tex);
}

bool hgeFont::IsValid() const {
  return impl->valid;
}

void hgeFont::Render(float x, float y, int align, const char* string) {
  if (!string || !impl->valid) return;
  const Impl& f = *impl;
  const float lineStep = f.height * f.scale * f.spacing;

  if (align & HGETEXT_VERTMASK) {
    int lines = 1;
    for (const char* c = string; *c; ++c) lines += (*c == '\n');
    float total = lineStep * (lines - 1) + f.height * f.scale;
    y -= (align & HGETEXT_VERTMASK) == HGETEXT_BOTTOM ? total : total * 0.5f;
  }

  const float c = std::cos(f.rotation), s = std::sin(f.rotation);
  const bool rotated = f.rotation != 0.0f;
  hgeQuad q;
  q.tex = f.tex;
  q.blend = f.blend;
  for (hgeVertex& v : q.v) {
    v.z = f.z;
    v.col = f.color;
  }

  const unsigned char* p = reinterpret_cast<const unsigned char*>(string);
  float lineTop = 0;  // relative to (x, y); rotation turns the whole text about that point
  for (;;) {
    const unsigned char* scan = p;
    float width = f.LineWidth(scan);
    float pen = 0;
    switch (align & HGETEXT_HORZMASK) {
      case HGETEXT_RIGHT:
        pen = -width;
        break;
      case HGETEXT_CENTER:
        pen = -width * 0.5f;
        break;
      default:
        break;
    }
    while (*p && *p != '\n') {
      uint32_t cp = DecodeUtf8(p);
      if (cp == '\t') cp = ' ';
      if (cp < 32) continue;
      const Glyph* g = f.Find(cp);
      if (!g) continue;
      if (g->w > 0) {
        float gx1 = pen + g->ox * f.proportion * f.scale, gy1 = lineTop + g->oy * f.scale;
        float gx2 = gx1 + g->w * f.proportion * f.scale, gy2 = gy1 + g->h * f.scale;
        float px[4] = {gx1, gx2, gx2, gx1};
        float py[4] = {gy1, gy1, gy2, gy2};
        for (int i = 0; i < 4; ++i) {
          if (rotated) {
            q.v[i].x = x + px[i] * c - py[i] * s;
            q.v[i].y = y + px[i] * s + py[i] * c;
          } else {
            q.v[i].x = x + px[i];
            q.v[i].y = y + py[i];
          }
        }
        q.v[0].tx = q.v[3].tx = g->u1;
        q.v[1].tx = q.v[2].tx = g->u2;
        q.v[0].ty = q.v[1].ty = g->v1;
        q.v[2].ty = q.v[3].ty = g->v2;
        f.hge->Gfx_RenderQuad(&q);
      }
      pen += (g->advance * f.proportion + f.tracking) * f.scale;
    }
    if (!*p) break;
    ++p;  // the '\n'
    lineTop += lineStep;
  }
}

void hgeFont::printf(float x, float y, int align, const char* format, ...) {
  if (!format) return;
  char buffer[1024];
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) {
    va_end(again);
    return;
  }
  if (static_cast<size_t>(n) < sizeof buffer) {
    va_end(again);
    Render(x, y, align, buffer);
    return;
  }
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  Render(x, y, align, text.c_str());
}

void hgeFont::SetColor(uint32_t col) {
  impl->color = col;
}
void hgeFont::SetZ(float z) {
  impl->z = z;
}
void hgeFont::SetBlendMode(int blend) {
  impl->blend = blend;
}
void hgeFont::SetScale(float scale) {
  impl->scale = scale;
}
void hgeFont::SetProportion(float prop) {
  impl->proportion = prop;
}
void hgeFont::SetRotation(float rot) {
  impl->rotation = rot;
}
void hgeFont::SetTracking(float tracking) {
  impl->tracking = tracking;
}
void hgeFont::SetSpacing(float spacing) {
  impl->spacing = spacing;
}

uint32_t hgeFont::GetColor() const {
  return impl->color;
}
float hgeFont::GetZ() const {
  return impl->z;
}
int hgeFont::GetBlendMode() const {
  return impl->blend;
}
float hgeFont::GetScale() const {
  return impl->scale;
}
float hgeFont::GetProportion() const {
  return impl->proportion;
}
float hgeFont::GetRotation() const {
  return impl->rotation;
}
float hgeFont::GetTracking() const {
  return impl->tracking;
}
float hgeFont::GetSpacing() const {
  return impl->spacing;
}

bool hgeFont::HasGlyphs(const char* string) const {
  const auto* p = reinterpret_cast<const unsigned char*>(string ? string : "");
  while (*p) {
    uint32_t cp = DecodeUtf8(p);
    if (cp < 32) continue;
    if (cp >= kTableSize || impl->index[cp] < 0) return false;
  }
  return true;
}

float hgeFont::GetStringWidth(const char* string, bool bMultiline) const {
  if (!string || !impl->valid) return 0.0f;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(string);
  float widest = 0;
  for (;;) {
    widest = std::max(widest, impl->LineWidth(p));
    if (!*p || !bMultiline) break;
    ++p;
  }
  return widest;
}

float hgeFont::GetHeight() const {
  return impl->height;
}

HTEXTURE hgeFont::GetTexture() const {
  return impl->tex;
}
