// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the menus' data as the game reads it: the scripts through the engine's own resource
// manager, every name the game asks for with the geometry its code relies on, the places where a
// picture and a font must meet (the score plate, the name field, the list), the files the build
// expects, and the price the catalogue sets.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
#include "platform/hgeFont.h"
#include "platform/hgeResourceManager.h"
#include "platform/hgeSprite.h"
#include "tools/art/ArtJobs.h"
#include "tools/art/MenuArt.h"
#include "tools/test-support/PngRead.h"

namespace fs = std::filesystem;

namespace {

// Prefix for the paths these tests open themselves. The tests only read from this folder; pictures
// they have drawn go to a TempDir.
const std::string kGame = MORPA_GAME_DIR;

// A file that cannot be read and an empty one both come back as "", so the tests that compare file
// contents first assert that WriteArt succeeded.
std::string Slurp(const std::string& path) {
  return files::ReadAll(path).value_or("");
}

// The process id in the name keeps test programs running at the same time apart. The folder is
// emptied before use, so files left under the same name cannot satisfy a check. The caller removes
// it when done.
std::string TempDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() /
                 ("morpa-menu-test-" + name + "-" + std::to_string(static_cast<long>(getpid())));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

using testsupport::Png;

// The file= of each texture declaration of a script, by name.
std::map<std::string, std::string> TextureFiles(const std::string& script) {
  std::map<std::string, std::string> files;
  std::istringstream lines(Slurp(kGame + "/" + script));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string kind, name, pair;
    words >> kind >> name;
    // Other resource kinds, sprites and fonts among them, are skipped, so a background's file is
    // found under the name of its texture, not of its sprite.
    if (kind != "texture") continue;
    while (words >> pair) {
      // Position 0 makes rfind a plain prefix test. "file=res/a.png" is stored as "res/a.png".
      // Words are split at white space, so the pair must be written without a blank, and a texture
      // without the pair gets no entry, which makes at() throw in the callers.
      if (pair.rfind("file=", 0) == 0) files[name] = pair.substr(5);
    }
  }
  return files;
}

// One headless engine for the whole program: it reads the real game folder.
class Engine : public ::testing::Environment {
 public:
  // gtest runs this once, before the first suite, so the engine is up when ScriptTest builds its
  // resource managers. The options have to be set before System_Initiate. A failed assertion here
  // keeps gtest from running the tests at all.
  void SetUp() override {
    hge = hgeCreate(HGE_VERSION);
    LaunchOptions o;
    o.headless = true;
    o.dataDir = kGame;
    o.logFile =
        fs::temp_directory_path() / ("morpa-menu-test-" + std::to_string(getpid()) + ".log");
    ASSERT_TRUE(hge->System_Configure(o));
    ASSERT_TRUE(hge->System_Initiate());
  }
  // Runs after the last suite, when ScriptTest has already dropped its resource managers. The
  // engine is shut down before its reference is released.
  void TearDown() override {
    hge->System_Shutdown();
    hge->Release();
  }
  // Null until SetUp has run, so it may be used from suite set-up and tests but not from the
  // initialisers of globals.
  static inline HGE* hge = nullptr;
};

// Initialising this global registers the environment before main starts the tests. gtest takes
// ownership of the Engine and deletes it. Nothing reads the pointer, hence maybe_unused.
[[maybe_unused]] ::testing::Environment* const kEngine =
    ::testing::AddGlobalTestEnvironment(new Engine);

// The three scripts are opened once for the suite and shared by its tests, so a test must not
// change or free what it gets from a manager.
class ScriptTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The names double as map keys and must match the script column of kAsked exactly.
    for (const char* name : {"res.res", "common.res", "res/help.res"}) {
      scripts[name] = std::make_unique<hgeResourceManager>(name);
    }
  }
  // The managers must go while the engine still lives. Left in the static map, they would be
  // destroyed at program exit, after Engine::TearDown has released it.
  static void TearDownTestSuite() { scripts.clear(); }
  // Throws for a script that SetUpTestSuite did not open, so a mistyped script name in kAsked ends
  // the test with a failure.
  static hgeResourceManager& Script(const std::string& name) { return *scripts.at(name); }
  static HGE* Hge() { return Engine::hge; }

  static inline std::map<std::string, std::unique_ptr<hgeResourceManager>> scripts;
};

