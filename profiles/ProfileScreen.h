// SPDX-License-Identifier: GPL-3.0-or-later
// The players of Save.xml by name: create a player, delete the highlighted one or make the
// highlighted one current (both after a question), or go back.
#pragma once

#include "core/Screen.h"

class ListBox;
class hgeSprite;

class ProfileScreen : public Screen {
 public:
  enum Control {
    CreateButton = 1,
    DeleteButton = 5,
    NameList = 6,
    ChangeButton = 7,
    BackButton = 8
  };
  enum Slot { Self = 0, CreatePanel = 1, Help = 2, Question = 3 };
  enum Pending { AskDelete = 0, AskChange = 1 };

  ProfileScreen(GameData* data, HGE* hge);
  ~ProfileScreen() override;

  // Close after Back or Escape, otherwise Stay.
  ScreenCode Update(float dt) override;
  void Render(float dt) override;

  ListBox* List() const;

  int Pending() const { return pending; }

 private:
  ScreenCode FollowChild(int slot, ScreenCode code) override;
  void Ask(const char* picture, int what);
  void CloseQuestion();
  void DeleteHighlighted();
  void ChangeToHighlighted();
  void ApplyOptions();

  int pending = AskDelete;
  // Whether a player was playing when the list opened: only then does a change ask first.
  // Players made here have not played yet; with every player deleted nobody plays.
  bool somebodyPlaying = false;
  hgeSprite* background;  // belongs to the resource manager
};
