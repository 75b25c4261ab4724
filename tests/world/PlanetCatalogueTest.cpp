// SPDX-License-Identifier: GPL-3.0-or-later
// Reading planets.xml by position, and refusing a file the game cannot run on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>

#include "platform/hge.h"
#include "support/TestSupport.h"
#include "world/PlanetCatalogue.h"

namespace {

// Distinct values everywhere, so that two swapped fields cannot both look right.
const char* const kObjectKind =
    R"(<ObjectKind id="%ID%" cost="300" frame_count="8" random_delay="1" time="1.5"
        width="1" height="2" frame_w="3" frame_h="4" wRect="5" hRect="6" offsetX="7" offsetY="8"
        liveArea_x1="9" liveArea_y1="10" liveArea_x2="11" liveArea_y2="12"
        xscaleMin="0.25" yscaleMin="0.5" xscaleMax="0.75" yscaleMax="1.25"
        delay_min="2.5" delay_max="6.5" name="hint%ID%" tex_name="tex%ID%" />)";

// regex_replace swaps every %ID% in the template, so Kind(1) yields id 1, "hint1" and "tex1"; all
// the other attributes are the same for each kind.
std::string Kind(int id) {
  return std::regex_replace(kObjectKind, std::regex("%ID%"), std::to_string(id));
}

// Cost follows from the id: planet 0 costs 0, planet 1 costs 3000, planet 2 costs 6000. Name and
// children go into the XML unescaped, so the name must hold no quotes, ampersands or angle
// brackets, and children must be well-formed markup.
std::string Planet(int id, const std::string& name, const std::string& children) {
  return "<Planet id=\"" + std::to_string(id) + "\" cost=\"" + std::to_string(id * 3000) +
         "\" begin_y=\"330.75\" scale_min=\"0.5\" name=\"" + name + "\" music=\"" + name +
         ".ogg\" tex_name_background_planet=\"sprGround\" res_file_planet=\"res/" + name +
         "_planet.res\" res_file_object=\"res/" + name + "_objects.res\" res_file_gui=\"res/" +
         name + "_gui.res\" res_file_puzzle=\"res/" + name + "_puzzle.res\">" + children +
         "</Planet>";
}

// The XML comment stands between the two textures on purpose: the list must still read as t1, t2,
// with nothing in between.
const std::string kGraphics =
    "<Graphics tex_name_level=\"lv\" tex_name_back=\"bk\" tex_name_background=\"bg\">"
    "<TextureList><Texture tex_name=\"t1\" /><!-- skipped --><Texture tex_name=\"t2\" />"
    "</TextureList></Graphics>";

// Three planets with two, one and no object kinds. The loose text after the first planet must not
// count as a position, or "sand" would no longer be planet 1.
std::string Standard() {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Planets>\n" +
         Planet(0, "grass", kGraphics + "<ObjectKinds>" + Kind(0) + Kind(1) + "</ObjectKinds>") +
         "\nsome text\n" +
         Planet(1, "sand", kGraphics + "<ObjectKinds>" + Kind(0) + "</ObjectKinds>") +
         Planet(2, "snow", kGraphics + "<ObjectKinds />") + "</Planets>\n";
}

