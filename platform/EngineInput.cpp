// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/EngineInput.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Maps key names, typed characters and controller buttons to the engine's key codes, and keeps the
// input state for each frame. Pad buttons and sticks both end in PadKeys::Hold, which counts who
// holds a key and passes only the first press and the last release on to InputState. A frame
// begins with BeginFrame and takes its events; after them come SettleSticks, Repeat and
// CarryReleasesOutside. Presses, releases and clicks last one frame, while held keys, repeat times
// and pad states carry over. Key code 0 stands for no key throughout.
struct KeyName {
  const char* name;
  int key;
};

// Where two names share a key, the earlier one is what NameFromVirtualKey gives back: HGEK_ENTER
// reads as "enter", though "return" is understood too.
const KeyName kKeyNames[] = {
    {"lbutton", HGEK_LBUTTON}, {"rbutton", HGEK_RBUTTON},
    {"mbutton", HGEK_MBUTTON}, {"backspace", HGEK_BACKSPACE},
    {"tab", HGEK_TAB},         {"enter", HGEK_ENTER},
    {"return", HGEK_ENTER},    {"shift", HGEK_SHIFT},
    {"ctrl", HGEK_CTRL},       {"alt", HGEK_ALT},
    {"pause", HGEK_PAUSE},     {"capslock", HGEK_CAPSLOCK},
    {"escape", HGEK_ESCAPE},   {"esc", HGEK_ESCAPE},
    {"space", HGEK_SPACE},     {"pageup", HGEK_PGUP},
    {"pagedown", HGEK_PGDN},   {"end", HGEK_END},
    {"home", HGEK_HOME},       {"left", HGEK_LEFT},
    {"up", HGEK_UP},           {"right", HGEK_RIGHT},
    {"down", HGEK_DOWN},       {"insert", HGEK_INSERT},
    {"delete", HGEK_DELETE},   {"multiply", HGEK_MULTIPLY},
    {"add", HGEK_ADD},         {"subtract", HGEK_SUBTRACT},
    {"decimal", HGEK_DECIMAL}, {"divide", HGEK_DIVIDE},
    {"minus", HGEK_MINUS},     {"equals", HGEK_EQUALS},
    {"comma", HGEK_COMMA},     {"period", HGEK_PERIOD},
    {"slash", HGEK_SLASH},
};

struct PadName {
  PadButton button;
  const char* name;
  int key;
};

// Indexed directly by PadButton as well as searched by name, so the rows must stay in the order of
// the enum.
const PadName kPadNames[kPadButtons] = {
    {PadButton::A, "a", HGEK_ENTER},
    {PadButton::B, "b", HGEK_ESCAPE},
    {PadButton::X, "x", HGEK_1},
    {PadButton::Y, "y", HGEK_2},
    {PadButton::Back, "back", HGEK_H},
    {PadButton::Start, "start", HGEK_ESCAPE},
    {PadButton::DpadUp, "dpup", HGEK_UP},
    {PadButton::DpadDown, "dpdown", HGEK_DOWN},
    {PadButton::DpadLeft, "dpleft", HGEK_LEFT},
    {PadButton::DpadRight, "dpright", HGEK_RIGHT},
};

bool IsArrow(int key) {
  return key == HGEK_LEFT || key == HGEK_RIGHT || key == HGEK_UP || key == HGEK_DOWN;
}

}  // namespace

// Names are matched in lower case, so "DpUp" finds DpadUp.
PadButton PadButtonFromName(const std::string& rawName) {
  std::string name;
  for (char c : rawName) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const PadName& p : kPadNames)
    if (name == p.name) return p.button;
  return PadButton::Count;
}

const char* NameFromPadButton(PadButton button) {
  int i = static_cast<int>(button);
  return i >= 0 && i < kPadButtons ? kPadNames[i].name : nullptr;
}

int KeyForPadButton(PadButton button) {
  int i = static_cast<int>(button);
  return i >= 0 && i < kPadButtons ? kPadNames[i].key : 0;
}

