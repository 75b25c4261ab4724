// SPDX-License-Identifier: GPL-3.0-or-later
// How the desktop knows the game's window: the X11 window class and the Wayland app id name the
// desktop entry, so docks and task switchers show the game's own name and icon.
#pragma once

// Call before the engine starts its video. A class the player set in the environment is kept.
void DeclareDesktopIdentity(const char* appId, const char* appName);
