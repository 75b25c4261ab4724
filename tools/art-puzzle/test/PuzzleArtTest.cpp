// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the match-three art: the generator's files and determinism, every name the puzzle
// asks for in each planet's script with the geometry the game relies on, the frame contents the
// game's animation tables depend on, and the particle systems as the game drives them. One test
// draws a whole board with the engine and keeps the snapshot for a look.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/hge.h"
#include "platform/hgeAnimation.h"
#include "platform/hgeFont.h"
#include "platform/hgeParticleSystem.h"
#include "platform/hgeResourceManager.h"
#include "platform/hgeSprite.h"
#include "tools/art-puzzle/PuzzleArt.h"
#include "tools/test-support/PngRead.h"

namespace fs = std::filesystem;
using puzzleart::Planet;

namespace {

const std::string kGameDir = MORPA_GAME_DIR;

std::string Slurp(const std::string& path) {
  return files::ReadAll(path).value_or("");
}

std::string FreshDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() /
                 ("morpa-art-puzzle-" + name + "-" + std::to_string(static_cast<long>(getpid())));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

int RunCommand(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ScriptOf(Planet planet) {
  return std::string("res/") + puzzleart::PlanetName(planet) + "_puzzle.res";
}

std::string PlanetParamName(const testing::TestParamInfo<Planet>& info) {
  return puzzleart::PlanetName(info.param);
}

using testsupport::Png;

std::string Picture(Planet planet, const std::string& name) {
  return kGameDir + "/res/puzzle/" + puzzleart::PlanetName(planet) + "/" + name;
}

// ------------------------------------------------------------------------------- generator

TEST(PuzzleArtGenerator, WritesItsWholeListTheSameBytesEachRun) {
  const std::string a = FreshDir("a"), b = FreshDir("b");
  const std::string fonts = kGameDir + "/fonts";
  ASSERT_EQ(RunCommand(std::string(MORPA_ART_PUZZLE_EXE) + " " + a + " " + fonts), 0);
  ASSERT_EQ(RunCommand(std::string(MORPA_ART_PUZZLE_EXE) + " " + b + " " + fonts), 0);

  // The build's list of outputs and the generator's must agree, or the build would not know
  // when to draw again.
  std::set<std::string> expected(puzzleart::PuzzleFiles().begin(), puzzleart::PuzzleFiles().end());
  std::set<std::string> fromBuild;
  std::stringstream list(MORPA_ART_PUZZLE_FILES);
  for (std::string item; std::getline(list, item, ',');) fromBuild.insert(item);
  EXPECT_EQ(fromBuild, expected);

  // The other languages' pictures lie under res/lang/CODE/ at a listed picture's place.
  std::set<std::string> written, translated;
  for (const auto& entry : fs::recursive_directory_iterator(a)) {
    if (!entry.is_regular_file()) continue;
    std::string rel = fs::relative(entry.path(), a).string();
    (rel.rfind("res/lang/", 0) == 0 ? translated : written).insert(rel);
  }
  EXPECT_EQ(written, expected);
  EXPECT_FALSE(translated.empty());
  for (const std::string& file : translated) {
    std::string under = file.substr(file.find('/', std::string("res/lang/").size()) + 1);
    EXPECT_TRUE(expected.count("res/" + under)) << file;
  }
  written.insert(translated.begin(), translated.end());
  for (const std::string& file : written) {
    EXPECT_EQ(Slurp(a + "/" + file), Slurp(b + "/" + file)) << file;
  }
  fs::remove_all(a);
  fs::remove_all(b);
}

TEST(PuzzleArtGenerator, StopsWithAnErrorWhenTheFontsAreMissing) {
  const std::string out = FreshDir("nofonts");
  EXPECT_NE(
      RunCommand(std::string(MORPA_ART_PUZZLE_EXE) + " " + out + " " + out + "/none 2>/dev/null"),
      0);
  EXPECT_NE(RunCommand(std::string(MORPA_ART_PUZZLE_EXE) + " 2>/dev/null"), 0);
  fs::remove_all(out);
}

// ------------------------------------------------------------------------------- scripts

class EngineTest : public testing::Test {
 protected:
  void SetUp() override {
    logDir = FreshDir("log");
    hge = hgeCreate(HGE_VERSION);
    LaunchOptions o;
    o.headless = true;
    o.haveSeed = true;
    o.seed = 11;
    o.dataDir = kGameDir;
    o.logFile = logDir + "/engine.log";
    o.snapshotDir = logDir;
    hge->System_Configure(o);
    ASSERT_TRUE(hge->System_Initiate());
  }
  void TearDown() override {
    res.reset();
    hge->System_Shutdown();
    hge->Release();
    fs::remove_all(logDir);
  }
  // Loads and precaches the script; the log must not grow while it does.
  void Load(const std::string& script) {
    const size_t before = hge->Debug_LogLines().size();
    res = std::make_unique<hgeResourceManager>(script.c_str());
    ASSERT_TRUE(res->IsScriptValid()) << script;
    ASSERT_TRUE(res->Precache()) << script;
    std::vector<std::string> lines(hge->Debug_LogLines().begin() + before,
                                   hge->Debug_LogLines().end());
    EXPECT_TRUE(lines.empty()) << script << ": " << (lines.empty() ? "" : lines.front());
  }
  int Width(HTEXTURE t) const { return hge->Texture_GetWidth(t, true); }
  int Height(HTEXTURE t) const { return hge->Texture_GetHeight(t, true); }

  HGE* hge = nullptr;
  std::string logDir;
  std::unique_ptr<hgeResourceManager> res;
};

class PuzzleScriptTest : public EngineTest, public testing::WithParamInterface<Planet> {};

TEST_P(PuzzleScriptTest, DeclaresEveryNameThePuzzleAsksForWithItsGeometry) {
  Load(ScriptOf(GetParam()));
  const std::vector<std::string> names = res->GetNames();
  auto declared = [&](const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
  };
  // Textures: the size the game's animations, buttons and meters are cut from.
  struct Texture {
    const char* name;
    int width, height;
  };
  const Texture textures[] = {
      {"texTimer", 945, 560},       {"texButtonSubMenu", 420, 45}, {"texButtonToPlanet", 420, 45},
      {"texChip0", 1600, 40},       {"texChip1", 1600, 40},        {"texChip2", 1600, 40},
      {"texChip3", 1600, 40},       {"texChip4", 1600, 40},        {"texChip5", 1600, 40},
      {"texLevel", 1200, 40},       {"texBang", 840, 1120},        {"texSliderFireS", 40, 440},
      {"texSliderFireT", 40, 440},  {"texSliderFireB", 40, 440},   {"texSliderLightS", 40, 440},
      {"texSliderLightT", 40, 440}, {"texSliderLightB", 40, 440},
  };
  for (const Texture& t : textures) {
    SCOPED_TRACE(t.name);
    // Declared, not merely loadable as a file name.
    EXPECT_TRUE(declared(t.name));
    HTEXTURE tex = res->GetTexture(t.name);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(Width(tex), t.width);
    EXPECT_EQ(Height(tex), t.height);
    // The meters take their size from the device size of the fill.
    EXPECT_EQ(hge->Texture_GetWidth(tex, false), t.width);
  }
  struct Sprite {
    const char* name;
    float width, height;
  };
  for (const Sprite& s : {Sprite{"sprBackground", 800, 600}, Sprite{"sprScore", 276, 44},
                          Sprite{"sprAddSliderLight", 56, 56}}) {
    SCOPED_TRACE(s.name);
    hgeSprite* sprite = res->GetSprite(s.name);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetWidth(), s.width);
    EXPECT_EQ(sprite->GetHeight(), s.height);
    EXPECT_NE(sprite->GetTexture(), 0u);
  }
  // The scene is never cleared: the background must cover the window.
  hgeSprite* background = res->GetSprite("sprBackground");
  EXPECT_TRUE(hge->Texture_IsOpaque(background->GetTexture()));
  EXPECT_EQ(Width(background->GetTexture()), 800);
  EXPECT_EQ(Height(background->GetTexture()), 600);

  hgeFont* timer = res->GetFont("fntTimer");
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->IsValid());

