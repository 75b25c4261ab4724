// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "platform/Image.h"
#include "platform/hge.h"
#include "platform/hgeSprite.h"
#include "support/TestSupport.h"
#include "support/WindowEngine.h"

using testing_support::HeadlessEngine;
using testing_support::MakePng;
using testing_support::PixelAt;
using testing_support::WindowEngine;

namespace {

HGE* g_hge = nullptr;
int g_frames = 0, g_renders = 0, g_stopAt = -1;
std::vector<float> g_deltas;

bool CountingFrame() {
  ++g_frames;
  g_deltas.push_back(g_hge->Timer_GetDelta());
  return g_frames == g_stopAt;
}

bool CountingRender() {
  ++g_renders;
  return false;
}

hgeQuad Rect(float x, float y, float w, float h, uint32_t color, HTEXTURE tex = 0) {
  hgeQuad q{};
  q.tex = tex;
  q.blend = BLEND_DEFAULT;
  const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
  const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) q.v[i] = {xs[i], ys[i], 0.5f, color, us[i], vs[i]};
  return q;
}

void DrawFrame(HGE* hge, const std::vector<hgeQuad>& quads) {
  hge->Gfx_BeginScene();
  for (const hgeQuad& q : quads) hge->Gfx_RenderQuad(&q);
  hge->Gfx_EndScene();
}

TEST(Engine, SameSeedSameNumbersAndBothEndsIncluded) {
  HeadlessEngine e;
  e.hge->Random_Seed(99);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(e.hge->Random_Int(-3, 3));
  e.hge->Random_Seed(99);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(e.hge->Random_Int(-3, 3), first[i]);

  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = e.hge->Random_Int(1, 6);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 6);
    seen.insert(v);
    float f = e.hge->Random_Float(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
  }
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(e.hge->Random_Int(4, 4), 4);
}

TEST(Engine, LoopStopsWithoutRenderingTheStoppingFrame) {
  HeadlessEngine e;
  g_hge = e.hge;
  g_frames = g_renders = 0;
  g_stopAt = 5;
  g_deltas.clear();
  e.hge->System_SetState(HGE_FRAMEFUNC, CountingFrame);
  e.hge->System_SetState(HGE_RENDERFUNC, CountingRender);
  ASSERT_TRUE(e.hge->System_Start());
  EXPECT_EQ(g_frames, 5);
  EXPECT_EQ(g_renders, 4);
  for (float dt : g_deltas) EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
  EXPECT_NEAR(e.hge->Timer_GetTime(), 5.0f / 60.0f, 1e-5);
}

TEST(Engine, StartNeedsInitiationAndAFrameFunction) {
  HGE* hge = hgeCreate(HGE_VERSION);
  EXPECT_EQ(hgeCreate(0x170), nullptr);
  hge->System_SetState(HGE_FRAMEFUNC, nullptr);
  EXPECT_FALSE(hge->System_Start());
  EXPECT_NE(std::string(hge->System_GetErrorMessage()).find("not initiated"), std::string::npos);
  hge->Release();
}

TEST(Engine, InjectedInputLastsAsLongAsAPlayerWouldHoldIt) {
  HeadlessEngine e;
  e.hge->System_SetState(
      HGE_FRAMEFUNC, +[]() { return false; });
  e.hge->Debug_InjectInput("click 120 80");
  e.hge->Debug_RunFrame();
  float x, y;
  e.hge->Input_GetMousePos(&x, &y);
  EXPECT_FLOAT_EQ(x, 120);
  EXPECT_FLOAT_EQ(y, 80);
  EXPECT_TRUE(e.hge->Input_KeyDown(HGEK_LBUTTON));
  EXPECT_TRUE(e.hge->Input_GetKeyState(HGEK_LBUTTON));
  EXPECT_TRUE(e.hge->Input_GetKeyClicks().empty());  // mouse buttons type nothing
  e.hge->Debug_RunFrame();
  EXPECT_FALSE(e.hge->Input_KeyDown(HGEK_LBUTTON));
  EXPECT_TRUE(e.hge->Input_KeyUp(HGEK_LBUTTON));
  EXPECT_FALSE(e.hge->Input_GetKeyState(HGEK_LBUTTON));

  e.hge->Debug_InjectInput("type aB");
  e.hge->Debug_RunFrame();
  ASSERT_EQ(e.hge->Input_GetKeyClicks().size(), 1u);
  EXPECT_EQ(e.hge->Input_GetKeyClicks()[0].key, HGEK_A);
  EXPECT_EQ(e.hge->Input_GetKeyClicks()[0].chr, 'a');
  e.hge->Debug_RunFrame();
  ASSERT_EQ(e.hge->Input_GetKeyClicks().size(), 1u);
  EXPECT_EQ(e.hge->Input_GetKeyClicks()[0].chr, 'B');
  EXPECT_TRUE(e.hge->Input_KeyUp(HGEK_A));

  e.hge->Debug_InjectInput("leave");
  e.hge->Debug_InjectInput("wheel 2");
  e.hge->Debug_RunFrame();
  EXPECT_FALSE(e.hge->Input_IsMouseOver());
  EXPECT_EQ(e.hge->Input_GetMouseWheel(), 2);
  e.hge->Debug_RunFrame();
  EXPECT_EQ(e.hge->Input_GetMouseWheel(), 0);
  EXPECT_FALSE(e.hge->Debug_InjectInput("fly away"));
}

