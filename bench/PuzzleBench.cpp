// SPDX-License-Identifier: GPL-3.0-or-later
// The match-three core's costs: one frame of a busy board, a level start with its catalogue read,
// and a bot playing a whole 85-level catalogue as the level validator does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/hge.h"
#include "platform/hgeResourceManager.h"
#include "puzzle/PuzzleGame.h"
#include "tools/level-validator/LevelBot.h"

namespace {

constexpr int kLevels = 85;

// A catalogue of 85 levels that grow harder: more tiles, then locks, then holes.
std::string MakeCatalogue() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Levels>\n";
  xml += "  <Options Count=\"" + std::to_string(kLevels) + "\" Default=\"0\"/>\n";
  for (int n = 0; n < kLevels; ++n) {
    std::vector<std::string> rows(kBoardRows, std::string(kBoardCols, '0'));
    rows[0] = std::string(kBoardCols, 'G');
    uint32_t seed = 12345u + 977u * n;
    auto next = [&seed](int range) {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    auto place = [&](int count, const char* codes) {
      for (int i = 0; i < count; ++i) {
        int r = 2 + next(kBoardRows - 2), c = next(kBoardCols);
        rows[r][c] = codes[next(static_cast<int>(std::char_traits<char>::length(codes)))];
      }
    };
    place(4 + n / 2, n < 30 ? "3" : "36");
    if (n >= 10) place(n / 6, n < 40 ? "1" : "1245");
    if (n >= 20) place(n / 12, "E");
    xml += "  <Level_" + std::to_string(n) + " Time=\"" + std::to_string(150 + n) + "\">\n";
    for (const std::string& row : rows) xml += "    <Row>" + row + "</Row>\n";
    xml += "  </Level_" + std::to_string(n) + ">\n";
  }
  return xml + "</Levels>\n";
}

void Write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

void Png(const std::string& path, int w, int h, uint32_t argb) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  image::SavePng(path, w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb));
}

