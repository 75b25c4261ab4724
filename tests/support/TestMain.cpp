// SPDX-License-Identifier: GPL-3.0-or-later
// The test programs' main: every test runs without a display and without a sound card, like CI.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  // Only where the caller chose nothing else (a developer may point them at a real device).
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  // The game speaks English whatever the machine's locale, and reads no settings.ini of the
  // person running the tests: a test that wants a language or a setting gives it to the game.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
  char pattern[] = "/tmp/morpa-config-XXXXXX";
  const char* config = mkdtemp(pattern);
  if (config) setenv("XDG_CONFIG_HOME", config, 1);
  ::testing::InitGoogleTest(&argc, argv);
  int status = RUN_ALL_TESTS();
  std::error_code error;
  if (config) std::filesystem::remove_all(config, error);
  return status;
}
