// SPDX-License-Identifier: GPL-3.0-or-later
// Base of the GUI controls. A control lives in one hgeGUI, which owns it.
#pragma once

#include <cstdint>

#include "platform/EngineRef.h"
#include "platform/hge.h"
#include "platform/hgeRect.h"

class hgeGUI;

class hgeGUIObject {
 public:
  hgeGUIObject();
  virtual ~hgeGUIObject();

  virtual void Render() = 0;
  virtual void Update(float dt) { (void)dt; }
  virtual void Enter() {}
  virtual void Leave() {}
  virtual void Reset() {}
  virtual bool IsDone() { return true; }
  virtual void Focus(bool bFocused) { (void)bFocused; }
  virtual void MouseOver(bool bOver) { (void)bOver; }
  virtual bool MouseMove(float x, float y) {
    (void)x;
    (void)y;
    return false;
  }
  virtual bool MouseLButton(bool bDown) {
    (void)bDown;
    return false;
  }
  virtual bool MouseRButton(bool bDown) {
    (void)bDown;
    return false;
  }
  virtual bool MouseWheel(int nNotches) {
    (void)nNotches;
    return false;
  }
  virtual bool KeyClick(int key, int chr) {
    (void)key;
    (void)chr;
    return false;
  }
  // A key the control uses itself while focused (a slider's Left and Right, a list's Up and
  // Down), so that the GUI does not move the focus with it.
  virtual bool TakesKey(int key) const {
    (void)key;
    return false;
  }
  virtual void SetColor(uint32_t _color) { color = _color; }

  int id = 0;
  bool bStatic = false;
  bool bVisible = true;
  bool bEnabled = true;
  // Whether the keyboard's focus stops on the control (the GUI's arrows and Tab).
  bool bFocusable = false;
  hgeRect rect;
  uint32_t color = 0xFFFFFFFF;

  hgeGUI* gui = nullptr;
  hgeGUIObject* next = nullptr;
  hgeGUIObject* prev = nullptr;

 protected:
  hgeGUIObject(const hgeGUIObject&) = delete;
  hgeGUIObject& operator=(const hgeGUIObject&) = delete;

  EngineRef hge;

 private:
  friend class hgeGUI;
  // Set when the GUI has removed the control while its Update was running; the object lives on
  // until that Update returns, so callers further up the stack stay valid.
  bool removed = false;
};
