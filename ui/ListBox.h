// SPDX-License-Identifier: GPL-3.0-or-later
// A list of texts in one font, one row per font height, with a highlighted entry (drawn in
// another colour, no bar). The player picks an entry with a press, scrolls with the wheel and
// moves the highlight with Up and Down.
#pragma once

#include <string>
#include <vector>

#include "platform/hgeFont.h"
#include "platform/hgeGUIObject.h"

class ListBox : public hgeGUIObject {
 public:
  static constexpr int kId = 6;
  static constexpr size_t kMaxItemLength = 63;

  // The font is not owned.
  ListBox(hgeFont* font, float x, float y, float w, float h);

  // Keeps at most 63 bytes of the text (never half a UTF-8 character); returns the new index.
  int AddItem(const std::string& text);
  void DeleteItem(int n);
  int GetNumItems() const { return static_cast<int>(items.size()); }
  const std::string& GetItemText(int n) const;
  int GetSelected() const { return selected; }
  // Highlights entry n and scrolls so that it is in view; nothing for an index out of range.
  void SetSelected(int n);
  int GetTop() const { return top; }
  int Rows() const;

  void Render() override;
  bool MouseMove(float x, float y) override;
  bool MouseLButton(bool down) override;
  bool MouseWheel(int notches) override;
  bool KeyClick(int key, int chr) override;
  // Up and Down stay with the list while it has the focus, also at its ends.
  bool TakesKey(int key) const override;

  hgeFont* font;
  std::vector<std::string> items;
  int selected = 0;
  int top = 0;
  float mouseX = 0, mouseY = 0;
  uint32_t textColor = 0xFFFFFFFF;
  uint32_t selectedColor = 0xEEAAFFAA;

 private:
  int RowHeight() const;
  void ClampTop();
};
