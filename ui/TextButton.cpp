// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TextButton.h"

#include <algorithm>

#include "platform/hgeFont.h"
#include "platform/hgeGUI.h"

namespace {

constexpr uint32_t kNormal = 0xFF5A3A1A, kHovered = 0xFFB0601A;
// Room left beside the words, inside the control.
constexpr float kMargin = 10;

}  // namespace

TextButton::TextButton(int _id, hgeFont* f, const PlacedRect& place) : font(f) {
  id = _id;
  bStatic = false;
  bVisible = true;
  bEnabled = true;
  bFocusable = true;
  rect = room = place.Corners();
}

void TextButton::SetText(const std::string& words) {
  text = words;
  float width = font ? font->GetStringWidth(text.c_str()) + 2 * kMargin : 0;
  float centre = (room.x1 + room.x2) / 2, half = std::min(width, room.x2 - room.x1) / 2;
  rect = room;
  rect.x1 = centre - half;
  rect.x2 = centre + half;
}

void TextButton::Render() {
  if (!font || text.empty()) return;
  // The font is shared with other screens: its colour and scale go back as they were.
  uint32_t colour = font->GetColor();
  float scale = font->GetScale();
  float width = font->GetStringWidth(text.c_str()), fits = room.x2 - room.x1 - 2 * kMargin;
  if (width > fits) font->SetScale(scale * fits / width);
  // The keyboard's line looks as the pointer's does.
  bool keyFocus = gui && gui->GetFocus() == id && gui->KeyFocusShown();
  font->SetColor(hovered || keyFocus ? kHovered : kNormal);
  float y = (rect.y1 + rect.y2 - font->GetHeight() * font->GetScale()) / 2;
  font->Render((rect.x1 + rect.x2) / 2, y, HGETEXT_CENTER, text.c_str());
  font->SetColor(colour);
  font->SetScale(scale);
}

void TextButton::MouseOver(bool over) {
  hovered = over;
  if (over && gui) gui->FocusFromPointer(id);
}

bool TextButton::MouseLButton(bool down) {
  return down;
}

bool TextButton::KeyClick(int key, int) {
  if (key != HGEK_ENTER && key != HGEK_SPACE) return false;
  return hovered || (gui && gui->KeyFocusShown());
}