TEST(Engine, AButtonReleasedOutsideTheWindowComesUpAgainWhenThePointerIsBack) {
  // One frame per step: the input lines it brings, and whether the left button is up in it.
  struct Step {
    std::vector<std::string> lines;
    bool up;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"released out there",
       {{{"press left"}, false},
        {{"leave"}, false},
        {{"release left"}, true},
        {{}, false},
        {{"enter"}, true},
        {{}, false}}},
      // A window gets the release first, then the pointer leaves, in the same frame.
      {"released as it left",
       {{{"press left"}, false},
        {{"release left", "leave"}, true},
        {{"enter"}, true},
        {{}, false}}},
      {"released inside",
       {{{"press left"}, false},
        {{"leave"}, false},
        {{"enter"}, false},
        {{"release left"}, true},
        {{"leave"}, false},
        {{"enter"}, false}}},
  };
  for (const Case& c : cases) {
    HeadlessEngine e;
    e.hge->System_SetState(
        HGE_FRAMEFUNC, +[]() { return false; });
    for (size_t i = 0; i < c.steps.size(); ++i) {
      for (const std::string& line : c.steps[i].lines)
        ASSERT_TRUE(e.hge->Debug_InjectInput(line.c_str()));
      e.hge->Debug_RunFrame();
      EXPECT_EQ(e.hge->Input_KeyUp(HGEK_LBUTTON), c.steps[i].up) << c.name << ", frame " << i;
    }
  }
}

TEST(Engine, SnapshotKeepsWhatEarlierFramesDrew) {
  HeadlessEngine e;
  ASSERT_TRUE(MakePng(e.dir / "bg.png", 4, 4, 0xFF2040C0));
  HTEXTURE bg = e.hge->Texture_Load("bg.png");
  ASSERT_NE(bg, 0u);
  EXPECT_TRUE(e.hge->Texture_IsOpaque(bg));
  EXPECT_EQ(e.hge->Texture_GetWidth(bg), 4);

  // Frame 1: a full-window background and a half-transparent white square.
  DrawFrame(e.hge, {Rect(0, 0, 800, 600, 0xFFFFFFFF, bg), Rect(100, 100, 50, 50, 0x80FFFFFF)});
  // Frame 2 draws only a small red square: the rest stays as frame 1 left it.
  DrawFrame(e.hge, {Rect(700, 500, 10, 10, 0xFFFF0000)});
  // Frame 3 draws nothing at all, as the paused game does.
  DrawFrame(e.hge, {});
  ASSERT_TRUE(e.hge->System_Snapshot("kept.png"));
  std::string shot = e.dir / "shots/kept.png";
  EXPECT_EQ(PixelAt(shot, 5, 5), 0xFF2040C0u);
  uint32_t blended = PixelAt(shot, 120, 120);
  EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xFF), 0x20 + (0xFF - 0x20) / 2, 2);
  EXPECT_EQ(PixelAt(shot, 705, 505), 0xFFFF0000u);

  // A texture freed after it was drawn still shows in the picture.
  ASSERT_TRUE(MakePng(e.dir / "green.png", 2, 2, 0xFF00FF00));
  HTEXTURE green = e.hge->Texture_Load("green.png");
  DrawFrame(e.hge, {Rect(300, 300, 20, 20, 0xFFFFFFFF, green)});
  e.hge->Texture_Free(green);
  ASSERT_TRUE(e.hge->System_Snapshot("freed.png"));
  EXPECT_EQ(PixelAt(e.dir / "shots/freed.png", 310, 310), 0xFF00FF00u);
  EXPECT_EQ(e.hge->Texture_GetWidth(green), 0);
}

