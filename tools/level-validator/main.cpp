// SPDX-License-Identifier: GPL-3.0-or-later
// level-validator: plays every level of a level catalogue headlessly with a bot and reports for
// each whether it was won, with the time and score it took and the shuffles the board needed.
// Exits with 1 when a level cannot be won (or read), 2 on a usage error.
//
//   level-validator [--seed N] [--data GAME-FOLDER] [--levels FILE] [--level N[-M]]
//                   [--res SCRIPT] [--log FILE] [--draw] [--play]
//
// With --play it opens a window instead and lets a person play the level with the mouse.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/hge.h"
#include "platform/hgeResourceManager.h"
#include "puzzle/LevelCatalogue.h"
#include "puzzle/PuzzleGame.h"
#include "tools/level-validator/LevelBot.h"

#ifndef MORPA_GAME_DIR
// Fallback for a build that names no game folder: the current directory, to which main adds the
// slash before joining paths.
#define MORPA_GAME_DIR "."
#endif

namespace {

void Usage(FILE* out) {
  std::fprintf(
      out,
      "usage: level-validator [--seed N] [--data GAME-FOLDER] [--levels FILE] [--level N[-M]]\n"
      "                       [--res SCRIPT] [--log FILE] [--draw]\n"
      "  --data    the game folder (default %s)\n"
      "  --levels  a level catalogue to check instead of the game folder's\n"
      "            res/xml_data/levels.xml\n"
      "  --level   only this level number (0 plays the catalogue's default level), or the\n"
      "            levels N to M, played one after another as the game plays them\n"
      "  --seed    random seed; each level is played with seed + its number (default 1)\n"
      "  --res     the puzzle resource script (default res/grass_puzzle.res of the game\n"
      "            folder; without one the bot gets bare meters to click)\n"
      "  --log     the engine's log file (default: a temporary one, kept and named\n"
      "            when a level fails)\n"
      "  --draw    draw every frame through the engine as the game does (slower; the\n"
      "            play and the results are the same without)\n",
      MORPA_GAME_DIR);
}

// Takes the whole text as one decimal number: null, empty text and leftover characters fail, so
// "12x" is refused at the x. The value may be overwritten even on failure, and a number too big
// for long long is clamped without an error, so a caller that needs a range checks it as --seed
// does.
bool ParseInt(const char* text, long long& value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  value = std::strtoll(text, &end, 10);
  return *end == '\0';
}

// Meter pictures for a bot without the game's puzzle script: the meters take their size from
// their fill picture, and a meter of no size cannot be clicked.
std::string WriteMeterScript(const std::string& folder) {
  // The pixel count has to match the 40 by 440 size given to SavePng.
  std::vector<uint32_t> pixels(40 * 440, 0xFF808080u);
  std::string png = folder + "/meter.png";
  if (!image::SavePng(png, 40, 440, pixels)) return "";
  std::string script = folder + "/meters.res";
  FILE* f = std::fopen(script.c_str(), "w");
  if (!f) return "";
  // The fire and the light meter have three parts each, and all six names can share the one
  // picture because the bot needs a size to click, not a look.
  for (const char* name : {"texSliderFireT", "texSliderFireS", "texSliderFireB", "texSliderLightT",
                           "texSliderLightS", "texSliderLightB"})
    std::fprintf(f, "texture %s file=\"%s\"\n", name, png.c_str());
  std::fclose(f);
  return script;
}

// --- playing by hand --------------------------------------------------------------------------

HGE* g_hge = nullptr;
// The engine's callbacks take no arguments, so the game reaches them through these globals. main
// sets them before System_Start and clears this one before the game goes out of scope.
PuzzleGame* g_game = nullptr;
// Still Playing after the loop when the player left early; main then prints "left" and exits with
// 1.
LevelResult g_result = LevelResult::Playing;

// Returning true ends the engine's loop. Escape is tested before the update, so leaving that way
// keeps the Playing result of the frame before.
bool PlayFrame() {
  if (g_hge->Input_KeyDown(HGEK_ESCAPE)) return true;
  g_result = g_game->Update(g_hge->Timer_GetDelta());
  return g_result != LevelResult::Playing;
}

// The background is opaque and has to come before the game, or it would cover the board. Ending
// the loop is PlayFrame's job, so this returns false.
bool PlayRender() {
  g_hge->Gfx_BeginScene();
  DrawBackground(g_hge);
  g_game->Render(g_hge->Timer_GetDelta());
  g_hge->Gfx_EndScene();
  return false;
}

const char* ResultWord(LevelResult result) {
  switch (result) {
    case LevelResult::Won:
      return "won";
    case LevelResult::Lost:
      return "LOST (time ran out)";
    case LevelResult::Playing:
      break;
  }
  // Reached for Playing: in a bot run, the level hit the time cap of PlayLevel without being won
  // or lost.
  return "NOT FINISHED";
}

}  // namespace

