// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/hge.h"
#include "platform/hgeSprite.h"

namespace {

// Draws sprites through a headless engine and compares the quads they submit with corners, texture
// coordinates and colours worked out by hand. The fixture starts the engine, makes a white 64x32
// texture and opens a scene that stays open until TearDown. A test sets up a sprite, calls a
// render method and reads the newest quad back through Drawn, so Drawn has to follow the render it
// is meant to check.
class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hge = hgeCreate(HGE_VERSION);
    LaunchOptions o;
    o.headless = true;
    o.logFile = ::testing::TempDir() + "kit_sprite.log";
    hge->System_Configure(o);
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    std::vector<uint32_t> px(64 * 32, 0xFFFFFFFF);
    tex = hge->Texture_CreateFromPixels(64, 32, px.data());
    ASSERT_NE(tex, 0u);
    // Texture coordinates are fractions of the size reported here, which need not be the 64x32
    // asked for, so the expected values divide by texW and texH.
    texW = static_cast<float>(hge->Texture_GetWidth(tex, false));
    texH = static_cast<float>(hge->Texture_GetHeight(tex, false));
    hge->Gfx_BeginScene();
  }
  void TearDown() override {
    hge->Gfx_EndScene();
    // GoogleTest runs TearDown even after a failed ASSERT in SetUp, so tex may still be 0.
    if (tex) hge->Texture_Free(tex);
    hge->System_Shutdown();
    hge->Release();
  }

  // The quad the sprite drew last.
  hgeQuad Drawn() const {
    const auto& quads = hge->Debug_SceneQuads();
    EXPECT_FALSE(quads.empty());
    // EXPECT_FALSE records a failure but carries on, and back() on an empty list is undefined,
    // hence the blank quad.
    return quads.empty() ? hgeQuad{} : quads.back();
  }

  HGE* hge = nullptr;
  HTEXTURE tex = 0;
  float texW = 1, texH = 1;
};

// Takes the corners as x, y pairs in vertex order, which for an unturned sprite is top-left,
// top-right, bottom-right, bottom-left. The list must hold eight numbers, as the loop reads p[0]
// to p[7].
void ExpectCorners(const hgeQuad& q, std::initializer_list<float> xy) {
  const float* p = xy.begin();
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(q.v[i].x, p[2 * i], 1e-3f) << "vertex " << i;
    EXPECT_NEAR(q.v[i].y, p[2 * i + 1], 1e-3f) << "vertex " << i;
  }
}

TEST_F(SpriteTest, RenderPlacesTheHotSpotAtThePointWithDeviceNormalisedTexCoords) {
  hgeSprite s(tex, 8, 4, 32, 16);
  s.SetHotSpot(4, 2);
  s.Render(100, 50);
  hgeQuad q = Drawn();
  ExpectCorners(q, {96, 48, 128, 48, 128, 64, 96, 64});
  EXPECT_EQ(q.tex, tex);
  EXPECT_EQ(q.blend, BLEND_DEFAULT);
  EXPECT_FLOAT_EQ(q.v[0].tx, 8 / texW);
  EXPECT_FLOAT_EQ(q.v[0].ty, 4 / texH);
  // Vertex 2 is the far corner of the region: 8 + 32 = 40 and 4 + 16 = 20.
  EXPECT_FLOAT_EQ(q.v[2].tx, 40 / texW);
  EXPECT_FLOAT_EQ(q.v[2].ty, 20 / texH);
  EXPECT_FLOAT_EQ(q.v[1].tx, q.v[2].tx);
  EXPECT_FLOAT_EQ(q.v[1].ty, q.v[0].ty);
  EXPECT_FLOAT_EQ(q.v[3].tx, q.v[0].tx);
  for (const hgeVertex& v : q.v) EXPECT_EQ(v.col, 0xFFFFFFFFu);

  hgeRect box;
  s.GetBoundingBox(100, 50, &box);
  EXPECT_EQ(box.x1, 96);
  EXPECT_EQ(box.y1, 48);
  EXPECT_EQ(box.x2, 128);
  EXPECT_EQ(box.y2, 64);
}

