// SPDX-License-Identifier: GPL-3.0-or-later
// The resource manager: the script format (good and faulty lines), making resources lazily or by
// Precache, Purge and remaking, undeclared texture files, unknown names and a missing script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/hge.h"
#include "platform/hgeResourceManager.h"
#include "tests/support/TestSupport.h"

namespace {

// Checks hgeResourceManager from outside: a test gives it a script, then looks at the objects it
// hands out, the results of Precache and the lines added to the engine's log. Where the log
// matters, a test first remembers its length as a mark and later reads only what came after. Two
// tables drive the format tests: faulty lines, which must be logged once and skipped, and good
// scripts, which must log nothing. The remaining tests follow resources through loading, failure,
// purging and remaking. The fixture owns the headless engine, so it outlives the managers, which
// are locals of the test bodies.
class ResourceScriptTest : public ::testing::Test {
 protected:
  // Writes a script into the test's own folder and returns its absolute path.
  std::string Write(const std::string& text, const std::string& file = "test.res") {
    // The default name is the same on each call, so a second Write in one test would replace the
    // first script unless it passes another name.
    const std::string path = engine.dir / file;
    testing_support::WriteFile(path, text);
    return path;
  }

  // Returns a copy, so lines logged later do not change it. The mark is capped at the log's
  // length: one beyond the end gives an empty list, not an iterator out of range.
  std::vector<std::string> LogSince(size_t mark) const {
    const auto& lines = hge->Debug_LogLines();
    return std::vector<std::string>(lines.begin() + std::min(mark, lines.size()), lines.end());
  }

  // Counts lines, not occurrences: a line that holds the part twice still counts once.
  static int CountContaining(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(part) != std::string::npos;
    }));
  }

  // Takes its list by value, so sorting leaves the caller's alone. It lets tests compare names
  // without depending on the order in which the manager lists them.
  static std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  // The fixture folder is the game folder, so scripts name its pictures relative to it.
  testing_support::HeadlessEngine engine{RESOURCES_DATA};
  // Read from engine, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  HGE* hge = engine.hge;
};

// ---------------------------------------------------------------------------------------------
// Faulty lines: each is logged once with its file and line number, skipped, and the rest of the
// script still counts.

struct BadLine {
  const char* text;  // the lines before the two good declarations that end every script
  int line;
  // The message from just after "path:line: " onwards. It is searched for as part of a log line,
  // so it may leave out the message's tail.
  const char* fragment;
};