TEST_F(ScriptTest, EveryScriptParsesAndLoadsWithoutALogLine) {
  for (const auto& [name, script] : scripts) {
    SCOPED_TRACE(name);
    // The log is shared by the whole program. Remembering its length limits the report to lines
    // added while this script is checked, and an index stays usable if the log reallocates as it
    // grows.
    size_t before = Hge()->Debug_LogLines().size();
    EXPECT_TRUE(script->IsScriptValid());
    EXPECT_TRUE(script->Precache());
    const auto& log = Hge()->Debug_LogLines();
    for (size_t i = before; i < log.size(); ++i) ADD_FAILURE() << log[i];
  }
}

// What the game asks for and what it relies on.
enum class Rule {
  // Here w is the width of one frame: a row with 140, 45 expects a texture of 420 x 45.
  Strip,       // push button: 3w x h, three frames in one row
  Exact,       // a picture drawn at its own size, or a region that must be all of it
  // The sprite itself must be exactly w x h; only the texture under it may be larger.
  AtLeast,     // a region of w x h from (0, 0)
  // Rows with this rule leave w and h at 0, because the test checks the fixed screen size instead.
  Background,  // sprite 800 x 600 on an opaque picture of that size
  // Both bounds are inclusive, so 19, 20 accepts a line height of 19 or 20.
  Font,        // line height between w and h
};

// One expected resource. What w and h mean depends on the rule, and the pair of script and name
// identifies it: texButtonBack occurs in both res.res and res/help.res.
struct Asked {
  const char* script;
  const char* name;
  Rule rule;
  int w = 0, h = 0;
};

