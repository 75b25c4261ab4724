// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the game with screens still open: each open screen runs its close step (here one
// that saves, as the planet screen does) while the game data it saves through still lives.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Application.h"
#include "app/GameMain.h"
#include "core/GameData.h"
#include "core/Screen.h"
#include "profiles/UserStore.h"
#include "support/SaveBuilder.h"
#include "support/TestSupport.h"

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// Keeps something in memory while it runs and saves it when it closes.
class SavingChild : public Screen {
 public:
  SavingChild(GameData* d, HGE* h) : Screen(d, h) { MakeSlots(1); }
  ScreenCode Update(float) override {
    if (TakeTurn(0)) ++frames;
    return ScreenCode::Stay;
  }
  void Render(float) override {}
  void OnClose() override {
    data->Users()->Profile().SetScore(1000 + frames);
    data->Users()->Save();
  }
  int frames = 0;
};

// Opens the saving child under a modal one, so the end finds two levels of open screens.
class Top : public Screen {
 public:
  Top(GameData* d, HGE* h) : Screen(d, h) {
    MakeSlots(2);
    OpenChild<SavingChild>(1, SlotHidden);
  }
  ScreenCode Update(float dt) override {
    TakeTurn(0);
    UpdateChild(1, dt);
    return ScreenCode::Stay;
  }
  void Render(float dt) override { RenderChild(1, dt); }
};

TEST(Shutdown, ClosingTheWindowRunsTheCloseStepOfEveryOpenScreenBeforeTheDataGoes) {
  TempDir dir;
  WriteFile(dir / "save/Save.xml", testing_support::SaveBuilder().Listed("Ann"));
  std::string save = dir / "save", log = dir / "log.txt";
  // Splashes and loading take about 480 frames; the window closes a while after the screens
  // are up.
  const char* argv[] = {"morpa",      "--headless", "--seed", "3",
                        "--frames",   "600",        "--data", MORPA_GAME_DIR,
                        "--save-dir", save.c_str(), "--log",  log.c_str()};
  int status = RunGame(
      static_cast<int>(std::size(argv)), argv,
      [](GameData* d, HGE* h) -> std::unique_ptr<Screen> { return std::make_unique<Top>(d, h); });
  ASSERT_EQ(status, 0) << ReadFile(log);
  std::string saved = ReadFile(dir / "save/Save.xml");
  size_t at = saved.find("Score=\"");
  ASSERT_NE(at, std::string::npos) << saved;
  int score = std::stoi(saved.substr(at + 7));
  // The child ran for a while and its last word is on disk.
  EXPECT_GT(score, 1010) << saved;
  EXPECT_LT(score, 1200) << saved;
}

}  // namespace
