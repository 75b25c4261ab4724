// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hgeSprite.h"

#include <cmath>
#include <utility>

// Draws a rectangular region of a texture as one quad that is kept between calls. The constructor
// and the setters keep texture coordinates, colours and depth in the quad up to date, so a render
// method only writes the four corner positions and hands the quad to the engine. Corners run
// top-left, top-right, bottom-right, bottom-left throughout. The region read from the texture and
// the size drawn are stored apart, so one can change without the other.
hgeSprite::hgeSprite(HTEXTURE tex, float x, float y, float w, float h)
    : tx(x), ty(y), width(w), height(h), regionW(w), regionH(h) {
  quad.tex = tex;
  quad.blend = BLEND_DEFAULT;
  for (hgeVertex& v : quad.v) {
    v.x = v.y = 0;
    v.z = 0.5f;
    v.col = 0xFFFFFFFF;
    v.tx = v.ty = 0;
  }
  ReadTextureSize();
  UpdateTexCoords();
}

// The copy shares the texture handle; no texture is loaded or duplicated.
hgeSprite::hgeSprite(const hgeSprite& other)
    : quad(other.quad),
      tx(other.tx),
      ty(other.ty),
      width(other.width),
      height(other.height),
      texWidth(other.texWidth),
      texHeight(other.texHeight),
      hotX(other.hotX),
      hotY(other.hotY),
      xFlip(other.xFlip),
      yFlip(other.yFlip),
      hsFlip(other.hsFlip),
      regionW(other.regionW),
      regionH(other.regionH) {}

hgeSprite::~hgeSprite() = default;

// Must run before UpdateTexCoords, which divides by these sizes. Without a texture both stay 1.
void hgeSprite::ReadTextureSize() {
  texWidth = texHeight = 1.0f;
  if (!quad.tex) return;
  int w = hge->Texture_GetWidth(quad.tex, false);
  int h = hge->Texture_GetHeight(quad.tex, false);
  // A stale handle reads as size 0; keep 1 so coordinates stay finite.
  if (w > 0) texWidth = static_cast<float>(w);
  if (h > 0) texHeight = static_cast<float>(h);
}

// Turns the pixel region into fractions of the texture: x 64 and width 32 on a 256-pixel texture
// give u from 0.25 to 0.375. A flip swaps the two ends, so the corner positions need no change.
void hgeSprite::UpdateTexCoords() {
  float u1 = tx / texWidth, v1 = ty / texHeight;
  float u2 = (tx + regionW) / texWidth, v2 = (ty + regionH) / texHeight;
  if (xFlip) std::swap(u1, u2);
  if (yFlip) std::swap(v1, v2);
  quad.v[0].tx = u1;
  quad.v[0].ty = v1;
  quad.v[1].tx = u2;
  quad.v[1].ty = v1;
  quad.v[2].tx = u2;
  quad.v[2].ty = v2;
  quad.v[3].tx = u1;
  quad.v[3].ty = v2;
}

void hgeSprite::Render(float x, float y) {
  float x1 = x - HotX(), y1 = y - HotY();
  float x2 = x1 + width, y2 = y1 + height;
  quad.v[0].x = x1;
  quad.v[0].y = y1;
  quad.v[1].x = x2;
  quad.v[1].y = y1;
  quad.v[2].x = x2;
  quad.v[2].y = y2;
  quad.v[3].x = x1;
  quad.v[3].y = y2;
  hge->Gfx_RenderQuad(&quad);
}

// Corners are first taken relative to the hot spot, so scaling and rotation leave that point at
// (x, y). With width 32, hot spot 16 and hscale 2, l is -32 and r is 32.
void hgeSprite::RenderEx(float x, float y, float rot, float hscale, float vscale) {
  // Zero means "same as hscale", so it cannot be used to flatten the sprite.
  if (vscale == 0.0f) vscale = hscale;
  float hx = HotX(), hy = HotY();
  float l = -hx * hscale, t = -hy * vscale;
  float r = (width - hx) * hscale, b = (height - hy) * vscale;
  PlaceCorners(quad, l, t, r, b, x, y, rot);
  hge->Gfx_RenderQuad(&quad);
}

