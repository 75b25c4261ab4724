// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts read from the atlases the font-atlas tool writes at build time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Language.h"
#include "platform/StringTable.h"
#include "platform/hge.h"
#include "platform/hgeFont.h"
#include "platform/hgeResourceManager.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

using testing_support::HeadlessEngine;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

const std::string kComfortaa = std::string(MORPA_GAME_DIR) + "/fonts/Comfortaa-Bold.ttf";
const std::string kQuicksand = std::string(MORPA_GAME_DIR) + "/fonts/Quicksand-Bold.ttf";
constexpr const char* kFace = "fonts/Face.ttf";  // the test's game-folder font
constexpr const char* kSample = "Морпа Ёж, Ångström 0123 & ?! Щ";

struct Drawn {
  std::vector<hgeQuad> quads;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

// What the font draws of the sample, in a colour and scaled, as quads and as pixels.
Drawn Draw(HeadlessEngine& e, hgeFont& font, const std::string& shot) {
  font.SetColor(0xFFE0C080);
  font.SetScale(1.5f);
  e.hge->Gfx_BeginScene();
  e.hge->Gfx_Clear(0xFF203040);
  font.Render(20, 40, HGETEXT_LEFT, kSample);
  font.Render(400, 200, HGETEXT_CENTER, "Выход\nOptions");
  Drawn d;
  d.quads = e.hge->Debug_SceneQuads();
  e.hge->Gfx_EndScene();
  std::string path = e.dir / shot;
  EXPECT_TRUE(e.hge->System_Snapshot(path.c_str()));
  EXPECT_TRUE(image::Load(path, d.width, d.height, d.pixels));
  return d;
}

std::string AtlasPrefix(HeadlessEngine& e, const hgeFontStyle& style) {
  return e.dir / ("res/fonts/" + hgeFont::AtlasName(kFace, style));
}

// A game folder of the test's own with the face in it and its atlas written by the tool's call.
void WriteAtlas(HeadlessEngine& e, const hgeFontStyle& style) {
  std::filesystem::create_directories(e.dir / "res/fonts");
  std::string error;
  ASSERT_TRUE(hgeFont::WriteAtlas((e.dir / kFace).c_str(), style, AtlasPrefix(e, style), error))
      << error;
}

TEST(FontAtlas, AnAtlasDrawsExactlyWhatTheTrueTypeFileDraws) {
  struct Case {
    int size, outline;
    uint32_t outlineColor;
    bool bold;
  };
  // The game's own styles, a plain one, a translucent outline and a synthetic bold.
  const Case cases[] = {{16, 1, 0xFF3A2614, false}, {20, 2, 0xFF5A3A1A, false},
                        {32, 2, 0xFF5A3A1A, false}, {24, 0, 0xFF000000, false},
                        {18, 1, 0x80102030, false}, {22, 1, 0xFF000000, true}};
  for (const Case& c : cases) {
    hgeFontStyle style{c.size, c.outline, c.outlineColor, c.bold};
    SCOPED_TRACE(hgeFont::AtlasName(kFace, style));
    HeadlessEngine e;
    WriteFile(e.dir / kFace, ReadFile(kComfortaa));
    hgeFont rasterised(kFace, style);
    ASSERT_TRUE(rasterised.IsValid());
    EXPECT_FALSE(rasterised.FromAtlas());
    EXPECT_TRUE(e.Logged("no prebuilt atlas for fonts/Face.ttf"));
    Drawn before = Draw(e, rasterised, "ttf.png");

    WriteAtlas(e, style);
    hgeFont read(kFace, style);
    ASSERT_TRUE(read.IsValid());
    EXPECT_TRUE(read.FromAtlas());
    Drawn after = Draw(e, read, "atlas.png");
    EXPECT_EQ(read.GetHeight(), rasterised.GetHeight());
    EXPECT_EQ(read.GetStringWidth(kSample), rasterised.GetStringWidth(kSample));

    ASSERT_EQ(after.quads.size(), before.quads.size());
    ASSERT_GT(before.quads.size(), 20u);
    for (size_t i = 0; i < before.quads.size(); ++i) {
      for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(after.quads[i].v[v].x, before.quads[i].v[v].x) << i;
        EXPECT_EQ(after.quads[i].v[v].y, before.quads[i].v[v].y) << i;
        EXPECT_EQ(after.quads[i].v[v].tx, before.quads[i].v[v].tx) << i;
        EXPECT_EQ(after.quads[i].v[v].ty, before.quads[i].v[v].ty) << i;
      }
    }
    // Every pixel, and the text is there at all.
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    EXPECT_TRUE(after.pixels == before.pixels);
    size_t inked = 0;
    for (uint32_t p : before.pixels) inked += (p & 0xFFFFFF) != 0x203040;
    EXPECT_GT(inked, 500u);
  }
}

