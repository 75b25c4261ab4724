// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hgeGUI.h"

hgeGUI::hgeGUI() = default;

hgeGUI::~hgeGUI() {
  hgeGUIObject* c = ctrls;
  while (c) {
    hgeGUIObject* next = c->next;
    delete c;
    c = next;
  }
  DeleteRemoved();
  refusedCtrls.clear();
}

hgeGUIObject* hgeGUI::Last() const {
  hgeGUIObject* c = ctrls;
  while (c && c->next) c = c->next;
  return c;
}

hgeGUIObject* hgeGUI::AddCtrl(std::unique_ptr<hgeGUIObject> ctrl) {
  if (!ctrl) {
    hge->System_Log("hgeGUI: AddCtrl was given no control");
    return nullptr;
  }
  if (!Link(*ctrl)) return nullptr;
  return ctrl.release();  // the list owns it from here, see ~hgeGUI
}

bool hgeGUI::Link(hgeGUIObject& ctrl) {
  if (GetCtrl(ctrl.id)) {
    hge->System_Log("hgeGUI: a control with id %d is already present; the new one is dropped",
                    ctrl.id);
    return false;
  }
  ctrl.gui = this;
  ctrl.next = nullptr;
  ctrl.prev = Last();
  if (ctrl.prev) {
    ctrl.prev->next = &ctrl;
  } else {
    ctrls = &ctrl;
  }
  return true;
}

void hgeGUI::Unlink(hgeGUIObject* ctrl) {
  if (ctrl->prev) {
    ctrl->prev->next = ctrl->next;
  } else {
    ctrls = ctrl->next;
  }
  if (ctrl->next) ctrl->next->prev = ctrl->prev;
  if (ctrlFocus == ctrl) ctrlFocus = nullptr;
  if (ctrlOver == ctrl) ctrlOver = nullptr;
}

void hgeGUI::DelCtrl(int id) {
  hgeGUIObject* ctrl = GetCtrl(id);
  if (!ctrl) return;
  Unlink(ctrl);
  if (updating) {
    // A control may remove itself or a neighbour from one of its handlers: keep the object
    // (and its next link, which the loops follow) until Update is done with it.
    ctrl->removed = true;
    removedCtrls.push_back(ctrl);
  } else {
    delete ctrl;
  }
}

void hgeGUI::DeleteRemoved() {
  for (hgeGUIObject* c : removedCtrls) delete c;
  removedCtrls.clear();
}

hgeGUIObject* hgeGUI::GetCtrl(int id) const {
  for (hgeGUIObject* c = ctrls; c; c = c->next) {
    if (c->id == id) return c;
  }
  return nullptr;
}

void hgeGUI::MoveCtrl(int id, float x, float y) {
  hgeGUIObject* c = GetCtrl(id);
  if (!c) return;
  c->rect.Set(x, y, x + (c->rect.x2 - c->rect.x1), y + (c->rect.y2 - c->rect.y1));
}

void hgeGUI::ShowCtrl(int id, bool bVisible) {
  if (hgeGUIObject* c = GetCtrl(id)) c->bVisible = bVisible;
}

void hgeGUI::EnableCtrl(int id, bool bEnabled) {
  if (hgeGUIObject* c = GetCtrl(id)) c->bEnabled = bEnabled;
}

void hgeGUI::Move(float dx, float dy) {
  for (hgeGUIObject* c = ctrls; c; c = c->next) {
    c->rect.Set(c->rect.x1 + dx, c->rect.y1 + dy, c->rect.x2 + dx, c->rect.y2 + dy);
  }
}

void hgeGUI::SetColor(uint32_t color) {
  for (hgeGUIObject* c = ctrls; c; c = c->next) c->SetColor(color);
}

void hgeGUI::SetFocus(int id) {
  if (id == 0) {
    SetFocusTo(nullptr);
    return;
  }
  // An unknown id leaves the focus where it is.
  if (hgeGUIObject* c = GetCtrl(id)) SetFocusTo(c);
}

