// SPDX-License-Identifier: GPL-3.0-or-later
// The decoded pictures the build writes beside the game's pictures: the tool that writes them,
// the engine reading them instead of the pictures, and caches that are stale or damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

#include "platform/Image.h"
#include "platform/PictureCache.h"
#include "platform/hge.h"
#include "platform/hgeSprite.h"
#include "support/GameCopy.h"
#include "support/TestSupport.h"

using testing_support::HeadlessEngine;
using testing_support::MakePng;
using testing_support::PixelAt;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

testing_support::RunResult RunTool(const std::string& folder) {
  return testing_support::RunCommand(std::string(MORPA_PICTURES_TOOL) + " " + folder);
}

// Mostly empty, with a part whose colours change from pixel to pixel.
std::vector<uint32_t> Sheet() {
  std::vector<uint32_t> px(256 * 192, 0);
  for (int y = 40; y < 90; ++y)
    for (int x = 130; x < 170; ++x)
      px[y * 256 + x] = (x == 130 ? 0x70u : 0xFFu) << 24 |
                        static_cast<uint32_t>(x * 5 % 256) << 16 |
                        static_cast<uint32_t>(y * 9 % 256) << 8 | 0x40;
  return px;
}

// Where the compressed pixels of a cache begin, given where its run count is.
size_t PixelsAt(const std::string& cache, size_t runsAt) {
  uint32_t runs = 0;
  std::memcpy(&runs, cache.data() + runsAt, 4);
  return runsAt + 4 + 20 * size_t{runs} + 8 + 8;
}

// Puts the right checksum at the end of a cache changed by hand.
void Reseal(std::string& cache) {
  picture_cache::Seal(reinterpret_cast<uint8_t*>(cache.data()), cache.size());
}

// What the engine draws of the picture file at its own size over a grey background; `loaded`
// runs between its loading and its first draw.
std::string Drawn(HeadlessEngine& e, const std::string& file, const std::string& shot,
                  const std::function<void()>& loaded = {}) {
  HTEXTURE bg = e.hge->Texture_CreateFromPixels(1, 1, std::vector<uint32_t>{0xFF808080}.data());
  HTEXTURE tex = e.hge->Texture_Load(file.c_str());
  if (!tex) return "";
  if (loaded) loaded();
  hgeSprite back(bg, 0, 0, 1, 1),
      picture(tex, 0, 0, static_cast<float>(e.hge->Texture_GetWidth(tex)),
              static_cast<float>(e.hge->Texture_GetHeight(tex)));
  e.hge->Gfx_BeginScene();
  back.RenderStretch(0, 0, 800, 600);
  picture.Render(10, 10);
  picture.RenderEx(400, 300, 0, 1.5f);
  e.hge->Gfx_EndScene();
  e.hge->System_Snapshot(shot.c_str());
  e.hge->Texture_Free(tex);
  e.hge->Texture_Free(bg);
  return e.dir / ("shots/" + shot);
}

}  // namespace

TEST(PictureCache, TheToolCachesEveryPictureOnceAndTheGameDrawsThemAsThePictures) {
  testing_support::TempDir game;
  std::filesystem::create_directories(game / "res/a");
  ASSERT_TRUE(image::SavePng(game / "res/a/sheet.png", 256, 192, Sheet()));
  ASSERT_TRUE(MakePng(game / "res/b/solid.png", 40, 30, 0xFF336699));
  WriteFile(game / "res/b/notes.txt", "not a picture");
  testing_support::RunResult first = RunTool(game.path());
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("2 pictures, 2 caches written"), std::string::npos) << first.output;
  EXPECT_TRUE(std::filesystem::is_regular_file(game / "res/a/sheet.png.pic"));
  EXPECT_TRUE(std::filesystem::is_regular_file(game / "res/b/solid.png.pic"));
  testing_support::RunResult again = RunTool(game.path());
  EXPECT_NE(again.output.find("2 pictures, 0 caches written"), std::string::npos) << again.output;

  // Drawn from the caches and from the pictures alone: the same.
  std::string withCache, without;
  {
    HeadlessEngine e(game.path());
    withCache = ReadFile(Drawn(e, "res/a/sheet.png", "cached.png"));
    EXPECT_EQ(PixelAt(e.dir / "shots/cached.png", 10 + 150, 10 + 60),
              0xFF000000u | (150 * 5 % 256) << 16 | (60 * 9 % 256) << 8 | 0x40);
  }
  std::filesystem::remove(game / "res/a/sheet.png.pic");
  {
    HeadlessEngine e(game.path());
    without = ReadFile(Drawn(e, "res/a/sheet.png", "plain.png"));
  }
  ASSERT_FALSE(withCache.empty());
  EXPECT_EQ(withCache, without);

  testing_support::TempDir empty;
  EXPECT_EQ(RunTool("").status, 2);
  EXPECT_EQ(RunTool(empty / "missing").status, 1);
}

