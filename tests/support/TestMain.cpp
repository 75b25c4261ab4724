// SPDX-License-Identifier: GPL-3.0-or-later
// The test programs' main: every test runs without a display and without a sound card, like CI.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // Only where the caller chose nothing else (a developer may point them at a real device).
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
