// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HelpScreen.h"

#include <string>

#include "core/GameData.h"
#include "platform/hgeGUI.h"
#include "platform/hgeSprite.h"
#include "ui/HintPicture.h"
#include "ui/PushButton.h"
#include "ui/UiResources.h"

namespace {

constexpr const char* kScript = "res/help.res";
// Control ids: the GUI returns them from its Update, and ShowPage finds the picture by kPage.
constexpr int kPrevious = 5, kNext = 4, kPage = 2, kBack = 3;
constexpr float kPageWidth = 600, kPageHeight = 450;

}  // namespace

HelpScreen::HelpScreen(GameData* d, HGE* h) : Screen(d, h) {
  gui = std::make_unique<hgeGUI>();
  gui->Add<PushButton>(kPrevious, ui::Texture(data, kScript, "texButtonPrew"),
                       PlacedRect(30, 275, 62, 51));
  gui->Add<PushButton>(kNext, ui::Texture(data, kScript, "texButtonNext"),
                       PlacedRect(708, 275, 62, 51));
  gui->Add<HintPicture>(kPage, PlacedRect(100, 75, kPageWidth, kPageHeight), kPageWidth,
                        kPageHeight, ui::Texture(data, kScript, "tex0"), 0, 0, 0);
  gui->Add<PushButton>(kBack, ui::Texture(data, kScript, "texButtonBack"),
                       PlacedRect(330, 545, 140, 45));
  // Left and Right turn the pages, so the focus moves with Tab, Up and Down.
  gui->SetNavMode(HGEGUI_TAB | HGEGUI_CYCLED | HGEGUI_UPDOWN);
  gui->SetFocus(kNext);
  background = ui::Sprite(data, "res.res", "sprPlanetChangeBg");
  MakeSlots(1);
}

HelpScreen::~HelpScreen() = default;

void HelpScreen::ShowPage(int n) {
  page = ((n % kPageCount) + kPageCount) % kPageCount;
  std::string name = "tex" + std::to_string(page);
  if (auto* picture = static_cast<HintPicture*>(gui->GetCtrl(kPage)))
    picture->SetPicture(ui::Texture(data, kScript, name.c_str()), kPageWidth, kPageHeight);
}

ScreenCode HelpScreen::Update(float dt) {
  if (!TakeTurn(0)) return ScreenCode::Stay;
  int id = gui->Update(dt);
  // The page picture reports an id whenever the pointer rests on it, so only a button pressed
  // this frame takes precedence over the keys.
  if (id != kBack && id != kNext && id != kPrevious) {
    if (hge->Input_KeyDown(HGEK_ESCAPE))
      id = kBack;
    else if (hge->Input_KeyDown(HGEK_RIGHT))
      id = kNext;
    else if (hge->Input_KeyDown(HGEK_LEFT))
      id = kPrevious;
  }
  switch (id) {
    case kBack:
      return ScreenCode::Close;
    case kNext:
      ShowPage(page + 1);
      return ScreenCode::Stay;
    case kPrevious:
      ShowPage(page - 1);
      return ScreenCode::Stay;
    default:
      // Including the page picture's own reports.
      return ScreenCode::Stay;
  }
}

void HelpScreen::Render(float) {
  if (!CanRender(0)) return;
  if (background) background->Render(0, 0);
  gui->Render();
}
