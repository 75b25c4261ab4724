// SPDX-License-Identifier: GPL-3.0-or-later
// The contact sheets of a tiny game folder with one script: the pages are written, show the
// pictures (button frames cut by the engine, fonts in their colour, particles), and name what is
// missing or wrong instead of stopping; each language's pictures with words are reviewed from
// the drawing tools' report.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "tools/contact-sheets/Expect.h"

namespace fs = std::filesystem;

namespace {

// Pixels are 0xAARRGGBB, here fully opaque. The colours differ clearly from one another, so
// finding one on a page tells which picture was drawn there.
constexpr uint32_t kPicture = 0xFF20C040;
constexpr uint32_t kFrames[3] = {0xFF2060E0, 0xFFE0A020, 0xFF40D0D0};
// The font line of res.res in SetUp spells the same value as text, so the two must change
// together.
constexpr uint32_t kFontColour = 0xFF8040C0;
constexpr uint32_t kSheetTop = 0xFFC8C828, kSheetBottom = 0xFFF070A0;
const char* const kFontFile = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// Creates the parent folders first. The stream is a temporary that closes at the end of its
// statement, so the bytes are written out before the tool is started.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string, so a search for expected text then fails and
// no exception is thrown.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Paints equal vertical bands, one per entry of `columns`, which must not be empty. With w = 90
// and three colours, x = 29 gives 87 / 90 = band 0 and x = 30 gives 90 / 90 = band 1.
void Png(const fs::path& path, int w, int h, const std::vector<uint32_t>& columns) {
  fs::create_directories(path.parent_path());
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<size_t>(y) * w + x] = columns[x * columns.size() / w];
  // A fatal assertion leaves only this helper: the failure is recorded, but the caller carries on.
  ASSERT_TRUE(image::SavePng(path.string(), w, h, px)) << path;
}

