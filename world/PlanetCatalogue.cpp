// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/PlanetCatalogue.h"

#include <tinyxml.h>

#include <cfloat>
#include <cmath>

#include "platform/EngineRef.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/XmlLimits.h"

namespace {

// Reads the attributes of one element, remembering which were missing or not numbers so that
// one log line can name them all.
class AttributeReader {
 public:
  // Holds only a pointer, so the document must outlive the reader. A missing or unreadable
  // attribute leaves its field as it was, so the caller's default stands.
  explicit AttributeReader(const TiXmlElement* element) : e(element) {}

  void Int(const char* name, int* field) {
    int result = e->QueryIntAttribute(name, field);
    if (result == TIXML_NO_ATTRIBUTE) missing.push_back(name);
    if (result == TIXML_WRONG_TYPE) wrong.push_back(name);
  }

  void Float(const char* name, float* field) {
    // Read as a double so that a number too large for a float, such as 1e60, can be held at
    // FLT_MAX; converting it directly would be undefined.
    double value = 0;
    int result = e->QueryDoubleAttribute(name, &value);
    // "nan" reads as a number; nothing in the world can be placed or scaled by it.
    if (result == TIXML_SUCCESS && std::isnan(value)) result = TIXML_WRONG_TYPE;
    if (result == TIXML_SUCCESS) {
      *field = value > FLT_MAX ? FLT_MAX : value < -FLT_MAX ? -FLT_MAX : static_cast<float>(value);
    }
    if (result == TIXML_NO_ATTRIBUTE) missing.push_back(name);
    if (result == TIXML_WRONG_TYPE) wrong.push_back(name);
  }

  // Only an absent attribute is recorded; one that is present but empty is accepted as it is.
  void String(const char* name, std::string* field) {
    const char* value = e->Attribute(name);
    if (value)
      *field = value;
    else
      missing.push_back(name);
  }

  // The four numbers go to x1, y1, x2 and y2 in the order of the names, whatever they mean. One
  // that cannot be read stays 0 and is listed as a problem.
  hgeRect Rect(const char* a, const char* b, const char* c, const char* d) {
    float v[4] = {0, 0, 0, 0};
    Float(a, &v[0]);
    Float(b, &v[1]);
    Float(c, &v[2]);
    Float(d, &v[3]);
    return hgeRect(v[0], v[1], v[2], v[3]);
  }

  // Knows only absent attributes; those with a value of the wrong type are kept in the other list.
  bool Missing(const std::string& name) const {
    for (const std::string& m : missing)
      if (m == name) return true;
    return false;
  }

  // "" when all was well.
  std::string Problems() const {
    std::string text;
    // Appends one group per kind of problem, for example: missing "id", "cost"; not a number
    // "time". An empty group adds nothing, not even a separator.
    auto list = [&text](const char* what, const std::vector<std::string>& names) {
      if (names.empty()) return;
      if (!text.empty()) text += "; ";
      text += what;
      for (size_t i = 0; i < names.size(); ++i) text += (i ? ", \"" : " \"") + names[i] + "\"";
    };
    list("missing", missing);
    list("not a number", wrong);
    return text;
  }

