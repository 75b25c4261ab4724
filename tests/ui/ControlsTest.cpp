// SPDX-License-Identifier: GPL-3.0-or-later
// The eight controls inside a real hgeGUI on a headless engine, driven by injected input.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/hge.h"
#include "platform/hgeFont.h"
#include "platform/hgeGUI.h"
#include "support/TestSupport.h"
#include "ui/CheckBox.h"
#include "ui/HintPicture.h"
#include "ui/ListBox.h"
#include "ui/ProgressBar.h"
#include "ui/PushButton.h"
#include "ui/Slider.h"
#include "ui/StaticImage.h"
#include "ui/TextEntry.h"
#include "ui/UiTestGame.h"

using testing_support::HeadlessEngine;
using testing_support::MakePng;

namespace {

// Each test gets a new engine, GUI and set of textures. A test adds controls and then calls Frame,
// which queues input lines and runs one engine frame; the engine calls back into FrameFunc and
// RenderFunc, which update and draw `gui` through `current`. Tests then check the reported id, the
// control's own fields, or the quads the engine recorded for the scene. The derived fixtures
// further down add a font, a list and keyboard navigation on top, so their SetUp and TearDown must
// call the ones here.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine takes plain function pointers with no room for an object, so the fixture must be
    // reachable through `current` before the first frame runs.
    current = this;
    hge->System_SetState(HGE_FRAMEFUNC, FrameFunc);
    hge->System_SetState(HGE_RENDERFUNC, RenderFunc);
  }
  void TearDown() override {
    // Controls go before the textures they draw with, and both go while the engine still runs:
    // `engine` is a member and outlives TearDown.
    gui.reset();
    for (HTEXTURE t : textures) hge->Texture_Free(t);
    current = nullptr;
  }

  HTEXTURE Texture(int w, int h, uint32_t argb = 0xFFFFFFFF) {
    // The count of textures made so far names the file (t0.png, t1.png and so on), so two pictures
    // in one test never share a path.
    std::string path = engine.dir / ("t" + std::to_string(textures.size()) + ".png");
    MakePng(path, w, h, argb);
    HTEXTURE t = hge->Texture_Load(path.c_str());
    textures.push_back(t);
    return t;
  }
  template <class C>
  C* Add(C* control) {
    // The GUI owns the control from here on. The raw pointer handed back is good only until `gui`
    // is reset or replaced, so a test that makes a second GUI must drop its old pointers.
    gui->AddCtrl(std::unique_ptr<C>(control));
    return control;
  }

  // One frame with these input lines; the id the GUI reported in it.
  int Frame(std::vector<std::string> lines = {}) {
    // Lines are queued before the frame runs, and in the order given, so a move and a press in one
    // call act as a press at the new place.
    for (const std::string& l : lines) hge->Debug_InjectInput(l.c_str());
    hge->Debug_RunFrame();
    return reported;
  }
  static std::string Move(float x, float y) {
    // std::to_string writes a float with six decimals, so Move(150, 120) gives "move 150.000000
    // 120.000000".
    return "move " + std::to_string(x) + " " + std::to_string(y);
  }
  // Every id reported over n frames.
  std::vector<int> Ids(int n) {
    std::vector<int> ids;
    for (int i = 0; i < n; ++i)
      if (int id = Frame()) ids.push_back(id);
    return ids;
  }

  const hgeQuad* QuadOf(HTEXTURE t) const {
    // Gives the first quad drawn with the texture; nullptr means the recorded scene has none,
    // which is how tests check that something was not drawn.
    for (const hgeQuad& q : hge->Debug_SceneQuads())
      if (q.tex == t) return &q;
    return nullptr;
  }

  // Order matters here: `hge` is read from `engine`, and the GUI is made once the engine exists.
  // Destruction runs the other way round, the engine last.
  HeadlessEngine engine;
  HGE* hge = engine.hge;
  std::unique_ptr<hgeGUI> gui = std::make_unique<hgeGUI>();
  std::vector<HTEXTURE> textures;
  // What the GUI's Update answered in the latest frame, 0 for nothing. Each frame overwrites it,
  // so an id must be read before the next one runs.
  int reported = 0;

 private:
  static bool FrameFunc() {
    // The step is always a sixtieth of a second whatever the real clock says, so tests can count
    // fades and blinks in frames.
    current->reported = current->gui->Update(1.0f / 60);
    // False tells the engine to carry on; true would ask it to leave its loop.
    return false;
  }
  static bool RenderFunc() {
    current->hge->Gfx_BeginScene(0);
    current->gui->Render();
    current->hge->Gfx_EndScene();
    return false;
  }
  // One slot is enough because the tests of one program run one after another.
  static inline ControlsTest* current = nullptr;
};

