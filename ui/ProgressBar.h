// SPDX-License-Identifier: GPL-3.0-or-later
// A bar that fills from its back to its front picture, horizontally to the right or vertically
// upward. Its size is the fill picture's size.
#pragma once

#include <memory>

#include "platform/hgeGUIObject.h"
#include "platform/hgeSprite.h"
#include "ui/PlacedRect.h"

class ProgressBar : public hgeGUIObject {
 public:
  // Whose bar it is, kept for the owner and never read by the bar itself. The numbers are the
  // ones the bars have always carried (the loading bar's owner flag off, the meters' on).
  enum class Owner { Loading = 0, PuzzleMeter = 1 };

  // Only x and y of the placement are used.
  ProgressBar(int id, HTEXTURE front, const PlacedRect& place, float min, float max, float value,
              bool vertical, Owner owner, HTEXTURE fill, HTEXTURE back);
  ~ProgressBar() override;

  void Render() override;
  void Update(float dt) override;
  bool MouseLButton(bool bDown) override;
  // A meter in the keyboard's ring reports Enter and Space as a click.
  bool KeyClick(int key, int chr) override;

  void SetValue(float v);
  float GetValue() const { return value; }

  float value = -1.0f;
  float min, max;
  bool vertical;
  bool interactive = false;
  bool dragging = false;
  float texWidth, texHeight;
  float fill = 0;
  std::unique_ptr<hgeSprite> back;
  std::unique_ptr<hgeSprite> fillSprite;
  std::unique_ptr<hgeSprite> front;
  Owner owner;
};
