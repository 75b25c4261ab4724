// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace files {

// Answers questions about paths through POSIX calls, reads whole files within a size limit, and
// works out the user's and the game's folders. The checks use stat, which follows links, so a link
// counts as what it points to and a broken one as absent; an empty path fails them all. The XDG
// folders share one fallback rule in HomeBased. The game folder is a single setting for the
// process, starting as the executable's folder until SetGameFolder replaces it.
bool Exists(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0;
}

bool IsFile(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  if (IsDirectory(path)) return true;
  std::string::size_type slash = path.find_last_of('/');
  // The parents are made first, by recursion; a slash at position 0 is the root and needs no
  // making. For "a/b/" the recursion makes "a/b", and the mkdir below then finds it there, which
  // counts as success.
  if (slash != std::string::npos && slash > 0) {
    if (!MakeDirectories(path.substr(0, slash))) return false;
  }
  if (mkdir(path.c_str(), 0755) == 0) return true;
  // Another process may have made the folder since the check above; a plain file of that name is
  // still a failure.
  return errno == EEXIST && IsDirectory(path);
}

bool IsWritableDirectory(const std::string& path) {
  // Creating an entry in a folder takes search permission as well as write permission.
  return IsDirectory(path) && access(path.c_str(), W_OK | X_OK) == 0;
}

std::optional<std::string> ReadAll(const std::string& path, uint64_t maxBytes, std::string* why) {
  auto fail = [&](const std::string& reason) -> std::optional<std::string> {
    if (why) *why = path + " " + reason;
    return std::nullopt;
  };
  auto failErrno = [&](int error) {
    return fail(error == ENOENT ? "is missing"
                                : std::string("cannot be read (") + std::strerror(error) + ")");
  };
  // Without O_NONBLOCK opening a FIFO waits for a writer, which may never come.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return failErrno(errno);
  struct stat st;
  // Type and size are asked of the open descriptor, not the path, so they describe the very file
  // that is read even if the path is replaced meanwhile.
  if (fstat(fd, &st) != 0) {
    // Saved first because close may change errno.
    int error = errno;
    close(fd);
    return failErrno(error);
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    return fail(S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file");
  }
  auto tooLarge = [&](uint64_t size) {
    return fail("is " + SizeText(size) + ", far larger than the game's own files of its kind (" +
                SizeText(maxBytes) + " at most)");
  };
  // Checked before the reserve below, so a huge file does not cause a huge allocation.
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    close(fd);
    return tooLarge(static_cast<uint64_t>(st.st_size));
  }
  std::string data;
  data.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  // Reads until the end rather than trusting st_size, which can be 0 for files with content, such
  // as those under /proc.
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      close(fd);
      return failErrno(error);
    }
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
    // A file that grows while it is read is held to the same bound.
    if (data.size() > maxBytes) {
      close(fd);
      return tooLarge(data.size());
    }
  }
  close(fd);
  return data;
}

std::string SizeText(uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " bytes";
  const char* units[] = {"KiB", "MiB", "GiB", "TiB"};
  double value = static_cast<double>(bytes) / 1024;
  int unit = 0;
  // 1572864 bytes start as 1536 KiB and become "1.5 MiB". Stopping at unit 3 keeps the index
  // within the table, so larger sizes stay in TiB.
  while (value >= 1024 && unit < 3) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
  return text;
}

static std::string HomeBased(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  // Only an absolute path is accepted; a relative, empty or unset variable falls back to HOME, and
  // without HOME to /tmp.
  if (value && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  std::string base = home && home[0] ? home : "/tmp";
  return Join(base, fallback);
}

std::string DataHome() {
  return HomeBased("XDG_DATA_HOME", ".local/share");
}

std::string StateHome() {
  return HomeBased("XDG_STATE_HOME", ".local/state");
}

std::string CacheHome() {
  return HomeBased("XDG_CACHE_HOME", ".cache");
}

std::string ConfigHome() {
  return HomeBased("XDG_CONFIG_HOME", ".config");
}

std::string ExecutableFolder() {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the length it returns.
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "./";
  std::string path(buffer, static_cast<size_t>(n));
  std::string::size_type slash = path.find_last_of('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

namespace {

// Set on first use, so the folder is ready whenever it is first asked for. The reference lets
// SetGameFolder write the same string that GameFolder copies.
std::string& GameFolderSetting() {
  static std::string folder = ExecutableFolder();
  return folder;
}

}  // namespace

std::string GameFolder() {
  return GameFolderSetting();
}

void SetGameFolder(const std::string& folder) {
  std::string& setting = GameFolderSetting();
  // An empty folder goes back to the executable's, which is never empty, so back() below has a
  // character to look at.
  setting = folder.empty() ? ExecutableFolder() : folder;
  if (setting.back() != '/') setting += '/';
}

// A leading '/' does not make name absolute: "a" and "/b" give "a/b". If either part is empty the
// other comes back unchanged.
std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (name.empty()) return folder;
  bool folderSlash = folder.back() == '/';
  bool nameSlash = name.front() == '/';
  if (folderSlash && nameSlash) return folder + name.substr(1);
  if (folderSlash || nameSlash) return folder + name;
  return folder + "/" + name;
}

}  // namespace files
