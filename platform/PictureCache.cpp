// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PictureCache.h"

#include <fcntl.h>
#include <unistd.h>
#include <zstd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Files.h"

namespace picture_cache {

namespace {

// Turns a decoded picture into one sealed block of bytes and back, and finds, reads and writes
// such blocks beside the picture or under the player's folder. Encode writes the fields through
// Writer in exactly the order Decode takes them through Reader, so a change to one needs the same
// change in the other and a new kFormat. Load reads a cache file whole, lets Decode check it and
// keeps only the place of its pixels, which ReadPixels fetches later. Save and SaveForPlayer share
// Write. The player's folder is shared state without a lock, so it has to be set before the first
// load.
constexpr char kMagic[8] = {'M', 'O', 'R', 'P', 'A', 'P', 'I', 'C'};
constexpr uint32_t kFormat = 2;
// The format and the way the pictures were kept, in one field.
uint32_t Version() {
  // The shift binds tighter than the or, so the format sits in the low byte and has to stay below
  // 256. A recipe of 3 gives 2 | 0x300 = 770.
  return kFormat | PictureRecipe() << 8;
}
// Keeps later arithmetic in range: the largest picture has 16384 * 16384 * 4 = 2^30 bytes of
// pixels, and a sheet position plus a run's width stays far inside an int.
constexpr int kMaxSide = 16384;

// Integers go out lowest byte first whatever the machine's own order: 770 becomes 02 03 00 00.
class Writer {
 public:
  void Bytes(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t> out;
};

// Reads what Writer wrote. A read that would pass the end fails without moving, so callers can
// chain reads with || and stop at the first failure.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p(data), left(size) {}
  bool Bytes(void* to, size_t n) {
    // The length is compared with what is left, not added to the pointer, so a huge n cannot wrap
    // around.
    if (n > left) return false;
    std::memcpy(to, p, n);
    p += n;
    left -= n;
    return true;
  }
  bool U32(uint32_t& v) {
    uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[i]) << (8 * i);
    return true;
  }
  bool U64(uint64_t& v) {
    uint8_t b[8];
    if (!Bytes(b, 8)) return false;
    v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(b[i]) << (8 * i);
    return true;
  }
  // How far into the data the next byte is.
  size_t Offset(const uint8_t* start) const { return static_cast<size_t>(p - start); }
  // A count of items of `each` bytes that the rest of the data can hold.
  bool Count(uint32_t& n, size_t each) { return U32(n) && n <= left / each; }
  // One byte for each flag. The count is not stored: the caller works it out from the picture's
  // size. A byte other than 0 or 1 fails the read.
  bool Flags(std::vector<uint8_t>& v, size_t n) {
    if (n > left) return false;
    v.assign(p, p + n);
    p += n;
    left -= n;
    for (uint8_t b : v)
      if (b > 1) return false;
    return true;
  }
  size_t Left() const { return left; }

 private:
  const uint8_t* p;
  size_t left;
};

bool SideOk(uint32_t v) {
  return v >= 1 && v <= static_cast<uint32_t>(kMaxSide);
}

}  // namespace