TEST(Engine, LongRunsWithoutABackgroundStillAddUp) {
  HeadlessEngine e;
  // Thousands of small draws with no background to cover them: the backlog is rasterised on
  // the way, and the picture equals one drawn all at once.
  for (int frame = 0; frame < 60; ++frame) {
    std::vector<hgeQuad> quads;
    for (int i = 0; i < 100; ++i)
      quads.push_back(Rect(static_cast<float>((frame * 100 + i) % 800),
                           static_cast<float>(frame * 10), 1, 10,
                           0xFF00FF00 | static_cast<uint32_t>(frame)));
    DrawFrame(e.hge, quads);
  }
  ASSERT_TRUE(e.hge->System_Snapshot("many.png"));
  std::string shot = e.dir / "shots/many.png";
  EXPECT_EQ(PixelAt(shot, 0, 5), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(shot, 100 % 800, 15), 0xFF00FF01u);
  EXPECT_EQ(PixelAt(shot, 799, 595), 0xFF000000u);  // never drawn: black
}

// The scene's quads are every draw since Gfx_BeginScene, in order, whatever happened to the
// draws waiting for the canvas in between.
TEST(Engine, SceneQuadsHoldEveryDrawOfTheSceneThroughCoversAndRasterising) {
  enum Between { Nothing, OpaqueCover, Backlog, Snapshot, FreedTexture };
  struct Case {
    const char* name;
    Between between;  // what happens after the first half of the scene's draws
  };
  const Case cases[] = {{"plain", Nothing},
                        {"covered", OpaqueCover},
                        {"backlog", Backlog},
                        {"snapshot", Snapshot},
                        {"freed texture", FreedTexture}};
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    HeadlessEngine e;
    ASSERT_TRUE(MakePng(e.dir / "dot.png", 2, 2, 0xFF00FF00));
    HTEXTURE dot = e.hge->Texture_Load("dot.png");
    // An earlier scene, left waiting for the canvas: none of it is this scene's.
    DrawFrame(e.hge, {Rect(1, 1, 5, 5, 0x80FFFFFF), Rect(2, 2, 5, 5, 0x80FFFFFF)});
    e.hge->Gfx_BeginScene();
    std::vector<float> drawn;  // each quad is told apart by its x
    auto draw = [&](const hgeQuad& q) {
      e.hge->Gfx_RenderQuad(&q);
      drawn.push_back(q.v[0].x);
    };
    for (int i = 0; i < 3; ++i) draw(Rect(100.0f + i, 100, 5, 5, 0x80FFFFFF, dot));
    switch (tc.between) {
      case Nothing:
        break;
      case OpaqueCover:
        draw(Rect(0, 0, 800, 600, 0xFF000000));
        break;
      case Backlog:
        for (int i = 0; i < 5000; ++i) draw(Rect(200.0f + i % 400, 300, 1, 1, 0x80FFFFFF));
        break;
      case Snapshot:
        ASSERT_TRUE(e.hge->System_Snapshot("middle.png"));
        break;
      case FreedTexture:
        e.hge->Texture_Free(dot);
        break;
    }
    for (int i = 0; i < 3; ++i) draw(Rect(700.0f + i, 100, 5, 5, 0x80FFFFFF));
    auto xs = [&] {
      std::vector<float> out;
      for (const hgeQuad& q : e.hge->Debug_SceneQuads()) out.push_back(q.v[0].x);
      return out;
    };
    EXPECT_EQ(xs(), drawn) << "within the scene";
    e.hge->Gfx_EndScene();
    EXPECT_EQ(xs(), drawn) << "after the scene";
    if (tc.between != FreedTexture) e.hge->Texture_Free(dot);
    EXPECT_EQ(xs(), drawn) << "after a texture was freed between scenes";
    e.hge->Gfx_BeginScene();
    EXPECT_TRUE(e.hge->Debug_SceneQuads().empty()) << "a new scene";
    e.hge->Gfx_EndScene();
  }
}

