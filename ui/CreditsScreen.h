// SPDX-License-Identifier: GPL-3.0-or-later
// The credits picture with a Back button.
#pragma once

#include "core/Screen.h"

class hgeSprite;

class CreditsScreen : public Screen {
 public:
  CreditsScreen(GameData* data, HGE* hge);
  ~CreditsScreen() override;

  // Close after Back or Escape.
  ScreenCode Update(float dt) override;
  void Render(float dt) override;

 private:
  hgeSprite* background;  // belongs to the resource manager
};