TEST_F(SpriteTest, FlipMirrorsTexCoordsAndOptionallyTheHotSpot) {
  hgeSprite s(tex, 8, 4, 32, 16);
  s.SetHotSpot(4, 2);
  s.SetFlip(true, false);
  s.Render(100, 50);
  hgeQuad q = Drawn();
  ExpectCorners(q, {96, 48, 128, 48, 128, 64, 96, 64});
  EXPECT_FLOAT_EQ(q.v[0].tx, 40 / texW);
  EXPECT_FLOAT_EQ(q.v[1].tx, 8 / texW);
  EXPECT_FLOAT_EQ(q.v[0].ty, 4 / texH);

  s.SetFlip(true, true, true);
  s.Render(100, 50);
  q = Drawn();
  // The hot spot moves with the picture: (4, 2) of 32x16 becomes (28, 14).
  ExpectCorners(q, {72, 36, 104, 36, 104, 52, 72, 52});
  EXPECT_FLOAT_EQ(q.v[0].ty, 20 / texH);
  EXPECT_FLOAT_EQ(q.v[3].ty, 4 / texH);
  bool fx = false, fy = false;
  s.GetFlip(&fx, &fy);
  EXPECT_TRUE(fx);
  EXPECT_TRUE(fy);

  // With the flips off the hot spot has to be (4, 2) again; left at (28, 14) it would keep the
  // corners at (72, 36).
  s.SetFlip(false, false);
  s.Render(100, 50);
  ExpectCorners(Drawn(), {96, 48, 128, 48, 128, 64, 96, 64});
}

TEST_F(SpriteTest, RenderExRotatesAndScalesAboutTheHotSpot) {
  hgeSprite s(tex, 0, 0, 32, 16);
  // A turn of pi/2 sends (x, y) to (-y, x): the doubled corner (64, 32) becomes (-32, 64), which
  // lands on (68, 164).
  s.RenderEx(100, 100, std::numbers::pi_v<float> / 2, 2.0f);
  // A quarter turn clockwise on screen (y down), twice the size, about the top-left corner.
  ExpectCorners(Drawn(), {100, 100, 100, 164, 68, 164, 68, 100});

  s.SetHotSpot(16, 8);
  s.RenderEx(200, 150, 0.7f, 1.5f, 0.5f);
  hgeQuad q = Drawn();
  float cx = 0, cy = 0;
  // The hot spot is the middle of the 32x16 sprite, so at any angle or scale the mean of the
  // corners is the point given.
  for (const hgeVertex& v : q.v) {
    cx += v.x / 4;
    cy += v.y / 4;
  }
  EXPECT_NEAR(cx, 200, 1e-3f);
  EXPECT_NEAR(cy, 150, 1e-3f);
  // Turning keeps the edge lengths, so they show the two scales alone: 32 * 1.5 = 48 and 16 * 0.5
  // = 8.
  EXPECT_NEAR(std::hypot(q.v[1].x - q.v[0].x, q.v[1].y - q.v[0].y), 48, 1e-3f);
  EXPECT_NEAR(std::hypot(q.v[3].x - q.v[0].x, q.v[3].y - q.v[0].y), 8, 1e-3f);

  s.SetHotSpot(0, 0);
  s.RenderEx(10, 20, 0.0f, 0.5f);  // vscale 0: same as hscale
  ExpectCorners(Drawn(), {10, 20, 26, 20, 26, 28, 10, 28});
}

TEST_F(SpriteTest, StretchAndFourVerticesIgnoreTheHotSpot) {
  hgeSprite s(tex, 0, 0, 32, 16);
  s.SetHotSpot(10, 10);
  s.RenderStretch(5, 6, 205, 106);
  ExpectCorners(Drawn(), {5, 6, 205, 6, 205, 106, 5, 106});
  s.Render4V(1, 2, 3, 4, 5, 6, 7, 8);
  ExpectCorners(Drawn(), {1, 2, 3, 4, 5, 6, 7, 8});
}

