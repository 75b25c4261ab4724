// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hge.h"
#include "platform/hgeAnimation.h"

namespace {

// Checks how hgeAnimation picks a frame from a texture strip, moves through the frames in its play
// modes and puts the current one into a quad. SetUp starts a headless engine and makes two plain
// white strips, so the tests judge frames by rectangle, index and texture coordinates, not by
// picture. The tests set a frame directly or call Play and then feed Update with fixed times, so
// no real clock is involved. The animations are locals of the test bodies and are gone before
// TearDown frees the strips and shuts the engine down.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hge = hgeCreate(HGE_VERSION);
    LaunchOptions o;
    o.headless = true;
    o.logFile = ::testing::TempDir() + "kit_animation.log";
    hge->System_Configure(o);
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    // 100 is not a power of two: an engine that pads the device size would read 128 here,
    // which must not change the layout (the source width decides).
    strip100 = MakeTexture(100, 80);
    strip200 = MakeTexture(200, 40);
  }
  // GoogleTest calls this even when an ASSERT in SetUp has failed; the texture list is then empty
  // and the loop does nothing. Textures go first, while the engine that made them is still
  // running.
  void TearDown() override {
    for (HTEXTURE t : textures) hge->Texture_Free(t);
    hge->System_Shutdown();
    hge->Release();
  }
  HTEXTURE MakeTexture(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0xFFFFFFFF);
    HTEXTURE t = hge->Texture_CreateFromPixels(w, h, px.data());
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so compiles only in
    // void functions.
    EXPECT_NE(t, 0u);
    textures.push_back(t);
    return t;
  }

  HGE* hge = nullptr;
  HTEXTURE strip100 = 0, strip200 = 0;
  // Handles from MakeTexture, kept so that TearDown can free them; a test that needs another strip
  // should make it the same way.
  std::vector<HTEXTURE> textures;
};

struct Pos {
  float x, y;
};

::testing::AssertionResult FrameAt(const hgeAnimation& a, Pos want) {
  float x, y, w, h;
  a.GetTextureRect(&x, &y, &w, &h);
  // Exact float comparison is fine here: the positions are small whole pixels, which a float holds
  // exactly.
  if (x == want.x && y == want.y) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "frame " << a.GetFrame() << " at (" << x << ", " << y
                                       << "), expected (" << want.x << ", " << want.y << ")";
}

// Expected top-left corners of the frames, in pixels, listed from frame 0 on.
struct LayoutCase {
  const char* what;
  float x0, y0;
  int stripOverride;  // 0: the texture's source width (100)
  std::vector<Pos> frames;
};

