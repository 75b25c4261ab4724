// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the creature pictures: the three scripts against what the game asks of them, and the
// sheets against what its creature behaviour relies on (frames that must match, feet on the foot
// rectangle, faces that look the way the creature walks, parts that stay on the body).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/hge.h"
#include "platform/hgeResourceManager.h"
#include "tools/art-creatures/CreatureArt.h"
#include "tools/test-support/PngRead.h"

namespace fs = std::filesystem;

namespace {

const std::string kGameDir = MORPA_GAME_DIR;

std::string Slurp(const std::string& path) {
  return files::ReadAll(path).value_or("");
}

using testsupport::Png;

// The sheets are read by several tests; each is loaded once.
const Png& Picture(const std::string& file) {
  static std::map<std::string, std::unique_ptr<Png>> cache;
  auto& slot = cache[file];
  if (!slot) slot = std::make_unique<Png>(kGameDir + "/" + file);
  return *slot;
}

// The inventory, written down here on its own so that a wrong count in the generator shows.
struct PartCount {
  const char* prefix;
  int count;
};
const PartCount kInventory[] = {
    {"texBody", 5}, {"texEyes", 4}, {"texTop", 16}, {"texSide", 10}, {"texNose", 3}};

std::vector<std::string> InventoryNames(bool withBody0) {
  std::vector<std::string> names;
  if (withBody0) names.push_back("texBody0");
  for (const PartCount& p : kInventory) {
    for (int n = 1; n <= p.count; ++n) names.push_back(p.prefix + std::to_string(n));
  }
  return names;
}

struct Frame {
  int x0, y0;
};

Frame FrameOf(int frame) {
  return {(frame % 8) * 128, (frame / 8) * 128};
}

std::string Sheet(creatures::Part part, int variant) {
  return creatures::SheetFile(part, variant);
}

// ------------------------------------------------------------------------------- the scripts

class CreatureScripts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    hge = hgeCreate(HGE_VERSION);
    LaunchOptions o;
    o.headless = true;
    o.dataDir = kGameDir;
    o.logFile = (fs::temp_directory_path() /
                 ("morpa-creatures-test-" + std::to_string(static_cast<long>(getpid())) + ".log"))
                    .string();
    hge->System_Configure(o);
    hge->System_Initiate();
  }
  static void TearDownTestSuite() {
    hge->System_Shutdown();
    hge->Release();
    hge = nullptr;
  }
  static HGE* hge;
};

HGE* CreatureScripts::hge = nullptr;

struct ScriptCase {
  const char* script;
  int width, height;  // of every texture, in source pixels
  bool body0;         // texBody0 is asked for
};

const ScriptCase kScripts[] = {
    {"res/creatures.res", 1024, 896, true},
    {"res/creatures_big.res", 470, 385, true},
    {"res/creatures_small.res", 128, 128, false},
};

TEST_F(CreatureScripts, EveryScriptLoadsWithEveryNameAtItsSize) {
  for (const ScriptCase& c : kScripts) {
    SCOPED_TRACE(c.script);
    size_t mark = hge->Debug_LogLines().size();
    hgeResourceManager rm(c.script);
    EXPECT_TRUE(rm.IsScriptValid());
    EXPECT_TRUE(rm.Precache());
    const auto& lines = hge->Debug_LogLines();
    for (size_t i = mark; i < lines.size(); ++i) ADD_FAILURE() << "log: " << lines[i];
    for (const std::string& name : InventoryNames(c.body0)) {
      HTEXTURE tex = rm.GetTexture(name.c_str());
      ASSERT_NE(tex, 0u) << name;
      EXPECT_EQ(hge->Texture_GetWidth(tex, true), c.width) << name;
      EXPECT_EQ(hge->Texture_GetHeight(tex, true), c.height) << name;
    }
  }
}

TEST_F(CreatureScripts, SheetsHoldFiftyFiveWholeFrames) {
  // The animation wraps at the picture's width: it must be a whole number of frames wide, and
  // enough rows must follow.
  const int w = 1024, h = 896;
  EXPECT_EQ(w % 128, 0);
  EXPECT_GE((w / 128) * (h / 128), 55);
  EXPECT_EQ(creatures::kSheetWidth, w);
  EXPECT_EQ(creatures::kSheetHeight, h);
}