TEST(PictureCache, TheGameReadsTheCacheOnlyWhileThePictureIsTheOneItWasMadeOf) {
  testing_support::TempDir game;
  ASSERT_TRUE(MakePng(game / "green.png", 8, 8, 0xFF00FF00));
  ASSERT_TRUE(MakePng(game / "red.png", 8, 8, 0xFFFF0000));
  ASSERT_EQ(RunTool(game.path()).status, 0);
  // Green's cache, claiming to be made of red.png: the game shows what the cache holds.
  std::string cache = ReadFile(game / "green.png.pic");
  picture_cache::Source red;
  ASSERT_TRUE(picture_cache::ReadSource(game / "red.png", red));
  ASSERT_GT(cache.size(), 28u);
  for (int i = 0; i < 8; ++i) {
    cache[12 + i] = static_cast<char>(red.size >> (8 * i));
    cache[20 + i] = static_cast<char>(red.hash >> (8 * i));
  }
  WriteFile(game / "red.png.pic", cache);
  {
    // Without its checksum put right the change is damage, and the picture is drawn.
    HeadlessEngine e(game.path());
    EXPECT_EQ(PixelAt(Drawn(e, "red.png", "damaged.png"), 12, 12), 0xFFFF0000u);
    EXPECT_TRUE(e.Logged(game / "red.png.pic is damaged (its bytes do not match their checksum)"));
  }
  Reseal(cache);
  WriteFile(game / "red.png.pic", cache);
  {
    HeadlessEngine e(game.path());
    EXPECT_EQ(PixelAt(Drawn(e, "red.png", "forged.png"), 12, 12), 0xFF00FF00u);
  }
  // The picture changes: its cache is stale and the picture itself is drawn.
  ASSERT_TRUE(MakePng(game / "red.png", 8, 8, 0xFF0000FF));
  HeadlessEngine e(game.path());
  EXPECT_EQ(PixelAt(Drawn(e, "red.png", "changed.png"), 12, 12), 0xFF0000FFu);
}

