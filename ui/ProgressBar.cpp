// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ProgressBar.h"

#include <algorithm>

#include "platform/hgeGUI.h"

// Draws three layers, back, fill and front, and shows the value by cutting the fill picture to a
// matching part. SetValue clamps the value and recomputes that cut, which Render then places. When
// interactive is set, Update lets the pointer drag the value through the same SetValue.
ProgressBar::ProgressBar(int _id, HTEXTURE frontTex, const PlacedRect& place, float _min,
                         float _max, float _value, bool _vertical, Owner _owner, HTEXTURE fillTex,
                         HTEXTURE backTex)
    : min(_min), max(_max), vertical(_vertical), owner(_owner) {
  id = _id;
  bStatic = false;
  bVisible = true;
  bEnabled = true;
  bFocusable = owner == Owner::PuzzleMeter;
  texWidth = static_cast<float>(hge->Texture_GetWidth(fillTex, false));
  texHeight = static_cast<float>(hge->Texture_GetHeight(fillTex, false));
  back = std::make_unique<hgeSprite>(backTex, 0, 0, texWidth, texHeight);
  fillSprite = std::make_unique<hgeSprite>(fillTex, 0, 0, texWidth, texHeight);
  front = std::make_unique<hgeSprite>(frontTex, 0, 0, texWidth, texHeight);
  rect.Set(place.x, place.y, place.x + texWidth, place.y + texHeight);
  // Applied even when equal to the starting field, so the fill matches the value.
  value = _value - 1.0f;
  SetValue(_value);
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::Render() {
  back->RenderStretch(rect.x1, rect.y1, rect.x2, rect.y2);
  // The cut fill stands on the bottom edge: 20 of 80 pixels in a bar from y 100 to 180 start at y
  // 160.
  float y =
      vertical && texHeight > 0 ? rect.y2 - (fill / texHeight) * (rect.y2 - rect.y1) : rect.y1;
  if (fill > 0) fillSprite->Render(rect.x1, y);
  front->RenderStretch(rect.x1, rect.y1, rect.x2, rect.y2);
}

void ProgressBar::Update(float) {
  if (!interactive) return;
  float mx, my;
  hge->Input_GetMousePos(&mx, &my);
  if (!dragging && rect.TestPoint(mx, my) && hge->Input_KeyDown(HGEK_LBUTTON)) dragging = true;
  if (!dragging) return;
  float fraction =
      vertical ? (rect.y2 - my) / (rect.y2 - rect.y1) : (mx - rect.x1) / (rect.x2 - rect.x1);
  // Outside the bar the fraction leaves 0 to 1, and SetValue clamps the result.
  SetValue(min + fraction * (max - min));
  // Checked last, so the pointer's position on the release frame still counts.
  if (hge->Input_KeyUp(HGEK_LBUTTON)) dragging = false;
}

bool ProgressBar::MouseLButton(bool bDown) {
  return !bDown;
}

bool ProgressBar::KeyClick(int key, int) {
  return bFocusable && (key == HGEK_ENTER || key == HGEK_SPACE) && gui && gui->KeyFocusShown();
}

void ProgressBar::SetValue(float v) {
  if (v == value) return;
  value = std::clamp(v, min, max);
  // Equal limits give an empty bar instead of a division by zero.
  float f = max > min ? (value - min) / (max - min) : 0.0f;
  if (vertical) {
    fill = f * texHeight;
    // Takes the lowest rows of the picture: at a quarter of an 80 pixel height, fill is 20 and the
    // cut starts at row 60.
    fillSprite->SetTextureRect(0, texHeight - fill, texWidth, fill, true);
  } else {
    fill = f * texWidth;
    fillSprite->SetTextureRect(0, 0, fill, texHeight, true);
  }
}
