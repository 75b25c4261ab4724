// SPDX-License-Identifier: GPL-3.0-or-later
// Game controllers as the game's keys: the mapping of each button and of the stick, the repeat of
// held arrows, a pad pulled out, SDL's own controller path in a window, and the real game played
// with pad lines, headless and in a window under Xvfb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/EngineInput.h"
#include "platform/hge.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"
#include "support/WindowEngine.h"

using testing_support::HeadlessEngine;
using testing_support::WindowEngine;

namespace {

HGE* g_hge = nullptr;
std::vector<bool> g_disconnects;  // Input_PadDisconnected as each frame function saw it

bool WatchingFrame() {
  g_disconnects.push_back(g_hge->Input_PadDisconnected());
  return false;
}

// An engine whose frames are run one by one, each after the lines it brings.
template <class Engine>
struct Frames {
  explicit Frames(Engine& e) : hge(e.hge) {
    g_hge = hge;
    g_disconnects.clear();
    hge->System_SetState(HGE_FRAMEFUNC, WatchingFrame);
  }
  void Run(std::initializer_list<const char*> lines = {}) {
    for (const char* line : lines) EXPECT_TRUE(hge->Debug_InjectInput(line)) << line;
    hge->Debug_RunFrame();
  }
  // The arrows held now.
  std::vector<int> HeldArrows() const {
    std::vector<int> held;
    for (int key : {HGEK_LEFT, HGEK_UP, HGEK_RIGHT, HGEK_DOWN})
      if (hge->Input_GetKeyState(key)) held.push_back(key);
    return held;
  }
  HGE* hge;
};

int LogCount(HGE* hge, const std::string& line) {
  int n = 0;
  for (const std::string& l : hge->Debug_LogLines()) n += l == line;
  return n;
}

TEST(PadInput, EachButtonIsOneOfTheGamesKeysForAsLongAsItIsHeld) {
  struct Case {
    const char* button;
    int key;
  };
  const Case cases[] = {
      {"a", HGEK_ENTER},      {"b", HGEK_ESCAPE},      {"x", HGEK_1},     {"y", HGEK_2},
      {"start", HGEK_ESCAPE}, {"back", HGEK_H},        {"dpup", HGEK_UP}, {"dpdown", HGEK_DOWN},
      {"dpleft", HGEK_LEFT},  {"dpright", HGEK_RIGHT},
  };
  HeadlessEngine e;
  Frames f(e);
  for (const Case& c : cases) {
    std::string tap = std::string("pad ") + c.button;
    f.Run({tap.c_str()});
    EXPECT_TRUE(e.hge->Input_KeyDown(c.key)) << c.button;
    EXPECT_TRUE(e.hge->Input_GetKeyState(c.key)) << c.button;
    EXPECT_EQ(e.hge->Input_GetKey(), c.key) << c.button;
    // The GUI's controls read key clicks: the pad's press is one, typing nothing.
    ASSERT_EQ(e.hge->Input_GetKeyClicks().size(), 1u) << c.button;
    EXPECT_EQ(e.hge->Input_GetKeyClicks()[0].key, c.key) << c.button;
    EXPECT_EQ(e.hge->Input_GetKeyClicks()[0].chr, 0) << c.button;
    f.Run();
    EXPECT_FALSE(e.hge->Input_KeyDown(c.key)) << c.button;
    EXPECT_TRUE(e.hge->Input_KeyUp(c.key)) << c.button;
    EXPECT_FALSE(e.hge->Input_GetKeyState(c.key)) << c.button;

    std::string down = std::string("pad down ") + c.button, up = std::string("pad up ") + c.button;
    f.Run({down.c_str()});
    for (int i = 0; i < 5; ++i) f.Run();
    EXPECT_TRUE(e.hge->Input_GetKeyState(c.key)) << c.button << " held";
    EXPECT_FALSE(e.hge->Input_KeyUp(c.key)) << c.button << " held";
    f.Run({up.c_str()});
    EXPECT_TRUE(e.hge->Input_KeyUp(c.key)) << c.button << " let go";
    EXPECT_FALSE(e.hge->Input_GetKeyState(c.key)) << c.button << " let go";
  }
  EXPECT_EQ(LogCount(e.hge, "Game controller connected: Morpa script pad"), 1);
}

// The frames (of 1/60 s) in which the arrow was pressed while the lines held it for 1.5 s.
std::vector<int> PressFrames(HGE* hge, const char* hold, const char* letGo, int key) {
  std::vector<int> frames;
  hge->Debug_InjectInput(hold);
  for (int i = 0; i < 90; ++i) {
    hge->Debug_RunFrame();
    if (hge->Input_KeyDown(key)) {
      frames.push_back(i);
      // Each repeat is a key click too, so a focus or a cursor moves on with it.
      EXPECT_EQ(hge->Input_GetKeyClicks().size(), 1u) << hold << ", frame " << i;
    }
  }
  hge->Debug_InjectInput(letGo);
  hge->Debug_RunFrame();
  EXPECT_TRUE(hge->Input_KeyUp(key)) << letGo;
  for (int i = 0; i < 30; ++i) {
    hge->Debug_RunFrame();
    EXPECT_FALSE(hge->Input_KeyDown(key)) << letGo << ", frame " << i;
  }
  return frames;
}

TEST(PadInput, HeldArrowsRepeatAsADesktopRepeatsAHeldKey) {
  struct Case {
    const char *hold, *letGo;
    int key;
  };
  // The D-pad, the stick, and a script's held key (a keyboard repeats its own keys).
  const Case cases[] = {
      {"pad down dpleft", "pad up dpleft", HGEK_LEFT},
      {"pad down dpdown", "pad up dpdown", HGEK_DOWN},
      {"pad stick 0 -1", "pad stick 0 0", HGEK_UP},
      {"pad stick 0.8 0.1", "pad stick 0.1 0", HGEK_RIGHT},
      {"down right", "up right", HGEK_RIGHT},
  };
  for (const Case& c : cases) {
    HeadlessEngine e;
    Frames f(e);
    std::vector<int> frames = PressFrames(e.hge, c.hold, c.letGo, c.key);
    // Pressed at once; again after 0.4 s (24 frames); then every 0.1 s (6 frames) while held.
    ASSERT_GE(frames.size(), 2u) << c.hold;
    EXPECT_EQ(frames[0], 0) << c.hold;
    EXPECT_NEAR(frames[1] - frames[0], 24, 1) << c.hold;
    for (size_t i = 2; i < frames.size(); ++i)
      EXPECT_NEAR(frames[i] - frames[i - 1], 6, 1) << c.hold << ", press " << i;
    EXPECT_EQ(frames.size(), 13u) << c.hold;  // 0, 0.4, 0.5 ... 1.5 s
  }
  // Only the arrows repeat: a held Enter or button stays one press.
  const Case once[] = {{"pad down a", "pad up a", HGEK_ENTER},
                       {"down enter", "up enter", HGEK_ENTER}};
  for (const Case& c : once) {
    HeadlessEngine e;
    Frames f(e);
    EXPECT_EQ(PressFrames(e.hge, c.hold, c.letGo, c.key), std::vector<int>{0}) << c.hold;
  }
}

TEST(PadInput, TheStickHasADeadZoneAndHoldsItsArrowUntilLetGo) {
  struct Step {
    const char* line;
    std::vector<int> held;
  };
  const std::vector<int> none;
  const Step steps[] = {
      {"pad stick 0.4 0", none},             // inside the push: nothing yet
      {"pad stick -0.2 0.45", none},         // a thumb resting on the stick
      {"pad stick 0.6 0", {HGEK_RIGHT}},     // beyond it
      {"pad stick 0.4 0", {HGEK_RIGHT}},     // coming back: held while outside the rest
      {"pad stick 0.35 0.2", {HGEK_RIGHT}},  //
      {"pad stick 0.25 0", none},            // at rest
      {"pad stick -0.9 0.1", {HGEK_LEFT}},   // one direction at a time
      {"pad stick -0.7 -0.7", {HGEK_LEFT}},  // the diagonal keeps the one it had
      {"pad stick -0.6 -0.8", {HGEK_LEFT}},  //
      {"pad stick -0.3 -0.95", {HGEK_UP}},   // until another is clearly the stronger
      {"pad stick 0.9 0", {HGEK_RIGHT}},     // flicked over to the other side
      {"pad stick 0 0.55", {HGEK_DOWN}},     //
      {"pad stick 0 0", none},               //
      {"pad stick -1 -1", {HGEK_LEFT}},      // a corner from rest: the first axis wins ties
      {"pad stick -0.1 -0.2", none},         //
  };
  HeadlessEngine e;
  Frames f(e);
  std::vector<int> before;
  for (const Step& s : steps) {
    f.Run({s.line});
    EXPECT_EQ(f.HeldArrows(), s.held) << s.line;
    for (int key : {HGEK_LEFT, HGEK_UP, HGEK_RIGHT, HGEK_DOWN}) {
      bool was = std::find(before.begin(), before.end(), key) != before.end();
      bool is = std::find(s.held.begin(), s.held.end(), key) != s.held.end();
      EXPECT_EQ(e.hge->Input_KeyDown(key), is && !was) << s.line << ", key " << key;
      EXPECT_EQ(e.hge->Input_KeyUp(key), was && !is) << s.line << ", key " << key;
    }
    before = s.held;
  }
}

TEST(PadInput, AKeyHeldTwiceComesUpWithTheLastThatLetsGo) {
  HeadlessEngine e;
  Frames f(e);
  f.Run({"pad down dpleft"});
  f.Run({"pad stick -1 0"});
  EXPECT_FALSE(e.hge->Input_KeyDown(HGEK_LEFT));  // one key, pressed once
  f.Run({"pad up dpleft"});
  EXPECT_FALSE(e.hge->Input_KeyUp(HGEK_LEFT));
  EXPECT_TRUE(e.hge->Input_GetKeyState(HGEK_LEFT));
  f.Run({"pad stick 0 0"});
  EXPECT_TRUE(e.hge->Input_KeyUp(HGEK_LEFT));

  f.Run({"pad down b"});
  f.Run({"pad start"});  // Start is Escape too
  EXPECT_FALSE(e.hge->Input_KeyDown(HGEK_ESCAPE));
  f.Run();
  EXPECT_TRUE(e.hge->Input_GetKeyState(HGEK_ESCAPE));
  f.Run({"pad up b"});
  EXPECT_TRUE(e.hge->Input_KeyUp(HGEK_ESCAPE));
}

TEST(PadInput, APadPulledOutLetsGoOfItsKeysAndIsSeenInOneFrame) {
  HeadlessEngine e;
  Frames f(e);
  f.Run({"pad down a", "pad down dpright"});
  f.Run({"pad stick 0 1"});
  f.Run({"pad disconnect"});
  for (int key : {HGEK_ENTER, HGEK_RIGHT, HGEK_DOWN}) {
    EXPECT_TRUE(e.hge->Input_KeyUp(key)) << key;
    EXPECT_FALSE(e.hge->Input_GetKeyState(key)) << key;
  }
  for (int i = 0; i < 40; ++i) f.Run();  // no repeat of the arrows it held
  std::vector<bool> expected(43, false);
  expected[2] = true;
  EXPECT_EQ(g_disconnects, expected);
  EXPECT_FALSE(e.hge->Input_KeyDown(HGEK_RIGHT));
  // A pad line plugs it in again.
  f.Run({"pad a"});
  EXPECT_TRUE(e.hge->Input_KeyDown(HGEK_ENTER));
  EXPECT_EQ(LogCount(e.hge, "Game controller connected: Morpa script pad"), 2);
  EXPECT_EQ(LogCount(e.hge, "Game controller disconnected: Morpa script pad"), 1);
  // Nothing plugged in: nothing goes away.
  f.Run({"pad disconnect"});
  f.Run({"pad disconnect"});
  EXPECT_EQ(std::count(g_disconnects.begin(), g_disconnects.end(), true), 2);
}

// The frames (counted from 0) in which the key is down, and in which it comes up.
struct Seen {
  std::vector<int> down, up;
};
Seen Watch(Frames<WindowEngine>& f, int key, int frames = 10) {
  Seen seen;
  for (int i = 0; i < frames; ++i) {
    f.Run();
    if (f.hge->Input_KeyDown(key)) seen.down.push_back(i);
    if (f.hge->Input_KeyUp(key)) seen.up.push_back(i);
  }
  return seen;
}

// In a window the script's pad is SDL's virtual game controller: its buttons come back as SDL's
// controller events, and pulling it out is SDL's removal event.
TEST(PadInputWindow, TheVirtualControllerTakesSdlsWayToTheSameKeys) {
  WindowEngine e(1.0 / 60);
  if (!e.started) GTEST_SKIP() << "no dummy video driver: " << e.hge->System_GetErrorMessage();
  Frames f(e);
  f.Run({"pad a"});
  Seen a = Watch(f, HGEK_ENTER);
  ASSERT_EQ(a.down.size(), 1u);  // pressed in one frame, let go in a later one
  ASSERT_EQ(a.up.size(), 1u);
  EXPECT_GT(a.up[0], a.down[0]);
  // Opened when the script plugged it in, announced again by SDL's event: one controller.
  EXPECT_EQ(LogCount(e.hge, "Game controller connected: Morpa script pad"), 1);

  f.Run({"pad y"});
  EXPECT_EQ(Watch(f, HGEK_2).down.size(), 1u);
  f.Run({"pad back"});
  EXPECT_EQ(Watch(f, HGEK_H).down.size(), 1u);
  f.Run({"pad stick -0.45 0"});  // the dead zone holds through SDL's numbers too
  EXPECT_TRUE(Watch(f, HGEK_LEFT).down.empty());
  f.Run({"pad stick -0.9 0"});
  Seen left = Watch(f, HGEK_LEFT, 40);
  EXPECT_EQ(left.down.size(), 4u);  // pressed, and repeated after 0.4, 0.5 and 0.6 s
  EXPECT_TRUE(left.up.empty());

  f.Run({"pad down dpdown"});
  Watch(f, HGEK_DOWN, 3);
  g_disconnects.clear();
  f.Run({"pad disconnect"});
  Seen gone = Watch(f, HGEK_DOWN, 40);
  EXPECT_TRUE(gone.down.empty());
  EXPECT_EQ(gone.up.size(), 1u);
  EXPECT_FALSE(e.hge->Input_GetKeyState(HGEK_DOWN));
  EXPECT_FALSE(e.hge->Input_GetKeyState(HGEK_LEFT));
  EXPECT_EQ(std::count(g_disconnects.begin(), g_disconnects.end(), true), 1);
  EXPECT_EQ(LogCount(e.hge, "Game controller disconnected: Morpa script pad"), 1);

  // Plugged in again: a new controller to SDL, the same keys to the game.
  f.Run({"pad dpright"});
  EXPECT_EQ(Watch(f, HGEK_RIGHT).down.size(), 1u);
  EXPECT_EQ(LogCount(e.hge, "Game controller connected: Morpa script pad"), 2);
}

// The real game, no mouse button touched: the pointer rests over the menu's Play, as the game
// starts it; A presses it as Enter does, the name is typed, and A presses Enter in the entry.
struct PadSession : testing_support::GameSession {
  PadSession() { environment = "MORPA_NO_AUDIO=1 SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null"; }
  std::string Script() {
    // A skips the first of the two splashes, B (Escape) the second; the menu is up long before
    // they would have ended (6.2 s).
    testing_support::PlayScript in(0.5);
    in.Do("pad a").Wait(1.0).Do("pad b").Wait(2.5);
    in.Do("pad a").Wait(1.2).Type("Pad").Do("pad a").Wait(1.0);
    in.Do("pad disconnect").Wait(0.3).Quit();
    return in.text;
  }
  void Check() {
    ASSERT_EQ(result.status, 0) << result.output << "\n--- log ---\n" << log;
    EXPECT_TRUE(Logged("Screen opened: CreateUserScreen")) << log;
    EXPECT_EQ(testing_support::SavedGame(SavePath()).Names(), std::vector<std::string>{"Pad"})
        << log;
    EXPECT_TRUE(Logged("Game controller connected: Morpa script pad")) << log;
    EXPECT_TRUE(Logged("Game controller disconnected: Morpa script pad")) << log;
  }
};

TEST(PadFlow, HeadlessAPadCreatesAPlayerWithTheMenusKeys) {
  PadSession s;
  s.Run(s.Script());
  s.Check();
}

TEST(PadFlow, InAWindowThePadTakesSdlsControllerPath) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  PadSession s;
  s.headless = false;
  s.extra = {"--windowed", "--step", "0.0166667", "--record", s.dir / "recorded.txt"};
  std::vector<std::string> args = s.Args(s.Script());
  testing_support::WriteFile(s.dir / "lsan.txt", "leak:libdbus\n");
  std::string command = "xvfb-run -a -s '-screen 0 1024x768x24' env SDL_VIDEODRIVER=x11 " +
                        s.environment + " LSAN_OPTIONS=suppressions=" + (s.dir / "lsan.txt") + " " +
                        MORPA_EXE;
  for (const std::string& a : args) command += " '" + a + "'";
  s.result = testing_support::RunCommand(command);
  s.log = testing_support::ReadFile(s.dir / "log.txt");
  s.Check();
  EXPECT_TRUE(s.Logged("Window ")) << s.log;
  // What came from the controller is recorded as pad lines, to be replayed as it was played.
  std::string recorded = testing_support::ReadFile(s.dir / "recorded.txt");
  for (const char* line : {" pad down a\n", " pad up a\n", " pad down b\n", " pad disconnect\n"})
    EXPECT_NE(recorded.find(line), std::string::npos) << line << recorded;
}

}  // namespace
