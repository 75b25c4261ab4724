// SPDX-License-Identifier: GPL-3.0-or-later
// Costs of the kit's hot paths: the board draws ~200 sprites a frame, chips set their frame on a
// shared animation before every draw, and menus write a few lines of text. Outside a scene the
// engine drops quads at once, so most figures are the kit's own work; the "InScene" one adds
// what the headless engine does with the quads.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "platform/hge.h"
#include "platform/hgeAnimation.h"
#include "platform/hgeFont.h"
#include "platform/hgeGUI.h"
#include "platform/hgeSprite.h"

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Engine {
  Engine() {
    hge = hgeCreate(HGE_VERSION);
    LaunchOptions o;
    o.headless = true;
    o.logFile = "/tmp/morpa_kit_bench.log";
    hge->System_Configure(o);
    hge->System_Initiate();
    std::vector<uint32_t> px(1600 * 40, 0xFFFFFFFF);
    tex = hge->Texture_CreateFromPixels(1600, 40, px.data());
  }
  ~Engine() {
    hge->Texture_Free(tex);
    hge->System_Shutdown();
    hge->Release();
  }
  HGE* hge;
  HTEXTURE tex;
};

void BM_SpriteRender200(benchmark::State& state) {
  Engine e;
  hgeSprite sprite(e.tex, 0, 0, 40, 40);
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) sprite.Render(static_cast<float>(i % 17) * 40, 100);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_SpriteRender200);

void BM_SpriteRender200InScene(benchmark::State& state) {
  Engine e;
  hgeSprite sprite(e.tex, 0, 0, 40, 40);
  for (auto _ : state) {
    e.hge->Gfx_BeginScene();
    for (int i = 0; i < 200; ++i) sprite.Render(static_cast<float>(i % 17) * 40, 100);
    e.hge->Gfx_EndScene();
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_SpriteRender200InScene);

void BM_ChipFrameAndRender200(benchmark::State& state) {
  Engine e;
  hgeAnimation chip(e.tex, 40, 1.0f, 0, 0, 40, 40);
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) {
      chip.SetFrame(i);
      chip.SetColor(0xFFFFFFFF);
      chip.RenderEx(static_cast<float>(i % 17) * 40, 100, 0.1f, 1.2f);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ChipFrameAndRender200);

void BM_FontRenderLine(benchmark::State& state) {
  Engine e;
  hgeFont font(kDejaVu);
  for (auto _ : state) {
    font.Render(400, 300, HGETEXT_CENTER, "Очки: 12345  Уровень 7 / Level 7");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FontRenderLine);

void BM_FontBuild(benchmark::State& state) {
  Engine e;
  hgeFontStyle style;
  style.pixelSize = static_cast<int>(state.range(0));
  style.outline = static_cast<int>(state.range(1));
  for (auto _ : state) {
    hgeFont font(kDejaVu, style);
    benchmark::DoNotOptimize(font.GetTexture());
  }
}
BENCHMARK(BM_FontBuild)->Args({24, 0})->Args({24, 2})->Args({48, 3})->Unit(benchmark::kMillisecond);

class Quiet : public hgeGUIObject {
 public:
  Quiet(int ctrlId, float x) {
    id = ctrlId;
    rect.Set(x, 0, x + 30, 30);
  }
  void Render() override {}
};

void BM_GuiUpdate30(benchmark::State& state) {
  Engine e;
  hgeGUI gui;
  for (int i = 1; i <= 30; ++i) gui.Add<Quiet>(i, static_cast<float>(i) * 25);
  for (auto _ : state) benchmark::DoNotOptimize(gui.Update(1.0f / 60));
}
BENCHMARK(BM_GuiUpdate30);

}  // namespace