TEST(Engine, SnapshotNamesCountUpAndBadPicturesAreReported) {
  HeadlessEngine e;
  DrawFrame(e.hge, {Rect(0, 0, 800, 600, 0xFF101010)});
  ASSERT_TRUE(e.hge->System_Snapshot());
  ASSERT_TRUE(e.hge->System_Snapshot());
  ASSERT_EQ(e.hge->Debug_Snapshots().size(), 2u);
  EXPECT_NE(e.hge->Debug_Snapshots()[0].find("shot001.png"), std::string::npos);
  EXPECT_NE(e.hge->Debug_Snapshots()[1].find("shot002.png"), std::string::npos);

  EXPECT_EQ(e.hge->Texture_Load("missing.png"), 0u);
  EXPECT_TRUE(e.Logged("missing.png: no such file"));
  testing_support::WriteFile(e.dir / "broken.png", "not a picture");
  EXPECT_EQ(e.hge->Texture_Load("broken.png"), 0u);
  EXPECT_TRUE(e.Logged("Cannot load texture"));
  std::filesystem::create_directories(e.dir / "folder.png");
  EXPECT_EQ(e.hge->Texture_Load("folder.png"), 0u);
  // The log file holds the same lines.
  EXPECT_NE(testing_support::ReadFile(e.dir / "log.txt").find("missing.png"), std::string::npos);
}

TEST(Engine, PrefetchedPicturesLoadAsTheSamePictures) {
  HeadlessEngine e;
  ASSERT_TRUE(MakePng(e.dir / "a.png", 64, 32, 0xFF336699));
  ASSERT_TRUE(MakePng(e.dir / "b.png", 8, 8, 0x80FFFFFF));
  testing_support::WriteFile(e.dir / "bad.png", "not a picture");
  for (const char* name : {"a.png", "b.png", "bad.png", "missing.png", "a.png"})
    e.hge->Texture_Prefetch(name);
  HTEXTURE a = e.hge->Texture_Load("a.png");
  HTEXTURE b = e.hge->Texture_Load("b.png");
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_EQ(e.hge->Texture_GetWidth(a), 64);
  EXPECT_EQ(e.hge->Texture_GetHeight(a), 32);
  EXPECT_TRUE(e.hge->Texture_IsOpaque(a));
  EXPECT_FALSE(e.hge->Texture_IsOpaque(b));
  EXPECT_EQ(e.hge->Texture_Load("bad.png"), 0u);
  EXPECT_TRUE(e.Logged("bad.png"));
  EXPECT_EQ(e.hge->Texture_Load("missing.png"), 0u);
  // A second load of a prefetched file decodes it again, as any later load does.
  HTEXTURE again = e.hge->Texture_Load("a.png");
  EXPECT_NE(again, 0u);
  EXPECT_NE(again, a);
  // Pictures asked for but never loaded are freed at shutdown (the sanitizer build checks it).
  ASSERT_TRUE(MakePng(e.dir / "unused.png", 16, 16, 0xFF000000));
  e.hge->Texture_Prefetch("unused.png");
}

TEST(Engine, HeadlessMessageBoxesAndLaunchesAreLoggedNotShown) {
  HeadlessEngine e;
  e.hge->System_MessageBox("Text of it", "Caption", true);
  ASSERT_EQ(e.hge->Debug_MessageBoxes().size(), 1u);
  EXPECT_EQ(e.hge->Debug_MessageBoxes()[0], "Caption: Text of it");
  EXPECT_TRUE(e.Logged("Message box: Caption: Text of it"));
  EXPECT_TRUE(e.hge->System_Launch("/tmp/some file; rm -rf x"));
  ASSERT_EQ(e.hge->Debug_Launches().size(), 1u);
  EXPECT_EQ(e.hge->Debug_Launches()[0], "/tmp/some file; rm -rf x");
  EXPECT_STREQ(e.hge->Resource_MakePath("res/a.png"), (e.dir.path() + "/res/a.png").c_str());
  EXPECT_STREQ(e.hge->Resource_MakePath("/abs/b.png"), "/abs/b.png");
}

}  // namespace

// Where the system's pointer shows with the game's pointer at `where`.
bool PointerShownAt(WindowEngine& e, const std::string& where) {
  e.hge->Debug_InjectInput(("move " + where).c_str());
  e.hge->Debug_RunFrame();
  return e.hge->Debug_SystemPointerShown();
}

