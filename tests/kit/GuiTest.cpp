// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/hge.h"
#include "platform/hgeGUI.h"
#include "platform/hgeSprite.h"

namespace {

// What the probes heard, in order, as "name:event".
struct Journal {
  std::vector<std::string> lines;
  // Off by default, since an Update note from each probe in each frame would clutter tests that
  // are about other events.
  bool updates = false;  // also note every Update call
};

// Single bits, so one mask can name several handlers that answer true. Press and release have
// separate bits because the same handler method serves both.
enum : unsigned {
  kMove = 1,
  kLDown = 2,
  kLUp = 4,
  kRDown = 8,
  kRUp = 16,
  kWheel = 32,
  kKey = 64,
};

std::string Num(float v) {
  // The cast drops the fraction, so journal lines stay short and free of float formatting: 25.0
  // becomes "25".
  std::string s = std::to_string(static_cast<int>(v));
  return s;
}

class Probe : public hgeGUIObject {
 public:
  Probe(Journal& journal, std::string name, int ctrlId, hgeRect r, unsigned answersTrue = 0)
      : journal(journal), name(std::move(name)), trueOn(answersTrue) {
    id = ctrlId;
    rect = r;
  }
  ~Probe() override { Note("deleted"); }

  void Render() override { Note("Render"); }
  void Update(float) override {
    if (journal.updates) Note("Update");
  }
  void Enter() override { Note("Enter"); }
  void Leave() override { Note("Leave"); }
  void Reset() override { Note("Reset"); }
  void Focus(bool f) override { Note(f ? "Focus+" : "Focus-"); }
  void MouseOver(bool o) override { Note(o ? "Over+" : "Over-"); }
  bool MouseMove(float x, float y) override {
    Note("Move " + Num(x) + "," + Num(y));
    return trueOn & kMove;
  }
  bool MouseLButton(bool down) override {
    Note(down ? "L+" : "L-");
    // The callback may ask the GUI to delete this very probe. trueOn is read after it returns, so
    // the object has to stay alive until the handler has finished.
    if (down && onLeftPress) onLeftPress();
    return trueOn & (down ? kLDown : kLUp);
  }
  bool MouseRButton(bool down) override {
    Note(down ? "R+" : "R-");
    return trueOn & (down ? kRDown : kRUp);
  }
  bool MouseWheel(int n) override {
    Note("Wheel " + std::to_string(n));
    return trueOn & kWheel;
  }
  bool KeyClick(int key, int chr) override {
    Note("Key " + std::to_string(key) + " " + std::to_string(chr));
    return trueOn & kKey;
  }
  void SetColor(uint32_t c) override {
    // The base class call stores the colour. Without it the probe would note the call but its
    // color field would not change.
    hgeGUIObject::SetColor(c);
    Note("Color");
  }

  bool TakesKey(int key) const override {
    return bTakesUpDown && (key == HGEK_UP || key == HGEK_DOWN);
  }

  std::function<void()> onLeftPress;
  bool bTakesUpDown = false;

 private:
  void Note(const std::string& what) { journal.lines.push_back(name + ":" + what); }

  Journal& journal;
  std::string name;
  unsigned trueOn;
};

hgeGUI* g_gui = nullptr;
hgeGUI* g_second = nullptr;  // updated after g_gui when set
int g_result = 0, g_secondResult = 0;

bool FrameFunc() {
  g_result = g_gui->Update(1.0f / 60);
  g_secondResult = g_second ? g_second->Update(1.0f / 60) : 0;
  return false;
}

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hge = hgeCreate(HGE_VERSION);
    LaunchOptions o;
    o.headless = true;
    o.logFile = ::testing::TempDir() + "kit_gui.log";
    hge->System_Configure(o);
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    hge->System_SetState(HGE_FRAMEFUNC, FrameFunc);
    gui = std::make_unique<hgeGUI>();
    g_gui = gui.get();
  }
  void TearDown() override {
    // The GUI goes first: deleting its probes writes to the journal, which must still exist, and
    // the controls should be gone before the engine shuts down.
    gui.reset();
    g_gui = nullptr;
    hge->System_Shutdown();
    hge->Release();
  }

  Probe* Add(const char* name, int id, hgeRect r, unsigned answersTrue = 0) {
    auto probe = std::make_unique<Probe>(journal, name, id, r, answersTrue);
    Probe* p = probe.get();
    gui->AddCtrl(std::move(probe));
    return p;
  }

  // Feeds the lines as this frame's input, runs one frame and returns what Update returned.
  int Frame(std::initializer_list<const char*> input) {
    // All lines are injected before the frame runs, so the GUI sees their combined effect in a
    // single Update.
    for (const char* line : input) EXPECT_TRUE(hge->Debug_InjectInput(line)) << line;
    hge->Debug_RunFrame();
    return g_result;
  }

  std::vector<std::string> Take() {
    std::vector<std::string> lines = std::move(journal.lines);
    // A moved-from vector is valid but its contents are unspecified, so it is cleared explicitly
    // before it collects new notes.
    journal.lines.clear();
    return lines;
  }

  HGE* hge = nullptr;
  Journal journal;
  std::unique_ptr<hgeGUI> gui;
};