TEST(PictureCache, DamagedCachesAreRefusedAndThePictureIsDrawnInstead) {
  testing_support::TempDir game;
  ASSERT_TRUE(image::SavePng(game / "sheet.png", 256, 192, Sheet()));
  ASSERT_EQ(RunTool(game.path()).status, 0);
  const std::string good = ReadFile(game / "sheet.png.pic");
  picture_cache::Source source;
  ASSERT_TRUE(picture_cache::ReadSource(game / "sheet.png", source));
  // Each damage below comes with its checksum put right, so that what is checked is what the
  // fields say: the checksum alone refuses them all.
  auto decodes = [&](std::string bytes) {
    DecodedPicture out;
    std::string sealed = bytes;
    Reseal(sealed);
    EXPECT_FALSE(picture_cache::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                       source, out) &&
                 bytes != good);
    return picture_cache::Decode(reinterpret_cast<const uint8_t*>(sealed.data()), sealed.size(),
                                 source, out);
  };
  ASSERT_TRUE(decodes(good));
  // Where the fields are: 8 magic, 4 version, 16 source, 4+4 size, 4 opaque, then the tiles.
  const size_t tiles = 16 * 12, runsAt = 40 + 2 * tiles + 4;
  struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
  };
  const Damage damages[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
      {"cut in its pixels", [](std::string& b) { b.erase(b.size() - 9, 1); }},
      {"bytes after its pixels", [](std::string& b) { b.insert(b.size() - 8, "x"); }},
      {"another kind of file", [](std::string& b) { b[0] = 'X'; }},
      {"a later version", [](std::string& b) { b[8] += 1; }},
      {"another picture's", [](std::string& b) { b[20] ^= 1; }},
      {"no width", [](std::string& b) { std::memset(&b[28], 0, 4); }},
      {"a huge height", [](std::string& b) { b[35] = 0x7F; }},
      {"a tile flag that is not one", [](std::string& b) { b[40] = 7; }},
      {"a run count beyond the file", [](std::string& b) { b[runsAt + 3] = 0x7F; }},
      {"a run outside the picture", [&](std::string& b) { b[runsAt + 4 + 8] = 100; }},
      {"a run outside the sheet", [&](std::string& b) { b[runsAt + 4 + 13] = 0x40; }},
      {"pixels without their checksum", [&](std::string& b) { b[PixelsAt(b, runsAt) + 4] &= ~4; }},
      {"pixels in a frame of another size",
       [&](std::string& b) { b[PixelsAt(b, runsAt) + 5] ^= 1; }},
  };
  for (const Damage& d : damages) {
    std::string bad = good;
    d.apply(bad);
    EXPECT_FALSE(decodes(bad)) << d.what;
  }
  // In the game: a damaged cache draws as the picture would without one.
  std::string bad = good;
  bad.resize(bad.size() - 10);
  WriteFile(game / "sheet.png.pic", bad);
  std::string damaged;
  {
    HeadlessEngine e(game.path());
    damaged = ReadFile(Drawn(e, "sheet.png", "damaged.png"));
  }
  std::filesystem::remove(game / "sheet.png.pic");
  HeadlessEngine e(game.path());
  EXPECT_EQ(damaged, ReadFile(Drawn(e, "sheet.png", "plain.png")));
}

// Pixels damaged inside their compressed frame, the cache's own checksum put right: only the
// pixels' checksum, checked as they are unpacked for the first draw, can tell.
TEST(PictureCache, PixelsThatFailTheirChecksumWhenUnpackedAreDecodedFromThePicture) {
  testing_support::TempDir game;
  ASSERT_TRUE(image::SavePng(game / "sheet.png", 256, 192, Sheet()));
  ASSERT_EQ(RunTool(game.path()).status, 0);
  std::string plain;
  {
    testing_support::TempDir none;
    std::filesystem::copy_file(game / "sheet.png", none / "sheet.png");
    HeadlessEngine e(none.path());
    plain = ReadFile(Drawn(e, "sheet.png", "plain.png"));
  }
  std::string cache = ReadFile(game / "sheet.png.pic");
  const size_t tiles = 16 * 12, runsAt = 40 + 2 * tiles + 4;
  const size_t pixels = PixelsAt(cache, runsAt), end = cache.size() - 8;
  ASSERT_LT(pixels + 64, end);
  // A byte of the frame's body, past its header, in the middle of the pixels.
  cache[(pixels + 16 + end) / 2] ^= 0x5A;
  Reseal(cache);
  WriteFile(game / "sheet.png.pic", cache);
  HeadlessEngine e(game.path());
  EXPECT_EQ(ReadFile(Drawn(e, "sheet.png", "damaged.png")), plain);
  EXPECT_TRUE(e.Logged(game / "sheet.png: the pixels of its cache do not match their checksum"));
  EXPECT_FALSE(e.Logged("Cannot make a picture"));
}

