// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the planet art against what the game reads: every script of each planet parses and
// loads through the game's own resource manager, every name the screens ask for is there with the
// size they rely on, objects match the catalogue, the tool makes exactly the files the build
// expects, the same bytes on every run, prices from the catalogue, and refuses a faulty catalogue
// with a message that names it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "platform/hge.h"
#include "platform/hgeResourceManager.h"
#include "tools/art-planets/Catalogue.h"
#include "tools/art-planets/PlanetArt.h"
#include "tools/test-support/PngRead.h"
#include "world/PlanetCatalogue.h"

namespace fs = std::filesystem;

namespace {

// The game folder made by the build. The engine tests load from it and the tool tests compare with
// it, but RunTool is only ever given a fresh temporary folder to write into.
const std::string kGameDir = MORPA_GAME_DIR;

// An unreadable file comes back as an empty string, so a missing file shows up as a difference
// from a non-empty one and not as an error of its own.
std::string Slurp(const std::string& path) {
  return files::ReadAll(path).value_or("");
}

// The process id in the name keeps test processes that run side by side apart. Within one process,
// a second call with the same name wipes the first folder.
std::string FreshDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() /
                 ("morpa-planets-test-" + name + "-" + std::to_string(static_cast<long>(getpid())));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

// A game folder of our own with the fonts the tool reads.
std::string DirWithFonts(const std::string& name) {
  std::string dir = FreshDir(name);
  // The tool reads its fonts from GAME_DIR/fonts and exits with 1 without them, so they must be in
  // place before RunTool is called.
  fs::copy(kGameDir + "/fonts", dir + "/fonts", fs::copy_options::recursive);
  return dir;
}

// status is the tool's exit code, or -1 when it did not end by exiting, for example when a signal
// stopped it.
struct ToolRun {
  int status = -1;
  std::string errors;
};

// Runs the tool through the shell and waits for it. The planets text goes into the name of the
// error file too, so runs for different planets can share one game folder without mixing their
// messages.
ToolRun RunTool(const std::string& gameDir, const std::string& xml,
                const std::string& planets = "") {
  std::string errFile = gameDir + "/stderr" + planets + ".txt";
  // The paths stand in single quotes so that spaces survive. The planets text stays unquoted: when
  // it is empty the tool gets no third argument and draws every planet, while an empty quoted
  // argument would be looked up as a planet name.
  std::string command = std::string("'") + MORPA_ART_PLANETS_EXE + "' '" + gameDir + "' '" + xml +
                        "' " + planets + " 2>'" + errFile + "'";
  ToolRun run;
  int raw = std::system(command.c_str());
  // std::system returns a wait status, not the exit code itself, so the code has to be unpacked
  // before it can be compared with 0 or 1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.errors = Slurp(errFile);
  // The error file lies inside the game folder, so it must be gone before a test lists what the
  // tool wrote.
  fs::remove(errFile);
  return run;
}

// Reads the real catalogue. ASSERT_TRUE cannot be used in a function that returns a value, so a
// failed read marks the test as failed but still returns whatever was filled in.
planets::Catalogue TheCatalogue() {
  planets::Catalogue catalogue;
  std::string error;
  EXPECT_TRUE(planets::ReadCatalogue(MORPA_PLANETS_XML, &catalogue, &error)) << error;
  return catalogue;
}

using testsupport::Png;

// ------------------------------------------------------------------- through the game's engine

class GameFolderTest : public ::testing::Test {
 protected:
  // Starts a headless engine on the built game folder for each test. If System_Initiate fails, the
  // fatal assertion keeps the test body from running, but TearDown is still called.
  void SetUp() override {
    hge = hgeCreate(HGE_VERSION);
    LaunchOptions o;
    o.headless = true;
    o.dataDir = kGameDir;
    o.logFile = fs::temp_directory_path() / ("morpa-planets-" + std::to_string(getpid()) + ".log");
    hge->System_Configure(o);
    ASSERT_TRUE(hge->System_Initiate());
    // Taken after the start, so that lines logged while the engine came up do not count as
    // complaints about the art.
    linesBefore = hge->Debug_LogLines().size();
  }
  void TearDown() override {
    hge->System_Shutdown();
    hge->Release();
  }