// This table drives the geometry test, the check for undeclared or surplus names, and the frame
// test of the strips. A new resource in a script needs a row here unless it is a helper texture
// under a sprite.
const Asked kAsked[] = {
    {"res.res", "sprMenuMainBg", Rule::Background},
    {"res.res", "texButtonGame", Rule::Strip, 140, 45},
    {"res.res", "texButtonProfile", Rule::Strip, 140, 45},
    {"res.res", "texButtonOption", Rule::Strip, 140, 45},
    {"res.res", "texButtonCredit", Rule::Strip, 140, 45},
    {"res.res", "texButtonExit", Rule::Strip, 140, 45},
    {"res.res", "sprMenuProfileBg", Rule::Background},
    {"res.res", "fntList", Rule::Font, 19, 20},  // eleven rows of the 227 px list
    {"res.res", "texButtonProfileCreate", Rule::Strip, 132, 42},
    {"res.res", "texButtonProfileDelete", Rule::Strip, 132, 42},
    {"res.res", "texButtonProfileChange", Rule::Strip, 132, 42},
    {"res.res", "texButtonBack", Rule::Strip, 140, 45},
    {"res.res", "sprMainBg", Rule::Background},
    {"res.res", "texCreateUser", Rule::Exact, 440, 260},
    {"res.res", "fntText", Rule::Font, 20, 22},
    {"res.res", "texButtonCreateOk", Rule::Strip, 109, 42},
    {"res.res", "texButtonCreateCancel", Rule::Strip, 109, 42},
    {"res.res", "sprPlanetChangeBg", Rule::Background},
    {"res.res", "texGrassBall", Rule::Exact, 480, 345},
    {"res.res", "texSandBall", Rule::Exact, 480, 345},
    {"res.res", "texSnowBall", Rule::Exact, 480, 345},
    {"res.res", "texGrassEnter", Rule::Strip, 91, 81},
    {"res.res", "texSandEnter", Rule::Strip, 91, 81},
    {"res.res", "texSnowEnter", Rule::Strip, 91, 81},
    {"res.res", "texGrassBuy", Rule::Exact, 91, 81},
    {"res.res", "texSandBuy", Rule::Exact, 91, 81},
    {"res.res", "texSnowBuy", Rule::Exact, 91, 81},
    {"res.res", "texGrassLeft", Rule::Strip, 108, 54},
    {"res.res", "texSandLeft", Rule::Strip, 108, 54},
    {"res.res", "texSnowLeft", Rule::Strip, 108, 54},
    {"res.res", "texGrassRight", Rule::Strip, 108, 54},
    {"res.res", "texSandRight", Rule::Strip, 108, 54},
    {"res.res", "texSnowRight", Rule::Strip, 108, 54},
    {"res.res", "texButtonHide", Rule::Strip, 80, 80},
    {"res.res", "texButtonQuation", Rule::Strip, 80, 80},
    {"res.res", "sprMenuOptionBg", Rule::Background},
    {"res.res", "texTrack", Rule::Exact, 148, 14},
    {"res.res", "texTracker", Rule::Exact, 16, 24},
    {"res.res", "texCheckBox", Rule::Exact, 20, 33},
    {"res.res", "sprMenuCredit", Rule::Background},
    {"common.res", "sprMenuMainCursor", Rule::AtLeast, 32, 32},
    {"common.res", "texBox1", Rule::Exact, 500, 300},
    {"common.res", "texBox2", Rule::Exact, 500, 300},
    {"common.res", "texBox3", Rule::Exact, 500, 300},
    {"common.res", "texBox4", Rule::Exact, 500, 300},
    {"common.res", "texBox5", Rule::Exact, 500, 300},
    {"common.res", "texBox6", Rule::Exact, 500, 300},
    {"common.res", "texBox7", Rule::Exact, 500, 300},
    {"common.res", "texBox8", Rule::Exact, 500, 300},
    {"common.res", "texBox9", Rule::Exact, 500, 300},
    {"common.res", "texBox10", Rule::Exact, 500, 300},
    {"common.res", "texBox11", Rule::Exact, 500, 300},
    {"common.res", "texBox12", Rule::Exact, 500, 300},
    {"common.res", "texBox13", Rule::Exact, 500, 300},
    {"common.res", "texBox14", Rule::Exact, 500, 300},
    {"common.res", "texBox15", Rule::Exact, 500, 300},
    {"common.res", "texBox16", Rule::Exact, 500, 300},
    {"common.res", "texBox17", Rule::Exact, 500, 300},
    {"common.res", "texBox18", Rule::Exact, 500, 300},
    {"common.res", "texBox19", Rule::Exact, 500, 300},
    {"common.res", "texBox20", Rule::Exact, 500, 300},
    {"common.res", "texButtonMsgOk", Rule::Strip, 120, 50},
    {"common.res", "texButtonMsgYes", Rule::Strip, 120, 50},
    {"common.res", "texButtonMsgNo", Rule::Strip, 120, 50},
    {"common.res", "texPopUp", Rule::Exact, 160, 48},
    {"common.res", "fntScore", Rule::Font, 36, 42},
    {"common.res", "texBasket", Rule::Strip, 92, 108},
    {"res/help.res", "texButtonPrew", Rule::Strip, 62, 51},
    {"res/help.res", "texButtonNext", Rule::Strip, 62, 51},
    {"res/help.res", "texButtonBack", Rule::Strip, 140, 45},
    {"res/help.res", "tex0", Rule::Exact, 600, 450},
    {"res/help.res", "tex1", Rule::Exact, 600, 450},
    {"res/help.res", "tex2", Rule::Exact, 600, 450},
    {"res/help.res", "tex3", Rule::Exact, 600, 450},
    {"res/help.res", "tex4", Rule::Exact, 600, 450},
    {"res/help.res", "tex5", Rule::Exact, 600, 450},
    {"res/help.res", "tex6", Rule::Exact, 600, 450},
};

