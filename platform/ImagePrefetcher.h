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
// True when every pixel of the ARGB8888 surface is fully opaque.
bool IsOpaqueSurface(SDL_Surface* surface);
// Loads a picture file as an ARGB8888 surface; null (with the reason) when it cannot.
SDL_Surface* LoadArgbSurface(const std::string& path, std::string& error);

class ImagePrefetcher {
 public:
  ~ImagePrefetcher();

  // Starts decoding the file unless it is decoding or decoded already.
  void Request(const std::string& path);
  // Hands over a requested picture, waiting for it if it is still being decoded. False when the
  // file was never requested; otherwise surface is null when it could not be decoded.
  bool Take(const std::string& path, SDL_Surface*& surface, SurfaceFacts& facts,
            std::string& error);
  // Ends the workers and frees whatever nobody took.
  void Stop();

 private:
  struct Item {
    bool done = false;
    SDL_Surface* surface = nullptr;
    SurfaceFacts facts;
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
