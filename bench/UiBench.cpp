// SPDX-License-Identifier: GPL-3.0-or-later
// Frame cost of the menus, headless: one whole frame (the screen's update and drawing, and the
// engine's own part) in microseconds, over the interface tests' game folder.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "profiles/ProfileScreen.h"
#include "app/MainMenuScreen.h"
#include "ui/UiHarness.h"

namespace {

template <class S>
void RunFrames(benchmark::State& state, const std::string& saveXml) {
  ui_test::UiWorld world(saveXml);
  world.Open<S>();
  world.Frames(2);
  int frame = 0;
  for (auto _ : state) {
    // The pointer wanders over the buttons and the list, so hovering is part of the cost.
    if (++frame % 10 == 0) {
      std::string move = "move " + std::to_string(300 + frame % 200) + " " +
                         std::to_string(160 + (frame * 7) % 380);
      world.hge->Debug_InjectInput(move.c_str());
    }
    world.hge->Debug_RunFrame();
  }
}

void BM_MainMenuFrame(benchmark::State& state) {
  RunFrames<MainMenuScreen>(state, ui_test::SaveWith({"Ann"}, 1));
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_ProfileScreenFrameWith50Players(benchmark::State& state) {
  std::vector<std::string> names;
  for (int i = 0; i < 50; ++i) names.push_back("Player_" + std::to_string(i));
  RunFrames<ProfileScreen>(state, ui_test::SaveWith(names, 50));
}
BENCHMARK(BM_ProfileScreenFrameWith50Players)->Unit(benchmark::kMicrosecond);

// Opening the players screen with 10,000 players, which builds its list of names. The goal is
// under 50 ms: a click that opens the screen must not stall the game visibly.
void BM_ProfileScreenOpensWith10000Players(benchmark::State& state) {
  std::vector<std::string> names;
  for (int i = 0; i < 10000; ++i) names.push_back("Player_" + std::to_string(i));
  ui_test::UiWorld world(ui_test::SaveWith(names, 10000));
  for (auto _ : state) world.Open<ProfileScreen>();
  state.counters["players"] = static_cast<double>(world.Users().UserCount());
}
BENCHMARK(BM_ProfileScreenOpensWith10000Players)->Unit(benchmark::kMillisecond);

}  // namespace