TEST_F(ScriptTest, EveryNameTheGameAsksForHasItsGeometry) {
  for (const Asked& a : kAsked) {
    SCOPED_TRACE(std::string(a.script) + " " + a.name);
    hgeResourceManager& rm = Script(a.script);
    switch (a.rule) {
      case Rule::Strip:
      case Rule::Exact:
      case Rule::AtLeast: {
        HTEXTURE tex = 0;
        // AtLeast rows name a sprite, so the texture is reached through it; Strip and Exact rows
        // name the texture itself.
        if (a.rule == Rule::AtLeast) {
          hgeSprite* sprite = rm.GetSprite(a.name);
          ASSERT_NE(sprite, nullptr);
          EXPECT_EQ(sprite->GetWidth(), a.w);
          EXPECT_EQ(sprite->GetHeight(), a.h);
          tex = sprite->GetTexture();
        } else {
          tex = rm.GetTexture(a.name);
        }
        // Handle 0 means no texture. The assertion leaves the whole test, so rows after a missing
        // resource are not checked in that run.
        ASSERT_NE(tex, 0u);
        int w = Hge()->Texture_GetWidth(tex), h = Hge()->Texture_GetHeight(tex);
        if (a.rule == Rule::Strip) {
          EXPECT_EQ(w, 3 * a.w);
          EXPECT_EQ(h, a.h);
        } else if (a.rule == Rule::Exact) {
          EXPECT_EQ(w, a.w);
          EXPECT_EQ(h, a.h);
        } else {
          EXPECT_GE(w, a.w);
          EXPECT_GE(h, a.h);
        }
        break;
      }
      case Rule::Background: {
        hgeSprite* sprite = rm.GetSprite(a.name);
        ASSERT_NE(sprite, nullptr);
        float x, y, w, h;
        // The region and the texture are checked separately: an 800 x 600 region could also be cut
        // from a larger picture, and a picture of the right size could be shown only in part.
        sprite->GetTextureRect(&x, &y, &w, &h);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(w, 800);
        EXPECT_EQ(h, 600);
        EXPECT_EQ(Hge()->Texture_GetWidth(sprite->GetTexture()), 800);
        EXPECT_EQ(Hge()->Texture_GetHeight(sprite->GetTexture()), 600);
        // The scene is never cleared: a single clear pixel would show the last screen.
        EXPECT_TRUE(Hge()->Texture_IsOpaque(sprite->GetTexture()));
        break;
      }
      case Rule::Font: {
        hgeFont* font = rm.GetFont(a.name);
        ASSERT_NE(font, nullptr);
        EXPECT_GE(font->GetHeight(), a.w);
        EXPECT_LE(font->GetHeight(), a.h);
        break;
      }
    }
  }
}

// Compares the two sides in both directions: a declared name must be asked for or be a helper, and
// an asked name must be declared.
TEST_F(ScriptTest, ScriptsDeclareNothingButWhatIsAskedAndTheHelpersOfTheSprites) {
  std::map<std::string, std::set<std::string>> asked;
  // Grouped by script, so a name declared in one script does not excuse its absence from another.
  for (const Asked& a : kAsked) asked[a.script].insert(a.name);
  for (const auto& [name, script] : scripts) {
    SCOPED_TRACE(name);
    for (const std::string& declared : script->GetNames()) {
      if (asked[name].count(declared)) continue;
      // A helper: the texture under a sprite. It must not be a name the game asks for.
      bool helper = declared.rfind("texSpr", 0) == 0 || declared == "texCursor";
      EXPECT_TRUE(helper) << declared;
    }
    // The geometry test stops at its first missing resource; this loop uses EXPECT and so lists
    // every missing name of the script.
    for (const std::string& wanted : asked[name]) {
      std::vector<std::string> names = script->GetNames();
      EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    }
  }
}

TEST_F(ScriptTest, ButtonFramesAreSeparateAndShowTheirState) {
  for (const Asked& a : kAsked) {
    if (a.rule != Rule::Strip) continue;
    SCOPED_TRACE(std::string(a.script) + " " + a.name);
    // The picture is read straight from the file the script names, because the checks need single
    // pixels rather than the engine's texture handle.
    Png png(kGame + "/" + TextureFiles(a.script).at(a.name));
    ASSERT_TRUE(png.Loaded());
    // Frame f covers the columns from f * w to f * w + w - 1. With w = 140, frame 1 runs from 140
    // to 279 and its middle column is 210.
    for (int f = 0; f < 3; ++f) {
      // Clear corners: nothing of a frame spills into its neighbour, and the stretched
      // button keeps a rounded outline.
      int x0 = f * a.w, x1 = f * a.w + a.w - 1;
      EXPECT_EQ(png.Alpha(x0, 0), 0) << "frame " << f;
      EXPECT_EQ(png.Alpha(x1, 0), 0) << "frame " << f;
      EXPECT_EQ(png.Alpha(x0, a.h - 1), 0) << "frame " << f;
      EXPECT_EQ(png.Alpha(x1, a.h - 1), 0) << "frame " << f;
      // The centre must be nearly opaque, otherwise an empty frame would pass the four corner
      // checks.
      EXPECT_GT(png.Alpha(f * a.w + a.w / 2, a.h / 2), 200) << "frame " << f;
    }
    // All three pairs are compared, because two frames that both differ from the normal one could
    // still equal each other. With w = 140 the frames start at 0, 140 and 280.
    EXPECT_TRUE(png.FramesDiffer(0, a.w, a.w)) << "hovered looks like normal";
    EXPECT_TRUE(png.FramesDiffer(0, 2 * a.w, a.w)) << "pressed looks like normal";
    EXPECT_TRUE(png.FramesDiffer(a.w, 2 * a.w, a.w)) << "pressed looks like hovered";
  }
}