TEST(CreatureFiles, EveryFileAScriptNamesExists) {
  for (const ScriptCase& c : kScripts) {
    std::istringstream text(Slurp(kGameDir + "/" + c.script));
    std::string line;
    int files = 0;
    while (std::getline(text, line)) {
      size_t at = line.find("file=");
      if (line.empty() || line[0] == '#' || at == std::string::npos) continue;
      std::string file = line.substr(at + 5);
      file = file.substr(0, file.find_first_of(" \t\r"));
      EXPECT_TRUE(fs::is_regular_file(kGameDir + "/" + file)) << c.script << ": " << file;
      ++files;
    }
    EXPECT_EQ(files, static_cast<int>(InventoryNames(true).size())) << c.script;
  }
}

TEST(CreatureFiles, TheBuildKnowsEveryFileTheToolWrites) {
  // The build's list decides when the pictures are made again; a file missing from it would be
  // left stale.
  std::istringstream text(Slurp(MORPA_CREATURE_FILES));
  std::vector<std::string> listed;
  for (std::string line; std::getline(text, line);) {
    if (!line.empty()) listed.push_back(line);
  }
  std::vector<std::string> written = creatures::OutputFiles();
  std::sort(listed.begin(), listed.end());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(listed, written);
}

int RunTool(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CreatureFiles, TwoRunsWriteTheSameBytes) {
  fs::path dir = fs::temp_directory_path() /
                 ("morpa-creatures-" + std::to_string(static_cast<long>(getpid())));
  fs::remove_all(dir);
  ASSERT_EQ(RunTool(std::string("'") + MORPA_CREATURES_EXE + "' '" + dir.string() + "'"), 0);
  for (const std::string& file : creatures::OutputFiles()) {
    std::string mine = Slurp((dir / file).string());
    EXPECT_FALSE(mine.empty()) << file;
    EXPECT_TRUE(mine == Slurp(kGameDir + "/" + file)) << file << " differs between runs";
  }
  fs::remove_all(dir);
}

TEST(CreatureFiles, AFolderThatCannotBeWrittenFailsTheRun) {
  EXPECT_EQ(RunTool(std::string("'") + MORPA_CREATURES_EXE + "' /dev/null/game 2>/dev/null"), 1);
  EXPECT_EQ(RunTool(std::string("'") + MORPA_CREATURES_EXE + "' 2>/dev/null"), 2)
      << "a missing folder argument is a usage error";
}

// -------------------------------------------------------------------------------- the sheets

struct Ink {
  long count = 0;
  double sumX = 0;
  int minX = 1 << 30, maxX = -1, maxY = -1;
  double MeanX() const { return count > 0 ? sumX / count : 0; }
};

Ink InkOf(const Png& png, int frame, int threshold = 64) {
  Frame f = FrameOf(frame);
  Ink ink;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      if (png.Alpha(f.x0 + x, f.y0 + y) > threshold) {
        ++ink.count;
        ink.sumX += x;
        ink.minX = std::min(ink.minX, x);
        ink.maxX = std::max(ink.maxX, x);
        ink.maxY = std::max(ink.maxY, y);
      }
    }
  }
  return ink;
}

std::vector<std::string> AllSheets() {
  std::vector<std::string> sheets;
  for (const PartCount& p : kInventory) {
    auto part = static_cast<creatures::Part>(&p - kInventory);
    for (int n = creatures::FirstVariant(part); n <= p.count; ++n) {
      sheets.push_back(Sheet(part, n));
    }
  }
  return sheets;
}

