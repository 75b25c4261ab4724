// SPDX-License-Identifier: GPL-3.0-or-later
// A set of controls in the order added: updates them, routes keys to the focused control and the
// mouse to the topmost enabled control under the pointer, and draws them with an optional cursor.
// With navigation keys switched on (SetNavMode) the keyboard moves the focus too: the arrows to
// the nearest focusable control in their direction, Tab and Shift+Tab in reading order (rows
// from the top, each row from the left), and the focused control is drawn with a ring. The ring
// is the keyboard's: a movement or a button of the mouse hides it, in every GUI at once, until
// the next navigation or press key; while it is hidden the focus follows the pointer.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/hgeGUIObject.h"
#include "platform/hgeSprite.h"

enum {
  HGEGUI_NONAVKEYS = 0,
  HGEGUI_LEFTRIGHT = 1,  // Left and Right move the focus
  HGEGUI_UPDOWN = 2,     // Up and Down move the focus
  HGEGUI_CYCLED = 4,     // Tab past the last control comes back to the first, and the other way
  HGEGUI_TAB = 8,        // Tab and Shift+Tab move the focus
  // Tab past either end, or any arrow key, leaves no control focused: the keys go back to the
  // GUI's owner (a board under the controls, say).
  HGEGUI_LETGO = 16,
  HGEGUI_KEYBOARD = HGEGUI_LEFTRIGHT | HGEGUI_UPDOWN | HGEGUI_TAB | HGEGUI_CYCLED,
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
  // The focus moves to the control the pointer came onto, unless the keyboard's ring is showing
  // (a panel sliding under a resting pointer must not take the focus from the keys).
  void FocusFromPointer(int id);
  // Whether this GUI shows its focus ring now: keys act on the focused control, wherever the
  // pointer is. A control pressed by Enter only under the pointer asks this first.
  bool KeyFocusShown() const;

  // Whether the ring shows on a control of this GUI or of its partner: the keys belong to the
  // controls, not to whatever the GUI's owner does with them.
  bool ControlHasKeys() const;
  // The partner's focusable controls join this GUI's keyboard order (a second GUI that another
  // part of the screen owns and updates); the partner takes no navigation keys of its own, and
  // its focused control answers Enter and Space while this GUI has the keys. Null for none.
  // Either GUI may go first; the other forgets it.
  void SetFocusPartner(hgeGUI* partner);

  // The ring is shared by every GUI: the keyboard's or the mouse's turn. Hidden at the start.
  static bool FocusRingShown();
  static void ShowFocusRing(bool shown);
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
  static bool Focusable(const hgeGUIObject* ctrl);
  std::vector<hgeGUIObject*> ReadingOrder() const;
  hgeGUIObject* Nearest(const hgeGUIObject* from, float dx, float dy) const;
  // Moves the focus for a navigation key; false when the key is not one this GUI moves with.
  bool Navigate(int key);
  void StepInReadingOrder(bool back);
  void RenderFocusRing(const hgeRect& r) const;
  void SetFocusTo(hgeGUIObject* ctrl);
  // The focused control of this GUI or, failing that, of its partner.
  hgeGUIObject* KeyFocus() const;
  // Moves the focus to a control of this GUI or of its partner, or nowhere.
  void FocusOn(hgeGUIObject* ctrl);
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
  hgeGUI* partner = nullptr;  // see SetFocusPartner
  hgeGUI* leader = nullptr;   // the GUI this one is the partner of
  int navmode = HGEGUI_NONAVKEYS;
  hgeSprite* sprCursor = nullptr;
  float mx = 0, my = 0;
  int nWheel = 0;
  bool bLPressed = false, bLReleased = false, bRPressed = false, bRReleased = false;
};
