// SPDX-License-Identifier: GPL-3.0-or-later
// Seven pages of help pictures, paged with Previous and Next (both wrap around), and Back. The
// pages are the textures "tex0" to "tex6" of "res/help.res", loaded when first shown.
#pragma once

#include "core/Screen.h"

class hgeSprite;

class HelpScreen : public Screen {
 public:
  HelpScreen(GameData* data, HGE* hge);
  ~HelpScreen() override;

  // Close after Back or Escape; Left and Right page like the arrow buttons.
  ScreenCode Update(float dt) override;
  void Render(float dt) override;

  static constexpr int kPageCount = 7;

  // Shows page n (taken modulo the page count).
  void ShowPage(int n);
  // The page shown, from 0.
  int Page() const { return page; }

 private:
  int page = 0;
  hgeSprite* background;  // shared with the planet change screen; belongs to the resource manager
};