TEST(EngineWindow, TheSystemPointerShowsOverTheBarsAroundTheGame) {
  WindowEngine e;
  if (!e.started) GTEST_SKIP() << "no dummy video driver: " << e.hge->System_GetErrorMessage();
  struct Case {
    const char* where;
    bool shown;
  };
  // The game draws its own pointer inside; the bars of a letterboxed window are outside.
  const Case hidden[] = {{"400 300", false}, {"-20 300", true},  {"0 0", false},
                         {"800 300", true},  {"799 599", false}, {"400 -1", true},
                         {"400 640", true},  {"10 10", false}};
  for (const Case& c : hidden) EXPECT_EQ(PointerShownAt(e, c.where), c.shown) << c.where;
  // With the system pointer chosen it shows everywhere.
  e.hge->System_SetState(HGE_HIDEMOUSE, false);
  for (const char* where : {"400 300", "-20 300"}) EXPECT_TRUE(PointerShownAt(e, where)) << where;
  e.hge->System_SetState(HGE_HIDEMOUSE, true);
  EXPECT_FALSE(PointerShownAt(e, "400 300"));
}

float g_squareX = 100;
bool g_squareMoves = false;

bool SquareFrame() {
  return false;
}

bool SquareRender() {
  DrawFrame(g_hge, {Rect(0, 0, 800, 600, 0xFF000000), Rect(g_squareX, 100, 50, 50, 0xFFFF0000)});
  if (g_squareMoves) g_squareX += 1;
  return false;
}

// A window whose picture stays the same waits for the player (or a slow tick) between frames
// instead of drawing the same frame at the display's rate; a picture that changes keeps the
// display's rate, from its first changed frame on.
TEST(EngineWindow, AStillPictureWaitsBetweenFramesAndAChangingOneKeepsTheRate) {
  WindowEngine e;
  if (!e.started) GTEST_SKIP() << "no dummy video driver: " << e.hge->System_GetErrorMessage();
  g_hge = e.hge;
  g_squareMoves = false;
  e.hge->System_SetState(HGE_FRAMEFUNC, SquareFrame);
  e.hge->System_SetState(HGE_RENDERFUNC, SquareRender);
  // The wait the loop chose, not the wall time a frame took: a busy machine makes any frame slow.
  auto frameSeconds = [&] {
    e.hge->Debug_RunFrame();
    return e.hge->Debug_LastFrameWait();
  };
  for (int i = 0; i < 5; ++i) EXPECT_LT(frameSeconds(), 0.08) << i;  // just opened: full rate
  for (int i = 0; i < 40; ++i) e.hge->Debug_RunFrame();
  EXPECT_GE(frameSeconds(), 0.08);  // still for most of a second: it waits
  EXPECT_GE(frameSeconds(), 0.08);

  g_squareMoves = true;
  double moving = 0;
  for (int i = 0; i < 20; ++i) moving += frameSeconds();
  EXPECT_LT(moving, 20 * 0.08);
  g_squareMoves = false;
}

// A window on a fixed step (--step) moves the game by the step each frame, however long the
// frame took: a script's timed clicks land on the same frames on a slow machine as on a fast one.
// Without it the game follows the wall clock.
TEST(EngineWindow, AFixedStepMovesTheGameByTheStepHoweverLongAFrameTakes) {
  for (double step : {0.02, 0.0}) {
    SCOPED_TRACE(step);
    WindowEngine e(step);
    if (!e.started) GTEST_SKIP() << "no dummy video driver: " << e.hge->System_GetErrorMessage();
    g_hge = e.hge;
    g_squareMoves = true;
    e.hge->System_SetState(HGE_FRAMEFUNC, SquareFrame);
    e.hge->System_SetState(HGE_RENDERFUNC, SquareRender);
    e.hge->Debug_RunFrame();
    float before = e.hge->Timer_GetTime();
    for (int i = 0; i < 3; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(60));  // a slow frame
      e.hge->Debug_RunFrame();
      if (step > 0) {
        EXPECT_FLOAT_EQ(e.hge->Timer_GetDelta(), step) << i;
      }
    }
    if (step > 0)
      EXPECT_NEAR(e.hge->Timer_GetTime() - before, 3 * step, 1e-5);
    else
      EXPECT_GE(e.hge->Timer_GetTime() - before, 3 * 0.06 - 1e-3);  // the slow frames' time
    g_squareMoves = false;
  }
}

// Children of this process that have ended but were never reaped.
int Zombies() {
  int count = 0;
  std::string me = std::to_string(getpid());
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::string stat = testing_support::ReadFile(entry.path() / "stat");
    size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    std::string state, parent;
    rest >> state >> parent;
    if (parent == me && state == "Z") ++count;
  }
  return count;
}

