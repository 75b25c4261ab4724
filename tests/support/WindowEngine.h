// SPDX-License-Identifier: GPL-3.0-or-later
// The engine in a window on SDL's dummy video driver: no display needed, but the window back end
// runs (its events, its pacing, its game controllers).
#pragma once

#include <cstdlib>

#include "platform/hge.h"
#include "support/TestSupport.h"

namespace testing_support {

class WindowEngine {
 public:
  // fixedStep: the frames' length, as --step gives it; 0 for the wall clock's.
  explicit WindowEngine(double fixedStep = 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("MORPA_RENDERER", "software", 1);
    hge = hgeCreate(HGE_VERSION);
    LaunchOptions o;
    if (fixedStep > 0) {
      o.step = fixedStep;
      o.fixedStep = true;
    }
    o.logFile = dir / "log.txt";
    o.snapshotDir = dir / "shots";
    o.dataDir = dir.path();
    hge->System_Configure(o);
    started = hge->System_Initiate();
  }
  ~WindowEngine() {
    hge->System_Shutdown();
    hge->Release();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("MORPA_RENDERER");
  }
  WindowEngine(const WindowEngine&) = delete;
  WindowEngine& operator=(const WindowEngine&) = delete;

  TempDir dir;
  HGE* hge;
  bool started = false;
};

}  // namespace testing_support
