// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the art tool: the drawing kit where its mistakes would be invisible at a glance, and
// the shell's files against what the game reads from them.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "tools/art/ArtJobs.h"
#include "tools/art/Draw.h"
#include "tools/art/MenuArt.h"
#include "tools/art/Motifs.h"
#include "tools/art/ShellArt.h"
#include "tools/art/Widgets.h"
#include "tools/test-support/PngRead.h"

namespace fs = std::filesystem;

namespace {

std::string FreshDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() /
                 ("morpa-art-test-" + name + "-" + std::to_string(static_cast<long>(getpid())));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

std::string Slurp(const std::string& path) {
  return files::ReadAll(path).value_or("");
}

using testsupport::Png;

// ------------------------------------------------------------------------------- drawing kit

struct InkBox {
  int left = 1 << 30, right = -1;
};

InkBox InkOf(const art::Canvas& canvas) {
  Png png(canvas.Surface());
  InkBox box;
  for (int y = 0; y < png.Height(); ++y) {
    for (int x = 0; x < png.Width(); ++x) {
      if (png.Alpha(x, y) > 0) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
      }
    }
  }
  return box;
}

TEST(DrawTextTest, PlacesTheInkByItsAlignment) {
  art::Fonts fonts(MORPA_GAME_DIR "/fonts");
  art::TextStyle style = art::CaptionStyle(fonts, 30);
  style.shadowBlur = 0;  // the shadow would widen the ink on one side only
  ASSERT_NE(style.face, nullptr);
  const struct {
    art::Align align;
    const char* name;
  } cases[] = {
      {art::Align::Left, "left"}, {art::Align::Center, "center"}, {art::Align::Right, "right"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    art::Canvas canvas(400, 60);
    art::DrawText(canvas.cr(), "Pause", 200, 45, c.align, style);
    InkBox ink = InkOf(canvas);
    ASSERT_GE(ink.right, 0) << "nothing drawn";
    // The outline sticks out by its width; side bearings add a few pixels more.
    switch (c.align) {
      case art::Align::Left:
        EXPECT_NEAR(ink.left, 200, 5);
        break;
      case art::Align::Right:
        EXPECT_NEAR(ink.right, 200, 5);
        break;
      case art::Align::Center:
        EXPECT_NEAR((ink.left + ink.right) / 2.0, 200, 3);
        break;
    }
  }
}

TEST(DrawTextTest, WithoutAFaceDrawsNothing) {
  art::Canvas canvas(50, 20);
  art::TextStyle style;
  art::DrawText(canvas.cr(), "x", 10, 15, art::Align::Left, style);
  EXPECT_LT(InkOf(canvas).right, 0);
  EXPECT_EQ(art::MeasureText("x", style).width, 0);
}

TEST(WrapTextTest, BreaksBetweenWordsWithinTheWidth) {
  art::Fonts fonts(MORPA_GAME_DIR "/fonts");
  art::TextStyle style = art::BodyStyle(fonts, 20);
  const struct {
    const char* text;
    double width;
    std::vector<std::string> lines;
  } cases[] = {
      {"Swap two chips", 1000, {"Swap two chips"}},
      {"Swap two chips side by side", 120, {"Swap two", "chips side", "by side"}},
      {"first\nsecond line", 1000, {"first", "second line"}},
      {"unbreakablewordthatiswide", 30, {"unbreakablewordthatiswide"}},  // never split a word
      {"  spaced   out  ", 1000, {"spaced out"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> lines = art::WrapText(c.text, c.width, style);
    EXPECT_EQ(lines, c.lines);
    for (const std::string& line : lines) {
      if (line.find(' ') != std::string::npos) {
        EXPECT_LE(art::MeasureText(line, style).width, c.width) << line;
      }
    }
  }
}

TEST(FontsTest, AMissingFileGivesNoFace) {
  art::Fonts fonts(MORPA_GAME_DIR "/fonts");
  EXPECT_EQ(fonts.Get("NoSuchFont.ttf"), nullptr);
  EXPECT_NE(fonts.Get(art::kTitleFont), nullptr);
}

TEST(SoftShadowTest, LandsAtItsOffset) {
  art::Canvas canvas(80, 60);
  art::ShapeShadow(
      canvas.cr(), [](cairo_t* c) { cairo_rectangle(c, 20, 20, 10, 10); }, 2, 8, 4,
      art::Color{0, 0, 0, 1});
  Png png(canvas.Surface());
  double sum = 0, sx = 0, sy = 0;
  for (int y = 0; y < png.Height(); ++y) {
    for (int x = 0; x < png.Width(); ++x) {
      sum += png.Alpha(x, y);
      sx += png.Alpha(x, y) * (x + 0.5);
      sy += png.Alpha(x, y) * (y + 0.5);
    }
  }
  ASSERT_GT(sum, 0);
  EXPECT_NEAR(sx / sum, 25 + 8, 0.5);
  EXPECT_NEAR(sy / sum, 25 + 4, 0.5);
  // Blurred: soft on the rim, still solid in the middle, nothing lost to the mask's box.
  EXPECT_GT(png.Alpha(28, 24), 0);
  EXPECT_LT(png.Alpha(28, 24), 255);
  EXPECT_GT(png.Alpha(33, 29), 200);
  EXPECT_NEAR(sum / 255, 100, 2);
}

TEST(InnerShadowTest, ShadesTheRimOfAShapeThatFillsThePicture) {
  // A trough as big as its picture still needs its upper rim shaded.
  art::Canvas canvas(100, 24);
  cairo_t* cr = canvas.cr();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  art::InnerShadow(
      cr, [](cairo_t* c) { cairo_rectangle(c, 0, 0, 100, 24); }, 2, 0, 4, art::Color{0, 0, 0, 1});
  Png png(canvas.Surface());
  EXPECT_LT(png.Light(50, 1), 0.5);
  EXPECT_GT(png.Light(50, 22), 0.95);
  EXPECT_EQ(png.Alpha(50, 1), 255);
}

// ------------------------------------------------------------------------------- shell files

class ShellFilesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = FreshDir("shell");
    art::Fonts fonts(MORPA_GAME_DIR "/fonts");
    written = art::WriteShell(dir, fonts);
  }
  static void TearDownTestSuite() { fs::remove_all(dir); }
  static std::string Path(const std::string& relative) { return dir + "/" + relative; }

  static inline std::string dir;
  static inline bool written = false;
};

TEST_F(ShellFilesTest, WritesEveryListedFile) {
  EXPECT_TRUE(written);
  for (const std::string& file : art::ShellFiles()) {
    EXPECT_TRUE(fs::is_regular_file(Path(file))) << file;
    EXPECT_GT(fs::file_size(Path(file)), 0u) << file;
  }
}

TEST_F(ShellFilesTest, PicturesHaveTheSizesTheGameDrawsThem) {
  const struct {
    const char* file;
    int width, height;
    bool opaque;  // full-window pictures: the scene under them is never cleared
  } pictures[] = {
      {"res/gui/bg/LoadBg.png", 800, 600, true},     {"res/splashes/splash1.png", 800, 600, true},
      {"res/splashes/splash2.png", 800, 600, true},  {"res/gui/buttons/LoadB.png", 400, 32, false},
      {"res/gui/buttons/LoadS.png", 400, 32, false}, {"res/gui/buttons/LoadT.png", 400, 32, false},
      {"res/gui/buttons/pause.png", 180, 55, false}, {"res/icon.png", 64, 64, false},
      {"res/gui/cursor.png", 32, 32, false},
  };
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.file);
    Png png(Path(p.file));
    ASSERT_TRUE(png.Loaded());
    EXPECT_EQ(png.Width(), p.width);
    EXPECT_EQ(png.Height(), p.height);
    int clear = 0, partial = 0;
    for (int y = 0; y < png.Height(); ++y) {
      for (int x = 0; x < png.Width(); ++x) {
        int a = png.Alpha(x, y);
        clear += a == 0;
        partial += a > 0 && a < 255;
      }
    }
    if (p.opaque) {
      EXPECT_EQ(clear + partial, 0);
    } else {
      // Cut-out pictures: clear corners and anti-aliased edges, not hard pixel steps.
      EXPECT_EQ(png.Alpha(p.width - 1, p.height - 1), 0);
      EXPECT_EQ(png.Alpha(p.width - 1, 0), 0);
      EXPECT_EQ(png.Alpha(0, p.height - 1), 0);
      EXPECT_GT(clear, 0);
      EXPECT_GT(partial, 0);
    }
  }
}

