// SPDX-License-Identifier: GPL-3.0-or-later
// A line of words the game draws itself (no picture holds them), pressed like a button: brighter
// while the pointer is over it or the keyboard's ring is on it, reporting on the press. Its owner
// sets the words.
#pragma once

#include <string>

#include "platform/hgeGUIObject.h"
#include "ui/PlacedRect.h"

class hgeFont;

class TextButton : public hgeGUIObject {
 public:
  // The words are centred in place, in the font (shared, not owned), shrunk to fit its width.
  TextButton(int id, hgeFont* font, const PlacedRect& place);

  // The control then spans the words (and a little room), so that the pointer and the ring
  // meet the words rather than the room around them.
  void SetText(const std::string& words);
  const std::string& Text() const { return text; }

  void Render() override;
  void MouseOver(bool over) override;
  bool MouseLButton(bool down) override;
  // Enter or Space while the pointer is over it or the ring is on it, as a push button.
  bool KeyClick(int key, int chr) override;

  bool hovered = false;

 private:
  hgeFont* font;
  hgeRect room;  // the most the words may take
  std::string text;
};