TEST(CreatureSheets, FramesTheGameShowsInPlaceOfEachOtherMatch) {
  // Walking in a direction starts from that direction's standing pose, frame 0 is flashed in
  // the middle of the special action, and pose 52 is pose 40 turned once round.
  const int pairs[][2] = {{0, 40}, {10, 49}, {20, 43}, {30, 46}, {52, 40}};
  for (const std::string& file : AllSheets()) {
    const Png& png = Picture(file);
    ASSERT_TRUE(png.Loaded()) << file;
    for (const auto& pair : pairs) {
      Frame a = FrameOf(pair[0]), b = FrameOf(pair[1]);
      long differing = 0;
      for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
          if (png.Pixel(a.x0 + x, a.y0 + y) != png.Pixel(b.x0 + x, b.y0 + y)) ++differing;
        }
      }
      EXPECT_EQ(differing, 0) << file << ": frames " << pair[0] << " and " << pair[1];
    }
  }
}

TEST(CreatureSheets, NothingTouchesTheEdgeOfItsFrame) {
  // Ink on a frame's edge means the picture was cut off there (and the next frame would show a
  // sliver of it when drawn with filtering). The cell after the last frame stays empty.
  for (const std::string& file : AllSheets()) {
    const Png& png = Picture(file);
    for (int frame = 0; frame < 56; ++frame) {
      Frame f = FrameOf(frame);
      int touching = 0;
      for (int i = 0; i < 128; ++i) {
        touching += png.Alpha(f.x0 + i, f.y0) > 0;
        touching += png.Alpha(f.x0 + i, f.y0 + 127) > 0;
        touching += png.Alpha(f.x0, f.y0 + i) > 0;
        touching += png.Alpha(f.x0 + 127, f.y0 + i) > 0;
      }
      EXPECT_EQ(touching, 0) << file << " frame " << frame;
    }
    EXPECT_EQ(InkOf(png, 55, 0).count, 0) << file;
  }
}

TEST(CreatureSheets, FeetStandOnTheFootRectangleInEveryFrame) {
  // The game's foot rectangle is (30, 76) 66 x 20 in frame pixels.
  for (int body = 1; body <= 5; ++body) {
    const Png& png = Picture(Sheet(creatures::Part::Body, body));
    for (int frame = 0; frame < 55; ++frame) {
      Ink ink = InkOf(png, frame, 128);
      EXPECT_GE(ink.maxY, 86) << "body " << body << " frame " << frame;
      EXPECT_LE(ink.maxY, 96) << "body " << body << " frame " << frame;
      EXPECT_GE(ink.minX, 24) << "body " << body << " frame " << frame;
      EXPECT_LE(ink.maxX, 104) << "body " << body << " frame " << frame;
    }
  }
}

// Pixels of `part` (alpha above 64) that are not over `body` pixels.
long OffBody(const Png& body, const Png& part, int frame) {
  Frame f = FrameOf(frame);
  long off = 0;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      if (part.Alpha(f.x0 + x, f.y0 + y) > 64 && body.Alpha(f.x0 + x, f.y0 + y) <= 32) ++off;
    }
  }
  return off;
}

TEST(CreatureSheets, EyesSitOnEveryBodyInEveryFrame) {
  for (int body = 1; body <= 5; ++body) {
    const Png& b = Picture(Sheet(creatures::Part::Body, body));
    for (int eyes = 1; eyes <= 4; ++eyes) {
      const Png& e = Picture(Sheet(creatures::Part::Eyes, eyes));
      for (int frame = 0; frame < 55; ++frame) {
        EXPECT_EQ(OffBody(b, e, frame), 0)
            << "eyes " << eyes << " off body " << body << " in frame " << frame;
      }
    }
  }
}

TEST(CreatureSheets, TheButtonNoseSitsOnTheFaceWhileFacingTheViewer) {
  const Png& nose = Picture(Sheet(creatures::Part::Nose, 1));
  for (int body = 1; body <= 5; ++body) {
    const Png& b = Picture(Sheet(creatures::Part::Body, body));
    for (int frame : {0, 3, 5, 8, 40, 52, 53, 54}) {
      EXPECT_EQ(OffBody(b, nose, frame), 0) << "body " << body << " frame " << frame;
    }
  }
}

