// SPDX-License-Identifier: GPL-3.0-or-later
// Headless speed of the whole game on its first screens: seconds of game time simulated per
// second of wall-clock time while the splashes fade and the loading screen loads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameMain.h"

static void BM_HeadlessSplashAndLoading(benchmark::State& state) {
  const long long frames = state.range(0);
  std::string framesText = std::to_string(frames);
  std::vector<const char*> argv = {"morpa",        "--headless", "--seed",     "1",          "--frames",
                                   framesText.c_str(), "--data",  MORPA_GAME_DIR, "--save-dir", "/tmp/morpa-bench-save",
                                   "--log",        "/tmp/morpa-bench-log.txt"};
  setenv("MORPA_NO_AUDIO", "1", 1);
  double wall = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    RunGame(static_cast<int>(argv.size()), argv.data());
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  double gameSeconds = static_cast<double>(frames) / 60.0 * static_cast<double>(state.iterations());
  state.counters["game_s_per_wall_s"] = gameSeconds / wall;
}
// 600 frames: the splashes (about 6.2 s) and the loading screen, then a little of the menu.
BENCHMARK(BM_HeadlessSplashAndLoading)->Arg(400)->Arg(3600)->Unit(benchmark::kMillisecond);
