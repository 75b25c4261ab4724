// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/EngineInput.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

struct KeyName {
  const char* name;
  int key;
};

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

}  // namespace

int VirtualKeyFromName(const std::string& rawName) {
  std::string name;
  for (char c : rawName) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') return HGEK_A + (c - 'a');
    if (c >= '0' && c <= '9') return HGEK_0 + (c - '0');
  }
  if (name.size() >= 2 && name[0] == 'f') {
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
      n = n * 10 + (name[i] - '0');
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

void InputState::BeginFrame() {
  std::memset(down, 0, sizeof down);
  std::memset(up, 0, sizeof up);
  clicks.clear();
  wheel = 0;
  lastKey = 0;
  lastChar = 0;
}

void InputState::KeyDown(int key, int chr) {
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

void InputState::KeyUp(int key) {
  if (key <= 0 || key >= HGEK_KEYCOUNT) return;
  held[key] = false;
  up[key] = true;
}

void InputState::Character(int chr) {
  if (chr <= 0) return;
  lastChar = chr;
  if (!clicks.empty() && clicks.back().chr == 0) {
    clicks.back().chr = chr;
    return;
  }
  clicks.push_back({0, chr});
}

void InputState::ReleaseAll() {
  for (int k = 0; k < HGEK_KEYCOUNT; ++k)
    if (held[k]) KeyUp(k);
}

void InputState::CarryReleasesOutside() {
  static constexpr int kButtons[3] = {HGEK_LBUTTON, HGEK_RBUTTON, HGEK_MBUTTON};
  for (int i = 0; i < 3; ++i) {
    int key = kButtons[i];
    if (!mouseOver) {
      releasedOutside[i] = releasedOutside[i] || up[key];
    } else if (releasedOutside[i]) {
      up[key] = true;
      releasedOutside[i] = false;
    }
  }
}
