// SPDX-License-Identifier: GPL-3.0-or-later
// The message box on its own: slides, answers, repeated answers, keys.
#include <gtest/gtest.h>

#include "platform/hgeGUI.h"
#include "ui/MessageBoxScreen.h"
#include "ui/UiHarness.h"

using ui_test::UiWorld;

namespace {

using namespace testing_support::places;

TEST(MessageBox, SlidesInAndAnswersOnlyAfterSlidingOut) {
  UiWorld w;
  auto* box = w.Open<MessageBoxScreen>("texBox13", MessageBoxScreen::YesNoMode);
  w.Seconds(1.1f);
  hgeRect picture, yes, no;
  ASSERT_TRUE(w.Drew("common.res", "texBox13", &picture));
  EXPECT_NEAR(picture.x1, 150, 0.5);
  EXPECT_NEAR(picture.y1, 150, 8);  // give or take the last frame's step
  ASSERT_TRUE(w.Drew("common.res", "texButtonMsgYes", &yes));
  ASSERT_TRUE(w.Drew("common.res", "texButtonMsgNo", &no));
  EXPECT_NEAR(yes.y1, 375, 8);
  EXPECT_NEAR(no.x1, 465, 0.5);
  EXPECT_FALSE(w.Drew("common.res", "texButtonMsgOk"));

  EXPECT_EQ(w.Click(kBoxYes), ScreenCode::Stay);
  // Both slide steps run while it leaves: out in half a second, the answer on the frame after.
  int frames = 0;
  while (w.Frames(1) == ScreenCode::Stay && frames < 200) ++frames;
  EXPECT_EQ(w.code, ScreenCode::Yes);
  EXPECT_NEAR(frames, 29, 2);
  EXPECT_LT(box->Gui()->GetCtrl(1)->rect.y2, 5);  // the picture has left the window
  for (int i = 0; i < 3; ++i) EXPECT_EQ(box->Update(1.0f / 60), ScreenCode::Yes);
}

TEST(MessageBox, ASecondAnswerDuringTheSlideOutReplacesTheFirst) {
  UiWorld w;
  w.Open<MessageBoxScreen>("texBox13", MessageBoxScreen::YesNoMode);
  w.Seconds(1.1f);
  w.Click(kBoxYes);
  w.Frames(3);
  // The buttons have moved up with the box; click the No button where it is now.
  auto* box = static_cast<MessageBoxScreen*>(w.screen.get());
  const hgeRect& no = box->Gui()->GetCtrl(4)->rect;
  EXPECT_EQ(w.Click((no.x1 + no.x2) / 2, (no.y1 + no.y2) / 2), ScreenCode::Stay);
  EXPECT_EQ(w.Seconds(2), ScreenCode::No);
}

TEST(MessageBox, AClickWhileSlidingInAnswersAtOnceAndTheFirstFrameIsSkipped) {
  UiWorld w;
  auto* box = w.Open<MessageBoxScreen>("texBox10", MessageBoxScreen::OkMode);
  // The very first update does nothing, not even the slide.
  hgeRect before = box->Gui()->GetCtrl(2)->rect;
  w.Click(before.x1 + 60, before.y1 + 25);
  w.Frames(1);
  // Half-way in, where the OK button is now.
  w.Seconds(0.4f);
  const hgeRect& ok = box->Gui()->GetCtrl(2)->rect;
  EXPECT_LT(ok.y1, 375 - 100);
  EXPECT_EQ(box->Answer(), ScreenCode::Stay);
  w.Click((ok.x1 + ok.x2) / 2, (ok.y1 + ok.y2) / 2);
  EXPECT_EQ(box->Answer(), ScreenCode::Ok);
  EXPECT_EQ(w.Seconds(1), ScreenCode::Ok);
}

TEST(MessageBox, KeysAnswerAsInAnyDialog) {
  struct Case {
    int mode;
    const char* key;
    ScreenCode answer;
  };
  const Case cases[] = {
      {MessageBoxScreen::YesNoMode, "enter", ScreenCode::Yes},
      {MessageBoxScreen::YesNoMode, "escape", ScreenCode::No},
      {MessageBoxScreen::OkMode, "enter", ScreenCode::Ok},
      {MessageBoxScreen::OkMode, "escape", ScreenCode::Ok},
  };
  for (const Case& c : cases) {
    UiWorld w;
    w.Open<MessageBoxScreen>("texBox13", c.mode);
    w.Frames(30);
    w.Key(c.key);
    EXPECT_EQ(w.Seconds(1), c.answer) << c.key;
  }
  // Enter presses the button the pointer is over.
  UiWorld w;
  w.Open<MessageBoxScreen>("texBox13", MessageBoxScreen::YesNoMode);
  w.Seconds(1.1f);
  w.Input("move 525 400");
  w.Key("enter");
  EXPECT_EQ(w.Seconds(1), ScreenCode::No);
}

TEST(MessageBox, MissingPicturesLeaveAWorkingBoxAndOtherModesHaveNoButtons) {
  UiWorld w("", {"texBox7", "texButtonMsgOk"});
  auto* box = w.Open<MessageBoxScreen>("texBox7", MessageBoxScreen::OkMode);
  w.Seconds(1.1f);
  EXPECT_TRUE(w.hge->Debug_SceneQuads().empty());
  w.Click(kBoxOk);
  EXPECT_EQ(w.Seconds(1), ScreenCode::Ok);
  EXPECT_NE(box->Gui()->GetCtrl(2), nullptr);

  auto* silent = w.Open<MessageBoxScreen>("texBox5", 2);
  EXPECT_EQ(silent->Gui()->GetCtrl(2), nullptr);
  EXPECT_EQ(silent->Gui()->GetCtrl(3), nullptr);
  EXPECT_EQ(silent->Gui()->GetCtrl(4), nullptr);
  w.Seconds(1.1f);
  w.Key("enter");
  w.Key("escape");
  EXPECT_EQ(w.Seconds(1), ScreenCode::Stay);
}

}  // namespace
