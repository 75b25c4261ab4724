// The top screen: the menu background, five buttons, an optional clickable logo and the game's
// mouse cursor; the container from which the game, the profiles, the options, the credits and
// the exit question are reached. Quit from here ends the program.
#pragma once

#include "app/Screen.h"
#include "platform/hge.h"
#include "platform/hgeRect.h"

class CreateUserScreen;
class CreditsScreen;
class MessageBoxScreen;
class OptionsScreen;
class PlanetChangeScreen;
class ProfileScreen;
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
  // Also deletes the children still open when the game ends; none of them saves or touches the
  // game data on the way out.
  ~MainMenuScreen() override;

  // Escape asks the exit question, as the Exit button does.
  int Update(float dt) override;
  void Render(float dt) override;

  hgeGUI* cursorGui = nullptr;
  MessageBoxScreen* messageBox = nullptr;
  PlanetChangeScreen* planetChange = nullptr;
  ProfileScreen* profile = nullptr;
  OptionsScreen* options = nullptr;
  CreditsScreen* credits = nullptr;
  CreateUserScreen* createUser = nullptr;
  int messageMode = NoPlayerNotice;
  bool logoShown = false;
  hgeSprite* logoOver = nullptr;
  hgeSprite* logoOut = nullptr;
  hgeRect logoRect;

 private:
  void LoadLogo();
  void UpdateMenu(float dt);
  void OpenMessage(const char* picture, int mode);

  hgeSprite* background;  // belongs to the resource manager
  HTEXTURE logoOverTex = 0, logoOutTex = 0;
};
