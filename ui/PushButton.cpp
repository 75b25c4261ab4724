// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PushButton.h"

#include "platform/hgeGUI.h"

PushButton::PushButton(int _id, HTEXTURE texture, const PlacedRect& _place) : place(_place) {
  id = _id;
  bStatic = false;
  bVisible = true;
  bEnabled = true;
  bFocusable = true;
  rect = place.Corners();
  anim = std::make_unique<hgeAnimation>(texture, 3, 3.0f, 0, 0, place.width, place.height);
}

PushButton::~PushButton() = default;

void PushButton::Render() {
  // A missing picture shows nothing rather than a white block.
  if (!anim->GetTexture()) return;
  // The keyboard's button looks as the pointer's does.
  int frame = anim->GetFrame();
  bool keyFocus = frame == Normal && gui && gui->GetFocus() == id && gui->KeyFocusShown();
  if (keyFocus) anim->SetFrame(Hovered);
  anim->RenderStretch(rect.x1, rect.y1, rect.x1 + place.width, rect.y1 + place.height);
  if (keyFocus) anim->SetFrame(frame);
}

void PushButton::Update(float) {
  // The press opened another screen, which took the release; back here, the pointer may still
  // rest on the button.
  if (anim->GetFrame() == Pressed && !hge->Input_GetKeyState(HGEK_LBUTTON))
    anim->SetFrame(hovered ? Hovered : Normal);
}

void PushButton::Enter() {
  anim->SetFrame(Normal);
}

void PushButton::Leave() {
  anim->SetFrame(Normal);
}

void PushButton::MouseOver(bool over) {
  hovered = over;
  if (over) {
    if (gui) gui->FocusFromPointer(id);
    anim->SetFrame(Hovered);
  } else {
    anim->SetFrame(Normal);
  }
}

bool PushButton::MouseLButton(bool down) {
  if (down) {
    anim->SetFrame(Pressed);
    return true;
  }
  anim->SetFrame(Normal);
  return false;
}

bool PushButton::KeyClick(int key, int) {
  if (key != HGEK_ENTER && key != HGEK_SPACE) return false;
  if (!hovered && !(gui && gui->KeyFocusShown())) return false;
  bool pressed = MouseLButton(true);
  MouseLButton(false);
  return pressed;
}

void PushButton::SetTexture(HTEXTURE texture) {
  anim->SetTexture(texture);
  // A null texture gets width 0 without a size query, and Render then draws nothing.
  anim->SetStripWidth(texture ? hge->Texture_GetWidth(texture, true) : 0);
}
