// SPDX-License-Identifier: GPL-3.0-or-later
// A window on SDL's dummy video driver painting only the boxes each frame changes: scenes of
// moving, coming, going, reordered, clipped, rotated and scaled draws give the same pictures as
// painting every frame whole, and the check mode finds no frame that differs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/hge.h"
#include "support/TestSupport.h"

namespace {

hgeQuad Quad(float x, float y, float w, float h, HTEXTURE tex, uint32_t col = 0xFFFFFFFF) {
  hgeQuad q{};
  q.tex = tex;
  q.blend = BLEND_DEFAULT;
  const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
  const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) q.v[i] = {xs[i], ys[i], 0.5f, col, us[i], vs[i]};
  return q;
}

// Turned by `angle` about its centre.
hgeQuad Turned(float cx, float cy, float w, float h, float angle, HTEXTURE tex) {
  hgeQuad q = Quad(0, 0, w, h, tex);
  float c = std::cos(angle), s = std::sin(angle);
  for (hgeVertex& v : q.v) {
    float x = v.x - w / 2, y = v.y - h / 2;
    v.x = cx + x * c - y * s;
    v.y = cy + x * s + y * c;
  }
  return q;
}

// The pictures the scenes draw with.
struct Pictures {
  HTEXTURE background = 0, chip = 0, pointer = 0, solid = 0;
};

using Scene = std::function<void(HGE*, Pictures&, int frame)>;

struct Case {
  const char* name;
  Scene draw;
  int fewestInBoxes;  // frames painted in boxes at the least, of kFrames
  // Frames painted over the background kept composed at the least, in a window.
  int fewestOverKept = 0;
};

constexpr int kFrames = 24;

// Runs a scene in a window; `redraw` is MORPA_REDRAW ("" for the default). Returns the pictures
// after each frame and the log.
struct Outcome {
  std::vector<std::vector<uint32_t>> pictures;
  std::vector<std::string> log;
  bool started = false;
};

Outcome Play(const Scene& scene, const char* redraw, bool windowed) {
  Outcome out;
  testing_support::TempDir dir;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("MORPA_RENDERER", "software", 1);
  if (*redraw)
    setenv("MORPA_REDRAW", redraw, 1);
  else
    unsetenv("MORPA_REDRAW");
  HGE* hge = hgeCreate(HGE_VERSION);
  LaunchOptions o;
  o.logFile = dir / "log.txt";
  o.snapshotDir = dir / "shots";
  o.dataDir = dir.path();
  hge->System_Configure(o);
  hge->System_SetState(HGE_WINDOWED, true);
  out.started = hge->System_Initiate();
  if (out.started) {
    if (!windowed) hge->System_SetState(HGE_WINDOWED, false);
    std::vector<uint32_t> bg(800 * 600), chip(40 * 40), pointer(24 * 24), solid(30 * 20);
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        bg[y * 800 + x] = 0xFF000000u | ((x * 255 / 800) << 16) | ((y * 255 / 600) << 8) | 0x60;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        float d = std::hypot(x - 19.5f, y - 19.5f);
        uint32_t a = d < 16 ? 255 : d < 20 ? static_cast<uint32_t>((20 - d) * 60) : 0;
        chip[y * 40 + x] = (a << 24) | 0xF0A030;
      }
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) pointer[y * 24 + x] = x <= y ? 0xC0FFFFFFu : 0;
    for (int i = 0; i < 30 * 20; ++i) solid[i] = 0xFF2060A0u + static_cast<uint32_t>(i % 7);
    Pictures p;
    p.background = hge->Texture_CreateFromPixels(800, 600, bg.data());
    p.chip = hge->Texture_CreateFromPixels(40, 40, chip.data());
    p.pointer = hge->Texture_CreateFromPixels(24, 24, pointer.data());
    p.solid = hge->Texture_CreateFromPixels(30, 20, solid.data());
    for (int f = 0; f < kFrames; ++f) {
      hge->Gfx_BeginScene();
      scene(hge, p, f);
      hge->Gfx_EndScene();
      std::string name = "f" + std::to_string(f) + ".png";
      if (!hge->System_Snapshot(name.c_str())) break;
      int w = 0, h = 0;
      out.pictures.emplace_back();
      image::Load(dir / ("shots/" + name), w, h, out.pictures.back());
    }
    hge->System_Shutdown();
    out.log = hge->Debug_LogLines();
  }
  hge->Release();
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("MORPA_RENDERER");
  unsetenv("MORPA_REDRAW");
  return out;
}

void Background(HGE* hge, Pictures& p) {
  hgeQuad q = Quad(0, 0, 800, 600, p.background);
  hge->Gfx_RenderQuad(&q);
}

void Chip(HGE* hge, Pictures& p, float x, float y, uint32_t col = 0xFFFFFFFF) {
  hgeQuad q = Quad(x, y, 40, 40, p.chip, col);
  hge->Gfx_RenderQuad(&q);
}