using Lines = std::vector<std::string>;

// One frame of a scenario: its input, the journal lines it must produce in that order, and the
// value Update must return, with 0 meaning that no control answered true.
struct Step {
  Step(std::vector<const char*> input, Lines heard, int result = 0,
       std::function<void(hgeGUI&)> before = {})
      : input(std::move(input)), heard(std::move(heard)), result(result), before(before) {}

  std::vector<const char*> input;
  Lines heard;
  int result;
  std::function<void(hgeGUI&)> before;  // runs ahead of the frame
};

struct Scenario {
  const char* what;
  std::vector<Step> steps;
};

const hgeRect kA(0, 0, 100, 100);
const hgeRect kB(50, 50, 150, 150);  // overlaps A's lower right quarter
const hgeRect kFar(200, 0, 300, 100);

// Every scenario starts with A, then B overlapping A's lower right quarter (so B is on top
// there), then F far to the right, which answers true to keys.
TEST_F(GuiTest, DispatchOrder) {
  // Expected Move coordinates are relative to the control's corner: the pointer at 75,75 over B,
  // which starts at 50,50, gives 25,25. In the key scenario F answers true, so the frame ends
  // before the mouse is handled and A hears Over+ only in the following frame.
  const Scenario scenarios[] = {
      {"only the topmost control under the pointer hears the mouse; no capture on release",
       {
           {{"move 75 75"}, {"B:Over+", "B:Move 25,25"}},
           {{"press left"}, {"B:Focus+", "B:L+", "B:Move 25,25"}},
           {{"move 20 20", "release left"}, {"B:Over-", "A:Over+", "A:L-", "A:Move 20,20"}},
       }},
      {"a press moves the focus before the button hears it",
       {
           {{"move 60 60"}, {"B:Over+", "B:Move 10,10"}, 0, [](hgeGUI& g) { g.SetFocus(1); }},
           {{"press left"}, {"A:Focus-", "B:Focus+", "B:L+", "B:Move 10,10"}},
       }},
      {"mouse handlers run in their fixed order; a right press leaves the focus alone",
       {
           {{"move 10 20", "press left", "press right", "wheel 2"},
            {"A:Over+", "A:Focus+", "A:L+", "A:R+", "A:Wheel 2", "A:Move 10,20"}},
           {{"release left", "release right"}, {"A:L-", "A:R-", "A:Move 10,20"}},
           {{"move 60 60", "press right"}, {"A:Over-", "B:Over+", "B:R+", "B:Move 10,10"}},
       }},
      {"key presses reach the focused control; its true answer ends the frame",
       {
           {{"move 10 10", "key enter"}, {"F:Key 13 0"}, 3, [](hgeGUI& g) { g.SetFocus(3); }},
           {{}, {"A:Over+", "A:Move 10,10"}},
           {{"type b"}, {"F:Key 66 98"}, 3},
           {{"key enter"}, {"A:Move 10,10"}, 0, [](hgeGUI& g) { g.EnableCtrl(3, false); }},
           {{"key enter"},
            {"A:Move 10,10"},
            0,
            [](hgeGUI& g) {
              // F was disabled by the step before. It is enabled again here so that being hidden
              // is the only thing that can keep the key from it.
              g.EnableCtrl(3, true);
              g.ShowCtrl(3, false);
            }},
       }},
      {"MouseOver follows the pointer in and out, and out of a disabled control",
       {
           {{"move 10 10"}, {"A:Over+", "A:Move 10,10"}},
           {{}, {"A:Move 10,10"}},
           {{"move 120 120"}, {"A:Over-", "B:Over+", "B:Move 70,70"}},
           {{"move 500 500"}, {"B:Over-"}},
           {{"move 10 10"}, {"A:Over+", "A:Move 10,10"}},
           {{}, {"A:Over-"}, 0, [](hgeGUI& g) { g.EnableCtrl(1, false); }},
       }},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.what);
    // A new GUI per scenario clears focus and hover state. Assigning it destroys any previous GUI
    // and its probes, so the global pointer is set again right after.
    gui = std::make_unique<hgeGUI>();
    g_gui = gui.get();
    Add("A", 1, kA);
    Add("B", 2, kB);
    Add("F", 3, kFar, kKey);
    // The engine outlives the GUI and keeps the pointer where the last scenario left it. This
    // point lies outside all three rectangles, so no control starts out hovered.
    Frame({"move 700 500"});  // start from nowhere
    journal.lines.clear();
    int n = 0;
    for (const Step& step : s.steps) {
      SCOPED_TRACE("step " + std::to_string(n++));
      if (step.before) step.before(*gui);
      for (const char* line : step.input) ASSERT_TRUE(hge->Debug_InjectInput(line)) << line;
      hge->Debug_RunFrame();
      Lines heard = Take();
      // Focus notifications from "before" belong to the setup, not to the frame.
      std::erase_if(heard, [&](const std::string& l) {
        return step.before && l.find(":Focus") != std::string::npos &&
               std::find(step.heard.begin(), step.heard.end(), l) == step.heard.end();
      });
      EXPECT_EQ(heard, step.heard);
      EXPECT_EQ(g_result, step.result);
    }
    gui.reset();
    journal.lines.clear();
  }
}

