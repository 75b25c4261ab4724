// SPDX-License-Identifier: GPL-3.0-or-later
// File and folder services of the desktop: existence checks, folders, the user's data and state
// folders, whole-file reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace files {

bool Exists(const std::string& path);  // file or folder
bool IsFile(const std::string& path);  // a regular file (links followed)
bool IsDirectory(const std::string& path);
// Makes the folder and its missing parents; true when it exists afterwards.
bool MakeDirectories(const std::string& path);
bool IsWritableDirectory(const std::string& path);
// Bounds on what the game reads, far above the largest file of each kind the game writes (its
// catalogues, resource scripts and glyph lists are all under 40 KB, its picture caches under
// 2 MB): a larger file is damaged or not the game's, and is refused before a byte of it is read.
constexpr uint64_t kMaxTextFile = uint64_t{16} << 20;
constexpr uint64_t kMaxPictureCache = uint64_t{64} << 20;

// The whole file, or nothing when it is missing, not a regular file, larger than maxBytes or
// unreadable; then *why names the file and the reason ("PATH is missing"). A FIFO or a device is
// refused without waiting on it.
std::optional<std::string> ReadAll(const std::string& path, uint64_t maxBytes = UINT64_MAX,
                                   std::string* why = nullptr);
// A size as a reader would say it: "512 bytes", "3.5 KiB", "2.0 GiB".
std::string SizeText(uint64_t bytes);
// $XDG_DATA_HOME, else ~/.local/share (no trailing separator).
std::string DataHome();
// $XDG_STATE_HOME, else ~/.local/state.
std::string StateHome();
// $XDG_CACHE_HOME, else ~/.cache.
std::string CacheHome();
// $XDG_CONFIG_HOME, else ~/.config.
std::string ConfigHome();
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