TEST(EngineWindow, LaunchingGoesOnWithoutWaitingAndLeavesNoZombie) {
  WindowEngine e;
  if (!e.started) GTEST_SKIP() << "no dummy video driver: " << e.hge->System_GetErrorMessage();
  // An opener that waits for the test's word before it opens anything: were the launch to wait
  // for it, nothing would have been opened when the word comes.
  std::string bin = e.dir / "bin";
  testing_support::WriteFile(bin + "/xdg-open",
                             "#!/bin/sh\nfor i in $(seq 1 500); do [ -e '" + (e.dir / "go") +
                                 "' ] && break; sleep 0.01; done\necho \"$1\" > '" +
                                 (e.dir / "opened") + "'\n");
  std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
  std::string path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (bin + ":" + path).c_str(), 1);
  bool launched = e.hge->System_Launch("https://example.org/morpa");
  setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(launched);
  EXPECT_FALSE(std::filesystem::exists(e.dir / "opened"));
  testing_support::WriteFile(e.dir / "go", "");
  for (int i = 0; i < 500 && !std::filesystem::exists(e.dir / "opened"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    e.hge->Debug_RunFrame();
  }
  EXPECT_EQ(testing_support::ReadFile(e.dir / "opened"), "https://example.org/morpa\n");
  // The opener ends just after writing; the frames after that reap it.
  for (int i = 0; i < 100 && Zombies() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    e.hge->Debug_RunFrame();
  }
  EXPECT_EQ(Zombies(), 0);
}

namespace {

// A 64x64 picture, transparent but for an 8x8 red dot at (40, 40) and a half-clear blue pixel
// at the corner.
HTEXTURE DotPicture(HGE* hge) {
  std::vector<uint32_t> px(64 * 64, 0x00FFFFFF);
  for (int y = 40; y < 48; ++y)
    for (int x = 40; x < 48; ++x) px[y * 64 + x] = 0xFFFF0000;
  px[0] = 0x800000FF;
  return hge->Texture_CreateFromPixels(64, 64, px.data());
}

}  // namespace

TEST(Engine, MostlyTransparentPicturesLandWhereTheyWouldWholeAtAnySize) {
  HeadlessEngine e;
  ASSERT_TRUE(MakePng(e.dir / "bg.png", 4, 4, 0xFF203040));
  HTEXTURE bg = e.hge->Texture_Load("bg.png");
  HTEXTURE dot = DotPicture(e.hge);
  // Unscaled, twice the size, and at 0.75: the second and third frames go through the kept
  // scaled copies and must land exactly as the first drawing of each did.
  for (int frame = 0; frame < 3; ++frame) {
    DrawFrame(e.hge,
              {Rect(0, 0, 800, 600, 0xFFFFFFFF, bg), Rect(100, 100, 64, 64, 0xFFFFFFFF, dot),
               Rect(300, 100, 128, 128, 0xFFFFFFFF, dot), Rect(500, 100, 48, 48, 0xFFFFFFFF, dot)});
    std::string name = "dots" + std::to_string(frame) + ".png";
    ASSERT_TRUE(e.hge->System_Snapshot(name.c_str()));
  }
  std::string first = e.dir / "shots/dots0.png";
  for (int frame = 1; frame < 3; ++frame) {
    std::string later = e.dir / ("shots/dots" + std::to_string(frame) + ".png");
    EXPECT_EQ(testing_support::ReadFile(later), testing_support::ReadFile(first)) << frame;
  }
  struct Probe {
    int x, y;
    uint32_t colour;
  };
  // Unscaled the dot is exact; scaled, its edges are smoothed, so the probes keep off them.
  for (const Probe& p :
       {Probe{140, 140, 0xFFFF0000}, Probe{147, 147, 0xFFFF0000}, Probe{139, 139, 0xFF203040},
        Probe{148, 148, 0xFF203040}, Probe{384, 184, 0xFFFF0000}, Probe{391, 191, 0xFFFF0000},
        Probe{376, 176, 0xFF203040}, Probe{399, 199, 0xFF203040}, Probe{532, 132, 0xFFFF0000},
        Probe{533, 133, 0xFFFF0000}, Probe{526, 126, 0xFF203040}, Probe{540, 140, 0xFF203040}})
    EXPECT_EQ(PixelAt(first, p.x, p.y), p.colour) << p.x << "," << p.y;
  // The corner pixel, far from the dot, is blended too.
  EXPECT_NE(PixelAt(first, 100, 100), 0xFF203040u);
  // Freed with scaled copies kept: nothing stale is drawn with a new picture in its handle.
  e.hge->Texture_Free(dot);
  std::vector<uint32_t> green(64 * 64, 0xFF00FF00);
  HTEXTURE next = e.hge->Texture_CreateFromPixels(64, 64, green.data());
  DrawFrame(e.hge,
            {Rect(0, 0, 800, 600, 0xFFFFFFFF, bg), Rect(300, 100, 128, 128, 0xFFFFFFFF, next)});
  ASSERT_TRUE(e.hge->System_Snapshot("after.png"));
  EXPECT_EQ(PixelAt(e.dir / "shots/after.png", 310, 110), 0xFF00FF00u);
  e.hge->Texture_Free(next);
}