TEST_F(AnimationTest, FramesWrapToTheLeftEdgeOneRowLower) {
  const LayoutCase cases[] = {
      {"from the corner, two per row", 0, 0, 0, {{0, 0}, {40, 0}, {0, 20}, {40, 20}, {0, 40}}},
      {"start offset: first row shorter", 20, 10, 0, {{20, 10}, {60, 10}, {0, 30}, {40, 30}}},
      {"start offset: one frame in the first row", 50, 0, 0, {{50, 0}, {0, 20}, {40, 20}}},
      {"strip width override", 0, 0, 200, {{0, 0}, {40, 0}, {80, 0}, {120, 0}, {160, 0}, {0, 20}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A frame stays in the row while its right edge is within the strip width. From x 20 the
    // second frame spans 60 to 100 and still fits; from x 50 the second would span 90 to 130, so
    // it wraps to x 0, one frame height lower.
    hgeAnimation a(strip100, 10, 1.0f, c.x0, c.y0, 40, 20);
    if (c.stripOverride) a.SetStripWidth(c.stripOverride);
    for (size_t n = 0; n < c.frames.size(); ++n) {
      a.SetFrame(static_cast<int>(n));
      EXPECT_TRUE(FrameAt(a, c.frames[n]));
    }
  }
}

TEST_F(AnimationTest, SetFrameWrapsModuloTheFrameCount) {
  hgeAnimation a(strip100, 5, 1.0f, 0, 0, 40, 20);
  // Negative numbers count back from the end, unlike C++'s own remainder: -11 % 5 is -1, which has
  // to come out as 4.
  const int cases[][2] = {{5, 0}, {7, 2}, {-1, 4}, {-5, 0}, {-6, 4}, {-11, 4}, {55, 0}};
  for (const auto& c : cases) {
    a.SetFrame(c[0]);
    EXPECT_EQ(a.GetFrame(), c[1]) << "SetFrame(" << c[0] << ")";
  }
  a.SetFrame(4);
  // Two frames fit in a row, so frame 4 opens the third row: y = 2 * 20.
  EXPECT_TRUE(FrameAt(a, {0, 40}));
}

TEST_F(AnimationTest, TexCoordsUseTheDeviceSizeAndSetTextureKeepsTheGeometry) {
  hgeAnimation a(strip100, 10, 1.0f, 0, 0, 40, 20);
  a.SetFrame(3);
  // The false asks for the device size instead of the source size. Were the 100 pixels padded to
  // 128, x 40 would map to 40/128, not 40/100.
  float dw = static_cast<float>(hge->Texture_GetWidth(strip100, false));
  float dh = static_cast<float>(hge->Texture_GetHeight(strip100, false));
  const hgeQuad& q = a.GetQuad();
  EXPECT_FLOAT_EQ(q.v[0].tx, 40 / dw);
  EXPECT_FLOAT_EQ(q.v[0].ty, 20 / dh);
  EXPECT_FLOAT_EQ(q.v[2].tx, 80 / dw);
  EXPECT_FLOAT_EQ(q.v[2].ty, 40 / dh);

  // A wider strip holds five frames a row; frame, size and origin stay.
  a.SetTexture(strip200);
  EXPECT_EQ(a.GetFrame(), 3);
  EXPECT_EQ(a.GetWidth(), 40);
  EXPECT_EQ(a.GetHeight(), 20);
  // The position follows the new strip without another SetFrame: frame 3 was at (40, 20) with two
  // a row and is now at 3 * 40 in the first row.
  EXPECT_TRUE(FrameAt(a, {120, 0}));
  a.SetFrame(6);
  EXPECT_TRUE(FrameAt(a, {40, 20}));
  EXPECT_FLOAT_EQ(a.GetQuad().v[0].tx, 40.0f / hge->Texture_GetWidth(strip200, false));
}

struct ModeCase {
  const char* what;
  int mode;
  std::vector<int> frames;  // after Play, then after each step
  int playingUntil;         // index in frames after which IsPlaying() is false; -1: never
};

TEST_F(AnimationTest, ModesStepThroughTheirFrames) {
  const ModeCase cases[] = {
      {"forward loop", HGEANIM_FWD | HGEANIM_LOOP, {0, 1, 2, 3, 0, 1}, -1},
      {"forward once", HGEANIM_FWD | HGEANIM_NOLOOP, {0, 1, 2, 3, 3, 3}, 4},
      {"reverse loop", HGEANIM_REV | HGEANIM_LOOP, {3, 2, 1, 0, 3, 2}, -1},
      {"reverse once", HGEANIM_REV | HGEANIM_NOLOOP, {3, 2, 1, 0, 0}, 4},
      {"ping-pong loop",
       HGEANIM_FWD | HGEANIM_PINGPONG | HGEANIM_LOOP,
       {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2},
       -1},
      {"ping-pong once",
       HGEANIM_FWD | HGEANIM_PINGPONG | HGEANIM_NOLOOP,
       {0, 1, 2, 3, 2, 1, 0, 0},
       7},
      {"reverse ping-pong loop",
       HGEANIM_REV | HGEANIM_PINGPONG | HGEANIM_LOOP,
       {3, 2, 1, 0, 1, 2, 3, 2},
       -1},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.what);
    hgeAnimation a(strip100, 4, 8.0f, 0, 0, 40, 20);
    a.SetMode(c.mode);
    a.Play();
    for (size_t i = 0; i < c.frames.size(); ++i) {
      if (i > 0) a.Update(0.125f);  // exactly one frame at 8 fps
      EXPECT_EQ(a.GetFrame(), c.frames[i]) << "step " << i;
      // Playing ends at the index itself. "Forward once" has 4: step 3 reaches the last frame and
      // still plays, and step 4, with nowhere left to go, stops there.
      bool playing = c.playingUntil < 0 || static_cast<int>(i) < c.playingUntil;
      EXPECT_EQ(a.IsPlaying(), playing) << "step " << i;
    }
  }
}

TEST_F(AnimationTest, LongStepsSkipFramesAndShortOnesAccumulate) {
  // At 8 fps a frame lasts 0.125 s, which binary floats hold exactly, so the sums below land on
  // frame boundaries without rounding.
  hgeAnimation a(strip100, 10, 8.0f, 0, 0, 40, 20);
  a.Play();
  a.Update(0.375f);  // three frames at once
  EXPECT_EQ(a.GetFrame(), 3);
  a.Update(0.0625f);
  EXPECT_EQ(a.GetFrame(), 3);
  a.Update(0.0625f);  // the two halves make one frame
  EXPECT_EQ(a.GetFrame(), 4);
  a.Update(1.0f);  // eight frames, wrapping
  EXPECT_EQ(a.GetFrame(), 2);

  // A stall of hours must not hang, and lands where as many single steps would.
  a.Update(36000.0f);  // 288000 frames: whole laps
  EXPECT_EQ(a.GetFrame(), 2);

  hgeAnimation bounce(strip100, 4, 8.0f, 0, 0, 40, 20);
  bounce.SetMode(HGEANIM_FWD | HGEANIM_PINGPONG | HGEANIM_LOOP);
  bounce.Play();
  bounce.Update(10.0f);  // 80 frames: 13 laps of 0 1 2 3 2 1, then two more
  EXPECT_EQ(bounce.GetFrame(), 2);
  // Frame 2 looks the same in both directions; only the next step tells them apart, 3 on the way
  // out and 1 on the way back.
  bounce.Update(0.125f);
  EXPECT_EQ(bounce.GetFrame(), 3);  // still on the way out
  bounce.Update(0.125f);
  EXPECT_EQ(bounce.GetFrame(), 2);

  hgeAnimation once(strip100, 12, 25.0f, 0, 0, 40, 20);
  once.SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
  once.Play();
  once.Update(1e6f);
  // The time is worth 25 million frames, yet a single pass holds at the last of its 12.
  EXPECT_EQ(once.GetFrame(), 11);
  EXPECT_FALSE(once.IsPlaying());
}

TEST_F(AnimationTest, OnlyAPlayingAnimationAdvances) {
  hgeAnimation a(strip100, 4, 8.0f, 0, 0, 40, 20);
  a.Update(1.0f);
  EXPECT_EQ(a.GetFrame(), 0);
  EXPECT_FALSE(a.IsPlaying());

  a.Play();
  a.Update(0.125f);
  a.Stop();
  a.Update(0.5f);
  EXPECT_EQ(a.GetFrame(), 1);
  a.Resume();
  a.Update(0.125f);
  // Resume carries on from frame 1; a rewind to 0 would give 1 here.
  EXPECT_EQ(a.GetFrame(), 2);

  // Zero, negative or broken speeds never advance.
  for (float fps : {0.0f, -5.0f}) {
    hgeAnimation still(strip100, 4, fps, 0, 0, 40, 20);
    still.Play();
    still.Update(10.0f);
    EXPECT_EQ(still.GetFrame(), 0) << fps;
  }
}

TEST_F(AnimationTest, SetModeRewindsToTheFirstFrameOfTheDirection) {
  hgeAnimation a(strip100, 6, 8.0f, 0, 0, 40, 20);
  a.SetFrame(3);
  a.SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
  EXPECT_EQ(a.GetFrame(), 0);
  a.SetMode(HGEANIM_REV | HGEANIM_LOOP);
  EXPECT_EQ(a.GetFrame(), 5);
  // Frame 5 is the second in the third row, at x 40 and y 2 * 20.
  EXPECT_TRUE(FrameAt(a, {40, 40}));

  // Playing again after a finished pass starts over.
  a.SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
  a.Play();
  a.Update(10.0f);
  EXPECT_FALSE(a.IsPlaying());
  a.Play();
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_EQ(a.GetFrame(), 0);
}

TEST_F(AnimationTest, RendersItsCurrentFrameLikeASprite) {
  hgeAnimation a(strip100, 3, 3.0f, 0, 0, 40, 20);
  a.SetFrame(2);
  hge->Gfx_BeginScene();
  a.RenderStretch(10, 10, 50, 30);
  // Calling back() on an empty list is undefined, so the test has to end here if nothing was
  // drawn.
  ASSERT_FALSE(hge->Debug_SceneQuads().empty());
  hgeQuad q = hge->Debug_SceneQuads().back();
  hge->Gfx_EndScene();
  EXPECT_EQ(q.tex, strip100);
  EXPECT_FLOAT_EQ(q.v[0].tx, 0.0f);
  EXPECT_FLOAT_EQ(q.v[0].ty, 20.0f / hge->Texture_GetHeight(strip100, false));
  // Corner 2 is the one opposite corner 0, so its x is the right edge passed to RenderStretch.
  EXPECT_EQ(q.v[2].x, 50);

  // A copy takes over the current frame as well as the frame count, and does not start again at 0.
  hgeAnimation copy(a);
  EXPECT_EQ(copy.GetFrame(), 2);
  EXPECT_EQ(copy.GetFrames(), 3);
}

}  // namespace