 private:
  const TiXmlElement* e;
  std::vector<std::string> missing;
  std::vector<std::string> wrong;
};

std::string Where(const std::string& what, const TiXmlElement* e) {
  return what + " (line " + std::to_string(e->Row()) + ")";
}

void Report(const std::string& what, const TiXmlElement* e, const AttributeReader& reader) {
  std::string problems = reader.Problems();
  if (!problems.empty()) LogLine("planets.xml: " + Where(what, e) + ": " + problems);
}

// Always returns a kind, with defaults where an attribute could not be read. The caller adds it
// even then, so the kinds after it keep their positions.
ObjectInfo ReadObjectKind(const TiXmlElement* e, const std::string& what) {
  ObjectInfo info;
  AttributeReader r(e);
  r.String("name", &info.name);
  r.String("tex_name", &info.texName);
  r.Int("id", &info.id);
  r.Int("cost", &info.cost);
  r.Int("frame_count", &info.frameCount);
  r.Int("random_delay", &info.randomDelay);
  r.Float("time", &info.time);
  // The rectangle serves as four plain numbers here: frame_w lands in size.x2 and frame_h in
  // size.y2.
  info.size = r.Rect("width", "height", "frame_w", "frame_h");
  // The file lists the foot rectangle as width and height before its offset.
  float foot[4] = {0, 0, 0, 0};
  r.Float("wRect", &foot[2]);
  r.Float("hRect", &foot[3]);
  r.Float("offsetX", &foot[0]);
  r.Float("offsetY", &foot[1]);
  // Here too x2 and y2 hold a width and a height, not a corner. UpdateGeometry scales such numbers
  // and adds them to the sprite's corner.
  info.footTemplate = hgeRect(foot[0], foot[1], foot[2], foot[3]);
  info.liveArea = r.Rect("liveArea_x1", "liveArea_y1", "liveArea_x2", "liveArea_y2");
  info.scaleRange = r.Rect("xscaleMin", "yscaleMin", "xscaleMax", "yscaleMax");
  r.Float("delay_min", &info.delayMin);
  r.Float("delay_max", &info.delayMax);
  Report(what, e, r);
  // Only logged: the kind is kept with these values, and the catalogue can still load. An absent
  // time also ends up here, as its default is 0.
  if (info.frameCount < 1 || info.time <= 0)
    LogLine("planets.xml: " + Where(what, e) + ": frame_count and time must be above 0");
  return info;
}

}  // namespace

const ObjectInfo* PlanetInfo::Object(int i) const {
  return i >= 0 && i < ObjectCount() ? &objects[static_cast<size_t>(i)] : nullptr;
}

const PlanetInfo* PlanetCatalogue::Planet(int i) const {
  return i >= 0 && i < Count() ? &planets[static_cast<size_t>(i)] : nullptr;
}

// Read reports failure through error alone, so an empty error afterwards means the catalogue can
// be used. On failure the object still exists, possibly with some planets in it, so the caller has
// to ask Loaded() before using them.
PlanetCatalogue::PlanetCatalogue(const std::string& path) {
  Read(path);
  loaded = error.empty();
  if (loaded) {
    int kinds = 0;
    for (const PlanetInfo& p : planets) kinds += p.ObjectCount();
    LogLine("Planet catalogue read: " + std::to_string(Count()) + " planets, " +
            std::to_string(kinds) + " object kinds");
    return;
  }
  LogLine("The planet catalogue cannot be used: " + error);
  EngineRef hge;
  std::string text = "The game's planet list (res/xml_data/planets.xml) cannot be used:\n" + error +
                     "\nThe game cannot run without it; please reinstall it.";
  hge->System_MessageBox(text.c_str(), "Morpa", true);
}

