// SPDX-License-Identifier: GPL-3.0-or-later
// A button drawn from a strip of three pictures (normal, hovered, pressed). It reports on the
// press, so a screen acts the moment the player clicks.
#pragma once

#include <memory>

#include "platform/hgeAnimation.h"
#include "platform/hgeGUIObject.h"
#include "ui/PlacedRect.h"

class PushButton : public hgeGUIObject {
 public:
  enum Frame { Normal = 0, Hovered = 1, Pressed = 2 };

  PushButton(int id, HTEXTURE texture, const PlacedRect& place);
  ~PushButton() override;
  PushButton(const PushButton&) = delete;
  PushButton& operator=(const PushButton&) = delete;

  void Render() override;
  // A press whose release this button never heard of (its screen was away meanwhile) must not
  // leave it looking pressed.
  void Update(float dt) override;
  void Enter() override;
  void Leave() override;
  void MouseOver(bool over) override;
  bool MouseLButton(bool down) override;
  // Enter or Space presses the button while it shows its hovered picture: the player can see
  // which button the key acts on, under the pointer or in the keyboard's ring. A button the
  // pointer has left keeps the GUI's focus but answers keys only once the ring shows it.
  bool KeyClick(int key, int chr) override;

  // Shows another strip on the same button; the strip's width is the picture's own width.
  void SetTexture(HTEXTURE texture);
  int GetFrame() const { return anim->GetFrame(); }

  std::unique_ptr<hgeAnimation> anim;
  PlacedRect place;
  bool hovered = false;
};
