// SPDX-License-Identifier: GPL-3.0-or-later
// A list of files to make (pictures drawn on a canvas, text files) and the writer that makes
// them. Each file is made on its own from its own recipe, so the writer may spread them over
// threads and still write the same bytes in every run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/art/Draw.h"

namespace art {

struct PictureJob {
  std::string path;  // relative to the game folder
  int width = 0, height = 0;
  std::function<void(const Canvas&, Fonts&)> draw;
};

struct TextJob {
  std::string path;
  std::function<std::string()> make;
};

struct ArtSet {
  std::vector<PictureJob> pictures;
  std::vector<TextJob> texts;

  void Add(std::string path, int width, int height,
           std::function<void(const Canvas&, Fonts&)> draw);
  void AddText(std::string path, std::function<std::string()> make);
  void Append(const ArtSet& other);
  // Every path, pictures first, in the order they were added.
  std::vector<std::string> Files() const;
};

// Writes text as a file, making missing folders; false (reported on stderr) on failure.
bool WriteTextFile(const std::string& path, const std::string& text);

// Makes every file of the set under gameDir, using up to `threads` threads (0: as many as the
// machine has, at most eight); a picture that carries words is made in every language
// (Words.h). False when any file could not be made or a text did not fit; each failure is
// reported on stderr and the other files are still made.
bool WriteArt(const std::string& gameDir, Fonts& fonts, const ArtSet& set, int threads = 0);

}  // namespace art
