// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures' decoded caches, as far as the screen: any bytes are refused or give a picture
// whose runs all lie in the picture and in the packed sheet, and such a picture written back
// gives the same bytes; then the engine loads that cache beside its picture and draws it, and
// either its pixels unpack and pass their checksum or the engine says so and draws the picture
// itself: never a picture that cannot be made. The input's source fields and checksum are put
// right first (they name the picture beside it and prove the bytes), so that the fuzzer gets past
// them to the fields behind.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/Image.h"
#include "platform/PictureCache.h"
#include "platform/hgeSprite.h"

namespace {

constexpr int kSide = 24;

// The picture the caches stand beside, made once: a few colours and some transparency.
const std::string& PicturePath() {
  static const std::string path = [] {
    std::string file = fuzzing::Scratch() + "/game/p.png";
    if (!files::MakeDirectories(fuzzing::Scratch() + "/game")) fuzzing::Fail("no game folder");
    std::vector<uint32_t> px(kSide * kSide);
    for (int i = 0; i < kSide * kSide; ++i)
      px[i] = (i % 7 == 0 ? 0u : 0xFF000000u) | static_cast<uint32_t>(i * 2654435761u & 0xFFFFFF);
    if (!image::SavePng(file, kSide, kSide, px)) fuzzing::Fail("cannot write " + file);
    return file;
  }();
  return path;
}

bool Logged(HGE* hge, const std::string& fragment) {
  for (const std::string& line : hge->Debug_LogLines())
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzing::Expect;
  static picture_cache::Source source = [] {
    picture_cache::Source s;
    if (!picture_cache::ReadSource(PicturePath(), s)) fuzzing::Fail("cannot read the picture");
    return s;
  }();
  std::vector<uint8_t> bytes(data, data + size);
  if (bytes.size() >= 36) {
    for (int i = 0; i < 8; ++i) {
      bytes[12 + i] = static_cast<uint8_t>(source.size >> (8 * i));
      bytes[20 + i] = static_cast<uint8_t>(source.hash >> (8 * i));
    }
    picture_cache::Seal(bytes.data(), bytes.size());
  }
  DecodedPicture picture;
  std::string why;
  if (!picture_cache::Decode(bytes.data(), bytes.size(), source, picture, &why)) return 0;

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
  Expect(picture_cache::Encode(picture, source) == bytes, "written back differently");
  // Small pictures only beyond here: a large sheet is only slower to try.
  if (static_cast<size_t>(picture.keptW) * picture.keptH > (1u << 16) ||
      static_cast<size_t>(picture.width) * picture.height > (1u << 18))
    return 0;
  std::vector<uint8_t> pixels(static_cast<size_t>(picture.keptW) * picture.keptH * 4);
  const bool unpacks = UncompressPixels(picture.compressed, picture.keptW, picture.keptH,
                                        pixels.data(), picture.keptW * 4);

  fuzzing::WriteFile(picture_cache::CachePath(PicturePath()),
                     std::string(bytes.begin(), bytes.end()));
  fuzzing::ScopedEngine hge(true);
  HTEXTURE tex = hge->Texture_Load("p.png");
  Expect(tex != 0, "the cache or the picture beside it gave no texture");
  Expect(!Logged(hge.Get(), "is damaged"), "a cache that decodes logged as damaged");
  {
    hgeSprite sprite(tex, 0, 0, static_cast<float>(picture.width),
                     static_cast<float>(picture.height));
    hge->Gfx_BeginScene();
    sprite.Render(0, 0);
    sprite.RenderEx(300, 200, 0.5f, 1.5f);  // turned and scaled: the sheet put together whole
    hge->Gfx_EndScene();
    // Only what a snapshot needs is drawn headless: this is where the pixels are unpacked.
    Expect(hge->System_Snapshot("cache.png"), "no snapshot");
  }
  Expect(!Logged(hge.Get(), "Cannot make a picture"), "a cached picture that cannot be made");
  const bool redecoded = Logged(hge.Get(), "the pixels of its cache do not match their checksum");
  Expect(redecoded == !unpacks, unpacks ? "pixels that unpack were refused when drawn"
                                        : "pixels that do not unpack were drawn");
  if (redecoded)
    Expect(hge->Texture_GetWidth(tex, true) == kSide && hge->Texture_GetHeight(tex, true) == kSide,
           "the picture drawn instead of its cache is not the picture");
  hge->Texture_Free(tex);
  return 0;
}
