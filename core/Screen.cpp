// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Screen.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/Log.h"
#include "platform/hgeGUI.h"

Screen::Screen(GameData* d, HGE* h) : hge(h), data(d) {}

// Children go before the screen's own controls, as each was made after them.
Screen::~Screen() {
  children.clear();
}

void Screen::CloseTree() {
  if (closed) return;
  closed = true;
  for (std::unique_ptr<Screen>& child : children) {
    if (child) child->CloseTree();
    child.reset();
  }
  OnClose();
}

bool Screen::IsOpen(int slot) const {
  return slot >= 0 && slot < static_cast<int>(children.size()) &&
         slot < static_cast<int>(slots.size()) && children[slot] && slots[slot].present;
}

bool Screen::CanRender(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return false;
  return slots[slot].present && slots[slot].draws;
}

bool Screen::CanUpdate(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return false;
  const ScreenSlot& s = slots[slot];
  return s.updateCalls != 0 && s.present && s.updates;
}

void Screen::MakeSlots(int count) {
  slots.assign(count, ScreenSlot{});
  children.clear();
  children.resize(count);
  if (count > 0) slots[0] = SlotActive;
}

bool Screen::TakeTurn(int slot) {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return false;
  ScreenSlot& s = slots[slot];
  if (s.updateCalls++ == 0) return false;
  return s.present && s.updates;
}

ScreenCode Screen::UpdateChild(int slot, float dt, bool ready) {
  if (!TakeTurn(slot) || !ready || !IsOpen(slot)) return ScreenCode::Stay;
  return children[slot]->Update(dt);
}

ScreenCode Screen::UpdateChildren(float dt, std::initializer_list<int> order, ScreenCode own) {
  for (int slot : order) {
    ScreenCode code = UpdateChild(slot, dt, ChildReady(slot));
    if (code == ScreenCode::Stay) continue;
    ScreenCode passed = FollowChild(slot, code);
    if (passed != ScreenCode::Stay) own = passed;
  }
  return own;
}

ScreenCode Screen::FollowChild(int slot, ScreenCode) {
  CloseChild(slot);
  return ScreenCode::Stay;
}

void Screen::RenderChild(int slot, float dt) {
  if (CanRender(slot) && IsOpen(slot)) children[slot]->Render(dt);
}

void Screen::CloseChild(int slot, int next) {
  SetSlots(slot, SlotOff, next, SlotActive);
  if (slot < 0 || slot >= static_cast<int>(children.size())) return;
  std::unique_ptr<Screen> child = std::move(children[slot]);
  if (child) child->CloseTree();
}

void Screen::Hold(int slot, std::unique_ptr<Screen> child) {
  if (slot < 0) return;  // slot 0 and up only; the screen itself is never its own child
  if (slot >= static_cast<int>(slots.size())) {
    slots.resize(slot + 1);
    children.resize(slot + 1);
  }
  // One line per screen opened, named by its class: the random-play soak (tools/monkey) reads
  // them to know which screens it reached, and a bug report shows the way the player went.
  if (child) {
    const Screen& opened = *child;
    int status = 0;
    // The demangler's buffer is malloc'd and ours to free.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(opened).name(), nullptr, nullptr, &status), std::free);
    Log("Screen opened: %s", status == 0 && name ? name.get() : typeid(opened).name());
  }
  children[slot] = std::move(child);
}

void Screen::SetSlots(int slotA, ScreenSlot a, int slotB, ScreenSlot b) {
  auto set = [this](int slot, ScreenSlot value) {
    if (slot >= 0 && slot < static_cast<int>(slots.size())) slots[slot] = value;
  };
  set(slotA, a);
  set(slotB, b);
}
