// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopIdentity.h"

#include <SDL.h>

void DeclareDesktopIdentity(const char* appId, const char* appName) {
  // SDL 2.26, Debian 12's, reads the class and app id from the environment when its video starts;
  // later versions read the app id hint instead. Setting both covers either library.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", appId, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId, 0);
  SDL_SetHint("SDL_APP_ID", appId);
  SDL_SetHint(SDL_HINT_APP_NAME, appName);
}
