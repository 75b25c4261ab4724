// SPDX-License-Identifier: GPL-3.0-or-later
// A language's pictures: "res/lang/CODE/X" in place of "res/X" wherever the language's folder
// holds the picture, for pictures loaded after the choice and for those loaded before it, with
// their decoded caches kept apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/Image.h"
#include "platform/PictureCache.h"
#include "platform/hge.h"
#include "platform/hgeSprite.h"
#include "support/TestSupport.h"

using testing_support::HeadlessEngine;
using testing_support::PixelAt;

namespace {

constexpr uint32_t kEnglish = 0xFFFF0000, kRussian = 0xFF0000FF, kOnly = 0xFF00FF00;

// A picture of one colour but for a clear bottom row: not opaque, so that its stretched draws go
// through the renderer's scaled copies.
void MakePicture(const std::string& path, uint32_t argb) {
  std::vector<uint32_t> pixels(64, argb);
  std::fill(pixels.end() - 8, pixels.end(), 0u);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  image::SavePng(path, 8, 8, pixels);
}

// The game folder of the tests: a worded picture drawn in both languages, one drawn in English
// alone, and a Russian drawing of a picture outside the game folder's res/ that must never count.
struct LanguageGame {
  LanguageGame() {
    MakePicture(game / "res/gui/word.png", kEnglish);
    MakePicture(game / "res/lang/ru/gui/word.png", kRussian);
    MakePicture(game / "res/gui/plain.png", kOnly);
    MakePicture(game / "other/word.png", kEnglish);
    MakePicture(game / "res/lang/ru/other/word.png", kRussian);
  }
  testing_support::TempDir game;
};

// The colours the pictures are drawn in, left to right, in one snapshot; each also stretched to
// twice its size below, a draw the renderer keeps a scaled copy of.
std::vector<uint32_t> Drawn(HeadlessEngine& e, const std::vector<HTEXTURE>& pictures) {
  e.hge->Gfx_BeginScene();
  for (size_t i = 0; i < pictures.size(); ++i) {
    hgeSprite sprite(pictures[i], 0, 0, 8, 8);
    float x = static_cast<float>(16 * i);
    sprite.Render(x, 0);
    sprite.RenderStretch(x, 16, x + 16, 32);
  }
  e.hge->Gfx_EndScene();
  static int shot = 0;
  std::string name = "drawn" + std::to_string(++shot) + ".png";
  e.hge->System_Snapshot(name.c_str());
  std::vector<uint32_t> colours;
  for (size_t i = 0; i < pictures.size(); ++i) {
    int x = static_cast<int>(16 * i);
    uint32_t plain = PixelAt(e.dir / ("shots/" + name), x + 4, 4);
    uint32_t stretched = PixelAt(e.dir / ("shots/" + name), x + 8, 24);
    colours.push_back(plain == stretched ? plain : 0);
  }
  return colours;
}

TEST(LanguagePictures, TheLanguagesFolderIsPreferredWhereItHoldsThePicture) {
  LanguageGame g;
  HeadlessEngine e(g.game.path());
  EXPECT_STREQ(e.hge->Resource_GetLanguage(), "en");
  EXPECT_EQ(e.hge->Resource_PictureFile("res/gui/word.png"), g.game / "res/gui/word.png");
  e.hge->Resource_SetLanguage("ru");
  EXPECT_STREQ(e.hge->Resource_GetLanguage(), "ru");
  EXPECT_EQ(e.hge->Resource_PictureFile("res/gui/word.png"), g.game / "res/lang/ru/gui/word.png");
  EXPECT_EQ(e.hge->Resource_PictureFile("res/gui/plain.png"), g.game / "res/gui/plain.png");
  EXPECT_EQ(e.hge->Resource_PictureFile("other/word.png"), g.game / "other/word.png");
  // Asked for by relative or absolute name alike (the pause badge is asked for by its whole path).
  HTEXTURE relative = e.hge->Texture_Load("res/gui/word.png");
  HTEXTURE absolute = e.hge->Texture_Load((g.game / "res/gui/word.png").c_str());
  HTEXTURE plain = e.hge->Texture_Load("res/gui/plain.png");
  HTEXTURE outside = e.hge->Texture_Load("other/word.png");
  EXPECT_EQ(Drawn(e, {relative, absolute, plain, outside}),
            (std::vector<uint32_t>{kRussian, kRussian, kOnly, kEnglish}));
}

TEST(LanguagePictures, AChangeOfLanguageRedrawsThePicturesLoadedBeforeItUnderTheirHandles) {
  LanguageGame g;
  HeadlessEngine e(g.game.path());
  HTEXTURE word = e.hge->Texture_Load("res/gui/word.png");
  HTEXTURE plain = e.hge->Texture_Load("res/gui/plain.png");
  ASSERT_EQ(Drawn(e, {word, plain}), (std::vector<uint32_t>{kEnglish, kOnly}));
  // The same frame drawn again after the change must not be taken for the one before it.
  EXPECT_EQ(e.hge->Resource_SetLanguage("ru"), 1);
  EXPECT_EQ(Drawn(e, {word, plain}), (std::vector<uint32_t>{kRussian, kOnly}));
  EXPECT_EQ(e.hge->Resource_SetLanguage("ru"), 0);
  EXPECT_EQ(e.hge->Resource_SetLanguage("en"), 1);
  EXPECT_EQ(Drawn(e, {word, plain}), (std::vector<uint32_t>{kEnglish, kOnly}));
  // A picture freed is no longer followed; its handle may be another picture's by then.
  e.hge->Texture_Free(word);
  EXPECT_EQ(e.hge->Resource_SetLanguage("ru"), 0);
  EXPECT_EQ(Drawn(e, {plain}), (std::vector<uint32_t>{kOnly}));
}

TEST(LanguagePictures, EachLanguagesDrawingKeepsACacheOfItsOwn) {
  LanguageGame g;
  testing_support::TempDir cache;
  picture_cache::SetPlayerFolder(cache / "morpa");
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "decoded" : "read from the caches");
    for (const char* code : {"en", "ru"}) {
      HeadlessEngine e(g.game.path());
      e.hge->Resource_SetLanguage(code);
      HTEXTURE word = e.hge->Texture_Load("res/gui/word.png");
      EXPECT_EQ(Drawn(e, {word}),
                (std::vector<uint32_t>{std::string(code) == "ru" ? kRussian : kEnglish}))
          << code;
    }
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(
      picture_cache::PlayerCachePath(g.game / "res/gui/word.png")));
  EXPECT_TRUE(std::filesystem::is_regular_file(
      picture_cache::PlayerCachePath(g.game / "res/lang/ru/gui/word.png")));
  picture_cache::SetPlayerFolder("");
}

}  // namespace
