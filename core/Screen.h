// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every screen, its table of child slots and the codes a screen answers with.
//
// A container keeps each child in a numbered slot; slot 0 is the screen itself. Opening a child
// makes it, marks its slot active and sets the container's own slot hidden (behind a full-window
// child) or shown (behind a modal one); closing it marks the slot off, reactivates another slot
// (usually 0) and destroys the child. The first turn after a slot was set is refused, so the
// click that opened or closed a screen is not seen a second time by the next one.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class GameData;
class HGE;
class hgeGUI;

struct ScreenSlot {
  bool present = false;  // the slot's screen exists
  bool updates = false;  // it is updated each frame
  bool draws = false;    // it is drawn each frame
  int updateCalls = 0;   // turns taken since the entry was set
};

// Running screen; drawn but frozen behind a modal child; kept but neither; no screen.
inline constexpr ScreenSlot SlotActive{true, true, true, 0};
inline constexpr ScreenSlot SlotShown{true, false, true, 0};
inline constexpr ScreenSlot SlotHidden{true, false, false, 0};
inline constexpr ScreenSlot SlotOff{false, false, false, 1};

// What a screen answers its owner each frame. The numbers are the ones the game has always used;
// keep them.
enum class ScreenCode {
  Quit = 0,
  Close = 1,
  Stay = 2,
  ToPlanet = 3,
  Created = 4,
  Ok = 10,
  Yes = 11,
  No = 12,
};

class Screen {
 public:
  Screen(GameData* data, HGE* hge);
  virtual ~Screen();
  virtual ScreenCode Update(float dt) = 0;
  virtual void Render(float dt) = 0;

  // Runs once before the screen is destroyed: when its parent closes it, or when the game ends
  // with it still open. A screen that keeps something (a scene to write back and save) does it
  // here, while the game data still lives, so both ways out keep the same things.
  virtual void OnClose() {}
  // Closes and destroys the open children (theirs first), then closes this screen. Safe to call
  // more than once.
  void CloseTree();

  // Queries; none of them changes anything.
  bool IsOpen(int slot) const;
  bool CanRender(int slot) const;
  // Whether the slot's turn would run now: it is present, updated, and its first turn after
  // being set has been refused already.
  bool CanUpdate(int slot) const;
  hgeGUI* Gui() const { return gui.get(); }
  template <class T>
  T* Child(int slot) const {
    return IsOpen(slot) ? dynamic_cast<T*>(children[slot].get()) : nullptr;
  }

 protected:
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Sizes the table to `count` slots, all absent but slot 0, which runs.
  void MakeSlots(int count);
  // The slot's turn in this frame: the first after the slot was set answers false (and is used
  // up), later ones tell whether the slot runs. Take each slot's turn at most once a frame.
  bool TakeTurn(int slot);
  // Takes the child's turn and returns its code; Stay when it has no turn this frame. A child
  // that is not ready yet (still waiting for something of its parent's) loses the turn.
  ScreenCode UpdateChild(int slot, float dt, bool ready = true);
  void RenderChild(int slot, float dt);
  // Takes the turn of each child of `order`, in that order, and hands every answer but Stay
  // straight to FollowChild, before the next child's turn: a child opened by an answer has its
  // first turn refused in this same frame, as one opened by the screen's own turn does. Returns
  // `own` unless FollowChild passed a code on, the last one it passed then.
  ScreenCode UpdateChildren(float dt, std::initializer_list<int> order,
                            ScreenCode own = ScreenCode::Stay);
  // The one place where a container turns a child's answer (never Stay) into its next step:
  // close it, open another, and what this screen answers its own owner because of it (Stay for
  // nothing). By default the child is closed and nothing is passed on.
  virtual ScreenCode FollowChild(int slot, ScreenCode code);
  // Whether the child of `slot` may take its turn now; one waiting for something of this
  // screen's (a slide to end) loses it.
  virtual bool ChildReady(int /*slot*/) const { return true; }

  // Makes the child of `slot` (with this screen's data and engine, then `args`) and lets it run;
  // this screen's own slot becomes `self`: SlotHidden behind a full-window child, SlotShown
  // behind a modal one.
  template <class T, class... Args>
  T& OpenChild(int slot, ScreenSlot self, Args&&... args) {
    T& child = Adopt<T>(slot, std::forward<Args>(args)...);
    SetSlots(slot, SlotActive, 0, self);
    return child;
  }
  // The same, leaving this screen's own slot as it is: a child taking over from another.
  template <class T, class... Args>
  T& OpenBeside(int slot, Args&&... args) {
    T& child = Adopt<T>(slot, std::forward<Args>(args)...);
    SetSlots(slot, SlotActive, -1, SlotOff);
    return child;
  }
  // Marks the slot off and `next` active (none for a negative `next`), then closes and destroys
  // the child.
  void CloseChild(int slot, int next = 0);

  // Writes both entries, slot A first; slots outside the table are ignored.
  void SetSlots(int slotA, ScreenSlot a, int slotB, ScreenSlot b);

  HGE* hge;
  std::unique_ptr<hgeGUI> gui;  // the screen's own controls, made by each concrete screen
  std::vector<ScreenSlot> slots;
  GameData* data;

 private:
  template <class T, class... Args>
  T& Adopt(int slot, Args&&... args) {
    if (IsOpen(slot)) CloseChild(slot, -1);
    auto child = std::make_unique<T>(data, hge, std::forward<Args>(args)...);
    T& ref = *child;
    Hold(slot, std::move(child));
    return ref;
  }

  // Grows the table when a slot beyond it is opened.
  void Hold(int slot, std::unique_ptr<Screen> child);

  std::vector<std::unique_ptr<Screen>> children;
  bool closed = false;
};
