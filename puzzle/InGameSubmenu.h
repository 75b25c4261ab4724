// SPDX-License-Identifier: GPL-3.0-or-later
// The small menu that slides down over the planet or the puzzle: options, back to the game, back
// to the planet selection and leaving the game, the last two after a question. It slides back up
// before it tells its parent what the player chose.
#pragma once

#include "core/Screen.h"
#include "world/ButtonSlide.h"

struct PlanetInfo;

class InGameSubmenu : public Screen {
 public:
  enum Control {
    Panel = -100,
    OptionsButton = 1,
    ExitButton = 4,
    ToPlanetButton = 5,
    HideButton = 6,
  };
  enum Slot { Self = 0, Options = 1, Confirm = 2 };

  // The pictures come from the planet's gui script.
  InGameSubmenu(GameData* data, HGE* hge, const PlanetInfo& planet);
  ~InGameSubmenu() override;

  // Stay while open or sliding; once the closing slide is over: Close after the hide button or
  // Escape, Quit after a confirmed exit, ToPlanet after a confirmed leave.
  ScreenCode Update(float dt) override;
  void Render(float dt) override;

  // Stay while open; the answer being reported while the panel slides up.
  ScreenCode State() const { return state; }
  // Where the panel is now (its top-left corner).
  float PanelY() const;

 private:
  void StartClosing(ScreenCode answer);
  ScreenCode FollowChild(int slot, ScreenCode code) override;
  // One step of the panel's slide; false once the slide is over.
  bool StepSlide(float dt);

  const PlanetInfo& planet;
  ButtonSlide slide;  // down while opening, up while closing; a second each way
  ScreenCode state = ScreenCode::Stay;
  bool confirmsExit = false;
};
