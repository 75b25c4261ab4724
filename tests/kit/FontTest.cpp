// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/hge.h"
#include "platform/hgeFont.h"

namespace {

// Checks hgeFont against a headless engine that the fixture starts and stops around each test. A
// test builds its fonts as locals, so they are destroyed before TearDown shuts the engine down. It
// then compares measured widths and heights, or the quads that a Render or printf call left in the
// open scene. Apart from the unreadable-file test, the tests need the font at this path and stop
// at their IsValid assertion without it.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hge = hgeCreate(HGE_VERSION);
    LaunchOptions o;
    o.headless = true;
    o.logFile = ::testing::TempDir() + "kit_font.log";
    hge->System_Configure(o);
    // A fatal failure here skips the test body, but TearDown still runs and releases the engine.
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
  }
  void TearDown() override {
    hge->System_Shutdown();
    hge->Release();
  }

  // The quads one Render call draws.
  std::vector<hgeQuad> Draw(hgeFont& font, float x, float y, int align, const char* text) {
    // The quads are read while the scene is open and kept in a vector of their own, so a test can
    // compare the results of several calls.
    hge->Gfx_BeginScene();
    font.Render(x, y, align, text);
    std::vector<hgeQuad> quads = hge->Debug_SceneQuads();
    hge->Gfx_EndScene();
    return quads;
  }

  HGE* hge = nullptr;
};

// Smallest x among the quads' top left corners; an empty list gives 1e9.
float Left(const std::vector<hgeQuad>& quads) {
  float x = 1e9f;
  for (const hgeQuad& q : quads) x = std::min(x, q.v[0].x);
  return x;
}

TEST_F(FontTest, UnreadableFilesAreHarmless) {
  const std::string cases[] = {
      "/nonexistent/NoSuchFont.ttf", std::string(MORPA_TEST_DATA) + "/../kit/data/not_a_font.ttf",
      ::testing::TempDir(),  // a folder
  };
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    hgeFontStyle style;
    style.pixelSize = 30;
    style.outline = 2;
    // Only lines logged after this point count below, so a message from an earlier case cannot
    // satisfy the check.
    size_t logged = hge->Debug_LogLines().size();
    hgeFont font(path.c_str(), style);
    EXPECT_FALSE(font.IsValid());
    EXPECT_EQ(font.GetStringWidth("Hello"), 0.0f);
    // An unloaded font reports the requested pixel size alone: 30, not 34 with the outline added.
    EXPECT_EQ(font.GetHeight(), 30.0f);
    EXPECT_TRUE(Draw(font, 10, 10, HGETEXT_LEFT, "Hello").empty());
    font.printf(0, 0, HGETEXT_CENTER, "%d", 5);
    const auto& lines = hge->Debug_LogLines();
    // The search starts one character before the end to step over a folder's trailing slash:
    // "/tmp/" gives "tmp/", where a search from the end would give an empty name that every log
    // line contains.
    std::string name = path.substr(path.find_last_of('/', path.size() - 2) + 1);
    bool named = false;
    for (size_t i = logged; i < lines.size(); ++i) {
      named = named || lines[i].find(name) != std::string::npos;
    }
    EXPECT_TRUE(named) << "the log names the file";
  }
  hgeFont none(nullptr);
  EXPECT_FALSE(none.IsValid());
}

TEST_F(FontTest, WidthsAddUpPerLetterWithTrackingAndScale) {
  hgeFont font(kDejaVu);
  ASSERT_TRUE(font.IsValid());
  EXPECT_GT(font.GetHeight(), 20.0f);
  EXPECT_EQ(font.GetStringWidth(""), 0.0f);
  float a = font.GetStringWidth("A"), b = font.GetStringWidth("B");
  EXPECT_GT(a, 0.0f);
  // The exact sum means no kerning is applied between the pair.
  EXPECT_FLOAT_EQ(font.GetStringWidth("AB"), a + b);
  EXPECT_LT(font.GetStringWidth("ii"), font.GetStringWidth("WW"));
  float space = font.GetStringWidth(" ");
  EXPECT_GT(space, 0.0f);
  EXPECT_FLOAT_EQ(font.GetStringWidth("A B"), a + space + b);

  font.SetTracking(3);
  EXPECT_FLOAT_EQ(font.GetStringWidth("AB"), a + b + 3);  // between letters only
  EXPECT_FLOAT_EQ(font.GetStringWidth("A"), a);
  // Tracking goes back to zero so that the scaled width below is purely twice the letter widths.
  font.SetTracking(0);

  float height = font.GetHeight();
  font.SetScale(2);
  EXPECT_FLOAT_EQ(font.GetStringWidth("AB"), 2 * (a + b));
  EXPECT_EQ(font.GetHeight(), height);  // unscaled
}

