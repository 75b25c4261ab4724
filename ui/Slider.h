// SPDX-License-Identifier: GPL-3.0-or-later
// A track with a knob the player drags; the value follows the pointer while the button is held,
// also outside the track, and the slider reports when the button is released over it.
#pragma once

#include <memory>

#include "platform/hgeGUIObject.h"
#include "platform/hgeSprite.h"
#include "ui/PlacedRect.h"

class Slider : public hgeGUIObject {
 public:
  Slider(int id, HTEXTURE trackTexture, HTEXTURE knobTexture, const PlacedRect& place, float min,
         float max, float value);
  ~Slider() override;
  Slider(const Slider&) = delete;
  Slider& operator=(const Slider&) = delete;

  void Render() override;
  void Update(float dt) override;
  bool MouseLButton(bool down) override;
  // Left and Right move the knob by a twentieth of the track and report, as a release does.
  bool TakesKey(int key) const override;
  bool KeyClick(int key, int chr) override;

  static constexpr float kKeyStep = 0.05f;

  void SetValue(float v);
  float GetValue() const { return value; }

  float value = 0, min, max;
  std::unique_ptr<hgeSprite> track;
  std::unique_ptr<hgeSprite> knob;
  float knobWidth, knobHeight;
  float knobX = 0;
  bool dragging = false;
};
