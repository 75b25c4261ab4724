// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hgeGUI.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The keyboard's ring is one for the whole game, like the pointer: shown after a navigation or
// press key, hidden by the mouse.
bool g_ringShown = false;
// The GUI with navigation keys that took the last turn: the one the keys act on, and the only
// one that draws the ring (a screen frozen behind a box keeps its focus but shows no ring).
const hgeGUI* g_keyGui = nullptr;
float g_mouseX = std::numeric_limits<float>::quiet_NaN();
float g_mouseY = std::numeric_limits<float>::quiet_NaN();

float CentreX(const hgeGUIObject* c) {
  return (c->rect.x1 + c->rect.x2) * 0.5f;
}
float CentreY(const hgeGUIObject* c) {
  return (c->rect.y1 + c->rect.y2) * 0.5f;
}
float Height(const hgeGUIObject* c) {
  return c->rect.y2 - c->rect.y1;
}

}  // namespace

hgeGUI::hgeGUI() = default;

hgeGUI::~hgeGUI() {
  if (g_keyGui == this) g_keyGui = nullptr;
  if (partner) partner->leader = nullptr;
  if (leader) leader->partner = nullptr;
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

// Leaves the control's own next and prev untouched, because a loop standing on it still needs
// next. Focus and hover are cleared so that neither points at an object due for deletion;
// Focus(false) and MouseOver(false) are not called for it.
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
  // The size is kept: a rect from (10, 10) to (30, 20) moved to (100, 50) ends at (120, 60).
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

// The new focus is stored before any handler runs, so GetFocus called inside Focus(false) already
// reports the new control.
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

void hgeGUI::FocusFromPointer(int id) {
  if (!KeyFocusShown()) SetFocus(id);
}

bool hgeGUI::KeyFocusShown() const {
  if (leader) return g_ringShown && g_keyGui == leader && Focusable(ctrlFocus);
  return navmode != HGEGUI_NONAVKEYS && g_ringShown && g_keyGui == this && Focusable(ctrlFocus);
}

bool hgeGUI::ControlHasKeys() const {
  return KeyFocusShown() || (partner && partner->KeyFocusShown());
}

void hgeGUI::SetFocusPartner(hgeGUI* p) {
  if (p == partner || p == this) return;
  if (partner) partner->leader = nullptr;
  partner = p;
  if (!p) return;
  if (p->leader) p->leader->partner = nullptr;
  p->leader = this;
}

hgeGUIObject* hgeGUI::KeyFocus() const {
  if (Focusable(ctrlFocus)) return ctrlFocus;
  return partner && Focusable(partner->ctrlFocus) ? partner->ctrlFocus : nullptr;
}

void hgeGUI::FocusOn(hgeGUIObject* ctrl) {
  bool ours = !ctrl || ctrl->gui == this;
  SetFocusTo(ours ? ctrl : nullptr);
  if (partner) partner->SetFocusTo(ours ? nullptr : ctrl);
}

bool hgeGUI::FocusRingShown() {
  return g_ringShown;
}

void hgeGUI::ShowFocusRing(bool shown) {
  g_ringShown = shown;
}

bool hgeGUI::Focusable(const hgeGUIObject* c) {
  return c && !c->removed && c->bFocusable && c->bVisible && c->bEnabled;
}

std::vector<hgeGUIObject*> hgeGUI::ReadingOrder() const {
  std::vector<hgeGUIObject*> order;
  for (hgeGUIObject* c = ctrls; c; c = c->next)
    if (Focusable(c)) order.push_back(c);
  if (partner)
    for (hgeGUIObject* c = partner->ctrls; c; c = c->next)
      if (Focusable(c)) order.push_back(c);
  std::stable_sort(order.begin(), order.end(), [](const hgeGUIObject* a, const hgeGUIObject* b) {
    return CentreY(a) < CentreY(b);
  });
  // A row is what lies level with its first control, within half the smaller height: buttons
  // of different heights side by side read as one row.
  for (size_t first = 0; first < order.size();) {
    size_t end = first + 1;
    while (end < order.size() && CentreY(order[end]) - CentreY(order[first]) <
                                     0.5f * std::min(Height(order[first]), Height(order[end])))
      ++end;
    std::stable_sort(
        order.begin() + static_cast<std::ptrdiff_t>(first),
        order.begin() + static_cast<std::ptrdiff_t>(end),
        [](const hgeGUIObject* a, const hgeGUIObject* b) { return CentreX(a) < CentreX(b); });
    first = end;
  }
  return order;
}

hgeGUIObject* hgeGUI::Nearest(const hgeGUIObject* from, float dx, float dy) const {
  hgeGUIObject* best = nullptr;
  float bestScore = 0;
  std::vector<hgeGUIObject*> candidates = ReadingOrder();
  for (hgeGUIObject* c : candidates) {
    if (c == from) continue;
    float ox = CentreX(c) - CentreX(from), oy = CentreY(c) - CentreY(from);
    float along = ox * dx + oy * dy;
    float across = std::fabs(ox * dy - oy * dx);
    // Only what lies ahead, past the focused control's own edge: the neighbours in a row of
    // buttons of different heights are not above or below one another. A control off to the
    // side counts as farther than one straight on.
    float reach = 0.5f * (dx != 0 ? from->rect.x2 - from->rect.x1 : Height(from));
    if (along <= reach) continue;
    float score = along + 2.0f * across;
    if (!best || score < bestScore) {
      best = c;
      bestScore = score;
    }
  }
  return best;
}

void hgeGUI::StepInReadingOrder(bool back) {
  std::vector<hgeGUIObject*> order = ReadingOrder();
  if (order.empty()) return;
  auto at = std::find(order.begin(), order.end(), KeyFocus());
  if (at == order.end()) {
    FocusOn(back ? order.back() : order.front());
    return;
  }
  size_t i = static_cast<size_t>(at - order.begin());
  bool atEnd = back ? i == 0 : i + 1 == order.size();
  if (!atEnd) {
    FocusOn(order[back ? i - 1 : i + 1]);
  } else if (navmode & HGEGUI_CYCLED) {
    FocusOn(back ? order.back() : order.front());
  } else if (navmode & HGEGUI_LETGO) {
    FocusOn(nullptr);
  }
}

bool hgeGUI::Navigate(int key) {
  bool horizontal = key == HGEK_LEFT || key == HGEK_RIGHT;
  bool vertical = key == HGEK_UP || key == HGEK_DOWN;
  bool tab = key == HGEK_TAB && (navmode & HGEGUI_TAB);
  bool arrow =
      (horizontal && (navmode & HGEGUI_LEFTRIGHT)) || (vertical && (navmode & HGEGUI_UPDOWN));
  if ((horizontal || vertical) && !arrow && (navmode & HGEGUI_LETGO)) {
    FocusOn(nullptr);
    return true;
  }
  if (!tab && !arrow) return false;
  bool wasShown = g_ringShown;
  g_ringShown = true;
  hgeGUIObject* from = KeyFocus();
  // The first key after the mouse only shows where the focus is.
  if (from && !wasShown) return true;
  if (tab) {
    StepInReadingOrder(hge->Input_GetKeyState(HGEK_SHIFT));
  } else if (!from) {
    std::vector<hgeGUIObject*> order = ReadingOrder();
    if (!order.empty()) FocusOn(order.front());
  } else {
    float dx = key == HGEK_LEFT ? -1.0f : key == HGEK_RIGHT ? 1.0f : 0.0f;
    float dy = key == HGEK_UP ? -1.0f : key == HGEK_DOWN ? 1.0f : 0.0f;
    if (hgeGUIObject* next = Nearest(from, dx, dy)) FocusOn(next);
  }
  return true;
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
  // If a handler calls Update again, the inner call finds updating set and leaves the deletion to
  // the outer one, whose loops may still stand on a removed control.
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
  // The mouse takes over from the keyboard: the ring goes until the next key.
  if (mx != g_mouseX || my != g_mouseY || bLPressed || bRPressed) g_ringShown = false;
  g_mouseX = mx;
  g_mouseY = my;
  if (navmode != HGEGUI_NONAVKEYS) g_keyGui = this;

  // A removed control keeps its next link, so the walk goes on past it.
  for (hgeGUIObject* c = ctrls; c; c = c->next) {
    if (!c->removed) c->Update(dt);
  }

  for (const hgeKeyClick& k : hge->Input_GetKeyClicks()) {
    hgeGUIObject* f = ctrlFocus;
    bool usable = f && f->bVisible && f->bEnabled;
    if (navmode == HGEGUI_NONAVKEYS) {
      if (!usable) break;
      if (f->KeyClick(k.key, k.chr)) return f->id;
      continue;
    }
    if (!(usable && f->TakesKey(k.key)) && Navigate(k.key)) continue;
    f = ctrlFocus;
    if (!f || !f->bVisible || !f->bEnabled || f->removed) continue;
    bool shows = k.key == HGEK_ENTER || k.key == HGEK_SPACE || f->TakesKey(k.key);
    // The control reads the ring as it was before this key: a press while it was hidden
    // presses only what the pointer is on, as it always has.
    bool signalled = f->KeyClick(k.key, k.chr);
    if (shows) g_ringShown = true;
    if (signalled) return f->id;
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
  if (KeyFocusShown()) RenderFocusRing(ctrlFocus->rect);
  if (sprCursor && hge->Input_IsMouseOver()) {
    float x, y;
    hge->Input_GetMousePos(&x, &y);
    sprCursor->Render(x, y);
  }
}

namespace {

// One band of a rounded frame: the outline of radius r around (x1, y1)-(x2, y2), thick pixels
// wide towards the inside (at most r), as quads between its outer and inner edges.
void RenderBand(HGE* hge, float x1, float y1, float x2, float y2, float r, float thick,
                uint32_t color) {
  constexpr int kSteps = 4;  // per quarter circle
  constexpr float kPi = 3.14159265f;
  struct Corner {
    float cx, cy, start;
  };
  const Corner corners[4] = {{x1 + r, y1 + r, kPi},
                             {x2 - r, y1 + r, 1.5f * kPi},
                             {x2 - r, y2 - r, 0.0f},
                             {x1 + r, y2 - r, 0.5f * kPi}};
  float inner = std::max(r - thick, 0.0f);
  float ox[4 * (kSteps + 1)], oy[4 * (kSteps + 1)], ix[4 * (kSteps + 1)], iy[4 * (kSteps + 1)];
  int n = 0;
  for (const Corner& c : corners) {
    for (int s = 0; s <= kSteps; ++s, ++n) {
      float a = c.start + 0.5f * kPi * static_cast<float>(s) / kSteps;
      float cs = std::cos(a), sn = std::sin(a);
      ox[n] = c.cx + r * cs;
      oy[n] = c.cy + r * sn;
      ix[n] = c.cx + inner * cs;
      iy[n] = c.cy + inner * sn;
    }
  }
  hgeQuad q{};
  q.tex = 0;
  q.blend = BLEND_DEFAULT;
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    q.v[0] = {ox[i], oy[i], 0.5f, color, 0, 0};
    q.v[1] = {ox[j], oy[j], 0.5f, color, 0, 0};
    q.v[2] = {ix[j], iy[j], 0.5f, color, 0, 0};
    q.v[3] = {ix[i], iy[i], 0.5f, color, 0, 0};
    hge->Gfx_RenderQuad(&q);
  }
}

}  // namespace

void hgeGUI::RenderFocusRing(const hgeRect& r) const {
  // Bright between two dark bands, so that it reads on the pale sky and the dark menus alike.
  constexpr uint32_t kDark = 0xE0181030, kBright = 0xFFFFD84A;
  float x1 = r.x1 - 7, y1 = r.y1 - 7, x2 = r.x2 + 7, y2 = r.y2 + 7;
  RenderBand(hge.Get(), x1, y1, x2, y2, 12, 2, kDark);
  RenderBand(hge.Get(), x1 + 2, y1 + 2, x2 - 2, y2 - 2, 10, 4, kBright);
  RenderBand(hge.Get(), x1 + 6, y1 + 6, x2 - 6, y2 - 6, 6, 1, kDark);
}
