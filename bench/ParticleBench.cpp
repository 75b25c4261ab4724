// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of particle effects and of reading resource scripts: one full system (500 particles)
// updated and drawn per frame, the particle manager with many small bursts, 1 to 100 of the
// game's removal effects alive at once, and parsing a script the size of the largest generated
// ones.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/hge.h"
#include "platform/hgeParticleManager.h"
#include "platform/hgeParticleSystem.h"
#include "platform/hgeResourceManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Engine {
 public:
  Engine() : hge(hgeCreate(HGE_VERSION)) {
    LaunchOptions o;
    o.headless = true;
    o.haveSeed = true;
    o.seed = 1;
    o.logFile = "/tmp/morpa-particle-bench-" + std::to_string(getpid()) + ".log";
    hge->System_Configure(o);
    hge->System_Initiate();
  }
  ~Engine() {
    hge->System_Shutdown();
    hge->Release();
  }
  HGE* hge;
};

hgeParticleSystemInfo Busy(hgeSprite* sprite) {
  hgeParticleSystemInfo i;
  i.sprite = sprite;
  i.blend = BLEND_COLORMUL | BLEND_ALPHAADD;
  i.nEmission = 600;
  i.fLifetime = -1;
  i.fParticleLifeMin = 0.8f;
  i.fParticleLifeMax = 1.2f;
  i.fSpread = 6.28f;
  i.fSpeedMin = 40;
  i.fSpeedMax = 120;
  i.fGravityMin = 0;
  i.fGravityMax = 50;
  i.fRadialAccelMin = -20;
  i.fTangentialAccelMax = 10;
  i.fSizeStart = 1;
  i.fSizeEnd = 0.2f;
  i.fSizeVar = 0.1f;
  i.fSpinEnd = 3;
  i.fSpinVar = 0.5f;
  i.colColorEnd = hgeColor(0x00FFFF80);
  i.fColorVar = 0.1f;
  return i;
}

// A system kept at the particle cap, as the fire bonus's trail is at its busiest.
void BM_FullSystemUpdate(benchmark::State& state) {
  Engine e;
  hgeSprite sprite(0, 0, 0, 16, 16);
  const hgeParticleSystemInfo info = Busy(&sprite);
  hgeParticleSystem ps(&info);
  ps.FireAt(400, 300);
  for (int i = 0; i < 120; ++i) ps.Update(kFrame);
  for (auto _ : state) {
    ps.Update(kFrame);
    benchmark::DoNotOptimize(ps.GetParticlesAlive());
  }
  state.counters["particles"] = ps.GetParticlesAlive();
}
BENCHMARK(BM_FullSystemUpdate);

void BM_FullSystemRender(benchmark::State& state) {
  Engine e;
  hgeSprite sprite(0, 0, 0, 16, 16);
  const hgeParticleSystemInfo info = Busy(&sprite);
  hgeParticleSystem ps(&info);
  ps.FireAt(400, 300);
  for (int i = 0; i < 120; ++i) ps.Update(kFrame);
  for (auto _ : state) {
    e.hge->Gfx_BeginScene();
    ps.Render();
    e.hge->Gfx_EndScene();
  }
  state.counters["particles"] = ps.GetParticlesAlive();
}
BENCHMARK(BM_FullSystemRender);

// Many short bursts (chip removals): a new one every frame, each living half a second.
void BM_ManagerBursts(benchmark::State& state) {
  Engine e;
  hgeSprite sprite(0, 0, 0, 16, 16);
  hgeParticleSystemInfo info = Busy(&sprite);
  info.nEmission = 200;
  info.fLifetime = 0.1f;
  info.fParticleLifeMin = 0.2f;
  info.fParticleLifeMax = 0.4f;
  hgeParticleManager manager;
  int frame = 0;
  for (auto _ : state) {
    manager.SpawnPS(&info, static_cast<float>(frame % 800), 300);
    manager.Update(kFrame);
    e.hge->Gfx_BeginScene();
    manager.Render();
    e.hge->Gfx_EndScene();
    ++frame;
  }
  state.counters["systems"] = manager.GetCount();
}
BENCHMARK(BM_ManagerBursts);

