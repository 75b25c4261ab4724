// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle of a texture, drawn as one quad with a hot spot, colours per corner, flips and a
// blend mode. The texture is not owned.
#pragma once

#include "platform/EngineRef.h"
#include "platform/hge.h"
#include "platform/hgeRect.h"

// Places the quad's corners for the box (l, t)-(r, b) about (x, y), turned by rot radians: how
// sprites and particles put a picture on the screen.
void PlaceCorners(hgeQuad& quad, float l, float t, float r, float b, float x, float y, float rot);

class hgeSprite {
 public:
  hgeSprite(HTEXTURE tex, float x, float y, float w, float h);
  hgeSprite(const hgeSprite& other);
  hgeSprite& operator=(const hgeSprite&) = delete;
  ~hgeSprite();

  // Drawn with the hot spot at (x, y).
  void Render(float x, float y);
  // Rotated by rot radians and scaled about the hot spot; vscale 0 means "same as hscale".
  void RenderEx(float x, float y, float rot, float hscale = 1.0f, float vscale = 0.0f);
  // Stretched so that the rectangle's corners land on (x1, y1) and (x2, y2).
  void RenderStretch(float x1, float y1, float x2, float y2);
  void Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);

  void SetTexture(HTEXTURE tex);
  // The rectangle of the texture to draw; with adjSize the sprite takes the new size too.
  void SetTextureRect(float x, float y, float w, float h, bool adjSize = true);
  void SetColor(uint32_t col, int i = -1);  // i = -1: all four corners
  void SetZ(float z, int i = -1);
  void SetBlendMode(int blend) { quad.blend = blend; }
  void SetHotSpot(float x, float y) {
    hotX = x;
    hotY = y;
  }
  // bHotSpot: mirror the hot spot with the picture.
  void SetFlip(bool bX, bool bY, bool bHotSpot = false);

  HTEXTURE GetTexture() const { return quad.tex; }
  void GetTextureRect(float* x, float* y, float* w, float* h) const;
  uint32_t GetColor(int i = 0) const { return quad.v[i].col; }
  float GetZ(int i = 0) const { return quad.v[i].z; }
  int GetBlendMode() const { return quad.blend; }
  void GetHotSpot(float* x, float* y) const;
  void GetFlip(bool* bX, bool* bY) const;
  float GetWidth() const { return width; }
  float GetHeight() const { return height; }
  // The screen rectangle the sprite covers when drawn at (x, y) (unrotated).
  hgeRect* GetBoundingBox(float x, float y, hgeRect* rect) const;
  const hgeQuad& GetQuad() const { return quad; }

 protected:
  EngineRef hge;
  hgeQuad quad;
  float tx = 0, ty = 0, width = 0, height = 0;
  float texWidth = 1, texHeight = 1;  // device size of the texture, for texture coordinates
  float hotX = 0, hotY = 0;
  bool xFlip = false, yFlip = false, hsFlip = false;
  // The region's size on the texture; differs from width/height after SetTextureRect without
  // adjSize, where the old drawing size is kept and the region is stretched into it.
  float regionW = 0, regionH = 0;

  void ReadTextureSize();
  // Recomputes the quad's texture coordinates from the region and the flips.
  void UpdateTexCoords();

 private:
  // The hot spot in effect: mirrored with the picture when the flip asked for it.
  float HotX() const { return (xFlip && hsFlip) ? width - hotX : hotX; }
  float HotY() const { return (yFlip && hsFlip) ? height - hotY : hotY; }
};