  // Copies the lines logged since SetUp finished, so the result stays as it is when the engine
  // logs more.
  std::vector<std::string> NewLogLines() const {
    const auto& lines = hge->Debug_LogLines();
    return {lines.begin() + linesBefore, lines.end()};
  }

  struct Size {
    int w, h;
  };
  // The true asks for the size of the picture itself and not of the texture, which may be padded
  // to a larger size.
  Size SizeOf(hgeResourceManager& rm, const std::string& name) {
    HTEXTURE tex = rm.GetTexture(name.c_str());
    return {hge->Texture_GetWidth(tex, true), hge->Texture_GetHeight(tex, true)};
  }

  HGE* hge = nullptr;
  size_t linesBefore = 0;
  // Filled when the fixture is constructed, before SetUp, so reading the catalogue must not need a
  // running engine.
  planets::Catalogue catalogue = TheCatalogue();
};

TEST_F(GameFolderTest, EveryScriptLoadsEveryFileWithoutALogLine) {
  ASSERT_EQ(catalogue.planets.size(), 3u);
  for (const planets::PlanetEntry& p : catalogue.planets) {
    for (const std::string& script : {p.resGui, p.resObject, p.resPlanet, p.ResObjectSmall()}) {
      SCOPED_TRACE(script);
      // A new manager for each script, so a script that relies on names defined in another one
      // does not pass by accident.
      hgeResourceManager rm(script.c_str());
      EXPECT_TRUE(rm.IsScriptValid());
      EXPECT_TRUE(rm.Precache());
      // Every picture a script names is a file of the game folder.
      std::regex file("file=(\\S+)");
      // The pattern takes everything after "file=" up to the next white space, so a path
      // containing a space would be cut short here.
      std::string text = Slurp(kGameDir + "/" + script);
      for (std::sregex_iterator m(text.begin(), text.end(), file), end; m != end; ++m) {
        EXPECT_TRUE(fs::exists(kGameDir + "/" + (*m)[1].str())) << (*m)[1];
      }
    }
  }
  // Checked once after all the scripts, so a complaint from any of them fails the test, and the
  // comparison prints the offending lines.
  EXPECT_EQ(NewLogLines(), std::vector<std::string>());
}

// Reads the same kind of catalogue through the game's own reader, so that the tool and the game
// cannot come to disagree about its format unnoticed.
TEST_F(GameFolderTest, TheGameReadsTheCatalogueWithoutComplaint) {
  PlanetCatalogue game(kGameDir + "/res/xml_data/planets.xml");
  ASSERT_TRUE(game.Loaded()) << game.Error();
  ASSERT_EQ(game.Count(), 3);
  EXPECT_EQ(game.Planet(2)->name, "snow");
  for (int i = 0; i < 3; ++i) {
    // The planet change screen shows positions 0..2; Save.xml stores the ids.
    EXPECT_EQ(game.Planet(i)->id, i);
    EXPECT_GE(game.Planet(i)->ObjectCount(), 9) << "the editor's panel should scroll";
  }
  EXPECT_EQ(game.Planet(0)->cost, 0);
  EXPECT_LT(game.Planet(1)->cost, game.Planet(2)->cost);
  // Other log lines are let through here; only those that mention planets.xml count.
  for (const std::string& line : NewLogLines()) {
    EXPECT_EQ(line.find("planets.xml"), std::string::npos) << line;
  }
}

// The button widths are three times one frame: 240 is 3 x 80, 186 is 3 x 62, 297 is 3 x 99, 144 is
// 3 x 48 and 396 is 3 x 132. Changing a button's placement means changing its picture by three
// times as much.
TEST_F(GameFolderTest, GuiPicturesHaveTheSizesTheScreensPlaceThemAt) {
  // Buttons: three frames of their placement side by side. The rest: what the layout needs.
  const struct {
    const char* name;
    int w, h;
  } exact[] = {
      {"texButtonWorld", 240, 80},  {"texButtonMenu", 240, 80},   {"texButtonPuzzle", 240, 80},
      {"texHide", 240, 80},         {"texCreatureShop", 240, 80}, {"texArrowLeft", 186, 51},
      {"texArrowRight", 186, 51},   {"texArrowUp", 297, 70},      {"texArrowDown", 144, 99},
      {"texButtonOption", 396, 51}, {"texButtonHide", 396, 51},   {"texButtonToPlanet", 396, 51},
      {"texButtonExit", 396, 51},   {"texPanelItem", 706, 127},   {"texRoundSmall", 80, 80},
      {"texRoundBig", 108, 126},    {"texRoundShop", 400, 400},   {"texPanelScore", 378, 60},
      {"texSubMenu", 266, 430},     {"texPopUp4", 128, 48},
  };
  for (const planets::PlanetEntry& p : catalogue.planets) {
    hgeResourceManager rm(p.resGui.c_str());
    for (const auto& e : exact) {
      SCOPED_TRACE(p.name + " " + e.name);
      Size s = SizeOf(rm, e.name);
      EXPECT_EQ(s.w, e.w);
      EXPECT_EQ(s.h, e.h);
    }
    // Sliding panels start outside the window: the score panel 120 px above it, the submenu
    // 500 px above it.
    EXPECT_LE(SizeOf(rm, "texPanelScore").h, 120);
    // A panel taller than its starting offset would peek into the window at rest. With a height of
    // 430 and a start 500 px above, the lower edge waits 70 px above the window.
    EXPECT_LE(SizeOf(rm, "texSubMenu").h, 500);
  }
}

TEST_F(GameFolderTest, TheSceneFillsTheWindowAndLeavesTheCornerButtonsVisible) {
  for (const planets::PlanetEntry& p : catalogue.planets) {
    SCOPED_TRACE(p.name);
    hgeResourceManager rm(p.resPlanet.c_str());
    hgeSprite* sky = rm.GetSprite("sprHeaven");
    hgeSprite* ground = rm.GetSprite(p.groundSprite.c_str());
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(ground, nullptr);
    float x, y, w, h;
    sky->GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ(std::vector<float>({x, y, w, h}), std::vector<float>({0, 0, 800, 600}));
    // The scene is never cleared, so the sky must cover every pixel.
    EXPECT_TRUE(hge->Texture_IsOpaque(sky->GetTexture()));
    ground->GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ(std::vector<float>({x, y, w, h}), std::vector<float>({0, 0, 800, 600}));

    // The ground: clear where the sky and clouds show, solid where the creatures walk.
    Png groundPng(kGameDir + "/res/world/" + p.name + "/ground.png");
    ASSERT_TRUE(groundPng.Loaded());
    // Covered gives the share of a box, from 0 to 1, whose pixels are solid enough for the
    // threshold in its last argument. Here the top 150 rows must have none.
    EXPECT_EQ(groundPng.Covered(0, 0, 800, 150), 0.0);
    // The box starts 8 px above beginY and always ends at the bottom of the window. With a beginY
    // of 400 it would start at 392 and be 208 high, which makes 600.
    EXPECT_EQ(groundPng.Covered(0, static_cast<int>(p.beginY) - 8, 800,
                                600 - static_cast<int>(p.beginY) + 8, 254),
              1.0);

    // The frame: 5 px edges where the screen draws them, corners clear over the buttons.
    const struct {
      const char* name;
      float x, y, w, h;
    } frame[] = {{"sprTop", 50, 0, 700, 5},     {"sprLeft", 0, 50, 5, 500},
                 {"sprRight", 795, 50, 5, 500}, {"sprBottom", 50, 595, 700, 5},
                 {"sprTL", 0, 0, 50, 50},       {"sprTR", 750, 0, 50, 50},
                 {"sprBR", 750, 550, 50, 50},   {"sprBL", 0, 550, 50, 50}};
    Png framePng(kGameDir + "/res/world/" + p.name + "/frame.png");
    ASSERT_TRUE(framePng.Loaded());
    for (const auto& f : frame) {
      SCOPED_TRACE(f.name);
      hgeSprite* s = rm.GetSprite(f.name);
      ASSERT_NE(s, nullptr);
      s->GetTextureRect(&x, &y, &w, &h);
      EXPECT_EQ(std::vector<float>({x, y, w, h}), std::vector<float>({f.x, f.y, f.w, f.h}));
      // Only the corners are 50 wide; the edges are 700 or 5. A new piece of that width would be
      // taken for a corner.
      if (f.w == 50) {
        // The part of the corner that lies over an 80 x 80 button 12 px in from the edges.
        int bx = f.x == 0 ? 12 : static_cast<int>(f.x);
        // The overlap is 38 px each way. On the left or top it runs from 12 to 50. On the right
        // the button spans 708 to 788 and the corner starts at 750, which leaves 38 again; at the
        // bottom it runs from 550 to 588.
        int by = f.y == 0 ? 12 : static_cast<int>(f.y);
        EXPECT_LT(framePng.Covered(bx, by, 38, 38, 32), 0.2);
      } else {
        EXPECT_EQ(framePng.Covered(static_cast<int>(f.x), static_cast<int>(f.y),
                                   static_cast<int>(f.w), static_cast<int>(f.h), 254),
                  1.0);
      }
    }
    EXPECT_EQ(framePng.Covered(60, 60, 680, 480), 0.0) << "the frame must not cover the planet";

    // Ten clouds, all with clear edges so no seam shows while they drift.
    for (int i = 1; i <= 10; ++i) {
      std::string name = "texCloud" + std::to_string(i);
      SCOPED_TRACE(name);
      Size s = SizeOf(rm, name);
      EXPECT_GE(s.w, 96);
      EXPECT_LE(s.w, 256);
      EXPECT_GE(s.h, 48);
      EXPECT_LE(s.h, 128);
      Png cloud(kGameDir + "/res/world/" + p.name + "/cloud" + std::to_string(i) + ".png");
      ASSERT_TRUE(cloud.Loaded());
      int w = cloud.Width(), h = cloud.Height();
      // The four shares cannot be negative, so their sum is zero only when every edge is clear.
      EXPECT_EQ(cloud.Covered(0, 0, w, 1, 16) + cloud.Covered(0, h - 1, w, 1, 16) +
                    cloud.Covered(0, 0, 1, h, 16) + cloud.Covered(w - 1, 0, 1, h, 16),
                0.0);
      // Keeps an empty or very faint picture from passing, since that would meet the edge check
      // too.
      EXPECT_GT(cloud.Covered(0, 0, cloud.Width(), cloud.Height(), 200), 0.2);
    }
  }
}

// Two names are used for each kind: texName is the sheet in the objects script and the icon in the
// small one, while name is the hint picture, which both scripts must give with the same width.
TEST_F(GameFolderTest, ObjectSheetsIconsAndHintsFollowTheCatalogue) {
  for (const planets::PlanetEntry& p : catalogue.planets) {
    hgeResourceManager objects(p.resObject.c_str());
    hgeResourceManager small(p.ResObjectSmall().c_str());
    for (const planets::KindEntry& k : p.kinds) {
      SCOPED_TRACE(p.name + " " + k.texName);
      planets::SheetLayout layout = planets::LayoutOf(k);
      Size sheet = SizeOf(objects, k.texName);
      ASSERT_EQ(sheet.w, layout.width);
      ASSERT_EQ(sheet.h, layout.height);
      // The engine finds the columns from the width: a power-of-two padded width must give the
      // same columns, unless all frames lie in one row.
      int padded = 1;
      while (padded < sheet.w) padded *= 2;
      if (layout.rows > 1) {
        // For example, a sheet of four 128 px columns is 512 wide and stays at four. Five columns
        // make 640, which pads to 1024 and would be read as eight, so every frame after the first
        // row would be cut from the wrong place.
        EXPECT_EQ(padded / k.frameW, layout.columns);
      }
      Size icon = SizeOf(small, k.texName);
      EXPECT_EQ(icon.w, 64);
      EXPECT_EQ(icon.h, 64);
      Size hint = SizeOf(small, k.name);
      EXPECT_GT(hint.w, 0);
      EXPECT_LE(hint.w, 176) << "the hint of the first slot must stay in the window";
      EXPECT_EQ(SizeOf(objects, k.name).w, hint.w);

      Png png(kGameDir + "/res/world/" + p.name + "/objects/" + k.texName + ".png");
      ASSERT_TRUE(png.Loaded());
      // Frames run along a row first, then down. With four columns, frame 5 lies in column 1 of
      // row 1, both counted from 0.
      auto cell = [&](int i) {
        return std::pair{(i % layout.columns) * k.frameW, (i / layout.columns) * k.frameH};
      };
      for (int i = 0; i < k.frameCount; ++i) {
        auto [x, y] = cell(i);
        EXPECT_GT(png.Covered(x, y, k.frameW, k.frameH, 128), 0.03) << "frame " << i;
      }
      // Each frame is compared with frame 0 until one differs. A kind with a single frame has
      // nothing to compare and fails the check.
      bool moves = false;
      for (int i = 1; i < k.frameCount && !moves; ++i) {
        auto [x, y] = cell(i);
        moves = !png.SameBox(png, 0, 0, k.frameW, k.frameH, x, y);
      }
      EXPECT_TRUE(moves) << "an object sheet whose frames are all alike does not animate";

      // The feet: the lowest solid row of the rest frame lies in the foot rectangle, and the
      // rectangle sits under the object, not beside it.
      int lowest = -1;
      // Searches upwards from the bottom row of frame 0 and stops at the first row with a solid
      // pixel. lowest stays -1 when the frame has none.
      for (int y = k.frameH - 1; y >= 0 && lowest < 0; --y)
        if (png.Covered(0, y, k.frameW, 1, 128) > 0) lowest = y;
      EXPECT_GE(lowest, k.footY);
      // Three pixels of slack are allowed below the rectangle. With footY 80 and footH 10, the
      // lowest row may lie anywhere from 80 to 93.
      EXPECT_LE(lowest, k.footY + k.footH + 3);
      EXPECT_GT(png.Covered(static_cast<int>(k.footX), static_cast<int>(k.footY),
                            static_cast<int>(k.footW), static_cast<int>(k.footH), 128),
                0.25);
    }
  }
}

// ------------------------------------------------------------------------------------ the tool

TEST(PlanetToolTest, MakesExactlyTheFilesTheBuildExpectsTheSameEveryRun) {
  std::string dir = DirWithFonts("files");
  // One run per planet side by side, as the build does it.
  std::vector<ToolRun> runs(3);
  std::vector<std::thread> threads;
  const char* names[] = {"grass", "sand", "snow"};
  for (int i = 0; i < 3; ++i) {
    threads.emplace_back([&, i] { runs[i] = RunTool(dir, MORPA_PLANETS_XML, names[i]); });
  }
  for (std::thread& t : threads) t.join();
  for (const ToolRun& run : runs) ASSERT_EQ(run.status, 0) << run.errors;
  // The other languages' pictures lie under res/lang/CODE/ at a listed picture's place.
  std::set<std::string> written, translated;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    std::string rel = fs::relative(e.path(), dir).string();
    if (!e.is_regular_file() || rel.rfind("fonts/", 0) == 0) continue;
    (rel.rfind("res/lang/", 0) == 0 ? translated : written).insert(rel);
  }
  std::set<std::string> listed;
  for (const planets::PlanetEntry& p : TheCatalogue().planets) {
    for (const std::string& f : planets::PlanetFiles(p)) listed.insert(f);
  }
  EXPECT_EQ(written, listed);
  EXPECT_FALSE(translated.empty());
  for (const std::string& f : translated) {
    std::string under = f.substr(f.find('/', std::string("res/lang/").size()) + 1);
    EXPECT_TRUE(listed.count("res/" + under)) << f;
    written.insert(f);
  }
  std::set<std::string> expected;
  std::istringstream lines(Slurp(MORPA_PLANET_FILES));
  for (std::string line; std::getline(lines, line);) expected.insert(line);
  EXPECT_EQ(expected, listed) << "the build's list of outputs and the tool disagree";
  // The game folder was made by the build in another run: every byte must agree.
  for (const std::string& f : written) {
    EXPECT_EQ(Slurp(dir + "/" + f), Slurp(kGameDir + "/" + f)) << f;
  }
  fs::remove_all(dir);
}

