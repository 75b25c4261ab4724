// The top screen after loading: the menu background and the game's cursor. Escape leaves.
#pragma once

#include "app/Screen.h"

class hgeSprite;

class MainMenuScreen : public Screen {
 public:
  MainMenuScreen(GameData* data, HGE* hge);
  ~MainMenuScreen() override;
  int Update(float dt) override;
  void Render(float dt) override;

  hgeGUI* cursorGui = nullptr;

 private:
  hgeSprite* background = nullptr;  // belongs to the resource manager
};
