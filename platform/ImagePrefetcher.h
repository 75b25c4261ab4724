// Decodes pictures on worker threads ahead of their use, so loading a resource script only has
// to hand ready pixels to the renderer. Internal to the engine.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
SurfaceFacts AnalyseSurface(SDL_Surface* surface);

// A run of visible tiles on one tile row of a picture, and where its pixels went in the packed
// sheet.
struct PackedRun {
  // Finer than the facts' tiles: the parts' outlines are curves, and a smaller tile follows them
  // closer (a third less memory for the creatures' sheets than 16 pixels).
  static constexpr int kTile = 8;
  int tileY = 0, tileX0 = 0, tileX1 = 0;  // tiles tileX0..tileX1 of row tileY
  int sheetX = 0, sheetY = 0;             // the run's top-left pixel in the packed sheet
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
  bool Usable() const { return surface || !compressed.empty(); }
};
// Takes the surface and its facts; packs them when that saves a quarter of the memory or more.
DecodedPicture PackPicture(SDL_Surface* surface, SurfaceFacts facts);
// Compresses the surface's pixels and frees it; keeps the surface when that fails.
void CompressPicture(DecodedPicture& picture);
// Unpacks compressed pixels into `to` (rows `pitch` bytes apart); false when they are damaged.
bool UncompressPixels(const std::vector<uint8_t>& compressed, int w, int h, void* to, int pitch);
// Loads, analyses, packs and compresses a picture file; not Usable (with the reason) when it
// cannot.
DecodedPicture DecodePicture(const std::string& path, std::string& error);
// True when every pixel of the ARGB8888 surface is fully opaque.
bool IsOpaqueSurface(SDL_Surface* surface);
// Loads a picture file as an ARGB8888 surface; null (with the reason) when it cannot.
SDL_Surface* LoadArgbSurface(const std::string& path, std::string& error);

// glibc raises its threshold for giving large blocks their own mapping each time one is freed,
// up to 32 MiB; past that, decoded pictures come from the heap and the space they leave stays
// with the process. A fixed threshold keeps every picture-sized block in a mapping of its own,
// given back the moment it is freed. Called once, before any picture is decoded.
void KeepLargeBlocksReturnable();

class ImagePrefetcher {
 public:
  ~ImagePrefetcher();

  // Starts decoding the file unless it is decoding or decoded already.
  void Request(const std::string& path);
  // Hands over a requested picture, waiting for it if it is still being decoded. False when the
  // file was never requested; otherwise surface is null when it could not be decoded.
  bool Take(const std::string& path, DecodedPicture& picture, std::string& error);
  // Ends the workers and frees whatever nobody took.
  void Stop();

 private:
  struct Item {
    bool done = false;
    DecodedPicture picture;
    std::string error;
  };
  void Work();

  std::mutex mutex;
  std::condition_variable wake, finished;
  std::map<std::string, Item> items;
  std::deque<std::string> queue;
  std::vector<std::thread> workers;
  bool stopping = false;
};