TEST(PlanetToolTest, HintPicturesShowThePriceOfTheCatalogue) {
  planets::Catalogue catalogue = TheCatalogue();
  const planets::PlanetEntry& grass = catalogue.planets[0];
  const planets::KindEntry& kind = grass.kinds[1];
  std::string xml = Slurp(MORPA_PLANETS_XML);
  // The search text holds the current price, so the test goes on working when the catalogue's
  // price changes. It finds the first match in the file, which has to be the entry of the first
  // planet.
  std::string from = "<ObjectKind id=\"1\" cost=\"" + std::to_string(kind.cost) + "\"";
  size_t at = xml.find(from);
  ASSERT_NE(at, std::string::npos);
  xml.replace(at, from.size(), "<ObjectKind id=\"1\" cost=\"987\"");
  std::string dir = DirWithFonts("price");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the tool reads it.
  std::ofstream(dir + "/planets.xml") << xml;
  ToolRun run = RunTool(dir, dir + "/planets.xml", "grass");
  ASSERT_EQ(run.status, 0) << run.errors;
  for (const std::string& f : planets::PlanetFiles(grass)) {
    bool same = Slurp(dir + "/" + f) == Slurp(kGameDir + "/" + f);
    bool isHint = f == "res/world/grass/hints/" + kind.name + ".png";
    // Works in both directions: the one hint picture must change with the price, and every other
    // file, scripts included, must stay the same byte for byte.
    EXPECT_EQ(same, !isHint) << f;
  }
  fs::remove_all(dir);
}

