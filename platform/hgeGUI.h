// SPDX-License-Identifier: GPL-3.0-or-later
// A set of controls in the order added: updates them, routes keys to the focused control and the
// mouse to the topmost enabled control under the pointer, and draws them with an optional cursor.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/hgeGUIObject.h"
#include "platform/hgeSprite.h"

enum {
  HGEGUI_NONAVKEYS = 0,
  HGEGUI_LEFTRIGHT = 1,
  HGEGUI_UPDOWN = 2,
  HGEGUI_CYCLED = 4,
};

class hgeGUI {
 public:
  hgeGUI();
  ~hgeGUI();  // deletes every control
  hgeGUI(const hgeGUI&) = delete;
  hgeGUI& operator=(const hgeGUI&) = delete;

  // Builds a control in place and keeps it; the reference stays good while the GUI lives. A
  // second control with an id already present is refused (logged): it is kept aside, never
  // updated or drawn, so that the caller's reference does not dangle.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto ctrl = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *ctrl;
    if (Link(*ctrl)) {
      ctrl.release();  // the list owns it from here, see ~hgeGUI
    } else {
      refusedCtrls.push_back(std::move(ctrl));
    }
    return added;
  }
  // Takes a control built elsewhere. A second control with an id already present is refused
  // (and deleted); returns the control kept, else null.
  hgeGUIObject* AddCtrl(std::unique_ptr<hgeGUIObject> ctrl);
  void DelCtrl(int id);
  hgeGUIObject* GetCtrl(int id) const;
  void MoveCtrl(int id, float x, float y);  // top-left corner to (x, y)
  void ShowCtrl(int id, bool bVisible);
  void EnableCtrl(int id, bool bEnabled);
  void Move(float dx, float dy);  // every control
  void SetNavMode(int mode) { navmode = mode; }
  void SetCursor(hgeSprite* spr) { sprCursor = spr; }  // not owned; null for none
  hgeSprite* GetCursor() const { return sprCursor; }
  void SetColor(uint32_t color);
  void SetFocus(int id);  // 0: no control
  int GetFocus() const;
  void Enter();
  void Leave();
  void Reset();

  // Returns the id of the control that signalled this frame, else 0.
  int Update(float dt);
  // The visible controls in order, then the cursor at the pointer while it is over the window.
  void Render();

 private:
  hgeGUIObject* Last() const;
  hgeGUIObject* ControlUnderPointer() const;
  void SetFocusTo(hgeGUIObject* ctrl);
  bool Link(hgeGUIObject& ctrl);  // false: an id already present, refused and logged
  void Unlink(hgeGUIObject* ctrl);
  int Dispatch(float dt);
  void DeleteRemoved();

  EngineRef hge;
  bool updating = false;
  std::vector<hgeGUIObject*> removedCtrls;  // taken out during Update, deleted when it returns
  std::vector<std::unique_ptr<hgeGUIObject>> refusedCtrls;  // see Add
  hgeGUIObject* ctrls = nullptr;                            // first added; owned, linked by next
  hgeGUIObject* ctrlFocus = nullptr;
  hgeGUIObject* ctrlOver = nullptr;
  int navmode = HGEGUI_NONAVKEYS;
  hgeSprite* sprCursor = nullptr;
  float mx = 0, my = 0;
  int nWheel = 0;
  bool bLPressed = false, bLReleased = false, bRPressed = false, bRReleased = false;
};
