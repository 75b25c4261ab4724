// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/art/ArtJobs.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tools/art/Words.h"

namespace art {

// Collects picture and text recipes in an ArtSet and turns them into files under a game folder.
// WriteArt numbers the jobs, pictures first and then texts, and its threads draw the next number
// from a shared atomic counter until none are left. A failed job clears a shared flag but does not
// stop the others.
bool WriteTextFile(const std::string& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // An error here is not checked: without the folder the open below fails, and that is reported.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a late write error still shows in the test below.
  out.close();
  if (!out) {
    std::fprintf(stderr, "morpa-art: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

void ArtSet::Add(std::string path, int width, int height,
                 std::function<void(const Canvas&, Fonts&)> draw) {
  pictures.push_back({std::move(path), width, height, std::move(draw)});
}

void ArtSet::AddText(std::string path, std::function<std::string()> make) {
  texts.push_back({std::move(path), std::move(make)});
}

void ArtSet::Append(const ArtSet& other) {
  pictures.insert(pictures.end(), other.pictures.begin(), other.pictures.end());
  texts.insert(texts.end(), other.texts.begin(), other.texts.end());
}

std::vector<std::string> ArtSet::Files() const {
  std::vector<std::string> files;
  for (const PictureJob& p : pictures) files.push_back(p.path);
  for (const TextJob& t : texts) files.push_back(t.path);
  return files;
}

bool WriteArt(const std::string& gameDir, Fonts& fonts, const ArtSet& set, int threads) {
  const size_t count = set.pictures.size() + set.texts.size();
  if (threads <= 0) {
    // hardware_concurrency may return 0 when unknown; the clamp makes that 1.
    threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  }
  // No more threads than jobs: 8 threads for 3 files become 3, and an empty set keeps 1.
  threads = static_cast<int>(std::min<size_t>(threads, std::max<size_t>(count, 1)));
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  // The big pictures come first in each set, so handing jobs out in order keeps the threads
  // evenly loaded without any sorting.
  auto work = [&] {
    for (size_t i = next++; i < count; i = next++) {
      bool made;
      if (i < set.pictures.size()) {
        const PictureJob& p = set.pictures[i];
        made = WritePictureInLanguages(gameDir, p.path, p.width, p.height,
                                       [&](const Canvas& canvas) { p.draw(canvas, fonts); });
      } else {
        // With 5 pictures, job 6 is texts[1].
        const TextJob& t = set.texts[i - set.pictures.size()];
        made = WriteTextFile(gameDir + "/" + t.path, t.make());
      }
      if (!made) ok = false;
    }
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too.
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  // The workers hold references to this function's locals, so all must end before it returns.
  for (std::thread& t : pool) t.join();
  return ok;
}

}  // namespace art
