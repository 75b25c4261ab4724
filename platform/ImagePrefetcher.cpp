// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ImagePrefetcher.h"

#include <SDL_image.h>
#include <malloc.h>
#include <pthread.h>
#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/PictureCache.h"

// Turns picture files into compact in-memory pictures, on the calling thread or on background
// workers. A file is loaded as ARGB8888, measured tile by tile, cut down to its visible tiles when
// that pays, and compressed; a usable cache entry replaces that whole path. The prefetcher's mutex
// guards the queue, the item map and the stop flag, and is released while a picture is being
// decoded. Request has to come before Take, and Take removes the item, so the same path can be
// requested again afterwards.
SurfaceFacts AnalyseSurface(SDL_Surface* surface) {
  SurfaceFacts f;
  // The empty maps returned here make PackPicture leave such a surface whole instead of reading
  // its pixels as 32-bit words.
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return f;
  const int t = SurfaceFacts::kTile;
  // Rounds up so that a partial tile at the edge counts: with tiles of 32, a width of 100 gives
  // (100 + 31) / 32 = 4.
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
      // A tile starts as solid and not visible. One pixel of alpha 128 makes it visible and ends
      // its being solid; a tile of alpha 0 throughout is neither.
      uint32_t alpha = row[x] >> 24;
      if (alpha != 0xFF) f.opaque = false, solid[x / t] = 0;
      if (alpha != 0) tiles[x / t] = 1;
    }
  }
  SDL_UnlockSurface(surface);
  return f;
}

// Stops at the first pixel with alpha below 255, so a picture with a transparent corner is settled
// quickly. Null or another pixel format counts as not opaque.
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

// The caller owns the returned surface. The error text is written on failure only, so success is
// told by the pointer.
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

void KeepLargeBlocksReturnable() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

namespace {

// Below this a picture is kept whole: packing a small one saves little and costs a draw per run.
constexpr int kPackMinArea = 128 * 128;

}  // namespace

// Folds the settings that shape a kept picture into 24 bits. With tile sizes a and b the sum is
// ((31 + a) * 31 + b) * 31 + 16384, so swapping two different sizes changes it too.
uint32_t PictureRecipe() {
  // Raised whenever packing or compressing keeps a picture differently.
  constexpr uint32_t kRevision = 1;
  uint32_t recipe = kRevision;
  for (uint32_t v : {static_cast<uint32_t>(SurfaceFacts::kTile),
                     static_cast<uint32_t>(PackedRun::kTile), static_cast<uint32_t>(kPackMinArea)})
    recipe = recipe * 31 + v;
  return recipe & 0xFFFFFF;
}