TEST_F(ControlsTest, PushButtonReportsOnThePressAndShowsItsThreePictures) {
  // The strip is three pictures of 100 pixels side by side. PlacedRect takes a corner and a size,
  // so the right edge is 100 + 100 = 200 and the bottom 100 + 40 = 140.
  auto* b = Add(new PushButton(7, Texture(300, 40), PlacedRect(100, 100, 100, 40)));
  EXPECT_EQ(b->rect.x2, 200);
  EXPECT_EQ(b->rect.y2, 140);
  EXPECT_EQ(Frame({Move(150, 120)}), 0);
  EXPECT_EQ(b->GetFrame(), PushButton::Hovered);
  EXPECT_EQ(gui->GetFocus(), 7);  // hovering takes the focus
  EXPECT_EQ(Frame({"press left"}), 7);
  EXPECT_EQ(b->GetFrame(), PushButton::Pressed);
  EXPECT_EQ(Frame({"release left"}), 0);  // the release over it says nothing
  EXPECT_EQ(b->GetFrame(), PushButton::Normal);
  Frame({Move(10, 10)});
  EXPECT_EQ(b->GetFrame(), PushButton::Normal);
  // Pressed elsewhere and released over it: nothing.
  Frame({"press left"});
  EXPECT_EQ(Frame({Move(150, 120), "release left"}), 0);
}

TEST_F(ControlsTest, PushButtonFollowsTheGuiWhenItMovesAndDrawsNothingWithoutAPicture) {
  HTEXTURE strip = Texture(300, 40);
  Add(new PushButton(1, strip, PlacedRect(100, 100, 100, 40)));
  Add(new PushButton(2, 0, PlacedRect(300, 100, 100, 40)));
  // Moves the controls already added: the first button's top goes from 100 to 150 and its bottom
  // from 140 to 190. Corner v[0] is the top left and v[2] the bottom right.
  gui->Move(0, 50);
  Frame();
  const hgeQuad* q = QuadOf(strip);
  ASSERT_NE(q, nullptr);
  EXPECT_FLOAT_EQ(q->v[0].x, 100);
  EXPECT_FLOAT_EQ(q->v[0].y, 150);
  EXPECT_FLOAT_EQ(q->v[2].x, 200);
  EXPECT_FLOAT_EQ(q->v[2].y, 190);
  EXPECT_EQ(hge->Debug_SceneQuads().size(), 1u);        // the button without a picture drew nothing
  // The height 170 lies inside the button only after the move (150 to 190), so this also shows
  // that hit testing follows the shift, not just the drawing.
  EXPECT_EQ(Frame({Move(350, 170), "press left"}), 2);  // but it still works
}

TEST_F(ControlsTest, PushButtonTakesAnotherStripWithItsOwnWidth) {
  auto* b = Add(new PushButton(1, Texture(300, 40), PlacedRect(0, 0, 100, 40)));
  // Six pictures in two rows of three: the strip is as wide as the picture, so frame 2 stays in
  // the first row.
  HTEXTURE wide = Texture(300, 80);
  // The pressed picture is frame 2, so it starts at 2 * 100 = 200 of the strip's 300 pixels. One
  // row is 40 of 80 pixels high, hence a bottom edge at 0.5.
  b->SetTexture(wide);
  Frame({Move(50, 20), "press left"});
  const hgeQuad* q = QuadOf(wide);
  ASSERT_NE(q, nullptr);
  EXPECT_NEAR(q->v[0].tx, 200.0f / 300, 1e-4);
  EXPECT_NEAR(q->v[0].ty, 0, 1e-4);
  EXPECT_NEAR(q->v[2].ty, 0.5f, 1e-4);
}

TEST_F(ControlsTest, EnterAndSpacePressOnlyTheButtonThePointerIsOver) {
  auto* b = Add(new PushButton(4, Texture(300, 40), PlacedRect(100, 100, 100, 40)));
  Frame({Move(150, 120)});
  EXPECT_EQ(Frame({"key enter"}), 4);
  // An injected key is down for one frame; the empty frame lets it come up, and the button return
  // to its normal picture, before the next key.
  Frame();
  EXPECT_EQ(b->GetFrame(), PushButton::Normal);
  EXPECT_EQ(Frame({"key space"}), 4);
  Frame();
  EXPECT_EQ(Frame({"key a"}), 0);
  Frame();
  // The pointer left: the button keeps the focus but no key presses it.
  Frame({Move(400, 400)});
  EXPECT_EQ(gui->GetFocus(), 4);
  EXPECT_EQ(Frame({"key enter"}), 0);
}

TEST_F(ControlsTest, StaticImageShowsItsWholeTextureAndNeverReports) {
  HTEXTURE t = Texture(50, 30);
  // No size is given: the rectangle comes from the texture, 20 + 50 = 70 across and 40 + 30 = 70
  // down.
  auto* image = Add(new StaticImage(9, 20, 40, t));
  EXPECT_EQ(image->rect.x2, 70);
  EXPECT_EQ(image->rect.y2, 70);
  EXPECT_EQ(Frame({Move(30, 50), "press left"}), 0);
  EXPECT_EQ(Frame({"release left"}), 0);
  const hgeQuad* q = QuadOf(t);
  ASSERT_NE(q, nullptr);
  EXPECT_FLOAT_EQ(q->v[0].x, 20);
  EXPECT_FLOAT_EQ(q->v[2].y, 70);
}