int VirtualKeyFromName(const std::string& rawName) {
  std::string name;
  for (char c : rawName) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // One-character names are settled first, so "f" is the letter and never reaches the function-key
  // branch below.
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') return HGEK_A + (c - 'a');
    if (c >= '0' && c <= '9') return HGEK_0 + (c - '0');
  }
  // Every longer name that begins with 'f' is decided here, so such a name added to kKeyNames
  // would not be found. "f11" makes n 1, then 11, and gives HGEK_F1 + 10; "f0" and "f13" give 0.
  if (name.size() >= 2 && name[0] == 'f') {
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
      n = n * 10 + (name[i] - '0');
      // Leaving as soon as n passes 12 also keeps a long row of digits from overflowing it.
      if (n > 12) return 0;
    }
    if (n >= 1) return HGEK_F1 + n - 1;
    return 0;
  }
  if (name.size() == 7 && name.rfind("numpad", 0) == 0 && std::isdigit(name[6]))
    return HGEK_NUMPAD0 + (name[6] - '0');
  for (const KeyName& k : kKeyNames)
    if (name == k.name) return k.key;
  return 0;
}

// Letters, digits, function keys and numpad keys are written into static buffers, one for each
// kind. A caller that keeps a name must copy it, as the next key of the same kind overwrites it.
const char* NameFromVirtualKey(int key) {
  static char single[2][2] = {{0, 0}, {0, 0}};
  static char fkey[4];
  if (key >= HGEK_A && key <= HGEK_Z) {
    single[0][0] = static_cast<char>('a' + (key - HGEK_A));
    return single[0];
  }
  if (key >= HGEK_0 && key <= HGEK_9) {
    single[1][0] = static_cast<char>('0' + (key - HGEK_0));
    return single[1];
  }
  if (key >= HGEK_F1 && key <= HGEK_F12) {
    std::snprintf(fkey, sizeof fkey, "f%d", key - HGEK_F1 + 1);
    return fkey;
  }
  static char numpad[8];
  if (key >= HGEK_NUMPAD0 && key <= HGEK_NUMPAD0 + 9) {
    std::snprintf(numpad, sizeof numpad, "numpad%d", key - HGEK_NUMPAD0);
    return numpad;
  }
  for (const KeyName& k : kKeyNames)
    if (k.key == key) return k.name;
  return nullptr;
}

// Both characters of a shifted pair give the same key, so '_' and '-' are HGEK_MINUS; whether
// Shift is needed is not told.
int VirtualKeyForCharacter(char c) {
  if (c >= 'a' && c <= 'z') return HGEK_A + (c - 'a');
  if (c >= 'A' && c <= 'Z') return HGEK_A + (c - 'A');
  if (c >= '0' && c <= '9') return HGEK_0 + (c - '0');
  switch (c) {
    case ' ':
      return HGEK_SPACE;
    case '-':
    case '_':
      return HGEK_MINUS;
    case '=':
    case '+':
      return HGEK_EQUALS;
    case ',':
      return HGEK_COMMA;
    case '.':
      return HGEK_PERIOD;
    case '/':
      return HGEK_SLASH;
    default:
      return 0;
  }
}

// Leaves held, repeatAt and releasedOutside alone, since they span frames, and does not clear
// padDisconnected either.
void InputState::BeginFrame() {
  std::memset(down, 0, sizeof down);
  std::memset(up, 0, sizeof up);
  clicks.clear();
  wheel = 0;
  lastKey = 0;
  lastChar = 0;
}

void InputState::KeyDown(int key, int chr) {
  // A character that comes without a usable key code is still recorded as typed text.
  if (key <= 0 || key >= HGEK_KEYCOUNT) {
    if (chr) Character(chr);
    return;
  }
  held[key] = true;
  down[key] = true;
  lastKey = key;
  if (chr) lastChar = chr;
  // Mouse buttons are keys for KeyDown/KeyUp, but never typed.
  if (key != HGEK_LBUTTON && key != HGEK_RBUTTON && key != HGEK_MBUTTON)
    clicks.push_back({key, chr});
}