int main(int argc, char** argv) {
  std::string data = MORPA_GAME_DIR, levels, res, log;
  long long seed = 1, only = -1, last = -1;
  bool haveOnly = false, play = false, draw = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Steps i past the value, so the loop does not read it as an option of its own. At the end of
    // the arguments it prints the message and returns null, which makes the callers exit with 2.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "level-validator: %s needs a value\n", name);
        return nullptr;
      }
      return argv[++i];
    };
    const char* v = nullptr;
    if (a == "--help" || a == "-h") {
      Usage(stdout);
      return 0;
    } else if (a == "--play") {
      play = true;
    } else if (a == "--draw") {
      draw = true;
    } else if (a == "--data") {
      if (!(v = value("--data"))) return 2;
      data = v;
    } else if (a == "--levels") {
      if (!(v = value("--levels"))) return 2;
      levels = v;
    } else if (a == "--res") {
      if (!(v = value("--res"))) return 2;
      res = v;
    } else if (a == "--log") {
      if (!(v = value("--log"))) return 2;
      log = v;
    } else if (a == "--seed") {
      // The seed is parsed in 64 bits so that numbers outside 32 bits can be seen and refused
      // here, before the cast to uint32_t would cut them.
      if (!(v = value("--seed")) || !ParseInt(v, seed) || seed < 0 || seed > 0xFFFFFFFFll) {
        std::fprintf(stderr, "level-validator: --seed needs a whole number 0..4294967295\n");
        return 2;
      }
    } else if (a == "--level") {
      v = value("--level");
      std::string text = v ? v : "";
      // The search starts at the second character, so a leading minus counts as a sign and not as
      // a range. "3-7" splits into 3 and 7, while "7-3" is refused because the last level may not
      // come before the first.
      size_t dash = text.find('-', 1);
      bool ok = v && (dash == std::string::npos
                          ? ParseInt(v, only)
                          : ParseInt(text.substr(0, dash).c_str(), only) &&
                                ParseInt(text.substr(dash + 1).c_str(), last) && last >= only);
      if (!ok) {
        std::fprintf(stderr, "level-validator: --level needs a whole number or a range N-M\n");
        return 2;
      }
      // A single level becomes a range of one, so the bot's loop needs no case for it.
      if (dash == std::string::npos) last = only;
      haveOnly = true;
    } else {
      std::fprintf(stderr, "level-validator: unknown argument '%s'\n", a.c_str());
      Usage(stderr);
      return 2;
    }
  }
  // Paths are made by plain joining, hence the slash. An empty folder stays empty, which keeps the
  // paths relative to the current directory instead of the root.
  if (!data.empty() && data.back() != '/') data += '/';
  if (levels.empty()) levels = data + kLevelsFile;

  int count = 0, defaultLevel = 0;
  // Read before the engine is created, so a bad catalogue path ends the run with nothing to shut
  // down.
  if (!ReadLevelOptions(levels, count, defaultLevel)) {
    std::fprintf(stderr, "level-validator: cannot read the level catalogue %s\n", levels.c_str());
    return 1;
  }

  // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char tmpPattern[] = "/tmp/level-validator-XXXXXX";
  const char* tmp = mkdtemp(tmpPattern);
  std::string tmpDir = tmp ? tmp : "/tmp";

  HGE* hge = hgeCreate(HGE_VERSION);
  LaunchOptions options;
  options.headless = !play;
  options.windowMode = play ? 1 : 0;
  options.haveSeed = true;
  // A level played by hand gets the seed as given; the bot run seeds again before each level.
  options.seed = static_cast<uint32_t>(seed);
  options.dataDir = data;
  options.logFile = log.empty() ? tmpDir + "/level-validator.log" : log;
  options.snapshotDir = tmpDir;
  if (play) {
    hge->System_SetState(HGE_TITLE, "Morpa level validator");
    hge->System_SetState(HGE_HIDEMOUSE, false);
  }
  if (!hge->System_Configure(options) || !hge->System_Initiate()) {
    std::fprintf(stderr, "level-validator: the engine did not start: %s\n",
                 hge->System_GetErrorMessage());
    hge->Release();
    return 1;
  }

  std::unique_ptr<hgeResourceManager> resources;
  std::string script = res;
  // The test needs the full path, but the script is named relative to the game folder, which the
  // engine got as dataDir.
  if (script.empty() && files::IsFile(data + "res/grass_puzzle.res"))
    script = "res/grass_puzzle.res";
  if (script.empty()) script = WriteMeterScript(tmpDir);
  resources = std::make_unique<hgeResourceManager>(script.empty() ? nullptr : script.c_str());

  if (play) {
    // By hand one level is played: the first of a range, or 0 when none was asked for.
    int level = haveOnly ? static_cast<int>(only) : 0;
    {
      // The inner scope destroys the game before the resources it was started with are released
      // and the engine is shut down.
      PuzzleGame game(hge, nullptr);
      game.SetLevelsPath(levels);
      game.StartLevel(resources.get(), level);
      g_hge = hge;
      g_game = &game;
      hge->System_SetState(HGE_FRAMEFUNC, PlayFrame);
      hge->System_SetState(HGE_RENDERFUNC, PlayRender);
      hge->System_Start();
      std::printf("level %d: %s after %.1f s, score %d\n", level,
                  g_result == LevelResult::Playing ? "left" : ResultWord(g_result),
                  game.Board().Elapsed(), game.Board().Score());
      g_game = nullptr;
    }
    resources.reset();
    hge->System_Shutdown();
    hge->Release();
    if (log.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(tmpDir, ec);
    }
    return g_result == LevelResult::Won ? 0 : 1;
  }

  std::printf("level-validator: %s, %d levels (level 0 plays Level_%d), seed %lld\n",
              levels.c_str(), count, defaultLevel, seed);
  std::vector<int> numbers;
  if (haveOnly) {
    // The second condition bounds the list at 100001 numbers, however wide the range given.
    for (long long n = only; n <= last && n <= only + 100000; ++n)
      numbers.push_back(static_cast<int>(n));
  } else {
    for (int n = 0; n < count; ++n) numbers.push_back(n);
  }

  int failed = 0;
  auto start = std::chrono::steady_clock::now();
  {
    PuzzleGame game(hge, nullptr);
    game.SetLevelsPath(levels);
    for (int n : numbers) {
      // Seeding per level makes its random numbers independent of the levels played before it:
      // with seed 1, level 5 gets 6 whether it runs alone or in the full list. A sum past
      // 4294967295 wraps round to 0.
      hge->Random_Seed(static_cast<uint32_t>(seed + n));
      LevelOutcome out = PlayLevel(hge, game, resources.get(), n, 3600.0f, draw);
      int played = n == 0 ? defaultLevel : n;
      if (!out.levelRead) {
        std::printf("level %d: CANNOT BE READ (see the log)\n", n);
        failed++;
        continue;
      }
      // The name in brackets appears when level 0 stands for another one, as in "level 0
      // (Level_3)". Its temporary string lives until the end of this call, so the c_str pointer
      // must not be stored outside it.
      std::printf(
          "level %d%s: %s after %.1f s of %.0f s, score %d, shuffles %d, swaps %d, fire %d, "
          "light %d\n",
          n, played != n ? (" (Level_" + std::to_string(played) + ")").c_str() : "",
          ResultWord(out.result), out.timeUsed, out.timeLimit, out.score, out.shuffles, out.swaps,
          out.fireShots, out.lightRuns);
      // Shows the progress at once even when the output goes to a pipe or a file, where it would
      // otherwise be buffered in blocks.
      std::fflush(stdout);
      // A level that ran into the time cap counts as failed, like a lost one.
      if (out.result != LevelResult::Won) failed++;
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Hundredths: the speed script divides the simulated time by this.
  std::printf("level-validator: %zu levels, %d failed, %.2f s\n", numbers.size(), failed, seconds);

  resources.reset();
  hge->System_Shutdown();
  hge->Release();
  if (log.empty() && !failed) {
    std::error_code ec;
    std::filesystem::remove_all(tmpDir, ec);
  } else if (log.empty()) {
    std::printf("level-validator: the engine's log is %s\n", options.logFile.c_str());
  }
  return failed ? 1 : 0;
}
