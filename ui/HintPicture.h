// SPDX-License-Identifier: GPL-3.0-or-later
// A picture, stretched to its placement, that reports a press on it and may carry a hint: a
// second picture centred above it that fades in while the pointer is over the picture and fades
// out after the pointer leaves.
#pragma once

#include <memory>

#include "platform/hgeGUIObject.h"
#include "platform/hgeSprite.h"
#include "ui/PlacedRect.h"

class HintPicture : public hgeGUIObject {
 public:
  // The picture is the region (0, 0, texWidth, texHeight) of texture. hint 0: no hint.
  HintPicture(int id, const PlacedRect& place, float texWidth, float texHeight, HTEXTURE texture,
              HTEXTURE hint, float hintDx, float hintDy);
  ~HintPicture() override;
  HintPicture(const HintPicture&) = delete;
  HintPicture& operator=(const HintPicture&) = delete;

  void Render() override;
  void Update(float dt) override;
  void MouseOver(bool over) override;
  bool MouseLButton(bool down) override;
  // A picture with a hint is something to press: the keyboard's focus stops on it, and Enter or
  // Space in its ring presses it.
  bool KeyClick(int key, int chr) override;
  void Focus(bool focused) override;
  // Compares the point the GUI gives (relative to the control) with the control's window
  // rectangle, so the control also reports while the pointer rests in the part of it that lies
  // right of and below its own offset. Owners that do not want that ignore the id.
  bool MouseMove(float x, float y) override;

  // Shows the region (0, 0, w, h) of another texture.
  void SetPicture(HTEXTURE texture, float w, float h);

  std::unique_ptr<hgeSprite> sprite;
  bool hasHint;
  std::unique_ptr<hgeSprite> hintSprite;
  float hintWidth = 0, hintHeight = 0;
  float hintDx, hintDy;
  float fadeIn = 0.5f, fadeOut = 0.25f;
  bool fadingIn = false, fadingOut = false;
  float inTime = 0, outTime = 0;
  uint32_t hintColor = 0;
  float hintX = 0, hintY = 0;
};