  for (const char* name :
       {"psiDelete", "psiBonusOneCursor", "psiBonusOneDelete", "psiBonusTwoCursor",
        "psiBonusTwoDelete", "psiBonusTwoMove", "psiScore1", "psiScore2", "psiScore3"}) {
    SCOPED_TRACE(name);
    hgeParticleSystem* ps = res->GetParticleSystem(name);
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(ps->info.sprite, nullptr);
    EXPECT_NE(ps->info.sprite->GetTexture(), 0u);
    EXPECT_GT(ps->info.nEmission, 0);
    EXPECT_GT(ps->info.fParticleLifeMax, 0);
  }
}

TEST_P(PuzzleScriptTest, EveryFileItNamesIsInTheGameFolder) {
  std::istringstream text(Slurp(kGameDir + "/" + ScriptOf(GetParam())));
  int files = 0;
  for (std::string word; text >> word;) {
    if (word.rfind("file=", 0) != 0) continue;
    ++files;
    EXPECT_TRUE(fs::is_regular_file(kGameDir + "/" + word.substr(5))) << word;
  }
  EXPECT_GT(files, 20);
}

INSTANTIATE_TEST_SUITE_P(Planets, PuzzleScriptTest, testing::ValuesIn(puzzleart::kPlanets),
                         PlanetParamName);

