#include "ui/MainMenuScreen.h"

#include "app/GameData.h"
#include "platform/hge.h"
#include "platform/hgeGUI.h"
#include "platform/hgeResourceManager.h"

MainMenuScreen::MainMenuScreen(GameData* d, HGE* h) : Screen(d, h) {
  hge->System_Log("Инициализация главного меню");
  slots.resize(8);
  slots[0] = SlotActive;
  gui = new hgeGUI();
  cursorGui = new hgeGUI();
  data->cursorGui = cursorGui;
  if (hgeResourceManager* res = data->Resources("res.res")) background = res->GetSprite("sprMenuMainBg");
  data->ApplyCursor();
  data->ApplyVolumes();
  data->sound.Play("menu.ogg", false);
  hge->System_Log("Главное меню создано");
}

MainMenuScreen::~MainMenuScreen() {
  delete gui;
  delete cursorGui;
}

int MainMenuScreen::Update(float dt) {
  if (!CanUpdate(0)) return Stay;
  gui->Update(dt);
  cursorGui->Update(dt);
  if (hge->Input_KeyDown(HGEK_ESCAPE)) return Quit;
  return Stay;
}

void MainMenuScreen::Render(float) {
  if (CanRender(0)) {
    if (background) background->Render(0, 0);
    else hge->Gfx_Clear(0xFF203040);
    gui->Render();
  }
  cursorGui->Render();
}
