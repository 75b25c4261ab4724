// The planet selection, for now only its background and the button back to the main menu.
#pragma once

#include "app/Screen.h"

class hgeSprite;

class PlanetChangeScreen : public Screen {
 public:
  PlanetChangeScreen(GameData* data, HGE* hge);
  ~PlanetChangeScreen() override;

  // Close after the hide button or Escape.
  int Update(float dt) override;
  void Render(float dt) override;

 private:
  hgeSprite* background;  // belongs to the resource manager
};
