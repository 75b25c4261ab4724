#include "platform/ImagePrefetcher.h"

#include <SDL_image.h>
#include <pthread.h>

#include <algorithm>

SurfaceFacts AnalyseSurface(SDL_Surface* surface) {
  SurfaceFacts f;
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return f;
  const int t = SurfaceFacts::kTile;
  f.tilesX = (surface->w + t - 1) / t;
  f.tilesY = (surface->h + t - 1) / t;
  f.visible.assign(static_cast<size_t>(f.tilesX) * f.tilesY, 0);
  f.solid.assign(f.visible.size(), 1);
  f.opaque = true;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    uint8_t* tiles = f.visible.data() + static_cast<size_t>(y / t) * f.tilesX;
    uint8_t* solid = f.solid.data() + static_cast<size_t>(y / t) * f.tilesX;
    for (int x = 0; x < surface->w; ++x) {
      uint32_t alpha = row[x] >> 24;
      if (alpha != 0xFF) f.opaque = false, solid[x / t] = 0;
      if (alpha != 0) tiles[x / t] = 1;
    }
  }
  SDL_UnlockSurface(surface);
  return f;
}

bool IsOpaqueSurface(SDL_Surface* surface) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  bool opaque = true;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h && opaque; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

SDL_Surface* LoadArgbSurface(const std::string& path, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = IMG_GetError();
    return nullptr;
  }
  if (loaded->format->format == SDL_PIXELFORMAT_ARGB8888) return loaded;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!converted) error = SDL_GetError();
  return converted;
}

ImagePrefetcher::~ImagePrefetcher() {
  Stop();
}

void ImagePrefetcher::Request(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex);
  if (stopping || items.count(path)) return;
  items[path];
  queue.push_back(path);
  if (workers.empty()) {
    // A few threads: decoding is what they do; the game thread keeps the frames going.
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1;
    for (unsigned i = 0; i < n; ++i) {
      workers.emplace_back([this] {
        Work();
        // SDL keeps its error text per thread; threads it did not start must free it themselves.
        SDL_TLSCleanup();
      });
      pthread_setname_np(workers.back().native_handle(), "image-decoder");  // for process lists
    }
  }
  wake.notify_one();
}

void ImagePrefetcher::Work() {
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    wake.wait(lock, [this] { return stopping || !queue.empty(); });
    if (stopping) return;
    std::string path = queue.front();
    queue.pop_front();
    lock.unlock();
    std::string error;
    SDL_Surface* surface = LoadArgbSurface(path, error);
    SurfaceFacts facts = AnalyseSurface(surface);
    lock.lock();
    Item& item = items[path];
    item.surface = surface;
    item.facts = std::move(facts);
    item.error = error;
    item.done = true;
    finished.notify_all();
  }
}

bool ImagePrefetcher::Take(const std::string& path, SDL_Surface*& surface, SurfaceFacts& facts,
                           std::string& error) {
  std::unique_lock<std::mutex> lock(mutex);
  auto it = items.find(path);
  if (it == items.end()) return false;
  if (!it->second.done) {
    // Still queued: move it to the front rather than wait behind the others.
    auto queued = std::find(queue.begin(), queue.end(), path);
    if (queued != queue.end()) {
      queue.erase(queued);
      lock.unlock();
      surface = LoadArgbSurface(path, error);
      facts = AnalyseSurface(surface);
      lock.lock();
      items.erase(path);
      return true;
    }
    finished.wait(lock, [&] { return items[path].done; });
    it = items.find(path);
  }
  surface = it->second.surface;
  facts = std::move(it->second.facts);
  error = it->second.error;
  items.erase(it);
  return true;
}

void ImagePrefetcher::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
    wake.notify_all();
  }
  for (std::thread& t : workers) t.join();
  workers.clear();
  for (auto& [path, item] : items)
    if (item.surface) SDL_FreeSurface(item.surface);
  items.clear();
  queue.clear();
  stopping = false;
}
