// SPDX-License-Identifier: GPL-3.0-or-later
// The system calls through which the game reads and writes the files it must never lose. Tests
// swap single entries to make a step fail (a full disk is a write that returns ENOSPC, a folder
// that cannot be read an open that returns EACCES); ResetCalls restores the real ones. The table
// lives here, beside the other file services, so that no layer above keeps state of its own.
#pragma once

#include <sys/types.h>

namespace files {

struct SystemCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* data, size_t size);
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*link)(const char* from, const char* to);
  int (*unlink)(const char* path);
  // rename that fails with EEXIST instead of replacing (renameat2 with RENAME_NOREPLACE)
  int (*renameNoReplace)(const char* from, const char* to);
};

SystemCalls& Calls();
void ResetCalls();

}  // namespace files