TEST_F(SpriteTest, SetTextureRectMovesTheRegionAndOptionallyTheSize) {
  hgeSprite s(tex, 0, 0, 32, 16);
  s.SetTextureRect(16, 8, 48, 24, false);
  EXPECT_EQ(s.GetWidth(), 32);  // the old size stays: the region is stretched into it
  s.Render(0, 0);
  hgeQuad q = Drawn();
  ExpectCorners(q, {0, 0, 32, 0, 32, 16, 0, 16});
  EXPECT_FLOAT_EQ(q.v[0].tx, 16 / texW);
  EXPECT_FLOAT_EQ(q.v[2].tx, 64 / texW);
  EXPECT_FLOAT_EQ(q.v[2].ty, 32 / texH);
  float x, y, w, h;
  s.GetTextureRect(&x, &y, &w, &h);
  EXPECT_EQ(x, 16);
  EXPECT_EQ(y, 8);
  EXPECT_EQ(w, 48);
  EXPECT_EQ(h, 24);

  // With the last argument left out the size follows the region, from 32x16 to 48x24.
  s.SetTextureRect(16, 8, 48, 24);
  EXPECT_EQ(s.GetWidth(), 48);
  EXPECT_EQ(s.GetHeight(), 24);
  s.Render(0, 0);
  ExpectCorners(Drawn(), {0, 0, 48, 0, 48, 24, 0, 24});
}

TEST_F(SpriteTest, ColoursPerCornerOrAllAndBlendMode) {
  hgeSprite s(tex, 0, 0, 32, 16);
  s.SetColor(0x80FF0000);
  s.SetColor(0xFF00FF00, 2);
  s.SetColor(0x12345678, 7);  // out of range: ignored
  s.SetBlendMode(BLEND_COLORADD | BLEND_ALPHABLEND);
  s.Render(0, 0);
  hgeQuad q = Drawn();
  EXPECT_EQ(q.v[0].col, 0x80FF0000u);
  EXPECT_EQ(q.v[1].col, 0x80FF0000u);
  EXPECT_EQ(q.v[2].col, 0xFF00FF00u);
  EXPECT_EQ(q.v[3].col, 0x80FF0000u);
  EXPECT_EQ(q.blend, BLEND_COLORADD | BLEND_ALPHABLEND);
}

TEST_F(SpriteTest, NullTextureDrawsPlainColourAndCanBeGivenATextureLater) {
  hgeSprite s(0, 0, 0, 32, 16);
  s.SetColor(0xFF336699);
  s.Render(10, 10);
  hgeQuad q = Drawn();
  EXPECT_EQ(q.tex, 0u);
  ExpectCorners(q, {10, 10, 42, 10, 42, 26, 10, 26});
  for (const hgeVertex& v : q.v) {
    // Without a texture there is no size to divide by; dividing by zero would leave an infinity or
    // a NaN here.
    EXPECT_TRUE(std::isfinite(v.tx));
    EXPECT_TRUE(std::isfinite(v.ty));
  }

  s.SetTexture(tex);
  s.Render(10, 10);
  q = Drawn();
  EXPECT_EQ(q.tex, tex);
  // The region given to the constructor has to be scaled anew once a texture brings a real size.
  EXPECT_FLOAT_EQ(q.v[2].tx, 32 / texW);
  EXPECT_FLOAT_EQ(q.v[2].ty, 16 / texH);
}

TEST_F(SpriteTest, CopyDrawsLikeTheOriginal) {
  hgeSprite s(tex, 8, 4, 32, 16);
  s.SetHotSpot(4, 2);
  s.SetColor(0xFF112233);
  hgeSprite copy(s);
  copy.Render(100, 50);
  hgeQuad q = Drawn();
  ExpectCorners(q, {96, 48, 128, 48, 128, 64, 96, 64});
  EXPECT_EQ(q.v[0].col, 0xFF112233u);
}

}  // namespace