// Takes over the surface: it ends up in the returned picture, or is freed once its visible tiles
// are copied to a smaller sheet. Width and height keep the original size either way.
DecodedPicture PackPicture(SDL_Surface* surface, SurfaceFacts facts) {
  DecodedPicture picture;
  picture.surface = surface;
  if (!surface) return picture;
  picture.width = surface->w;
  picture.height = surface->h;
  picture.facts = std::move(facts);
  const SurfaceFacts& f = picture.facts;
  if (f.opaque || f.visible.empty() || surface->w * surface->h < kPackMinArea) return picture;

  const int t = PackedRun::kTile, w = surface->w, h = surface->h;
  const int tilesX = (w + t - 1) / t, tilesY = (h + t - 1) / t;
  // Visibility is worked out again here because the facts count in SurfaceFacts tiles, while runs
  // are measured in PackedRun tiles.
  std::vector<uint8_t> visible(static_cast<size_t>(tilesX) * tilesY, 0);
  SDL_LockSurface(surface);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
    uint8_t* tiles = visible.data() + static_cast<size_t>(y / t) * tilesX;
    for (int x = 0; x < w; ++x)
      if (row[x] >> 24) tiles[x / t] = 1;
  }
  SDL_UnlockSurface(surface);
  std::vector<PackedRun> runs;
  // The runs of tile row ty are those from rowStart[ty] up to, not including, rowStart[ty + 1];
  // the extra last entry closes the final row.
  std::vector<uint32_t> rowStart(static_cast<size_t>(tilesY) + 1, 0);
  for (int ty = 0; ty < tilesY; ++ty) {
    rowStart[ty] = static_cast<uint32_t>(runs.size());
    const uint8_t* row = visible.data() + static_cast<size_t>(ty) * tilesX;
    for (int tx = 0; tx < tilesX;) {
      if (!row[tx]) {
        ++tx;
        continue;
      }
      PackedRun run;
      run.tileY = ty;
      run.tileX0 = tx;
      while (tx < tilesX && row[tx]) ++tx;
      // The end is inclusive: visible tiles 0 1 1 0 1 give the runs 1 to 2 and 4 to 4.
      run.tileX1 = tx - 1;
      runs.push_back(run);
    }
  }
  rowStart[tilesY] = static_cast<uint32_t>(runs.size());

  // Shelves one tile high as wide as the picture; each run goes on the first with room.
  std::vector<int> shelfUsed;
  // With w = 100 and t = 32, runs 64, 64 and 32 wide land at x 0 of shelf 0, x 0 of shelf 1 and x
  // 64 of shelf 0. No run is wider than the picture, so a new shelf has room for it.
  for (PackedRun& run : runs) {
    int runW = std::min(w, (run.tileX1 + 1) * t) - run.tileX0 * t;
    size_t shelf = 0;
    while (shelf < shelfUsed.size() && w - shelfUsed[shelf] < runW) ++shelf;
    if (shelf == shelfUsed.size()) shelfUsed.push_back(0);
    run.sheetX = shelfUsed[shelf];
    run.sheetY = static_cast<int>(shelf) * t;
    shelfUsed[shelf] += runW;
  }
  // A picture with no visible pixel has no shelves and still needs a valid sheet, hence one row.
  // For h = 256, a sheet 192 high is accepted (768 against 768) and anything higher is not.
  int sheetH = std::max<int>(1, static_cast<int>(shelfUsed.size()) * t);
  if (static_cast<long long>(sheetH) * 4 > static_cast<long long>(h) * 3) return picture;

  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, w, sheetH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!sheet) return picture;  // kept whole: nothing is lost but memory
  SDL_LockSurface(surface);
  SDL_LockSurface(sheet);
  std::memset(sheet->pixels, 0, static_cast<size_t>(sheet->pitch) * sheet->h);
  for (const PackedRun& run : runs) {
    int x0 = run.tileX0 * t, y0 = run.tileY * t;
    size_t bytes = static_cast<size_t>(std::min(w, (run.tileX1 + 1) * t) - x0) * 4;
    for (int y = y0; y < std::min(h, y0 + t); ++y)
      std::memcpy(static_cast<uint8_t*>(sheet->pixels) +
                      static_cast<size_t>(run.sheetY + y - y0) * sheet->pitch + run.sheetX * 4,
                  static_cast<const uint8_t*>(surface->pixels) +
                      static_cast<size_t>(y) * surface->pitch + x0 * 4,
                  bytes);
  }
  SDL_UnlockSurface(sheet);
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  picture.surface = sheet;
  picture.packed = true;
  picture.runs = std::move(runs);
  picture.rowStart = std::move(rowStart);
  return picture;
}

void CompressPicture(DecodedPicture& picture) {
  SDL_Surface* s = picture.surface;
  if (!s) return;
  // The fastest level: it still takes the art to a twelfth, at several hundred MB/s a thread.
  // The frame carries a checksum of the pixels, which every unpacking checks: pixels that were
  // damaged on the way (in a cache on the disk) are never drawn.
  thread_local std::unique_ptr<ZSTD_CCtx, size_t (*)(ZSTD_CCtx*)> context(
      [] {
        // A context serves one compression at a time, so each thread makes its own at its first
        // picture and frees it on ending. If a setting is refused the context is null, and that
        // thread's pictures stay uncompressed.
        ZSTD_CCtx* c = ZSTD_createCCtx();
        if (c && (ZSTD_isError(ZSTD_CCtx_setParameter(c, ZSTD_c_compressionLevel, 1)) ||
                  ZSTD_isError(ZSTD_CCtx_setParameter(c, ZSTD_c_checksumFlag, 1)))) {
          ZSTD_freeCCtx(c);
          c = nullptr;
        }
        return c;
      }(),
      ZSTD_freeCCtx);
  if (!context) return;
  const size_t row = static_cast<size_t>(s->w) * 4, size = row * s->h;
  std::vector<uint8_t> contiguous;
  const void* pixels = s->pixels;
  // Padding at the row ends must not reach the frame, because UncompressPixels expects exactly w *
  // h * 4 bytes.
  if (static_cast<size_t>(s->pitch) != row) {
    contiguous.resize(size);
    for (int y = 0; y < s->h; ++y)
      std::memcpy(contiguous.data() + row * y,
                  static_cast<const uint8_t*>(s->pixels) + s->pitch * y, row);
    pixels = contiguous.data();
  }
  std::vector<uint8_t> out(ZSTD_compressBound(size));
  size_t n = ZSTD_compress2(context.get(), out.data(), out.size(), pixels, size);
  if (ZSTD_isError(n)) return;  // kept as it is: nothing is lost but memory
  out.resize(n);
  out.shrink_to_fit();
  picture.compressed = std::move(out);
  // The size of the compressed surface, which for a packed picture is the sheet and not width by
  // height; the frame has to be unpacked with these.
  picture.keptW = s->w;
  picture.keptH = s->h;
  SDL_FreeSurface(s);
  // A null surface is therefore normal after success, with the pixels in compressed.
  picture.surface = nullptr;
}