TEST_F(GuiTest, StopsAtTheFirstHandlerThatAnswersTrue) {
  struct Case {
    unsigned trueOn;
    std::initializer_list<const char*> input;
    Lines heard;
  };
  // Most rows inject a later event as well, which must not be heard once the named handler has
  // answered true. No row but the last expects the closing Move, because that comes after the
  // other mouse handlers.
  const Case cases[] = {
      {kLDown, {"press left", "press right"}, {"Focus+", "L+"}},
      {kRDown, {"press left", "press right", "wheel 1"}, {"Focus+", "L+", "R+"}},
      {kLUp, {"release left", "release right"}, {"L-"}},
      {kRUp, {"release right", "wheel 1"}, {"R-"}},
      {kWheel, {"wheel -1"}, {"Wheel -1"}},
      {kMove, {}, {"Move 10,10"}},
  };
  for (const Case& c : cases) {
    gui = std::make_unique<hgeGUI>();
    g_gui = gui.get();
    Add("P", 7, kA, c.trueOn);
    // Brings the pointer over the probe in a frame of its own, so Over+ is already out of the way
    // when the tested frame starts.
    Frame({"move 10 10"});
    Take();
    for (const char* line : c.input) ASSERT_TRUE(hge->Debug_InjectInput(line));
    hge->Debug_RunFrame();
    Lines heard = Take();
    for (std::string& l : heard) l.erase(0, 2);  // drop "P:"
    EXPECT_EQ(heard, c.heard) << "answers true on " << c.trueOn;
    // Update returns the id of the control that answered true, here 7.
    EXPECT_EQ(g_result, 7);
  }
}

TEST_F(GuiTest, StaticControlsTakeTheMouseButDisabledAndInvisibleOnesDoNot) {
  Add("A", 1, kA);
  Probe* s = Add("S", 2, kA);
  s->bStatic = true;
  // D and V are added after S and so lie above it on the same rectangle. They must be passed over
  // and must not block the mouse from reaching S.
  Add("D", 3, kA)->bEnabled = false;
  Add("V", 4, kA)->bVisible = false;
  Frame({"move 10 10", "press left"});
  EXPECT_EQ(Take(), (Lines{"S:Over+", "S:Focus+", "S:L+", "S:Move 10,10"}));
}