TEST_F(ControlsTest, HintFadesInWhileOverAndOutAfterLeaving) {
  HTEXTURE hint = Texture(40, 20);
  auto* p =
      Add(new HintPicture(7, PlacedRect(100, 100, 80, 60), 80, 60, Texture(80, 60), hint, 3, -2));
  Frame({Move(10, 10)});
  EXPECT_EQ(p->hintColor, 0u);  // invisible until the pointer comes
  const hgeQuad* q = QuadOf(hint);
  ASSERT_NE(q, nullptr);  // drawn all the same
  // The hint is centred over the picture and then shifted by its own offset: 100 + 80 / 2 - 40 / 2
  // + 3 = 123. It sits above with a gap of 5: 100 - 20 - 5 - 2 = 73.
  EXPECT_FLOAT_EQ(q->v[0].x, 100 + 40 - 20 + 3);
  EXPECT_FLOAT_EQ(q->v[0].y, 100 - 20 - 5 - 2);

  // The fade is read before its clock moves: k frames after entering it shows (k - 1) frames.
  auto alpha = [&] { return static_cast<float>(p->hintColor >> 24); };
  Frame({Move(110, 110)});
  for (int i = 0; i < 16; ++i) Frame();
  // Fading in takes half a second, so 15 frames give 255 * 0.25 / 0.5 = 127.5; the tolerance
  // covers rounding to a whole alpha.
  EXPECT_NEAR(alpha(), 255 * (15.0f / 60) / 0.5f, 1.5f);
  // Only the alpha byte moves; the colour under it stays white.
  EXPECT_EQ(p->hintColor & 0xFFFFFF, 0xFFFFFFu);
  // That makes 45 frames, or 0.75 s, past the half second: the alpha must stop at 255 and not
  // wrap.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(alpha(), 255);

  Frame({Move(10, 10)});
  for (int i = 0; i < 8; ++i) Frame();
  // Fading out is twice as fast, a quarter of a second: after 7 frames 0.133 s of it are left,
  // which gives an alpha of about 136. Ten frames more pass the end, and it must rest at 0.
  EXPECT_NEAR(alpha(), 255 * (0.25f - 7.0f / 60) / 0.25f, 1.5f);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(p->hintColor >> 24, 0u);
}

TEST_F(ControlsTest, HintPictureReportsPressesAndWhereThePointerRests) {
  // The rectangle runs from 100 to 400 both ways, while the resting point is taken from the
  // picture's corner: (110, 110) becomes (10, 10), outside, and (250, 250) becomes (150, 150),
  // inside.
  Add(new HintPicture(5, PlacedRect(100, 100, 300, 300), 300, 300, Texture(30, 30), 0, 0, 0));
  // Resting near its top-left corner: relative (10, 10) lies outside the window rectangle.
  EXPECT_EQ(Frame({Move(110, 110)}), 0);
  EXPECT_EQ(Frame({"press left"}), 5);
  Frame({"release left"});
  // Farther in, the relative point falls inside the window rectangle: it reports by itself.
  EXPECT_EQ(Frame({Move(250, 250)}), 5);
}

TEST_F(ControlsTest, HintPictureTakesANewPicture) {
  auto* p =
      Add(new HintPicture(2, PlacedRect(0, 0, 600, 450), 600, 450, Texture(600, 450), 0, 0, 0));
  HTEXTURE page = Texture(1024, 512);
  // The size shown is passed separately because the texture is larger than the page: only 600 of
  // 1024 pixels across and 450 of 512 down may be drawn.
  p->SetPicture(page, 600, 450);
  Frame();
  const hgeQuad* q = QuadOf(page);
  ASSERT_NE(q, nullptr);
  EXPECT_FLOAT_EQ(q->v[2].x, 600);
  EXPECT_NEAR(q->v[2].tx, 600.0f / 1024, 1e-4);
  EXPECT_NEAR(q->v[2].ty, 450.0f / 512, 1e-4);
}

