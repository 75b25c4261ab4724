// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/art-planets/Catalogue.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace planets {

namespace {

// Collects the first fault of an element, so that one message names the element and its line.
class Reader {
 public:
  // The fault string is shared, not owned: several Readers may point at one string, and the first
  // message put there stays. Both the element and the string must outlive the Reader.
  Reader(const TiXmlElement* element, std::string what, std::string* fault)
      : e(element), what(std::move(what)), fault(fault) {}

  bool Int(const char* name, int* field) {
    int result = e->QueryIntAttribute(name, field);
    return Check(result, name);
  }

  bool Double(const char* name, double* field) {
    int result = e->QueryDoubleAttribute(name, field);
    return Check(result, name);
  }

  // A number that must be whole, such as a frame size in pixels.
  bool Whole(const char* name, int* field) {
    double value = 0;
    if (!Double(name, &value)) return false;
    // NaN fails the first test, since it compares unequal to itself, and infinity fails the
    // second. The bound also keeps the cast below inside the range of int: 96.0 is stored as 96,
    // 96.5 is refused.
    if (value != std::floor(value) || std::fabs(value) > 1e6) {
      return Fail(std::string("\"") + name + "\" must be a whole number of pixels");
    }
    *field = static_cast<int>(value);
    return true;
  }

  bool String(const char* name, std::string* field) {
    const char* value = e->Attribute(name);
    if (value == nullptr) return Fail(std::string("missing \"") + name + "\"");
    *field = value;
    return true;
  }

  // Returns false in every case, so a caller can end with return r.Fail(...). A later fault leaves
  // the text alone, which lets callers run many checks in a row without testing each result.
  bool Fail(const std::string& message) {
    if (fault->empty()) *fault = "line " + std::to_string(e->Row()) + ": " + what + ": " + message;
    return false;
  }

  bool Failed() const { return !fault->empty(); }

 private:
  bool Check(int result, const char* name) {
    if (result == TIXML_NO_ATTRIBUTE) return Fail(std::string("missing \"") + name + "\"");
    if (result == TIXML_WRONG_TYPE) return Fail(std::string("\"") + name + "\" is not a number");
    return true;
  }

  const TiXmlElement* e;
  std::string what;
  std::string* fault;
};

// Expects fault to be empty on entry, or the test after the reads would stop it at once. Reports
// through fault alone; on a fault the entry may be half filled and must be dropped.
void ReadKind(const TiXmlElement* e, const std::string& what, KindEntry* k, std::string* fault) {
  Reader r(e, what, fault);
  k->line = e->Row();
  // Attributes read into ignored must still be present and numeric; their values go no further.
  double ignored = 0;
  r.String("name", &k->name);
  r.String("tex_name", &k->texName);
  r.Int("id", &k->id);
  r.Int("cost", &k->cost);
  r.Int("frame_count", &k->frameCount);
  r.Int("random_delay", &k->randomDelay);
  r.Double("time", &k->time);
  r.Double("width", &ignored);
  r.Double("height", &ignored);
  r.Whole("frame_w", &k->frameW);
  r.Whole("frame_h", &k->frameH);
  r.Double("wRect", &k->footW);
  r.Double("hRect", &k->footH);
  r.Double("offsetX", &k->footX);
  r.Double("offsetY", &k->footY);
  r.Double("liveArea_x1", &k->liveX1);
  r.Double("liveArea_y1", &k->liveY1);
  r.Double("liveArea_x2", &k->liveX2);
  r.Double("liveArea_y2", &k->liveY2);
  r.Double("xscaleMin", &ignored);
  r.Double("yscaleMin", &k->yscaleMin);
  r.Double("xscaleMax", &ignored);
  r.Double("yscaleMax", &k->yscaleMax);
  double delayMin = 0, delayMax = 0;
  r.Double("delay_min", &delayMin);
  r.Double("delay_max", &delayMax);
  if (r.Failed()) return;

  if (k->frameCount < 1) r.Fail("\"frame_count\" must be at least 1");
  if (k->time <= 0) r.Fail("\"time\" must be above 0");
  if (k->frameW < 16 || k->frameH < 16 || k->frameW > 1024 || k->frameH > 1024) {
    r.Fail("frames must be 16 to 1024 pixels wide and tall");
  }
  if (k->cost < 1) r.Fail("\"cost\" must be at least 1");
  if (delayMin < 0 || delayMax < delayMin) r.Fail("\"delay_min\" must lie in 0..\"delay_max\"");
  if (k->footW <= 0 || k->footH <= 0 || k->footX < 0 || k->footY < 0 ||
      k->footX + k->footW > k->frameW || k->footY + k->footH > k->frameH) {
    r.Fail("the foot rectangle must lie inside the frame");
  }
  if (k->yscaleMin <= 0 || k->yscaleMax < k->yscaleMin) {
    r.Fail("\"yscaleMin\" must be above 0 and at most \"yscaleMax\"");
  }
  // The editor drops a bought object at random places until its feet fit; feet that can never
  // fit would hang it, so demand room for the whole frame at the largest scale.
  if (k->liveX2 - k->liveX1 < 2 * k->frameW * k->yscaleMax ||
      k->liveY2 - k->liveY1 < k->frameH * k->yscaleMax) {
    // The width asks for two frames and the height for one, both at yscaleMax: a 96 by 96 frame at
    // scale 1.5 needs a live area of at least 288 by 144.
    r.Fail("the live area is too small for the object to be placed");
  }
  // Reached even after a failed check above, so LayoutOf may be given a zero size and must cope.
  // With 1024 by 1024 frames there is one column, so 4 frames give 4096 and pass, while 5 do not.
  if (LayoutOf(*k).height > 4096) r.Fail("the sheet would be taller than 4096 pixels");
}

bool ReadPlanet(const TiXmlElement* e, int position, PlanetEntry* p, std::string* fault) {
  std::string what = "planet " + std::to_string(position);
  Reader r(e, what, fault);
  p->line = e->Row();
  std::string unused;
  double ignored = 0;
  r.String("tex_name_background_planet", &p->groundSprite);
  r.String("res_file_gui", &p->resGui);
  r.String("res_file_planet", &p->resPlanet);
  r.String("res_file_object", &p->resObject);
  r.String("res_file_puzzle", &unused);
  r.String("name", &p->name);
  r.String("music", &unused);
  r.Int("id", &p->id);
  r.Int("cost", &p->cost);
  r.Double("begin_y", &p->beginY);
  r.Double("scale_min", &ignored);
  if (r.Failed()) return false;
  if (p->id != position)
    return r.Fail("\"id\" must equal the position " + std::to_string(position));
  // At least one character must precede the suffix. ResObjectSmall cuts off four characters
  // without looking, so it relies on this test.
  if (p->resObject.size() < 5 || p->resObject.compare(p->resObject.size() - 4, 4, ".res") != 0) {
    return r.Fail("\"res_file_object\" must end in .res");
  }

  // Children are told apart by position: the first element is taken as Graphics, the next one as
  // the parent of the kinds.
  const TiXmlElement* graphics = e->FirstChildElement();
  if (graphics == nullptr) return r.Fail("has no Graphics element");
  Reader g(graphics, what + " Graphics", fault);
  for (const char* name : {"tex_name_level", "tex_name_back", "tex_name_background"}) {
    g.String(name, &unused);
  }
  if (g.Failed()) return false;
  const TiXmlElement* kinds = graphics->NextSiblingElement();
  if (kinds == nullptr || kinds->FirstChildElement() == nullptr) {
    return r.Fail("has no object kinds after its Graphics element");
  }
  // One set holds both attributes of the kinds, so a name may not equal any tex_name either, not
  // even that of its own kind.
  std::set<std::string> names;
  int k = 0;
  for (const TiXmlElement* kind = kinds->FirstChildElement(); kind != nullptr;
       kind = kind->NextSiblingElement(), ++k) {
    std::string kindWhat = what + " (" + p->name + ") object kind " + std::to_string(k);
    KindEntry entry;
    ReadKind(kind, kindWhat, &entry, fault);
    if (!fault->empty()) return false;
    Reader kr(kind, kindWhat, fault);
    if (entry.id != k) return kr.Fail("\"id\" must equal the position " + std::to_string(k));
    if (!names.insert(entry.texName).second || !names.insert(entry.name).second) {
      return kr.Fail("\"tex_name\" and \"name\" must be unique on the planet");
    }
    p->kinds.push_back(entry);
  }
  return true;
}

}  // namespace