// Each test gets its own temporary folder and its own headless engine, so log lines and message
// boxes from one test cannot satisfy another.
class PlanetCatalogueTest : public ::testing::Test {
 protected:
  PlanetCatalogueTest() {
    char pattern[] = "/tmp/morpa-planets-XXXXXX";
    // mkdtemp overwrites the six X characters in place, which is why the pattern is a writable
    // array and not a pointer to a literal.
    folder = mkdtemp(pattern);
    path = folder + "/planets.xml";
    hge = hgeCreate(HGE_VERSION);
    LaunchOptions o;
    o.headless = true;
    o.logFile = folder + "/log.txt";
    // The options go in before the engine is initiated, so that it starts headless and with its
    // log inside the test's folder.
    hge->System_Configure(o);
    hge->System_Initiate();
  }
  // The engine is shut down and released before the folder is removed, because its log file lies
  // in there.
  ~PlanetCatalogueTest() override {
    hge->System_Shutdown();
    hge->Release();
    std::string command = "rm -rf '" + folder + "'";
    // The result is looked at but a failed removal is ignored: leftovers in /tmp do not decide
    // whether a test passes.
    if (std::system(command.c_str()) != 0) {
    }
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // catalogue opens the path. A second call replaces the earlier content.
  void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // Matches within a single log line; text that spans two lines is not found.
  bool Logged(const std::string& part) const {
    for (const std::string& line : hge->Debug_LogLines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  std::string folder;
  std::string path;
  HGE* hge;
};

TEST_F(PlanetCatalogueTest, ReadsEveryAttributeIntoItsField) {
  Write(Standard());
  PlanetCatalogue c(path);
  ASSERT_TRUE(c.Loaded()) << c.Error();
  EXPECT_TRUE(hge->Debug_MessageBoxes().empty());
  ASSERT_EQ(c.Count(), 3);
  // The count asserted above makes this dereference valid, since an index out of range gives a
  // null pointer.
  const PlanetInfo& p = *c.Planet(1);
  EXPECT_EQ(p.id, 1);
  EXPECT_EQ(p.cost, 3000);
  EXPECT_FLOAT_EQ(p.beginY, 330.75f);
  EXPECT_FLOAT_EQ(p.scaleMin, 0.5f);
  EXPECT_FALSE(p.empty);
  EXPECT_FALSE(p.noObjects);
  EXPECT_FALSE(p.noTextures);
  EXPECT_EQ(p.name, "sand");
  EXPECT_EQ(p.music, "sand.ogg");
  EXPECT_EQ(p.backgroundSprite, "sprGround");
  EXPECT_EQ(p.resPlanet, "res/sand_planet.res");
  EXPECT_EQ(p.resObject, "res/sand_objects.res");
  EXPECT_EQ(p.resGui, "res/sand_gui.res");
  EXPECT_EQ(p.resPuzzle, "res/sand_puzzle.res");
  EXPECT_EQ(p.levelTexture, "lv");
  EXPECT_EQ(p.backTexture, "bk");
  EXPECT_EQ(p.backgroundTexture, "bg");
  EXPECT_EQ(p.textures, (std::vector<std::string>{"t1", "t2"}));

  ASSERT_EQ(c.Planet(0)->ObjectCount(), 2);
  const ObjectInfo& o = *c.Planet(0)->Object(1);
  EXPECT_EQ(o.id, 1);
  EXPECT_EQ(o.cost, 300);
  EXPECT_EQ(o.frameCount, 8);
  EXPECT_EQ(o.randomDelay, 1);
  EXPECT_FLOAT_EQ(o.time, 1.5f);
  EXPECT_FLOAT_EQ(o.delayMin, 2.5f);
  EXPECT_FLOAT_EQ(o.delayMax, 6.5f);
  // Flattens a rectangle to left, top, right, bottom, so that one comparison covers all four
  // values and a failure prints them.
  auto rect = [](const hgeRect& r) { return std::vector<float>{r.x1, r.y1, r.x2, r.y2}; };
  EXPECT_EQ(rect(o.size), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(rect(o.footTemplate), (std::vector<float>{7, 8, 5, 6}));  // left, top, width, height
  EXPECT_EQ(rect(o.liveArea), (std::vector<float>{9, 10, 11, 12}));
  EXPECT_EQ(rect(o.scaleRange), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.25f}));
  EXPECT_EQ(o.name, "hint1");
  EXPECT_EQ(o.texName, "tex1");

  // An empty object list reads as no object kinds.
  EXPECT_TRUE(c.Planet(2)->noObjects);
  EXPECT_EQ(c.Planet(2)->ObjectCount(), 0);
}

// The catalogue must go by where an element stands, not by its tag: the same document is read
// twice, the second time with every tag renamed.
TEST_F(PlanetCatalogueTest, ElementNamesDoNotMatter) {
  Write(Standard());
  PlanetCatalogue named(path);
  // The groups keep the optional slash, the name and the character after it, so "<Planet id"
  // becomes "<QPlanet id" and "</Planet>" becomes "</QPlanet>". Opening and closing tags change
  // alike and the document stays well formed.
  std::string renamed =
      std::regex_replace(Standard(),
                         std::regex("<(/?)(Planets|Planet|Graphics|TextureList|Texture|ObjectKinds|"
                                    "ObjectKind)([ />])"),
                         "<$1Q$2$3");
  // Had the pattern matched nothing, the same file would be compared with itself and the test
  // would prove nothing.
  ASSERT_NE(renamed, Standard());
  Write(renamed);
  PlanetCatalogue other(path);
  ASSERT_TRUE(other.Loaded()) << other.Error();
  ASSERT_EQ(other.Count(), named.Count());
  for (int i = 0; i < named.Count(); ++i) {
    EXPECT_EQ(other.Planet(i)->name, named.Planet(i)->name);
    EXPECT_EQ(other.Planet(i)->textures, named.Planet(i)->textures);
    // Equal counts are required before the inner loop, which dereferences objects of both
    // catalogues by the same index.
    ASSERT_EQ(other.Planet(i)->ObjectCount(), named.Planet(i)->ObjectCount());
    for (int k = 0; k < named.Planet(i)->ObjectCount(); ++k)
      EXPECT_EQ(other.Planet(i)->Object(k)->texName, named.Planet(i)->Object(k)->texName);
  }
}

TEST_F(PlanetCatalogueTest, PositionsAndMissingParts) {
  std::string kinds = "<ObjectKinds>" + Kind(0) + "</ObjectKinds>";
  Write("<Planets>" +
        Planet(0, "grass",
               "<Graphics tex_name_level=\"a\" tex_name_back=\"b\" "
               "tex_name_background=\"c\" />" +
                   kinds) +             // no texture list
        Planet(1, "sand", kGraphics) +  // no object kinds
        Planet(2, "snow",
               "<Graphics tex_name_level=\"a\" tex_name_back=\"b\" tex_name_background=\"c\">"
               "<TextureList /></Graphics>" +
                   kinds) +
        "<Planet id=\"3\" name=\"void\" />" +  // nothing of it is read
        Planet(4, "extra", kGraphics + kinds) + "</Planets>");
  PlanetCatalogue c(path);
  ASSERT_TRUE(c.Loaded()) << c.Error();
  ASSERT_EQ(c.Count(), 5);
  EXPECT_TRUE(c.Planet(0)->noTextures);
  EXPECT_FALSE(c.Planet(0)->noObjects);
  EXPECT_EQ(c.Planet(0)->ObjectCount(), 1);
  EXPECT_TRUE(c.Planet(1)->noObjects);
  EXPECT_FALSE(c.Planet(1)->noTextures);
  EXPECT_TRUE(c.Planet(2)->noTextures);
  EXPECT_EQ(c.Planet(2)->ObjectCount(), 1);
  // A planet without children is marked empty and its attributes are skipped, so id and name keep
  // their defaults despite id="3" and name="void". At index 3 this does not stop loading, while an
  // empty planet at index 1 does.
  EXPECT_TRUE(c.Planet(3)->empty);
  EXPECT_EQ(c.Planet(3)->name, "");
  EXPECT_EQ(c.Planet(3)->id, 0);
  EXPECT_EQ(c.Planet(4)->name, "extra");  // keeps its place after the empty one
  // Five planets make 0 to 4 the valid range; 5 is the first index past the end.
  EXPECT_EQ(c.Planet(5), nullptr);
  EXPECT_EQ(c.Planet(-1), nullptr);
  EXPECT_EQ(c.Planet(0)->Object(1), nullptr);
  EXPECT_EQ(c.Planet(0)->Object(-1), nullptr);
}

TEST_F(PlanetCatalogueTest, NumberForms) {
  std::string doc = Standard();
  // Only planet 1 costs 3000, so this replacement needs no first-match flag.
  doc = std::regex_replace(doc, std::regex("cost=\"3000\""), "cost=\"12abc\"");
  // All three kinds in the document have this attribute; replacing just the first match alters
  // object 0 of planet 0 alone.
  doc = std::regex_replace(doc, std::regex("frame_count=\"8\""), "frame_count=\"eight\"",
                           std::regex_constants::format_first_only);
  doc = std::regex_replace(doc, std::regex(" time=\"1.5\""), "",
                           std::regex_constants::format_first_only);
  // The first planet's "nan" would reach the creatures' live area and every scale.
  doc = std::regex_replace(doc, std::regex("begin_y=\"330.75\""), "begin_y=\"nan\"",
                           std::regex_constants::format_first_only);
  Write(doc);
  PlanetCatalogue c(path);
  // Bad or missing numbers are logged and read as zero, but they do not make the file unusable.
  ASSERT_TRUE(c.Loaded()) << c.Error();
  EXPECT_EQ(c.Planet(1)->cost, 12);  // a number followed by letters reads as the number
  // The second planet's begin_y was left alone and must still read normally.
  EXPECT_FLOAT_EQ(c.Planet(1)->beginY, 330.75f);
  EXPECT_EQ(c.Planet(0)->Object(0)->frameCount, 0);  // not a number: left at zero
  EXPECT_EQ(c.Planet(0)->Object(0)->time, 0.0f);
  EXPECT_TRUE(Logged("not a number \"frame_count\""));
  EXPECT_TRUE(Logged("missing \"time\""));
  EXPECT_EQ(c.Planet(0)->beginY, 0.0f);
  EXPECT_TRUE(Logged("not a number \"begin_y\""));
}

// One unusable file per entry. The label becomes part of the test name, so it may hold only
// letters, digits and underscores.
struct BadFile {
  const char* label;
  // Called with a path at which nothing exists yet, so "Missing" can do nothing and "Folder" can
  // create a directory there.
  std::function<void(const std::string& path)> make;
  const char* reason;  // part of the error
};

// Adds WithParamInterface rather than TestWithParam, which would bring in a second ::testing::Test
// base beside the fixture's own.
class BadPlanetsTest : public PlanetCatalogueTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadPlanetsTest, EndsTheGameWithAMessage) {
  GetParam().make(path);
  PlanetCatalogue c(path);
  EXPECT_FALSE(c.Loaded());
  EXPECT_NE(c.Error().find(GetParam().reason), std::string::npos) << c.Error();
  // Exactly one box: a failure must not be reported twice. The assertion also guards the index
  // below.
  ASSERT_EQ(hge->Debug_MessageBoxes().size(), 1u);
  EXPECT_NE(hge->Debug_MessageBoxes()[0].find("planets.xml"), std::string::npos);
  EXPECT_TRUE(Logged(c.Error()));
}

// Does the work of the fixture's Write for the lambdas below, which have a path but no fixture
// object.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadPlanetsTest,
    ::testing::Values(
        BadFile{"Missing", [](const std::string&) {}, "missing"},
        BadFile{"Folder", [](const std::string& p) { mkdir(p.c_str(), 0755); }, "folder"},
        BadFile{"Empty", [](const std::string& p) { WriteText(p, ""); }, "is empty"},
        BadFile{"Malformed", [](const std::string& p) { WriteText(p, Standard().substr(0, 400)); },
                "line"},
        BadFile{"NoElement", [](const std::string& p) { WriteText(p, "<?xml version=\"1.0\"?>"); },
                "no element"},
        BadFile{"NestedTooDeep",
                [](const std::string& p) {
                  // 60000 levels lie far beyond the limit of 64 and must end in an ordinary error
                  // message, not in a crash.
                  WriteText(p, "<P>" + testing_support::NestedElements("Planet", 60000) + "</P>");
                },
                "nest more than 64 deep"},
        BadFile{"TwoPlanets",
                [](const std::string& p) {
                  // Both planets are complete in themselves, so only their number can be the cause
                  // of the refusal.
                  WriteText(p, "<P>" + Planet(0, "grass", kGraphics) +
                                   Planet(1, "sand", kGraphics) + "</P>");
                },
                "lists 2 planets"},
        BadFile{"EmptySecondPlanet",
                [](const std::string& p) {
                  // The empty planet still counts towards the three, so the error must name the
                  // planet instead of the number listed. Positions count from zero, hence "planet
                  // 1" for the second.
                  WriteText(p, "<P>" + Planet(0, "grass", kGraphics) + "<Planet />" +
                                   Planet(2, "snow", kGraphics) + "</P>");
                },
                "planet 1"},
        BadFile{"NoGuiScript",
                [](const std::string& p) {
                  // The pattern stops at the attribute's own closing quote, so res_file_puzzle
                  // after it survives and the GUI script is the one thing lacking.
                  WriteText(p, "<P>" + Planet(0, "grass", kGraphics) +
                                   std::regex_replace(Planet(1, "sand", kGraphics),
                                                      std::regex("res_file_gui=\"[^\"]*\""), "") +
                                   Planet(2, "snow", kGraphics) + "</P>");
                },
                "res_file_gui"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