TEST_F(ControlsTest, SliderFollowsTheDragClampsAndReportsOnTheReleaseOverIt) {
  HTEXTURE knob = Texture(16, 24);
  auto* s = Add(new Slider(2, Texture(148, 14), knob, PlacedRect(329, 282, 148, 14), 0, 1, 0.5f));
  // The knob's left edge travels the track less the knob's own width, 148 - 16 = 132 pixels, so
  // half way is 329 + 66 = 395.
  EXPECT_FLOAT_EQ(s->knobX, 329 + 0.5f * (148 - 16));
  // The value, unlike the knob, is measured over the whole track: 37 of 148 pixels is 0.25. The
  // press sets it at once but reports nothing.
  EXPECT_EQ(Frame({Move(329 + 37, 288), "press left"}), 0);
  EXPECT_FLOAT_EQ(s->GetValue(), 0.25f);
  struct Step {
    float x;
    float value;
  };
  // The drag goes on outside the track and clamps at its ends.
  for (Step st : {Step{329 + 111, 0.75f}, Step{700, 1.0f}, Step{0, 0.0f}, Step{329, 0.0f}}) {
    // The height 400 is well below the track, which ends at 296: once begun, the drag follows x
    // alone. For example 329 + 111 gives 111 / 148 = 0.75.
    EXPECT_EQ(Frame({Move(st.x, 400)}), 0);
    EXPECT_FLOAT_EQ(s->GetValue(), st.value) << st.x;
  }
  // Let go away from it: the drag ends, nothing is reported.
  EXPECT_EQ(Frame({"release left"}), 0);
  EXPECT_FALSE(s->dragging);
  // The pointer is back over the track with no button held, so the value must stay where the drag
  // left it; the press that follows sets it to 74 / 148 = 0.5.
  Frame({Move(329 + 74, 288)});
  EXPECT_FLOAT_EQ(s->GetValue(), 0.0f);
  EXPECT_EQ(Frame({"press left"}), 0);
  EXPECT_EQ(Frame({"release left"}), 2);
  EXPECT_FLOAT_EQ(s->GetValue(), 0.5f);
  const hgeQuad* q = QuadOf(knob);
  ASSERT_NE(q, nullptr);
  EXPECT_FLOAT_EQ(q->v[0].x, 329 + 0.5f * (148 - 16));
  // The knob is taller than the track and centred on it: 282 + (14 - 24) / 2 = 277.
  EXPECT_FLOAT_EQ(q->v[0].y, 277);
}

TEST_F(ControlsTest, CheckBoxFlipsOnThePressAndReportsOnTheRelease) {
  // Flipping belongs to the press and reporting to the release, each judged by where the pointer
  // is at that moment. The middle case therefore reports an id although the tick has not changed.
  struct Case {
    const char* what;
    float pressX, releaseX;
    bool flips;
    bool reports;
  };
  const Case cases[] = {
      {"press and release on it", 310, 315, true, true},
      {"press outside, release on it", 200, 315, false, true},
      {"press on it, release outside", 310, 200, true, false},
  };
  for (const Case& c : cases) {
    // A new GUI for each case, so the box starts unticked and id 4 is not added twice.
    gui = std::make_unique<hgeGUI>();
    auto* box = Add(new CheckBox(4, Texture(20, 33), PlacedRect(306, 138, 20, 33), 20, 33, false));
    Frame({Move(c.pressX, 150)});
    EXPECT_EQ(Frame({"press left"}), 0) << c.what;
    EXPECT_EQ(box->ticked, c.flips) << c.what;
    EXPECT_EQ(Frame({Move(c.releaseX, 150), "release left"}), c.reports ? 4 : 0) << c.what;
    EXPECT_EQ(box->ticked, c.flips) << c.what;
    Frame();
  }
}

TEST_F(ControlsTest, CheckBoxDrawsOnlyItsTick) {
  HTEXTURE tick = Texture(20, 33);
  auto* box = Add(new CheckBox(5, tick, PlacedRect(306, 192, 20, 33), 20, 33, false));
  Frame();
  EXPECT_EQ(QuadOf(tick), nullptr);
  box->ticked = true;
  Frame();
  ASSERT_NE(QuadOf(tick), nullptr);
  // The bottom edge is the placement's 192 plus the picture's height of 33.
  EXPECT_FLOAT_EQ(QuadOf(tick)->v[2].y, 225);
}

class TextEntryTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    font = std::make_unique<hgeFont>(ui_test::FontFile().c_str(), hgeFontStyle{20});
    // A fatal failure here keeps the test body from running, so the tests may use the font without
    // checking it.
    ASSERT_TRUE(font->IsValid());
  }
  void TearDown() override {
    // The base goes first because it destroys the GUI, whose controls hold a bare pointer to the
    // font; only then may the font be released.
    ControlsTest::TearDown();
    font.reset();
  }
  // Keys straight to the control, as the GUI hands them over.
  void Keys(TextEntry* e, std::initializer_list<std::pair<int, int>> keys) {
    // False means the key gives the GUI nothing to report, whether or not the character was taken.
    for (auto [key, chr] : keys) EXPECT_FALSE(e->KeyClick(key, chr));
  }
  std::unique_ptr<hgeFont> font;
};

TEST_F(TextEntryTest, TakesOnlyLettersDigitsAndUnderscore) {
  auto* e = Add(new TextEntry(font.get(), 306, 272, 2000));
  gui->SetFocus(TextEntry::kId);
  Frame({"type Ab_9 x.y-Z"});
  // Injected text arrives over several frames. Twenty are ample for these ten characters, of which
  // seven are kept.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(e->text, "Ab_9xyZ");
  Keys(e, {{0, 0x0416}, {0, 0xE9}, {HGEK_SPACE, ' '}, {0, 0}});  // Cyrillic, Latin-1, space, none
  EXPECT_EQ(e->text, "Ab_9xyZ");
  EXPECT_EQ(e->cursor, 7);
}