// A picture read from its cache keeps its pixels there, not in memory, and reads them at its
// first draw: a cache changed in between (the game folder rebuilt or damaged while the game runs)
// is found out then, and the picture decoded from its file.
TEST(PictureCache, PixelsLeftInTheCacheAreReadAtTheFirstDrawAndACacheChangedSinceIsPassedOver) {
  testing_support::TempDir game;
  ASSERT_TRUE(image::SavePng(game / "sheet.png", 256, 192, Sheet()));
  ASSERT_TRUE(MakePng(game / "other.png", 40, 30, 0xFF336699));
  ASSERT_EQ(RunTool(game.path()).status, 0);
  const std::string cache = ReadFile(game / "sheet.png.pic");
  std::string plain;
  {
    testing_support::TempDir none;
    std::filesystem::copy_file(game / "sheet.png", none / "sheet.png");
    HeadlessEngine e(none.path());
    plain = ReadFile(Drawn(e, "sheet.png", "plain.png"));
  }
  ASSERT_FALSE(plain.empty());
  const size_t pixels = PixelsAt(cache, 40 + 2 * 16 * 12 + 4), end = cache.size() - 8;
  struct Change {
    const char* name;
    std::function<void()> apply;
  } changes[] = {
      {"removed", [&] { std::filesystem::remove(game / "sheet.png.pic"); }},
      {"cut short", [&] { WriteFile(game / "sheet.png.pic", cache.substr(0, pixels + 40)); }},
      {"pixels damaged",
       [&] {
         std::string b = cache;
         b[(pixels + 16 + end) / 2] ^= 0x5A;
         Reseal(b);
         WriteFile(game / "sheet.png.pic", b);
       }},
      {"pixels without their checksum",
       [&] {
         std::string b = cache;
         b[pixels + 4] &= ~4;
         WriteFile(game / "sheet.png.pic", b);
       }},
      {"another picture's cache",
       [&] { WriteFile(game / "sheet.png.pic", ReadFile(game / "other.png.pic")); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    WriteFile(game / "sheet.png.pic", cache);
    HeadlessEngine e(game.path());
    EXPECT_EQ(ReadFile(Drawn(e, "sheet.png", "changed.png", change.apply)), plain);
    EXPECT_TRUE(e.Logged(game / "sheet.png: "));
    EXPECT_TRUE(e.Logged("the picture is decoded instead"));
    EXPECT_FALSE(e.Logged("Cannot make a picture"));
  }
  // Untouched, it is drawn from the cache.
  WriteFile(game / "sheet.png.pic", cache);
  HeadlessEngine e(game.path());
  EXPECT_EQ(ReadFile(Drawn(e, "sheet.png", "cached.png")), plain);
  EXPECT_FALSE(e.Logged("decoded instead"));
}

// The player's way: bits flipped in the caches of the menus' pictures, the real game started on
// them. It draws what the pictures themselves hold, and says which caches it passed over.
TEST(PictureCache, TheGameDrawsThePicturesOfCachesWithFlippedBits) {
  auto menu = [](const std::string& data, testing_support::TempDir& run) {
    WriteFile(run / "script.txt", "at 7.5 move 400 300\nat 8 snapshot menu.png\nat 8.5 quit\n");
    testing_support::RunResult r = testing_support::RunMorpa(
        {"--headless", "--seed", "3", "--data", data, "--script", run / "script.txt", "--save-dir",
         run / "save", "--snapshot-dir", run / "shots", "--log", run / "log.txt"});
    EXPECT_EQ(r.status, 0) << r.output;
    return ReadFile(run / "shots/menu.png");
  };
  testing_support::TempDir pristineRun, damagedRun;
  const std::string pristine = menu(MORPA_GAME_DIR, pristineRun);
  ASSERT_FALSE(pristine.empty());

  testing_support::GameCopy game;
  std::mt19937 random(21);
  std::vector<std::string> damaged;
  for (const auto& e : std::filesystem::recursive_directory_iterator(game / "res/gui")) {
    if (e.path().extension() != ".pic") continue;
    std::string relative = e.path().lexically_relative(game.path()).string();
    std::string bytes = ReadFile(e.path());
    for (int flip = 0; flip < 10; ++flip)
      bytes[random() % bytes.size()] ^= static_cast<char>(1 << (random() % 8));
    game.Put(relative, bytes);
    damaged.push_back(relative);
  }
  ASSERT_GT(damaged.size(), 10u);
  EXPECT_EQ(menu(game.path(), damagedRun), pristine);
  std::string log = ReadFile(damagedRun / "log.txt");
  EXPECT_NE(
      log.find(game / "res/gui/bg/menu.png.pic is damaged (its bytes do not match their checksum)"),
      std::string::npos)
      << log;
  EXPECT_EQ(log.find("Cannot make a picture"), std::string::npos) << log;
}
