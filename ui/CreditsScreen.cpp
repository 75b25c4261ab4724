// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CreditsScreen.h"

#include "core/GameData.h"
#include "platform/hgeGUI.h"
#include "platform/hgeSprite.h"
#include "ui/PushButton.h"
#include "ui/UiResources.h"

// Shows a background picture with one button and closes on that button or Escape. The constructor
// builds the GUI and makes one slot, the index 0 that Update and Render both ask about before
// doing anything.
CreditsScreen::CreditsScreen(GameData* d, HGE* h) : Screen(d, h) {
  gui = std::make_unique<hgeGUI>();
  gui->Add<PushButton>(2, ui::Texture(data, "res.res", "texButtonBack"),
                       PlacedRect(324, 488, 140, 45));
  gui->SetNavMode(HGEGUI_KEYBOARD);
  gui->SetFocus(2);
  background = ui::Sprite(data, "res.res", "sprMenuCredit");
  MakeSlots(1);
}

CreditsScreen::~CreditsScreen() = default;

ScreenCode CreditsScreen::Update(float dt) {
  if (!TakeTurn(0)) return ScreenCode::Stay;
  // The GUI updates first, even in a frame where Escape is pressed; 2 is the button's id.
  if (gui->Update(dt) == 2 || hge->Input_KeyDown(HGEK_ESCAPE)) return ScreenCode::Close;
  return ScreenCode::Stay;
}

void CreditsScreen::Render(float) {
  if (!CanRender(0)) return;
  if (background) background->Render(0, 0);
  gui->Render();
}
