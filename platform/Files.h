// File and folder services of the desktop: existence checks, folders, the user's data and state
// folders, whole-file reads.
#pragma once

#include <optional>
#include <string>

namespace files {

bool Exists(const std::string& path);  // file or folder
bool IsFile(const std::string& path);  // a regular file (links followed)
bool IsDirectory(const std::string& path);
// Makes the folder and its missing parents; true when it exists afterwards.
bool MakeDirectories(const std::string& path);
bool IsWritableDirectory(const std::string& path);
// The whole file, or nothing when it is missing, not a regular file or unreadable.
std::optional<std::string> ReadAll(const std::string& path);
// $XDG_DATA_HOME, else ~/.local/share (no trailing separator).
std::string DataHome();
// $XDG_STATE_HOME, else ~/.local/state.
std::string StateHome();
// $XDG_CACHE_HOME, else ~/.cache.
std::string CacheHome();
// The folder of the running executable, with a trailing '/'.
std::string ExecutableFolder();
// The game folder (the data beside the executable, or the folder the command line names), with
// a trailing '/': every data path other than a resource-script name is this followed by a
// relative path. The engine sets it when it is made and configured.
std::string GameFolder();
void SetGameFolder(const std::string& folder);
// "a/b" + "c" with exactly one '/' between them.
std::string Join(const std::string& folder, const std::string& name);

}  // namespace files