TEST_F(ShellFilesTest, BarLayersShowTheFillThroughTheFront) {
  Png back(Path("res/gui/buttons/LoadB.png"));
  Png fill(Path("res/gui/buttons/LoadS.png"));
  Png front(Path("res/gui/buttons/LoadT.png"));
  ASSERT_TRUE(back.Loaded() && fill.Loaded() && front.Loaded());
  const int middle = 16;
  for (int x = 10; x < 390; ++x) {
    ASSERT_EQ(back.Alpha(x, middle), 255) << x;  // the trough hides the slot
    ASSERT_EQ(fill.Alpha(x, middle), 255) << x;  // any length of fill shows from the left
    ASSERT_LT(front.Alpha(x, middle), 64) << x;  // the glass lets it through
  }
  EXPECT_GT(front.Alpha(1, middle), 200);  // the rim
  EXPECT_GT(front.Alpha(398, middle), 200);
}

TEST_F(ShellFilesTest, LoadingScreenHasADarkSlotUnderTheBar) {
  Png bg(Path("res/gui/bg/LoadBg.png"));
  ASSERT_TRUE(bg.Loaded());
  // Under the bar and in a rim around it the slot shows, never the sky: the bar's rounded ends
  // and its glass let the background through.
  double sum = 0;
  int n = 0;
  for (int y = 534; y < 566; ++y) {
    for (int x = 200; x < 600; ++x, ++n) sum += bg.Light(x, y);
  }
  EXPECT_LT(sum / n, 0.35);
  for (auto [x, y] :
       {std::pair{198, 550}, std::pair{601, 550}, std::pair{400, 532}, std::pair{400, 567}}) {
    EXPECT_LT(bg.Light(x, y), 0.5) << x << "," << y;
  }
}

