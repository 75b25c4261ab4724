// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/InGameSubmenu.h"

#include "core/GameData.h"
#include "platform/Log.h"
#include "platform/hgeGUI.h"
#include "ui/MessageBoxScreen.h"
#include "ui/OptionsScreen.h"
#include "ui/PushButton.h"
#include "ui/StaticImage.h"
#include "ui/UiResources.h"
#include "world/PlanetCatalogue.h"

namespace {

// The controls start this far above their places and come down with the panel.
constexpr float kStartOffset = 500;
// Pixels per second on the way down, for a second.
constexpr float kSlideSpeedX = 0, kSlideSpeedY = 550;

struct ButtonSpec {
  int id;
  const char* texture;
};
// The order here is the order on screen, top to bottom, 84 units apart; the ids play no part in
// it.
constexpr ButtonSpec kButtons[] = {
    {InGameSubmenu::OptionsButton, "texButtonOption"},
    {InGameSubmenu::HideButton, "texButtonHide"},
    {InGameSubmenu::ToPlanetButton, "texButtonToPlanet"},
    {InGameSubmenu::ExitButton, "texButtonExit"},
};

}  // namespace

InGameSubmenu::InGameSubmenu(GameData* d, HGE* h, const PlanetInfo& p) : Screen(d, h), planet(p) {
  Log("Инициализация объекта подменю");
  gui = std::make_unique<hgeGUI>();
  const char* script = planet.resGui.c_str();
  gui->Add<StaticImage>(Panel, 267, -kStartOffset, ui::Texture(data, script, "texSubMenu"));
  float y = 102 - kStartOffset;
  for (const ButtonSpec& b : kButtons) {
    gui->Add<PushButton>(b.id, ui::Texture(data, script, b.texture), PlacedRect(334, y, 132, 51));
    y += 84;
  }
  gui->SetNavMode(HGEGUI_KEYBOARD);
  gui->SetFocus(HideButton);  // back to the game
  slide.velocity[0] = kSlideSpeedX;
  slide.velocity[1] = kSlideSpeedY;
  MakeSlots(3);
  Log("Объект подменю создан");
}

InGameSubmenu::~InGameSubmenu() = default;

float InGameSubmenu::PanelY() const {
  hgeGUIObject* panel = gui->GetCtrl(Panel);
  return panel ? panel->rect.y1 : 0;
}

void InGameSubmenu::StartClosing(ScreenCode answer) {
  state = answer;
  // The way up is as long as the way down was, so a menu closed while still coming down does not
  // keep the player waiting behind an empty screen.
  slide.Toggle(false);
}

bool InGameSubmenu::StepSlide(float dt) {
  float dx = 0, dy = 0;
  if (!slide.Step(dt, dx, dy)) return false;
  gui->Move(dx, dy);
  return true;
}

ScreenCode InGameSubmenu::Update(float dt) {
  if (state != ScreenCode::Stay) return StepSlide(dt) ? ScreenCode::Stay : state;

  if (TakeTurn(Self)) {
    StepSlide(dt);
    int id = gui->Update(dt);
    if (hge->Input_KeyDown(HGEK_ESCAPE)) id = HideButton;
    switch (id) {
      case OptionsButton:
        // The options take the whole window; the panel waits behind them.
        OpenChild<OptionsScreen>(Options, SlotHidden);
        break;
      case ExitButton:
        OpenChild<MessageBoxScreen>(Confirm, SlotShown, "texBox13", MessageBoxScreen::YesNoMode)
            .StartOnNo();
        confirmsExit = true;
        break;
      case ToPlanetButton:
        OpenChild<MessageBoxScreen>(Confirm, SlotShown, "texBox12", MessageBoxScreen::YesNoMode);
        confirmsExit = false;
        break;
      case HideButton:
        StartClosing(ScreenCode::Close);
        return ScreenCode::Stay;
      default:
        break;
    }
  }

  UpdateChildren(dt, {Options, Confirm});
  return ScreenCode::Stay;
}

ScreenCode InGameSubmenu::FollowChild(int slot, ScreenCode code) {
  if (slot == Options) {
    if (code == ScreenCode::Close) CloseChild(Options);
  } else if (code == ScreenCode::Yes) {
    CloseChild(Confirm);
    StartClosing(confirmsExit ? ScreenCode::Quit : ScreenCode::ToPlanet);
  } else if (code == ScreenCode::No) {
    CloseChild(Confirm);
  }
  // What the player chose is answered once the panel has slid away.
  return ScreenCode::Stay;
}

void InGameSubmenu::Render(float dt) {
  if (CanRender(Self)) gui->Render();
  RenderChild(Options, dt);
  RenderChild(Confirm, dt);
}
