// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/UiResources.h"

#include "core/GameData.h"
#include "platform/Log.h"
#include "platform/hgeResourceManager.h"

namespace ui {

namespace {

// Finds textures, sprites and fonts in two steps: Script gets the named script's manager from the
// game data, then the caller asks that manager for the name. Script logs a script that is not
// loaded, but stays silent when data itself is null. Sprite and Font log a missing name
// themselves, while Texture leaves that to the manager.
hgeResourceManager* Script(GameData* data, const char* script, const char* name) {
  hgeResourceManager* res = data ? data->Resources(script) : nullptr;
  if (!res && data) Log("%s is not loaded: '%s' is missing", script, name);
  return res;
}

}  // namespace

HTEXTURE Texture(GameData* data, const char* script, const char* name) {
  hgeResourceManager* res = Script(data, script, name);
  // The manager reports a name it cannot load itself.
  return res ? res->GetTexture(name) : 0;
}

hgeSprite* Sprite(GameData* data, const char* script, const char* name) {
  hgeResourceManager* res = Script(data, script, name);
  // Script has already dealt with the logging here; going on would call through a null manager.
  if (!res) return nullptr;
  hgeSprite* sprite = res->GetSprite(name);
  if (!sprite) Log("%s: no sprite '%s'", script, name);
  return sprite;
}

hgeFont* Font(GameData* data, const char* script, const char* name) {
  hgeResourceManager* res = Script(data, script, name);
  if (!res) return nullptr;
  hgeFont* font = res->GetFont(name);
  if (!font) Log("%s: no font '%s'", script, name);
  return font;
}

}  // namespace ui
