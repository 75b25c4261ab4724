// SPDX-License-Identifier: GPL-3.0-or-later
// Looking up a screen's pictures and fonts by script and name. A missing script or name gives
// null (an empty picture) and one log line, so a screen still opens with pictures missing.
#pragma once

#include "platform/hge.h"

class GameData;
class hgeFont;
class hgeSprite;

namespace ui {

HTEXTURE Texture(GameData* data, const char* script, const char* name);
hgeSprite* Sprite(GameData* data, const char* script, const char* name);
hgeFont* Font(GameData* data, const char* script, const char* name);

}  // namespace ui
