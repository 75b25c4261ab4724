// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/Splash.h"
#include "platform/hgeSprite.h"
#include "support/TestSupport.h"

using testing_support::HeadlessEngine;
using testing_support::MakePng;
using testing_support::WriteFile;

namespace {

class SplashTest : public ::testing::Test {
 protected:
  static uint32_t Grey(const SplashSequence& splash) {
    return splash.Sprite() ? splash.Sprite()->GetColor() & 0xFF : 0xFFFF;
  }
};

TEST_F(SplashTest, FadesInShowsFadesOutAndMovesOn) {
  HeadlessEngine e;
  SplashSequence splash;
  MakePng(e.dir / "res/splashes/one.png", 100, 50, 0xFFFF0000);
  MakePng(e.dir / "res/splashes/two.png", 40, 30, 0xFF00FF00);
  WriteFile(e.dir / "res/splashes/splashes.xml",
            "<?xml version=\"1.0\"?>\n<S>\n"
            "  <a time_appearance=\"1\" time_show=\"2\" "
            "time_disappearance=\"1\">res/splashes/one.png</a>\n"
            "  <b time_appearance=\"1\">res/splashes/missing.png</b>\n"
            "  <c time_show=\"1\"/>\n"
            "  <d time_show=\"0.5\" time_disappearance=\"0\">res/splashes/two.png</d>\n"
            "</S>\n");
  splash.Start();
  // The missing picture and the element without text are skipped.
  ASSERT_EQ(splash.Entries().size(), 2u);
  ASSERT_NE(splash.Sprite(), nullptr);
  EXPECT_FLOAT_EQ(splash.Sprite()->GetWidth(), 100);
  HTEXTURE first = splash.Entries()[0].texture, second = splash.Entries()[1].texture;

  struct Step {
    float dt;
    int result;
    uint32_t grey;
  };
  const Step steps[] = {
      {0.25f, 1, 63},   // a quarter into the fade-in
      {0.25f, 1, 127},  // half
      {0.75f, 1, 255},  // showing
      {1.75f, 1, 255},  // 3.0: the fade-out starts at full brightness
      {0.5f, 1, 127},   // half way out
      {0.5f, 1, 0},     // 4.0: over; this frame moves to the next picture and draws black
      {0.25f, 1, 255},  // the second one has no fade-in
      {0.2f, 1, 255},  {0.1f, 1, 0},  // no fade-out: straight to black, and past the last picture
      {0.01f, 0, 0},                  // the sequence is over
  };
  for (const Step& s : steps) {
    int result = splash.Update(s.dt);
    EXPECT_EQ(result, s.result);
    if (s.result) {
      EXPECT_EQ(Grey(splash), s.grey);
    }
  }
  EXPECT_FALSE(splash.Active());
  EXPECT_FLOAT_EQ(splash.Sprite()->GetWidth(), 40);  // took the second picture's size
  EXPECT_EQ(e.hge->Texture_GetWidth(first), 0);      // textures freed
  EXPECT_EQ(e.hge->Texture_GetWidth(second), 0);
}

TEST_F(SplashTest, ALongFrameJumpsIntoALaterPhase) {
  HeadlessEngine e;
  SplashSequence splash;
  MakePng(e.dir / "one.png", 8, 8, 0xFFFFFFFF);
  WriteFile(e.dir / "res/splashes/splashes.xml",
            "<r><s time_appearance=\"1\" time_show=\"1\" time_disappearance=\"2\">one.png</s></r>");
  splash.Start();
  EXPECT_EQ(splash.Update(2.5f), 1);
  EXPECT_EQ(Grey(splash), 191u);  // a quarter into the fade-out
}

TEST_F(SplashTest, MissingOrBrokenListShowsTheBoxAndEndsAtOnce) {
  const std::string deep = "<S>" + testing_support::NestedElements("s", 60000) + "</S>";
  const char* const contents[] = {"", "<broken", deep.c_str(), nullptr};
  for (const char* content : contents) {
    HeadlessEngine e;
    SplashSequence splash;
    if (content)
      WriteFile(e.dir / "res/splashes/splashes.xml", content);
    else
      std::filesystem::create_directories(e.dir / "res/splashes/splashes.xml");  // a folder
    splash.Start();
    ASSERT_EQ(e.hge->Debug_MessageBoxes().size(), 1u);
    EXPECT_EQ(e.hge->Debug_MessageBoxes()[0], "Ошибка!: Не удалось загрузить xml файл сплэшей");
    EXPECT_EQ(splash.Sprite(), nullptr);
    EXPECT_EQ(splash.Update(0.016f), 0);
    EXPECT_FALSE(splash.Active());
  }
}

TEST_F(SplashTest, StandsStillOnlyBetweenAPicturesFades) {
  HeadlessEngine e;
  SplashSequence splash;
  MakePng(e.dir / "res/splashes/one.png", 100, 50, 0xFFFF0000);
  WriteFile(e.dir / "res/splashes/splashes.xml",
            "<?xml version=\"1.0\"?>\n<S><a time_appearance=\"1\" time_show=\"2\" "
            "time_disappearance=\"1\">res/splashes/one.png</a></S>\n");
  EXPECT_FALSE(splash.Steady());  // nothing started
  splash.Start();
  struct Step {
    float dt;
    bool steady;
  };
  const Step steps[] = {
      {0.5f, false},  // fading in
      {0.6f, true},   // 1.1: shown
      {1.8f, true},   // 2.9: still shown
      {0.2f, false},  // 3.1: fading out
      {1.0f, false},  // over
      {0.1f, false},
  };
  for (const Step& s : steps) {
    splash.Update(s.dt);
    EXPECT_EQ(splash.Steady(), s.steady);
  }
  EXPECT_FALSE(splash.Active());
}

TEST_F(SplashTest, ASkippedPictureFadesOutAsSkippingAndTheNextOneDoesNot) {
  HeadlessEngine e;
  SplashSequence splash;
  MakePng(e.dir / "res/splashes/one.png", 100, 50, 0xFFFF0000);
  WriteFile(e.dir / "res/splashes/splashes.xml",
            "<?xml version=\"1.0\"?>\n<S><a time_appearance=\"1\" time_show=\"2\" "
            "time_disappearance=\"1\">res/splashes/one.png</a><b time_appearance=\"1\" "
            "time_show=\"2\" time_disappearance=\"1\">res/splashes/one.png</b></S>\n");
  splash.Start();
  splash.Update(0.5f);
  EXPECT_FALSE(splash.Skipping());
  ASSERT_TRUE(e.hge->Debug_InjectInput("key escape"));
  e.hge->Debug_RunFrame();  // the frame that sees the key go down
  splash.Update(0.01f);     // half faded in: out from there, in half the fade
  EXPECT_TRUE(splash.Skipping());
  EXPECT_FALSE(splash.Steady());
  e.hge->Debug_RunFrame();  // the key is no longer new
  splash.Update(0.3f);
  EXPECT_TRUE(splash.Skipping());
  splash.Update(0.3f);  // over: the next picture starts
  EXPECT_FALSE(splash.Skipping());
  splash.Update(1.5f);
  EXPECT_TRUE(splash.Steady());
  EXPECT_FALSE(splash.Skipping());
}

}  // namespace
