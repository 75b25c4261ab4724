// The pictures' decoded caches: any bytes are refused or give a picture whose runs all lie in
// the picture and in the packed sheet, and such a picture written back gives the same bytes.
// The input names its own picture file (the size and hash fields), so the fuzzer gets past the
// check that the cache was made of the picture beside it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/PictureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzing::Expect;
  picture_cache::Source source;
  for (size_t i = 0; i < 8 && 12 + i < size; ++i) source.size |= uint64_t{data[12 + i]} << (8 * i);
  for (size_t i = 0; i < 8 && 20 + i < size; ++i) source.hash |= uint64_t{data[20 + i]} << (8 * i);
  DecodedPicture picture;
  if (!picture_cache::Decode(data, size, source, picture)) return 0;

  Expect(picture.width > 0 && picture.height > 0 && picture.keptW > 0 && picture.keptH > 0,
         "a picture without a size");
  const int t = PackedRun::kTile;
  for (size_t ty = 0; ty + 1 < picture.rowStart.size(); ++ty) {
    Expect(picture.rowStart[ty] <= picture.rowStart[ty + 1], "rows out of order");
    for (uint32_t i = picture.rowStart[ty]; i < picture.rowStart[ty + 1]; ++i) {
      const PackedRun& run = picture.runs.at(i);
      int w = std::min(picture.width, (run.tileX1 + 1) * t) - run.tileX0 * t;
      int h = std::min(picture.height, (run.tileY + 1) * t) - run.tileY * t;
      Expect(run.tileY == static_cast<int>(ty) && w > 0 && h > 0, "a run outside its row");
      Expect(run.sheetX + w <= picture.keptW && run.sheetY + h <= picture.keptH,
             "a run outside the sheet");
    }
  }
  std::vector<uint8_t> again = picture_cache::Encode(picture, source);
  Expect(again == std::vector<uint8_t>(data, data + size), "written back differently");
  // The pixels unpack or are refused; small ones only, a large sheet is only slower to try.
  if (static_cast<size_t>(picture.keptW) * picture.keptH <= (1u << 16)) {
    std::vector<uint8_t> pixels(static_cast<size_t>(picture.keptW) * picture.keptH * 4);
    UncompressPixels(picture.compressed, picture.keptW, picture.keptH, pixels.data(),
                     picture.keptW * 4);
  }
  return 0;
}
