// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace files {

namespace {

// The C library's open takes variable arguments, so its address does not fit the table's pointer.
int RealOpen(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}

int RealRenameNoReplace(const char* from, const char* to) {
  return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

const SystemCalls kRealCalls = {
    RealOpen, ::read, ::write, ::fsync, ::close, ::rename, ::link, ::unlink, RealRenameNoReplace};

// A changeable copy: kRealCalls stays whole for ResetCalls to copy back, and changes made through
// Calls() last until then.
SystemCalls calls = kRealCalls;

}  // namespace

SystemCalls& Calls() {
  return calls;
}

void ResetCalls() {
  calls = kRealCalls;
}

}  // namespace files