TEST(Engine, APictureWithAnOpaqueBandBlendsOnlyWhereItIsSeeThrough) {
  HeadlessEngine e;
  ASSERT_TRUE(MakePng(e.dir / "bg.png", 4, 4, 0xFF204060));
  HTEXTURE bg = e.hge->Texture_Load("bg.png");
  // A sky that is clear, a horizon half see-through, and solid ground below it.
  std::vector<uint32_t> px(64 * 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 64; ++x)
      px[y * 64 + x] = y < 40 ? 0x00000000 : y < 56 ? 0x80FFFFFF : 0xFF00C000 + (x & 1);
  HTEXTURE ground = e.hge->Texture_CreateFromPixels(64, 128, px.data());
  DrawFrame(e.hge,
            {Rect(0, 0, 800, 600, 0xFFFFFFFF, bg), Rect(200, 100, 64, 128, 0xFFFFFFFF, ground)});
  ASSERT_TRUE(e.hge->System_Snapshot("band.png"));
  std::string shot = e.dir / "shots/band.png";
  EXPECT_EQ(PixelAt(shot, 210, 120), 0xFF204060u);  // the clear sky shows the background
  uint32_t horizon = PixelAt(shot, 210, 148);
  EXPECT_NEAR(static_cast<int>((horizon >> 16) & 0xFF), 0x20 + (0xFF - 0x20) / 2, 5);
  for (int y : {156, 160, 200, 227}) {
    EXPECT_EQ(PixelAt(shot, 210, y), 0xFF00C000u) << y;
    EXPECT_EQ(PixelAt(shot, 211, y), 0xFF00C001u) << y;
  }
  EXPECT_EQ(PixelAt(shot, 210, 228), 0xFF204060u);  // below the picture
  e.hge->Texture_Free(ground);
}

namespace {

// A sheet of four 128x128 cells, each empty but for a small part with soft edges and colours
// that change from pixel to pixel, so a draw that samples one pixel off shows.
std::vector<uint32_t> SparseSheet() {
  std::vector<uint32_t> px(256 * 256, 0x00000000);
  const int parts[4][4] = {
      {20, 30, 24, 18}, {150, 9, 40, 12}, {37, 170, 11, 50}, {180, 200, 30, 29}};
  for (const auto& p : parts)
    for (int y = p[1]; y < p[1] + p[3]; ++y)
      for (int x = p[0]; x < p[0] + p[2]; ++x) {
        uint32_t alpha = (x == p[0] || y == p[1]) ? 0x60 : 0xFF;
        px[y * 256 + x] = alpha << 24 | static_cast<uint32_t>(x * 7 % 256) << 16 |
                          static_cast<uint32_t>(y * 13 % 256) << 8 | ((x + y) * 5 % 256);
      }
  return px;
}

}  // namespace

