// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded (LD_PRELOAD) into the real game by the save flow tests and into the data search's
// tests: opening the file named by MORPA_FAIL_OPEN, or asking whether it may be opened, fails
// with the error number in MORPA_FAIL_OPEN_ERRNO, the way a file the system will not hand over
// fails even for root, who passes every permission check. Every other file goes through. The
// name is read at each call, so a test may set it while it runs.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

using OpenFunction = int (*)(const char*, int, ...);
using AccessFunction = int (*)(const char*, int);

bool Refused(const char* path) {
  const char* failing = std::getenv("MORPA_FAIL_OPEN");
  if (!failing || !path || std::strcmp(path, failing) != 0) return false;
  const char* number = std::getenv("MORPA_FAIL_OPEN_ERRNO");
  errno = number ? std::atoi(number) : EACCES;
  return true;
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  if (Refused(path)) return -1;
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list more;
    va_start(more, flags);
    mode = static_cast<mode_t>(va_arg(more, int));
    va_end(more);
  }
  static OpenFunction real = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, "open"));
  return real(path, flags, mode);
}

// With 64-bit offsets everywhere the two are one function; a game built with large-file names
// calls this one.
extern "C" int open64(const char* path, int flags, ...) __attribute__((alias("open")));

extern "C" int access(const char* path, int mode) noexcept {
  if (mode != F_OK && Refused(path)) return -1;  // it is there, only not to be had
  static AccessFunction real = reinterpret_cast<AccessFunction>(dlsym(RTLD_NEXT, "access"));
  return real(path, mode);
}