TEST_F(TextEntryTest, StopsAtSixtyThreeCharactersAndAtTheFieldsWidth) {
  // So wide that seventy letters i never fill it: only the limit of 63 characters can stop them.
  auto* wide = Add(new TextEntry(font.get(), 0, 0, 5000));
  for (int i = 0; i < 70; ++i) wide->KeyClick(HGEK_I, 'i');
  EXPECT_EQ(wide->text.size(), 63u);

  gui = std::make_unique<hgeGUI>();  // ids are unique within one GUI
  auto* narrow = Add(new TextEntry(font.get(), 306, 272, 200));
  EXPECT_FLOAT_EQ(narrow->rect.x2 - narrow->rect.x1, 206);
  for (int i = 0; i < 63; ++i) narrow->KeyClick(HGEK_W, 'W');
  EXPECT_GT(narrow->text.size(), 3u);
  EXPECT_LT(narrow->text.size(), 63u);
  // The text may take 186 pixels of the 200 asked for. The two checks pin the limit from both
  // sides: what is there fits, and one W more would not.
  EXPECT_LE(font->GetStringWidth(narrow->text.c_str()), 186);
  EXPECT_GT(font->GetStringWidth((narrow->text + "W").c_str()), 186);
  EXPECT_EQ(narrow->cursor, static_cast<int>(narrow->text.size()));
  // A narrower letter may still fit where a W did not.
  std::string before = narrow->text;
  narrow->KeyClick(HGEK_W, 'W');
  EXPECT_EQ(narrow->text, before);
}

TEST_F(TextEntryTest, EditsAtTheCaret) {
  auto* e = Add(new TextEntry(font.get(), 306, 272, 200));
  // The steps run on one control, each starting from the text and caret the one before left, so a
  // step cannot be moved or dropped without working out the rest again. Delete leaves the caret in
  // place; Backspace takes it back by one.
  struct Step {
    int key, chr;
    const char* text;
    int cursor;
  };
  const Step steps[] = {
      {HGEK_BACKSPACE, 0, "", 0},  // nothing to remove
      {HGEK_A, 'a', "a", 1},      {HGEK_B, 'b', "ab", 2},     {HGEK_C, 'c', "abc", 3},
      {HGEK_DELETE, 0, "abc", 3},  // at the end: nothing
      {HGEK_RIGHT, 0, "abc", 3},  {HGEK_LEFT, 0, "abc", 2},   {HGEK_LEFT, 0, "abc", 1},
      {HGEK_X, 'X', "aXbc", 2},   {HGEK_DELETE, 0, "aXc", 2}, {HGEK_BACKSPACE, 0, "ac", 1},
      {HGEK_LEFT, 0, "ac", 0},    {HGEK_LEFT, 0, "ac", 0},    {HGEK_BACKSPACE, 0, "ac", 0},
      {HGEK_DELETE, 0, "c", 0},
  };
  for (const Step& s : steps) {
    e->KeyClick(s.key, s.chr);
    EXPECT_EQ(e->text, s.text) << s.key;
    EXPECT_EQ(e->cursor, s.cursor) << s.key;
  }
}

TEST_F(TextEntryTest, EnterLetsGoOfTheKeyboardAndTheCaretShowsOnlyWithTheFocus) {
  auto* e = Add(new TextEntry(font.get(), 306, 272, 200));
  Frame({Move(400, 280), "press left"});
  Frame({"release left"});
  EXPECT_EQ(gui->GetFocus(), TextEntry::kId);
  EXPECT_TRUE(e->focused);
  Frame({"type ab"});
  // The typed letters come in one after another; these frames let both arrive before the text is
  // read.
  Frame();
  Frame();
  EXPECT_EQ(e->text, "ab");
  // Right after a key the caret is on: a line at the end of the text.
  bool line = false;
  // The text starts at the field's x, 304 + 2 = 306, so the caret stands at 306 plus the width of
  // "ab". It is found as a quad without a texture, level with the field.
  float cx = 304 + 2 + font->GetStringWidth("ab");
  for (const hgeQuad& q : hge->Debug_SceneQuads())
    line = line || (q.tex == 0 && std::abs(q.v[0].x - cx) < 1.5f && q.v[0].y >= 270);
  EXPECT_TRUE(line);
  Frame({"key enter"});
  EXPECT_EQ(gui->GetFocus(), 0);
  EXPECT_FALSE(e->focused);
  // The text must stay "ab": with the focus at 0 no control is given the letter.
  Frame({"type c"});
  Frame();
  Frame();
  EXPECT_EQ(e->text, "ab");
  for (const hgeQuad& q : hge->Debug_SceneQuads()) EXPECT_NE(q.tex == 0 && q.v[0].y >= 270, true);
}