// Does not touch down, so a key pressed and released within one frame shows both. Clearing
// repeatAt stops Repeat from pressing it again.
void InputState::KeyUp(int key) {
  if (key <= 0 || key >= HGEK_KEYCOUNT) return;
  held[key] = false;
  up[key] = true;
  repeatAt[key] = 0;
}

void InputState::Character(int chr) {
  if (chr <= 0) return;
  lastChar = chr;
  // KeyDown(HGEK_A) followed by Character('a') makes one click holding both; a second character
  // finds chr already filled and gets a click of its own with key 0.
  if (!clicks.empty() && clicks.back().chr == 0) {
    clicks.back().chr = chr;
    return;
  }
  clicks.push_back({0, chr});
}

// Goes through KeyUp so that each release is reported and repeats end. The holder counts in
// PadKeys are not changed by this; PadKeys::Forget resets them.
void InputState::ReleaseAll() {
  for (int k = 0; k < HGEK_KEYCOUNT; ++k)
    if (held[k]) KeyUp(k);
}

void InputState::CarryReleasesOutside() {
  static constexpr int kButtons[3] = {HGEK_LBUTTON, HGEK_RBUTTON, HGEK_MBUTTON};
  for (int i = 0; i < 3; ++i) {
    int key = kButtons[i];
    if (!mouseOver) {
      // BeginFrame wipes up, so the release is remembered here for as long as the pointer stays
      // out.
      releasedOutside[i] = releasedOutside[i] || up[key];
    } else if (releasedOutside[i]) {
      up[key] = true;
      releasedOutside[i] = false;
    }
  }
}

// The key must already be down, so this has to follow KeyDown; for other keys than the arrows it
// does nothing.
void InputState::RepeatWhileHeld(int key, double now) {
  if (IsArrow(key) && held[key]) repeatAt[key] = now + kRepeatDelay;
}

bool InputState::Repeating() const {
  for (int key : {HGEK_LEFT, HGEK_UP, HGEK_RIGHT, HGEK_DOWN})
    if (repeatAt[key] > 0 && held[key]) return true;
  return false;
}

void InputState::Repeat(double now) {
  for (int key : {HGEK_LEFT, HGEK_UP, HGEK_RIGHT, HGEK_DOWN}) {
    double& at = repeatAt[key];
    // The small tolerance lets a frame that lands on the due time count, even when adding up
    // tenths has left a rounding error.
    if (at <= 0 || !held[key] || now + 1e-9 < at) continue;
    KeyDown(key);
    // One press a frame at most: frames slower than the repeat get one each, not a burst.
    at += kRepeatEvery;
    // With a repeat due at 0.4 and a frame at 0.75, the next time would be 0.5, already past, so
    // it becomes 0.85.
    if (at <= now + 1e-9) at = now + kRepeatEvery;
  }
}

// --- game controllers -------------------------------------------------------------------

PadKeys::Pad* PadKeys::Find(int pad) {
  // The pointer leads into the vector and must not be kept across Connect or Disconnect, which may
  // move its elements.
  for (Pad& p : pads)
    if (p.id == pad) return &p;
  return nullptr;
}

void PadKeys::Connect(int pad) {
  // Connecting a known pad again keeps its state, so keys it holds are not lost track of.
  if (Find(pad)) return;
  pads.emplace_back();
  pads.back().id = pad;
}

bool PadKeys::Connected(int pad) const {
  return std::any_of(pads.begin(), pads.end(), [&](const Pad& p) { return p.id == pad; });
}

// B and Start are both Escape: pressing both raises the count to 2 but sends one KeyDown, and
// KeyUp follows only when the second is let go. Key 0 is ignored, so callers can pass "no arrow"
// without a check.
void PadKeys::Hold(int key, bool down, InputState& in, double now) {
  if (key <= 0 || key >= HGEK_KEYCOUNT) return;
  if (down) {
    if (holders[key]++ > 0) return;
    in.KeyDown(key);
    in.RepeatWhileHeld(key, now);
  } else if (holders[key] > 0 && --holders[key] == 0) {
    in.KeyUp(key);
  }
}