// ------------------------------------------------------------------------------- frames

class PuzzlePictureTest : public testing::TestWithParam<Planet> {};

TEST_P(PuzzlePictureTest, ChipKindsDifferInShapeNotOnlyInColour) {
  // Silhouettes of the still frames: a player who cannot tell the hues apart still must.
  std::vector<std::vector<bool>> masks;
  for (int k = 0; k < 6; ++k) {
    Png png(Picture(GetParam(), "chip" + std::to_string(k) + ".png"));
    ASSERT_TRUE(png.Loaded());
    std::vector<bool> mask;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) mask.push_back(png.Alpha(x, y) > 160);
    masks.push_back(mask);
  }
  for (int a = 0; a < 6; ++a) {
    for (int b = a + 1; b < 6; ++b) {
      int both = 0, either = 0;
      for (size_t i = 0; i < masks[a].size(); ++i) {
        both += masks[a][i] && masks[b][i];
        either += masks[a][i] || masks[b][i];
      }
      EXPECT_LT(static_cast<double>(both) / either, 0.85) << "kinds " << a << " and " << b;
    }
  }
}

// Mean colour (0..1 each, straight, not premultiplied) of the pixels of a frame that are at
// least this opaque.
struct Mean {
  double r = 0, g = 0, b = 0;
};
Mean MeanColour(const Png& png, int x0, int y0, int w, int h, int minAlpha) {
  Mean m;
  int n = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      uint32_t p = png.Pixel(x, y);
      int a = p >> 24;
      if (a < minAlpha) continue;
      m.r += ((p >> 16) & 0xFF) / static_cast<double>(a);
      m.g += ((p >> 8) & 0xFF) / static_cast<double>(a);
      m.b += (p & 0xFF) / static_cast<double>(a);
      ++n;
    }
  }
  if (n > 0) m = {m.r / n, m.g / n, m.b / n};
  return m;
}

