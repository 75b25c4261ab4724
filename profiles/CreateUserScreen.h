// SPDX-License-Identifier: GPL-3.0-or-later
// The panel on which a new player types a name: it slides down over the window, refuses an
// empty name and a name a player already has (letter case counts), adds the player, saves, and
// slides back up before it answers Created (or Close after Cancel).
#pragma once

#include <string>

#include "core/Screen.h"

class hgeSprite;

class CreateUserScreen : public Screen {
 public:
  enum Control { Picture = 1, Name = 3, OkButton = 4, CancelButton = 5 };
  enum State { Cancelled = 1, Open = 2, Done = 4 };
  enum Slot { Self = 0, Message = 1 };

  CreateUserScreen(GameData* data, HGE* hge);
  ~CreateUserScreen() override;

  // Stay; then Created (4) or Close (1) once the panel has slid away.
  ScreenCode Update(float dt) override;
  void Render(float dt) override;

  // The name typed so far.
  const std::string& TypedName() const;
  // Open while the player may still type; once answered, Done or Cancelled, though the panel
  // may still be sliding away.
  State Outcome() const { return state; }

 private:
  // One step of the current slide; false once it is over.
  bool Slide(float dt);
  void TryCreate();
  void KeepOpenInTheField();
  void StartClosing(State next);
  void ShowMessage(const char* picture);

  hgeSprite* background;  // belongs to the resource manager
  float slideTime = 1.0f;
  float slideElapsed = 0;
  float speedX = 0, speedY = 461;
  int direction = 1;
  State state = Open;
};
