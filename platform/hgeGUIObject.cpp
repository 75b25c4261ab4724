/*
 * Pairs the constructor's hgeCreate with the destructor's Release, one per control.
 */
#include "platform/hgeGUIObject.h"

hgeGUIObject::hgeGUIObject() : hge(hgeCreate(HGE_VERSION)) {}

hgeGUIObject::~hgeGUIObject() {
  hge->Release();
}