TEST_F(GuiTest, EveryControlUpdatesBeforeKeysAndMouse) {
  Add("A", 1, kA);
  Add("B", 2, kFar);
  gui->SetFocus(1);
  journal.updates = true;
  // Drops the Focus+ note that SetFocus has just caused.
  Take();
  // The key goes to A, which holds the focus at that moment, although the press in the same frame
  // then moves the focus to B. A answers false to the key, so the mouse is still handled.
  Frame({"move 250 50", "key enter", "press left"});
  EXPECT_EQ(Take(), (Lines{"A:Update", "B:Update", "A:Key 13 0", "B:Over+", "A:Focus-", "B:Focus+",
                           "B:L+", "B:Move 50,50"}));
}

TEST_F(GuiTest, SetFocusNotifiesTheOldAndTheNewControl) {
  Add("A", 1, kA);
  Add("B", 2, kB);
  gui->SetFocus(1);
  EXPECT_EQ(Take(), (Lines{"A:Focus+"}));
  gui->SetFocus(2);
  EXPECT_EQ(Take(), (Lines{"A:Focus-", "B:Focus+"}));
  // Focusing the control that already has the focus must not send a second pair of notifications.
  gui->SetFocus(2);
  gui->SetFocus(99);  // unknown: the focus stays
  EXPECT_EQ(Take(), Lines{});
  EXPECT_EQ(gui->GetFocus(), 2);
  gui->SetFocus(0);
  EXPECT_EQ(Take(), (Lines{"B:Focus-"}));
  EXPECT_EQ(gui->GetFocus(), 0);
}

TEST_F(GuiTest, DeletingTheFocusedControlUnderThePointerForgetsIt) {
  Add("A", 1, kA);
  Add("B", 2, kFar);
  Frame({"move 10 10"});
  gui->SetFocus(1);
  Take();
  // Outside a frame the control is deleted at once. It gets no Over- or Focus- first, although it
  // was both hovered and focused.
  gui->DelCtrl(1);
  EXPECT_EQ(Take(), (Lines{"A:deleted"}));
  EXPECT_EQ(gui->GetCtrl(1), nullptr);
  EXPECT_EQ(gui->GetFocus(), 0);
  // Nothing may reach the deleted control (a sanitizer run catches any use).
  Frame({"key enter", "press left", "move 250 10"});
  gui->SetFocus(0);
  EXPECT_EQ(Take(), (Lines{"B:Over+", "B:Focus+", "B:L+", "B:Move 50,10", "B:Focus-"}));
  gui->DelCtrl(42);  // unknown: nothing
}

TEST_F(GuiTest, AControlMayDeleteItselfFromItsOwnHandler) {
  // A answers true to a press, so if the press fell through to it after B's deletion, the frame
  // would return 1 instead of 0.
  Probe* a = Add("A", 1, kA, kLDown);
  Add("B", 2, kA);  // topmost; deletes A from its handler, then answers false
  Probe* b = static_cast<Probe*>(gui->GetCtrl(2));
  b->onLeftPress = [this] { gui->DelCtrl(2); };
  (void)a;
  // The rest of the mouse handling is skipped once B is deleted: there is no Move for B, and A
  // hears nothing until the next frame.
  EXPECT_EQ(Frame({"move 10 10", "press left"}), 0);
  EXPECT_EQ(Take(), (Lines{"B:Over+", "B:Focus+", "B:L+", "B:deleted"}));
  EXPECT_EQ(gui->GetCtrl(2), nullptr);
  EXPECT_EQ(gui->GetFocus(), 0);
  // A is now the one under the pointer.
  EXPECT_EQ(Frame({"press left"}), 1);
  EXPECT_EQ(Take(), (Lines{"A:Over+", "A:Focus+", "A:L+"}));
}

TEST_F(GuiTest, AddCtrlRefusesASecondControlWithTheSameId) {
  Probe* a = Add("A", 1, kA);
  size_t logged = hge->Debug_LogLines().size();
  // The return value is ignored on purpose, since this probe has already been deleted.
  Add("X", 1, kB);
  EXPECT_EQ(Take(), (Lines{"X:deleted"}));
  EXPECT_EQ(gui->GetCtrl(1), a);
  EXPECT_EQ(a->gui, gui.get());
  EXPECT_GT(hge->Debug_LogLines().size(), logged);
  gui->AddCtrl(nullptr);  // logged, harmless
}

