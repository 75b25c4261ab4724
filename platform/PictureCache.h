// SPDX-License-Identifier: GPL-3.0-or-later
// A picture file's decoded form, written beside it when the game folder is built ("NAME.png"
// gets "NAME.png.pic"): its facts, its packed runs and its compressed pixels, as loading would
// make them. Loading reads it instead of decoding the picture, which is most of what loading
// cost. It names the picture file's size and hash, so a picture changed since (a new drawing, a
// replaced file) is decoded again. It ends with a hash of all its other bytes, and its pixels'
// compressed frame carries a checksum of the pixels, checked whenever they are unpacked: a cache
// that is damaged anywhere is passed over, and the picture itself decoded. An installed game
// ships no caches: each picture's is made on its first load into the player's cache folder and
// read from there afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Picture.h"

namespace picture_cache {

// What identifies the picture file's content: its size and a 64-bit hash of its bytes.
struct Source {
  uint64_t size = 0, hash = 0;
  bool operator==(const Source&) const = default;
};
uint64_t Hash(const uint8_t* data, size_t size);
// False when the file cannot be read.
bool ReadSource(const std::string& path, Source& source);

// Beside the picture, where the build writes it.
std::string CachePath(const std::string& picturePath);
// The player's cache folder (an installed game's $XDG_CACHE_HOME/morpa), or "" (the default) for
// none: the game then only reads the caches beside the pictures.
void SetPlayerFolder(const std::string& folder);
// The player's cache of the picture file at path: its absolute path under the player's folder;
// "" without a player folder.
std::string PlayerCachePath(const std::string& picturePath);

// The cache's bytes for a compressed picture (one DecodePicture made); empty when the picture
// has no compressed pixels.
std::vector<uint8_t> Encode(const DecodedPicture& picture, const Source& source);
// Reads the bytes back; false (out untouched) unless they are whole, consistent and made from
// `source`. *why then says what is wrong when the bytes are damaged, and stays empty when they
// are a cache of another version of the picture or another format.
// keepPixels false: the compressed pixels are only checked, not copied (out.onDisk says where
// they are in the bytes).
bool Decode(const uint8_t* data, size_t size, const Source& source, DecodedPicture& out,
            std::string* why = nullptr, bool keepPixels = true);
// Writes the hash of bytes [0, size - 8) into the last eight: what Encode ends a cache with, for
// caches put together by hand (tests, the fuzzer).
void Seal(uint8_t* data, size_t size);

// The cache of the picture file at path, when there is a usable one: beside it, else the
// player's, its pixels left there (LeaveOnDisk); otherwise out.cacheProblem says why a cache that
// is there was passed over (it is far too large or damaged).
bool Load(const std::string& picturePath, DecodedPicture& out);
// Writes the cache of the picture file at path (atomically) beside it; false when it could not.
bool Save(const std::string& picturePath, const DecodedPicture& picture, const Source& source);
// Writes the player's cache of the picture file at path, just decoded from it, and leaves the
// picture's pixels there (LeaveOnDisk); false, the picture untouched, without a player folder or
// when it could not.
bool SaveForPlayer(const std::string& picturePath, DecodedPicture& picture);

// The picture, read from the cache at cachePath (or just written there), gives up its compressed
// pixels in memory and reads them from the cache whenever it is unpacked.
void LeaveOnDisk(DecodedPicture& picture, const std::string& cachePath);
// The compressed pixels of a w x h picture left on disk, read back into out; false when they
// cannot be read or are no longer one checksummed frame of that size (the cache was changed
// since): the picture is then to be decoded from its file.
bool ReadPixels(const PixelsOnDisk& pixels, int w, int h, std::vector<uint8_t>& out);

}  // namespace picture_cache