// CIELAB under D65, where distances follow how different two colours look.
struct Lab {
  double l, a, b;
};
Lab ToLab(const Mean& c) {
  auto linear = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  double r = linear(c.r), g = linear(c.g), bl = linear(c.b);
  double x = (0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047;
  double y = 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  double z = (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883;
  auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
// The CIE 1976 colour difference: about 2 is just noticeable, above 25 the colours are plainly
// different ones.
double DeltaE(const Mean& p, const Mean& q) {
  Lab a = ToLab(p), b = ToLab(q);
  return std::sqrt((a.l - b.l) * (a.l - b.l) + (a.a - b.a) * (a.a - b.a) +
                   (a.b - b.b) * (a.b - b.b));
}

TEST_P(PuzzlePictureTest, EveryChipStandsOutOnEveryTile) {
  // Chips of six hues sit on a pale ground and on tiles of the planet's own colours. What makes
  // a chip stand out there is mostly hue, so the measure is the colour difference of the mean
  // colours (a luminance ratio alone would call an orange chip on a turquoise tile invisible).
  constexpr double kPlainlyDifferent = 25;
  Png level(Picture(GetParam(), "level.png"));
  ASSERT_TRUE(level.Loaded());
  const char* floors[] = {"the ground", "one tile layer", "two tile layers"};
  for (int k = 0; k < 6; ++k) {
    Png chip(Picture(GetParam(), "chip" + std::to_string(k) + ".png"));
    ASSERT_TRUE(chip.Loaded());
    Mean body = MeanColour(chip, 0, 0, 40, 40, 250);
    for (int f = 0; f < 3; ++f) {
      Mean floor = MeanColour(level, (20 + f) * 40, 0, 40, 40, 250);
      EXPECT_GE(DeltaE(body, floor), kPlainlyDifferent) << "chip " << k << " on " << floors[f];
    }
  }
}

TEST_P(PuzzlePictureTest, ChipSheetsLoopWithoutASeam) {
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE("chip " + std::to_string(k));
    Png png(Picture(GetParam(), "chip" + std::to_string(k) + ".png"));
    ASSERT_TRUE(png.Loaded());
    auto diff = [&](int a, int b) { return png.FrameDifference(a * 40, 0, b * 40, 0, 40, 40); };
    // Corners stay clear: chips sit on the cell ground.
    EXPECT_EQ(png.Alpha(0, 0), 0);
    EXPECT_EQ(png.Alpha(39, 0), 0);
    // The selection loop (1..20) closes on itself, the shine (21..39) runs into the still
    // frame 0 at its end, and both visibly move in between.
    EXPECT_LT(diff(20, 1), 1.0);
    EXPECT_LT(diff(39, 0), 4.0);
    EXPECT_LT(diff(21, 0), 4.0);
    EXPECT_GT(diff(10, 1), 6.0);
    EXPECT_GT(diff(30, 0), 3.0);
  }
}

TEST_P(PuzzlePictureTest, LevelSheetMatchesTheCellStates) {
  Png png(Picture(GetParam(), "level.png"));
  ASSERT_TRUE(png.Loaded());
  auto ink = [&](int frame) { return png.Ink(frame * 40, 0, 40, 40); };
  // Ground and tiles are opaque floors, each looking different.
  for (int frame : {20, 21, 22}) EXPECT_DOUBLE_EQ(ink(frame), 1600.0) << frame;
  EXPECT_GT(png.FrameDifference(800, 0, 840, 0, 40, 40), 10.0);
  EXPECT_GT(png.FrameDifference(840, 0, 880, 0, 40, 40), 10.0);
  // Locks are overlays that leave most of the chip in sight.
  EXPECT_LT(ink(0), 0.6 * 1600);
  EXPECT_GT(ink(0), ink(9) * 1.4);  // two chains, then one
  EXPECT_GT(ink(9), 150.0);
  EXPECT_LT(png.FrameDifference(360, 0, 400, 0, 40, 40), 1.0);  // frame 10 is still lock 1
  EXPECT_LT(ink(19), 0.1 * ink(9));                             // almost gone
  for (int frame = 1; frame <= 19; ++frame) {
    if (frame == 10) continue;
    EXPECT_LT(ink(frame), ink(frame - 1) + 30) << "breaking only loses pieces, frame " << frame;
  }
  for (int frame = 23; frame < 30; ++frame) EXPECT_EQ(ink(frame), 0.0) << frame;
}

TEST_P(PuzzlePictureTest, ClockHandGoesRoundAndLeavesTheMinutesSpotAlone) {
  Png png(Picture(GetParam(), "timer.png"));
  ASSERT_TRUE(png.Loaded());
  auto origin = [](int frame) { return std::pair{(frame % 9) * 105, (frame / 9) * 80}; };
  const auto [x0, y0] = origin(0);
  for (int frame = 1; frame < 60; ++frame) {
    const auto [x, y] = origin(frame);
    const auto [px, py] = origin(frame - 1);
    // The printed minutes (centred at dial x 85, top 50) sit on a badge the hand never crosses.
    EXPECT_EQ(png.FrameDifference(x0 + 71, y0 + 46, x + 71, y + 46, 28, 30), 0.0) << frame;
    EXPECT_GT(png.FrameDifference(px, py, x, y, 105, 80), 0.05) << frame;
  }
  // Frame 0 is a whole minute: the dial's pie is full, half a minute later it is half empty.
  const auto [hx, hy] = origin(30);
  EXPECT_GT(png.FrameDifference(x0, y0, hx, hy, 105, 80), 2.0);
}

TEST_P(PuzzlePictureTest, MeterFrontsAreClearWhereTheFillShows) {
  for (const char* meter : {"fire", "light"}) {
    SCOPED_TRACE(meter);
    Png front(Picture(GetParam(), std::string(meter) + "Front.png"));
    Png fill(Picture(GetParam(), std::string(meter) + "Fill.png"));
    Png back(Picture(GetParam(), std::string(meter) + "Back.png"));
    ASSERT_TRUE(front.Loaded() && fill.Loaded() && back.Loaded());
    for (int y = 60; y < 430; y += 10) {
      EXPECT_LT(front.Alpha(20, y), 40) << y;
      EXPECT_EQ(fill.Alpha(20, y), 255) << y;
      EXPECT_EQ(back.Alpha(20, y), 255) << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Planets, PuzzlePictureTest, testing::ValuesIn(puzzleart::kPlanets),
                         PlanetParamName);

TEST(PuzzleArrows, LookTheSameMirroredAlongTheMove) {
  // One picture serves moves both ways, so it must not point one way.
  struct Sheet {
    const char* file;
    int w, h;
    bool vertical;
  };
  for (const Sheet& s :
       {Sheet{"arrowVertical.png", 40, 80, true}, Sheet{"arrowHorizontal.png", 80, 40, false}}) {
    SCOPED_TRACE(s.file);
    Png png(kGameDir + "/res/gui/buttons/" + s.file);
    ASSERT_TRUE(png.Loaded());
    ASSERT_EQ(png.Width(), s.w * 10);
    ASSERT_EQ(png.Height(), s.h);
    for (int frame = 0; frame < 10; ++frame) {
      double worst = 0;
      for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
          int mx = s.vertical ? x : s.w - 1 - x, my = s.vertical ? s.h - 1 - y : y;
          worst = std::max(
              worst,
              std::abs(png.Alpha(frame * s.w + x, y) - png.Alpha(frame * s.w + mx, my)) / 255.0);
        }
      }
      EXPECT_LT(worst, 0.05) << "frame " << frame;
    }
    EXPECT_GT(png.Ink(0, 0, s.w, s.h), 300.0);
  }
}

// ------------------------------------------------------------------------------- effects

// The settings the game writes over each system when a level starts.
void AsTheGameUsesIt(const std::string& name, hgeParticleSystem* ps) {
  auto blend = [ps](int mode) {
    ps->info.blend = mode;
    ps->info.sprite->SetBlendMode(mode);
  };
  const int additive = BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE;
  if (name == "psiDelete") {
    ps->info.fLifetime = 0.5f;
    ps->info.fParticleLifeMax = 1.25f;
    blend(additive);
  } else if (name == "psiBonusOneCursor" || name == "psiBonusTwoCursor") {
    blend(additive);
    ps->info.fDirection = 1.1666666f;
    ps->info.fSizeStart = name == "psiBonusOneCursor" ? 0.5f : 0.8f;
    ps->info.fSizeEnd = 0;
    ps->info.fGravityMin = ps->info.fGravityMax = 300;
  } else if (name == "psiBonusOneDelete" || name == "psiBonusTwoDelete") {
    ps->info.fLifetime = 0.5f;
    ps->info.fDirection = 0.33333334f;
    blend(additive);
  } else if (name == "psiBonusTwoMove") {
    ps->info.fLifetime = -1;
    ps->info.fParticleLifeMin = 0.5f;
    ps->info.fParticleLifeMax = 1.0f;
    ps->info.nEmission = 200;
  } else {
    blend(BLEND_ALPHABLEND);
    ps->info.sprite->SetColor(0xFFFFFFFF);
    ps->info.fLifetime = 1.0f;
    ps->info.nEmission = 100;
  }
}

class PuzzleEffectTest : public EngineTest, public testing::WithParamInterface<Planet> {
 protected:
  // Middles of the quads a system draws now.
  std::vector<std::pair<float, float>> Draw(hgeParticleSystem& ps) {
    hge->Gfx_BeginScene();
    ps.Render();
    std::vector<std::pair<float, float>> middles;
    for (const hgeQuad& q : hge->Debug_SceneQuads()) {
      middles.push_back({(q.v[0].x + q.v[2].x) / 2, (q.v[0].y + q.v[2].y) / 2});
    }
    hge->Gfx_EndScene();
    return middles;
  }
};

TEST_P(PuzzleEffectTest, CellEffectsCentreOnTheirChipStayNearItAndEnd) {
  Load(ScriptOf(GetParam()));
  // The game spawns these at the top-left corner of the cell (300, 260); the chip's middle is
  // (320, 280).
  struct Case {
    const char* name;
    float reach;  // how far from the chip's middle a particle may be drawn
  };
  for (const Case& c :
       {Case{"psiDelete", 90}, Case{"psiBonusOneDelete", 90}, Case{"psiBonusTwoDelete", 90},
        Case{"psiScore1", 40}, Case{"psiScore2", 40}, Case{"psiScore3", 40}}) {
    SCOPED_TRACE(c.name);
    hgeParticleSystem ps(*res->GetParticleSystem(c.name));
    AsTheGameUsesIt(c.name, &ps);
    ps.FireAt(300, 260);
    for (int i = 0; i < 6; ++i) ps.Update(1 / 60.0f);
    std::vector<std::pair<float, float>> early = Draw(ps);
    ASSERT_FALSE(early.empty());
    float sx = 0, sy = 0;
    for (const auto& [x, y] : early) {
      sx += x;
      sy += y;
    }
    EXPECT_NEAR(sx / early.size(), 320, 8);
    EXPECT_NEAR(sy / early.size(), 280, 8);
    for (int i = 0; i < 30; ++i) ps.Update(1 / 60.0f);
    for (const auto& [x, y] : Draw(ps)) EXPECT_LT(std::hypot(x - 320, y - 280), c.reach);
    // A removal effect is a short burst, never a lasting fountain.
    for (int i = 0; i < 180; ++i) ps.Update(1 / 60.0f);
    EXPECT_EQ(ps.GetParticlesAlive(), 0);
  }
}

TEST_P(PuzzleEffectTest, CursorsAndTrailStayCloseToThePointer) {
  Load(ScriptOf(GetParam()));
  for (const char* name : {"psiBonusOneCursor", "psiBonusTwoCursor", "psiBonusTwoMove"}) {
    SCOPED_TRACE(name);
    hgeParticleSystem ps(*res->GetParticleSystem(name));
    AsTheGameUsesIt(name, &ps);
    ps.FireAt(400, 300);
    for (int i = 0; i < 60; ++i) ps.Update(1 / 60.0f);
    std::vector<std::pair<float, float>> middles = Draw(ps);
    ASSERT_GT(middles.size(), 10u);
    // Endless while armed, but a small, tidy cloud: not a spray over the board.
    EXPECT_LT(ps.GetParticlesAlive(), 250);
    for (const auto& [x, y] : middles) EXPECT_LT(std::hypot(x - 400, y - 300), 110);
  }
}

INSTANTIATE_TEST_SUITE_P(Planets, PuzzleEffectTest, testing::ValuesIn(puzzleart::kPlanets),
                         PlanetParamName);

// ------------------------------------------------------------------------------- a look

// Draws a level in play with everything the puzzle screen shows and keeps the engine's snapshot
// in the build folder (puzzle-preview-<planet>.png) for a person to look at.
class PuzzlePreviewTest : public EngineTest, public testing::WithParamInterface<Planet> {};

TEST_P(PuzzlePreviewTest, DrawsABoardInPlay) {
  Load(ScriptOf(GetParam()));
  auto anim = [&](const char* tex, int frames, float w, float h) {
    return std::make_unique<hgeAnimation>(res->GetTexture(tex), frames, 1.0f, 0, 0, w, h);
  };
  std::unique_ptr<hgeAnimation> chips[6];
  for (int k = 0; k < 6; ++k) chips[k] = anim(("texChip" + std::to_string(k)).c_str(), 40, 40, 40);
  auto level = anim("texLevel", 30, 40, 40);
  auto timer = anim("texTimer", 60, 105, 80);
  auto bang = anim("texBang", 12, 280, 280);
  HTEXTURE arrowTex = hge->Texture_Load((kGameDir + "/res/gui/buttons/arrowVertical.png").c_str());
  hgeAnimation arrow(arrowTex, 10, 15, 0, 0, 40, 80);
  hgeSprite submenu(res->GetTexture("texButtonSubMenu"), 0, 0, 140, 45);
  hgeSprite toPlanet(res->GetTexture("texButtonToPlanet"), 140, 0, 140, 45);  // hovered
  std::unique_ptr<hgeResourceManager> common;
  if (fs::exists(kGameDir + "/common.res"))
    common = std::make_unique<hgeResourceManager>("common.res");

  // A level with holes in the corners, tiles of both layers and locks of both levels.
  const char* rows[11] = {
      "EE.............EE", "E...............E", "..11111...22222..", "..1LL11...22MM2..",
      ".................", ".......EEE.......", ".................", "..22222...11111..",
      "..2MM22...1LL11..", "E...............E", "EE.............EE",
  };
  std::vector<std::unique_ptr<hgeParticleSystem>> effects;
  auto effect = [&](const char* name, float x, float y) {
    auto ps = std::make_unique<hgeParticleSystem>(*res->GetParticleSystem(name));
    AsTheGameUsesIt(name, ps.get());
    ps->FireAt(x, y);
    effects.push_back(std::move(ps));
  };
  effect("psiDelete", 60 + 40 * 4, 100 + 40 * 4);
  effect("psiDelete", 60 + 40 * 5, 100 + 40 * 4);
  effect("psiScore1", 60 + 40 * 6, 100 + 40 * 4);
  effect("psiScore2", 60 + 40 * 3, 100 + 40 * 3);
  effect("psiScore3", 60 + 40 * 12, 100 + 40 * 7);
  effect("psiBonusTwoDelete", 60 + 40 * 13, 100 + 40 * 5);
  effect("psiBonusOneCursor", 436, 496);
  effect("psiBonusTwoMove", 60 + 40 * 14, 100 + 40 * 6);
  for (int i = 0; i < 24; ++i) {
    for (auto& ps : effects) ps->Update(1 / 60.0f);
    effects.back()->MoveTo(60 + 40 * (14 - i / 8.0f), 100 + 40 * (6 - i / 8.0f));
  }

  ASSERT_TRUE(hge->Gfx_BeginScene());
  res->GetSprite("sprBackground")->Render(0, 0);
  submenu.Render(60, 550);
  toPlanet.Render(600, 550);
  timer->SetFrame(60 - 95 % 60);
  timer->Render(10, 0);
  if (hgeFont* f = res->GetFont("fntTimer")) f->printf(95, 50, HGETEXT_CENTER, "%i", 95 / 60);
  res->GetSprite("sprScore")->Render(262, 0);
  if (common && common->GetFont("fntScore"))
    common->GetFont("fntScore")->printf(400, 8, HGETEXT_CENTER, "%i", 1234);
  for (int r = 0; r < 11; ++r) {
    for (int c = 0; c < 17; ++c) {
      char cell = rows[r][c];
      if (cell == 'E') continue;
      int tiles = cell == '1' || cell == 'L' ? 1 : cell == '2' || cell == 'M' ? 2 : 0;
      level->SetFrame(20 + tiles);
      level->Render(60 + 40 * c, 100 + 40 * r);
    }
  }
  for (int r = 0; r < 11; ++r) {
    for (int c = 0; c < 17; ++c) {
      if (rows[r][c] == 'E') continue;
      int kind = (r * 5 + c * 3 + (c / 2) * r) % 6;
      int frame = 0;
      if (r == 6 && c == 4) frame = 8;     // selected
      if (r == 6 && c == 11) frame = 30;   // shining
      if (r == 4 && (c == 4 || c == 5)) {  // vanishing
        chips[kind]->SetColor(0x60FFFFFF);
      }
      chips[kind]->SetFrame(frame);
      chips[kind]->Render(60 + 40 * c, 100 + 40 * r);
      chips[kind]->SetColor(0xFFFFFFFF);
    }
  }
  for (auto& ps : effects) ps->Render();
  bang->SetFrame(4);
  bang->RenderStretch(60 + 40 * 13 - 70 + 20, 100 + 40 * 2 - 70 + 20, 60 + 40 * 13 + 90,
                      100 + 40 * 2 + 90);
  for (int r = 0; r < 11; ++r) {
    for (int c = 0; c < 17; ++c) {
      char cell = rows[r][c];
      if (cell != 'L' && cell != 'M') continue;
      level->SetFrame(cell == 'M' ? 0 : 9);
      level->Render(60 + 40 * c, 100 + 40 * r);
    }
  }
  res->GetSprite("sprAddSliderLight")->Render(742, 50);
  chips[3]->SetFrame(0);
  chips[3]->Render(750, 58);
  for (const auto& [x, fill, front, back, part] :
       {std::tuple{10.0f, "texSliderFireS", "texSliderFireT", "texSliderFireB", 0.45f},
        std::tuple{750.0f, "texSliderLightS", "texSliderLightT", "texSliderLightB", 0.8f}}) {
    hgeSprite b(res->GetTexture(back), 0, 0, 40, 440);
    hgeSprite s(res->GetTexture(fill), 0, 440 * (1 - part), 40, 440 * part);
    hgeSprite t(res->GetTexture(front), 0, 0, 40, 440);
    b.Render(x, 100);
    s.Render(x, 100 + 440 * (1 - part));
    t.Render(x, 100);
  }
  arrow.SetFrame(3);
  arrow.Render(60 + 40 * 9, 100 + 40 * 8);
  hge->Gfx_EndScene();

  const std::string shot =
      fs::absolute(fs::path(kGameDir).parent_path() /
                   ("puzzle-preview-" + std::string(puzzleart::PlanetName(GetParam())) + ".png"))
          .string();
  ASSERT_TRUE(hge->System_Snapshot(shot.c_str()));
  Png png(shot);
  ASSERT_TRUE(png.Loaded());
  EXPECT_EQ(png.Width(), 800);
  EXPECT_EQ(png.Height(), 600);
  hge->Texture_Free(arrowTex);
}

INSTANTIATE_TEST_SUITE_P(Planets, PuzzlePreviewTest, testing::ValuesIn(puzzleart::kPlanets),
                         PlanetParamName);

}  // namespace
