// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/UserOptions.h"

#include "profiles/SaveXml.h"

namespace {
const char* const kSound = "Sound";
const char* const kEffect = "Effect";
const char* const kWinCursor = "WinCursor";
const char* const kFullScreen = "FullScreen";
}  // namespace

// A hand-edited or damaged "nan" or "inf" would reach the sound as no volume and leave the
// options screen's knob nowhere to be drawn; the default stands in for it.
float UserOptions::Sound() const {
  return savexml::GetFiniteFloat(option, kSound, kDefaultVolume);
}
void UserOptions::SetSound(float v) {
  savexml::SetFloat(option, kSound, v);
}
float UserOptions::Effect() const {
  return savexml::GetFiniteFloat(option, kEffect, kDefaultVolume);
}
void UserOptions::SetEffect(float v) {
  savexml::SetFloat(option, kEffect, v);
}
int UserOptions::WinCursor() const {
  return savexml::GetInt(option, kWinCursor);
}
void UserOptions::SetWinCursor(int v) {
  savexml::SetInt(option, kWinCursor, v);
}
int UserOptions::FullScreen() const {
  return savexml::GetInt(option, kFullScreen);
}
void UserOptions::SetFullScreen(int v) {
  savexml::SetInt(option, kFullScreen, v);
}