void Pointer(HGE* hge, Pictures& p, int f) {
  hgeQuad q = Quad(100.0f + (f * 37) % 600, 80.0f + (f * 53) % 440, 24, 24, p.pointer);
  hge->Gfx_RenderQuad(&q);
}

// A row of buttons under a pointer, as the menu is.
void Buttons(HGE* hge, Pictures& p, int lit) {
  for (int i = 0; i < 5; ++i)
    Chip(hge, p, 380, 280.0f + i * 55, i == lit ? 0xFFFFFF80 : 0xFFFFFFFF);
}

// Every sixth frame the solid picture is freed and its handle comes back for another picture,
// drawn where the old one was.
void SolidReplaced(HGE* hge, Pictures& p, int f) {
  if (f % 6 != 3) return;
  hge->Texture_Free(p.solid);
  std::vector<uint32_t> px(30 * 20, 0xFF000000u | static_cast<uint32_t>(f * 40) << 8);
  p.solid = hge->Texture_CreateFromPixels(30, 20, px.data());
}

// A sky, a cloud drifting by less than a pixel a frame and a ground, kept as the background.
void Sky(HGE* hge, Pictures& p, int f) {
  Background(hge, p);
  Chip(hge, p, 300.0f + f * 0.4f, 60, 0xFFFFFFFF);
  hgeQuad q = Quad(0, 380, 800, 220, p.background);  // its own lower part, at its own size
  q.v[0].ty = q.v[1].ty = 380.0f / 600;
  hge->Gfx_RenderQuad(&q);
}

const Case kCases[] = {
    {"PointerOverAStillScene",
     [](HGE* hge, Pictures& p, int f) {
       Background(hge, p);
       Buttons(hge, p, -1);
       Pointer(hge, p, f);
     },
     20},
    {"AButtonLitUnderThePointer",
     [](HGE* hge, Pictures& p, int f) {
       Background(hge, p);
       Buttons(hge, p, (f / 3) % 6);
       Pointer(hge, p, f / 2);
     },
     10},
    {"DrawsComeAndGoInTheMiddle",
     [](HGE* hge, Pictures& p, int f) {
       Background(hge, p);
       for (int i = 0; i < 10; ++i)
         if ((i + f) % 4 != 0) Chip(hge, p, 50.0f + i * 60, 100);
       Pointer(hge, p, f);
     },
     15},
    {"OverlappingDrawsChangeOrder",
     [](HGE* hge, Pictures& p, int f) {
       Background(hge, p);
       bool redFirst = f % 3 == 0;
       Chip(hge, p, redFirst ? 200 : 220, redFirst ? 200 : 210, redFirst ? 0xFFFF4040 : 0xFF4040FF);
       Chip(hge, p, redFirst ? 220 : 200, redFirst ? 210 : 200, redFirst ? 0xFF4040FF : 0xFFFF4040);
     },
     5},
    {"ClipRectanglesChange",
     [](HGE* hge, Pictures& p, int f) {
       Background(hge, p);
       hge->Gfx_SetClipping(300 + f % 5 * 7, 250, 60 + f % 3 * 13, 45);
       for (int i = 0; i < 4; ++i) Chip(hge, p, 290.0f + i * 25, 240.0f + i * 5);
       hge->Gfx_SetClipping();
       Pointer(hge, p, f);
     },
     15},
    {"TurningAndHalfPixelPlaces",
     [](HGE* hge, Pictures& p, int f) {
       Background(hge, p);
       hgeQuad q = Turned(400, 300, 60, 40, f * 0.31f, p.solid);
       hge->Gfx_RenderQuad(&q);
       q = Turned(200.5f + f * 3.25f, 420.25f, 40, 40, f * 0.17f, p.chip);
       hge->Gfx_RenderQuad(&q);
       Chip(hge, p, 100.5f + f * 1.75f, 100.25f + f * 0.5f);
     },
     15},
    {"ScaledPicturesLinesAndTriangles",
     [](HGE* hge, Pictures& p, int f) {
       // Still stretched pictures and a still line with the pointer passing over them, cutting
       // into them, beside a picture and a line on the move.
       Background(hge, p);
       hgeQuad q = Quad(100, 150, 75, 50, p.solid);  // an opaque picture stretched
       hge->Gfx_RenderQuad(&q);
       q = Quad(200, 140, 64, 56, p.chip);  // a clear one stretched
       hge->Gfx_RenderQuad(&q);
       q = Quad(400, 100.0f + f * 3, 45, 37, p.solid);
       hge->Gfx_RenderQuad(&q);
       hge->Gfx_RenderLine(60, 230, 300, 130, 0xC0FFFF00);
       hge->Gfx_RenderLine(50.0f + f * 9, 500, 700, 380.0f - f * 4, 0xC0FFFF00);
       hgeTriple t{};
       t.blend = BLEND_DEFAULT;
       t.v[0] = {300.0f + f * 5, 450, 0.5f, 0x80FF0000, 0, 0};
       t.v[1] = {420, 470.0f + f * 2, 0.5f, 0xC000FF00, 0, 0};
       t.v[2] = {350, 560, 0.5f, 0xFF0000FF, 0, 0};
       hge->Gfx_RenderTriple(&t);
       q = Quad(60.0f + f * 11, 120.0f + (f % 5) * 17, 24, 24, p.pointer);
       hge->Gfx_RenderQuad(&q);
     },
     5},
    {"DrawnOverThePictureWithoutABackground",
     [](HGE* hge, Pictures& p, int f) {
       if (f % 8 == 0) Background(hge, p);
       Chip(hge, p, 60.0f + f * 25, 300.0f + (f % 3) * 30);
     },
     1},
    {"APictureFreedAndItsHandleGivenToAnother",
     [](HGE* hge, Pictures& p, int f) {
       Background(hge, p);
       SolidReplaced(hge, p, f);
       hgeQuad q = Quad(350, 280, 30, 20, p.solid);
       hge->Gfx_RenderQuad(&q);
       Pointer(hge, p, f / 4);
     },
     3},
    {"AKeptBackgroundUnderACreatureWalking",
     [](HGE* hge, Pictures& p, int f) {
       Sky(hge, p, f);
       hge->Gfx_EndBackground();
       Chip(hge, p, 100.0f + f * 1.5f, 420, 0xFFFFFFFF);
       Pointer(hge, p, f / 3);
     },
     20, 20},
    {"AKeptBackgroundsObjectsMovedBoughtAndThrownAway",
     [](HGE* hge, Pictures& p, int f) {
       // Kept with the background: one object drags across it, one is there only from the
       // fifth frame on (bought), one only until the twelfth (thrown away).
       Sky(hge, p, f);
       Chip(hge, p, 150.0f + (f / 2) * 9, 300);
       if (f >= 5) Chip(hge, p, 420, 340, 0xFF80FF80);
       if (f < 12) Chip(hge, p, 600, 330, 0xFFFF8080);
       hge->Gfx_EndBackground();
       Chip(hge, p, 500.0f - f * 2, 450);
     },
     20, 20},
    {"AKeptBackgroundsPictureFreedAndItsHandleGivenToAnother",
     [](HGE* hge, Pictures& p, int f) {
       Background(hge, p);
       SolidReplaced(hge, p, f);
       hgeQuad q = Quad(350, 280, 30, 20, p.solid);
       hge->Gfx_RenderQuad(&q);
       hge->Gfx_EndBackground();
       Chip(hge, p, 320.0f + f * 2, 270);  // over it, so that it is painted again in a box
     },
     10, 10},
    {"EverythingMoves",
     [](HGE* hge, Pictures& p, int f) {
       Background(hge, p);
       for (int i = 0; i < 60; ++i)
         Chip(hge, p, 20 + (i % 12) * 62 + std::sin(f * 0.4f + i) * 10,
              40 + (i / 12) * 100 + std::cos(f * 0.4f + i) * 10);
     },
     0},
};

