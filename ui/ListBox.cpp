// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ListBox.h"

#include <algorithm>
#include <cmath>

namespace {

// The first n bytes of text, shortened further so that no UTF-8 character is cut in two.
std::string Prefix(const std::string& text, size_t n) {
  if (text.size() <= n) return text;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

}  // namespace

ListBox::ListBox(hgeFont* _font, float x, float y, float w, float h) : font(_font) {
  id = kId;
  bStatic = false;
  bVisible = true;
  bEnabled = true;
  bFocusable = true;
  rect.Set(x, y, x + w, y + h);
}

int ListBox::RowHeight() const {
  return font ? static_cast<int>(std::floor(font->GetHeight())) : 0;
}

int ListBox::Rows() const {
  int row = RowHeight();
  return row > 0 ? static_cast<int>(std::floor((rect.y2 - rect.y1) / static_cast<float>(row))) : 0;
}

void ListBox::ClampTop() {
  int last = std::max(0, GetNumItems() - Rows());
  top = std::clamp(top, 0, last);
}

int ListBox::AddItem(const std::string& text) {
  items.push_back(Prefix(text, kMaxItemLength));
  return GetNumItems() - 1;
}

void ListBox::DeleteItem(int n) {
  if (n < 0 || n >= GetNumItems()) return;
  items.erase(items.begin() + n);
  // Keep the rows filled: a list scrolled to its end stays at its end.
  ClampTop();
}

const std::string& ListBox::GetItemText(int n) const {
  static const std::string none;
  return n >= 0 && n < GetNumItems() ? items[static_cast<size_t>(n)] : none;
}

void ListBox::SetSelected(int n) {
  if (n < 0 || n >= GetNumItems()) return;
  selected = n;
  int rows = Rows();
  if (rows <= 0) return;
  if (selected < top) top = selected;
  if (selected > top + rows - 1) top = selected - rows + 1;
}

void ListBox::Render() {
  int rows = Rows();
  if (rows <= 0) return;
  uint32_t old = font->GetColor();
  float row = static_cast<float>(RowHeight());
  for (int i = 0; i < rows && top + i < GetNumItems(); ++i) {
    font->SetColor(top + i == selected ? selectedColor : textColor);
    font->Render(rect.x1 + 3, rect.y1 + static_cast<float>(i) * row, HGETEXT_LEFT,
                 items[static_cast<size_t>(top + i)].c_str());
  }
  font->SetColor(old);
}

bool ListBox::MouseMove(float x, float y) {
  mouseX = x;
  mouseY = y;
  return false;
}

bool ListBox::MouseLButton(bool down) {
  if (!down) return false;
  int row = RowHeight();
  if (row <= 0) return false;
  // The GUI hands the pointer over only after the buttons, so a press right after a quick move
  // would see the last frame's position: read it now and pick the row under the pointer.
  float mx, my;
  hge->Input_GetMousePos(&mx, &my);
  mouseX = mx - rect.x1;
  mouseY = my - rect.y1;
  if (mouseY < 0) return false;
  int item = top + static_cast<int>(std::floor(mouseY)) / row;
  if (item >= GetNumItems()) return false;
  selected = item;
  return true;
}

bool ListBox::MouseWheel(int notches) {
  top -= notches;
  ClampTop();
  return true;
}

bool ListBox::TakesKey(int key) const {
  return key == HGEK_UP || key == HGEK_DOWN;
}

bool ListBox::KeyClick(int key, int) {
  int rows = std::max(1, Rows());
  if (key == HGEK_DOWN && selected < GetNumItems() - 1) {
    selected += 1;
    if (selected > top + rows - 1) top = selected - rows + 1;
    return true;
  }
  if (key == HGEK_UP && selected > 0) {
    selected -= 1;
    if (selected < top) top = selected;
    return true;
  }
  return false;
}