// One way to break the catalogue. what becomes part of the test's name, so it may hold only
// letters, digits and underscores. to is a replacement format, in which a dollar sign has a
// special meaning. message need only be a part of the tool's output.
struct BadCatalogue {
  const char* what;
  const char* from;  // regular expression replaced once in planets.xml
  const char* to;
  const char* message;
};

class BadCatalogueTest : public ::testing::TestWithParam<BadCatalogue> {};

TEST_P(BadCatalogueTest, IsRefusedWithAMessageNamingTheFile) {
  const BadCatalogue& c = GetParam();
  // Only the first match is replaced, so each case brings in a single fault even where the pattern
  // fits many entries.
  std::string xml = std::regex_replace(Slurp(MORPA_PLANETS_XML), std::regex(c.from), c.to,
                                       std::regex_constants::format_first_only);
  // Catches a pattern that no longer fits after the catalogue was edited; without it the tool
  // would be run on a sound file.
  ASSERT_NE(xml, Slurp(MORPA_PLANETS_XML)) << "the case changes nothing";
  std::string dir = DirWithFonts("bad");
  std::string path = dir + "/planets.xml";
  std::ofstream(path) << xml;
  // No planet is named, so the whole catalogue is checked wherever the fault lies.
  ToolRun run = RunTool(dir, path);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("planets.xml"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
  fs::remove_all(dir);
}

// Positions in the messages count from 0: the third kind must have id 2, and "sand" is planet 1.
// The function at the end names each case by its what text, so a failure shows which fault was let
// through.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCatalogueTest,
    ::testing::Values(
        BadCatalogue{"NotXml", "<Planets>", "<Planets", "cannot read"},
        BadCatalogue{"MissingFrameWidth", " frame_w=\"[0-9]+\"", "", "missing \"frame_w\""},
        BadCatalogue{"TextForANumber", "cost=\"150\"", "cost=\"lots\"", "\"cost\" is not a number"},
        BadCatalogue{"IdNotItsPosition", "ObjectKind id=\"2\"", "ObjectKind id=\"7\"",
                     "must equal the position 2"},
        BadCatalogue{"FeetOutsideTheFrame", "offsetY=\"[0-9]+\"", "offsetY=\"500\"",
                     "foot rectangle"},
        BadCatalogue{"NoFrames", "frame_count=\"[0-9]+\"", "frame_count=\"0\"",
                     "\"frame_count\" must be at least 1"},
        BadCatalogue{"PlanetsOutOfOrder", "name=\"sand\"", "name=\"dune\"",
                     "planet 1 must be named \"sand\""},
        BadCatalogue{"AKindNobodyDraws", "tex_name=\"texMushroom\"", "tex_name=\"texRobot\"",
                     "no drawing for \"texRobot\""}),
    [](const ::testing::TestParamInfo<BadCatalogue>& info) { return info.param.what; });

}  // namespace
