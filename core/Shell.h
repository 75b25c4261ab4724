// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's data lives, for every subsystem.
#pragma once

#include <string>

// The game folder with a trailing '/'. Every data path other than a resource-script name is
// ExeFolder() followed by a relative path with forward slashes.
std::string ExeFolder();
