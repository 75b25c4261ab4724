// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures' caches an installed game makes for itself: pictures that came without theirs get
// one in the player's cache folder when they are first decoded, are read from it afterwards, and
// a cache there that is damaged, stale or cannot be written changes nothing but the time taken.
#include <gtest/gtest.h>

#include <filesystem>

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

// The player's folder for the length of one test; none again after it, as every other test
// expects.
class PlayerFolder {
 public:
  explicit PlayerFolder(const std::string& folder) { picture_cache::SetPlayerFolder(folder); }
  ~PlayerFolder() { picture_cache::SetPlayerFolder(""); }
  PlayerFolder(const PlayerFolder&) = delete;
  PlayerFolder& operator=(const PlayerFolder&) = delete;
};

// The colour a game in `folder` draws the one-colour picture `name` in.
uint32_t Drawn(const std::string& folder, const std::string& name) {
  HeadlessEngine e(folder);
  HTEXTURE tex = e.hge->Texture_Load(name.c_str());
  EXPECT_NE(tex, 0u) << name;
  hgeSprite picture(tex, 0, 0, 8, 8);
  e.hge->Gfx_BeginScene();
  picture.Render(0, 0);
  e.hge->Gfx_EndScene();
  e.hge->System_Snapshot("drawn.png");
  e.hge->Texture_Free(tex);
  return PixelAt(e.dir / "shots/drawn.png", 4, 4);
}

}  // namespace

TEST(PlayerPictureCache, APictureWithoutACacheGetsOneInThePlayersFolderThatLaterLoadsRead) {
  testing_support::TempDir game, cache;
  const std::string green = game / "res/green.png", red = game / "res/red.png";
  ASSERT_TRUE(MakePng(green, 8, 8, 0xFF00FF00));
  ASSERT_TRUE(MakePng(red, 8, 8, 0xFFFF0000));
  PlayerFolder folder(cache / "morpa");

  // Under the picture's whole path, so that two installations keep apart; nothing beside it.
  const std::string redCache = cache / ("morpa" + red + ".pic");
  EXPECT_EQ(picture_cache::PlayerCachePath(red), redCache);
  EXPECT_EQ(Drawn(game.path(), "res/red.png"), 0xFFFF0000u);
  EXPECT_EQ(Drawn(game.path(), "res/green.png"), 0xFF00FF00u);
  ASSERT_TRUE(std::filesystem::is_regular_file(redCache));
  EXPECT_FALSE(std::filesystem::exists(red + ".pic"));

  // Green's cache, claiming to be made of red.png: red is now drawn from the player's cache.
  const std::string redsOwn = ReadFile(redCache);
  std::string forged = ReadFile(cache / ("morpa" + green + ".pic"));
  picture_cache::Source redSource;
  ASSERT_TRUE(picture_cache::ReadSource(red, redSource));
  ASSERT_GT(forged.size(), 28u);
  for (int i = 0; i < 8; ++i) {
    forged[12 + i] = static_cast<char>(redSource.size >> (8 * i));
    forged[20 + i] = static_cast<char>(redSource.hash >> (8 * i));
  }
  picture_cache::Seal(reinterpret_cast<uint8_t*>(forged.data()), forged.size());
  WriteFile(redCache, forged);
  EXPECT_EQ(Drawn(game.path(), "res/red.png"), 0xFF00FF00u);

  // A cache the build put beside the picture comes first.
  WriteFile(red + ".pic", redsOwn);
  EXPECT_EQ(Drawn(game.path(), "res/red.png"), 0xFFFF0000u);
}

TEST(PlayerPictureCache, DamagedOrStaleCachesAreMadeAgainAndAnUnwritableFolderIsNoObstacle) {
  testing_support::TempDir game, cache;
  const std::string picture = game / "blue.png";
  ASSERT_TRUE(MakePng(picture, 8, 8, 0xFF0000FF));
  const std::string path = cache / ("morpa" + picture + ".pic");
  {
    PlayerFolder folder(cache / "morpa");
    EXPECT_EQ(Drawn(game.path(), "blue.png"), 0xFF0000FFu);
    const std::string good = ReadFile(path);
    ASSERT_FALSE(good.empty());

    // Cut short: the picture is drawn from its file and its cache written whole again.
    WriteFile(path, good.substr(0, good.size() / 2));
    EXPECT_EQ(Drawn(game.path(), "blue.png"), 0xFF0000FFu);
    EXPECT_EQ(ReadFile(path), good);

    // The picture changed under its cache: the new one is drawn, and cached.
    ASSERT_TRUE(MakePng(picture, 8, 8, 0xFFFFFF00));
    EXPECT_EQ(Drawn(game.path(), "blue.png"), 0xFFFFFF00u);
    picture_cache::Source source;
    ASSERT_TRUE(picture_cache::ReadSource(picture, source));
    DecodedPicture out;
    const std::string now = ReadFile(path);
    EXPECT_TRUE(picture_cache::Decode(reinterpret_cast<const uint8_t*>(now.data()), now.size(),
                                      source, out));
  }
  {
    // A player folder that cannot be made: pictures are drawn as before.
    WriteFile(cache / "file", "not a folder");
    PlayerFolder folder(cache / "file/morpa");
    EXPECT_EQ(Drawn(game.path(), "blue.png"), 0xFFFFFF00u);
  }
  // Without a player folder, the default, nothing is written anywhere.
  std::filesystem::remove_all(cache / "morpa");
  EXPECT_EQ(picture_cache::PlayerCachePath(picture), "");
  EXPECT_EQ(Drawn(game.path(), "blue.png"), 0xFFFFFF00u);
  EXPECT_FALSE(std::filesystem::exists(cache / "morpa"));
  EXPECT_FALSE(std::filesystem::exists(picture + ".pic"));
}
