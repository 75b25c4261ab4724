// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HintPicture.h"

#include <algorithm>

#include "platform/hgeGUI.h"

// Draws a stretched picture and, when given a hint texture, a second picture above it whose
// opacity follows the pointer or keyboard focus. MouseOver sets the fade direction and restarts
// its timer, Update turns the timers into hintColor, and Render draws with the colour last set.
// Without a hint, hintSprite stays null, so those methods check hasHint before touching it.
HintPicture::HintPicture(int _id, const PlacedRect& place, float texWidth, float texHeight,
                         HTEXTURE texture, HTEXTURE hint, float _hintDx, float _hintDy)
    : hasHint(hint != 0), hintDx(_hintDx), hintDy(_hintDy) {
  id = _id;
  bStatic = true;
  bVisible = true;
  bEnabled = true;
  bFocusable = hasHint;
  rect = place.Corners();
  sprite = std::make_unique<hgeSprite>(texture, 0, 0, texWidth, texHeight);
  if (hasHint) {
    hintWidth = static_cast<float>(hge->Texture_GetWidth(hint, false));
    hintHeight = static_cast<float>(hge->Texture_GetHeight(hint, false));
    hintSprite = std::make_unique<hgeSprite>(hint, 0, 0, hintWidth, hintHeight);
    hintSprite->SetColor(hintColor);
  }
}

HintPicture::~HintPicture() = default;

void HintPicture::Render() {
  if (sprite->GetTexture()) sprite->RenderStretch(rect.x1, rect.y1, rect.x2, rect.y2);
  if (!hasHint) return;
  // The offsets are added only when drawing. A picture from x 100 to 300 with a hint 80 wide gives
  // hintX 160.
  hintX = rect.x1 + (rect.x2 - rect.x1) * 0.5f - hintWidth * 0.5f;
  hintY = rect.y1 - hintHeight - 5;
  hintSprite->Render(hintX + hintDx, hintY + hintDy);
}

void HintPicture::Update(float dt) {
  if (!hasHint) return;
  if (fadingIn || fadingOut) {
    float alpha = 0;
    // With fadeIn 0.5, an inTime of 0.25 gives 127.5, cut to alpha 127.
    if (fadingIn) alpha = 255.0f * std::min(inTime, fadeIn) / fadeIn;
    // Leaving wins over entering when both are under way.
    if (fadingOut) alpha = 255.0f * std::max(outTime, 0.0f) / fadeOut;
    uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 255.0f));
    hintColor = (a << 24) | 0xFFFFFFu;
  }
  // Timers advance after the alpha is computed, so a fade's first update shows its starting value.
  // They keep running past the end, where min and max hold the result.
  outTime -= dt;
  inTime += dt;
  hintSprite->SetColor(hintColor);
}

void HintPicture::MouseOver(bool over) {
  if (!hasHint) return;
  if (over) {
    fadingIn = true;
    inTime = 0;
    fadingOut = false;
  } else {
    fadingIn = false;
    // The fade-out starts from full opacity, even if the fade-in had not finished.
    outTime = fadeOut;
    fadingOut = true;
  }
}

bool HintPicture::MouseLButton(bool down) {
  return down;
}

bool HintPicture::KeyClick(int key, int) {
  return (key == HGEK_ENTER || key == HGEK_SPACE) && gui && gui->KeyFocusShown();
}

void HintPicture::Focus(bool focused) {
  // In the keyboard's ring the hint shows as it does under the pointer.
  if (gui && gui->FocusRingShown()) MouseOver(focused);
}

bool HintPicture::MouseMove(float x, float y) {
  return bEnabled && rect.TestPoint(x, y);
}

void HintPicture::SetPicture(HTEXTURE texture, float w, float h) {
  sprite->SetTexture(texture);
  // The region is set anew because the new texture may need another size than the last.
  sprite->SetTextureRect(0, 0, w, h, true);
}