// A control built in place hands back a reference; a refused one stays alive (never drawn, never
// told anything) until the GUI goes, so that reference never dangles.
TEST_F(GuiTest, AddBuildsInPlaceAndKeepsARefusedControlAsideUntilTheGuiGoes) {
  Probe& a = gui->Add<Probe>(journal, "A", 1, kA);
  EXPECT_EQ(gui->GetCtrl(1), &a);
  EXPECT_EQ(a.gui, gui.get());
  size_t logged = hge->Debug_LogLines().size();
  Probe& x = gui->Add<Probe>(journal, "X", 1, kB);
  EXPECT_GT(hge->Debug_LogLines().size(), logged);
  EXPECT_EQ(gui->GetCtrl(1), &a);
  EXPECT_EQ(x.gui, nullptr);
  gui->Enter();
  gui->Render();
  EXPECT_EQ(Take(), (Lines{"A:Enter", "A:Render"}));
  gui.reset();
  Lines gone = Take();
  std::sort(gone.begin(), gone.end());
  EXPECT_EQ(gone, (Lines{"A:deleted", "X:deleted"}));
}

TEST_F(GuiTest, MovingKeepsSizes) {
  Add("A", 1, kA);
  Add("B", 2, kB);
  // MoveCtrl takes the new top-left corner and keeps the 100 by 100 size, whereas Move below
  // shifts all controls by an offset.
  gui->MoveCtrl(2, 300, 400);
  const hgeRect& b = gui->GetCtrl(2)->rect;
  EXPECT_EQ(b.x1, 300);
  EXPECT_EQ(b.y1, 400);
  EXPECT_EQ(b.x2, 400);
  EXPECT_EQ(b.y2, 500);
  gui->Move(-10, 5);
  EXPECT_EQ(gui->GetCtrl(1)->rect.x1, -10);
  EXPECT_EQ(gui->GetCtrl(1)->rect.y2, 105);
  EXPECT_EQ(gui->GetCtrl(2)->rect.x2, 390);
  // The pointer now meets the moved rect, with coordinates relative to its new corner.
  Frame({"move 305 410"});
  EXPECT_EQ(Take(), (Lines{"B:Over+", "B:Move 15,5"}));
}

TEST_F(GuiTest, RenderDrawsVisibleControlsInOrderThenTheCursor) {
  std::vector<uint32_t> px(16 * 16, 0xFFFFFFFF);
  HTEXTURE tex = hge->Texture_CreateFromPixels(16, 16, px.data());
  hgeSprite cursor(tex, 0, 0, 16, 16);
  Add("A", 1, kA);
  Add("B", 2, kB)->bVisible = false;
  Add("C", 3, kFar);
  gui->SetCursor(&cursor);
  Frame({"move 123 45"});
  Take();

  hge->Gfx_BeginScene();
  gui->Render();
  EXPECT_EQ(Take(), (Lines{"A:Render", "C:Render"}));
  // The probes only write notes and draw nothing, so the single quad must be the cursor.
  ASSERT_EQ(hge->Debug_SceneQuads().size(), 1u);
  EXPECT_EQ(hge->Debug_SceneQuads()[0].v[0].x, 123);
  EXPECT_EQ(hge->Debug_SceneQuads()[0].v[0].y, 45);
  hge->Gfx_EndScene();

  // The cursor is still set, but with the pointer outside the window it must not be drawn at its
  // last position.
  Frame({"leave"});
  hge->Gfx_BeginScene();
  gui->Render();
  EXPECT_TRUE(hge->Debug_SceneQuads().empty()) << "no cursor while the pointer is outside";
  hge->Gfx_EndScene();
  hge->Texture_Free(tex);
}

TEST_F(GuiTest, ForwardsEnterLeaveResetColourAndDeletesItsControls) {
  Add("A", 1, kA);
  Add("B", 2, kB);
  gui->Enter();
  gui->Leave();
  gui->Reset();
  gui->SetColor(0xFF00FF00);
  EXPECT_EQ(Take(), (Lines{"A:Enter", "B:Enter", "A:Leave", "B:Leave", "A:Reset", "B:Reset",
                           "A:Color", "B:Color"}));
  EXPECT_EQ(gui->GetCtrl(2)->color, 0xFF00FF00u);
  // Destroying the GUI deletes the controls it owns, in the order they were added.
  gui.reset();
  EXPECT_EQ(Take(), (Lines{"A:deleted", "B:deleted"}));
}

