/*
 * Runs one loading step a frame behind a progress bar until the game data is complete, then passes
 * updates and drawing to a single top screen, which stays until destruction.
 */
#include "app/Application.h"

#include "app/GameData.h"
#include "app/MainMenuScreen.h"
#include "app/Screen.h"
#include "platform/hgeGUI.h"
#include "platform/hgeSprite.h"
#include "ui/ProgressBar.h"

namespace {

std::unique_ptr<Screen> MakeMainMenu(GameData* data, HGE* hge) {
  return std::make_unique<MainMenuScreen>(data, hge);
}

TopScreenFactory topScreenFactory = MakeMainMenu;

}  // namespace

void SetTopScreenFactory(TopScreenFactory factory) {
  // A null factory restores the main menu, so Update has a function to call either way.
  topScreenFactory = factory ? factory : MakeMainMenu;
}

Application::Application() {
  hge = hgeCreate(HGE_VERSION);
  texLoadBg = hge->Texture_Load("res/gui/bg/LoadBg.png", 0, false);
  texLoadT = hge->Texture_Load("res/gui/buttons/LoadT.png", 0, false);
  texLoadS = hge->Texture_Load("res/gui/buttons/LoadS.png", 0, false);
  texLoadB = hge->Texture_Load("res/gui/buttons/LoadB.png", 0, false);
  loadingBg = std::make_unique<hgeSprite>(texLoadBg, 0, 0, 800, 600);
  loadingGui = std::make_unique<hgeGUI>();
  data = std::make_unique<GameData>(hge);
  loadingGui->AddCtrl(new ProgressBar(100, texLoadT, PlacedRect(200, 534, 400, 90), 0, 35, 0, false,
                                      false, 0, texLoadS, texLoadB));
}

Application::~Application() {
  if (screen) screen->CloseTree();
  screen.reset();
  data.reset();
  loadingGui.reset();
  loadingBg.reset();
  // The sprites and controls using these textures are gone by now; the engine is released last
  // because the frees go through it.
  hge->Texture_Free(texLoadBg);
  hge->Texture_Free(texLoadT);
  hge->Texture_Free(texLoadS);
  hge->Texture_Free(texLoadB);
  hge->Release();
}

int Application::Update(float dt) {
  if (screen) return screen->Update(dt);
  loadingGui->Update(dt);
  // Tested before the step, so the frame that runs the last step still shows the loading screen
  // and the next one makes the top screen.
  if (data->Loaded()) {
    screen = topScreenFactory(data.get(), hge);
  } else {
    int progress = data->LoadStep();
    // The cast is unchecked: id 100 must stay the ProgressBar added in the constructor.
    if (auto* bar = static_cast<ProgressBar*>(loadingGui->GetCtrl(100)))
      bar->SetValue(static_cast<float>(progress));
  }
  return Stay;
}

void Application::Render(float dt) {
  if (screen) {
    screen->Render(dt);
    return;
  }
  // A missing background would leave the splash's last black frame; the bar still shows.
  if (texLoadBg) loadingBg->Render(0, 0);
  loadingGui->Render();
}
