#include "platform/hgeGUIObject.h"

hgeGUIObject::hgeGUIObject() = default;

hgeGUIObject::~hgeGUIObject() = default;
