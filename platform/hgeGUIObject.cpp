// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hgeGUIObject.h"

// Keeps the control base's defaulted constructor and virtual destructor out of line.
hgeGUIObject::hgeGUIObject() = default;

hgeGUIObject::~hgeGUIObject() = default;