// GoogleTest finds this by its name and argument type, and shows the script text when a case
// fails, not the raw bytes of the struct.
void PrintTo(const BadLine& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

// An entry must cause one complaint and leave no name of its own behind, as the test compares the
// full list of names. Entries may refer to sprGood and texTiles although those are declared below
// them: "texture=sprGood" must be refused for its kind, so references can only be judged once the
// whole script is read.
const BadLine kBadLines[] = {
    {"sprit sprA rect=0,0,1,1", 1, "unknown kind 'sprit'"},
    {"sprite", 1, "missing name after 'sprite'"},
    {"sprite rect=0,0,1,1", 1, "missing name after 'sprite'"},
    {"sprite sprA rect", 1, "expected key=value, got 'rect'"},
    {"texture texA =tiles.png", 1, "expected key=value, got '=tiles.png'"},
    {"texture texA file=", 1, "missing value for 'file'"},
    {"texture texA", 1, "missing 'file='"},
    {"texture texA file=\"a b.png", 1, "unclosed quote"},
    {"texture texA file=a.png group=-1", 1, "'group' must be at least 0"},
    {"sprite sprA rect=0,0,x,4", 1, "bad number 'x' in 'rect'"},
    {"sprite sprA rect=0,0,4", 1, "'rect' needs 4 numbers"},
    {"sprite sprA rect=0,0,-4,4", 1, "'rect' width and height must not be negative"},
    {"sprite sprA rect=0,0,4,4 colour=FFFFFFFF", 1, "unknown key 'colour' for sprite"},
    {"sprite sprA rect=0,0,4,4 rect=1,1,1,1", 1, "key 'rect' given twice"},
    {"sprite sprA rect=0,0,4,4 color=FFFFFFFG", 1, "bad colour 'FFFFFFFG'"},
    {"sprite sprA rect=0,0,4,4 color=FFFFF", 1, "bad colour 'FFFFF'"},
    {"sprite sprA rect=0,0,4,4 blend=screen", 1, "unknown blend 'screen'"},
    {"sprite sprA rect=0,0,4,4 blend=alpha,add", 1, "blend 'alpha,add' contradicts itself"},
    {"sprite sprA rect=0,0,4,4 flip=z", 1, "unknown flip 'z'"},
    {"sprite sprA texture=sprGood rect=0,0,1,1", 1, "'sprGood' is declared as sprite, not texture"},
    {"animation anmA rect=0,0,4,4", 1, "missing 'frames='"},
    {"animation anmA rect=0,0,4,4 frames=0", 1, "'frames' must be at least 1"},
    {"animation anmA rect=0,0,4,4 frames=2.5", 1, "bad whole number '2.5' in 'frames'"},
    {"animation anmA rect=0,0,4,4 frames=2 fps=0", 1, "'fps' must be above 0"},
    {"animation anmA rect=0,0,4,4 frames=2 mode=backward", 1, "unknown mode 'backward'"},
    {"font fntA file=x.ttf size=0", 1, "'size' must be at least 1"},
    {"particle psiA emission=10", 1, "missing 'sprite='"},
    {"particle psiA sprite=sprNowhere", 1, "sprite 'sprNowhere' is not declared"},
    {"particle psiA sprite=texTiles", 1, "'texTiles' is declared as texture, not sprite"},
    {"particle psiA sprite=sprGood relative=2", 1, "'relative' must be 0 or 1"},
    {"particle psiA sprite=sprGood spread=90degrees", 1, "bad number '90degrees' in 'spread'"},
    {"particle psiA sprite=sprGood life=-1,1", 1, "'life' must not be negative"},
    {"particle psiA sprite=sprGood size=1,2,3,4", 1, "'size' needs 1 to 3 numbers"},
    {"particle psiA sprite=sprGood emission=1.5", 1, "bad whole number '1.5' in 'emission'"},
    // The first line of a continued declaration is the one reported.
    {"# a comment\n\nsprite sprA \\\n   rect=0,0,1 \\\n   color=FFFFFFFF", 3,
     "'rect' needs 4 numbers"},
    // The later of two equal names is the faulty one; the first stays.
    {"sprite sprGood rect=0,0,1,1", 2, "duplicate name 'sprGood' (first declared on line 1)"},
};

// WithParamInterface adds GetParam to the existing fixture, so the helpers and the engine are
// shared with the plain tests.
class BadLineTest : public ResourceScriptTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(BadLineTest, IsLoggedWithFileAndLineAndSkipped) {
  const BadLine& c = GetParam();
  // The newline in front ends the faulty text, even one with an open quote. The good sprite comes
  // before the texture it uses, so the fault must not disturb forward references either.
  const std::string script = std::string(c.text) +
                             "\nsprite sprGood texture=texTiles rect=0,0,8,8"
                             "\ntexture texTiles file=tiles.png\n";
  const std::string path = Write(script);
  // Taken before the manager exists, because the constructor already reads the script and logs its
  // faults.
  const size_t mark = hge->Debug_LogLines().size();
  {
    hgeResourceManager rm(path.c_str());
    const auto log = LogSince(mark);
    const std::string where = path + ":" + std::to_string(c.line) + ": ";
    EXPECT_EQ(CountContaining(log, where + c.fragment), 1) << ::testing::PrintToString(log);
    // Exactly one complaint: a fault is not reported again by a later check.
    EXPECT_EQ(CountContaining(log, path + ":"), 1) << ::testing::PrintToString(log);

    // A fault makes the script invalid as a whole, yet the two good declarations must still be
    // listed and give real objects.
    EXPECT_FALSE(rm.IsScriptValid());
    EXPECT_EQ(Sorted(rm.GetNames()), (std::vector<std::string>{"sprGood", "texTiles"}));
    EXPECT_NE(rm.GetSprite("sprGood"), nullptr);
    EXPECT_NE(rm.GetTexture("texTiles"), 0u);
    EXPECT_FALSE(rm.Precache()) << "a script with a faulty line never precaches cleanly";
  }
}

// The cases are numbered by their place in the table, so an entry put in the middle shifts the
// test names of those after it.
INSTANTIATE_TEST_SUITE_P(Script, BadLineTest, ::testing::ValuesIn(kBadLines));

// ---------------------------------------------------------------------------------------------
// Good lines in the shapes people and generators write them.

struct GoodScript {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* label;
  const char* text;
  // Runs on a manager fresh from the script, before Precache. It is given the engine because a
  // lambda in a global table cannot reach the fixture's members.
  std::function<void(hgeResourceManager&, HGE*)> check;
};

void PrintTo(const GoodScript& c, std::ostream* os) {
  *os << c.label;
}

// The assertion returns from this helper only, which is why it must be void; the calling check
// goes on after it. Exact comparison is fine for the small whole numbers used here, which a float
// holds without rounding.
void ExpectRect(hgeSprite* s, float x, float y, float w, float h) {
  ASSERT_NE(s, nullptr);
  float rx, ry, rw, rh;
  s->GetTextureRect(&rx, &ry, &rw, &rh);
  EXPECT_EQ(rx, x);
  EXPECT_EQ(ry, y);
  EXPECT_EQ(rw, w);
  EXPECT_EQ(rh, h);
}

// Besides passing its own check, a script here must precache without a single log line, so the
// pictures it names have to exist and load.
const GoodScript kGoodScripts[] = {
    {"CommentsAndBlankLines",
     "  # a comment line\n\n\t\nsprite sprA rect=1,2,3,4   # a trailing comment\n#sprite sprB "
     "rect=0,0,1,1\n",
     [](hgeResourceManager& rm, HGE*) {
       ExpectRect(rm.GetSprite("sprA"), 1, 2, 3, 4);
       // The declaration stands behind a comment sign, so the name is unknown. Asking for it must
       // also stay silent, since the test expects an empty log.
       EXPECT_EQ(rm.GetSprite("sprB"), nullptr);
     }},
    {"ContinuationWithCommentAndCrLf",
     "sprite sprA \\   # the rectangle follows\r\n    rect=1,2,3,4 \\\r\n    color=FF00FF00\r\n",
     [](hgeResourceManager& rm, HGE*) {
       // Three lines of text make one declaration. Neither the comment after the first backslash
       // nor the carriage returns may end it early.
       ExpectRect(rm.GetSprite("sprA"), 1, 2, 3, 4);
       // The colour stands right before a carriage return, which would make it a bad colour if it
       // were taken as part of the value.
       EXPECT_EQ(rm.GetSprite("sprA")->GetColor(), 0xFF00FF00u);
     }},
    {"ContinuationAtEndOfFile", "sprite sprA rect=1,2,3,4 \\",
     [](hgeResourceManager& rm, HGE*) { ExpectRect(rm.GetSprite("sprA"), 1, 2, 3, 4); }},
    {"ForwardReferenceAndQuotedPath",
     "sprite sprA texture=texLater rect=32,0,32,32\ntexture texLater file=\"tiles.png\"\n",
     [](hgeResourceManager& rm, HGE* hge) {
       hgeSprite* s = rm.GetSprite("sprA");
       ASSERT_NE(s, nullptr);
       EXPECT_NE(s->GetTexture(), 0u);
       // Sprite and manager must share one handle: the name in the sprite leads to the declared
       // texture, not to a file called texLater.
       EXPECT_EQ(s->GetTexture(), rm.GetTexture("texLater"));
       // The width tells which picture was loaded: the tests expect 64 for tiles.png and 8 for
       // loose.png.
       EXPECT_EQ(hge->Texture_GetWidth(s->GetTexture(), true), 64);
     }},
    {"UndeclaredTextureIsAFile", "sprite sprA texture=loose.png rect=0,0,8,8\n",
     [](hgeResourceManager& rm, HGE* hge) {
       hgeSprite* s = rm.GetSprite("sprA");
       ASSERT_NE(s, nullptr);
       EXPECT_EQ(hge->Texture_GetWidth(s->GetTexture(), true), 8);
       EXPECT_EQ(s->GetTexture(), rm.GetTexture("loose.png")) << "one texture, not two";
     }},
    {"SpriteLooks",
     "sprite sprA rect=0,0,10,20 hotspot=5,7 color=0x80FF0000 blend=add flip=xy\n"
     "sprite sprB rect=0,0,10,20 color=00FF00\n",
     [](hgeResourceManager& rm, HGE*) {
       hgeSprite* a = rm.GetSprite("sprA");
       ASSERT_NE(a, nullptr);
       float hx, hy;
       a->GetHotSpot(&hx, &hy);
       EXPECT_EQ(hx, 5);
       EXPECT_EQ(hy, 7);
       EXPECT_EQ(a->GetColor(), 0x80FF0000u);
       // "add" changes only the alpha half of the mode; the colour half keeps its default,
       // BLEND_COLORMUL.
       EXPECT_EQ(a->GetBlendMode(), BLEND_COLORMUL | BLEND_ALPHAADD);
       bool fx, fy;
       a->GetFlip(&fx, &fy);
       EXPECT_TRUE(fx);
       EXPECT_TRUE(fy);
       hgeSprite* b = rm.GetSprite("sprB");
       ASSERT_NE(b, nullptr);
       EXPECT_EQ(b->GetColor(), 0xFF00FF00u) << "six digits are an opaque colour";
       EXPECT_EQ(b->GetBlendMode(), BLEND_DEFAULT);
     }},
    {"BlendWords",
     "sprite sA rect=0,0,1,1 blend=alpha\nsprite sB rect=0,0,1,1 blend=coloradd\n"
     "sprite sC rect=0,0,1,1 blend=coloradd,add\nsprite sD rect=0,0,1,1 blend=add,zwrite\n",
     [](hgeResourceManager& rm, HGE*) {
       // Each word sets one part of the mode and leaves the others at their defaults, so words for
       // different parts combine. "coloradd,add" changes both colour and alpha, while "alpha,add"
       // in the table of faulty lines names the same part twice and is refused.
       EXPECT_EQ(rm.GetSprite("sA")->GetBlendMode(), BLEND_COLORMUL | BLEND_ALPHABLEND);
       EXPECT_EQ(rm.GetSprite("sB")->GetBlendMode(), BLEND_COLORADD | BLEND_ALPHABLEND);
       EXPECT_EQ(rm.GetSprite("sC")->GetBlendMode(), BLEND_COLORADD | BLEND_ALPHAADD);
       EXPECT_EQ(rm.GetSprite("sD")->GetBlendMode(),
                 BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_ZWRITE);
     }},
    {"AnimationFramesAndModes",
     "animation anmA texture=texTiles rect=0,0,16,16 frames=8 fps=20 mode=reverse,noloop\n"
     "animation anmB texture=texTiles rect=0,16,16,16 frames=3 fps=2.5\n"
     "texture texTiles file=tiles.png\n",
     [](hgeResourceManager& rm, HGE*) {
       hgeAnimation* a = rm.GetAnimation("anmA");
       ASSERT_NE(a, nullptr);
       EXPECT_EQ(a->GetFrames(), 8);
       EXPECT_FLOAT_EQ(a->GetSpeed(), 20.0f);
       // Direction and looping are separate parts of the mode, so one list can set both.
       EXPECT_EQ(a->GetMode(), HGEANIM_REV | HGEANIM_NOLOOP);
       hgeAnimation* b = rm.GetAnimation("anmB");
       ASSERT_NE(b, nullptr);
       // Without "mode=" an animation runs forward and loops.
       EXPECT_EQ(b->GetMode(), HGEANIM_FWD | HGEANIM_LOOP);
       EXPECT_FLOAT_EQ(b->GetSpeed(), 2.5f);
     }},
    {"ParticleDescription",
     "sprite sprP rect=0,0,4,4\n"
     "particle psiA sprite=sprP emission=60 lifetime=0.3 life=0.4,0.8 direction=90deg \\\n"
     "  spread=3.5 relative=1 speed=40,120 gravity=-5,50 radial=-20,0 tangential=7 \\\n"
     "  size=1.0,0.2,0.1 spin=180deg colorstart=FF102030 colorend=00FFFF80 colorvar=0.1 \\\n"
     "  alphavar=0.25 blend=add\n"
     "particle psiB sprite=sprP\n",
     [](hgeResourceManager& rm, HGE*) {
       // The declaration runs over five lines joined by backslashes and sets nearly every field;
       // psiB below sets only the sprite and so shows the defaults.
       hgeParticleSystem* ps = rm.GetParticleSystem("psiA");
       ASSERT_NE(ps, nullptr);
       const hgeParticleSystemInfo& i = ps->info;
       // The system draws with the manager's own sprite, not a copy. That is why purging the
       // sprite has to take the system with it.
       EXPECT_EQ(i.sprite, rm.GetSprite("sprP"));
       EXPECT_EQ(i.nEmission, 60);
       EXPECT_FLOAT_EQ(i.fLifetime, 0.3f);
       EXPECT_FLOAT_EQ(i.fParticleLifeMin, 0.4f);
       EXPECT_FLOAT_EQ(i.fParticleLifeMax, 0.8f);
       // The "deg" ending turns degrees into radians: 90 becomes about 1.5708. The spread of 3.5
       // has no ending and is kept as it stands.
       EXPECT_NEAR(i.fDirection, std::numbers::pi / 2, 1e-5);
       EXPECT_FLOAT_EQ(i.fSpread, 3.5f);
       EXPECT_TRUE(i.bRelative);
       EXPECT_FLOAT_EQ(i.fSpeedMin, 40);
       EXPECT_FLOAT_EQ(i.fSpeedMax, 120);
       EXPECT_FLOAT_EQ(i.fGravityMin, -5);
       EXPECT_FLOAT_EQ(i.fGravityMax, 50);
       // Ranges such as this one and gravity may go below zero, whereas "life" refuses negative
       // numbers.
       EXPECT_FLOAT_EQ(i.fRadialAccelMin, -20);
       EXPECT_FLOAT_EQ(i.fRadialAccelMax, 0);
       EXPECT_FLOAT_EQ(i.fTangentialAccelMin, 7) << "one value is both ends of a range";
       EXPECT_FLOAT_EQ(i.fTangentialAccelMax, 7);
       // The three sizes are start, end and variation, in that order.
       EXPECT_FLOAT_EQ(i.fSizeStart, 1.0f);
       EXPECT_FLOAT_EQ(i.fSizeEnd, 0.2f);
       EXPECT_FLOAT_EQ(i.fSizeVar, 0.1f);
       EXPECT_NEAR(i.fSpinStart, std::numbers::pi, 1e-5);
       EXPECT_NEAR(i.fSpinEnd, std::numbers::pi, 1e-5) << "one spin value is both ends";
       EXPECT_FLOAT_EQ(i.fSpinVar, 0);
       EXPECT_EQ(i.colColorStart.GetHWColor(), 0xFF102030u);
       EXPECT_EQ(i.colColorEnd.GetHWColor(), 0x00FFFF80u);
       EXPECT_FLOAT_EQ(i.fColorVar, 0.1f);
       EXPECT_FLOAT_EQ(i.fAlphaVar, 0.25f);
       EXPECT_EQ(i.blend, BLEND_COLORMUL | BLEND_ALPHAADD);
       EXPECT_EQ(ps->GetAge(), -2.0f) << "a declared system waits for Fire";

       // Refers to data inside the manager's object, so it is good only while that system is not
       // purged.
       const hgeParticleSystemInfo& b = rm.GetParticleSystem("psiB")->info;
       EXPECT_LT(b.fLifetime, 0) << "endless unless told";
       EXPECT_EQ(b.nEmission, 0);
       EXPECT_EQ(b.blend, BLEND_DEFAULT);
     }},
};

// Runs the same fixture over the good scripts, one test for each.
class GoodScriptTest : public ResourceScriptTest,
                       public ::testing::WithParamInterface<GoodScript> {};

TEST_P(GoodScriptTest, ParsesCleanly) {
  const std::string path = Write(GetParam().text);
  const size_t mark = hge->Debug_LogLines().size();
  {
    // The inner block destroys the manager before the log is compared, so a complaint made while
    // freeing resources fails the test too.
    hgeResourceManager rm(path.c_str());
    EXPECT_TRUE(rm.IsScriptValid());
    // Comes before Precache on purpose: what the check asks for must be made on demand. Precache
    // then makes whatever was left.
    GetParam().check(rm, hge);
    EXPECT_TRUE(rm.Precache());
  }
  EXPECT_EQ(LogSince(mark), std::vector<std::string>{});
}

// Names the cases by label, so a failure tells the script's shape and not just its number.
INSTANTIATE_TEST_SUITE_P(Script, GoodScriptTest, ::testing::ValuesIn(kGoodScripts),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------------------------

TEST_F(ResourceScriptTest, SampleScriptPrecachesEveryKind) {
  const size_t mark = hge->Debug_LogLines().size();
  hgeResourceManager rm("sample.res");  // relative to the game folder
  ASSERT_TRUE(rm.IsScriptValid());
  // The full list is compared, so a declaration added to sample.res has to be added here, in
  // sorted order.
  EXPECT_EQ(Sorted(rm.GetNames()),
            (std::vector<std::string>{"anmChip", "fntScore", "psiStars", "sprBoardBg", "sprLoose",
                                      "sprPsiStar", "texHelp1", "texTiles"}));
  EXPECT_TRUE(rm.Precache());
  EXPECT_EQ(LogSince(mark), std::vector<std::string>{});

  // Kept to show that the sprite, the animation and later requests all share this one texture.
  const HTEXTURE tiles = rm.GetTexture("texTiles");
  EXPECT_EQ(hge->Texture_GetWidth(tiles, true), 64);
  EXPECT_EQ(rm.GetSprite("sprBoardBg")->GetTexture(), tiles);
  EXPECT_EQ(rm.GetAnimation("anmChip")->GetTexture(), tiles);
  EXPECT_EQ(rm.GetSprite("sprLoose")->GetTexture(), rm.GetTexture("loose.png"));
  ASSERT_NE(rm.GetFont("fntScore"), nullptr);
  EXPECT_TRUE(rm.GetFont("fntScore")->IsValid());
  EXPECT_GT(rm.GetFont("fntScore")->GetHeight(), 0);
  ASSERT_NE(rm.GetParticleSystem("psiStars"), nullptr);
  EXPECT_EQ(rm.GetParticleSystem("psiStars")->info.sprite, rm.GetSprite("sprPsiStar"));
  EXPECT_NEAR(rm.GetParticleSystem("psiStars")->info.fSpread, 2 * std::numbers::pi, 1e-4);
  // Asking again gives the same objects, not new ones.
  EXPECT_EQ(rm.GetSprite("sprBoardBg"), rm.GetSprite("sprBoardBg"));
  EXPECT_EQ(rm.GetTexture("texTiles"), tiles);
}

// Separates two kinds of failure: IsScriptValid speaks of the script's text, Precache of the files
// it names.
TEST_F(ResourceScriptTest, FailedFilesFailPrecacheButLeaveUsableResources) {
  const std::string path = Write(
      "texture texGone file=gone.png\n"
      "texture texBad file=notapng.png\n"
      "sprite sprOnGone texture=texGone rect=0,0,8,8\n"
      "font fntGone file=gone.ttf size=12\n"
      "texture texFine file=tiles.png\n");
  const size_t mark = hge->Debug_LogLines().size();
  hgeResourceManager rm(path.c_str());
  EXPECT_TRUE(rm.IsScriptValid()) << "the script itself is fine";
  EXPECT_FALSE(rm.Precache());
  const auto log = LogSince(mark);
  EXPECT_EQ(CountContaining(log, path + ":1: texture 'texGone': cannot load 'gone.png'"), 1);
  EXPECT_EQ(CountContaining(log, path + ":2: texture 'texBad': cannot load 'notapng.png'"), 1);
  EXPECT_EQ(CountContaining(log, path + ":4: font 'fntGone': cannot load 'gone.ttf'"), 1);

  // Drawing with a null texture is harmless, so the sprite is still handed out.
  hgeSprite* s = rm.GetSprite("sprOnGone");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetTexture(), 0u);
  EXPECT_EQ(rm.GetTexture("texGone"), 0u);
  EXPECT_NE(rm.GetTexture("texFine"), 0u);
  ASSERT_NE(rm.GetFont("fntGone"), nullptr);
  // A font that cannot be loaded is handed out as an object that says it is not valid, so callers
  // get no null for a declared font.
  EXPECT_FALSE(rm.GetFont("fntGone")->IsValid());

  // A failure is reported once, not on every request.
  const size_t again = hge->Debug_LogLines().size();
  rm.GetSprite("sprOnGone");
  rm.GetTexture("texGone");
  // The remembered failure still counts in the result, although nothing is logged for it this
  // time.
  EXPECT_FALSE(rm.Precache());
  EXPECT_EQ(LogSince(again), std::vector<std::string>{});
}

// Group 2 holds the missing picture, so results and log show which groups a call touched. The
// sprite in group 2 uses a texture of group 1, which is allowed.
TEST_F(ResourceScriptTest, PrecacheByGroup) {
  const std::string path = Write(
      "texture texOne file=tiles.png group=1\n"
      "texture texTwo file=gone.png group=2\n"
      "sprite sprTwo texture=texOne rect=0,0,4,4 group=2\n");
  hgeResourceManager rm(path.c_str());
  const size_t mark = hge->Debug_LogLines().size();
  EXPECT_TRUE(rm.Precache(1));
  EXPECT_EQ(LogSince(mark), std::vector<std::string>{}) << "group 2 was not touched";
  EXPECT_FALSE(rm.Precache(2));
  // The mark is still the one set before the first call, so this count covers both calls.
  EXPECT_EQ(CountContaining(LogSince(mark), "texture 'texTwo': cannot load 'gone.png'"), 1);
  // None of the three declarations is in group 0, yet the call must fail: 0 stands for all groups,
  // texTwo's among them.
  EXPECT_FALSE(rm.Precache(0));
}

// Each declaration has a group of its own, so a purge can name one link of the chain from texture
// through sprite to particle system, and the test sees what falls with it. The sprite in group 4
// stands apart, on an undeclared file.
TEST_F(ResourceScriptTest, PurgeFreesAndGetRemakes) {
  const std::string path = Write(
      "texture texTiles file=tiles.png group=1\n"
      "sprite sprA texture=texTiles rect=0,0,8,8 group=2\n"
      "particle psiA sprite=sprA emission=100 group=3\n"
      "sprite sprFile texture=loose.png rect=0,0,8,8 group=4\n");
  hgeResourceManager rm(path.c_str());
  ASSERT_TRUE(rm.Precache());

  // Marks that survive only if the object is not made again.
  rm.GetSprite("sprA")->SetColor(0x12345678);
  hgeParticleSystem* ps = rm.GetParticleSystem("psiA");
  ps->FireAt(10, 10);
  // At an emission of 100 a second, a tenth of a second calls for about 10 particles.
  ps->Update(0.1f);
  // Without living particles here, the later checks for zero would prove nothing.
  ASSERT_GT(ps->GetParticlesAlive(), 0);

  // Freeing the texture takes down what was made from it: the sprite and, through it, the
  // particle system, which would otherwise keep a freed texture and a deleted sprite.
  rm.Purge(1);
  // Pointers taken before the purge, ps among them, must not be used any more, so everything is
  // asked for by name again.
  hgeSprite* s = rm.GetSprite("sprA");
  ASSERT_NE(s, nullptr);
  // Back to white, the colour of a sprite whose line gives none: the 0x12345678 set above went
  // with the old object.
  EXPECT_EQ(s->GetColor(), 0xFFFFFFFFu);
  EXPECT_EQ(s->GetTexture(), rm.GetTexture("texTiles"));
  EXPECT_EQ(hge->Texture_GetWidth(s->GetTexture(), true), 64);
  hgeParticleSystem* again = rm.GetParticleSystem("psiA");
  EXPECT_EQ(again->GetParticlesAlive(), 0);
  // The remade system must hold the remade sprite, the same object that was handed out just
  // before.
  EXPECT_EQ(again->info.sprite, s);

  // The same through a purge of the sprite's own group, and through a texture loaded as a file.
  rm.GetParticleSystem("psiA")->FireAt(0, 0);
  rm.GetParticleSystem("psiA")->Update(0.1f);
  // Names only the sprite's group, but the particle system in group 3 must go as well, because it
  // draws with that sprite.
  rm.Purge(2);
  EXPECT_EQ(rm.GetParticleSystem("psiA")->GetParticlesAlive(), 0);
  rm.GetSprite("sprFile")->SetColor(0x12345678);
  rm.Purge(4);
  EXPECT_EQ(rm.GetSprite("sprFile")->GetColor(), 0xFFFFFFFFu);
  EXPECT_EQ(hge->Texture_GetWidth(rm.GetSprite("sprFile")->GetTexture(), true), 8);

  // Purge of everything keeps the declarations.
  rm.Purge();
  // The four declared names only: loose.png was loaded as a file and does not become a name of the
  // script.
  EXPECT_EQ(rm.GetNames().size(), 4u);
  EXPECT_TRUE(rm.Precache());
  EXPECT_EQ(hge->Texture_GetWidth(rm.GetTexture("texTiles"), true), 64);
}

// A texture name the script does not declare is taken as a path, either relative to the game
// folder or absolute.
TEST_F(ResourceScriptTest, UndeclaredTextureNamesAreFiles) {
  hgeResourceManager rm(Write("sprite sprA rect=0,0,1,1\n").c_str());
  const HTEXTURE loose = rm.GetTexture("loose.png");
  ASSERT_NE(loose, 0u);
  EXPECT_EQ(hge->Texture_GetWidth(loose, true), 8);
  EXPECT_EQ(rm.GetTexture("loose.png"), loose) << "kept, not loaded again";
  const std::string absolute = std::string(RESOURCES_DATA) + "/tiles.png";
  EXPECT_EQ(hge->Texture_GetWidth(rm.GetTexture(absolute.c_str()), true), 64);

  const size_t mark = hge->Debug_LogLines().size();
  // Asked for twice on purpose: the failed load is remembered, so the two requests leave one
  // message from the manager and one from the engine.
  EXPECT_EQ(rm.GetTexture("nothere.png"), 0u);
  EXPECT_EQ(rm.GetTexture("nothere.png"), 0u);
  EXPECT_EQ(CountContaining(LogSince(mark), "cannot load texture file 'nothere.png'"), 1);
  EXPECT_EQ(CountContaining(LogSince(mark), "nothere.png"), 2) << "ours and the engine's line";

  rm.Purge();
  // After a purge the file is loaded anew on request, just like a declared texture.
  EXPECT_EQ(hge->Texture_GetWidth(rm.GetTexture("loose.png"), true), 8);
}

// Asks for every name as every kind. The first three letters of a name tell which getter should
// answer: "sprA" gives "spr", so only GetSprite may return something.
TEST_F(ResourceScriptTest, UnknownNamesAndOtherKindsGiveNull) {
  hgeResourceManager rm(Write("texture texA file=tiles.png\n"
                              "sprite sprA texture=texA rect=0,0,1,1\n"
                              "animation anmA texture=texA rect=0,0,1,1 frames=2 fps=1\n"
                              "font fntA file=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\n"
                              "particle psiA sprite=anmA\n")
                            .c_str());
  // Only the text has to be right. The font check below asks for a non-null object, which a
  // declared font gives even when its file cannot be loaded.
  ASSERT_TRUE(rm.IsScriptValid());
  const char* names[] = {"nothing", "texA", "sprA", "anmA", "fntA", "psiA", nullptr, ""};
  for (const char* n : names) {
    const std::string kind = n ? n : "(null)";
    const std::string k = kind.substr(0, 3);
    EXPECT_EQ(rm.GetSprite(n) != nullptr, k == "spr") << kind;
    EXPECT_EQ(rm.GetAnimation(n) != nullptr, k == "anm") << kind;
    EXPECT_EQ(rm.GetFont(n) != nullptr, k == "fnt") << kind;
    EXPECT_EQ(rm.GetParticleSystem(n) != nullptr, k == "psi") << kind;
    // Null and the empty name do go through here and must give 0.
    if (k != "not") {  // an undeclared texture name would be tried as a file
      EXPECT_EQ(rm.GetTexture(n) != 0, k == "tex") << kind;
    }
  }
  // A particle system may draw an animation's current frame.
  EXPECT_EQ(rm.GetParticleSystem("psiA")->info.sprite,
            static_cast<hgeSprite*>(rm.GetAnimation("anmA")));
}

// A manager without a script must stay usable: lookups give null, and a later script can still be
// read into it.
TEST_F(ResourceScriptTest, MissingScriptGivesAnEmptyManager) {
  const size_t mark = hge->Debug_LogLines().size();
  hgeResourceManager rm("res/nowhere.res");
  const auto log = LogSince(mark);
  // Exactly one line, so a missing script is not reported a second time elsewhere. The assertion
  // also guards the access to log[0].
  ASSERT_EQ(log.size(), 1u) << ::testing::PrintToString(log);
  EXPECT_NE(log[0].find("res/nowhere.res: cannot open resource script"), std::string::npos);
  EXPECT_FALSE(rm.IsScriptValid());
  EXPECT_TRUE(rm.GetNames().empty());
  EXPECT_EQ(rm.GetSprite("sprA"), nullptr);
  EXPECT_EQ(rm.GetAnimation("anmA"), nullptr);
  EXPECT_EQ(rm.GetFont("fntA"), nullptr);
  EXPECT_EQ(rm.GetParticleSystem("psiA"), nullptr);
  // Nothing is declared, so nothing could fail to load; the unread script alone makes the result
  // false.
  EXPECT_FALSE(rm.Precache());

  // A folder is not a script either, and a later ChangeScript reads a good one.
  rm.ChangeScript(RESOURCES_DATA);
  EXPECT_FALSE(rm.Precache());
  rm.ChangeScript("sample.res");
  // The earlier failures must not stick: a good script replaces the invalid state.
  EXPECT_TRUE(rm.Precache());
  EXPECT_NE(rm.GetSprite("sprBoardBg"), nullptr);
}

}  // namespace