// A picture read back from disk, its pixels row by row, with the measurements the tests make on
// it. They look for colours and not for fixed positions, so the page layout may shift without
// breaking them.
struct Page {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  bool Load(const fs::path& path) { return image::Load(path.string(), w, h, px); }
  // Pixels below the title bar within `tolerance` of the colour on every channel.
  int Count(uint32_t colour, int tolerance = 0) const {
    int n = 0;
    // Starts at the first pixel of row 60, index 96000 on a page 1600 wide. A picture of fewer
    // rows counts nothing.
    for (size_t i = static_cast<size_t>(60) * w; i < px.size(); ++i) {
      bool close = true;
      // Compares blue, green and red; alpha is left out. With tolerance 12 a channel of 128
      // accepts 116 to 140.
      for (int shift : {0, 8, 16}) {
        int a = (px[i] >> shift) & 0xFF, b = (colour >> shift) & 0xFF;
        close = close && std::abs(a - b) <= tolerance;
      }
      n += close;
    }
    return n;
  }
  // Counts strongly red pixels over the whole picture, title bar included. None of the fixture's
  // colours qualifies: kFrames[1], for example, has red 224 but green 160.
  int Reddish() const {
    int n = 0;
    for (uint32_t p : px) {
      int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      n += r > 170 && g < 90 && b < 90;
    }
    return n;
  }
  // The rectangle holding every pixel of exactly this colour (x1, y1, x2, y2; x1 > x2 if none).
  std::vector<int> Bounds(uint32_t colour) const {
    // Starts inside out, so the first match sets all four edges and no match leaves x1 = w above
    // x2 = -1. Both ends are inclusive, so a width is x2 - x1 + 1.
    std::vector<int> r = {w, h, -1, -1};
    for (int y = 60; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if ((px[static_cast<size_t>(y) * w + x] & 0xFFFFFF) == (colour & 0xFFFFFF)) {
          r[0] = std::min(r[0], x);
          r[1] = std::min(r[1], y);
          r[2] = std::max(r[2], x);
          r[3] = std::max(r[3], y);
        }
    return r;
  }
  size_t Colours() const { return std::set<uint32_t>(px.begin(), px.end()).size(); }
};

// Gives each test its own temporary folder with a small game, an output folder and an inventory,
// then runs the built tool as a separate process. The tests judge it by its exit status, its pages
// and its text summary.
class ContactSheets : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/morpa-contact-XXXXXX";
    root_ = mkdtemp(pattern);
    game_ = root_ / "game";
    out_ = root_ / "out";
    Png(game_ / "pic.png", 64, 48, {kPicture});
    // 90x20 is exactly three 30x20 frames, one colour each, as both texButtonGame and anmButton
    // expect.
    Png(game_ / "button.png", 90, 20, {kFrames[0], kFrames[1], kFrames[2]});
    Png(game_ / "spark.png", 8, 8, {0xFFFFFFFF});
    Png(game_ / "blank.png", 16, 16, {0x00000000});
    // Two frames one above the other: the sheet view must set them side by side.
    std::vector<uint32_t> sheet(30 * 40, kSheetTop);
    // The second frame begins after 20 rows of 30 pixels, at index 600 of 1200.
    std::fill(sheet.begin() + 30 * 20, sheet.end(), kSheetBottom);
    ASSERT_TRUE(image::SavePng((game_ / "sheet.png").string(), 30, 40, sheet));
    // Sound entries stand beside deliberate faults: texGone names a file that is never created,
    // texBlank is wholly transparent, and the last line has a misspelt kind. The summary must name
    // each of them.
    Write(game_ / "res.res",
          "texture texPic file=pic.png\n"
          "sprite sprPic texture=texPic rect=0,0,64,48\n"
          "texture texButtonGame file=button.png\n"
          "animation anmButton texture=texButtonGame rect=0,0,30,20 frames=3 fps=10\n"
          "texture texWrong file=button.png\n"
          "texture texSheet file=sheet.png\n"
          "texture texBlank file=blank.png\n"
          "texture texGone file=res/nothing.png\n"
          "font fntSample file=" +
              std::string(kFontFile) + " size=20 color=" +
              "FF8040C0\n"
              "texture texSpark file=spark.png\n"
              "sprite sprSpark texture=texSpark rect=0,0,8,8 hotspot=4,4\n"
              "particle psiSpark sprite=sprSpark emission=60 life=0.8 spread=360deg "
              "speed=20,60 blend=add\n"
              "sprit sprTypo texture=texPic rect=0,0,1,1\n");
    // texWrong asks for three 40x20 frames, 120x20 in all, while its file is 90x20. texMissing is
    // not defined in res.res. The other entries agree with the script and must raise no fault.
    Write(root_ / "inventory.txt",
          "# test inventory\n"
          "res.res | sprPic | sprite | free | required\n"
          "res.res | texButtonGame | texture | button 30x20 -> strip 90x20 (3 frames) | required\n"
          "res.res | texWrong | texture | button 40x20 -> strip 120x20 (3 frames) | required\n"
          "res.res | texSheet | texture | sheet 2 frames 30x20 (suggest 30x40) | required\n"
          "res.res | texMissing | texture | region 10x10 (single picture) | required\n"
          "res.res | fntSample | font | free | required\n");
    // A page left from an earlier run with more pages.
    Write(out_ / "05-old-9.png", "stale");
  }
  // The error_code overload does not throw, so a failed clean-up cannot fail a test.
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // `more` is put into the shell command unquoted so that it can hold an option and its value;
  // callers quote paths themselves. The default keeps reports lying in the build tree from
  // influencing the result.
  int RunTool(const std::string& more = "--no-text-report") {
    std::string command = std::string("'") + MORPA_CONTACT_EXE + "' '" + game_.string() + "' '" +
                          out_.string() + "' --inventory '" + (root_ / "inventory.txt").string() +
                          "' " + more + " > '" + (root_ / "stdout.txt").string() + "' 2>&1";
    int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code. -1 stands for a run that did not exit
    // normally, which no expected status matches.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path root_, game_, out_;
};

