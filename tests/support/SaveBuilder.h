// SPDX-License-Identifier: GPL-3.0-or-later
// Save.xml as the tests hand it to the game: players of the game's own shape (score, levels
// passed, options, planets with their objects and creatures, a suspended puzzle) or bare names
// for the menus, written in the few exact forms the tests have always used, so a save under test
// keeps its bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

inline std::string SavedObject(int kind, float x, float y) {
  return "<Object Id=\"" + std::to_string(kind) + "\" X=\"" + std::to_string(x) + "\" Y=\"" +
         std::to_string(y) + "\" />";
}

inline std::string SavedCreature(const std::string& look, float x, float y) {
  return "<Creature HierarchyLevel=\"0\" Count=\"0\" TexName=\"" + look + "\" X=\"" +
         std::to_string(x) + "\" Y=\"" + std::to_string(y) + "\" />";
}

// A level left in the middle: its bonuses, clocks and the 22 lines of its board.
struct SuspendedPuzzle {
  int level = 0, score = 0, fire = 0, light = 0, index = 0;
  float timeLeft = 100, elapsed = 20;
  std::vector<std::string> lines;
};

class SaveBuilder {
 public:
  SaveBuilder& DefaultUser(int n) {
    defaultUser_ = n;
    return *this;
  }
  SaveBuilder& MaxLevel(int n) {
    maxLevel_ = n;
    return *this;
  }
  // A player the menus list and nothing more: a bare User element whose name is written as it
  // is given, so a test can slip other attributes or stray bytes in with it.
  SaveBuilder& Listed(const std::string& name) {
    players_.emplace_back();
    players_.back().bare = true;
    players_.back().name = name;
    return *this;
  }
  // A player of the game's own shape; the calls after it fill her in.
  SaveBuilder& Player(const std::string& name) {
    players_.emplace_back();
    players_.back().name = name;
    return *this;
  }
  SaveBuilder& Score(long long score) {
    Last().score = score;
    return *this;
  }
  SaveBuilder& LevelMaxPass(int level) {
    Last().levelMaxPass = level;
    return *this;
  }
  // Her options: the volumes written as given, the system pointer and full screen 0 or 1.
  SaveBuilder& Options(const std::string& music, const std::string& effects, int winCursor = 0,
                       int fullScreen = 0) {
    Last().sound = music;
    Last().effect = effects;
    Last().winCursor = winCursor;
    Last().fullScreen = fullScreen;
    return *this;
  }
  // A planet she owns; the objects and creatures after it stand on it.
  SaveBuilder& Planet(int id, const std::string& name) {
    Last().planets.emplace_back();
    Last().planets.back().id = id;
    Last().planets.back().name = name;
    return *this;
  }
  // Elements for the last planet's Objects and Creatures, as SavedObject and SavedCreature write
  // them (or spoiled by hand).
  SaveBuilder& Objects(const std::string& xml) {
    Last().planets.back().objects += xml;
    return *this;
  }
  SaveBuilder& Creatures(const std::string& xml) {
    Last().planets.back().creatures += xml;
    return *this;
  }
  SaveBuilder& Object(int kind, float x, float y) { return Objects(SavedObject(kind, x, y)); }
  SaveBuilder& Creature(const std::string& look, float x, float y) {
    return Creatures(SavedCreature(look, x, y));
  }
  // Empty Objects and Creatures lists written as "<Objects />" rather than opened and closed.
  SaveBuilder& ShortEmptyLists() {
    Last().shortEmpty = true;
    return *this;
  }
  // The puzzle written whole, clocks and board; `suspended` marks it as one to go back to.
  SaveBuilder& Puzzle(const SuspendedPuzzle& puzzle, bool suspended = true) {
    Last().puzzle = puzzle;
    Last().suspended = suspended;
    return *this;
  }

  std::string Xml() const {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Users DefaultUser=\"" +
                      std::to_string(defaultUser_) + "\" MaxCreatures=\"10\" MaxObjects=\"50\" " +
                      "MaxLevel=\"" + std::to_string(maxLevel_) + "\">\n";
    for (const Someone& p : players_) xml += p.bare ? Bare(p) : Whole(p);
    return xml + "</Users>\n";
  }
  operator std::string() const { return Xml(); }

 private:
  struct Owned {
    int id = 0;
    std::string name, objects, creatures;
  };
  struct Someone {
    bool bare = false;
    std::string name;
    long long score = 0;
    int levelMaxPass = 0;
    std::string sound = "0.7", effect = "0.7";
    int winCursor = 0, fullScreen = 0;
    std::vector<Owned> planets;
    bool shortEmpty = false;
    std::optional<SuspendedPuzzle> puzzle;
    bool suspended = false;
  };

  Someone& Last() { return players_.back(); }

  static std::string Bare(const Someone& p) { return "  <User Name=\"" + p.name + "\" />\n"; }
  static std::string List(const char* name, const std::string& items, bool shortEmpty) {
    if (items.empty() && shortEmpty) return std::string("<") + name + " />";
    return std::string("<") + name + ">" + items + "</" + name + ">";
  }
  static std::string PuzzleXml(const SuspendedPuzzle& s) {
    std::string xml = "<SavedPuzzle Level=\"" + std::to_string(s.level) + "\" Score=\"" +
                      std::to_string(s.score) + "\" BonusFire=\"" + std::to_string(s.fire) +
                      "\" BonusIndex=\"" + std::to_string(s.index) + "\" BonusLight=\"" +
                      std::to_string(s.light) + "\" TimePassed=\"" + std::to_string(s.timeLeft) +
                      "\" TimeGame=\"" + std::to_string(s.elapsed) + "\">";
    for (size_t i = 0; i < s.lines.size(); ++i)
      xml += "<Line" + std::to_string(i + 1) + " Puzzle=\"" + s.lines[i] + "\" />";
    return xml + "</SavedPuzzle>";
  }
  static std::string Whole(const Someone& p) {
    std::string xml = std::string("<User Save=\"") + (p.suspended ? "1" : "0") + "\" Name=\"" +
                      p.name + "\" Score=\"" + std::to_string(p.score) + "\" LevelMaxPass=\"" +
                      std::to_string(p.levelMaxPass) + "\"><Option Sound=\"" + p.sound +
                      "\" Effect=\"" + p.effect + "\" WinCursor=\"" + std::to_string(p.winCursor) +
                      "\" FullScreen=\"" + std::to_string(p.fullScreen) + "\" /><Planets>";
    for (const Owned& o : p.planets)
      xml += "<Planet Id=\"" + std::to_string(o.id) + "\" Name=\"" + o.name + "\">" +
             List("Objects", o.objects, p.shortEmpty) +
             List("Creatures", o.creatures, p.shortEmpty) + "</Planet>";
    xml += "</Planets>";
    xml += p.puzzle ? PuzzleXml(*p.puzzle)
                    : "<SavedPuzzle Level=\"0\" Score=\"0\" BonusFire=\"0\" BonusIndex=\"0\" "
                      "BonusLight=\"0\" />";
    return xml + "</User>\n";
  }

  int defaultUser_ = 1, maxLevel_ = 85;
  std::vector<Someone> players_;
};

}  // namespace testing_support
