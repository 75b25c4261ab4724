// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes laid at the very end of a readable page and followed by one NUL, with an unmapped page
// after them: a reader that steps past the NUL faults at once, where on the heap it would read on
// through whatever happens to follow unnoticed (the XML library is not built with the sanitizers).
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fuzzing {

class GuardedText {
 public:
  GuardedText(const void* data, size_t size) : size_(size) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    readable_ = (size + 1 + page - 1) / page * page;
    void* mapped =
        mmap(nullptr, readable_ + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) std::abort();
    base_ = static_cast<char*>(mapped);
    if (mprotect(base_ + readable_, page, PROT_NONE) != 0) std::abort();
    text_ = base_ + readable_ - size - 1;
    if (size) std::memcpy(text_, data, size);
    text_[size] = '\0';
  }
  ~GuardedText() { munmap(base_, readable_ + static_cast<size_t>(sysconf(_SC_PAGESIZE))); }
  GuardedText(const GuardedText&) = delete;
  GuardedText& operator=(const GuardedText&) = delete;
  const char* data() const { return text_; }
  size_t size() const { return size_; }

 private:
  char* base_ = nullptr;
  char* text_ = nullptr;
  size_t size_ = 0, readable_ = 0;
};

}  // namespace fuzzing
