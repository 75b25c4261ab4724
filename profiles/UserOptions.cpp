#include "profiles/UserOptions.h"

#include "profiles/SaveXml.h"

namespace {
const char* const kSound = "Sound";
const char* const kEffect = "Effect";
const char* const kWinCursor = "WinCursor";
const char* const kFullScreen = "FullScreen";
}  // namespace

float UserOptions::Sound() const {
  return savexml::GetFloat(option, kSound);
}
void UserOptions::SetSound(float v) {
  savexml::SetFloat(option, kSound, v);
}
float UserOptions::Effect() const {
  return savexml::GetFloat(option, kEffect);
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
