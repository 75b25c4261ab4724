// SPDX-License-Identifier: GPL-3.0-or-later
// One screen run by the engine's own frame and render functions, as the game runs its top
// screen, with input fed a frame at a time: the in-process harnesses of the screen tests build
// on it.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "core/Screen.h"
#include "platform/hge.h"
#include "support/Places.h"

// A failed expectation names the code instead of dumping its bytes.
inline void PrintTo(ScreenCode code, std::ostream* os) {
  static constexpr const char* kNames[] = {"Quit", "Close", "Stay", "ToPlanet", "Created", "",  "",
                                           "",     "",      "",     "Ok",       "Yes",     "No"};
  int n = static_cast<int>(code);
  *os << (n >= 0 && n <= 12 ? kNames[n] : "") << " (" << n << ")";
}

namespace testing_support {

class ScreenDriver {
 public:
  static constexpr float kStep = 1.0f / 60;

  ScreenDriver() = default;
  virtual ~ScreenDriver() {
    if (current == this) current = nullptr;
  }
  ScreenDriver(const ScreenDriver&) = delete;
  ScreenDriver& operator=(const ScreenDriver&) = delete;

  // Runs frames; stops early when the screen answers something other than Stay.
  ScreenCode Frames(int n) {
    for (int i = 0; i < n; ++i) {
      hge->Debug_RunFrame();
      if (code != ScreenCode::Stay) break;
    }
    return code;
  }
  ScreenCode Seconds(float s) { return Frames(static_cast<int>(s / kStep + 0.5f)); }
  // One line of input for the next frame, then that frame.
  ScreenCode Input(const std::string& line) {
    hge->Debug_InjectInput(line.c_str());
    return Frames(1);
  }
  void Move(float x, float y) {
    hge->Debug_InjectInput(("move " + std::to_string(x) + " " + std::to_string(y)).c_str());
  }
  // Moves there, presses, and releases one frame later.
  ScreenCode Click(float x, float y) {
    Move(x, y);
    hge->Debug_InjectInput("press left");
    ScreenCode c = Frames(1);
    if (c != ScreenCode::Stay) return c;
    return Input("release left");
  }
  ScreenCode Click(Point p) { return Click(p.x, p.y); }
  // Down for one frame, up the next.
  ScreenCode Key(const std::string& name) {
    ScreenCode c = Input("key " + name);
    return c != ScreenCode::Stay ? c : Frames(1);
  }
  ScreenCode Type(const std::string& text) {
    hge->Debug_InjectInput(("type " + text).c_str());
    return Frames(static_cast<int>(text.size()) + 1);
  }

  HGE* hge = nullptr;
  std::unique_ptr<Screen> screen;
  ScreenCode code = ScreenCode::Stay;

 protected:
  // The engine's frame and render functions run `screen` from now on.
  void Drive(HGE* engine) {
    hge = engine;
    current = this;
    hge->System_SetState(HGE_FRAMEFUNC, FrameFunc);
    hge->System_SetState(HGE_RENDERFUNC, RenderFunc);
  }

 private:
  static bool FrameFunc() {
    if (current->screen) current->code = current->screen->Update(kStep);
    return false;
  }
  static bool RenderFunc() {
    current->hge->Gfx_BeginScene(0);
    if (current->screen) current->screen->Render(kStep);
    current->hge->Gfx_EndScene();
    return false;
  }
  static inline ScreenDriver* current = nullptr;
};

}  // namespace testing_support