void hgeGUI::SetFocusTo(hgeGUIObject* ctrl) {
  if (ctrl == ctrlFocus) return;
  hgeGUIObject* old = ctrlFocus;
  ctrlFocus = ctrl;
  if (old) old->Focus(false);
  // The old control's handler may have moved the focus on by itself.
  if (ctrl && ctrlFocus == ctrl) ctrl->Focus(true);
}

int hgeGUI::GetFocus() const {
  return ctrlFocus ? ctrlFocus->id : 0;
}

void hgeGUI::Enter() {
  for (hgeGUIObject* c = ctrls; c; c = c->next) c->Enter();
}

void hgeGUI::Leave() {
  for (hgeGUIObject* c = ctrls; c; c = c->next) c->Leave();
}

void hgeGUI::Reset() {
  for (hgeGUIObject* c = ctrls; c; c = c->next) c->Reset();
}

hgeGUIObject* hgeGUI::ControlUnderPointer() const {
  // The last added is drawn on top, so it wins.
  for (hgeGUIObject* c = Last(); c; c = c->prev) {
    if (c->bVisible && c->bEnabled && c->rect.TestPoint(mx, my)) return c;
  }
  return nullptr;
}

int hgeGUI::Update(float dt) {
  bool outer = !updating;
  updating = true;
  int result = Dispatch(dt);
  if (outer) {
    updating = false;
    DeleteRemoved();
  }
  return result;
}

int hgeGUI::Dispatch(float dt) {
  hge->Input_GetMousePos(&mx, &my);
  bLPressed = hge->Input_KeyDown(HGEK_LBUTTON);
  bLReleased = hge->Input_KeyUp(HGEK_LBUTTON);
  bRPressed = hge->Input_KeyDown(HGEK_RBUTTON);
  bRReleased = hge->Input_KeyUp(HGEK_RBUTTON);
  nWheel = hge->Input_GetMouseWheel();

  // A removed control keeps its next link, so the walk goes on past it.
  for (hgeGUIObject* c = ctrls; c; c = c->next) {
    if (!c->removed) c->Update(dt);
  }

  for (const hgeKeyClick& k : hge->Input_GetKeyClicks()) {
    hgeGUIObject* f = ctrlFocus;
    if (!f || !f->bVisible || !f->bEnabled) break;
    if (f->KeyClick(k.key, k.chr)) return f->id;
  }

  hgeGUIObject* over = ControlUnderPointer();
  if (over != ctrlOver) {
    hgeGUIObject* old = ctrlOver;
    ctrlOver = over;
    if (old) old->MouseOver(false);
    if (over && !over->removed) over->MouseOver(true);
  }
  // Handlers above may have removed or replaced it.
  hgeGUIObject* c = ctrlOver;
  if (!c || c->removed) return 0;

  if (bLPressed) {
    SetFocusTo(c);
    if (c->MouseLButton(true)) return c->id;
    if (c->removed) return 0;
  }
  if (bRPressed) {
    if (c->MouseRButton(true)) return c->id;
    if (c->removed) return 0;
  }
  if (bLReleased) {
    if (c->MouseLButton(false)) return c->id;
    if (c->removed) return 0;
  }
  if (bRReleased) {
    if (c->MouseRButton(false)) return c->id;
    if (c->removed) return 0;
  }
  if (nWheel != 0) {
    if (c->MouseWheel(nWheel)) return c->id;
    if (c->removed) return 0;
  }
  if (c->MouseMove(mx - c->rect.x1, my - c->rect.y1)) return c->id;
  return 0;
}

void hgeGUI::Render() {
  for (hgeGUIObject* c = ctrls; c; c = c->next) {
    if (c->bVisible) c->Render();
  }
  if (sprCursor && hge->Input_IsMouseOver()) {
    float x, y;
    hge->Input_GetMousePos(&x, &y);
    sprCursor->Render(x, y);
  }
}
