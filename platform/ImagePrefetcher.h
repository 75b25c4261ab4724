// SPDX-License-Identifier: GPL-3.0-or-later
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

#include "platform/Picture.h"

SurfaceFacts AnalyseSurface(SDL_Surface* surface);

// Takes the surface and its facts; packs them when that saves a quarter of the memory or more.
DecodedPicture PackPicture(SDL_Surface* surface, SurfaceFacts facts);
// Compresses the surface's pixels and frees it; keeps the surface when that fails.
void CompressPicture(DecodedPicture& picture);
// Loads, analyses, packs and compresses a picture file; not Usable (with the reason) when it
// cannot.
// Reads the picture's cache instead when there is a usable one (platform/PictureCache.h).
DecodedPicture DecodePicture(const std::string& path, std::string& error);
// The same from the picture file itself, whatever cache there is.
DecodedPicture DecodePictureFile(const std::string& path, std::string& error);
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