// The ink box of a text as the engine draws it at (x, y).
struct Ink {
  // The box starts inside out, so the first vertex replaces all four limits. If nothing is drawn
  // the height stays at about -2e9, which fails the minimum of 26 in the score test.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// Measures the corners of the quads the font emits, so the result is the box around the glyph
// quads, not around their lit pixels. Alignment and kerning are whatever the engine applied. The
// coordinates are those of the screen.
Ink Draw(HGE* hge, hgeFont* font, float x, float y, int align, const char* text) {
  hge->Gfx_BeginScene();
  font->Render(x, y, align, text);
  Ink ink;
  for (const hgeQuad& q : hge->Debug_SceneQuads()) {
    for (const hgeVertex& v : q.v) {
      ink.x0 = std::min(ink.x0, v.x);
      ink.y0 = std::min(ink.y0, v.y);
      ink.x1 = std::max(ink.x1, v.x);
      ink.y1 = std::max(ink.y1, v.y);
    }
  }
  hge->Gfx_EndScene();
  return ink;
}

TEST_F(ScriptTest, TheScoreSitsOnTheDarkPlateOfEveryPlanetPicture) {
  hgeFont* score = Script("common.res").GetFont("fntScore");
  ASSERT_NE(score, nullptr);
  // The planet change screen prints the score centred at (400, 110) over the planet picture at
  // (160, 69); a six-digit score must still lie on the plate, clear of its coin.
  Ink ink = Draw(Hge(), score, art::kScoreX, art::kScoreTop, HGETEXT_CENTER, "888888");
  EXPECT_GE(ink.y1 - ink.y0, 26);  // digits big enough to read
  for (const char* name : {"texGrassBall", "texSandBall", "texSnowBall"}) {
    SCOPED_TRACE(name);
    Png ball(kGame + "/" + TextureFiles("res.res").at(name));
    ASSERT_TRUE(ball.Loaded());
    // Turns screen coordinates into pixels of the picture by subtracting its origin. With the
    // positions given above, screen point (400, 110) is picture pixel (240, 41), halfway across
    // the 480 px width.
    const int px0 = static_cast<int>(ink.x0 - art::kBallX),
              px1 = static_cast<int>(ink.x1 - art::kBallX);
    const int py0 = static_cast<int>(ink.y0 - art::kBallY),
              py1 = static_cast<int>(ink.y1 - art::kBallY);
    // Every second pixel in both directions is sampled, up to and including the far edge of the
    // text box.
    for (int y = py0; y <= py1; y += 2) {
      for (int x = px0; x <= px1; x += 2) {
        // The plate must be opaque first, since the lightness of a see-through pixel would not
        // tell what ends up behind the digits. ASSERT stops at the first bad pixel instead of
        // printing hundreds.
        ASSERT_EQ(ball.Alpha(x, y), 255) << x << "," << y;
        ASSERT_LT(ball.Light(x, y), 0.35) << x << "," << y;  // white digits need a dark ground
      }
    }
  }
}

TEST_F(ScriptTest, TheTypedNameSitsInTheDarkFieldOfTheCreatePanel) {
  hgeFont* text = Script("res.res").GetFont("fntText");
  ASSERT_NE(text, nullptr);
  Png panel(kGame + "/" + TextureFiles("res.res").at("texCreateUser"));
  ASSERT_TRUE(panel.Loaded());
  // The entry box is window (304, 270) to (510, 276 + line height); the panel lies at (180, 123).
  const int top = 270 - 123, bottom = 276 + static_cast<int>(text->GetHeight()) - 123;
  // Here each pixel of the box is tested. With a line height of 20, the rows are 147 to 172 and
  // the columns 124 to 329 of the panel.
  for (int y = top; y < bottom; ++y) {
    for (int x = 304 - 180; x < 510 - 180; ++x) {
      ASSERT_LT(panel.Light(x, y), 0.3) << x << "," << y;  // the caret is a white line
    }
  }
  // Capitals and descenders of a typed name stay inside the box.
  Ink ink = Draw(Hge(), text, 306, 272, HGETEXT_LEFT, "Wq_");
  // Both the ink and the box are in window coordinates here, so the panel's origin is not
  // subtracted. The text starts 2 px inside the corner of the box at (304, 270).
  EXPECT_GE(ink.y0, 270);
  EXPECT_LE(ink.y1, 276 + text->GetHeight());
}

TEST_F(ScriptTest, TheNameListLiesOnADarkField) {
  hgeFont* list = Script("res.res").GetFont("fntList");
  ASSERT_NE(list, nullptr);
  // Only whole rows count, so the division is cut down: a height of 20 gives 11.35 and thus 11
  // rows, while 21 would give 10.8 and only 10.
  EXPECT_GE(static_cast<int>(227 / list->GetHeight()), 11);
  // TextureFiles knows only textures, so the background is looked up by the helper texture of the
  // sprite.
  Png bg(kGame + "/" + TextureFiles("res.res").at("texSprMenuProfileBg"));
  ASSERT_TRUE(bg.Loaded());
  // Rows 153 to 379 are the 227 px of the list used above, sampled every third pixel. The picture
  // fills the screen, so screen and picture coordinates are the same.
  for (int y = 153; y < 380; y += 3) {
    for (int x = 313; x < 510; x += 3) ASSERT_LT(bg.Light(x, y), 0.3) << x << "," << y;
  }
}

TEST_F(ScriptTest, OptionBoxesFrameTheTick) {
  Png bg(kGame + "/" + TextureFiles("res.res").at("texSprMenuOptionBg"));
  Png tick(kGame + "/" + TextureFiles("res.res").at("texCheckBox"));
  ASSERT_TRUE(bg.Loaded() && tick.Loaded());
  // The two values are the heights of the two option boxes, and the samples below are offsets from
  // them. For the first box the light interior is tested at (316, 158).
  for (int boxY : {138, 192}) {
    SCOPED_TRACE(boxY);
    // The empty box shows light inside a dark rim, where the tick lands.
    EXPECT_GT(bg.Light(316, boxY + 20), 0.8);
    // Going 13 px left of the interior sample must hit the left side of the rim, and going 14 px
    // up, on the next line, its top.
    EXPECT_LT(bg.Light(303, boxY + 20), 0.45);
    EXPECT_LT(bg.Light(316, boxY + 6), 0.45);
  }
  // Only the tick: clear corners, ink in the middle of the box.
  EXPECT_EQ(tick.Alpha(0, 0), 0);
  // The last pixel of the 20 x 33 picture, opposite the corner tested before.
  EXPECT_EQ(tick.Alpha(19, 32), 0);
  EXPECT_GT(tick.Alpha(9, 25), 200);
}

TEST(MenuFilesTest, TheBuildListsExactlyTheFilesTheToolWrites) {
  std::set<std::string> listed;
  std::istringstream in(MORPA_ART_FILES);
  std::string file;
  while (std::getline(in, file, ',')) listed.insert(file);
  // The set of files depends on the website, because the logo and the link file come only with
  // one. The same address as the build's must go in, or the two lists would differ.
  art::MenuInputs inputs;
  inputs.websiteUrl = MORPA_WEBSITE_URL;
  std::vector<std::string> made = art::GameArtSet(inputs).Files();
  std::set<std::string> written(made.begin(), made.end());
  // A set drops repeats, so it is smaller than the vector exactly when some path was listed more
  // than once.
  EXPECT_EQ(written.size(), made.size()) << "a file is made twice";
  EXPECT_EQ(listed, written);
}

// Works both ways: a texture that a script declares must exist on disk, and a picture that the
// menu set draws must be named by a script or be in the starting list.
TEST(MenuFilesTest, EveryPictureIsNamedByAScriptOrLoadedByPath) {
  std::set<std::string> used = {"fsdata/logo_a.png", "fsdata/logo_na.png"};
  for (const char* script : {"res.res", "common.res", "res/help.res"}) {
    for (const auto& [name, file] : TextureFiles(script)) {
      EXPECT_TRUE(fs::is_regular_file(kGame + "/" + file)) << script << " " << name;
      used.insert(file);
    }
  }
  // The loop binds directly to a data member of the returned set, which keeps a temporary set
  // alive until the loop ends. Going through a method that returns a reference would not promise
  // that.
  for (const art::PictureJob& p : art::MenuSet({}).pictures) {
    EXPECT_TRUE(used.count(p.path)) << p.path << " is drawn but never used";
  }
}

TEST(MenuFilesTest, TheHelpMarksNoCellTheBoardLeavesUnmarked) {
  // The board draws a chip generator like any other cell, so the help may not show one with a
  // mark of its own: the deep violet mouth of a portal was that mark.
  const uint32_t portal = 0x3A1F66;
  // Compares the colour channel by channel, allowing 14 steps either way. The channel 0x3A is 58,
  // so 44 to 72 passes. The casts to int matter, since an unsigned difference below zero would
  // wrap to a huge number.
  auto near = [&](uint32_t p) {
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((p >> shift) & 0xFF) -
                   static_cast<int>((portal >> shift) & 0xFF)) > 14)
        return false;
    return true;
  };
  for (int page = 0; page < 7; ++page) {
    Png png(kGame + "/res/help/page" + std::to_string(page) + ".png");
    ASSERT_TRUE(png.Loaded()) << page;
    // Counts fully opaque pixels close to the portal colour; blended, half-transparent edges are
    // left out. The count appears in the failure message and shows how large the mark is.
    int marked = 0;
    for (int y = 0; y < png.Height(); ++y)
      for (int x = 0; x < png.Width(); ++x)
        marked += png.Alpha(x, y) == 255 && near(png.Pixel(x, y));
    EXPECT_EQ(marked, 0) << "page " << page;
  }
}