// Unpacks straight into the target when its rows have no gaps, otherwise through a buffer. On
// failure the direct way may leave part of the target overwritten, so its contents count only when
// this returns true.
bool UncompressPixels(const std::vector<uint8_t>& compressed, int w, int h, void* to, int pitch) {
  const size_t row = static_cast<size_t>(w) * 4, size = row * h;
  if (static_cast<size_t>(pitch) == row) {
    size_t n = ZSTD_decompress(to, size, compressed.data(), compressed.size());
    return !ZSTD_isError(n) && n == size;
  }
  std::vector<uint8_t> whole(size);
  size_t n = ZSTD_decompress(whole.data(), size, compressed.data(), compressed.size());
  if (ZSTD_isError(n) || n != size) return false;
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<uint8_t*>(to) + static_cast<size_t>(pitch) * y, whole.data() + row * y,
                row);
  return true;
}

DecodedPicture DecodePicture(const std::string& path, std::string& error) {
  DecodedPicture cached;
  if (picture_cache::Load(path, cached)) return cached;
  DecodedPicture picture = DecodePictureFile(path, error);
  // Whatever the cache reported is carried over to the freshly decoded picture, since the cached
  // one is dropped here.
  picture.cacheProblem = std::move(cached.cacheProblem);
  picture_cache::SaveForPlayer(path, picture);
  return picture;
}

DecodedPicture DecodePictureFile(const std::string& path, std::string& error) {
  SDL_Surface* surface = LoadArgbSurface(path, error);
  if (!surface) return DecodedPicture();
  SurfaceFacts facts = AnalyseSurface(surface);
  DecodedPicture picture = PackPicture(surface, std::move(facts));
  CompressPicture(picture);
  return picture;
}

ImagePrefetcher::~ImagePrefetcher() {
  // The threads have to be joined before the members go: destroying a joinable std::thread ends
  // the program.
  Stop();
}

void ImagePrefetcher::Request(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex);
  if (stopping || items.count(path)) return;
  // The empty item marks the path as requested, which is how a second Request for it is ignored.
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
    // Decoding without the lock lets Request, Take and the other workers go on meanwhile.
    lock.unlock();
    std::string error;
    DecodedPicture picture = DecodePicture(path, error);
    lock.lock();
    Item& item = items[path];
    item.picture = std::move(picture);
    item.error = error;
    item.done = true;
    finished.notify_all();
  }
}

bool ImagePrefetcher::Take(const std::string& path, DecodedPicture& picture, std::string& error) {
  std::unique_lock<std::mutex> lock(mutex);
  auto it = items.find(path);
  if (it == items.end()) return false;
  if (!it->second.done) {
    // Still queued: move it to the front rather than wait behind the others.
    auto queued = std::find(queue.begin(), queue.end(), path);
    // Off the queue, no worker will start it, so the calling thread decodes it itself. The item
    // stays in the map until then, which keeps a Request from queueing the path again.
    if (queued != queue.end()) {
      queue.erase(queued);
      lock.unlock();
      picture = DecodePicture(path, error);
      lock.lock();
      items.erase(path);
      return true;
    }
    // A worker has it already. Each finished picture wakes the waiters, so the condition looks at
    // this path's own flag.
    finished.wait(lock, [&] { return items[path].done; });
    it = items.find(path);
  }
  picture = std::move(it->second.picture);
  error = it->second.error;
  items.erase(it);
  return true;
}

void ImagePrefetcher::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Set under the lock so that a worker cannot check the flag, miss the wake-up and then sleep
    // on.
    stopping = true;
    wake.notify_all();
  }
  // Joined without the lock, which a worker still decoding needs to store its picture before it
  // sees the flag. Paths left in the queue are not decoded.
  for (std::thread& t : workers) t.join();
  workers.clear();
  for (auto& [path, item] : items)
    if (item.picture.surface) SDL_FreeSurface(item.picture.surface);
  items.clear();
  queue.clear();
  // Cleared so that a later Request can start new workers.
  stopping = false;
}