// How a picture reads: how much of it is opaque, and the colour of its see-through parts.
struct Look {
  double opaqueShare = 0;  // of the pixels that show at all
  double plateLight = 0;   // mean luminance of the translucent pixels, as they are coloured
  double plateChroma = 0;  // mean (max - min) of their channels, 0..1: how coloured they are
  int plateAlpha = 0;      // their mean alpha
};

Look LookOf(const Png& png) {
  Look look;
  long shown = 0, opaque = 0, plate = 0;
  double light = 0, chroma = 0, alpha = 0;
  for (int y = 0; y < png.Height(); ++y) {
    for (int x = 0; x < png.Width(); ++x) {
      uint32_t p = png.Pixel(x, y);
      int a = p >> 24;
      if (a == 0) continue;
      ++shown;
      if (a == 255) {
        ++opaque;
        continue;
      }
      if (a < 64) continue;  // anti-aliased edges
      // Cairo keeps colours premultiplied.
      double r = ((p >> 16) & 0xFF) / static_cast<double>(a);
      double g = ((p >> 8) & 0xFF) / static_cast<double>(a);
      double b = (p & 0xFF) / static_cast<double>(a);
      double hi = std::max({r, g, b}), lo = std::min({r, g, b});
      ++plate;
      light += 0.3 * r + 0.59 * g + 0.11 * b;
      chroma += hi - lo;
      alpha += a;
    }
  }
  look.opaqueShare = shown ? static_cast<double>(opaque) / shown : 0;
  if (plate > 0) {
    look.plateLight = light / plate;
    look.plateChroma = chroma / plate;
    look.plateAlpha = static_cast<int>(alpha / plate);
  }
  return look;
}

