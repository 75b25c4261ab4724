// SPDX-License-Identifier: GPL-3.0-or-later
// morpa-pictures: writes beside every picture of a game folder the decoded form loading reads
// instead of decoding the picture (platform/PictureCache.h). A picture whose cache is up to date
// is left alone, so a build that changed no picture does next to nothing.
//
//   morpa-pictures GAME-FOLDER
//
// Exits with 1 when a picture cannot be read or its cache cannot be written, 2 on a usage error.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ImagePrefetcher.h"
#include "platform/PictureCache.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: morpa-pictures GAME-FOLDER\n");
    return 2;
  }
  std::vector<std::string> pictures;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(argv[1], ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".png")
      pictures.push_back(it->path().string());
  if (ec) {
    std::fprintf(stderr, "morpa-pictures: %s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  std::atomic<size_t> next{0};
  std::atomic<int> written{0}, failed{0};
  std::mutex out;
  auto work = [&] {
    for (size_t i; (i = next++) < pictures.size();) {
      const std::string& path = pictures[i];
      DecodedPicture cached;
      if (picture_cache::Load(path, cached)) continue;
      picture_cache::Source source;
      std::string error;
      DecodedPicture picture = DecodePictureFile(path, error);
      bool ok = picture_cache::ReadSource(path, source) && !picture.compressed.empty() &&
                picture_cache::Save(path, picture, source);
      if (picture.surface) SDL_FreeSurface(picture.surface);
      if (ok) {
        ++written;
        continue;
      }
      ++failed;
      std::lock_guard<std::mutex> lock(out);
      std::fprintf(stderr, "morpa-pictures: %s: %s\n", path.c_str(),
                   error.empty() ? "cannot write its cache" : error.c_str());
    }
  };
  std::vector<std::thread> threads;
  unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  for (unsigned i = 0; i < n; ++i) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();
  std::printf("morpa-pictures: %zu pictures, %d caches written\n", pictures.size(), written.load());
  return failed ? 1 : 0;
}
