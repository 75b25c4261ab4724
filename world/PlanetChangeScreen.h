// SPDX-License-Identifier: GPL-3.0-or-later
// The planet selection: one planet at a time as a large picture, left and right through the
// three planets, enter an owned one, buy one with the puzzle points (after a question, or a box
// saying the points are not enough), the player's score, and the help pages.
#pragma once

#include <vector>

#include "core/Screen.h"
#include "platform/hge.h"

class hgeFont;
class hgeSprite;

class PlanetChangeScreen : public Screen {
 public:
  enum Control {
    HelpButton = 3,
    Ball = 5,
    EnterButton = 6,
    BuyButton = 7,
    LeftButton = 8,
    RightButton = 9,
    HideButton = 10
  };
  enum Slot { Self = 0, Message = 1, Planet = 2, Help = 3 };
  enum BoxKind { ConfirmPurchase = 0, NotEnoughPoints = 1 };

  PlanetChangeScreen(GameData* data, HGE* hge);
  ~PlanetChangeScreen() override;

  // Close after the hide button or Escape; Quit when the player ended the game on a planet.
  ScreenCode Update(float dt) override;
  void Render(float dt) override;

  // Opens the help pages over the screen, as its help button does: a player who has just been
  // made on the way into the game is welcomed with them.
  void OpenHelp();

  int Index() const { return index; }
  bool Locked(int planet) const;

 private:
  struct PlanetPictures {
    HTEXTURE leftTexture = 0, rightTexture = 0, buyTexture = 0, enterTexture = 0, ballTexture = 0;
    bool locked = true;
  };

  void ShowPlanet();
  void UpdateSelf(float dt, ScreenCode& result);
  ScreenCode FollowChild(int slot, ScreenCode code) override;
  void Buy();

  int boxKind = ConfirmPurchase;
  int index = 0;
  std::vector<PlanetPictures> planetPictures;
  hgeSprite* background;  // belongs to the resource manager
  hgeFont* scoreFont;     // likewise
};