// The keyboard's focus: a GUI with navigation keys over probes the focus may stop on.
class FocusTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    hgeGUI::ShowFocusRing(false);
    gui->SetNavMode(HGEGUI_KEYBOARD);
  }
  void TearDown() override {
    hgeGUI::ShowFocusRing(false);
    g_second = nullptr;
    GuiTest::TearDown();
  }
  Probe* Stop(int id, hgeRect r) {
    Probe* p = Add(("P" + std::to_string(id)).c_str(), id, r);
    p->bFocusable = true;
    return p;
  }
  // Shows the ring (the first key after the mouse only does that) and clears the journal.
  void Ring() {
    Frame({"key tab"});
    ASSERT_TRUE(hgeGUI::FocusRingShown());
    Take();
  }
  // The untextured quads the GUI drew: the ring's.
  int RingQuads() {
    hge->Gfx_BeginScene();
    gui->Render();
    int n = 0;
    for (const hgeQuad& q : hge->Debug_SceneQuads()) n += q.tex == 0;
    hge->Gfx_EndScene();
    Take();
    return n;
  }
};

hgeRect At(float x, float y, float w = 100, float h = 40) {
  return hgeRect(x, y, x + w, y + h);
}

TEST_F(FocusTest, ArrowsGoToTheNearestControlInTheirDirection) {
  struct Layout {
    const char* what;
    std::vector<hgeRect> rects;  // ids 1, 2, ... in this order
    int from;
    const char* key;
    int to;  // the same as from: nothing lies that way
  };
  const hgeRect menu[] = {At(330, 275), At(330, 330), At(330, 385)};
  // The planet selection: two corner buttons above, left, middle (taller) and right below.
  const std::vector<hgeRect> planets = {At(12, 12, 80, 80), At(708, 12, 80, 80),
                                        At(235, 423, 108, 54), At(356, 419, 91, 81),
                                        At(459, 423, 108, 54)};
  const Layout layouts[] = {
      {"a column, down", {menu[0], menu[1], menu[2]}, 1, "down", 2},
      {"a column, up from the middle", {menu[0], menu[1], menu[2]}, 2, "up", 1},
      {"a column, nothing above the top", {menu[0], menu[1], menu[2]}, 1, "up", 1},
      {"a column, nothing beside it", {menu[0], menu[1], menu[2]}, 2, "left", 2},
      {"a row of different heights, right", planets, 3, "right", 4},
      {"a row of different heights, left", planets, 5, "left", 4},
      {"from the middle up, to the nearer corner", planets, 4, "up", 2},
      {"from the left one up, to its own corner", planets, 3, "up", 1},
      {"from a corner down, to what lies below it rather than straight on", planets, 1, "down", 3},
      {"straight on wins over nearer but off to the side",
       {At(0, 0), At(0, 300), At(150, 60)},
       1,
       "down",
       2},
      {"a control just off the line ahead is still ahead",
       {At(0, 0), At(300, 10), At(300, 200)},
       1,
       "right",
       2},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.what);
    gui = std::make_unique<hgeGUI>();
    g_gui = gui.get();
    gui->SetNavMode(HGEGUI_KEYBOARD);
    for (size_t i = 0; i < l.rects.size(); ++i) Stop(static_cast<int>(i) + 1, l.rects[i]);
    gui->SetFocus(l.from);
    hgeGUI::ShowFocusRing(false);                    // as the mouse leaves it
    Frame({(std::string("key ") + l.key).c_str()});  // shows the ring, does not move
    EXPECT_EQ(gui->GetFocus(), l.from);
    Frame({(std::string("key ") + l.key).c_str()});
    EXPECT_EQ(gui->GetFocus(), l.to);
    gui.reset();
    journal.lines.clear();
  }
}

