// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line field for a player's name: Latin letters, digits and '_', at most 63 of them and no
// more than fit the field, with a blinking caret while the field has the GUI's focus.
#pragma once

#include <string>

#include "platform/hgeFont.h"
#include "platform/hgeGUIObject.h"

class TextEntry : public hgeGUIObject {
 public:
  static constexpr int kId = 3;
  static constexpr size_t kMaxLength = 63;
  static constexpr const char* kAllowed =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_0123456789";

  // The font is not owned.
  TextEntry(hgeFont* font, float x, float y, float w);

  void Render() override;
  void Update(float dt) override;
  void Focus(bool focused) override;
  bool MouseLButton(bool down) override;
  // Edits the text; never reports, so the owner reads `text` when it needs it.
  bool KeyClick(int key, int chr) override;
  // The caret's keys stay in the field; Up, Down and Tab lead out of it.
  bool TakesKey(int key) const override;

  hgeFont* font;
  std::string text;
  int cursor = 0;
  bool focused = false;
  float blinkTime = 0;
  bool caretOn = false;
  uint32_t caretColor = 0xFFFFFFFF;

 private:
  float TextWidth(const std::string& s) const;
};
