// The game folder as built: every resource the code asks for exists with the geometry the code
// relies on, every file a script names is there, every sound decodes and every catalogue parses.
// A script whose generator has not been built yet is reported as skipped, by name.
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "platform/StringTable.h"
#include "platform/hgeResourceManager.h"
#include "puzzle/LevelCatalogue.h"
#include "puzzle/PuzzleScreen.h"
#include "support/TestSupport.h"
#include "tools/test-support/TextReport.h"

using testing_support::HeadlessEngine;
using testing_support::ReadFile;

namespace {

// The five strings stand in the order of the inventory's columns. Entries are filled by position,
// here and in the planets test, so reordering the fields would swap values without a compile
// error.
struct Entry {
  std::string script, name, kind, geometry, status;
  int line = 0;
};

// Strips spaces but not tabs or carriage returns. For "  grass " a is 2 and b is 6, so five
// characters are kept; a string of nothing but spaces has no first character and gives "".
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Reads the file afresh on each call. A row counts when it splits into exactly five cells, and
// other rows are dropped without a word. std::getline yields no cell after a trailing '|', so
// "a|b|c|d|" has four and is dropped, while "a|b|c|d| " has five, the last one empty.
std::vector<Entry> Inventory() {
  std::vector<Entry> entries;
  std::istringstream in(ReadFile(MORPA_INVENTORY));
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Counted before the skips, so blank lines and comments are included and the number stored is
    // the line's place in the file.
    ++n;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> parts;
    std::stringstream s(line);
    for (std::string p; std::getline(s, p, '|');) parts.push_back(Trim(p));
    if (parts.size() != 5) continue;
    entries.push_back({parts[0], parts[1], parts[2], parts[3], parts[4], n});
  }
  return entries;
}

// The set folds the many rows of one script into one name and sorts them, which gives one test per
// script in a steady order.
std::vector<std::string> Scripts() {
  std::set<std::string> names;
  for (const Entry& e : Inventory()) names.insert(e.script);
  return {names.begin(), names.end()};
}

std::string GameFile(const std::string& relative) {
  return std::string(MORPA_GAME_DIR) + "/" + relative;
}