TEST_F(ContactSheets, PagesShowTheResourcesAndNameTheFaults) {
  // Checked first, so that a machine without the font fails with this reason and not with a
  // puzzling pixel count further down.
  ASSERT_TRUE(fs::is_regular_file(kFontFile)) << "fonts-quicksand is not installed";
  ASSERT_EQ(RunTool(), 0) << Read(root_ / "stdout.txt");
  EXPECT_FALSE(fs::exists(out_ / "05-old-9.png")) << "a stale page was left";

  for (const char* name : {"00-overview.png", "01-res-1.png", "22-loose-1.png"}) {
    Page page;
    ASSERT_TRUE(page.Load(out_ / name)) << name;
    EXPECT_EQ(page.w, 1600) << name;
    EXPECT_EQ(page.h, 1200) << name;
    EXPECT_GT(page.Colours(), 20u) << name << " looks blank";
  }
  // Only one script exists: the others have no pages.
  EXPECT_FALSE(fs::exists(out_ / "02-common-1.png"));

  Page script;
  ASSERT_TRUE(script.Load(out_ / "01-res-1.png"));
  // The sprite at full size; its helper texture is not drawn a second time.
  EXPECT_GE(script.Count(kPicture), 64 * 48 * 9 / 10);
  // The picture has 3072 pixels. Together the two bounds accept 2764 to 6143, so a second
  // full-size copy would fail.
  EXPECT_LT(script.Count(kPicture), 64 * 48 * 2);
  // Both strips are cut into their frames; each frame colour shows in each.
  for (uint32_t c : kFrames) EXPECT_GE(script.Count(c), 30 * 20 * 8 / 10) << std::hex << c;
  // If a colour were absent, its bounds would give a width of -1 - 1600 + 1 = -1600, and the
  // checks below would fail.
  std::vector<int> top = script.Bounds(kSheetTop), bottom = script.Bounds(kSheetBottom);
  // Filtering may blend a frame's edge row with its neighbour on the sheet: one pixel of slack.
  EXPECT_NEAR(top[2] - top[0] + 1, 30, 1);
  EXPECT_NEAR(top[3] - top[1] + 1, 20, 1);
  EXPECT_NEAR(bottom[3] - bottom[1] + 1, 20, 1);
  // On the sheet the second frame starts 20 rows lower. Equal top edges therefore show that the
  // sheet was cut up and not drawn whole.
  EXPECT_NEAR(top[1], bottom[1], 1) << "the frames are not side by side";
  EXPECT_GT(bottom[0], top[2]) << "the second frame is not right of the first";
  // The tolerance also takes in glyph pixels slightly off the pure colour.
  EXPECT_GT(script.Count(kFontColour, 12), 100) << "the sample line is not in the font's colour";
  EXPECT_GT(script.Count(0xFFFFFFFF, 10), 20) << "no particles";
  EXPECT_GT(script.Reddish(), 200) << "faults are not written in red";

  Page overview;
  ASSERT_TRUE(overview.Load(out_ / "00-overview.png"));
  EXPECT_GT(overview.Reddish(), 500) << "the missing scripts are not listed in red";

  std::string summary = Read(out_ / "contact-sheets.txt");
  // Each text follows from SetUp: "1 animation" counts anmButton, and 120x20 is three times 40x20.
  // The last one is a picture loaded by path, which the game folder lacks.
  for (const char* expected : {
           "common.res: MISSING",
           "res/help.res: MISSING",
           "missing texture 'texMissing' (region 10x10 (single picture))",
           "texWrong: should be 120x20: 3 frames of 40x20",
           "texGone: cannot be loaded",
           "texBlank: fully transparent: shows nothing",
           "1 animation",
           "unknown kind 'sprit'",
           "missing res/gui/bg/LoadBg.png",
       }) {
    EXPECT_NE(summary.find(expected), std::string::npos) << expected << "\n" << summary;
  }
  // The colon matters: a fault line has the name followed by a colon, so a bare mention elsewhere
  // does not count.
  for (const char* fine : {"texButtonGame:", "anmButton:", "texSheet:", "sprPic:"})
    EXPECT_EQ(summary.find(fine), std::string::npos) << fine << " is flagged\n" << summary;
}

TEST_F(ContactSheets, AnEmptyGameFolderStillGivesTheOverview) {
  // The folder is emptied but made again, because the tool exits with 1 when the game folder
  // itself does not exist.
  fs::remove_all(game_);
  fs::create_directories(game_);
  ASSERT_EQ(RunTool(), 0) << Read(root_ / "stdout.txt");
  Page overview;
  ASSERT_TRUE(overview.Load(out_ / "00-overview.png"));
  EXPECT_GT(overview.Reddish(), 500);
  EXPECT_NE(Read(out_ / "contact-sheets.txt").find("res.res: MISSING"), std::string::npos);
}

TEST_F(ContactSheets, EachLanguageShowsItsWordedPicturesAndNamesWhatIsMissingOrOffItsFrame) {
  Png(game_ / "res/card.png", 64, 48, {kPicture});
  // Half as wide as the default's 64x48, which must be reported. strip.png gets no Russian version
  // at all, which must be reported as missing.
  Png(game_ / "res/lang/ru/card.png", 32, 48, {kPicture});
  Png(game_ / "res/strip.png", 90, 20, {kFrames[0], kFrames[1], kFrames[2]});
  // A frame is x, y, width, height; ink is left, top, right, bottom in the same picture
  // coordinates. The Russian ink starts 0.4 pixels from its frame's left edge and counts as
  // touching, while the English card keeps 10 pixels clear.
  Write(root_ / "report/art.txt",
        "res/card.png | en | frame 0,0,64,48 | ink 10.0,10.0,50.0,30.0 | Card\n"
        "res/lang/ru/card.png | ru | frame 0,0,64,48 | ink 0.4,10.0,50.0,30.0 | Карта\n"
        "res/strip.png | en | frame 30,0,30,20 | ink 33.0,2.0,58.0,18.0 | Go\n");
  ASSERT_EQ(RunTool("--text-report '" + (root_ / "report").string() + "'"), 0)
      << Read(root_ / "stdout.txt");
  EXPECT_TRUE(fs::is_regular_file(out_ / "24-lang-ru-1.png"));
  std::string summary = Read(out_ / "contact-sheets.txt");
  for (const char* expected : {
           "words in ru",
           "missing res/lang/ru/strip.png",
           "res/lang/ru/card.png: not the size of res/card.png",
           "res/lang/ru/card.png: \"Карта\" touches the left edge of its frame",
       }) {
    EXPECT_NE(summary.find(expected), std::string::npos) << expected << "\n" << summary;
  }
  EXPECT_EQ(summary.find("\"Card\" touches"), std::string::npos) << summary;
}