TEST(MenuFilesTest, TheLogoComesOnlyWithAWebsiteFitsAndLinksToIt) {
  const std::vector<std::string> logoFiles = {"fsdata/logo_na.png", "fsdata/logo_a.png",
                                              "website.url"};
  // The build's own game folder has the logo exactly when the build names a website.
  for (const std::string& f : logoFiles)
    EXPECT_EQ(fs::exists(kGame + "/" + f), std::string(MORPA_WEBSITE_URL) != "") << f;
  // Default inputs carry no website, so none of the three files may be in the list.
  std::vector<std::string> without = art::MenuSet({}).Files();
  for (const std::string& f : logoFiles)
    EXPECT_EQ(std::count(without.begin(), without.end(), f), 0) << f;

  std::string dir = TempDir("logo");
  art::MenuInputs inputs;
  inputs.websiteUrl = "https://example.org/morpa";
  art::ArtSet set = art::MenuSet(inputs);
  // Keeps just the logo pictures and the link file, so the test does not draw the whole menu.
  art::ArtSet logo;
  for (const art::PictureJob& p : set.pictures)
    if (p.path.rfind("fsdata/", 0) == 0) logo.pictures.push_back(p);
  for (const art::TextJob& t : set.texts)
    if (t.path == "website.url") logo.texts.push_back(t);
  // Pins the filter: if a path changes and no longer matches, the test stops here rather than
  // checking files that were not written.
  ASSERT_EQ(logo.Files().size(), 3u);
  art::Fonts fonts(kGame + "/fonts");
  ASSERT_TRUE(art::WriteArt(dir, fonts, logo));
  Png out(dir + "/fsdata/logo_na.png"), over(dir + "/fsdata/logo_a.png");
  ASSERT_TRUE(out.Loaded() && over.Loaded());
  // Both pictures must have one size, so the position checks on the first hold for the second too.
  EXPECT_EQ(out.Width(), over.Width());
  EXPECT_EQ(out.Height(), over.Height());
  // Drawn at (295, 180): centred on the menu and clear of the first button at y 275.
  EXPECT_EQ(295 + out.Width() / 2, 400);
  // Leaves at most 95 px of height. The centring check above halves the width as an integer, so it
  // accepts 210 or 211 px.
  EXPECT_LE(180 + out.Height(), 275);
  // Compared byte for byte, including the CR LF line ends and the one after the address.
  EXPECT_EQ(Slurp(dir + "/website.url"), "[InternetShortcut]\r\nURL=https://example.org/morpa\r\n");
  fs::remove_all(dir);
}