TEST_F(ShellFilesTest, PauseIsADarkSeeThroughLabelUnlikeAnyButton) {
  Png pause(Path("res/gui/buttons/pause.png"));
  ASSERT_TRUE(pause.Loaded());
  Look label = LookOf(pause);
  // A plate the paused scene shows through, dark and without colour, with light words on it.
  EXPECT_LT(label.opaqueShare, 0.3);
  EXPECT_GT(label.plateAlpha, 150);
  EXPECT_LT(label.plateAlpha, 240);
  EXPECT_LT(label.plateLight, 0.2);
  EXPECT_LT(label.plateChroma, 0.15);
  // Every button is an opaque, coloured piece.
  int buttons = 0;
  for (const auto& entry : fs::directory_iterator(MORPA_GAME_DIR "/res/gui/buttons")) {
    std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".png") continue;  // the pictures' decoded caches
    if (name == "pause.png" || name.rfind("Load", 0) == 0 || name.rfind("arrow", 0) == 0) continue;
    SCOPED_TRACE(name);
    Png button(entry.path().string());
    ASSERT_TRUE(button.Loaded());
    EXPECT_GT(LookOf(button).opaqueShare, 0.6);
    ++buttons;
  }
  EXPECT_GT(buttons, 10);
}

TEST_F(ShellFilesTest, CursorTipIsAtTheHotSpot) {
  Png cursor(Path("res/gui/cursor.png"));
  ASSERT_TRUE(cursor.Loaded());
  EXPECT_GT(cursor.Alpha(0, 0), 64);
  EXPECT_EQ(cursor.Alpha(1, 1), 255);
  // Nothing sticks out above or to the left of the tip.
  for (int x = 4; x < 32; ++x) EXPECT_EQ(cursor.Alpha(x, 0), 0) << x;
}

TEST_F(ShellFilesTest, SplashListShowsBothSplashesWithTheirTimes) {
  TiXmlDocument doc;
  ASSERT_TRUE(doc.LoadFile(Path("res/splashes/splashes.xml").c_str())) << doc.ErrorDesc();
  TiXmlElement* root = doc.RootElement();
  ASSERT_NE(root, nullptr);
  std::vector<std::string> pictures;
  for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    double in = 0, show = 0, out = 0;
    EXPECT_EQ(e->QueryDoubleAttribute("time_appearance", &in), TIXML_SUCCESS);
    EXPECT_EQ(e->QueryDoubleAttribute("time_show", &show), TIXML_SUCCESS);
    EXPECT_EQ(e->QueryDoubleAttribute("time_disappearance", &out), TIXML_SUCCESS);
    EXPECT_DOUBLE_EQ(in, 0.8);
    EXPECT_DOUBLE_EQ(show, 1.5);
    EXPECT_DOUBLE_EQ(out, 0.8);
    ASSERT_NE(e->GetText(), nullptr);
    pictures.push_back(e->GetText());
  }
  EXPECT_EQ(pictures,
            (std::vector<std::string>{"res/splashes/splash1.png", "res/splashes/splash2.png"}));
  for (const std::string& p : pictures) EXPECT_TRUE(fs::is_regular_file(Path(p))) << p;
}

TEST(ArtDeterminismTest, TwoRunsWriteTheSameBytesWhateverTheThreads) {
  std::string a = FreshDir("run-a"), b = FreshDir("run-b");
  const art::MenuInputs inputs{{0, 3000, 6000}, "https://example.org/morpa"};
  art::Fonts fonts(MORPA_GAME_DIR "/fonts");
  ASSERT_TRUE(art::WriteArt(a, fonts, art::GameArtSet(inputs), 1));
  art::Fonts otherFonts(MORPA_GAME_DIR "/fonts");  // fresh font caches, too
  ASSERT_TRUE(art::WriteArt(b, otherFonts, art::GameArtSet(inputs), 8));
  for (const std::string& file : art::GameArtSet(inputs).Files()) {
    EXPECT_TRUE(Slurp(a + "/" + file) == Slurp(b + "/" + file)) << file;
  }
  fs::remove_all(a);
  fs::remove_all(b);
}