TEST_F(FocusTest, TabAndShiftTabStepInReadingOrder) {
  // Added out of order; the middle row mixes a tall and a short control whose centres differ.
  Stop(1, At(400, 300));           // row 2, right
  Stop(2, At(0, 0));               // row 1, left
  Stop(3, At(100, 290, 100, 70));  // row 2, left (taller, lower centre)
  Stop(4, At(500, 0));             // row 1, right
  Stop(5, At(200, 500));           // row 3
  Add("S", 6, At(300, 0));         // not a stop
  Probe* hidden = Stop(7, At(250, 0));
  hidden->bVisible = false;
  Probe* off = Stop(8, At(260, 500));
  off->bEnabled = false;
  gui->SetFocus(2);
  Ring();
  std::vector<int> forward;
  for (int i = 0; i < 5; ++i) {
    Frame({"key tab"});
    forward.push_back(gui->GetFocus());
  }
  EXPECT_EQ(forward, (std::vector<int>{4, 3, 1, 5, 2}));  // and round again
  std::vector<int> back;
  Frame({"down shift"});
  for (int i = 0; i < 3; ++i) {
    Frame({"key tab"});
    back.push_back(gui->GetFocus());
  }
  Frame({"up shift"});
  EXPECT_EQ(back, (std::vector<int>{5, 1, 3}));

  // Without the cycle the ends hold; letting go leaves no control focused.
  gui->SetNavMode(HGEGUI_TAB);
  gui->SetFocus(5);
  Frame({"key tab"});
  EXPECT_EQ(gui->GetFocus(), 5);
  gui->SetNavMode(HGEGUI_TAB | HGEGUI_LETGO);
  Frame({"key tab"});
  EXPECT_EQ(gui->GetFocus(), 0);
  Frame({"key tab"});
  EXPECT_EQ(gui->GetFocus(), 2);
  Frame({"key left"});  // an arrow gives the keys back too
  EXPECT_EQ(gui->GetFocus(), 0);
}

TEST_F(FocusTest, EnterGoesToTheFocusedControlAndAnArrowItTakesStaysWithIt) {
  Probe* a = Stop(1, At(0, 0));
  Probe* b = Stop(2, At(0, 100));
  b->bTakesUpDown = true;
  gui->SetFocus(1);
  Frame({"move 700 500"});
  Ring();
  Frame({"key down"});
  Frame({"key enter"});
  EXPECT_EQ(gui->GetFocus(), 2);
  EXPECT_EQ(Take(), (Lines{"P1:Focus-", "P2:Focus+", "P2:Key 13 0"}));
  Frame({"key up"});  // the control's own key: no move
  EXPECT_EQ(gui->GetFocus(), 2);
  EXPECT_EQ(Take(), (Lines{"P2:Key 38 0"}));
  (void)a;
}

TEST_F(FocusTest, TheMouseHidesTheRingUntilTheNextKeyAndTheFocusFollowsItMeanwhile) {
  Stop(1, At(0, 0));
  Stop(2, At(0, 100));
  gui->SetFocus(1);
  Frame({"move 700 500"});
  EXPECT_FALSE(gui->KeyFocusShown());
  EXPECT_EQ(RingQuads(), 0);
  Frame({"key down"});  // shows where the focus is
  EXPECT_EQ(gui->GetFocus(), 1);
  EXPECT_TRUE(gui->KeyFocusShown());
  EXPECT_GT(RingQuads(), 0);
  // While the ring shows, a control the pointer rests on does not take the focus...
  gui->FocusFromPointer(2);
  EXPECT_EQ(gui->GetFocus(), 1);
  // ...a movement hides the ring, and then it does.
  Frame({"move 700 510"});
  EXPECT_FALSE(hgeGUI::FocusRingShown());
  EXPECT_EQ(RingQuads(), 0);
  gui->FocusFromPointer(2);
  EXPECT_EQ(gui->GetFocus(), 2);
  // A click without a movement hides it as well; a frame with no input leaves it as it is.
  Frame({"key up"});
  Frame({});
  EXPECT_TRUE(hgeGUI::FocusRingShown());
  Frame({"press left"});
  EXPECT_FALSE(hgeGUI::FocusRingShown());
  Frame({"release left"});
  Frame({"key escape"});  // not a key the focus moves or presses with
  EXPECT_FALSE(hgeGUI::FocusRingShown());
}

