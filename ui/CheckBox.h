// SPDX-License-Identifier: GPL-3.0-or-later
// A tick that the player toggles with a press on it. The empty box belongs to the screen's
// background; the control draws only the tick. It flips on the press and reports on the release,
// when the owner reads `ticked`.
#pragma once

#include <memory>

#include "platform/hgeGUIObject.h"
#include "platform/hgeSprite.h"
#include "ui/PlacedRect.h"

class CheckBox : public hgeGUIObject {
 public:
  // The tick is the region (0, 0, texWidth, texHeight) of texture.
  CheckBox(int id, HTEXTURE texture, const PlacedRect& place, float texWidth, float texHeight,
           bool ticked);
  ~CheckBox() override;
  CheckBox(const CheckBox&) = delete;
  CheckBox& operator=(const CheckBox&) = delete;

  void Render() override;
  void Update(float dt) override;
  bool MouseLButton(bool down) override;
  // Space or Enter in the keyboard's ring flips the tick and reports at once.
  bool KeyClick(int key, int chr) override;

  std::unique_ptr<hgeSprite> sprite;
  bool ticked;
};
