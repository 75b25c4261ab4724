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

// The buttons of a game controller that play the game. Each is one of the game's keys, so every
// screen that answers keys answers a pad too.
enum class PadButton { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count };
constexpr int kPadButtons = static_cast<int>(PadButton::Count);
// Script names: "a", "b", "x", "y", "back", "start", "dpup", "dpdown", "dpleft", "dpright".
PadButton PadButtonFromName(const std::string& name);  // Count when unknown
const char* NameFromPadButton(PadButton button);
int KeyForPadButton(PadButton button);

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

  // Arrow keys held by a pad or a script repeat here, as a desktop repeats a held key: the
  // keyboard's own repeat comes from the desktop, but nothing else would move a focus or a
  // cursor on while the key is held. Times are game seconds.
  static constexpr double kRepeatDelay = 0.4, kRepeatEvery = 0.1;
  void RepeatWhileHeld(int key, double now);
  // Presses the held arrows whose repeat is due; once a frame, after its events.
  void Repeat(double now);
  bool Repeating() const;               // an arrow is held that repeats here
  double repeatAt[HGEK_KEYCOUNT] = {};  // 0: the key does not repeat here

  // A controller went away since the frame function last ran (Input_PadDisconnected).
  bool padDisconnected = false;
};

// Game controllers as keys: A = Enter, B = Escape, X = 1, Y = 2, Start = Escape, Back = H, the
// D-pad and the left stick = the arrows. Several pads, and a button and the stick, may hold the
// same key: it comes up when the last of them lets go. The stick is a four-way D-pad.
class PadKeys {
 public:
  // Inside the rest zone the stick is let go; beyond the push a direction is pressed; between the
  // two it keeps what it was, so a thumb resting near a threshold does not flicker the key.
  static constexpr float kStickRest = 0.3f, kStickPush = 0.5f;

  void Connect(int pad);
  bool Connected(int pad) const;
  int Count() const { return static_cast<int>(pads.size()); }
  // Lets go of every key the pad held and marks the frame as one with a disconnect.
  void Disconnect(int pad, InputState& in);
  // A pad not connected has no buttons or stick.
  void Button(int pad, PadButton button, bool down, InputState& in, double now);
  // One axis of the left stick, -1..1 (y positive downwards, as on screen). SDL reports the two
  // axes one by one: the arrow follows once a frame's moves are all in (SettleSticks), so a stick
  // swept from a corner to the middle does not press the other axis's arrow on the way.
  void StickAxis(int pad, bool vertical, float value);
  // Presses and lets go of the arrows the sticks give now; the pads whose arrow changed.
  std::vector<int> SettleSticks(InputState& in, double now);
  bool Stick(int pad, float& x, float& y) const;
  // The keys were let go elsewhere (the window lost the keyboard): the pads hold none now.
  void Forget();

  // The arrow a stick held at (x, y) gives, or 0, when it gave `held` before.
  static int StickKey(int held, float x, float y);

 private:
  struct Pad {
    int id = 0;
    bool buttons[kPadButtons] = {};
    float x = 0, y = 0;
    int stickKey = 0;
    bool moved = false;
  };
  Pad* Find(int pad);
  void Hold(int key, bool down, InputState& in, double now);
  std::vector<Pad> pads;
  int holders[HGEK_KEYCOUNT] = {};
};
