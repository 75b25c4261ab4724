// SPDX-License-Identifier: GPL-3.0-or-later
// How long a picture's pixels are held in a window: while frames draw it, and no longer than
// the screen that draws it, so that a player going from screen to screen never holds two
// screens' pictures at once.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/hge.h"
#include "platform/hgeSprite.h"
#include "support/TestSupport.h"
#include "support/WindowEngine.h"

namespace {

// A window of the game's own size on SDL's dummy video driver, painted in software as under a
// desktop without a GPU, with pictures loaded from files (only those give their pixels up when
// off screen).
class Window : public testing_support::WindowEngine {
 public:
  Window() {
    if (started) hge->System_SetState(HGE_WINDOWED, true);
  }

  // A w x h picture file of one colour, loaded.
  HTEXTURE Picture(const std::string& name, int w, int h, uint32_t colour) {
    EXPECT_TRUE(testing_support::MakePng(dir / name, w, h, colour));
    HTEXTURE tex = hge->Texture_Load(name.c_str());
    EXPECT_NE(tex, 0u) << name;
    return tex;
  }
  // The peak of the pictures' pixels the engine logs as it ends, in MiB.
  int PeakPictureMiB() {
    hge->System_Shutdown();
    std::smatch m;
    for (const std::string& line : hge->Debug_LogLines())
      if (std::regex_search(line, m, std::regex("pictures ([0-9]+) MiB"))) return std::stoi(m[1]);
    return -1;
  }
};

// A screen: its background over the whole window and one see-through picture on it, drawn at its
// own size and scaled (so that a scaled copy of it is made and kept).
struct Screen {
  HTEXTURE background, picture;
  void Draw(HGE* hge, int frames = 1) const {
    hgeSprite back(background, 0, 0, 800, 600), part(picture, 0, 0, 200, 200);
    for (int i = 0; i < frames; ++i) {
      hge->Gfx_BeginScene();
      back.Render(0, 0);
      part.Render(50, 50);
      part.RenderEx(400, 300, 0, 0.75f);
      hge->Gfx_EndScene();
    }
  }
};

constexpr size_t kScreenPixels = (800 * 600 + 200 * 200) * 4, kScreenCopies = 150 * 150 * 4;

// What the window holds of pictures and their copies.
std::pair<size_t, size_t> Held(HGE* hge) {
  return {hge->Debug_PicturePixelsHeld(), hge->Debug_PictureCopiesHeld()};
}
const std::pair<size_t, size_t> kOneScreen{kScreenPixels, kScreenCopies};

TEST(PictureLifetime, ANewScreenLetsGoOfTheLastOnesPicturesBeforeItMakesItsOwn) {
  Window w;
  if (!w.started) GTEST_SKIP() << "no dummy video driver";
  Screen menu{w.Picture("menu.png", 800, 600, 0xFF204080),
              w.Picture("a.png", 200, 200, 0xC0C03020)};
  Screen planet{w.Picture("planet.png", 800, 600, 0xFF40A040),
                w.Picture("b.png", 200, 200, 0xC02020C0)};
  EXPECT_EQ(Held(w.hge), std::make_pair(size_t{0}, size_t{0}));  // nothing drawn yet
  menu.Draw(w.hge, 3);
  EXPECT_EQ(Held(w.hge), kOneScreen);
  ASSERT_TRUE(w.hge->System_Snapshot("menu.png"));
  const std::string menuShot = testing_support::ReadFile(w.dir / "shots/menu.png");

  // The planet's first frame: the menu's pictures and their copy are gone, only its own held.
  planet.Draw(w.hge);
  EXPECT_EQ(Held(w.hge), kOneScreen);
  // Frames of the same screen keep what they draw; a box over it takes nothing away.
  planet.Draw(w.hge, 5);
  EXPECT_EQ(Held(w.hge), kOneScreen);

  // Back on the menu, it is the same picture as before.
  menu.Draw(w.hge, 2);
  EXPECT_EQ(Held(w.hge), kOneScreen);
  ASSERT_TRUE(w.hge->System_Snapshot("menu-again.png"));
  EXPECT_EQ(testing_support::ReadFile(w.dir / "shots/menu-again.png"), menuShot);

  // The most held at once was one screen's pictures, 2.0 MB, not the 4.0 of two.
  EXPECT_EQ(w.PeakPictureMiB(), 1);
}

// A picture that stays on the screen keeps its pixels from frame to frame, and one drawn only
// now and then (a box opened over the screen) is made again each time it comes back, the same.
TEST(PictureLifetime, WhatAScreenDrawsStaysAndABoxOverItComesBackTheSame) {
  Window w;
  if (!w.started) GTEST_SKIP() << "no dummy video driver";
  Screen planet{w.Picture("planet.png", 800, 600, 0xFF40A040),
                w.Picture("b.png", 200, 200, 0xC02020C0)};
  HTEXTURE box = w.Picture("box.png", 300, 200, 0xFFE0C080);
  hgeSprite panel(box, 0, 0, 300, 200);
  auto withBox = [&] {
    hgeSprite back(planet.background, 0, 0, 800, 600);
    w.hge->Gfx_BeginScene();
    back.Render(0, 0);
    panel.Render(250, 200);
    w.hge->Gfx_EndScene();
  };
  planet.Draw(w.hge, 2);
  withBox();
  EXPECT_EQ(Held(w.hge), std::make_pair(kScreenPixels + 300 * 200 * 4, kScreenCopies));
  ASSERT_TRUE(w.hge->System_Snapshot("box.png"));
  planet.Draw(w.hge, 700);  // the box off screen for longer than a picture is kept unused
  EXPECT_EQ(Held(w.hge), kOneScreen);
  withBox();
  ASSERT_TRUE(w.hge->System_Snapshot("box-again.png"));
  EXPECT_EQ(testing_support::ReadFile(w.dir / "shots/box-again.png"),
            testing_support::ReadFile(w.dir / "shots/box.png"));
}

}  // namespace
