// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of a save point with a large Save.xml: 10 players, 3 planets each with 50 objects and 10
// creatures, and a suspended puzzle for every player. Arg 0: without fsync, 1: with it (what the
// game does). Also the start-up read of the same file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "LargeSave.h"
#include "platform/hge.h"
#include "profiles/UserStore.h"

namespace {

// mkdtemp fills in the X's in place, so the pattern must be a writable array; the returned string
// copies the path before that array goes out of scope.
std::string MakeFolder() {
  char pattern[] = "/tmp/morpa-save-bench-XXXXXX";
  return mkdtemp(pattern);
}

// Gives each of the ten players the same 22 lines of 17 characters, 374 per player, so the puzzle
// text has the same size on every run.
void FillLargeProfileFile(UserStore& store) {
  std::vector<std::string> lines(22, "01234567EGE012345");
  for (int u = 0; u < 10; ++u) {
    bench_support::AddFurnishedPlayer(store, u);
    UserProfile& p = store.Profile();
    p.SetSaveFlag(1);
    SavedPuzzleRecord& sp = p.SavedPuzzle();
    sp.SetLevel(12);
    sp.SetScore(340);
    sp.SetTimePassed(37.5f);
    sp.SetTimeGame(82.25f);
    sp.SetBonusFire(64);
    sp.SetBonusLight(9);
    sp.SetBonusIndex(2);
    sp.WriteLines(lines);
  }
}

// Declared before any UserStore in both benchmarks: locals die in reverse order, so the store is
// gone before the engine shuts down.
struct Engine {
  explicit Engine(const std::string& folder) : hge(hgeCreate(HGE_VERSION)) {
    LaunchOptions o;
    o.headless = true;
    o.saveDir = folder;
    o.logFile = folder + "/log.txt";
    hge->System_Configure(o);
    hge->System_Initiate();
  }
  ~Engine() {
    hge->System_Shutdown();
    hge->Release();
  }
  HGE* hge;
};

void BM_SaveLargeProfileFile(benchmark::State& state) {
  std::string folder = MakeFolder();
  Engine engine(folder);
  UserStore store;
  store.Open();
  FillLargeProfileFile(store);
  // Set after the fill, so the argument governs the timed saves and not the setup.
  store.SetSyncToDisk(state.range(0) != 0);
  for (auto _ : state) {
    if (!store.Save()) state.SkipWithError("save failed");
  }
  // Measured outside the timed loop; if the file can't be opened, the counter is simply left out.
  FILE* f = fopen(store.Path().c_str(), "rb");
  if (f) {
    fseek(f, 0, SEEK_END);
    state.counters["file_kB"] = static_cast<double>(ftell(f)) / 1024.0;
    fclose(f);
  }
  std::string command = "rm -rf '" + folder + "'";
  if (std::system(command.c_str()) != 0) {
  }
}
BENCHMARK(BM_SaveLargeProfileFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenLargeProfileFile(benchmark::State& state) {
  std::string folder = MakeFolder();
  Engine engine(folder);
  {
    // The inner scope destroys the writing store, so the timed ones share no object with it and
    // must read the file.
    UserStore store;
    store.Open();
    FillLargeProfileFile(store);
    store.Save();
  }
  for (auto _ : state) {
    // A new store for each round, so its construction and destruction are timed along with Open.
    UserStore store;
    if (!store.Open()) state.SkipWithError("open failed");
  }
  std::string command = "rm -rf '" + folder + "'";
  if (std::system(command.c_str()) != 0) {
  }
}
BENCHMARK(BM_OpenLargeProfileFile)->Unit(benchmark::kMillisecond);

}  // namespace
