// SPDX-License-Identifier: GPL-3.0-or-later
// The first-level hints on a headless engine: the fades of each picture, the click that skips to
// the fade-out, the clicks it keeps from the board, and a missing sequence file.
#include <gtest/gtest.h>

#include <string>

#include "../support/TestSupport.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleHint.h"

namespace {

using testing_support::HeadlessEngine;
using testing_support::MakePng;
using testing_support::TempDir;
using testing_support::WriteFile;

class PuzzleHintTest : public ::testing::Test {
 protected:
  PuzzleHintTest() : engine(Folder()) {
    current = this;
    engine.hge->System_SetState(
        HGE_FRAMEFUNC, +[]() {
          current->showing = current->hint.Update(current->engine.hge->Timer_GetDelta());
          return false;
        });
  }
  ~PuzzleHintTest() override { current = nullptr; }

  const std::string& Folder() {
    // Two steps over the board, the second at another place; the first picture is missing.
    WriteFile(dir / "res/xml_data/help_puzzle.xml",
              "<?xml version=\"1.0\"?>\n<Hints>\n"
              "<Hint time_appearance=\"0.5\" time_show=\"2\" time_disappearance=\"0.5\" x=\"200\" "
              "y=\"200\" w=\"400\" h=\"200\">res/hints/one.png</Hint>\n"
              "<Hint time_appearance=\"0.5\" time_show=\"2\" x=\"60\" y=\"380\" w=\"100\" "
              "h=\"50\">res/hints/two.png</Hint>\n</Hints>\n");
    MakePng(dir / "res/hints/one.png", 400, 200, 0xFFFF0000);
    MakePng(dir / "res/hints/two.png", 100, 50, 0xFF00FF00);
    folder = dir.path();
    return folder;
  }

  // Runs frames up to the given time since the start of the sequence.
  void RunTo(float seconds) {
    while (elapsed + 1.0f / 120 < seconds) {
      engine.hge->Debug_RunFrame();
      elapsed += 1.0f / 60;
    }
  }
  void Click(float x, float y) {
    engine.hge->Debug_InjectInput(("click " + std::to_string(x) + " " + std::to_string(y)).c_str());
    RunTo(elapsed + 3.0f / 60);
  }

  TempDir dir;
  std::string folder;
  HeadlessEngine engine;
  PuzzleHint hint;
  bool showing = true;
  float elapsed = 0;
  static PuzzleHintTest* current;
};

PuzzleHintTest* PuzzleHintTest::current = nullptr;

TEST_F(PuzzleHintTest, EachPictureFadesInStaysAndFadesOutThenTheNextStartsClear) {
  hint.Load();
  ASSERT_EQ(hint.steps.size(), 2u);
  EXPECT_EQ(hint.steps[1].disappear, 0);  // missing attributes read as 0
  struct Sample {
    float at;
    int step;
    int alphaLow, alphaHigh;
  };
  const Sample samples[] = {
      {0.25f, 0, 110, 145}, {0.5f, 0, 240, 255}, {1.5f, 0, 255, 255}, {2.5f, 0, 240, 255},
      {2.75f, 0, 110, 145}, {3.05f, 1, 0, 40},   {3.6f, 1, 255, 255},
  };
  for (const Sample& s : samples) {
    RunTo(s.at);
    EXPECT_EQ(hint.current, s.step) << s.at;
    EXPECT_GE(hint.Alpha(), s.alphaLow) << s.at;
    EXPECT_LE(hint.Alpha(), s.alphaHigh) << s.at;
  }
  // A step without a fade-out vanishes when its time is up; after the last the hints are off.
  RunTo(5.6f);
  EXPECT_FALSE(showing);
  EXPECT_FALSE(hint.enabled);
  EXPECT_TRUE(hint.steps.empty());
}

TEST_F(PuzzleHintTest, AClickOnThePictureSkipsToItsFadeOutOnce) {
  hint.Load();
  RunTo(0.2f);
  Click(700, 500);  // outside: nothing
  RunTo(1.0f);
  EXPECT_EQ(hint.Alpha(), 255);
  Click(400, 300);
  // Now fading out, from the start of the fade-out.
  EXPECT_LT(hint.Alpha(), 255);
  EXPECT_GT(hint.Alpha(), 180);
  Click(400, 300);  // a second click does not skip further
  EXPECT_EQ(hint.current, 0);
  RunTo(elapsed + 0.45f);
  EXPECT_EQ(hint.current, 1);
}

TEST_F(PuzzleHintTest, APressOnThePictureIsKeptFromTheBoardAndOthersReachIt) {
  hint.Load();
  RunTo(1.0f);
  FrameInput onPicture;
  onPicture.x = 300, onPicture.y = 250;
  onPicture.leftDown = onPicture.leftHeld = true;
  FrameInput held = onPicture;
  held.leftDown = false;
  held.x = 650;  // dragged off the picture, still the picture's press
  FrameInput released = held;
  released.leftHeld = false;
  released.leftUp = true;
  hint.Shield(onPicture);
  hint.Shield(held);
  hint.Shield(released);
  for (const FrameInput* in : {&onPicture, &held, &released})
    EXPECT_FALSE(in->leftDown || in->leftHeld || in->leftUp);

  FrameInput outside;
  outside.x = 100, outside.y = 500;
  outside.leftDown = outside.leftHeld = true;
  hint.Shield(outside);
  EXPECT_TRUE(outside.leftDown && outside.leftHeld);
}

TEST(PuzzleHintFile, AMissingOrUnusableSequenceTellsThePlayerAndLeavesTheHintsOff) {
  // Missing; and nested deep enough to run the parser out of stack.
  for (bool present : {false, true}) {
    SCOPED_TRACE(present ? "nested too deep" : "missing");
    HeadlessEngine engine;
    if (present)
      testing_support::WriteFile(engine.dir / "res/xml_data/help_puzzle.xml",
                                 testing_support::NestedElements("h", 60000));
    PuzzleHint hint;
    hint.Load();
    EXPECT_FALSE(hint.enabled);
    EXPECT_FALSE(hint.Showing());
    ASSERT_EQ(engine.hge->Debug_MessageBoxes().size(), 1u);
    EXPECT_NE(
        engine.hge->Debug_MessageBoxes()[0].find("Не удалось загрузить xml файл подсказки puzzle"),
        std::string::npos);
    hint.Draw();  // draws nothing, and does not fail
  }
}

}  // namespace