TEST(ContactSheetsGeometry, InventoryWordsGiveTheFrameLayout) {
  // The fields expected after parsing one geometry text; 0 or false means that the text must leave
  // the field unset.
  struct Case {
    const char* geometry;
    int frames, fw, fh, regionW, regionH;
    bool button, fullOpaque;
  };
  // Suggested sizes must not be taken for demands: 1024x896 has room for 8 x 7 = 56 cells, yet the
  // sheet has 55 frames, and "suggest 160x48" sets no region.
  const Case cases[] = {
      {"button 140x45 -> strip 420x45 (3 frames)", 3, 140, 45, 0, 0, true, false},
      {"sheet 55 frames 128x128 (suggest 1024x896, 8 per row)", 55, 128, 128, 0, 0, false, false},
      {"sheet 12 frames 280x280 (suggest 840x1120, 3 per row)", 12, 280, 280, 0, 0, false, false},
      {"region 470x385 (single picture)", 0, 0, 0, 470, 385, false, false},
      {"region 600x450 (page)", 0, 0, 0, 600, 450, false, false},
      {"full 800x600 opaque", 0, 0, 0, 0, 0, false, true},
      {"full 800x600, transparent sky", 0, 0, 0, 0, 0, false, false},
      {"hint, device size, free (suggest 160x48)", 0, 0, 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    contact::Expectation e;
    e.geometry = c.geometry;
    // Reads e.geometry and fills in the other fields of the same object, so the text must be set
    // first.
    contact::Expectations::ParseGeometry(e);
    EXPECT_EQ(e.frames, c.frames) << c.geometry;
    EXPECT_EQ(e.fw, c.fw) << c.geometry;
    EXPECT_EQ(e.fh, c.fh) << c.geometry;
    EXPECT_EQ(e.regionW, c.regionW) << c.geometry;
    EXPECT_EQ(e.regionH, c.regionH) << c.geometry;
    EXPECT_EQ(e.button, c.button) << c.geometry;
    EXPECT_EQ(e.fullOpaque, c.fullOpaque) << c.geometry;
  }
}

TEST(ContactSheetsGeometry, CatalogueNamesTheObjectSheetsIconsAndHints) {
  char pattern[] = "/tmp/morpa-contact-XXXXXX";
  fs::path dir = mkdtemp(pattern);
  Write(dir / "planets.xml",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Planets>\n"
        "<Planet res_file_planet=\"res/grass_planet.res\" tex_name_background_planet=\"sprGround\" "
        "res_file_object=\"res/grass_objects.res\">\n"
        "<Graphics><TextureList/></Graphics>\n<ObjectKinds>\n"
        "<ObjectKind frame_count=\"8\" frame_w=\"128\" frame_h=\"96\" name=\"texTreeHint\" "
        "tex_name=\"texTree\"/>\n</ObjectKinds>\n</Planet>\n</Planets>\n");
  contact::Expectations expect;
  std::string error;
  ASSERT_TRUE(expect.LoadCatalogue((dir / "planets.xml").string(), error)) << error;
  // The folder can go now, since the lookups below use what LoadCatalogue has already read.
  fs::remove_all(dir);

  const contact::Expectation* sheet = expect.Find("res/grass_objects.res", "texTree");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->frames, 8);
  EXPECT_EQ(sheet->fw, 128);
  EXPECT_EQ(sheet->fh, 96);
  // The catalogue never names this script: the entry is derived from res_file_object with "_small"
  // added. There the same texture name means a single picture 64 wide, not a sheet of frames.
  const contact::Expectation* icon = expect.Find("res/grass_objects_small.res", "texTree");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->frames, 0);
  EXPECT_EQ(icon->regionW, 64);
  EXPECT_NE(expect.Find("res/grass_objects_small.res", "texTreeHint"), nullptr);
  // The background is filed under res_file_planet, apart from the objects, and is expected as a
  // sprite and not a texture.
  const contact::Expectation* ground = expect.Find("res/grass_planet.res", "sprGround");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->kind, "sprite");
  EXPECT_FALSE(expect.LoadCatalogue("/nonexistent/planets.xml", error));
}

}  // namespace
