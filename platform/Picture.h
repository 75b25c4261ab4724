// SPDX-License-Identifier: GPL-3.0-or-later
// A decoded picture as the engine keeps it, without SDL's headers: what drawing needs to know of
// its pixels, and the packed and compressed form they are kept in. Internal to the engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

// What drawing needs to know of a picture's pixels, found in one pass when it is decoded:
// whether every pixel is fully opaque, and which square tiles hold anything visible, so a draw
// of a mostly transparent frame (a creature's eyes on a 128-pixel cell) touches only those.
struct SurfaceFacts {
  static constexpr int kTile = 16;
  bool opaque = false;
  int tilesX = 0, tilesY = 0;
  std::vector<uint8_t> visible;  // tilesX * tilesY, row by row; 1 where a pixel's alpha is not 0
  std::vector<uint8_t> solid;    // likewise; 1 where every pixel is fully opaque
};
// A run of visible tiles on one tile row of a picture, and where its pixels went in the packed
// sheet.
struct PackedRun {
  // Finer than the facts' tiles: the parts' outlines are curves, and a smaller tile follows them
  // closer (a third less memory for the creatures' sheets than 16 pixels).
  static constexpr int kTile = 8;
  int tileY = 0, tileX0 = 0, tileX1 = 0;  // tiles tileX0..tileX1 of row tileY
  int sheetX = 0, sheetY = 0;             // the run's top-left pixel in the packed sheet
};

// Where a picture's compressed pixels lie in its cache file: `size` bytes from `at`.
struct PixelsOnDisk {
  std::string file;  // empty: nowhere on disk
  uint64_t at = 0, size = 0;
};

// A decoded picture as the renderer keeps it. Most of a creature's sheet is empty cells around
// small parts: such a picture keeps only the runs of its visible tiles, packed into a smaller
// sheet, and drawing finds the pixels of any rectangle of the original through the runs.
struct DecodedPicture {
  SDL_Surface* surface = nullptr;  // ARGB8888: the whole picture, or the packed sheet
  int width = 0, height = 0;       // of the picture itself
  SurfaceFacts facts;
  bool packed = false;
  std::vector<PackedRun> runs;     // by tile row, left to right
  std::vector<uint32_t> rowStart;  // runs of row ty: runs[rowStart[ty]] .. runs[rowStart[ty + 1]]
  // The kept pixels (the sheet, or the picture whole) compressed, once the surface is freed:
  // most pictures are off screen most of the time, and the renderer unpacks one only while it is
  // drawn. A picture the game's art is made of compresses to a twelfth or less.
  std::vector<uint8_t> compressed;
  int keptW = 0, keptH = 0;  // the size of the kept pixels
  // A picture whose cache is on disk keeps its compressed pixels there instead (`compressed`
  // empty), read again whenever the picture is unpacked: nothing of a picture off screen is then
  // held but its facts and runs.
  PixelsOnDisk onDisk;
  // Read from the picture's cache, not decoded from the picture: its pixels are proved only when
  // they are unpacked, against the checksum their compressed frame carries.
  bool fromCache = false;
  // Why the picture's cache was passed over when it is there but damaged or far too large
  // (empty when there is none or it was only made of another version of the picture).
  std::string cacheProblem;
  bool Usable() const { return surface || !compressed.empty() || !onDisk.file.empty(); }
};

// Unpacks compressed pixels of a w x h picture into `to` (rows `pitch` bytes apart); false when
// they are damaged (their frame's checksum of the pixels, when it has one, does not match).
bool UncompressPixels(const std::vector<uint8_t>& compressed, int w, int h, void* to, int pitch);

// What decides the kept form of a picture (tile sizes, when a picture is packed), as a number: a
// cache of pictures made another way is not used.
uint32_t PictureRecipe();
