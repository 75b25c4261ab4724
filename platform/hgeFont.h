// SPDX-License-Identifier: GPL-3.0-or-later
// A bitmap font: a glyph atlas rasterised from a TrueType file when the font is made, or for the
// game folder's own fonts read as the font-atlas tool rasterised it at build time. Text is
// UTF-8; glyphs cover ASCII, Latin-1 and Cyrillic.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/hge.h"

enum {
  HGETEXT_LEFT = 0,
  HGETEXT_RIGHT = 1,
  HGETEXT_CENTER = 2,
  HGETEXT_HORZMASK = 0x03,
  HGETEXT_TOP = 0,
  HGETEXT_BOTTOM = 4,
  HGETEXT_MIDDLE = 8,
  HGETEXT_VERTMASK = 0x0C,
};

struct hgeFontStyle {
  int pixelSize = 24;  // the TTF's size in pixels
  int outline = 0;     // outline width in pixels, 0 for none
  uint32_t outlineColor = 0xFF000000;
  bool bold = false;
};

class hgeFont {
 public:
  // ttfPath relative to the game folder or absolute. IsValid() is false when it cannot be read.
  hgeFont(const char* ttfPath, const hgeFontStyle& style = hgeFontStyle());
  ~hgeFont();
  hgeFont(const hgeFont&) = delete;
  hgeFont& operator=(const hgeFont&) = delete;

  bool IsValid() const;
  // True when the glyphs came from a prebuilt atlas rather than from the TrueType file.
  bool FromAtlas() const;

  // A font named relative to the game folder is read from "res/fonts/NAME.png" and
  // "res/fonts/NAME.glyphs" when they were made from the same file in the same style.
  static std::string AtlasName(const char* ttfPath, const hgeFontStyle& style);
  // Rasterises the font as the constructor would and writes PREFIX.png and PREFIX.glyphs.
  static bool WriteAtlas(const char* ttfPath, const hgeFontStyle& style, const std::string& prefix,
                         std::string& error);

  // Lines split at '\n'; x is the left edge, the right edge or the centre by align.
  void Render(float x, float y, int align, const char* string);
  void printf(float x, float y, int align, const char* format, ...)
      __attribute__((format(printf, 5, 6)));

  void SetColor(uint32_t col);
  void SetZ(float z);
  void SetBlendMode(int blend);
  void SetScale(float scale);
  void SetProportion(float prop);  // horizontal stretch
  void SetRotation(float rot);
  void SetTracking(float tracking);  // extra pixels between letters
  void SetSpacing(float spacing);    // line spacing factor

  uint32_t GetColor() const;
  float GetZ() const;
  int GetBlendMode() const;
  float GetScale() const;
  float GetProportion() const;
  float GetRotation() const;
  float GetTracking() const;
  float GetSpacing() const;

  // True when every letter of the text has a glyph of its own: none is drawn as the font's
  // stand-in for what it lacks.
  bool HasGlyphs(const char* string) const;
  // Width of the widest line, at the current scale.
  float GetStringWidth(const char* string, bool bMultiline = true) const;
  // Line height in pixels, unscaled (multiply by GetScale()).
  float GetHeight() const;
  HTEXTURE GetTexture() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl;
};