// The size is part of the starting value, so runs of zero bytes of different lengths start from
// different states.
uint64_t Hash(const uint8_t* data, size_t size) {
  // Eight bytes at a time, each word mixed in with a multiply and a rotation: it only has to
  // tell a changed file from the one the cache was made of.
  uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    // Copied, not read through a cast pointer, since data + i need not be aligned for a 64-bit
    // word.
    std::memcpy(&w, data + i, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h = (h << 29) | (h >> 35);
  }
  // The last zero to seven bytes go in singly: 20 bytes are two words and then four bytes.
  for (; i < size; ++i) h = (h ^ data[i]) * 0x100000001B3ull;
  // A multiply carries changes only towards the higher bits; these shifts bring them back down to
  // the low ones.
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

bool ReadSource(const std::string& path, Source& source) {
  std::optional<std::string> bytes = files::ReadAll(path);
  if (!bytes) return false;
  // Size and hash come from the same read, so they describe the same bytes even if the file
  // changes afterwards.
  source.size = bytes->size();
  source.hash = Hash(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  return true;
}

std::string CachePath(const std::string& picturePath) {
  return picturePath + ".pic";
}

namespace {

// Set before any picture loads, read by the decoding threads after.
std::string& PlayerFolder() {
  static std::string folder;
  return folder;
}

}  // namespace

void SetPlayerFolder(const std::string& folder) {
  PlayerFolder() = folder;
}

// An empty result means there is no player's cache: Load skips it and SaveForPlayer gives up.
std::string PlayerCachePath(const std::string& picturePath) {
  // The whole path, so that two installations of the game never share a cache. Pictures are
  // named from the game folder, which is absolute.
  if (PlayerFolder().empty() || picturePath.empty() || picturePath[0] != '/') return "";
  return files::Join(PlayerFolder(), CachePath(picturePath));
}

// Tile counts and rowStart are not written, as Decode rebuilds them from the size and the runs.
// The flag vectors must therefore hold exactly tilesX * tilesY bytes: for a 100 x 40 picture 7 * 3
// = 21 each.
std::vector<uint8_t> Encode(const DecodedPicture& picture, const Source& source) {
  if (picture.compressed.empty()) return {};
  Writer w;
  w.Bytes(kMagic, sizeof kMagic);
  w.U32(Version());
  w.U64(source.size);
  w.U64(source.hash);
  w.U32(static_cast<uint32_t>(picture.width));
  w.U32(static_cast<uint32_t>(picture.height));
  w.U32(picture.facts.opaque ? 1 : 0);
  w.Bytes(picture.facts.visible.data(), picture.facts.visible.size());
  w.Bytes(picture.facts.solid.data(), picture.facts.solid.size());
  w.U32(picture.packed ? 1 : 0);
  w.U32(static_cast<uint32_t>(picture.runs.size()));
  for (const PackedRun& r : picture.runs) {
    for (int v : {r.tileY, r.tileX0, r.tileX1, r.sheetX, r.sheetY}) w.U32(static_cast<uint32_t>(v));
  }
  w.U32(static_cast<uint32_t>(picture.keptW));
  w.U32(static_cast<uint32_t>(picture.keptH));
  w.U64(picture.compressed.size());
  w.Bytes(picture.compressed.data(), picture.compressed.size());
  // Room for the closing hash, which Seal fills in and does not count among the hashed bytes.
  w.U64(0);
  Seal(w.out.data(), w.out.size());
  // A member of a local is not moved by a plain return; without the move the whole buffer would be
  // copied.
  return std::move(w.out);
}

void Seal(uint8_t* data, size_t size) {
  if (size < 8) return;
  uint64_t h = Hash(data, size - 8);
  for (int i = 0; i < 8; ++i) data[size - 8 + i] = static_cast<uint8_t>(h >> (8 * i));
}

namespace {

// One frame of exactly the kept pixels of a w x h picture, with the checksum their unpacking
// proves them by (the flag is bit 2 of the byte after the frame's magic number, RFC 8878).
bool PixelFrame(const uint8_t* frame, size_t size, int w, int h) {
  const bool checksummed = size > 5 && frame[0] == 0x28 && frame[1] == 0xB5 && frame[2] == 0x2F &&
                           frame[3] == 0xFD && (frame[4] & 0x04) != 0;
  // A 64 x 32 picture must announce 8192 bytes. A frame of unknown size reports a huge value and
  // fails here too. The second test rules out bytes or another frame after the first.
  return checksummed &&
         ZSTD_getFrameContentSize(frame, size) == static_cast<unsigned long long>(w) * h * 4 &&
         ZSTD_findFrameCompressedSize(frame, size) == size;
}

}  // namespace

bool Decode(const uint8_t* data, size_t size, const Source& source, DecodedPicture& out,
            std::string* why, bool keepPixels) {
  std::string ignored;
  std::string& problem = why ? *why : ignored;
  problem.clear();
  char magic[sizeof kMagic];
  uint32_t version, width, height, opaque, packed, runCount, keptW, keptH;
  Source made;
  {
    // Only the magic and version are looked at before the hash, so a cache of another format is
    // passed over without being reported as damaged.
    Reader head(data, size);
    if (!head.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) {
      problem = "it is no picture cache";
      return false;
    }
    if (!head.U32(version) || version != Version()) return false;  // another format: no fault
  }
  // Every byte is proved before any is believed; only then is a cache of another version of
  // the picture told from a damaged one.
  uint64_t seal = 0;
  if (size >= 8)
    for (int i = 0; i < 8; ++i) seal |= static_cast<uint64_t>(data[size - 8 + i]) << (8 * i);
  // The least size is 8 for the hash, 8 for the magic and 4 for the version, 20 bytes, so reading
  // the last two again below cannot fail.
  if (size < 8 + sizeof kMagic + 4 || seal != Hash(data, size - 8)) {
    problem = "its bytes do not match their checksum";
    return false;
  }
  // The closing hash is left out, so what remains after the last field is the pixels alone.
  Reader r(data, size - 8);
  r.Bytes(magic, sizeof magic);
  r.U32(version);
  if (!r.U64(made.size) || !r.U64(made.hash)) return false;
  if (made != source) return false;  // made of another version of the picture
  // Set ahead of the checks: each plain return false from here on reports it, until success clears
  // it.
  problem = "its fields do not fit together";
  if (!r.U32(width) || !r.U32(height) || !SideOk(width) || !SideOk(height) || !r.U32(opaque) ||
      opaque > 1)
    return false;
  // Filled in locally and moved to out only at the end, which keeps out untouched on failure.
  DecodedPicture p;
  p.width = static_cast<int>(width);
  p.height = static_cast<int>(height);
  const int t = SurfaceFacts::kTile;
  p.facts.opaque = opaque == 1;
  // Rounded up so that a partial tile at the edge counts: 100 pixels make (100 + 15) / 16 = 7
  // tiles.
  p.facts.tilesX = (p.width + t - 1) / t;
  p.facts.tilesY = (p.height + t - 1) / t;
  size_t tiles = static_cast<size_t>(p.facts.tilesX) * p.facts.tilesY;
  // A run takes five 32-bit fields, 20 bytes. Holding the count to what the data can contain
  // bounds the resize below.
  if (!r.Flags(p.facts.visible, tiles) || !r.Flags(p.facts.solid, tiles) || !r.U32(packed) ||
      packed > 1 || !r.Count(runCount, 20))
    return false;
  p.packed = packed == 1;
  const int pt = PackedRun::kTile;
  const int runTilesX = (p.width + pt - 1) / pt, runTilesY = (p.height + pt - 1) / pt;
  if (!p.packed && runCount != 0) return false;
  p.runs.resize(runCount);
  for (PackedRun& run : p.runs) {
    uint32_t v[5];
    for (uint32_t& x : v)
      if (!r.U32(x) || x > static_cast<uint32_t>(kMaxSide)) return false;
    run = PackedRun{};
    run.tileY = static_cast<int>(v[0]);
    run.tileX0 = static_cast<int>(v[1]);
    run.tileX1 = static_cast<int>(v[2]);
    run.sheetX = static_cast<int>(v[3]);
    run.sheetY = static_cast<int>(v[4]);
  }
  if (!r.U32(keptW) || !r.U32(keptH) || !SideOk(keptW) || !SideOk(keptH)) return false;
  p.keptW = static_cast<int>(keptW);
  p.keptH = static_cast<int>(keptH);
  if (!p.packed && (p.keptW != p.width || p.keptH != p.height)) return false;
  // Every run lies in the picture and in the sheet, row after row, so a draw reads only pixels
  // that are there.
  if (p.packed) {
    // One entry more than there are rows, so the last row has an end too: rows with 2, 0 and 1
    // runs give 0, 2, 2, 3.
    p.rowStart.assign(static_cast<size_t>(runTilesY) + 1, 0);
    size_t next = 0;
    for (int ty = 0; ty < runTilesY; ++ty) {
      p.rowStart[ty] = static_cast<uint32_t>(next);
      while (next < p.runs.size() && p.runs[next].tileY == ty) {
        const PackedRun& run = p.runs[next];
        if (run.tileX0 > run.tileX1 || run.tileX1 >= runTilesX) return false;
        // The last tile is cut at the picture's edge: at width 100, tiles 11 to 12 cover min(100,
        // 104) - 88 = 12 pixels.
        int runW = std::min(p.width, (run.tileX1 + 1) * pt) - run.tileX0 * pt;
        int runH = std::min(p.height, (ty + 1) * pt) - ty * pt;
        if (run.sheetX + runW > p.keptW || run.sheetY + runH > p.keptH) return false;
        // Within a row each run starts to the right of the one before, so runs never overlap.
        if (next > p.rowStart[ty] && run.tileX0 <= p.runs[next - 1].tileX1) return false;
        ++next;
      }
    }
    // Runs left over are out of row order or lie below the picture.
    if (next != p.runs.size()) return false;
    p.rowStart[runTilesY] = static_cast<uint32_t>(next);
  }
  uint64_t compressedSize;
  if (!r.U64(compressedSize) || compressedSize == 0 || compressedSize != r.Left()) return false;
  // Counted from the start of the data, so it is also the offset in the file when, as in Load, the
  // data is the whole file.
  p.onDisk.at = r.Offset(data);
  p.onDisk.size = compressedSize;
  const uint8_t* pixels = data + p.onDisk.at;
  if (!PixelFrame(pixels, compressedSize, p.keptW, p.keptH)) return false;
  if (keepPixels) p.compressed.assign(pixels, pixels + compressedSize);
  p.fromCache = true;
  problem.clear();
  out = std::move(p);
  return true;
}

// The place and size in onDisk must be set already, by Decode or SaveForPlayer; only the file name
// is added here.
void LeaveOnDisk(DecodedPicture& picture, const std::string& cachePath) {
  picture.onDisk.file = cachePath;
  picture.fromCache = true;
  // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
  std::vector<uint8_t>().swap(picture.compressed);
}

bool ReadPixels(const PixelsOnDisk& pixels, int w, int h, std::vector<uint8_t>& out) {
  if (pixels.file.empty() || pixels.size > files::kMaxPictureCache) return false;
  int fd = open(pixels.file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  out.resize(pixels.size);
  size_t done = 0;
  // One pread may deliver less than asked, so it is repeated, also after a signal. At the end of
  // the file it returns 0, and the short count makes the result false.
  while (done < out.size()) {
    ssize_t n =
        pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(pixels.at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  return done == out.size() && PixelFrame(out.data(), out.size(), w, h);
}

bool Load(const std::string& picturePath, DecodedPicture& out) {
  std::optional<Source> source;
  for (const std::string& path : {CachePath(picturePath), PlayerCachePath(picturePath)}) {
    if (path.empty()) continue;
    std::string why;
    std::optional<std::string> cache = files::ReadAll(path, files::kMaxPictureCache, &why);
    if (!cache) {
      // No cache at all is no fault: the picture is decoded as it would be without caches.
      if (files::Exists(path)) out.cacheProblem = why + ": it is passed over";
      continue;
    }
    // The picture is read and hashed at most once, and only after a cache was found.
    if (!source && !ReadSource(picturePath, source.emplace())) return false;
    if (Decode(reinterpret_cast<const uint8_t*>(cache->data()), cache->size(), *source, out, &why,
               false)) {
      LeaveOnDisk(out, path);
      return true;
    }
    // Only damage is noted; a cache that is merely out of date leaves why empty. The loop goes on,
    // and a later success replaces out whole, this note included.
    if (!why.empty()) out.cacheProblem = path + " is damaged (" + why + "): it is passed over";
  }
  return false;
}

namespace {

bool Write(const std::string& path, const DecodedPicture& picture, const Source& source,
           size_t& written) {
  std::vector<uint8_t> bytes = Encode(picture, source);
  written = bytes.size();
  if (bytes.empty()) return false;
  // Written under another name in the same folder and then renamed, so a reader finds the old
  // cache or the complete new one.
  std::string temp = path + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the expression so that the file is closed even after a short write; it
  // also flushes, so its failure counts.
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool Save(const std::string& picturePath, const DecodedPicture& picture, const Source& source) {
  size_t written;
  return Write(CachePath(picturePath), picture, source, written);
}

bool SaveForPlayer(const std::string& picturePath, DecodedPicture& picture) {
  std::string path = PlayerCachePath(picturePath);
  Source source;
  if (path.empty() || picture.compressed.empty() || !ReadSource(picturePath, source)) return false;
  std::string::size_type slash = path.find_last_of('/');
  size_t written = 0;
  if (!files::MakeDirectories(path.substr(0, slash)) || !Write(path, picture, source, written))
    return false;
  // The pixels are the last bytes before the closing hash.
  picture.onDisk.size = picture.compressed.size();
  // For a cache of 1000 bytes with 600 of pixels this is 1000 - 8 - 600 = 392.
  picture.onDisk.at = written - 8 - picture.onDisk.size;
  LeaveOnDisk(picture, path);
  return true;
}

}  // namespace picture_cache
