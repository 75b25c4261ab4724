/*
 * Keeps a screen's table of child slots and answers from it whether a slot may draw or update,
 * refusing slot numbers outside the table.
 */
#include "app/Screen.h"

Screen::Screen(GameData* d, HGE* h) : hge(h), data(d) {}

Screen::~Screen() = default;

bool Screen::CanRender(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return false;
  return slots[slot].present && slots[slot].draws;
}

bool Screen::CanUpdate(int slot) {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return false;
  ScreenSlot& s = slots[slot];
  // The count rises whatever the slot's flags, so a second query in the same frame would use up
  // the skipped update.
  if (s.updateCalls++ == 0) return false;
  return s.present && s.updates;
}

void Screen::SetSlots(int slotA, ScreenSlot a, int slotB, ScreenSlot b) {
  auto set = [this](int slot, ScreenSlot value) {
    if (slot >= 0 && slot < static_cast<int>(slots.size())) slots[slot] = value;
  };
  set(slotA, a);
  set(slotB, b);
}
