// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Application.h"
#include "core/GameData.h"
#include "core/Screen.h"
#include "platform/hgeGUI.h"
#include "platform/hgeResourceManager.h"
#include "support/TestSupport.h"
#include "ui/ProgressBar.h"

using testing_support::HeadlessEngine;
using testing_support::MakePng;
using testing_support::WriteFile;

namespace {

class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("MORPA_NO_AUDIO", "1", 1); }
  void TearDown() override { unsetenv("MORPA_NO_AUDIO"); }
};

TEST_F(LoadingTest, WithoutAnAudioDeviceTheStepsCountToThirtySix) {
  HeadlessEngine e;
  MakePng(e.dir / "pic.png", 4, 4, 0xFFFFFFFF);
  WriteFile(e.dir / "res.res", "texture texPic file=pic.png\n");
  GameData data(e.hge);
  std::vector<int> progress;
  // The limit of 100 ends the loop if loading never finishes.
  while (!data.Loaded() && progress.size() < 100) {
    // Twenty steps in, the last value was 32 and the help pages are not there yet; after the loop
    // they are.
    if (progress.size() == 20) {
      EXPECT_EQ(data.Resources("res/help.res"), nullptr);
    }
    progress.push_back(data.LoadStep());
  }
  // The first step already answers 13, and 14 to 36 follow, which makes 24 steps.
  std::vector<int> expected = {13};
  for (int p = 14; p <= 36; ++p) expected.push_back(p);
  EXPECT_EQ(progress, expected);
  EXPECT_NE(data.Puzzle(), nullptr);  // made once, on the step after the sounds
  ASSERT_NE(data.Resources("res.res"), nullptr);
  EXPECT_NE(data.Resources("res.res")->GetTexture("texPic"), 0u);
  EXPECT_NE(data.Resources("res/help.res"), nullptr);
  EXPECT_EQ(data.Resources("nothing.res"), nullptr);
  // Every script but the help pages is precached, and a missing one says so.
  EXPECT_TRUE(e.LoggedLine("common.res - can't load file."));
  EXPECT_TRUE(e.Logged("res/snow_objects_small.res - can't load file."));
  EXPECT_FALSE(e.LoggedLine("res/help.res - can't load file."));
  EXPECT_FALSE(e.LoggedLine("res.res - can't load file."));
}

TEST(Loading, WithAnAudioDeviceTheStepsCountToThirtySeven) {
  // OpenAL's null device stands in for a sound card; missing sound files still count as steps.
  setenv("ALSOFT_DRIVERS", "null", 1);
  // This test does not use the fixture, whose SetUp would turn audio off.
  unsetenv("MORPA_NO_AUDIO");
  HeadlessEngine e;
  GameData data(e.hge);
  std::vector<int> progress;
  while (!data.Loaded() && progress.size() < 100) progress.push_back(data.LoadStep());
  if (!data.Sound().Available()) GTEST_SKIP() << "no OpenAL device could be opened here";
  std::vector<int> expected;
  for (int p = 1; p <= 14; ++p) expected.push_back(p);
  // 14 comes twice, so 1 to 14 and 14 to 37 make 14 + 24 = 38 steps.
  for (int p = 14; p <= 37; ++p) expected.push_back(p);
  EXPECT_EQ(progress, expected);
  EXPECT_EQ(progress.size(), 38u);
}

// Global because the factory makes the screen inside Application; the test sets it to 0 before
// use.
int g_topUpdates = 0;

class TopScreen : public Screen {
 public:
  TopScreen(GameData* d, HGE* h) : Screen(d, h) { MakeSlots(1); }
  ScreenCode Update(float) override {
    if (TakeTurn(0)) ++g_topUpdates;
    return ScreenCode::Stay;
  }
  void Render(float) override {}
};

std::unique_ptr<Screen> MakeTopScreen(GameData* d, HGE* h) {
  return std::make_unique<TopScreen>(d, h);
}

TEST_F(LoadingTest, TheTopScreenComesTheFrameAfterLoadingAndSkipsItsFirstUpdate) {
  HeadlessEngine e;
  g_topUpdates = 0;
  Application app(MakeTopScreen);
  auto* bar = static_cast<ProgressBar*>(app.LoadingGui()->GetCtrl(100));
  ASSERT_NE(bar, nullptr);
  int frames = 0;
  while (!app.Data()->Loaded() && frames < 100) {
    EXPECT_EQ(app.Update(1.0f / 60), ScreenCode::Stay);
    ++frames;
  }
  EXPECT_EQ(frames, 24);
  EXPECT_FLOAT_EQ(bar->GetValue(), 35);  // 36 clamps to the bar's end
  EXPECT_EQ(app.TopScreen(), nullptr);   // the frame that finished loading still shows it
  app.Update(1.0f / 60);
  ASSERT_NE(app.TopScreen(), nullptr);
  EXPECT_EQ(g_topUpdates, 0);
  app.Update(1.0f / 60);
  EXPECT_EQ(g_topUpdates, 0);  // its own first update is skipped
  app.Update(1.0f / 60);
  EXPECT_EQ(g_topUpdates, 1);
  EXPECT_TRUE(e.Logged("LoadBg.png: no such file"));
}

TEST_F(LoadingTest, ABudgetLetsAFrameLoadManyStepsAndTheWaitIsLogged) {
  HeadlessEngine e;
  Application app(MakeTopScreen);
  auto* bar = static_cast<ProgressBar*>(app.LoadingGui()->GetCtrl(100));
  ASSERT_NE(bar, nullptr);
  // No time at all still loads one step each call, as a headless frame does.
  EXPECT_FALSE(app.LoadFor(0));
  EXPECT_FLOAT_EQ(bar->GetValue(), 13);
  EXPECT_FALSE(app.LoadFor(0));
  EXPECT_FLOAT_EQ(bar->GetValue(), 14);
  // A budget longer than the loading takes finishes it in one frame of the loading screen.
  app.SetLoadBudget(60);
  EXPECT_EQ(app.Update(1.0f / 60), ScreenCode::Stay);
  EXPECT_TRUE(app.Data()->Loaded());
  EXPECT_FLOAT_EQ(bar->GetValue(), 35);
  EXPECT_EQ(app.TopScreen(), nullptr);
  EXPECT_TRUE(app.LoadFor(60));  // nothing left to do
  app.Update(1.0f / 60);
  ASSERT_NE(app.TopScreen(), nullptr);
  EXPECT_TRUE(e.Logged("Loading screen: ")) << testing::PrintToString(e.hge->Debug_LogLines());
  EXPECT_TRUE(e.Logged(" over 2 frames ("));
}

}  // namespace
