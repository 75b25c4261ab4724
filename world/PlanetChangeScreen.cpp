#include "world/PlanetChangeScreen.h"

#include "app/GameData.h"
#include "platform/hgeGUI.h"
#include "platform/hgeSprite.h"
#include "ui/PushButton.h"
#include "ui/UiResources.h"

namespace {

constexpr int kHide = 10;

}  // namespace

PlanetChangeScreen::PlanetChangeScreen(GameData* d, HGE* h) : Screen(d, h) {
  gui = std::make_unique<hgeGUI>();
  gui->AddCtrl(new PushButton(kHide, ui::Texture(data, "res.res", "texButtonHide"),
                              PlacedRect(12, 12, 80, 80)));
  background = ui::Sprite(data, "res.res", "sprPlanetChangeBg");
  MakeSlots(1);
}

PlanetChangeScreen::~PlanetChangeScreen() {}

int PlanetChangeScreen::Update(float dt) {
  if (!TakeTurn(0)) return Stay;
  if (gui->Update(dt) == kHide || hge->Input_KeyDown(HGEK_ESCAPE)) return Close;
  return Stay;
}

void PlanetChangeScreen::Render(float) {
  if (!CanRender(0)) return;
  if (background) background->Render(0, 0);
  gui->Render();
}
