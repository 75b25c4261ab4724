// SPDX-License-Identifier: GPL-3.0-or-later
// The current player's four options: music and effect volume, the game's own cursor, and full
// screen. A change goes into the player's Option element and takes effect at once; Save.xml is
// written when the player leaves the screen. Below them the installation's language, stored in
// settings.ini and applied the moment it is chosen.
#pragma once

#include "core/Screen.h"

class hgeSprite;

class OptionsScreen : public Screen {
 public:
  enum Control { Music = 2, Effects = 3, GameCursor = 4, FullScreen = 5, Back = 6, Language = 7 };

  OptionsScreen(GameData* data, HGE* hge);
  ~OptionsScreen() override;

  // Close after Back or Escape, once Save.xml has been written.
  ScreenCode Update(float dt) override;
  void Render(float dt) override;

 private:
  void Apply(int id);
  // Steps the language to the next choice (automatic, then each language) and shows it.
  void ChooseLanguage(bool next);

  // Ticks or unticks the full-screen box when the window's mode changed under it.
  void FollowDisplayMode();

  // The control's state as a number, to compare with what was last applied.
  float State(int id) const;

  hgeSprite* background;  // belongs to the resource manager
  // What each control stood at when it was last applied, so that a drag or a press let go away
  // from its control (which reports nothing) still counts once the button is up.
  float applied[6] = {};
  // Whether the window was windowed when the full-screen box last showed its mode.
  bool shownWindowed = true;
};
