// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CheckBox.h"

CheckBox::CheckBox(int _id, HTEXTURE texture, const PlacedRect& place, float texWidth,
                   float texHeight, bool _ticked)
    : ticked(_ticked) {
  id = _id;
  bStatic = false;
  bVisible = true;
  bEnabled = true;
  rect = place.Corners();
  sprite = std::make_unique<hgeSprite>(texture, 0, 0, texWidth, texHeight);
}

CheckBox::~CheckBox() = default;

void CheckBox::Render() {
  if (ticked && sprite->GetTexture()) sprite->RenderStretch(rect.x1, rect.y1, rect.x2, rect.y2);
}

void CheckBox::Update(float) {
  float mx, my;
  hge->Input_GetMousePos(&mx, &my);
  if (bEnabled && bVisible && rect.TestPoint(mx, my) && hge->Input_KeyDown(HGEK_LBUTTON))
    ticked = !ticked;
}

bool CheckBox::MouseLButton(bool down) {
  return !down;
}