// A mostly empty sheet read from a file is kept packed; every way the game draws a picture must
// give the same pixels as the same picture kept whole.
TEST(Engine, APackedSheetDrawsAsTheWholePictureWouldInEveryWay) {
  HeadlessEngine e;
  ASSERT_TRUE(MakePng(e.dir / "bg.png", 4, 4, 0xFF304050));
  std::vector<uint32_t> sheet = SparseSheet();
  ASSERT_TRUE(image::SavePng(e.dir / "sheet.png", 256, 256, sheet));
  HTEXTURE bg = e.hge->Texture_Load("bg.png");
  HTEXTURE packed = e.hge->Texture_Load("sheet.png");
  HTEXTURE whole = e.hge->Texture_CreateFromPixels(256, 256, sheet.data());
  ASSERT_NE(packed, 0u);
  ASSERT_NE(whole, 0u);
  struct Way {
    const char* name;
    float x, y, w, h;  // the part of the sheet
    std::function<void(hgeSprite&)> draw;
  };
  const Way ways[] = {
      {"whole at its size", 0, 0, 256, 256, [](hgeSprite& s) { s.Render(10, 10); }},
      {"a cell", 128, 0, 128, 128, [](hgeSprite& s) { s.Render(300, 40); }},
      {"a part across tiles", 13, 27, 61, 35, [](hgeSprite& s) { s.Render(77, 91); }},
      {"between pixels", 0, 0, 128, 128, [](hgeSprite& s) { s.Render(40.5f, 60.25f); }},
      {"larger", 0, 128, 128, 128, [](hgeSprite& s) { s.RenderEx(20, 20, 0, 2.0f); }},
      {"smaller", 128, 128, 128, 128, [](hgeSprite& s) { s.RenderEx(400, 300, 0, 0.75f); }},
      {"turned", 0, 0, 128, 128, [](hgeSprite& s) { s.RenderEx(400, 300, 0.5f); }},
      {"flipped", 0, 0, 128, 128,
       [](hgeSprite& s) {
         s.SetFlip(true, false);
         s.Render(200, 200);
       }},
      {"tinted and half clear", 0, 0, 256, 256,
       [](hgeSprite& s) {
         s.SetColor(0x80FF8040);
         s.Render(100, 100);
       }},
      {"added", 0, 0, 256, 256,
       [](hgeSprite& s) {
         s.SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE);
         s.Render(50, 50);
       }},
      {"corners of different colours", 0, 128, 128, 128,
       [](hgeSprite& s) {
         s.SetColor(0xFFFF0000, 0);
         s.SetColor(0xFF00FF00, 2);
         s.RenderStretch(300, 300, 500, 420);
       }},
  };
  for (const Way& way : ways) {
    std::string shots[2];
    for (int i = 0; i < 2; ++i) {
      hgeSprite sprite(i == 0 ? packed : whole, way.x, way.y, way.w, way.h);
      e.hge->Gfx_BeginScene();
      hgeQuad background = Rect(0, 0, 800, 600, 0xFFFFFFFF, bg);
      e.hge->Gfx_RenderQuad(&background);
      e.hge->Gfx_SetClipping(30, 30, 700, 500);
      way.draw(sprite);
      e.hge->Gfx_SetClipping();
      e.hge->Gfx_EndScene();
      std::string name = std::string(i == 0 ? "packed" : "whole") + ".png";
      ASSERT_TRUE(e.hge->System_Snapshot(name.c_str()));
      shots[i] = testing_support::ReadFile(e.dir / ("shots/" + name));
    }
    EXPECT_EQ(shots[0], shots[1]) << way.name;
  }
  // Something was drawn at all: the first part's solid pixel over the background.
  e.hge->Gfx_BeginScene();
  hgeSprite sprite(packed, 0, 0, 256, 256);
  hgeQuad background = Rect(0, 0, 800, 600, 0xFFFFFFFF, bg);
  e.hge->Gfx_RenderQuad(&background);
  sprite.Render(0, 0);
  e.hge->Gfx_EndScene();
  ASSERT_TRUE(e.hge->System_Snapshot("check.png"));
  EXPECT_EQ(PixelAt(e.dir / "shots/check.png", 25, 35),
            0xFF000000u | (25 * 7 % 256) << 16 | (35 * 13 % 256) << 8 | (60 * 5 % 256));
  EXPECT_EQ(PixelAt(e.dir / "shots/check.png", 100, 100), 0xFF304050u);

  // Off screen for a while, the sheet gives up its pixels; drawn again, it is the same picture.
  size_t held = e.hge->Debug_PicturePixelsHeld();
  for (int frame = 0; frame < 700; ++frame) DrawFrame(e.hge, {background});
  EXPECT_LT(e.hge->Debug_PicturePixelsHeld(), held);
  e.hge->Gfx_BeginScene();
  e.hge->Gfx_RenderQuad(&background);
  sprite.Render(0, 0);
  e.hge->Gfx_EndScene();
  ASSERT_TRUE(e.hge->System_Snapshot("again.png"));
  EXPECT_EQ(testing_support::ReadFile(e.dir / "shots/again.png"),
            testing_support::ReadFile(e.dir / "shots/check.png"));
  EXPECT_EQ(e.hge->Debug_PicturePixelsHeld(), held);
  e.hge->Texture_Free(packed);
  e.hge->Texture_Free(whole);
}
