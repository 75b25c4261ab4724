// SPDX-License-Identifier: GPL-3.0-or-later
// The application shell's data: the loading screen and its bar, the pause badge, the splashes and
// their list, the window icon, the plain menu background and the cursor.
#pragma once

#include <string>
#include <vector>

#include "tools/art/ArtJobs.h"
#include "tools/art/Draw.h"

namespace art {

// The shell's files and how each is made.
ArtSet ShellSet();

// The desktop's icons: the window icon's drawing at each size of the hicolor theme, as
// hicolor/NxN/apps/NAME.png.
const std::vector<int>& DesktopIconSizes();
ArtSet DesktopIconSet(const std::string& name);

// Every file of ShellSet, relative to the game folder.
std::vector<std::string> ShellFiles();

// Draws and writes them all under gameDir; false when any file could not be made (each failure
// is reported on stderr, the other files are still written).
bool WriteShell(const std::string& gameDir, Fonts& fonts);

// The splash list, kept apart from the drawing so that it can be checked on its own.
std::string SplashesXml();

}  // namespace art
