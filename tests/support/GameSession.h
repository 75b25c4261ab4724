// SPDX-License-Identifier: GPL-3.0-or-later
// The real game in a session of its own: a timed input script written as a player acts, a save
// folder, snapshots and the log, over the built game folder.
#pragma once

#include <tinyxml.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "support/Places.h"
#include "support/SaveBuilder.h"
#include "support/TestSupport.h"

namespace testing_support {

// Timed input: each step after the last one, with time to look.
class PlayScript {
 public:
  explicit PlayScript(double start) : t(start) {}
  PlayScript& Wait(double s) {
    t += s;
    return *this;
  }
  PlayScript& Do(const std::string& action) {
    char at[32];
    std::snprintf(at, sizeof at, "at %.3f ", t);
    text += at + action + "\n";
    t += 0.15;
    return *this;
  }
  PlayScript& Click(float x, float y) {
    return Do("click " + std::to_string(static_cast<int>(x)) + " " +
              std::to_string(static_cast<int>(y)));
  }
  PlayScript& Click(Point p) { return Click(p.x, p.y); }
  PlayScript& Type(const std::string& s) {
    Do("type " + s);
    return Wait(static_cast<double>(s.size()) / 60 + 0.1);
  }
  PlayScript& Key(const std::string& name) { return Do("key " + name); }
  PlayScript& Shot(const std::string& name) { return Do("snapshot " + name); }
  PlayScript& Quit() { return Do("quit"); }
  // Slides of boxes and panels take a second.
  PlayScript& Slide() { return Wait(1.2); }
  // From the planet: Escape opens the in-game submenu, its planet button asks, and Yes goes
  // back to the planet selection once the menu has slid up again.
  PlayScript& BackToThePlanets() {
    Key("escape").Wait(2.3).Click(places::kSubmenuToPlanet).Wait(1.2).Click(places::kBoxYes);
    return Wait(2.2);
  }

  double t;
  std::string text;
};

class GameSession {
 public:
  explicit GameSession(const std::string& saveXml = "") {
    if (!saveXml.empty()) WriteFile(dir / "save/Save.xml", saveXml);
  }
  // Runs the game on the game folder; true when it ended normally.
  bool Run(const PlayScript& script, int seed = 3) { return Run(script.text, seed); }
  bool Run(const std::string& script, int seed = 3) {
    result = RunMorpa(Args(script, seed), "", environment);
    log = ReadFile(dir / "log.txt");
    return result.status == 0;
  }
  // The command line of a run of this script, for a test that starts the game its own way.
  std::vector<std::string> Args(const std::string& script, int seed = 3) const {
    WriteFile(dir / "script.txt", script);
    std::vector<std::string> args = {
        "--seed",         std::to_string(seed), "--data",     data,
        "--script",       dir / "script.txt",   "--save-dir", dir / "save",
        "--snapshot-dir", dir / "shots",        "--log",      dir / "log.txt"};
    if (headless) args.insert(args.begin(), "--headless");
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  std::string SavePath() const { return dir / "save/Save.xml"; }
  std::string Shot(const std::string& name) const { return dir / ("shots/" + name); }
  // Each snapshot is read once, however many of its pixels a test looks at.
  uint32_t Pixel(const std::string& shot, int x, int y) {
    Picture& p = pictures[shot];
    if (!p.read) {
      p.read = true;
      image::Load(Shot(shot), p.width, p.height, p.argb);
    }
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return 0;
    return p.argb[static_cast<size_t>(y) * p.width + x];
  }
  uint32_t Pixel(const std::string& shot, Point p) {
    return Pixel(shot, static_cast<int>(p.x), static_cast<int>(p.y));
  }
  bool Logged(const std::string& line) const { return log.find(line) != std::string::npos; }

  TempDir dir;
  RunResult result;
  std::string log;
  std::string environment;            // "NAME=value ..." for the game alone
  std::string data = MORPA_GAME_DIR;  // the game folder played
  bool headless = true;               // false: in a window on the video driver of the environment
  std::vector<std::string> extra;     // more of the command line

 private:
  struct Picture {
    bool read = false;
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
  };
  std::map<std::string, Picture> pictures;
};

// The saved document, for reading what a session left.
class SavedGame {
 public:
  explicit SavedGame(const std::string& path) { doc.Parse(ReadFile(path).c_str()); }
  TiXmlElement* User(int n = 1) {
    TiXmlElement* u = doc.RootElement() ? doc.RootElement()->FirstChildElement("User") : nullptr;
    for (int i = 1; u && i < n; ++i) u = u->NextSiblingElement("User");
    return u;
  }
  int Score(int user = 1) {
    int v = -1;
    if (TiXmlElement* u = User(user)) u->QueryIntAttribute("Score", &v);
    return v;
  }
  // The user's Planet elements in order.
  std::vector<TiXmlElement*> Planets(int user = 1) {
    std::vector<TiXmlElement*> out;
    TiXmlElement* u = User(user);
    TiXmlElement* list = u ? u->FirstChildElement("Planets") : nullptr;
    for (TiXmlElement* p = list ? list->FirstChildElement() : nullptr; p;
         p = p->NextSiblingElement())
      out.push_back(p);
    return out;
  }
  // The children of a planet's Objects or Creatures element.
  static std::vector<TiXmlElement*> Items(TiXmlElement* planet, const char* list) {
    std::vector<TiXmlElement*> out;
    TiXmlElement* l = planet ? planet->FirstChildElement(list) : nullptr;
    for (TiXmlElement* e = l ? l->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
      out.push_back(e);
    return out;
  }
  bool Readable() const { return doc.RootElement() != nullptr; }
  // The players' names in order; a save the game cannot read is one "<unreadable>".
  std::vector<std::string> Names() const {
    if (!Readable()) return {"<unreadable>"};
    std::vector<std::string> names;
    for (const TiXmlElement* e = doc.RootElement()->FirstChildElement(); e;
         e = e->NextSiblingElement())
      names.push_back(e->Attribute("Name") ? e->Attribute("Name") : "");
    return names;
  }
  int DefaultUser() const {
    int d = -1;
    if (Readable()) doc.RootElement()->QueryIntAttribute("DefaultUser", &d);
    return d;
  }
  // A player's options as they are written; none for a player never bound.
  std::map<std::string, std::string> Options(int user) {
    std::map<std::string, std::string> options;
    TiXmlElement* u = User(user);
    const TiXmlElement* o = u ? u->FirstChildElement("Option") : nullptr;
    for (const TiXmlAttribute* a = o ? o->FirstAttribute() : nullptr; a; a = a->Next())
      options[a->Name()] = a->Value();
    return options;
  }

  TiXmlDocument doc;
};

}  // namespace testing_support
