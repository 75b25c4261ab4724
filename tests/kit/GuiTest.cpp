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
  bool updates = false;  // also note every Update call
};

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
    hgeGUIObject::SetColor(c);
    Note("Color");
  }

  std::function<void()> onLeftPress;

 private:
  void Note(const std::string& what) { journal.lines.push_back(name + ":" + what); }

  Journal& journal;
  std::string name;
  unsigned trueOn;
};

hgeGUI* g_gui = nullptr;
int g_result = 0;

bool FrameFunc() {
  g_result = g_gui->Update(1.0f / 60);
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
    for (const char* line : input) EXPECT_TRUE(hge->Debug_InjectInput(line)) << line;
    hge->Debug_RunFrame();
    return g_result;
  }

  std::vector<std::string> Take() {
    std::vector<std::string> lines = std::move(journal.lines);
    journal.lines.clear();
    return lines;
  }

  HGE* hge = nullptr;
  Journal journal;
  std::unique_ptr<hgeGUI> gui;
};

using Lines = std::vector<std::string>;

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
    gui = std::make_unique<hgeGUI>();
    g_gui = gui.get();
    Add("A", 1, kA);
    Add("B", 2, kB);
    Add("F", 3, kFar, kKey);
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
    Frame({"move 10 10"});
    Take();
    for (const char* line : c.input) ASSERT_TRUE(hge->Debug_InjectInput(line));
    hge->Debug_RunFrame();
    Lines heard = Take();
    for (std::string& l : heard) l.erase(0, 2);  // drop "P:"
    EXPECT_EQ(heard, c.heard) << "answers true on " << c.trueOn;
    EXPECT_EQ(g_result, 7);
  }
}

TEST_F(GuiTest, StaticControlsTakeTheMouseButDisabledAndInvisibleOnesDoNot) {
  Add("A", 1, kA);
  Probe* s = Add("S", 2, kA);
  s->bStatic = true;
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
  Take();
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
  Probe* a = Add("A", 1, kA, kLDown);
  Add("B", 2, kA);  // topmost; deletes A from its handler, then answers false
  Probe* b = static_cast<Probe*>(gui->GetCtrl(2));
  b->onLeftPress = [this] { gui->DelCtrl(2); };
  (void)a;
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
  ASSERT_EQ(hge->Debug_SceneQuads().size(), 1u);
  EXPECT_EQ(hge->Debug_SceneQuads()[0].v[0].x, 123);
  EXPECT_EQ(hge->Debug_SceneQuads()[0].v[0].y, 45);
  hge->Gfx_EndScene();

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
  gui.reset();
  EXPECT_EQ(Take(), (Lines{"A:deleted", "B:deleted"}));
}

}  // namespace