TEST(FontAtlas, AnAtlasNotMadeFromThisFileInThisStyleIsPassedOver) {
  const hgeFontStyle style{20, 2, 0xFF5A3A1A, false};
  struct Case {
    const char* what;
    void (*spoil)(HeadlessEngine& e, const std::string& prefix);
    const char* logged;
  };
  const Case cases[] = {
      {"the font file changed under the game",
       [](HeadlessEngine& e, const std::string&) {
         WriteFile(e.dir / kFace, ReadFile(kQuicksand));
       },
       "made from another version of the font"},
      {"the glyph list is cut short",
       [](HeadlessEngine&, const std::string& prefix) {
         std::string text = ReadFile(prefix + ".glyphs");
         WriteFile(prefix + ".glyphs", text.substr(0, text.size() / 2));
       },
       "glyph list is damaged"},
      {"a glyph lies outside the picture",
       [](HeadlessEngine&, const std::string& prefix) {
         std::string text = ReadFile(prefix + ".glyphs");
         size_t line = text.find("\n65 ");  // 'A'
         WriteFile(prefix + ".glyphs", text.substr(0, line) + "\n65 9000 1 10 10 0 0 10" +
                                           text.substr(text.find('\n', line + 1)));
       },
       "glyph list is damaged"},
      {"the glyph list is of another style",
       [](HeadlessEngine&, const std::string& prefix) {
         std::string text = ReadFile(prefix + ".glyphs");
         size_t at = text.find("style 20 2");
         WriteFile(prefix + ".glyphs", text.replace(at, 10, "style 20 3"));
       },
       "another kind or style"},
      {"the picture is missing",
       [](HeadlessEngine&, const std::string& prefix) { std::filesystem::remove(prefix + ".png"); },
       "picture cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessEngine e;
    WriteFile(e.dir / kFace, ReadFile(kComfortaa));
    WriteAtlas(e, style);
    c.spoil(e, AtlasPrefix(e, style));
    hgeFont font(kFace, style);
    // The font is rasterised afresh from whatever file is there now, and says why.
    ASSERT_TRUE(font.IsValid());
    EXPECT_FALSE(font.FromAtlas());
    EXPECT_TRUE(e.Logged(c.logged)) << testing::PrintToString(e.hge->Debug_LogLines());
    hgeFont fresh((e.dir / kFace).c_str(), style);
    EXPECT_EQ(font.GetStringWidth(kSample), fresh.GetStringWidth(kSample));
    EXPECT_EQ(font.GetHeight(), fresh.GetHeight());
  }
}

TEST(FontAtlas, TheGameReadsEveryFontOfItsScriptsFromAnAtlas) {
  // Every script but the help pages is loaded by the time the menu is up, the puzzle
  // scripts' fonts with them.
  testing_support::GameSession s;
  testing_support::PlayScript in(9.5);
  ASSERT_TRUE(s.Run(in.Quit()));
  EXPECT_NE(s.log.find("Главное меню создано"), std::string::npos) << s.log;
  EXPECT_EQ(s.log.find("hgeFont"), std::string::npos) << s.log;
}

}  // namespace

namespace {

// Every word the game draws itself, in every language it ships, has its letters in the fonts it
// draws them with: the puzzle's clock font and the options' list font, both read from their
// atlases as the game reads them. A letter the font lacks would be drawn as its stand-in.
TEST(FontAtlas, EveryLanguagesWordsHaveTheirLettersInTheGamesFonts) {
  testing_support::HeadlessEngine e(MORPA_GAME_DIR);
  hgeResourceManager menus("res.res"), puzzle("res/grass_puzzle.res");
  std::vector<hgeFont*> fonts = {menus.GetFont("fntList"), puzzle.GetFont("fntTimer")};
  for (hgeFont* font : fonts) {
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->FromAtlas());
    EXPECT_FALSE(font->HasGlyphs("\xE2\x98\x83"));  // a snowman: no font of the game has one
  }
  // The fonts the art tools may draw with are another matter: Quicksand has no Cyrillic.
  hgeFont quicksand(kQuicksand.c_str(), hgeFontStyle{16});
  EXPECT_TRUE(quicksand.HasGlyphs("Level 12"));
  EXPECT_FALSE(quicksand.HasGlyphs("Уровень 12"));
  const char* const drawnByTheGame[] = {"language.name",         "options.language",
                                        "options.language.auto", "puzzle.level",
                                        "puzzle.total",          "puzzle.won"};
  const std::vector<std::string> codes = language::InGameFolder(MORPA_GAME_DIR);
  EXPECT_GE(codes.size(), 2u);  // Russian is among them
  for (const std::string& code : codes) {
    std::optional<StringTable> table =
        StringTable::Load(std::string(MORPA_GAME_DIR) + "/lang/" + code + ".txt");
    ASSERT_TRUE(table) << code;
    for (const char* id : drawnByTheGame) {
      const std::string* text = table->Find(id);
      ASSERT_NE(text, nullptr) << code << " " << id;
      for (hgeFont* font : fonts) EXPECT_TRUE(font->HasGlyphs(text->c_str())) << code << " " << id;
    }
  }
}

}  // namespace