TEST_F(TextEntryTest, CaretBlinksWhileFocused) {
  auto* e = Add(new TextEntry(font.get(), 306, 272, 200));
  gui->SetFocus(TextEntry::kId);
  std::vector<bool> seen;
  for (int i = 0; i < 60; ++i) {
    Frame();
    // Records changes only, not frames: three entries mean that the caret turned over at least
    // twice in the sixty frames, one second.
    if (seen.empty() || seen.back() != e->caretOn) seen.push_back(e->caretOn);
  }
  EXPECT_GE(seen.size(), 3u);  // about every 0.3 s
}

class ListBoxTest : public TextEntryTest {
 protected:
  ListBox* MakeList(int items) {
    auto* list = Add(new ListBox(font.get(), 313, 153, 197, 227));
    // The number in the name is the item's index, so Player2 is item 2.
    for (int i = 0; i < items; ++i) list->AddItem("Player" + std::to_string(i));
    return list;
  }
  // Rows are a whole number of pixels high, the font's height rounded down.
  float Row() const { return std::floor(font->GetHeight()); }
  // The middle of row r, counted from the list's top at 153. With rows 24 high, row 2 would be at
  // 153 + 48 + 12 = 213.
  float RowY(int r) const { return 153 + Row() * static_cast<float>(r) + Row() / 2; }
};

TEST_F(ListBoxTest, PicksTheRowUnderThePointerAndNothingBelowTheLastItem) {
  ListBox* list = MakeList(3);
  // Needed for the last press below: row 3 must be inside the list yet have no item, or the press
  // would prove nothing.
  ASSERT_GT(list->Rows(), 3);
  EXPECT_EQ(Frame({Move(400, RowY(2)), "press left"}), ListBox::kId);  // moved in this very frame
  EXPECT_EQ(list->GetSelected(), 2);
  Frame({"release left"});
  EXPECT_EQ(Frame({Move(400, RowY(1)), "press left"}), ListBox::kId);
  EXPECT_EQ(list->GetSelected(), 1);
  Frame({"release left"});
  EXPECT_EQ(Frame({Move(400, RowY(3)), "press left"}), 0);
  EXPECT_EQ(list->GetSelected(), 1);
  Frame({"release left"});
}

TEST_F(ListBoxTest, ScrollsOnlyWhenThereIsMoreThanFits) {
  ListBox* few = MakeList(3);
  Frame({Move(400, RowY(0))});
  // The wheel over the list reports its id even when there is nothing to scroll.
  EXPECT_EQ(Frame({"wheel -3"}), ListBox::kId);
  EXPECT_EQ(few->GetTop(), 0);

  gui = std::make_unique<hgeGUI>();
  ListBox* many = MakeList(50);
  int rows = many->Rows();
  Frame({Move(400, RowY(0))});
  // The cases run on from one another: three down gives 3, one up gives 2, a hundred down stops at
  // 50 less the rows shown, and a hundred up stops at 0.
  struct Case {
    int notches, top;
  };
  for (Case c : {Case{-3, 3}, Case{1, 2}, Case{-100, 50 - rows}, Case{100, 0}}) {
    EXPECT_EQ(Frame({"wheel " + std::to_string(c.notches)}), ListBox::kId);
    EXPECT_EQ(many->GetTop(), c.top) << c.notches;
  }
  // A press picks from the scrolled rows.
  Frame({"wheel -5"});
  Frame({"press left"});
  // The pointer still rests on the first visible row, and the top is now 5, so the press picks 5 +
  // 0.
  EXPECT_EQ(many->GetSelected(), 5);
}

TEST_F(ListBoxTest, UpAndDownMoveTheHighlightAndKeepItInView) {
  ListBox* list = MakeList(30);
  int rows = list->Rows();
  // The highlight starts on item 0, so the first Down gives 1 and the 29th gives 29, the last.
  // After each step it must lie from the top row up to, but not including, top + rows.
  for (int i = 1; i < 30; ++i) {
    EXPECT_TRUE(list->KeyClick(HGEK_DOWN, 0));
    EXPECT_EQ(list->GetSelected(), i);
    EXPECT_GE(list->GetSelected(), list->GetTop());
    EXPECT_LT(list->GetSelected(), list->GetTop() + rows);
  }
  EXPECT_FALSE(list->KeyClick(HGEK_DOWN, 0));  // at the end: no move, no report
  EXPECT_EQ(list->GetTop(), 30 - rows);
  // Going back up scrolls only as needed to keep the highlight in view, and ends with both
  // highlight and top at 0.
  for (int i = 0; i < 29; ++i) list->KeyClick(HGEK_UP, 0);
  EXPECT_EQ(list->GetSelected(), 0);
  EXPECT_EQ(list->GetTop(), 0);
  EXPECT_FALSE(list->KeyClick(HGEK_UP, 0));
  EXPECT_FALSE(list->KeyClick(HGEK_ENTER, 0));
}

