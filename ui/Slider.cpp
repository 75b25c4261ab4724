// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Slider.h"

#include <algorithm>

namespace {

// Turns pointer drags and the Left and Right keys into a value between min and max, and draws a
// knob at the matching place on a track. Update and KeyClick both go through SetValue, which
// clamps the value and recomputes knobX, so Render needs no arithmetic on the value.
std::unique_ptr<hgeSprite> WholeTexture(HGE* hge, HTEXTURE texture) {
  return std::make_unique<hgeSprite>(texture, 0, 0,
                                     static_cast<float>(hge->Texture_GetWidth(texture, false)),
                                     static_cast<float>(hge->Texture_GetHeight(texture, false)));
}

}  // namespace

Slider::Slider(int _id, HTEXTURE trackTexture, HTEXTURE knobTexture, const PlacedRect& place,
               float _min, float _max, float _value)
    : min(_min), max(_max) {
  id = _id;
  bStatic = false;
  bVisible = true;
  bEnabled = true;
  bFocusable = true;
  rect = place.Corners();
  track = WholeTexture(hge, trackTexture);
  knob = WholeTexture(hge, knobTexture);
  knobWidth = knob->GetWidth();
  knobHeight = knob->GetHeight();
  SetValue(_value);
}

Slider::~Slider() = default;

void Slider::Render() {
  if (track->GetTexture()) track->RenderStretch(rect.x1, rect.y1, rect.x2, rect.y2);
  if (knob->GetTexture()) knob->Render(knobX, rect.y1 - 5);
}

void Slider::Update(float) {
  float mx, my;
  hge->Input_GetMousePos(&mx, &my);
  if (!dragging && bEnabled && bVisible && rect.TestPoint(mx, my) &&
      hge->Input_KeyDown(HGEK_LBUTTON))
    dragging = true;
  if (!dragging) return;
  float width = rect.x2 - rect.x1;
  // On a track from x 329, 148 wide, with range 0 to 1, a pointer at x 403 gives 0.5.
  if (width > 0) SetValue(min + (mx - rect.x1) / width * (max - min));
  if (hge->Input_KeyUp(HGEK_LBUTTON)) dragging = false;
}

bool Slider::MouseLButton(bool down) {
  return !down;
}

bool Slider::TakesKey(int key) const {
  return key == HGEK_LEFT || key == HGEK_RIGHT;
}

bool Slider::KeyClick(int key, int) {
  // The keys are ignored during a drag, when the pointer sets the value.
  if (!TakesKey(key) || dragging) return false;
  float before = value;
  SetValue(value + (key == HGEK_RIGHT ? kKeyStep : -kKeyStep) * (max - min));
  // At either end the clamped value stays the same, so the key reports no change.
  return value != before;
}

void Slider::SetValue(float v) {
  // std::clamp needs min <= max; a slider built the other way round holds min.
  value = max >= min ? std::clamp(v, min, max) : min;
  float span = max - min;
  float fraction = span > 0 ? (value - min) / span : 0.0f;
  // The knob's width is taken off the travel so that it ends flush with the track: 148 less a 20
  // pixel knob leaves 128.
  knobX = rect.x1 + fraction * (rect.x2 - rect.x1 - knobWidth);
}
