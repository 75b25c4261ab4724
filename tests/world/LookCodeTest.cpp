// SPDX-License-Identifier: GPL-3.0-or-later
// Look codes as the save file holds them, including codes edited by hand, and the textures a
// code asks for from the game's creature pictures.
#include <gtest/gtest.h>

#include <climits>

#include "platform/hgeResourceManager.h"
#include "world/LookCatalogue.h"
#include "world/LookCode.h"
#include "world/WorldHarness.h"

namespace {

// Follows a look code from text to pictures. ParseLookCode turns any text into five choices
// without checking their range, and FormatLookCode writes them back. LookTextureNames drops
// choices outside the part table, and LookCatalogue fetches a texture for each remaining name,
// with 0 for a part that is not drawn. DrawLookPortrait stacks those textures. The slot index
// means the same part at every stage, so absent parts keep their place. This helper reduces a
// parsed code to its five chosen numbers.
std::array<int, 5> Chosen(const std::string& code) {
  LookChoices c = ParseLookCode(code);
  return {c[0].chosen, c[1].chosen, c[2].chosen, c[3].chosen, c[4].chosen};
}

// Parsing never fails: absent or unreadable parts become 0, parts after the fifth are ignored, and
// numbers too large for an int stop at INT_MAX or INT_MIN instead of wrapping round.
TEST(LookCode, ParsesEveryKindOfText) {
  struct Case {
    const char* code;
    std::array<int, 5> chosen;
  };
  const Case cases[] = {
      {"0_0_0_0_0_", {0, 0, 0, 0, 0}},
      {"2_1_16_0_3_", {2, 1, 16, 0, 3}},
      {"3_2_", {3, 2, 0, 0, 0}},
      {"", {0, 0, 0, 0, 0}},
      {"5_4_16_10_3_trailing_9_", {5, 4, 16, 10, 3}},
      // A code without its last underscore still ends its last part.
      {"1_2_3_4_5", {1, 2, 3, 4, 5}},
      {"2_1_16_0_3", {2, 1, 16, 0, 3}},
      {"1_2_3", {1, 2, 3, 0, 0}},
      {"7", {7, 0, 0, 0, 0}},
      {"1_2_3_4_5_6", {1, 2, 3, 4, 5}},
      {"x_2y_ 4_-1_+3_", {0, 2, 4, -1, 3}},  // leading digits only, sign and blanks allowed
      {"____", {0, 0, 0, 0, 0}},
      {"99999999999999_-99999999999999_1_1_1_", {INT_MAX, INT_MIN, 1, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(Chosen(c.code), c.chosen) << '"' << c.code << '"';
  LookChoices parsed = ParseLookCode("1_2_3_4_5_");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(parsed[i].part, i);
    // Parsing numbers the parts from 0 and leaves first and last at 0, whereas LookPartTable
    // numbers them from 1 and holds the real limits. A parsed code therefore can't be used to
    // check its own range.
    EXPECT_EQ(parsed[i].number, i);
    EXPECT_EQ(parsed[i].first, 0);
    EXPECT_EQ(parsed[i].last, 0);
  }
}

TEST(LookCode, FormatsBackWhatItParsed) {
  // Values no picture exists for, such as -3 and 77, survive the round trip, because neither
  // function clamps them.
  for (const char* code : {"5_4_16_10_3_", "0_0_0_0_0_", "1_0_4_0_0_", "-3_0_0_0_77_"})
    EXPECT_EQ(FormatLookCode(ParseLookCode(code)), code);
  // Formatting normalises: it writes all five parts and the closing underscore even when the text
  // had fewer.
  EXPECT_EQ(FormatLookCode(ParseLookCode("3_2_")), "3_2_0_0_0_");
  EXPECT_EQ(FormatLookCode(ParseLookCode("5_4_16_10_3")), "5_4_16_10_3_");
  // Text without leading digits parses to five zeros, so this also pins kUndressedLook to the code
  // for those.
  EXPECT_EQ(FormatLookCode(ParseLookCode("garbage")), kUndressedLook);
}

TEST(LookCode, FirstUnchosenPart) {
  EXPECT_EQ(FirstUnchosenPart("1_0_4_0_0_"), 1);
  EXPECT_EQ(FirstUnchosenPart("1_2_3_4_2_"), -1);
  EXPECT_EQ(FirstUnchosenPart("0_0_0_0_0_"), 0);
  // The missing fifth part reads as 0 and so counts as unchosen, which gives index 4. With every
  // part chosen the answer is -1.
  EXPECT_EQ(FirstUnchosenPart("1_2_3_4_"), 4);
  EXPECT_EQ(FirstUnchosenPart(""), 0);
}

TEST(LookCode, PartTableGivesTheVariantsThePicturesHave) {
  const LookChoices& table = LookPartTable();
  const int variants[5] = {5, 4, 16, 10, 3};
  const char* prefixes[5] = {"texBody", "texEyes", "texTop", "texSide", "texNose"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(table[i].part, i);
    EXPECT_EQ(table[i].number, i + 1);
    EXPECT_EQ(table[i].first, 0);
    // The last variant is inclusive: texTop16 exists and 17 is already out of range.
    EXPECT_EQ(table[i].last, variants[i]);
    EXPECT_EQ(table[i].chosen, 0);
    EXPECT_STREQ(LookPartPrefix(i), prefixes[i]);
  }
  // An index outside the five parts gives an empty string rather than null, so the result can be
  // compared or joined like any other.
  EXPECT_STREQ(LookPartPrefix(5), "");
  EXPECT_STREQ(LookPartPrefix(-1), "");
}

// Zero means different things by part: the body has a picture for it, texBody0, while the other
// four are left out. That is why "junk", which parses to zeros, still names a body.
TEST(LookCode, NamesOnlyVariantsThatExist) {
  using Names = std::array<std::string, 5>;
  struct Case {
    const char* code;
    Names names;
  };
  const Case cases[] = {
      {"0_0_0_0_0_", {"texBody0", "", "", "", ""}},
      {"3_2_", {"texBody3", "texEyes2", "", "", ""}},
      {"2_1_16_0_3_", {"texBody2", "texEyes1", "texTop16", "", "texNose3"}},
      {"5_4_16_10_3_", {"texBody5", "texEyes4", "texTop16", "texSide10", "texNose3"}},
      // Beyond the tables, negative or absurd: those parts are not drawn, the others are.
      {"6_5_17_11_4_", {"", "", "", "", ""}},
      {"-1_2_-5_3_0_", {"", "texEyes2", "", "texSide3", ""}},
      {"2147483647_1_-2147483648_1_1_", {"", "texEyes1", "", "texSide1", "texNose1"}},
      {"junk", {"texBody0", "", "", "", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(LookTextureNames(c.code), c.names) << c.code;
}

// GoogleTest builds the fixture anew for each test, so the textures and log lines of one test
// don't carry over to the next.
class LookCatalogueTest : public ::testing::Test {
 protected:
  world_test::World world;
};

TEST_F(LookCatalogueTest, TexturesOfALookComeFromTheCreaturePictures) {
  std::vector<HTEXTURE> t;
  // With null as the second argument the handles match those of world.creatures.
  world.looks.LookTextures("0_0_0_0_0_", nullptr, t);
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0], world.creatures->GetTexture("texBody0"));
  EXPECT_NE(t[0], 0u);
  // Parts that are not drawn hold 0 instead of being removed, so t[i] stays the texture of part i.
  for (int i = 1; i < 5; ++i) EXPECT_EQ(t[i], 0u);

  world.looks.LookTextures("3_2_", nullptr, t);
  EXPECT_EQ(t[0], world.creatures->GetTexture("texBody3"));
  EXPECT_EQ(t[1], world.creatures->GetTexture("texEyes2"));
  EXPECT_EQ(t[2], 0u);

  world.looks.LookTextures("5_4_16_10_3_", nullptr, t);
  for (HTEXTURE tex : t) EXPECT_NE(tex, 0u);
}

TEST_F(LookCatalogueTest, ABrokenLookAsksForNothingOutsideTheTables) {
  // Counted before the lookup, because the log may already hold lines from setting up the world.
  size_t logged = world.hge->Debug_LogLines().size();
  std::vector<HTEXTURE> t;
  world.looks.LookTextures("9_-4_16_99999_3_", nullptr, t);
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0], 0u);
  EXPECT_EQ(t[1], 0u);
  EXPECT_EQ(t[2], world.creatures->GetTexture("texTop16"));
  EXPECT_EQ(t[3], 0u);
  EXPECT_EQ(t[4], world.creatures->GetTexture("texNose3"));
  // No name was looked up that the script does not declare (that would log a failed file).
  EXPECT_EQ(world.hge->Debug_LogLines().size(), logged);
}

TEST_F(LookCatalogueTest, VariantTexturesOfEachPart) {
  hgeResourceManager small("res/creatures_small.res");
  const size_t counts[5] = {5, 4, 16, 10, 3};
  std::vector<HTEXTURE> t;
  for (int part = 0; part < 5; ++part) {
    world.looks.PartVariantTextures(part, &small, t);
    ASSERT_EQ(t.size(), counts[part]);
    // The list starts at variant 1, so the body has five entries and texBody0 is not among them.
    EXPECT_EQ(t.front(), small.GetTexture((std::string(LookPartPrefix(part)) + "1").c_str()));
    for (HTEXTURE tex : t) EXPECT_NE(tex, 0u);
  }
  // The vector still holds the three noses from the loop, so this also shows that a bad part index
  // clears old contents.
  world.looks.PartVariantTextures(5, &small, t);
  EXPECT_TRUE(t.empty());
  world.looks.PartVariantTextures(-1, &small, t);
  EXPECT_TRUE(t.empty());
  world.looks.PartVariantTextures(0, nullptr, t);
  EXPECT_TRUE(t.empty());
}

TEST_F(LookCatalogueTest, ACatalogueWithoutPicturesGivesEmptyTextures) {
  LookCatalogue none(nullptr);
  // Three stale handles go in and five zeros come out: the call replaces the vector and sizes it
  // to the parts even without pictures.
  std::vector<HTEXTURE> t{1, 2, 3};
  none.LookTextures("1_1_1_1_1_", nullptr, t);
  EXPECT_EQ(t, std::vector<HTEXTURE>(5, 0));
}

TEST_F(LookCatalogueTest, PortraitStacksTheFirstFrameOfEachPart) {
  std::vector<HTEXTURE> t;
  world.looks.LookTextures("2_1_0_0_3_", nullptr, t);
  world.draw = [&](float) { DrawLookPortrait(t, 678, 468); };
  world.Frames(1);
  const std::vector<hgeQuad>& quads = world.hge->Debug_SceneQuads();
  // Of five slots the top and side are 0 and are skipped, leaving three quads.
  ASSERT_EQ(quads.size(), 3u);
  // Quads are listed in drawing order, so the body comes first and the eyes and nose cover it.
  const HTEXTURE order[3] = {t[0], t[1], t[4]};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(quads[i].tex, order[i]);
    EXPECT_FLOAT_EQ(quads[i].v[0].x, 678);
    EXPECT_FLOAT_EQ(quads[i].v[0].y, 468);
    // Vertex 2 is the corner opposite vertex 0, so this fixes the width at an unscaled 128.
    EXPECT_FLOAT_EQ(quads[i].v[2].x, 678 + 128);
    // Texture coordinates starting at 0, 0 select the sheet's top-left picture, the first frame.
    EXPECT_FLOAT_EQ(quads[i].v[0].tx, 0);
    EXPECT_FLOAT_EQ(quads[i].v[0].ty, 0);
  }
}

}  // namespace