TEST_F(ListBoxTest, KeepsSixtyThreeBytesOfAnEntryAndDrawsTheHighlightInItsColour) {
  ListBox* list = MakeList(0);
  list->AddItem(std::string(80, 'x'));
  // 62 ASCII bytes then a two-byte letter: cutting at 63 would split it.
  list->AddItem(std::string(62, 'y') + "\xC3\xA9z");
  EXPECT_EQ(list->GetItemText(0), std::string(63, 'x'));
  // The letter's two bytes would end at 64, so the whole letter is left out, and with it the z
  // after it.
  EXPECT_EQ(list->GetItemText(1), std::string(62, 'y'));
  list->AddItem("");
  EXPECT_EQ(list->GetNumItems(), 3);
  list->SetSelected(1);
  Frame();
  // Only quads with the font's texture count as text. They come in drawing order, so the first
  // belongs to item 0, which is not selected and stays white; the highlighted row's colour must
  // turn up among the rest.
  std::vector<uint32_t> colours;
  for (const hgeQuad& q : hge->Debug_SceneQuads())
    if (q.tex == font->GetTexture()) colours.push_back(q.v[0].col);
  ASSERT_FALSE(colours.empty());
  EXPECT_EQ(colours.front(), 0xFFFFFFFFu);
  EXPECT_NE(std::find(colours.begin(), colours.end(), 0xEEAAFFAAu), colours.end());
  // An index past the end or below zero is ignored and the count stays as it was.
  list->DeleteItem(7);
  list->DeleteItem(-1);
  EXPECT_EQ(list->GetNumItems(), 3);
}

TEST_F(ListBoxTest, WithoutAFontItDrawsNothingAndPicksNothing) {
  auto* list = Add(new ListBox(nullptr, 313, 153, 197, 227));
  list->AddItem("Ann");
  // Without a font there is no row height, so no rows: the press and the key then have nothing to
  // pick, though items can still be added.
  EXPECT_EQ(list->Rows(), 0);
  EXPECT_EQ(Frame({Move(400, 160), "press left"}), 0);
  EXPECT_FALSE(list->KeyClick(HGEK_DOWN, 0));
  Frame();
  EXPECT_TRUE(hge->Debug_SceneQuads().empty());
}

TEST_F(ControlsTest, ProgressBarClampsAndIgnoresTheSameValue) {
  HTEXTURE fill = Texture(400, 90);
  auto* bar = Add(new ProgressBar(100, Texture(400, 90), PlacedRect(200, 534, 1, 1), 0, 35, 0,
                                  false, ProgressBar::Owner::Loading, fill, Texture(400, 90)));
  // From the left edge 200 and the 400 pixel picture; the placement's width of 1 would have given
  // 201.
  EXPECT_FLOAT_EQ(bar->rect.x2, 600);  // the fill picture's size, not the placement's
  // Twice the maximum of 35: the value stops at 35 and the filled part at the picture's full 400
  // pixels.
  bar->SetValue(70);
  EXPECT_FLOAT_EQ(bar->GetValue(), 35);
  EXPECT_FLOAT_EQ(bar->fill, 400);
  bar->fill = 5;  // a second equal value does nothing at all
  bar->SetValue(35);
  // Had the bar worked its fill out again, this would be back at 400.
  EXPECT_FLOAT_EQ(bar->fill, 5);
}

}  // namespace

// The controls as the keyboard's ring meets them, in a GUI with navigation keys.
class KeyboardControlsTest : public ListBoxTest {
 protected:
  void SetUp() override {
    ListBoxTest::SetUp();
    // The ring belongs to the class and not to one GUI, so it is hidden before and after each test
    // to keep one test's ring out of the next.
    hgeGUI::ShowFocusRing(false);
    gui->SetNavMode(HGEGUI_KEYBOARD);
  }
  void TearDown() override {
    hgeGUI::ShowFocusRing(false);
    ListBoxTest::TearDown();
  }
  // Focus on the control with the ring shown, the pointer well away from everything.
  void FocusOn(int id) {
    // The order counts: moving the pointer hides the ring, so the frame with the move must run
    // before the ring is shown.
    gui->SetFocus(id);
    Frame({Move(790, 590)});
    hgeGUI::ShowFocusRing(true);
  }
};

