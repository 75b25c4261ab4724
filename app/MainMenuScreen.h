// SPDX-License-Identifier: GPL-3.0-or-later
// The top screen: the menu background, five buttons, an optional clickable logo and the game's
// mouse cursor; the container from which the game, the profiles, the options, the credits and
// the exit question are reached. Quit from here ends the program.
#pragma once

#include <memory>

#include "core/Screen.h"
#include "platform/hge.h"
#include "platform/hgeRect.h"

class hgeSprite;

class MainMenuScreen : public Screen {
 public:
  enum Control {
    GameButton = 2,
    ProfileButton = 3,
    OptionsButton = 4,
    CreditsButton = 5,
    ExitButton = 6
  };
  enum Slot {
    Self = 0,
    Message = 1,
    Planets = 2,
    Profiles = 3,
    Options = 4,
    Credits = 5,
    CreateUser = 7
  };
  enum MessageMode { NoPlayerNotice = 0, ExitQuestion = 1 };

  MainMenuScreen(GameData* data, HGE* hge);
  ~MainMenuScreen() override;

  // Escape asks the exit question, as the Exit button does.
  ScreenCode Update(float dt) override;
  void Render(float dt) override;

  hgeGUI* Cursor() const { return cursorGui.get(); }
  bool LogoShown() const { return logoShown; }
  const hgeRect& LogoRect() const { return logoRect; }
  int MessageMode() const { return messageMode; }

 private:
  void LoadLogo();
  void UpdateMenu(float dt);
  ScreenCode FollowChild(int slot, ScreenCode code) override;
  void OpenMessage(const char* picture, int mode);

  std::unique_ptr<hgeGUI> cursorGui;
  int messageMode = NoPlayerNotice;
  bool logoShown = false;
  std::unique_ptr<hgeSprite> logoOver;
  std::unique_ptr<hgeSprite> logoOut;
  hgeRect logoRect;
  hgeSprite* background;  // belongs to the resource manager
  HTEXTURE logoOverTex = 0, logoOutTex = 0;
};
