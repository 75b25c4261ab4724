// SPDX-License-Identifier: GPL-3.0-or-later
// The built game folder seen through links, for a test that spoils a few of its files: each file
// is a link to the built one until the test puts a file of its own in its place, so the copy
// costs a link per file and the build's folder is never touched.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace testing_support {

class GameCopy {
 public:
  GameCopy() {
    namespace fs = std::filesystem;
    const fs::path from = MORPA_GAME_DIR;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
      fs::path to = fs::path(dir.path()) / e.path().lexically_relative(from);
      if (e.is_directory())
        fs::create_directories(to);
      else
        fs::create_symlink(e.path(), to);
    }
  }
  const std::string& path() const { return dir.path(); }
  std::string operator/(const std::string& relative) const { return dir / relative; }
  // The file at `relative` becomes the test's own, holding `bytes`.
  void Put(const std::string& relative, const std::string& bytes) const {
    // Never a path out of the copy: through its links it would reach the built folder.
    if (relative.empty() || relative[0] == '/' || relative.find("..") != std::string::npos)
      std::abort();
    std::filesystem::remove(dir / relative);
    WriteFile(dir / relative, bytes);
  }
  // The file at `relative` becomes a file of `size` bytes that takes no room on the disk.
  void PutSparse(const std::string& relative, uintmax_t size) const {
    Put(relative, "");
    std::filesystem::resize_file(dir / relative, size);
  }
  void Remove(const std::string& relative) const { std::filesystem::remove(dir / relative); }

 private:
  TempDir dir;
};

}  // namespace testing_support