TEST(ArtWriteTest, ReportsFilesThatCannotBeWrittenAndWritesTheRest) {
  std::string dir = FreshDir("blocked");
  std::ofstream(dir + "/res") << "a file where the folder should be";
  art::Fonts fonts(MORPA_GAME_DIR "/fonts");
  art::MenuInputs inputs;
  inputs.websiteUrl = "https://example.org/morpa";
  EXPECT_FALSE(art::WriteArt(dir, fonts, art::GameArtSet(inputs)));
  EXPECT_TRUE(fs::is_regular_file(dir + "/res.res"));
  EXPECT_TRUE(fs::is_regular_file(dir + "/common.res"));
  EXPECT_TRUE(fs::is_regular_file(dir + "/fsdata/logo_a.png"));
  fs::remove_all(dir);
}

int RunTool(const std::string& arguments, const std::string& errors = "/dev/null") {
  std::string command = std::string(MORPA_ART_EXE) + " " + arguments + " 2>" + errors;
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ArtToolTest, RefusesToDrawWithoutFonts) {
  std::string dir = FreshDir("nofonts");
  EXPECT_EQ(RunTool(dir), 1);
  EXPECT_FALSE(fs::exists(dir + "/res"));
  EXPECT_EQ(RunTool(""), 2);
  EXPECT_EQ(RunTool(dir + " a.xml b.xml"), 2);
  // The logo's address must be a web address.
  for (const char* bad : {"--website=file:///etc/passwd", "--website=javascript:x",
                          "'--website=https://a b'", "--website=https://"})
    EXPECT_EQ(RunTool(dir + " " + bad), 2) << bad;
  fs::remove_all(dir);
}

TEST(ArtToolTest, ABrokenCatalogueStopsTheBuildNamingTheFile) {
  std::string dir = FreshDir("badcatalogue");
  fs::copy(MORPA_GAME_DIR "/fonts", dir + "/fonts");
  std::ofstream(dir + "/planets.xml") << "<Planets><Planet cost=\"0\"/></Planets>";
  EXPECT_EQ(RunTool(dir + " " + dir + "/planets.xml", dir + "/errors.txt"), 1);
  EXPECT_NE(Slurp(dir + "/errors.txt").find(dir + "/planets.xml"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir + "/res.res"));  // nothing half made
  fs::remove_all(dir);
}

// The desktop's icons are the window icon's drawing at every size: the same picture at 64
// pixels, and the whole picture (not a corner of it, not a blur of a small one) at the others.
TEST(DesktopIconsTest, EverySizeIsTheWindowIconScaled) {
  std::string dir = FreshDir("icons");
  ASSERT_EQ(RunTool("--icons " + dir + " some.id"), 0);
  auto path = [&](int size) {
    return dir + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
           "/apps/some.id.png";
  };
  EXPECT_EQ(Slurp(path(64)), Slurp(MORPA_GAME_DIR "/res/icon.png"));
  auto cover = [](const Png& png) {
    int solid = 0;
    for (int y = 0; y < png.Height(); ++y)
      for (int x = 0; x < png.Width(); ++x) solid += png.Alpha(x, y) > 128;
    return static_cast<double>(solid) / (png.Width() * png.Height());
  };
  Png reference(path(64));
  ASSERT_TRUE(reference.Loaded());
  double covered = cover(reference);
  ASSERT_GT(covered, 0.3);
  for (int size : art::DesktopIconSizes()) {
    Png icon(path(size));
    ASSERT_TRUE(icon.Loaded()) << size;
    EXPECT_EQ(icon.Width(), size);
    EXPECT_EQ(icon.Height(), size);
    // The smallest keep their outlines a pixel wide, so they come out a little bolder.
    EXPECT_NEAR(cover(icon), covered, size <= 24 ? 0.15 : size <= 48 ? 0.05 : 0.02) << size;
    // Sharp edges: at the large sizes most of the picture is either clear or solid.
    if (size >= 128) {
      int between = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) between += icon.Alpha(x, y) > 20 && icon.Alpha(x, y) < 235;
      EXPECT_LT(static_cast<double>(between) / (size * size), 0.08) << size;
    }
  }
  EXPECT_EQ(art::DesktopIconSizes(), (std::vector<int>{16, 24, 32, 48, 64, 128, 256, 512}));
  EXPECT_EQ(RunTool("--icons " + dir), 2);
  fs::remove_all(dir);
}

}  // namespace
