// The decoded pictures the build writes beside the game's pictures: the tool that writes them,
// the engine reading them instead of the pictures, and caches that are stale or damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/Image.h"
#include "platform/PictureCache.h"
#include "platform/hge.h"
#include "platform/hgeSprite.h"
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

// What the engine draws of the picture file at its own size over a grey background.
std::string Drawn(HeadlessEngine& e, const std::string& file, const std::string& shot) {
  HTEXTURE bg = e.hge->Texture_CreateFromPixels(1, 1, std::vector<uint32_t>{0xFF808080}.data());
  HTEXTURE tex = e.hge->Texture_Load(file.c_str());
  if (!tex) return "";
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
  auto decodes = [&](const std::string& bytes) {
    DecodedPicture out;
    return picture_cache::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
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
      {"cut in its pixels", [](std::string& b) { b.pop_back(); }},
      {"bytes after its pixels", [](std::string& b) { b.push_back('x'); }},
      {"another kind of file", [](std::string& b) { b[0] = 'X'; }},
      {"a later version", [](std::string& b) { b[8] = 2; }},
      {"another picture's", [](std::string& b) { b[20] ^= 1; }},
      {"no width", [](std::string& b) { std::memset(&b[28], 0, 4); }},
      {"a huge height", [](std::string& b) { b[35] = 0x7F; }},
      {"a tile flag that is not one", [](std::string& b) { b[40] = 7; }},
      {"a run count beyond the file", [](std::string& b) { b[runsAt + 3] = 0x7F; }},
      {"a run outside the picture", [&](std::string& b) { b[runsAt + 4 + 8] = 100; }},
      {"a run outside the sheet", [&](std::string& b) { b[runsAt + 4 + 13] = 0x40; }},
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