// ------------------------------------------------------------------------------ the catalogue

TEST(PlanetCostsTest, ReadsThePricesOrSaysWhatIsWrong) {
  std::string dir = TempDir("costs");
  const struct {
    const char* name;
    const char* xml;
    bool ok;
    // Compared only when ok is true; the -1 values of the failing cases are not read.
    std::array<int, 3> costs;
    // A fragment that must occur in the message, not the full text. Planets are counted from 0, so
    // "planet 1" is the second one.
    const char* error;
  } cases[] = {
      {"good",
       R"(<Planets><Planet cost="0"/><Planet cost="3000"/><Planet cost="6000"/></Planets>)",
       true,
       {0, 3000, 6000},
       ""},
      {"extra planets are ignored",
       R"(<P><Planet cost="1"/><Planet cost="2"/><Planet cost="3"/><Planet cost="4"/></P>)",
       true,
       {1, 2, 3},
       ""},
      {"two planets",
       R"(<Planets><Planet cost="0"/><Planet cost="5"/></Planets>)",
       false,
       {-1, -1, -1},
       "lists 2 planets"},
      {"no cost",
       R"(<Planets><Planet cost="0"/><Planet/><Planet cost="6"/></Planets>)",
       false,
       {-1, -1, -1},
       "planet 1 has no valid cost"},
      {"negative",
       R"(<Planets><Planet cost="-5"/><Planet cost="1"/><Planet cost="6"/></Planets>)",
       false,
       {-1, -1, -1},
       "planet 0"},
      {"not xml", "<Planets><Planet cost=", false, {-1, -1, -1}, "planets.xml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir + "/planets.xml";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // ReadPlanetCosts opens the file. Opening it again for the next case replaces the old content.
    std::ofstream(path) << c.xml;
    // Fresh for each case, so prices read earlier cannot make a later case pass.
    art::MenuInputs inputs;
    std::string error;
    EXPECT_EQ(art::ReadPlanetCosts(path, &inputs, &error), c.ok);
    if (c.ok) {
      EXPECT_EQ(inputs.planetCost, c.costs);
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      // The path is required as well, so that someone reading the build's output knows which file
      // to correct.
      EXPECT_NE(error.find(path), std::string::npos) << "the message names the file: " << error;
    }
  }
  art::MenuInputs inputs;
  std::string error;
  // A file that does not exist must be reported as a failure, not taken as a list without planets.
  EXPECT_FALSE(art::ReadPlanetCosts(dir + "/missing.xml", &inputs, &error));
  fs::remove_all(dir);
}

TEST(PlanetCostsTest, TheBuyPictureShowsThePriceItIsGiven) {
  std::string a = TempDir("price-a"), b = TempDir("price-b");
  art::Fonts fonts(kGame + "/fonts");
  // Reduces the menu set to the pictures whose path contains "_buy.png", the ones that depend on
  // the price, which keeps the two runs short.
  auto buyOnly = [](const art::MenuInputs& inputs) {
    art::ArtSet only;
    for (const art::PictureJob& p : art::MenuSet(inputs).pictures) {
      if (p.path.find("_buy.png") != std::string::npos) only.pictures.push_back(p);
    }
    return only;
  };
  // The two runs differ only in the middle price, 3000 against 3500, so only the picture of that
  // planet may change.
  ASSERT_TRUE(art::WriteArt(a, fonts, buyOnly(art::MenuInputs{{0, 3000, 6000}, ""})));
  ASSERT_TRUE(art::WriteArt(b, fonts, buyOnly(art::MenuInputs{{0, 3500, 6000}, ""})));
  const std::string sand = "res/gui/planets/sand_buy.png", snow = "res/gui/planets/snow_buy.png";
  EXPECT_NE(Slurp(a + "/" + sand), Slurp(b + "/" + sand));
  // The last price is 6000 in both runs, so this file must match to the byte. That also requires
  // the writer to give the same bytes for the same drawing, with nothing such as a time stamp in
  // them.
  EXPECT_EQ(Slurp(a + "/" + snow), Slurp(b + "/" + snow));
  fs::remove_all(a);
  fs::remove_all(b);
}

}  // namespace
