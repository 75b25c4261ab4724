// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TextEntry.h"

#include <cstring>

#include "platform/hgeGUI.h"

// Edits one line of text at a cursor index and draws it with a blinking caret. KeyClick changes
// text and cursor together and keeps cursor between 0 and the text's length, which its erase and
// insert calls rely on. Focus sets the flag that lets Update blink the caret and Render draw it.
// Code that assigns text directly has to bring cursor back into that range.
TextEntry::TextEntry(hgeFont* _font, float x, float y, float w) : font(_font) {
  id = kId;
  bStatic = false;
  bVisible = true;
  bEnabled = true;
  bFocusable = true;
  float height = font ? font->GetHeight() * font->GetScale() : 0.0f;
  rect.Set(x - 2, y - 2, x + w + 4, y + height + 4);
}

float TextEntry::TextWidth(const std::string& s) const {
  return font ? font->GetStringWidth(s.c_str(), false) : 0.0f;
}

void TextEntry::Render() {
  if (font) {
    // The font is not owned, so its colour is put back for whoever draws with it next.
    uint32_t old = font->GetColor();
    font->SetColor(color);
    font->Render(rect.x1 + 2, rect.y1 + 2, HGETEXT_LEFT, text.c_str());
    font->SetColor(old);
  }
  if (focused && caretOn) {
    // The caret stands after the width of the characters before the cursor, measured from the same
    // 2-pixel inset as the text.
    float cx = rect.x1 + 2 + TextWidth(text.substr(0, static_cast<size_t>(cursor)));
    hge->Gfx_RenderLine(cx, rect.y1 + 2, cx, rect.y2 - 2, caretColor, 0.5f);
  }
}

void TextEntry::Update(float dt) {
  if (!focused) return;
  blinkTime += dt;
  if (blinkTime > 0.3f) {
    blinkTime = 0;
    caretOn = !caretOn;
  }
}

void TextEntry::Focus(bool f) {
  focused = f;
}

bool TextEntry::MouseLButton(bool down) {
  if (down && gui) gui->SetFocus(id);
  return false;
}

bool TextEntry::TakesKey(int key) const {
  return key == HGEK_LEFT || key == HGEK_RIGHT || key == HGEK_BACKSPACE || key == HGEK_DELETE;
}

bool TextEntry::KeyClick(int key, int chr) {
  // A key press restarts the blink with the caret showing, so it stays visible while it moves.
  caretOn = true;
  blinkTime = 0;
  int length = static_cast<int>(text.size());
  switch (key) {
    case HGEK_BACKSPACE:
      if (cursor > 0) {
        text.erase(static_cast<size_t>(cursor - 1), 1);
        cursor -= 1;
      }
      return false;
    case HGEK_ENTER:
      // Done typing: the field lets go of the keyboard.
      if (gui) gui->SetFocus(0);
      return false;
    case HGEK_LEFT:
      if (cursor > 0) cursor -= 1;
      return false;
    case HGEK_RIGHT:
      if (cursor < length) cursor += 1;
      return false;
    case HGEK_DELETE:
      if (cursor < length) text.erase(static_cast<size_t>(cursor), 1);
      return false;
    default:
      break;
  }
  // strchr also finds the terminating null, so a chr of 0 has to be refused before the search.
  if (chr <= 0 || chr > 127 || !std::strchr(kAllowed, chr)) return false;
  if (text.size() >= kMaxLength) return false;
  std::string before = text;
  text.insert(static_cast<size_t>(cursor), 1, static_cast<char>(chr));
  // The new text is measured whole and undone if too wide. With w = 200 the rect is 206 wide, so
  // text may reach 186 pixels.
  if (TextWidth(text) > rect.x2 - rect.x1 - 20) {
    text = before;
    return false;
  }
  cursor += 1;
  return false;
}