// Checks one entry against the loaded manager; returns what is wrong, empty when it is right.
std::string Check(HGE* hge, hgeResourceManager& res, const Entry& e) {
  // The submatches point into e.geometry, which outlives them. Kinds other than the three handled
  // first fall through to the texture checks.
  std::smatch m;
  if (e.kind == "font") {
    hgeFont* font = res.GetFont(e.name.c_str());
    return font && font->IsValid() ? "" : "no usable font";
  }
  if (e.kind == "particle system") {
    hgeParticleSystem* ps = res.GetParticleSystem(e.name.c_str());
    if (!ps) return "no particle system";
    return ps->info.sprite ? "" : "particle system without a sprite";
  }
  if (e.kind == "sprite") {
    hgeSprite* spr = res.GetSprite(e.name.c_str());
    if (!spr) return "no sprite";
    if (!spr->GetTexture()) return "sprite without a picture";
    // The numbers are whole pixels, which a float holds exactly, so comparing with != is sound
    // here. A sprite whose geometry has no "full WxH" needs no more than a picture.
    if (std::regex_search(e.geometry, m, std::regex(R"(full (\d+)x(\d+))"))) {
      if (spr->GetWidth() != std::stof(m[1]) || spr->GetHeight() != std::stof(m[2]))
        return "not full-window";
      // Looked at inside the full-window case, so "opaque" without "full WxH" has no effect.
      if (e.geometry.find("opaque") != std::string::npos &&
          !hge->Texture_IsOpaque(spr->GetTexture()))
        return "a full-window background must be opaque";
    }
    return "";
  }
  HTEXTURE tex = res.GetTexture(e.name.c_str());
  if (!tex) return "no texture";
  // true asks for the size of the picture itself, not of a texture that may have been rounded up
  // to hold it.
  int w = hge->Texture_GetWidth(tex, true), h = hge->Texture_GetHeight(tex, true);
  auto size = [&](int ew, int eh) {
    return "is " + std::to_string(w) + "x" + std::to_string(h) + ", needs " + std::to_string(ew) +
           "x" + std::to_string(eh);
  };
  // From here the first pattern that matches decides, and the rest are not tried. For a button the
  // strip must match exactly; the size of the single button is part of the pattern but is not
  // compared.
  if (std::regex_search(e.geometry, m, std::regex(R"(button (\d+)x(\d+) -> strip (\d+)x(\d+))"))) {
    int sw = std::stoi(m[3]), sh = std::stoi(m[4]);
    return w == sw && h == sh ? "" : "button strip " + size(sw, sh);
  }
  if (std::regex_search(e.geometry, m, std::regex(R"(sheet (\d+) frames (\d+)x(\d+))"))) {
    int frames = std::stoi(m[1]), fw = std::stoi(m[2]), fh = std::stoi(m[3]);
    // Frames run left to right and then wrap, and width left over at the right is ignored. A frame
    // width of 0 gives 0 per row, which avoids the division and is reported as a fault below.
    int perRow = fw > 0 ? w / fw : 0;
    if (perRow <= 0) return "sheet narrower than one frame: " + size(fw, fh);
    // Rounds up so that a part-filled last row counts. Ten frames of 64x64 in a sheet 256 wide: 4
    // per row, (10 + 3) / 4 = 3 rows, so the height must be at least 192.
    int rows = (frames + perRow - 1) / perRow;
    return h >= rows * fh ? ""
                          : "sheet too short for " + std::to_string(frames) +
                                " frames: " + size(perRow * fw, rows * fh);
  }
  if (std::regex_search(e.geometry, m, std::regex(R"(progress bar part, (\d+)x(\d+))"))) {
    int bw = std::stoi(m[1]), bh = std::stoi(m[2]);
    return w == bw && h == bh ? "" : "bar part " + size(bw, bh);
  }
  // A region is a part cut from the texture, so a larger texture is fine, unlike the bar parts and
  // button strips, which must fit exactly.
  if (std::regex_search(e.geometry, m, std::regex(R"(region (\d+)x(\d+))"))) {
    int rw = std::stoi(m[1]), rh = std::stoi(m[2]);
    return w >= rw && h >= rh ? "" : "region " + size(rw, rh);
  }
  // The pattern is tested first because m[1] holds the limit only after a match. A height equal to
  // the limit passes.
  if (std::regex_search(e.geometry, m, std::regex(R"(height<=(\d+))")) && h > std::stoi(m[1]))
    return "taller than " + std::string(m[1]);
  // A geometry that matches none of the patterns ends here too: for such an entry it is enough
  // that the texture exists.
  return "";
}

// The parameter is a script's path relative to the game folder, as the inventory writes it.
class ScriptCheck : public ::testing::TestWithParam<std::string> {};