// Rotates each corner about the origin by rot radians, then moves it by (x, y). A quarter turn
// takes (10, 0) to (0, 10).
void PlaceCorners(hgeQuad& quad, float l, float t, float r, float b, float x, float y, float rot) {
  if (rot != 0.0f) {
    float c = std::cos(rot), s = std::sin(rot);
    quad.v[0].x = l * c - t * s + x;
    quad.v[0].y = l * s + t * c + y;
    quad.v[1].x = r * c - t * s + x;
    quad.v[1].y = r * s + t * c + y;
    quad.v[2].x = r * c - b * s + x;
    quad.v[2].y = r * s + b * c + y;
    quad.v[3].x = l * c - b * s + x;
    quad.v[3].y = l * s + b * c + y;
  } else {
    quad.v[0].x = l + x;
    quad.v[0].y = t + y;
    quad.v[1].x = r + x;
    quad.v[1].y = t + y;
    quad.v[2].x = r + x;
    quad.v[2].y = b + y;
    quad.v[3].x = l + x;
    quad.v[3].y = b + y;
  }
}

// Hot spot and stored size play no part here.
void hgeSprite::RenderStretch(float x1, float y1, float x2, float y2) {
  quad.v[0].x = x1;
  quad.v[0].y = y1;
  quad.v[1].x = x2;
  quad.v[1].y = y1;
  quad.v[2].x = x2;
  quad.v[2].y = y2;
  quad.v[3].x = x1;
  quad.v[3].y = y2;
  hge->Gfx_RenderQuad(&quad);
}

void hgeSprite::Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                         float y3) {
  quad.v[0].x = x0;
  quad.v[0].y = y0;
  quad.v[1].x = x1;
  quad.v[1].y = y1;
  quad.v[2].x = x2;
  quad.v[2].y = y2;
  quad.v[3].x = x3;
  quad.v[3].y = y3;
  hge->Gfx_RenderQuad(&quad);
}

void hgeSprite::SetTexture(HTEXTURE tex) {
  quad.tex = tex;
  ReadTextureSize();
  UpdateTexCoords();
}

void hgeSprite::SetTextureRect(float x, float y, float w, float h, bool adjSize) {
  tx = x;
  ty = y;
  regionW = w;
  regionH = h;
  // Without adjSize the drawn size stays, and the new region is stretched to fit it.
  if (adjSize) {
    width = w;
    height = h;
  }
  UpdateTexCoords();
}

// A negative i sets all four corners; an i above 3 is ignored.
void hgeSprite::SetColor(uint32_t col, int i) {
  if (i < 0) {
    for (hgeVertex& v : quad.v) v.col = col;
  } else if (i < 4) {
    quad.v[i].col = col;
  }
}

void hgeSprite::SetZ(float z, int i) {
  if (i < 0) {
    for (hgeVertex& v : quad.v) v.z = z;
  } else if (i < 4) {
    quad.v[i].z = z;
  }
}

void hgeSprite::SetFlip(bool bX, bool bY, bool bHotSpot) {
  xFlip = bX;
  yFlip = bY;
  hsFlip = bHotSpot;
  // Coordinates are rebuilt from the stored region, so repeating the same flip does not undo it.
  UpdateTexCoords();
}

void hgeSprite::GetTextureRect(float* x, float* y, float* w, float* h) const {
  if (x) *x = tx;
  if (y) *y = ty;
  if (w) *w = regionW;
  if (h) *h = regionH;
}

void hgeSprite::GetHotSpot(float* x, float* y) const {
  if (x) *x = hotX;
  if (y) *y = hotY;
}

void hgeSprite::GetFlip(bool* bX, bool* bY) const {
  if (bX) *bX = xFlip;
  if (bY) *bY = yFlip;
}

// Covers the rectangle that Render would fill at (x, y); RenderEx's rotation and scale are not
// counted. A null rect is returned as it is.
hgeRect* hgeSprite::GetBoundingBox(float x, float y, hgeRect* rect) const {
  if (!rect) return rect;
  float x1 = x - HotX(), y1 = y - HotY();
  rect->Set(x1, y1, x1 + width, y1 + height);
  return rect;
}
