// Process-wide state of the game's shell, shared by every subsystem.
#pragma once

#include <string>

// The game folder with a trailing '/'. Every data path other than a resource-script name is
// ExeFolder() followed by a relative path with forward slashes.
std::string ExeFolder();

// True while the pointer is outside the window: no screen updates, the sound is held.
extern bool paused;