TEST_F(FocusTest, OnlyTheGuiThatTookTheLastTurnDrawsTheRing) {
  Stop(1, At(0, 0));
  gui->SetFocus(1);
  Ring();
  EXPECT_GT(RingQuads(), 0);
  // A box over the screen takes the turns; the screen behind keeps its focus but no ring.
  hgeGUI box;
  box.SetNavMode(HGEGUI_KEYBOARD);
  g_gui = &box;
  Frame({});
  EXPECT_EQ(RingQuads(), 0);
  EXPECT_EQ(gui->GetFocus(), 1);
  g_gui = gui.get();
  Frame({});
  EXPECT_GT(RingQuads(), 0);
  // A GUI without navigation keys never shows one.
  gui->SetNavMode(HGEGUI_NONAVKEYS);
  Frame({});
  EXPECT_FALSE(gui->KeyFocusShown());
  EXPECT_EQ(RingQuads(), 0);
}

TEST_F(FocusTest, TheRingGoesRoundTheFocusedControl) {
  Stop(1, At(200, 100, 140, 45));
  gui->SetFocus(1);
  Ring();
  hge->Gfx_BeginScene();
  gui->Render();
  float x1 = 1e9f, y1 = 1e9f, x2 = -1e9f, y2 = -1e9f;
  bool insideOnly = true;
  for (const hgeQuad& q : hge->Debug_SceneQuads()) {
    if (q.tex != 0) continue;
    for (const hgeVertex& v : q.v) {
      x1 = std::min(x1, v.x), y1 = std::min(y1, v.y);
      x2 = std::max(x2, v.x), y2 = std::max(y2, v.y);
      // Nothing of the ring covers the control's own middle.
      insideOnly = insideOnly && !(v.x > 210 && v.x < 330 && v.y > 110 && v.y < 135);
    }
  }
  hge->Gfx_EndScene();
  EXPECT_TRUE(insideOnly);
  EXPECT_NEAR(x1, 193, 0.5);
  EXPECT_NEAR(y1, 93, 0.5);
  EXPECT_NEAR(x2, 347, 0.5);
  EXPECT_NEAR(y2, 152, 0.5);
}

TEST_F(FocusTest, APartnersControlsJoinTheTabOrderAndAnswerEnterThemselves) {
  // The puzzle's way: two buttons below, and beside the board two meters another part of the
  // screen owns in a GUI of its own.
  gui->SetNavMode(HGEGUI_TAB | HGEGUI_LETGO);
  Stop(1, At(60, 550, 140, 45));
  Stop(2, At(600, 550, 140, 45));
  auto meters = std::make_unique<hgeGUI>();
  for (int id : {100, 200}) {
    auto meter = std::make_unique<Probe>(journal, "M" + std::to_string(id), id,
                                         At(id == 100 ? 10 : 750, 100, 40, 440), kKey);
    meter->bFocusable = true;
    meters->AddCtrl(std::move(meter));
  }
  gui->SetFocusPartner(meters.get());
  g_second = meters.get();
  Frame({"move 400 300"});
  std::vector<std::string> order;
  for (int i = 0; i < 5; ++i) {
    Frame({"key tab"});
    order.push_back(std::to_string(gui->GetFocus()) + "/" + std::to_string(meters->GetFocus()));
  }
  // Reading order: the meters' row first, then the buttons; past the end, nobody.
  EXPECT_EQ(order, (std::vector<std::string>{"0/100", "0/200", "1/0", "2/0", "0/0"}));
  EXPECT_FALSE(gui->ControlHasKeys());
  Frame({"key tab"});
  EXPECT_TRUE(gui->ControlHasKeys());
  EXPECT_FALSE(gui->KeyFocusShown());
  EXPECT_TRUE(meters->KeyFocusShown());
  // Only the partner draws the ring, round its meter.
  EXPECT_EQ(RingQuads(), 0);
  hge->Gfx_BeginScene();
  meters->Render();
  int quads = 0;
  for (const hgeQuad& q : hge->Debug_SceneQuads()) quads += q.tex == 0;
  hge->Gfx_EndScene();
  EXPECT_GT(quads, 0);
  Take();
  Frame({"key enter"});
  EXPECT_EQ(g_secondResult, 100);
  EXPECT_EQ(g_result, 0);
  // An arrow gives the keys back to the owner, from the partner's control too.
  Frame({"key up"});
  EXPECT_EQ(meters->GetFocus(), 0);
  EXPECT_FALSE(gui->ControlHasKeys());
  // Either may go first: the other forgets it.
  meters.reset();
  g_second = nullptr;
  Frame({"key tab"});
  EXPECT_EQ(gui->GetFocus(), 1);
}

}  // namespace