TEST_F(FontTest, MultiLineWidthIsTheWidestLine) {
  hgeFont font(kDejaVu);
  ASSERT_TRUE(font.IsValid());
  float shortLine = font.GetStringWidth("abc"), longLine = font.GetStringWidth("abcdef");
  EXPECT_FLOAT_EQ(font.GetStringWidth("abc\nabcdef\nab"), longLine);
  // With false, measuring stops at the first line break, so the longer second line is ignored.
  EXPECT_FLOAT_EQ(font.GetStringWidth("abc\nabcdef", false), shortLine);
}

TEST_F(FontTest, AlignmentShiftsEachLineByItsWidth) {
  hgeFont font(kDejaVu);
  ASSERT_TRUE(font.IsValid());
  const char* text = "Wide line\nab";
  auto left = Draw(font, 400, 100, HGETEXT_LEFT, text);
  auto right = Draw(font, 400, 100, HGETEXT_RIGHT, text);
  auto centre = Draw(font, 400, 100, HGETEXT_CENTER, text);
  ASSERT_EQ(left.size(), 10u);  // the space draws nothing
  ASSERT_EQ(right.size(), left.size());
  ASSERT_EQ(centre.size(), left.size());
  float w1 = font.GetStringWidth("Wide line"), w2 = font.GetStringWidth("ab");
  for (size_t i = 0; i < left.size(); ++i) {
    // Quads come in text order: "Wide line" has eight visible letters, so indices 0 to 7 belong to
    // the first line and 8 and 9 to "ab".
    float w = i < 8 ? w1 : w2;
    EXPECT_NEAR(right[i].v[0].x, left[i].v[0].x - w, 1e-3f) << i;
    EXPECT_NEAR(centre[i].v[0].x, left[i].v[0].x - w / 2, 1e-3f) << i;
    EXPECT_EQ(right[i].v[0].y, left[i].v[0].y) << i;
  }
  // The tolerance leaves room for the gap between the starting position and the first letter's
  // visible edge.
  EXPECT_NEAR(Left(left), 400, 2.0f);
}

TEST_F(FontTest, LinesStartAtTheTopAndFollowAtTheLineHeight) {
  hgeFont font(kDejaVu);
  ASSERT_TRUE(font.IsValid());
  auto quads = Draw(font, 0, 50, HGETEXT_LEFT, "H\nH\n\nH");
  ASSERT_EQ(quads.size(), 3u);
  float h = font.GetHeight();
  EXPECT_GE(quads[0].v[0].y, 50.0f);
  EXPECT_LT(quads[0].v[2].y, 50.0f + h);
  EXPECT_FLOAT_EQ(quads[1].v[0].y - quads[0].v[0].y, h);
  // The third quad is the H on the fourth line, three line breaks below the first.
  EXPECT_FLOAT_EQ(quads[2].v[0].y - quads[0].v[0].y, 3 * h);  // the empty line counts

  font.SetSpacing(1.5f);
  font.SetScale(2);
  quads = Draw(font, 0, 50, HGETEXT_LEFT, "H\nH");
  ASSERT_EQ(quads.size(), 2u);
  // Scale and spacing multiply, so the lines are 3 * h apart; h itself was measured without
  // either.
  EXPECT_FLOAT_EQ(quads[1].v[0].y - quads[0].v[0].y, h * 2 * 1.5f);
}

TEST_F(FontTest, GlyphsComeFromTheAtlasInTheFontColour) {
  hgeFont font(kDejaVu);
  ASSERT_TRUE(font.IsValid());
  font.SetColor(0xFF20C040);
  auto quads = Draw(font, 10, 10, HGETEXT_LEFT, "Tg");
  ASSERT_EQ(quads.size(), 2u);
  for (const hgeQuad& q : quads) {
    EXPECT_EQ(q.tex, font.GetTexture());
    for (const hgeVertex& v : q.v) {
      EXPECT_EQ(v.col, 0xFF20C040u);
      EXPECT_GE(v.tx, 0.0f);
      EXPECT_LE(v.tx, 1.0f);
      EXPECT_GE(v.ty, 0.0f);
      EXPECT_LE(v.ty, 1.0f);
    }
    // The quad is as large as its region of the atlas.
    float tw = static_cast<float>(hge->Texture_GetWidth(q.tex, false));
    // Texture coordinates run from 0 to 1, so their difference times the atlas width gives pixels:
    // 0.05 of a 512 pixel atlas is 25.6.
    EXPECT_NEAR(q.v[1].x - q.v[0].x, (q.v[1].tx - q.v[0].tx) * tw, 1e-2f);
  }
  EXPECT_GT(quads[1].v[2].y, quads[0].v[2].y);  // g descends below T
}