TEST(CreatureSheets, TheFaceLooksTheWayTheCreatureWalks) {
  // Rows of ten: towards the viewer, to the right, to the left, away. Swapped rows would make
  // creatures walk backwards.
  const Png& body = Picture(Sheet(creatures::Part::Body, 1));
  for (int eyes = 1; eyes <= 4; ++eyes) {
    const Png& e = Picture(Sheet(creatures::Part::Eyes, eyes));
    for (int k = 0; k < 10; ++k) {
      double centre = InkOf(body, k).MeanX();
      EXPECT_NEAR(InkOf(e, k).MeanX(), centre, 3.0) << "eyes " << eyes << " frame " << k;
      EXPECT_GT(InkOf(e, 10 + k).MeanX(), InkOf(body, 10 + k).MeanX() + 8)
          << "eyes " << eyes << " frame " << 10 + k << " should look right";
      EXPECT_LT(InkOf(e, 20 + k).MeanX(), InkOf(body, 20 + k).MeanX() - 8)
          << "eyes " << eyes << " frame " << 20 + k << " should look left";
      EXPECT_EQ(InkOf(e, 30 + k, 0).count, 0) << "eyes " << eyes << " frame " << 30 + k;
    }
    // The turn: left at 43, away at 46, right at 49.
    EXPECT_LT(InkOf(e, 43).MeanX(), InkOf(body, 43).MeanX() - 8) << "eyes " << eyes;
    EXPECT_EQ(InkOf(e, 46, 0).count, 0) << "eyes " << eyes;
    EXPECT_GT(InkOf(e, 49).MeanX(), InkOf(body, 49).MeanX() + 8) << "eyes " << eyes;
  }
}

TEST(CreatureSheets, BodiesTopsAndSidesShowInEveryFrame) {
  for (const std::string& file : AllSheets()) {
    if (file.find("/eyes") != std::string::npos || file.find("/nose") != std::string::npos) {
      continue;
    }
    const Png& png = Picture(file);
    for (int frame = 0; frame < 55; ++frame) {
      EXPECT_GT(InkOf(png, frame).count, 40) << file << " frame " << frame;
    }
  }
}

// --------------------------------------------------------------------------- the shop's pictures

TEST(CreatureShop, BigPartsStackOnOneCanvas) {
  // The shop draws the five big pictures over one another at one place: the eyes of any
  // variant must land on any body, and the undressed stand-in must be visible.
  auto offBody = [](const Png& body, const Png& part) {
    long off = 0;
    for (int y = 0; y < part.Height(); ++y) {
      for (int x = 0; x < part.Width(); ++x) {
        if (part.Alpha(x, y) > 64 && body.Alpha(x, y) <= 32) ++off;
      }
    }
    return off;
  };
  for (int body = 0; body <= 5; ++body) {
    const Png& b = Picture(creatures::BigFile(creatures::Part::Body, body));
    ASSERT_TRUE(b.Loaded());
    long seen = 0;
    for (int y = 0; y < b.Height(); ++y) {
      for (int x = 0; x < b.Width(); ++x) seen += b.Alpha(x, y) > 64;
    }
    EXPECT_GT(seen, 20000) << "big body " << body;
    for (int eyes = 1; eyes <= 4; ++eyes) {
      EXPECT_EQ(offBody(b, Picture(creatures::BigFile(creatures::Part::Eyes, eyes))), 0)
          << "big eyes " << eyes << " on body " << body;
    }
  }
}

TEST(CreatureShop, EveryIconShowsItsPartLargeEnough) {
  // Icons are drawn at 100 x 100: each must fill a good part of its picture without being cut at
  // the edge.
  for (const PartCount& p : kInventory) {
    auto part = static_cast<creatures::Part>(&p - kInventory);
    for (int n = 1; n <= p.count; ++n) {
      const Png& icon = Picture(creatures::IconFile(part, n));
      ASSERT_TRUE(icon.Loaded());
      int minX = 128, maxX = -1, minY = 128, maxY = -1;
      for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
          if (icon.Alpha(x, y) > 64) {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
          }
        }
      }
      SCOPED_TRACE(creatures::IconFile(part, n));
      EXPECT_GE(std::max(maxX - minX, maxY - minY), 80);
    }
  }
}

}  // namespace
