// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TextButton.h"

#include "platform/hgeFont.h"
#include "platform/hgeGUI.h"

namespace {

constexpr uint32_t kNormal = 0xFF5A3A1A, kHovered = 0xFFB0601A;

}  // namespace

TextButton::TextButton(int _id, hgeFont* f, const PlacedRect& place) : font(f) {
  id = _id;
  bStatic = false;
  bVisible = true;
  bEnabled = true;
  rect = place.Corners();
}

void TextButton::Render() {
  if (!font || text.empty()) return;
  // The font is shared with other screens: its colour and scale go back as they were.
  uint32_t colour = font->GetColor();
  float scale = font->GetScale();
  float width = font->GetStringWidth(text.c_str()), room = rect.x2 - rect.x1;
  if (width * scale > room) font->SetScale(room / width);
  font->SetColor(hovered ? kHovered : kNormal);
  float y = (rect.y1 + rect.y2 - font->GetHeight() * font->GetScale()) / 2;
  font->Render((rect.x1 + rect.x2) / 2, y, HGETEXT_CENTER, text.c_str());
  font->SetColor(colour);
  font->SetScale(scale);
}

void TextButton::MouseOver(bool over) {
  hovered = over;
  if (over && gui) gui->SetFocus(id);
}

bool TextButton::MouseLButton(bool down) {
  return down;
}

bool TextButton::KeyClick(int key, int) {
  return hovered && (key == HGEK_ENTER || key == HGEK_SPACE);
}
