// The base of every screen, its table of child slots and the codes a screen answers with.
#pragma once

#include <vector>

class GameData;
class HGE;
class hgeGUI;

struct ScreenSlot {
  bool present = false;  // the slot's screen exists
  bool updates = false;  // it is updated each frame
  bool draws = false;    // it is drawn each frame
  int updateCalls = 0;   // CanUpdate queries since the entry was set
};

// Running screen; drawn but frozen behind a modal child; kept but neither; no screen.
inline constexpr ScreenSlot SlotActive{true, true, true, 0};
inline constexpr ScreenSlot SlotShown{true, false, true, 0};
inline constexpr ScreenSlot SlotHidden{true, false, false, 0};
inline constexpr ScreenSlot SlotOff{false, false, false, 1};

enum ScreenCode {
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
  virtual int Update(float dt) = 0;
  virtual void Render(float dt) = 0;

  bool CanRender(int slot) const;
  // Counts the query: the first one after an entry was set answers false, so a screen that was
  // just opened or re-activated skips exactly one update. Ask once per slot per frame.
  bool CanUpdate(int slot);
  void SetSlots(int slotA, ScreenSlot a, int slotB, ScreenSlot b);

 protected:
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  HGE* hge;
  hgeGUI* gui = nullptr;
  std::vector<ScreenSlot> slots;
  GameData* data;
};