// A game folder with the catalogue, a puzzle script with every picture and effect the game asks
// for, and a headless engine on it.
class Bench {
 public:
  enum Art { NoEffects, BenchArt, GameArt };
  // GameArt: the game folder itself, its catalogue and the grass planet's puzzle script.
  explicit Bench(Art art = BenchArt) {
    bool particles = art != NoEffects;
    char pattern[] = "/tmp/morpa-puzzle-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    dir = made ? made : "/tmp";
    Write(dir + "/res/xml_data/levels.xml", MakeCatalogue());
    std::string script;
    const char* textures[] = {
        "texChip0",       "texChip1",        "texChip2",        "texChip3",       "texChip4",
        "texChip5",       "texLevel",        "texBang",         "texSliderFireT", "texSliderFireS",
        "texSliderFireB", "texSliderLightT", "texSliderLightS", "texSliderLightB"};
    for (const char* name : textures) {
      bool meter = std::string(name).rfind("texSlider", 0) == 0;
      std::string file = std::string("res/puzzle/") + name + ".png";
      Png(dir + "/" + file, meter ? 40 : 400, meter ? 440 : 40, 0xFF8090A0);
      script += std::string("texture ") + name + " file=" + file + "\n";
    }
    Png(dir + "/res/puzzle/spark.png", 16, 16, 0xFFFFFFFF);
    Png(dir + "/res/gui/buttons/arrowVertical.png", 400, 80, 0xFFFFFF00);
    Png(dir + "/res/gui/buttons/arrowHorizontal.png", 800, 40, 0xFFFFFF00);
    script += "sprite sprAddSliderLight texture=res/puzzle/spark.png rect=0,0,16,16\n";
    script += "sprite sprPsi texture=res/puzzle/spark.png rect=0,0,16,16 hotspot=8,8\n";
    for (const char* psi :
         {"psiDelete", "psiBonusOneCursor", "psiBonusOneDelete", "psiBonusTwoCursor",
          "psiBonusTwoDelete", "psiBonusTwoMove", "psiScore1", "psiScore2", "psiScore3"})
      if (particles)
        script += std::string("particle ") + psi +
                  " sprite=sprPsi emission=40 lifetime=0.5 life=0.3,0.8 speed=20,80 spread=360deg "
                  "size=1,0.2\n";
    Write(dir + "/res/bench_puzzle.res", script);

    hge = hgeCreate(HGE_VERSION);
    LaunchOptions o;
    o.headless = true;
    o.haveSeed = true;
    o.seed = 1;
    o.dataDir = art == GameArt ? std::string(MORPA_GAME_DIR) : dir;
    o.logFile = dir + "/log.txt";
    hge->System_Configure(o);
    hge->System_Initiate();
    res = new hgeResourceManager(art == GameArt ? "res/grass_puzzle.res" : "res/bench_puzzle.res");
    res->Precache();
    game = new PuzzleGame(hge, nullptr);
  }
  ~Bench() {
    delete game;
    delete res;
    hge->System_Shutdown();
    hge->Release();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void Frame(float dt) {
    game->Update(dt);
    hge->Gfx_BeginScene();
    DrawBackground(hge);
    game->Render(dt);
    hge->Gfx_EndScene();
  }

  std::string dir;
  HGE* hge;
  hgeResourceManager* res;
  PuzzleGame* game;
};

// A full board kept in a cascade: every third of a second a large blast takes 25 chips, so
// chips vanish, fall and are generated all the time, and some 100 effects are alive. Argument
// 0: the rules only (the pictures' state machines run without drawing, the effects are
// updated); 1: update and drawing without particle effects; 2: with the removal and score
// effects of every chip (the script's effects decide their cost); 3: as 2 with the game's own
// pictures and effects (the grass planet's puzzle script of the game folder).
void BM_FrameDuringCascade(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  Bench b(mode == 1 ? Bench::NoEffects : mode == 3 ? Bench::GameArt : Bench::BenchArt);
  if (mode != 1 && !b.res->GetParticleSystem("psiDelete")) {
    state.SkipWithError("no puzzle script with effects (is the game folder built?)");
    return;
  }
  const float dt = 1.0f / 60.0f;
  b.game->StartLevel(b.res, 1);
  b.game->Board().SetTimeLeft(1e9f);
  for (int i = 0; i < 120; ++i) b.Frame(dt);
  long frame = 0;
  double effects = 0;
  for (auto _ : state) {
    if (frame % 20 == 0) {
      CellPos centre{3 + static_cast<int>(frame / 20 % 11), 3 + static_cast<int>(frame / 20 % 5)};
      b.game->Board().ApplyBlast(4, centre);
    }
    if (mode == 0) {
      b.game->Update(dt);
      b.game->Board().AdvancePictures(dt);
    } else {
      b.Frame(dt);
    }
    effects += b.game->EffectCount();
    ++frame;
  }
  // Reading the scene's quads puts a list together: done once, outside the timing.
  state.counters["quads_last_frame"] =
      mode == 0 ? 0.0 : static_cast<double>(b.hge->Debug_SceneQuads().size());
  state.counters["effects"] = effects / static_cast<double>(frame);
}
BENCHMARK(BM_FrameDuringCascade)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// A level start: resources, the catalogue read and parsed from its file, the first fill.
void BM_StartLevel(benchmark::State& state) {
  Bench b;
  int n = 0;
  for (auto _ : state) {
    b.game->StartLevel(b.res, n % kLevels);
    ++n;
  }
}
BENCHMARK(BM_StartLevel)->Unit(benchmark::kMillisecond);

// What the validator does for a whole catalogue: the bot plays every level to its end.
void BM_BotPlaysAllLevels(benchmark::State& state) {
  Bench b;
  int won = 0;
  double gameSeconds = 0;
  for (auto _ : state) {
    won = 0;
    gameSeconds = 0;
    for (int n = 0; n < kLevels; ++n) {
      b.hge->Random_Seed(1u + static_cast<uint32_t>(n));
      LevelOutcome out = PlayLevel(b.hge, *b.game, b.res, n);
      won += out.result == LevelResult::Won;
      gameSeconds += out.timeUsed;
    }
  }
  state.counters["won"] = won;
  state.counters["game_seconds"] = gameSeconds;
}
BENCHMARK(BM_BotPlaysAllLevels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