// Sets error for what makes the catalogue unusable and merely logs the rest. A bad planet does not
// end the loop, so one run logs the problems of all planets.
void PlanetCatalogue::Read(const std::string& path) {
  // Read the bytes ourselves: the XML library's file loader aborts on a folder.
  std::optional<std::string> bytes = files::ReadAll(path, files::kMaxTextFile, &error);
  // ReadAll was given error to fill. It must not be empty here, since the constructor would take
  // that for success.
  if (!bytes) return;
  if (bytes->find_first_not_of(" \t\r\n") == std::string::npos) {
    error = path + " is empty";
    return;
  }
  TiXmlDocument doc;
  std::string why;
  if (!xmllimits::Parse(*bytes, doc, &why)) {
    error = path + ": " + why;
    return;
  }
  const TiXmlElement* root = doc.RootElement();
  if (!root) {
    error = path + " holds no element";
    return;
  }

  int count = 0;
  // Counts only to size the vector; planets beyond kPlanetCount are read as well.
  for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) ++count;
  planets.reserve(static_cast<size_t>(count));

  for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    // The index this planet will have once pushed, counted from 0. It is what Planet() looks up
    // and what the id is compared with.
    int position = Count();
    std::string what = "planet " + std::to_string(position);
    PlanetInfo info;
    // Children are found by their order, not their tag: the first holds the graphics, the next one
    // the object kinds.
    const TiXmlElement* graphics = e->FirstChildElement();
    if (!graphics) {
      LogLine("planets.xml: " + Where(what, e) + " has no child elements and stays empty");
      // Pushed all the same, so that later planets keep their positions. If it is among the first
      // kPlanetCount, the check at the end refuses the catalogue.
      planets.push_back(info);
      continue;
    }
    info.empty = false;
    AttributeReader r(e);
    r.String("tex_name_background_planet", &info.backgroundSprite);
    r.String("res_file_gui", &info.resGui);
    r.String("res_file_planet", &info.resPlanet);
    r.String("res_file_object", &info.resObject);
    r.String("res_file_puzzle", &info.resPuzzle);
    r.String("name", &info.name);
    r.String("music", &info.music);
    r.Int("id", &info.id);
    r.Int("cost", &info.cost);
    r.Float("begin_y", &info.beginY);
    r.Float("scale_min", &info.scaleMin);
    Report(what, e, r);
    if (info.id != position)
      LogLine("planets.xml: " + Where(what, e) + " has id " + std::to_string(info.id) +
              "; saves will record that id for it");
    // A missing script is fatal only in the planets the game needs; in a later one Report has
    // merely logged it. The test of error keeps the message of the first planet at fault, while
    // within one planet the last missing script in the list is the one named.
    if (position < kPlanetCount && error.empty()) {
      for (const char* script :
           {"res_file_planet", "res_file_object", "res_file_gui", "res_file_puzzle"}) {
        if (r.Missing(script)) error = what + " names no \"" + script + "\" resource script";
      }
    }

    AttributeReader g(graphics);
    g.String("tex_name_level", &info.levelTexture);
    g.String("tex_name_back", &info.backTexture);
    g.String("tex_name_background", &info.backgroundTexture);
    Report(what + " graphics", graphics, g);

    const TiXmlElement* textureList = graphics->FirstChildElement();
    // A list that is absent or has no children leaves noTextures true, and noObjects below works
    // alike.
    if (textureList && textureList->FirstChildElement()) {
      info.noTextures = false;
      for (const TiXmlElement* t = textureList->FirstChildElement(); t;
           t = t->NextSiblingElement()) {
        AttributeReader tr(t);
        std::string texture;
        tr.String("tex_name", &texture);
        Report(what + " texture", t, tr);
        // A texture without a name is added as an empty string, so the following ones keep their
        // places.
        info.textures.push_back(texture);
      }
    }

    const TiXmlElement* kinds = graphics->NextSiblingElement();
    if (kinds && kinds->FirstChildElement()) {
      info.noObjects = false;
      for (const TiXmlElement* k = kinds->FirstChildElement(); k; k = k->NextSiblingElement()) {
        std::string kindWhat = what + " object kind " + std::to_string(info.ObjectCount());
        info.objects.push_back(ReadObjectKind(k, kindWhat));
        // The kind has just been pushed, so its position is the count less one.
        if (info.objects.back().id != info.ObjectCount() - 1)
          LogLine("planets.xml: " + Where(kindWhat, k) + " has id " +
                  std::to_string(info.objects.back().id) + "; saves will record that id for it");
      }
    }
    planets.push_back(info);
  }

  // An error found in the loop is more precise than the checks below and must not be replaced by
  // theirs.
  if (!error.empty()) return;
  if (Count() < kPlanetCount) {
    error = path + " lists " + std::to_string(Count()) + " planets; the game needs " +
            std::to_string(kPlanetCount);
    return;
  }
  // Only the planets the game needs must have content: of five listed, 0 to 2 are checked and 3
  // and 4 may be empty. The count test above keeps the index in range.
  for (int i = 0; i < kPlanetCount; ++i) {
    if (planets[static_cast<size_t>(i)].empty) {
      error = "planet " + std::to_string(i) + " of " + path + " is empty";
      return;
    }
  }
}
