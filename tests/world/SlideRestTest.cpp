// SPDX-License-Identifier: GPL-3.0-or-later
// The planet screen's buttons and the in-game submenu slide by the frame time: wherever the frames
// fall, at any frame rate or after one long frame, they come to rest at the same place, and the
// submenu goes back up exactly as far as it came down.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "platform/hgeGUI.h"
#include "platform/hgeGUIObject.h"
#include "profiles/UserStore.h"
#include "puzzle/InGameSubmenu.h"
#include "support/SaveBuilder.h"
#include "support/TestSupport.h"
#include "world/PlanetCatalogue.h"
#include "world/PlanetScreen.h"

namespace {

using testing_support::HeadlessEngine;
using testing_support::TempDir;
using testing_support::WriteFile;

const std::string kSave = testing_support::SaveBuilder().Player("Ann").Planet(0, "grass");

// Frame lengths: the first ones as listed, then the last one over and over.
struct Pace {
  const char* name;
  std::vector<float> frames;
};
const Pace kPaces[] = {
    {"60 Hz", {1.0f / 60}},
    {"30 Hz", {1.0f / 30}},
    {"144 Hz", {1.0f / 144}},
    {"24 Hz", {1.0f / 24}},
    {"one long frame near the end", {0.3f, 0.3f, 0.3f, 0.25f, 1.0f / 60}},
    {"a stall at the start", {0.25f, 1.0f / 60}},
};

// One screen on the headless engine over the built game, updated with the frame lengths a test
// chooses; input goes through the engine as in the game.
class SlideWorld {
 public:
  SlideWorld() {
    setenv("MORPA_NO_AUDIO", "1", 1);
    WriteFile(saves / "Save.xml", kSave);
    engine = std::make_unique<HeadlessEngine>(MORPA_GAME_DIR);
    hge = engine->hge;
    data = std::make_unique<GameData>(hge);
    while (!data->Loaded()) data->LoadStep();
    data->Users()->Open(saves.path());
    data->Users()->Profile().SelectPlanet(0, true);
    current = this;
    hge->System_SetState(HGE_FRAMEFUNC, Frame);
  }
  ~SlideWorld() {
    screen.reset();
    data.reset();
    current = nullptr;
  }

  const PlanetInfo& Grass() const { return *data->Planets()->Planet(0); }

  // Runs `seconds` of frames at the pace; the last code the screen answered.
  ScreenCode Run(const Pace& pace, float seconds) {
    float t = 0;
    for (size_t i = 0; t < seconds; ++i) {
      dt = pace.frames[std::min(i, pace.frames.size() - 1)];
      hge->Debug_RunFrame();
      t += dt;
      if (code != ScreenCode::Stay) break;
    }
    return code;
  }
  void Input(const std::string& line) {
    hge->Debug_InjectInput(line.c_str());
    dt = 1.0f / 60;
    hge->Debug_RunFrame();
  }

  TempDir saves;
  std::unique_ptr<HeadlessEngine> engine;
  HGE* hge = nullptr;
  std::unique_ptr<GameData> data;
  std::unique_ptr<Screen> screen;
  float dt = 1.0f / 60;
  ScreenCode code = ScreenCode::Stay;

 private:
  static bool Frame() {
    if (current->screen) current->code = current->screen->Update(current->dt);
    return false;
  }
  static inline SlideWorld* current = nullptr;
};

TEST(SlideRest, ThePlanetButtonsRestInTheirCornersAtAnyFrameRate) {
  struct Rest {
    int button;
    float x, y;
  };
  const Rest rests[] = {{PlanetScreen::WorldButton, 12, 12},
                        {PlanetScreen::MenuButton, 12, 507},
                        {PlanetScreen::PuzzleButton, 707, 507}};
  SlideWorld w;
  for (const Pace& pace : kPaces) {
    SCOPED_TRACE(pace.name);
    w.screen = std::make_unique<PlanetScreen>(w.data.get(), w.hge, w.Grass());
    w.Run(pace, 2);
    for (const Rest& r : rests) {
      hgeGUIObject* button = w.screen->Gui()->GetCtrl(r.button);
      ASSERT_NE(button, nullptr);
      EXPECT_NEAR(button->rect.x1, r.x, 0.01f) << "button " << r.button;
      EXPECT_NEAR(button->rect.y1, r.y, 0.01f) << "button " << r.button;
    }
    w.screen->CloseTree();
    w.screen.reset();
  }
}

TEST(SlideRest, TheSubmenuComesDownToItsPlaceAndGoesBackAsFarAtAnyFrameRate) {
  SlideWorld w;
  for (const Pace& pace : kPaces) {
    SCOPED_TRACE(pace.name);
    auto* menu = new InGameSubmenu(w.data.get(), w.hge, w.Grass());
    w.screen.reset(menu);
    w.code = ScreenCode::Stay;
    w.Run(pace, 2);
    EXPECT_NEAR(menu->PanelY(), 50, 0.01f);
    // Hidden again: nothing is reported until the panel is back where it was made.
    w.Input("key escape");
    EXPECT_EQ(w.Run(pace, 0.9f), ScreenCode::Stay);
    EXPECT_EQ(w.Run(pace, 2), ScreenCode::Close);
    EXPECT_NEAR(menu->PanelY(), -500, 0.01f);
    w.screen.reset();
  }
}

}  // namespace