TEST_P(ScriptCheck, DeclaresEveryNameWithItsGeometry) {
  const std::string script = GetParam();
  if (!files::IsFile(GameFile(script))) GTEST_SKIP() << script << " is not generated yet";
  // Declared before the resource manager, so it is destroyed after it and the manager lets go of
  // its resources while the engine still runs.
  HeadlessEngine e(MORPA_GAME_DIR);
  hgeResourceManager res(script.c_str());
  EXPECT_TRUE(res.IsScriptValid()) << script;
  // Marks the end of the log so far. Lines from starting up and parsing the script are left out;
  // each line that loading adds becomes a failure of its own.
  size_t before = e.hge->Debug_LogLines().size();
  // Group 0 stands for all groups, so each resource the script declares is loaded, including those
  // no inventory row mentions.
  EXPECT_TRUE(res.Precache(0)) << script << " does not precache";
  for (size_t i = before; i < e.hge->Debug_LogLines().size(); ++i)
    ADD_FAILURE() << e.hge->Debug_LogLines()[i];
  for (const Entry& entry : Inventory()) {
    // rfind with position 0 tests for a prefix: a status that begins with "optional" is skipped,
    // one that has the word further on is not.
    if (entry.script != script || entry.status.rfind("optional", 0) == 0) continue;
    if (entry.status.find("suggested") != std::string::npos)
      continue;  // object kinds: from planets.xml
    std::string fault = Check(e.hge, res, entry);
    EXPECT_EQ(fault, "") << script << " | " << entry.name << " (" << entry.geometry << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(GameFolder, ScriptCheck, ::testing::ValuesIn(Scripts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // "gui/menu.res" becomes "gui_menu_res". Two paths that differ only in
                           // punctuation would get the same name, which GoogleTest rejects.
                           std::string name;
                           for (char c : info.param)
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(Catalogues, PlanetsAndTheirObjectKindsMatchTheirScripts) {
  std::string text = ReadFile(GameFile("res/xml_data/planets.xml"));
  TiXmlDocument doc;
  doc.Parse(text.c_str());
  ASSERT_FALSE(doc.Error()) << doc.ErrorDesc();
  const TiXmlElement* root = doc.RootElement();
  ASSERT_NE(root, nullptr);
  int position = 0;
  const char* const names[] = {"grass", "sand", "snow"};
  HeadlessEngine e(MORPA_GAME_DIR);
  for (const TiXmlElement* planet = root->FirstChildElement(); planet;
       planet = planet->NextSiblingElement(), ++position) {
    // Has to stop the test, not just record a failure, because position indexes names below.
    ASSERT_LT(position, 3) << "more than three planets";
    // Stays -1 when the attribute is missing or not a number, which no position equals.
    int id = -1;
    planet->QueryIntAttribute("id", &id);
    EXPECT_EQ(id, position);
    ASSERT_NE(planet->Attribute("name"), nullptr);
    EXPECT_STREQ(planet->Attribute("name"), names[position]);
    // The kinds are found by place, not by tag: they are the children of the planet's second child
    // element. Adding an element before it in planets.xml would break this lookup.
    const TiXmlElement* kinds =
        planet->FirstChildElement() ? planet->FirstChildElement()->NextSiblingElement() : nullptr;
    ASSERT_NE(kinds, nullptr) << "planet " << position << " has no object kinds";
    std::string objects =
        planet->Attribute("res_file_object") ? planet->Attribute("res_file_object") : "";
    // Swaps the four characters of the extension: "grass.res" gives "grass_small.res". With no
    // attribute, objects is empty and 0 - 4 wraps to a huge count, which substr cuts to the
    // string's length, so small becomes "_small.res".
    std::string small = objects.substr(0, objects.size() - 4) + "_small.res";
    if (!files::IsFile(GameFile(objects)) || !files::IsFile(GameFile(small)))
      continue;  // not generated yet
    hgeResourceManager sheets(objects.c_str()), icons(small.c_str());
    int kind = 0;
    for (const TiXmlElement* k = kinds->FirstChildElement(); k;
         k = k->NextSiblingElement(), ++kind) {
      // A missing frame_w leaves 0 here, which Check reports as a sheet narrower than one frame.
      int frames = 0, fw = 0, fh = 0, kid = -1;
      k->QueryIntAttribute("id", &kid);
      k->QueryIntAttribute("frame_count", &frames);
      k->QueryIntAttribute("frame_w", &fw);
      k->QueryIntAttribute("frame_h", &fh);
      EXPECT_EQ(kid, kind);
      const char* tex = k->Attribute("tex_name");
      const char* hint = k->Attribute("name");
      ASSERT_TRUE(tex && hint);
      // Written in the inventory's own wording so that Check applies its sheet rule. The text must
      // keep matching that pattern; otherwise Check would accept any texture of that name.
      Entry sheet{objects,
                  tex,
                  "texture",
                  "sheet " + std::to_string(frames) + " frames " + std::to_string(fw) + "x" +
                      std::to_string(fh),
                  "",
                  0};
      EXPECT_EQ(Check(e.hge, sheets, sheet), "") << objects << " | " << tex;
      // The small script declares a picture under the same texture name, at least 64x64, and
      // another under the kind's "name" attribute, which is checked for existence alone.
      Entry icon{small, tex, "texture", "region 64x64", "", 0};
      EXPECT_EQ(Check(e.hge, icons, icon), "") << small << " | " << tex;
      EXPECT_NE(icons.GetTexture(hint), 0u) << small << " | " << hint;
    }
    // Kinds are numbered from 0, so after the loop kind is their count.
    EXPECT_GE(kind, 9) << "the editor's panel scrolls only with nine kinds or more";
  }
  // Catches too few planets; too many have already stopped the test inside the loop.
  EXPECT_EQ(position, 3);
}

// What keeps the levels 0 to count - 1 of a catalogue from being played, one line each: a level
// missing, a time limit the game's reader refuses, a row that is not 17 cells, nothing to clear.
std::vector<std::string> LevelProblems(const TiXmlElement* root, int count) {
  // Faults are gathered as text instead of asserted, so one run lists them all and a test can feed
  // in a bad catalogue and compare the answer.
  std::vector<std::string> problems;
  for (int n = 0; n < count; ++n) {
    std::string name = "Level_" + std::to_string(n);
    // Found by element name, so the order of levels in the file does not matter, and levels from
    // count upwards are not looked at.
    const TiXmlElement* level = root->FirstChildElement(name.c_str());
    if (!level) {
      problems.push_back(name + " is missing");
      continue;
    }
    double time = 0;
    // May be null, but it is used only in the last branch below, which is reached when the
    // attribute exists and reads as a number.
    const char* text = level->Attribute("Time");
    if (level->QueryDoubleAttribute("Time", &time) != TIXML_SUCCESS)
      problems.push_back(name + " has no time limit");
    else if (!UsableLevelTime(time))
      problems.push_back(name + " has the time limit " + text + ", which the game refuses");
    int rows = 0;
    bool target = false;
    // Stops after eleven rows, so a count other than 11 below means too few; anything after the
    // eleventh is not read.
    for (const TiXmlElement* row = level->FirstChildElement(); row && rows < 11;
         row = row->NextSiblingElement(), ++rows) {
      // An empty row element has no text. It is taken as "" and reported as not being 17 cells.
      std::string cells = row->GetText() ? row->GetText() : "";
      if (cells.size() != 17u)
        problems.push_back(name + " row " + std::to_string(rows) + " is not 17 cells");
      // One digit from 1 to 8 anywhere in the rows read is enough for the whole level; a level of
      // zeros alone has nothing to clear.
      target = target || cells.find_first_of("12345678") != std::string::npos;
    }
    if (rows != 11) problems.push_back(name + " has " + std::to_string(rows) + " rows");
    if (!target) problems.push_back(name + " has no tile or lock to clear");
  }
  return problems;
}

// No problems give "", so comparing with "" prints the full list when the check fails.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

TEST(Catalogues, LevelsCountEightyFive) {
  std::string path = GameFile("res/xml_data/levels.xml");
  if (!files::IsFile(path)) GTEST_SKIP() << "levels.xml is not generated yet";
  TiXmlDocument doc;
  doc.Parse(ReadFile(path).c_str());
  ASSERT_FALSE(doc.Error()) << doc.ErrorDesc();
  const TiXmlElement* root = doc.RootElement();
  ASSERT_NE(root, nullptr);
  const TiXmlElement* options = root->FirstChildElement("Options");
  ASSERT_NE(options, nullptr) << "levels.xml has no Options element";
  // -1 differs from both expected values, so a missing attribute fails. A wrong count does not
  // stop the test, and the levels it names are still examined.
  int count = -1, def = -1;
  options->QueryIntAttribute("Count", &count);
  options->QueryIntAttribute("Default", &def);
  EXPECT_EQ(count, 85);
  EXPECT_EQ(def, 0);
  // Every level the game can ask for can be played.
  EXPECT_EQ(Lines(LevelProblems(root, count)), "");
}

TEST(Catalogues, ALevelTimeTheGameRefusesIsAProblem) {
  // Eleven rows of 17 cells, the first with something to clear, so the time limit is the one thing
  // that can be wrong with a level built from them.
  const std::string rows = [] {
    std::string r = "<Row>33333333333333333</Row>";
    for (int i = 1; i < 11; ++i) r += "<Row>00000000000000000</Row>";
    return r;
  }();
  // Takes the whole attribute with its leading space, so that "" leaves it out. Level_0 stays good
  // throughout, which shows that a fault is pinned on the right level.
  auto problems = [&rows](const std::string& time) {
    TiXmlDocument doc;
    doc.Parse(("<Levels><Level_0 Time=\"120\">" + rows + "</Level_0><Level_1" + time + ">" + rows +
               "</Level_1></Levels>")
                  .c_str());
    return Lines(LevelProblems(doc.RootElement(), 2));
  };
  EXPECT_EQ(problems(" Time=\"150\""), "");
  // "nan" and "inf" read as valid doubles, so they get past the attribute query and must be turned
  // down by UsableLevelTime. The expected text quotes the attribute as written, not the parsed
  // number.
  for (const char* time : {"nan", "0", "-inf", "inf", "1e30", "-20", "0.25", "7200"})
    EXPECT_EQ(problems(std::string(" Time=\"") + time + "\""),
              std::string("Level_1 has the time limit ") + time + ", which the game refuses\n");
  EXPECT_EQ(problems(""), "Level_1 has no time limit\n");
}

TEST(Sounds, EveryOneDecodes) {
  const char* const names[] = {"menu.ogg",    "sand.ogg",     "snow.ogg",       "grass.ogg",
                               "gameWin.ogg", "gameOver.ogg", "deleteFire.ogg", "deleteLight.ogg",
                               "setFire.ogg", "setLight.ogg", "deleteChip.ogg", "newChip.ogg",
                               "buy.ogg",     "showMsg.ogg"};
  // A missing folder skips the test, but once the folder is there a single missing file fails it.
  if (!files::IsDirectory(GameFile("res/sound")))
    GTEST_SKIP() << "the sounds are not generated yet";
  for (const char* name : names) {
    std::string path = GameFile(std::string("res/sound/") + name);
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0) << path;
    double seconds = ov_time_total(&vf, -1);
    EXPECT_GT(seconds, 0.05) << name;
    char buffer[4096];
    int section = 0;
    // ov_read gives the bytes decoded, 0 at the end of the stream and a negative number on an
    // error. The loop ends on either of the last two, so got afterwards tells a full decode from a
    // broken one.
    long total = 0, got;
    while ((got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) total += got;
    EXPECT_EQ(got, 0) << name << " has a decoding error";
    EXPECT_GT(total, 0) << name;
    // Also closes the file that ov_fopen opened. The checks above are EXPECTs, which do not
    // return, so this is reached even when they fail.
    ov_clear(&vf);
  }
}

TEST(Splashes, ListAndPicturesExist) {
  std::string text = ReadFile(GameFile("res/splashes/splashes.xml"));
  TiXmlDocument doc;
  doc.Parse(text.c_str());
  ASSERT_FALSE(doc.Error());
  ASSERT_NE(doc.RootElement(), nullptr);
  for (const TiXmlElement* s = doc.RootElement()->FirstChildElement(); s;
       s = s->NextSiblingElement()) {
    // Stops before a null pointer is made into a string. The splash sequence skips an entry
    // without text or with a missing picture, so a wrong path would go unnoticed in the game; here
    // it fails.
    ASSERT_NE(s->GetText(), nullptr);
    EXPECT_TRUE(files::IsFile(GameFile(s->GetText()))) << s->GetText();
  }
  for (const char* picture :
       {"res/gui/bg/LoadBg.png", "res/gui/buttons/LoadT.png", "res/gui/buttons/LoadS.png",
        "res/gui/buttons/LoadB.png", "res/gui/buttons/pause.png"})
    EXPECT_TRUE(files::IsFile(GameFile(picture))) << picture;
}

// ---------------------------------------------------------------------------------- languages

std::vector<std::string> Languages() {
  // The codes are split at commas and not trimmed, so a space in the list would become part of a
  // code and of the paths built from it.
  std::vector<std::string> codes;
  std::stringstream list(MORPA_LANGUAGES);
  for (std::string code; std::getline(list, code, ',');) codes.push_back(code);
  return codes;
}

// A PNG's width and height from its header; nothing when the file is not a PNG.
std::optional<std::pair<int, int>> PngSize(const std::string& path) {
  // A PNG starts with an 8-byte signature whose bytes 1 to 3 are "PNG", then the first chunk's
  // length and type, 4 bytes each. Width follows at byte 16 and height at 20, so 24 bytes are
  // enough.
  std::string bytes = ReadFile(path).substr(0, 24);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return std::nullopt;
  auto word = [&](int at) {
    // The numbers are stored high byte first: 00 00 03 20 is 3 * 256 + 32 = 800. Reading through
    // unsigned char keeps bytes above 127 from turning negative.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
  };
  return std::pair{word(16), word(20)};
}

std::vector<textreport::DrawnText> DrawnTexts() {
  std::vector<textreport::DrawnText> texts;
  std::string error;
  // An ASSERT cannot be used in a function that returns a value, so after a failed read the test
  // goes on with whatever texts were read.
  EXPECT_TRUE(textreport::Read(MORPA_TEXT_REPORT_DIR, &texts, &error)) << error;
  return texts;
}

TEST(Languages, EveryWordedPictureIsInEveryLanguageAtTheSizeTheCodeAsksFor) {
  // The pictures that carry words are the ones the tools drew texts into in English.
  std::set<std::string> worded;
  std::set<std::pair<std::string, std::string>> drawn;  // (picture, language)
  for (const textreport::DrawnText& t : DrawnTexts()) {
    if (t.language == "en") worded.insert(t.picture);
    // Keyed by the default path, so a translated picture can be looked up under the name of its
    // English one.
    drawn.insert({textreport::DefaultPath(t.picture, t.language), t.language});
  }
  // Without a floor on the number, an empty report would let the loop below pass with nothing
  // checked.
  ASSERT_GT(worded.size(), 100u) << "the menus, boxes, help, planets and puzzle all have words";
  for (const std::string& picture : worded) {
    auto size = PngSize(GameFile(picture));
    // Needed before the comparison below: two unreadable files would both give an empty size and
    // count as equal.
    ASSERT_TRUE(size) << picture;
    for (const std::string& code : Languages()) {
      const std::string path = textreport::LanguagePath(picture, code);
      EXPECT_EQ(PngSize(GameFile(path)), size)
          << path << " is missing or not the size of " << picture;
      // The size alone does not show that a picture was translated; this asks that a text was
      // really drawn into it for that language.
      EXPECT_TRUE(drawn.count({picture, code})) << picture << " has no words in " << code;
    }
  }
  // Nor does a language folder hold a picture the game does not ask for.
  for (const std::string& code : Languages()) {
    const std::string folder = GameFile("res/lang/" + code);
    // A language without a folder is passed over here, since the loop above already reports each
    // picture it lacks.
    if (code == "en" || !std::filesystem::is_directory(folder)) continue;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
      if (e.path().extension() != ".png") continue;
      // Made relative to the game folder, the form in which DefaultPath can turn it back into the
      // name of the worded picture.
      std::string path = std::filesystem::relative(e.path(), MORPA_GAME_DIR).string();
      EXPECT_TRUE(worded.count(textreport::DefaultPath(path, code)))
          << path << " stands for no worded picture";
    }
  }
}

TEST(Languages, NoTextTouchesTheEdgeOfItsPicture) {
  std::vector<textreport::DrawnText> texts = DrawnTexts();
  std::set<std::string> languages;
  for (const textreport::DrawnText& t : texts) {
    languages.insert(t.language);
    std::string fault = textreport::EdgeFault(t);
    EXPECT_EQ(fault, "") << t.picture << " (" << t.language << ")";
  }
  // A language with no texts in the report would have no faults either, so each one must have
  // turned up at least once.
  for (const std::string& code : Languages()) EXPECT_TRUE(languages.count(code)) << code;
}

TEST(Languages, TheWonBoxsWordsKeepAboveThePointsTheGameWritesUnderThem) {
  int lines = 0;
  for (const textreport::DrawnText& t : DrawnTexts()) {
    if (textreport::DefaultPath(t.picture, t.language) != "res/gui/msg/box8.png") continue;
    ++lines;
    // Leaves a gap above the points: if they began at 100, a text ending at 97 would pass and one
    // ending at 98 would fail.
    EXPECT_LT(t.y1, kWonLineTop - 2) << t.picture << " (" << t.language << "): \"" << t.text
                                     << "\" runs into the line of points";
  }
  // At least two lines per language on average, so six for three languages. It fails when the
  // box's picture is renamed or drops out of the report, where the loop would find nothing to
  // check.
  EXPECT_GE(lines, 2 * static_cast<int>(Languages().size()));
}

TEST(Languages, EveryTableHasEveryWordOfTheDefaultAndNoOther) {
  std::vector<std::string> errors;
  auto en = StringTable::Load(std::string(MORPA_LANG_DIR) + "/en.txt", &errors);
  // The message is evaluated only when the check fails, so front() is not called on an empty list
  // after a successful load.
  ASSERT_TRUE(en) << errors.front();
  EXPECT_TRUE(errors.empty()) << errors.front();
  for (const std::string& code : Languages()) {
    auto table = StringTable::Load(std::string(MORPA_LANG_DIR) + "/" + code + ".txt", &errors);
    ASSERT_TRUE(table) << code;
    for (const std::string& e : errors) ADD_FAILURE() << e;
    // The list is shared by all the loads, so without this one table's errors would be reported
    // again for each language after it.
    errors.clear();
    for (const auto& [id, text] : en->Entries())
      EXPECT_TRUE(table->Find(id)) << code << " lacks " << id;
    // An id only a translation has is a misspelt one: the pictures never ask for it.
    for (const auto& [id, text] : table->Entries()) EXPECT_TRUE(en->Find(id)) << code << ": " << id;
  }
}

}  // namespace
