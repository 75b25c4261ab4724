// SPDX-License-Identifier: GPL-3.0-or-later
// Timed input scripts: one event a line, "at SECONDS ACTION ARGS", '#' starts a comment.
// The same format is written by --record, so any session can be replayed.
#pragma once

#include <string>
#include <vector>

struct ScriptEvent {
  enum Kind {
    Move,
    Press,
    Release,
    Click,
    Key,
    Down,
    Up,
    Type,
    Wheel,
    Snapshot,
    Leave,
    Enter,
    Quit,
    Pad
  };
  // What a Pad line does; the button is `key` (a PadButton), the stick's position x and y.
  enum PadAction { PadTap, PadDown, PadUp, PadStick, PadConnect, PadDisconnect };
  double time = 0;
  Kind kind = Move;
  float x = 0, y = 0;
  int key = 0;       // key code, or the mouse button's key code
  int amount = 0;    // wheel notches, or a Pad line's PadAction
  std::string text;  // typed text or snapshot file name
  int line = 0;
};

// Parses one action (the part after "at T"), e.g. "click 400 300". False with a message when
// the action is malformed.
bool ParseScriptAction(const std::string& action, ScriptEvent& event, std::string& error);

// Parses a whole script. Events come out in time order (lines of equal time keep their order).
// False with "NAME:LINE: what is wrong" for the first malformed line.
bool ParseInputScript(const std::string& text, const std::string& name,
                      std::vector<ScriptEvent>& events, std::string& error);

// One line in the script format, for --record.
std::string FormatScriptEvent(const ScriptEvent& event);
