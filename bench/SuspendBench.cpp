// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of suspending a level and of resuming it, on the built game folder: Suspend writes the
// level into a large Save.xml (10 players with full planets) and saves it, fsync included (arg 1)
// or not (arg 0); StartFromSave rebuilds a level from its 22 lines, checks it against the level
// catalogue and takes the planet's puzzle pictures.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "LargeSave.h"
#include "platform/hge.h"
#include "platform/hgeResourceManager.h"
#include "profiles/UserStore.h"
#include "puzzle/PuzzleGame.h"
#include "puzzle/PuzzleScreen.h"

namespace {

class Session {
 public:
  Session() : hge(hgeCreate(HGE_VERSION)) {
    char pattern[] = "/tmp/morpa-suspend-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    folder = made ? made : "/tmp";
    LaunchOptions o;
    o.headless = true;
    o.haveSeed = true;
    o.seed = 7;
    o.dataDir = MORPA_GAME_DIR;
    o.saveDir = folder;
    o.logFile = folder + "/log.txt";
    hge->System_Configure(o);
    hge->System_Initiate();
    res = std::make_unique<hgeResourceManager>("res/grass_puzzle.res");
    game = std::make_unique<PuzzleGame>(hge, nullptr);
    game->StartLevel(res.get(), 12);
  }
  ~Session() {
    game.reset();
    res.reset();
    hge->System_Shutdown();
    hge->Release();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // Ten players, each with three planets of 50 objects and 10 creatures and a suspended level.
  void FillSaveFile(UserStore& store) {
    store.Open();
    for (int u = 0; u < 10; ++u) {
      bench_support::AddFurnishedPlayer(store, u);
      SuspendLevel(*game, store);
    }
  }

  HGE* hge;
  std::string folder;
  std::unique_ptr<hgeResourceManager> res;
  std::unique_ptr<PuzzleGame> game;
};

void BM_SuspendIntoLargeSaveFile(benchmark::State& state) {
  Session session;
  UserStore store;
  session.FillSaveFile(store);
  store.SetSyncToDisk(state.range(0) != 0);
  for (auto _ : state) {
    if (!SuspendLevel(*session.game, store)) state.SkipWithError("nothing was suspended");
  }
  state.counters["file_kB"] =
      static_cast<double>(std::filesystem::file_size(store.Path())) / 1024.0;
}
BENCHMARK(BM_SuspendIntoLargeSaveFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The puzzle's own part of it: the record's attributes and its 22 lines, without the save.
void BM_KeepLevelInLargeSaveFile(benchmark::State& state) {
  Session session;
  UserStore store;
  session.FillSaveFile(store);
  for (auto _ : state) {
    if (!KeepLevel(*session.game, store.Profile())) state.SkipWithError("nothing was kept");
  }
}
BENCHMARK(BM_KeepLevelInLargeSaveFile)->Unit(benchmark::kMicrosecond);

void BM_StartFromSave(benchmark::State& state) {
  Session session;
  SavedPuzzleState kept = session.game->Suspended();
  PuzzleGame other(session.hge, nullptr);
  for (auto _ : state) {
    if (!other.StartFromSave(session.res.get(), kept)) state.SkipWithError("restore refused");
  }
}
BENCHMARK(BM_StartFromSave)->Unit(benchmark::kMillisecond);

// The same without the resource part, to see what the check against the catalogue costs.
void BM_DecodeAndRestoreBoard(benchmark::State& state) {
  Session session;
  std::vector<std::string> lines = session.game->EncodeBoard();
  for (auto _ : state) {
    if (!session.game->RestoreBoard(lines)) state.SkipWithError("restore refused");
  }
}
BENCHMARK(BM_DecodeAndRestoreBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
