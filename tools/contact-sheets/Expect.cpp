// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/contact-sheets/Expect.h"

#include <tinyxml.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace contact {

namespace {

// Builds, for each script path, the list of names the game needs and the geometry it reads of
// them. LoadInventory splits a text file into fields and lets ParseGeometry turn the wording into
// numbers, while LoadCatalogue derives entries from the planet XML and fills the numbers itself.
// Both store through Add, where a later entry replaces an earlier one of the same name, so the
// loader called second wins. Find returns a pointer into a stored vector, so loading must be
// finished before its results are kept.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

int IntAttribute(const TiXmlElement* e, const char* name) {
  // A missing or non-numeric attribute reads as 0, which for a frame count later means that the
  // picture is not treated as a sheet.
  int v = 0;
  return e->QueryIntAttribute(name, &v) == TIXML_SUCCESS ? v : 0;
}

std::string StringAttribute(const TiXmlElement* e, const char* name) {
  const char* v = e->Attribute(name);
  return v ? v : "";
}

// "res/grass_objects.res" -> "res/grass_objects_small.res"
std::string SmallScript(const std::string& script) {
  size_t dot = script.rfind(".res");
  if (dot == std::string::npos) return script + "_small";
  return script.substr(0, dot) + "_small" + script.substr(dot);
}

}  // namespace

// The patterns are searched for anywhere in the text and the first that hits wins. "button 90x40
// -> strip 270x40 (3 frames)" gives fw 90, fh 40 and frames 3; the strip's own size is matched but
// not stored. Text that fits no pattern leaves the fields at their defaults, so only the presence
// and kind of the name can be checked.
void Expectations::ParseGeometry(Expectation& e) {
  static const std::regex button(R"(button (\d+)x(\d+) -> strip (\d+)x(\d+) \((\d+) frames\))");
  static const std::regex sheet(R"(sheet (\d+) frames (\d+)x(\d+))");
  static const std::regex region(R"(region (\d+)x(\d+))");
  static const std::regex full(R"(full (\d+)x(\d+) opaque)");
  std::smatch m;
  if (std::regex_search(e.geometry, m, button)) {
    e.button = true;
    e.fw = std::stoi(m[1]);
    e.fh = std::stoi(m[2]);
    e.frames = std::stoi(m[5]);
  } else if (std::regex_search(e.geometry, m, sheet)) {
    e.frames = std::stoi(m[1]);
    e.fw = std::stoi(m[2]);
    e.fh = std::stoi(m[3]);
  } else if (std::regex_search(e.geometry, m, region)) {
    e.regionW = std::stoi(m[1]);
    e.regionH = std::stoi(m[2]);
  } else if (std::regex_search(e.geometry, m, full)) {
    e.fullOpaque = true;
  }
}

void Expectations::Add(const std::string& script, const Expectation& e) {
  ScriptExpectations& list = scripts_[script];
  for (Expectation& old : list) {
    if (old.name == e.name) {
      // Replacing in place keeps the position the name first had in the list.
      old = e;
      return;
    }
  }
  list.push_back(e);
}

bool Expectations::LoadInventory(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the inventory " + path;
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> parts;
    std::stringstream s(line);
    // A line that ends right after its fourth bar yields four parts, not five, and is skipped
    // below.
    for (std::string p; std::getline(s, p, '|');) parts.push_back(Trim(p));
    if (parts.size() != 5) continue;
    // Suggested names are the catalogue's to choose; LoadCatalogue adds the real ones.
    if (parts[4].find("suggested") != std::string::npos) continue;
    Expectation e;
    e.name = parts[1];
    e.kind = parts[2];
    e.geometry = parts[3];
    e.required = parts[4].rfind("required", 0) == 0;
    ParseGeometry(e);
    Add(parts[0], e);
  }
  return true;
}

bool Expectations::LoadCatalogue(const std::string& planetsXml, std::string& error) {
  TiXmlDocument doc;
  if (!doc.LoadFile(planetsXml.c_str())) {
    error = "cannot read " + planetsXml + ": " + doc.ErrorDesc();
    return false;
  }
  const TiXmlElement* root = doc.FirstChildElement();
  if (!root) {
    error = planetsXml + " has no root element";
    return false;
  }
  // Elements count by position, as the game reads them.
  for (const TiXmlElement* planet = root->FirstChildElement(); planet;
       planet = planet->NextSiblingElement()) {
    std::string planetScript = StringAttribute(planet, "res_file_planet");
    std::string ground = StringAttribute(planet, "tex_name_background_planet");
    if (!planetScript.empty() && !ground.empty()) {
      Expectation e;
      e.name = ground;
      e.kind = "sprite";
      // This wording is for display: ParseGeometry is not run on it, so fullOpaque stays false and
      // a ground with a transparent sky is accepted.
      e.geometry = "full 800x600, transparent sky (planets.xml)";
      e.required = true;
      Add(planetScript, e);
    }
    std::string objects = StringAttribute(planet, "res_file_object");
    const TiXmlElement* graphics = planet->FirstChildElement();
    // The object kinds are the children of the planet's second child element, whatever its tag; a
    // planet without one contributes just its ground.
    const TiXmlElement* kinds = graphics ? graphics->NextSiblingElement() : nullptr;
    if (objects.empty() || !kinds) continue;
    for (const TiXmlElement* k = kinds->FirstChildElement(); k; k = k->NextSiblingElement()) {
      Expectation sheet;
      sheet.name = StringAttribute(k, "tex_name");
      sheet.kind = "texture";
      sheet.frames = IntAttribute(k, "frame_count");
      sheet.fw = IntAttribute(k, "frame_w");
      sheet.fh = IntAttribute(k, "frame_h");
      sheet.geometry = "sheet " + std::to_string(sheet.frames) + " frames " +
                       std::to_string(sheet.fw) + "x" + std::to_string(sheet.fh) + " (planets.xml)";
      sheet.required = true;
      if (!sheet.name.empty()) Add(objects, sheet);

      Expectation icon;
      icon.name = sheet.name;
      icon.kind = "texture";
      // The icon shares the sheet's texture name but is stored under the small script, where it is
      // a single 64x64 region with no frames.
      icon.regionW = icon.regionH = 64;
      icon.geometry = "region 64x64 (icon, planets.xml)";
      icon.required = true;
      if (!icon.name.empty()) Add(SmallScript(objects), icon);

      Expectation hint;
      hint.name = StringAttribute(k, "name");
      hint.kind = "texture";
      hint.geometry = "hint, device size (planets.xml)";
      hint.required = true;
      if (!hint.name.empty()) Add(SmallScript(objects), hint);
    }
  }
  return true;
}

const ScriptExpectations* Expectations::For(const std::string& script) const {
  auto it = scripts_.find(script);
  return it == scripts_.end() ? nullptr : &it->second;
}

const Expectation* Expectations::Find(const std::string& script, const std::string& name) const {
  const ScriptExpectations* list = For(script);
  if (!list) return nullptr;
  for (const Expectation& e : *list)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace contact