// Needs at least four characters in resObject, which ReadPlanet ensures: meadow.res becomes
// meadow_small.res.
std::string PlanetEntry::ResObjectSmall() const {
  return resObject.substr(0, resObject.size() - 4) + "_small.res";
}

// The pointer leads into the planets vector. It is null when no name matches, and it must not be
// used once the vector has grown or the catalogue has been reassigned or destroyed.
const PlanetEntry* Catalogue::Find(const std::string& name) const {
  for (const PlanetEntry& p : planets) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Example: for 12 frames of 96 by 96, 1024 / 96 allows 10 columns, the rows round up to 2, and the
// sheet is 960 by 192.
SheetLayout LayoutOf(const KindEntry& kind) {
  SheetLayout layout;
  // A zero frame width would divide by zero below; the empty layout returned instead has height 0.
  if (kind.frameW <= 0 || kind.frameH <= 0 || kind.frameCount <= 0) return layout;
  layout.columns = std::max(1, std::min(kind.frameCount, 1024 / kind.frameW));
  layout.rows = (kind.frameCount + layout.columns - 1) / layout.columns;
  layout.width = layout.columns * kind.frameW;
  layout.height = layout.rows * kind.frameH;
  return layout;
}

// The output is cleared first and again on a later fault, so the caller gets a full catalogue or
// an empty one. The XML document lives only during the call; the strings are copied out of it.
bool ReadCatalogue(const std::string& path, Catalogue* out, std::string* error) {
  *out = Catalogue();
  TiXmlDocument doc;
  if (!doc.LoadFile(path.c_str(), TIXML_ENCODING_UTF8)) {
    *error = path + ": cannot read it: " + doc.ErrorDesc() + " (line " +
             std::to_string(doc.ErrorRow()) + ")";
    return false;
  }
  const TiXmlElement* root = doc.RootElement();
  std::string fault;
  int position = 0;
  for (const TiXmlElement* e = root ? root->FirstChildElement() : nullptr; e != nullptr;
       e = e->NextSiblingElement(), ++position) {
    PlanetEntry planet;
    if (!ReadPlanet(e, position, &planet, &fault)) break;
    out->planets.push_back(planet);
  }
  static const char* const kOrder[] = {"grass", "sand", "snow"};
  if (fault.empty()) {
    // The count is checked first because the loop below indexes planets 0 to 2.
    if (out->planets.size() != 3) {
      fault = "there must be exactly three planets, grass, sand and snow";
    } else {
      for (int i = 0; i < 3; ++i) {
        if (out->planets[i].name != kOrder[i]) {
          fault = "line " + std::to_string(out->planets[i].line) + ": planet " + std::to_string(i) +
                  " must be named \"" + kOrder[i] + "\"";
          break;
        }
      }
    }
  }
  if (!fault.empty()) {
    *error = path + ": " + fault;
    *out = Catalogue();
    return false;
  }
  return true;
}

}  // namespace planets
