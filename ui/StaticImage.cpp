// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StaticImage.h"

// Shows one unscaled picture at a fixed corner, as a static control whose size follows its
// texture.
StaticImage::StaticImage(int _id, float x, float y, HTEXTURE texture) {
  id = _id;
  bStatic = true;
  bVisible = true;
  bEnabled = true;
  // SetTexture keeps this corner and adds the picture's size to it, so the corner must be set
  // first.
  rect.Set(x, y, x, y);
  SetTexture(texture);
}

void StaticImage::SetTexture(HTEXTURE texture) {
  width = static_cast<float>(hge->Texture_GetWidth(texture, false));
  height = static_cast<float>(hge->Texture_GetHeight(texture, false));
  rect.Set(rect.x1, rect.y1, rect.x1 + width, rect.y1 + height);
  sprite = std::make_unique<hgeSprite>(texture, 0, 0, width, height);
}

StaticImage::~StaticImage() = default;

void StaticImage::Render() {
  if (sprite->GetTexture()) sprite->Render(rect.x1, rect.y1);
}
