// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"

#include <chrono>

#include "app/MainMenuScreen.h"
#include "core/GameData.h"
#include "core/Screen.h"
#include "platform/hgeGUI.h"
#include "platform/hgeSprite.h"
#include "ui/ProgressBar.h"

namespace {

// A window's loading screen loads for most of a 60 Hz frame and draws its bar with the rest.
constexpr double kWindowLoadBudget = 0.012;

// Monotonic, so a change of the system clock cannot bend a load budget or the logged times; only
// the difference between two calls means anything.
double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<Screen> MakeMainMenu(GameData* data, HGE* hge) {
  return std::make_unique<MainMenuScreen>(data, hge);
}
}  // namespace

Application::Application(TopScreenFactory topScreen)
    : topScreenFactory(topScreen ? topScreen : MakeMainMenu) {
  texLoadBg = hge->Texture_Load("res/gui/bg/LoadBg.png", 0, false);
  texLoadT = hge->Texture_Load("res/gui/buttons/LoadT.png", 0, false);
  texLoadS = hge->Texture_Load("res/gui/buttons/LoadS.png", 0, false);
  texLoadB = hge->Texture_Load("res/gui/buttons/LoadB.png", 0, false);
  loadingBg = std::make_unique<hgeSprite>(texLoadBg, 0, 0, 800, 600);
  loadingGui = std::make_unique<hgeGUI>();
  data = std::make_unique<GameData>(hge);
  // LoadFor finds this bar again by its id 100 and casts it without a check, so that id must stay
  // a ProgressBar's.
  loadingGui->Add<ProgressBar>(100, texLoadT, PlacedRect(200, 534, 400, 90), 0, 35, 0, false,
                               ProgressBar::Owner::Loading, texLoadS, texLoadB);
  loadBudget = hge->System_GetLaunchOptions().headless ? 0 : kWindowLoadBudget;
}

Application::~Application() {
  if (screen) screen->CloseTree();
  screen.reset();
  data.reset();
  loadingGui.reset();
  loadingBg.reset();
  // The textures go last: the sprite and the bar that draw with them are gone by now.
  hge->Texture_Free(texLoadBg);
  hge->Texture_Free(texLoadT);
  hge->Texture_Free(texLoadS);
  hge->Texture_Free(texLoadB);
}

// The budget is checked after each step, not inside one, so a call can overrun: with 0.012 s and
// steps of 5 ms it stops after the third, at 15 ms. A budget of 0 gives exactly one step.
bool Application::LoadFor(double seconds) {
  if (data->Loaded()) return true;
  double start = Seconds(), now = start;
  int progress = 0;
  do {
    progress = data->LoadStep();
    now = Seconds();
  } while (!data->Loaded() && now - start < seconds);
  loadingWork += now - start;
  if (auto* bar = static_cast<ProgressBar*>(loadingGui->GetCtrl(100)))
    bar->SetValue(static_cast<float>(progress));
  return data->Loaded();
}

ScreenCode Application::Update(float dt) {
  // Once the top screen exists its code is returned as it is, so its Quit reaches the game loop.
  if (screen) return screen->Update(dt);
  if (loadingShownAt < 0) loadingShownAt = Seconds();
  ++loadingFrames;
  loadingGui->Update(dt);
  // Tested before loading, so the frame that runs the last step still shows the bar and the top
  // screen is made on the next call.
  if (data->Loaded()) {
    screen = topScreenFactory(data.get(), hge);
    // Whatever was left after the splashes is what the player waited for.
    hge->System_Log("Loading screen: %.1f ms over %d frames (%.1f ms of loading in all)",
                    (Seconds() - loadingShownAt) * 1000, loadingFrames, loadingWork * 1000);
  } else {
    LoadFor(loadBudget);
  }
  return ScreenCode::Stay;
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