// N removal effects alive at once, as a cascade keeps them: the game's own removal effect (its
// script's description with the settings the puzzle puts over it), each started where a chip
// vanished and replaced as soon as it dies, updated and drawn every frame over an opaque
// background. Argument: the live systems, up to the manager's limit of 100.
void BM_LiveRemovalEffects(benchmark::State& state) {
  const int live = static_cast<int>(state.range(0));
  HGE* hge = hgeCreate(HGE_VERSION);
  LaunchOptions o;
  o.headless = true;
  o.haveSeed = true;
  o.seed = 1;
  o.dataDir = MORPA_GAME_DIR;
  o.logFile = "/tmp/morpa-particle-bench-" + std::to_string(getpid()) + ".log";
  hge->System_Configure(o);
  hge->System_Initiate();
  {
    hgeResourceManager res("res/grass_puzzle.res");
    hgeParticleSystem* script = res.GetParticleSystem("psiDelete");
    if (!script) {
      state.SkipWithError("the game folder has no res/grass_puzzle.res with psiDelete");
    } else {
      hgeParticleSystemInfo info = script->info;
      info.fLifetime = 0.5f;
      info.fParticleLifeMax = 1.25f;
      info.blend = BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE;
      hgeQuad background{};
      const float corners[4][2] = {{0, 0}, {800, 0}, {800, 600}, {0, 600}};
      for (int i = 0; i < 4; ++i)
        background.v[i] = {corners[i][0], corners[i][1], 0.5f, 0xFF203040, 0, 0};
      background.blend = BLEND_DEFAULT;
      hgeParticleManager manager;
      int spawned = 0;
      auto frame = [&] {
        while (manager.GetCount() < live) {
          // Cells of the board, in an order that spreads the effects over it.
          int cell = (spawned++ * 7) % 187;
          manager.SpawnPS(&info, 60.0f + 40.0f * (cell % 17), 100.0f + 40.0f * (cell / 17));
        }
        manager.Update(kFrame);
        hge->Gfx_BeginScene();
        hge->Gfx_RenderQuad(&background);
        manager.Render();
        hge->Gfx_EndScene();
      };
      for (int i = 0; i < 120; ++i) frame();
      for (auto _ : state) frame();
      // The particles the last frame drew (all but the background), counted outside the timing.
      state.counters["systems"] = manager.GetCount();
      state.counters["particles"] = static_cast<double>(hge->Debug_SceneQuads().size() - 1);
    }
  }
  hge->System_Shutdown();
  hge->Release();
}
BENCHMARK(BM_LiveRemovalEffects)
    ->Arg(1)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Arg(75)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);

// A script as long as the largest generated one (objects_small: a few hundred declarations).
void BM_ParseScript(benchmark::State& state) {
  Engine e;
  const std::string path = "/tmp/morpa-particle-bench-" + std::to_string(getpid()) + ".res";
  {
    std::ofstream out(path);
    for (int i = 0; i < state.range(0); ++i) {
      out << "texture texObj" << i << " file=res/objects/obj" << i << ".png group=2\n";
      out << "sprite sprObj" << i << " texture=texObj" << i
          << " rect=0,0,128,128 hotspot=64,120 color=FFFFFFFF blend=alpha\n";
      out << "animation anmObj" << i << " texture=texObj" << i
          << " rect=0,0,128,128 frames=8 fps=10 mode=forward,loop\n";
    }
    out << "particle psiA sprite=sprObj0 emission=60 lifetime=0.3 life=0.4,0.8 spread=360deg \\\n"
           "  speed=40,120 gravity=0,50 size=1.0,0.2,0.1 colorend=00FFFF80 blend=add\n";
  }
  for (auto _ : state) {
    hgeResourceManager rm(path.c_str());
    benchmark::DoNotOptimize(rm.IsScriptValid());
  }
  state.counters["declarations"] = static_cast<double>(state.range(0) * 3 + 1);
  std::remove(path.c_str());
}
BENCHMARK(BM_ParseScript)->Arg(100)->Arg(400);

}  // namespace
