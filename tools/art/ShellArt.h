// The application shell's data: the loading screen and its bar, the pause badge, the splashes and
// their list, the window icon, the menu background, the cursor, the first resource scripts.
#pragma once

#include <string>
#include <vector>

#include "tools/art/Draw.h"

namespace art {

// Every file WriteShell makes, relative to the game folder.
const std::vector<std::string>& ShellFiles();

// Draws and writes them all under gameDir; false when any file could not be made (each failure
// is reported on stderr, the other files are still written).
bool WriteShell(const std::string& gameDir, Fonts& fonts);

// Writes text as a file, making missing folders; false (reported on stderr) on failure.
bool WriteTextFile(const std::string& path, const std::string& text);

// The text files, kept apart from the drawing so that they can be checked on their own.
std::string SplashesXml();
std::string ResScript();
std::string CommonScript();

}  // namespace art