class Redraw : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(Redraw, BoxesPaintAsWholeFramesDo) {
  const Case& c = kCases[std::get<0>(GetParam())];
  bool windowed = std::get<1>(GetParam());
  Outcome boxes = Play(c.draw, "", windowed);
  if (!boxes.started) GTEST_SKIP() << "no dummy video driver";
  Outcome whole = Play(c.draw, "full", windowed);
  ASSERT_EQ(boxes.pictures.size(), static_cast<size_t>(kFrames));
  ASSERT_EQ(whole.pictures.size(), static_cast<size_t>(kFrames));
  for (int f = 0; f < kFrames; ++f) {
    const auto &a = boxes.pictures[f], &b = whole.pictures[f];
    ASSERT_EQ(a.size(), b.size());
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i] && differing++ == 0) first = i;
    EXPECT_EQ(differing, 0u) << "frame " << f << ", first at " << first % 800 << "," << first / 800;
  }
  // The check paints both ways frame by frame at the window's own pixels.
  Outcome checked = Play(c.draw, "check", windowed);
  std::string log;
  for (const std::string& line : checked.log) log += line + "\n";
  EXPECT_EQ(log.find("differs at"), std::string::npos) << log;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      log, m, std::regex("([0-9]+) frames compared, 0 differed.*picture ([0-9]+)x")))
      << log;
  EXPECT_EQ(m[2] == "800", windowed) << m[0];
  // Frames that change a part of the picture are painted in boxes.
  EXPECT_GE(std::stoi(m[1]), c.fewestInBoxes) << m[0];
  // A background kept composed is painted over, not drawn again (in a window; a scaled picture
  // cuts its stretched draws differently in boxes, and keeps none).
  std::smatch kept;
  ASSERT_TRUE(std::regex_search(log, kept, std::regex("([0-9]+) over the kept background"))) << log;
  if (windowed) {
    EXPECT_GE(std::stoi(kept[1]), c.fewestOverKept) << kept[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, Redraw,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kCases))), ::testing::Bool()),
    [](const ::testing::TestParamInfo<Redraw::ParamType>& info) {
      return std::string(kCases[std::get<0>(info.param)].name) +
             (std::get<1>(info.param) ? "InAWindow" : "Scaled");
    });

}  // namespace
