// SPDX-License-Identifier: GPL-3.0-or-later
// The game's modal notice and question: a picture with the words on it slides down from above
// the window with OK, or Yes and No; once answered it slides back up and only then tells its
// owner the answer (Ok, Yes or No), on that call and every later one. The owner closes it.
#pragma once

#include <string>

#include "core/Screen.h"

class MessageBoxScreen : public Screen {
 public:
  enum Mode { OkMode = 0, YesNoMode = 1 };

  // textPicture: a texture of "common.res". Mode 0 shows OK, mode 1 Yes and No, any other mode no
  // button at all.
  MessageBoxScreen(GameData* data, HGE* hge, const std::string& textPicture, int mode);
  ~MessageBoxScreen() override;

  // The keyboard's focus starts on OK or Yes; a question whose Yes cannot be undone (quitting,
  // throwing away) starts on No.
  void StartOnNo();

  ScreenCode Update(float dt) override;
  void Render(float dt) override;

  // Stay until the player answers; then Ok, Yes or No, though the box may still be sliding away.
  ScreenCode Answer() const { return result; }

 private:
  // Moves the box one step along the current slide; false once the slide is over.
  bool Slide(float dt);

  const int mode;
  float slideTime = 1.0f;
  float slideElapsed = 0;
  float speedX = 0, speedY = 450;
  float boxX = 150, boxY = -300;
  int direction = 1;
  ScreenCode result = ScreenCode::Stay;
};