TEST_F(KeyboardControlsTest, SlidersStepAndBoxesTickAndEveryStepReports) {
  auto* s = Add(
      new Slider(2, Texture(148, 14), Texture(16, 24), PlacedRect(329, 282, 148, 14), 0, 1, 0.5f));
  auto* box = Add(new CheckBox(4, Texture(20, 33), PlacedRect(306, 138, 20, 33), 20, 33, false));
  FocusOn(2);
  EXPECT_EQ(Frame({"key right"}), 2);
  // One key press moves the slider by 0.05 of its range of 0 to 1: 0.55 here, then 0.50 and 0.45
  // after the two Lefts.
  EXPECT_NEAR(s->GetValue(), 0.55f, 1e-5);
  Frame({"key left"});
  EXPECT_EQ(Frame({"key left"}), 2);
  EXPECT_NEAR(s->GetValue(), 0.45f, 1e-5);
  EXPECT_EQ(gui->GetFocus(), 2) << "Left and Right stay with the slider";
  s->SetValue(1);
  EXPECT_EQ(Frame({"key right"}), 0) << "at its end it does not move, so reports nothing";
  // Up goes on to the box above; Space and Enter tick and untick it.
  Frame({"key up"});
  EXPECT_EQ(gui->GetFocus(), 4);
  EXPECT_EQ(Frame({"key space"}), 4);
  EXPECT_TRUE(box->ticked);
  EXPECT_EQ(Frame({"key enter"}), 4);
  EXPECT_FALSE(box->ticked);
  // With the ring hidden by the mouse, a key on the box only brings the ring back.
  Frame({Move(780, 590)});
  EXPECT_EQ(Frame({"key space"}), 0);
  EXPECT_FALSE(box->ticked);
  EXPECT_TRUE(gui->KeyFocusShown());
}

TEST_F(KeyboardControlsTest, EnterPressesTheButtonInTheRingWhereverThePointerIs) {
  auto* a = Add(new PushButton(3, Texture(300, 40), PlacedRect(100, 100, 100, 40)));
  Add(new PushButton(4, Texture(300, 40), PlacedRect(100, 200, 100, 40)));
  FocusOn(3);
  // Down takes the ring from button 3 to button 4 below it, while the pointer stays far from both.
  Frame({"key down"});
  EXPECT_EQ(Frame({"key enter"}), 4);
  Frame();
  EXPECT_EQ(Frame({"key space"}), 4);
  Frame();
  // The ring's button shows its hovered picture, as under the pointer; the other one does not.
  Frame({"key up"});
  const hgeQuad* q = QuadOf(a->anim->GetTexture());
  ASSERT_NE(q, nullptr);
  // Frame 1, the hovered picture, starts at 100 of 300 pixels. The button's own state below is
  // still Normal: the ring changes what is drawn, not the frame the button keeps.
  EXPECT_NEAR(q->v[0].tx, 100.0f / 300, 1e-4);
  EXPECT_EQ(a->GetFrame(), PushButton::Normal);
  // The pointer moves: the ring goes and Enter presses only what the pointer is on, as ever.
  Frame({Move(150, 220)});
  EXPECT_EQ(gui->GetFocus(), 4);
  EXPECT_EQ(Frame({"key enter"}), 4);
  Frame();
  // Off both buttons and with the ring hidden, so the first Enter is spent on showing the ring and
  // only the second presses button 4, which kept the focus.
  Frame({Move(400, 400)});
  EXPECT_EQ(Frame({"key enter"}), 0);
  EXPECT_EQ(Frame({"key enter"}), 4) << "the first key brought the ring back";
}

TEST_F(KeyboardControlsTest, TheListAndTheFieldKeepTheirKeysAndTabLeadsOut) {
  ListBox* list = MakeList(3);
  auto* e = Add(new TextEntry(font.get(), 306, 420, 200));
  e->text = "ab";
  e->cursor = 2;
  FocusOn(ListBox::kId);
  // Three Downs on three items: the highlight goes 0, 1, 2 and then has nowhere to go. The focus
  // must not slip to the field below on that last one.
  Frame({"key down"});
  Frame({"key down"});
  Frame({"key down"});
  EXPECT_EQ(list->GetSelected(), 2);
  EXPECT_EQ(gui->GetFocus(), ListBox::kId) << "Down at the end stays in the list";
  Frame({"key tab"});
  EXPECT_EQ(gui->GetFocus(), TextEntry::kId);
  // Left moves the caret from 2 to 1 and not the ring; Up is of no use to a field of one line, so
  // it leads back to the list.
  Frame({"key left"});
  EXPECT_EQ(e->cursor, 1);
  EXPECT_EQ(gui->GetFocus(), TextEntry::kId);
  Frame({"key up"});
  EXPECT_EQ(gui->GetFocus(), ListBox::kId);
}

TEST_F(KeyboardControlsTest, APictureWithAHintIsPressedFromTheRingAndShowsItsHint) {
  auto* buy = Add(new HintPicture(5, PlacedRect(356, 419, 91, 81), 91, 81, Texture(91, 81),
                                  Texture(60, 20), 40, 0));
  // Made with no hint texture, and for that reason passed over by Tab.
  Add(new HintPicture(6, PlacedRect(100, 75, 200, 100), 200, 100, Texture(200, 100), 0, 0, 0));
  Add(new PushButton(7, Texture(300, 40), PlacedRect(100, 300, 100, 40)));
  FocusOn(7);
  Frame({"key tab"});
  EXPECT_EQ(gui->GetFocus(), 5) << "a page without a hint is no stop";
  // The focus starts the same fade as a pointer coming over the picture; here the pointer is far
  // away.
  EXPECT_TRUE(buy->fadingIn);
  EXPECT_EQ(Frame({"key enter"}), 5);
}