void PadKeys::Disconnect(int pad, InputState& in) {
  Pad* p = Find(pad);
  if (!p) return;
  // The keys are let go before the pad is erased, while its record still says which it held. A key
  // that another pad also holds stays down.
  for (int b = 0; b < kPadButtons; ++b)
    if (p->buttons[b]) Hold(KeyForPadButton(static_cast<PadButton>(b)), false, in, 0);
  if (p->stickKey) Hold(p->stickKey, false, in, 0);
  pads.erase(pads.begin() + (p - pads.data()));
  in.padDisconnected = true;
}

void PadKeys::Button(int pad, PadButton button, bool down, InputState& in, double now) {
  int b = static_cast<int>(button);
  Pad* p = Find(pad);
  // A repeated report of the same state is dropped, or it would count the button twice in holders
  // and leave the key stuck.
  if (!p || b < 0 || b >= kPadButtons || p->buttons[b] == down) return;
  p->buttons[b] = down;
  Hold(KeyForPadButton(button), down, in, now);
}

void PadKeys::StickAxis(int pad, bool vertical, float value) {
  Pad* p = Find(pad);
  // A value that is not finite is ignored, leaving the axis as it was.
  if (!p || !std::isfinite(value)) return;
  (vertical ? p->y : p->x) = std::clamp(value, -1.0f, 1.0f);
  p->moved = true;
}

std::vector<int> PadKeys::SettleSticks(InputState& in, double now) {
  std::vector<int> changed;
  for (Pad& p : pads) {
    if (!p.moved) continue;
    p.moved = false;
    int key = StickKey(p.stickKey, p.x, p.y);
    if (key == p.stickKey) continue;
    // The old arrow is let go before the new one is pressed, so this stick never holds two at
    // once.
    Hold(p.stickKey, false, in, now);
    p.stickKey = key;
    Hold(key, true, in, now);
    changed.push_back(p.id);
  }
  return changed;
}

// Leaves x and y unchanged when the pad is not connected.
bool PadKeys::Stick(int pad, float& x, float& y) const {
  for (const Pad& p : pads)
    if (p.id == pad) {
      x = p.x;
      y = p.y;
      return true;
    }
  return false;
}

// Sends no KeyUp and keeps the pads connected. A button still pressed by the thumb counts again
// only after a new press is reported.
void PadKeys::Forget() {
  for (Pad& p : pads) {
    std::fill(std::begin(p.buttons), std::end(p.buttons), false);
    // The stick counts as at rest until it moves again, as the buttons count as up.
    p.x = p.y = 0;
    p.stickKey = 0;
    p.moved = false;
  }
  std::fill(std::begin(holders), std::end(holders), 0);
}

int PadKeys::StickKey(int held, float x, float y) {
  // How far the stick leans towards the arrow: positive its way, negative when pushed opposite.
  auto along = [&](int key) {
    switch (key) {
      case HGEK_LEFT:
        return -x;
      case HGEK_RIGHT:
        return x;
      case HGEK_UP:
        return -y;
      case HGEK_DOWN:
        return y;
      default:
        return 0.0f;
    }
  };
  int pushed = 0;
  if (std::max(std::fabs(x), std::fabs(y)) > kStickPush)
    pushed = std::fabs(x) >= std::fabs(y) ? (x < 0 ? HGEK_LEFT : HGEK_RIGHT)
                                          : (y < 0 ? HGEK_UP : HGEK_DOWN);
  // With Right held, x = 0.4 keeps it though that is below the push, x = 0.25 lets it go, and x =
  // -0.8 turns straight to Left.
  if (!held || along(held) <= kStickRest) return pushed;
  // Rolled round towards another direction, the stick gives it only once that direction is
  // clearly the stronger: near the diagonal it keeps the one it had.
  constexpr float kTakeOver = 1.5f;
  // With Right held at x = 0.4, Down needs y above 0.6: at 0.55 Right stays, at 0.7 Down takes
  // over.
  if (pushed && pushed != held && along(pushed) > kTakeOver * along(held)) return pushed;
  return held;
}