TEST_F(FontTest, DecodesUtf8AndSurvivesBrokenBytes) {
  hgeFont font(kDejaVu);
  ASSERT_TRUE(font.IsValid());
  float question = font.GetStringWidth("?");
  // Cyrillic and Latin-1 have glyphs of their own, not the stand-in.
  EXPECT_EQ(Draw(font, 0, 0, HGETEXT_LEFT, "Жé").size(), 2u);
  EXPECT_NE(font.GetStringWidth("Ж"), question);
  EXPECT_FLOAT_EQ(font.GetStringWidth("Привет"),
                  font.GetStringWidth("Пр") + font.GetStringWidth("ивет"));
  // Outside the atlas, and malformed sequences: one stand-in each.
  EXPECT_FLOAT_EQ(font.GetStringWidth("中"), question);
  EXPECT_FLOAT_EQ(font.GetStringWidth("\xC3"), question);
  // E2 82 is a three-byte sequence without its last byte, and each of the two bytes becomes a
  // question mark of its own.
  EXPECT_FLOAT_EQ(font.GetStringWidth("a\xE2\x82"), font.GetStringWidth("a??"));
  EXPECT_FLOAT_EQ(font.GetStringWidth("\xFF"), question);
  EXPECT_EQ(Draw(font, 0, 0, HGETEXT_LEFT, "\xF0\x9F").size(), 2u);
}

TEST_F(FontTest, PrintfFormatsLikeRender) {
  hgeFont font(kDejaVu);
  ASSERT_TRUE(font.IsValid());
  auto direct = Draw(font, 20, 30, HGETEXT_CENTER, "Score: 42 / Ok");
  // Draw only calls Render, so printf needs a scene opened by hand.
  hge->Gfx_BeginScene();
  font.printf(20, 30, HGETEXT_CENTER, "Score: %d / %s", 42, "Ok");
  auto printed = hge->Debug_SceneQuads();
  hge->Gfx_EndScene();
  ASSERT_EQ(printed.size(), direct.size());
  for (size_t i = 0; i < direct.size(); ++i) EXPECT_EQ(printed[i].v[0].x, direct[i].v[0].x);

  // Long output must not be cut off: all 3000 letters have to arrive as quads.
  std::string longText(3000, 'x');
  hge->Gfx_BeginScene();
  font.printf(0, 0, HGETEXT_LEFT, "%s", longText.c_str());
  EXPECT_EQ(hge->Debug_SceneQuads().size(), longText.size());
  hge->Gfx_EndScene();
}

TEST_F(FontTest, OutlineMakesTheLineTallerAndTheLettersWider) {
  hgeFont plain(kDejaVu);
  hgeFontStyle style;
  style.outline = 2;
  style.outlineColor = 0xFF000000;
  hgeFont outlined(kDejaVu, style);
  ASSERT_TRUE(outlined.IsValid());
  // An outline of 2 adds 2 pixels above and 2 below, hence 4.
  EXPECT_FLOAT_EQ(outlined.GetHeight(), plain.GetHeight() + 4);
  EXPECT_GT(outlined.GetStringWidth("AB"), plain.GetStringWidth("AB"));
  auto quads = Draw(outlined, 0, 0, HGETEXT_LEFT, "A");
  ASSERT_EQ(quads.size(), 1u);
  auto plainQuads = Draw(plain, 0, 0, HGETEXT_LEFT, "A");
  ASSERT_EQ(plainQuads.size(), 1u);
  // The letter's quad likewise grows by 2 on the left and 2 on the right, within a pixel.
  EXPECT_NEAR(quads[0].v[1].x - quads[0].v[0].x, plainQuads[0].v[1].x - plainQuads[0].v[0].x + 4,
              1.0f);
}

}  // namespace
