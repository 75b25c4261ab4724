// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's input state: held keys, this frame's presses and releases, typed characters, the
// wheel and the pointer. Fed by the window back end or by an input script; read by the game.
#pragma once

#include <string>
#include <vector>

#include "platform/hge.h"

// Key names of input scripts ("escape", "enter", "a", "f11", "left" ...) and their key codes.
int VirtualKeyFromName(const std::string& name);  // 0 when unknown
const char* NameFromVirtualKey(int key);          // nullptr when unnamed
// The key code that types this ASCII character on a US keyboard (letters, digits, space...).
int VirtualKeyForCharacter(char c);

struct InputState {
  bool held[HGEK_KEYCOUNT] = {};
  bool down[HGEK_KEYCOUNT] = {};
  bool up[HGEK_KEYCOUNT] = {};
  std::vector<hgeKeyClick> clicks;
  int wheel = 0;
  int lastKey = 0;
  int lastChar = 0;
  float mouseX = 400, mouseY = 300;
  bool mouseOver = true;

  // Clears what belongs to one frame only.
  void BeginFrame();
  void KeyDown(int key, int chr = 0);
  void KeyUp(int key);
  // Attaches a typed character to this frame's last key press, or records it on its own.
  void Character(int chr);
  void ReleaseAll();
  // Called once a frame's events are in. A mouse button that comes up while the pointer is
  // outside the window is reported up again in the first frame the pointer is back: the game
  // sleeps while the pointer is out, and a drag it never saw end would stay on the pointer.
  // (SDL keeps the pointer while a button is held, so such a release reaches the window, and
  // the pointer leaves in the same frame.)
  void CarryReleasesOutside();

  bool releasedOutside[3] = {};  // left, right, middle button
};
