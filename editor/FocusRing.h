// SPDX-License-Identifier: GPL-3.0-or-later
// The ring that shows the keyboard's focus in the world editor and the shop: a bright band
// with a dark edge on both sides, so that it reads on the sky, the grass, the snow and the
// panels' wood alike, in the colours of the GUI kit's ring. Whether it shows is the kit's one
// flag for every screen (hgeGUI::FocusRingShown): a key shows it, the mouse hides it.
#pragma once

#include "platform/hge.h"
#include "platform/hgeRect.h"

// Draws the ring around `around`, `gap` pixels outside it; `radius` rounds the corners (half
// the smaller side or more gives a circle or a pill).
void DrawFocusRing(HGE* hge, const hgeRect& around, float gap, float radius);

// Whether a mouse button went down or up this frame. A control that reports without one was
// pressed by Enter or Space over it; while the ring shows, those keys belong to the ring.
bool MouseButtonEvent(HGE* hge);

// Whether the mouse moved or a button of it went down since the last call, which hides the
// ring; `x`, `y` keep the pointer between calls.
bool MouseStirred(HGE* hge, float& x, float& y);
