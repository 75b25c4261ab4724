// SPDX-License-Identifier: GPL-3.0-or-later
// Save.xml through the views the game reads it with. Whatever the bytes, the store opens them
// without harm, every view of every player reads without harm, and what the game saves reads
// back to the same thing: a save that changes meaning across a round trip loses a player's
// progress as surely as a crash does.
#include <tinyxml.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "profiles/SaveFile.h"
#include "profiles/UserStore.h"

namespace {

using fuzzing::Expect;

// Floats as their exact bits, so a round trip that moves a coordinate by an ulp is seen.
std::string Exact(float v) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", static_cast<double>(v));
  return text;
}

// The Ids of the player's planets in document order, read beside the views: the views find a
// planet by its Id and offer no list of them.
std::vector<int> PlanetIds(const UserProfile& profile) {
  std::vector<int> ids;
  TiXmlElement* user = profile.Element();
  TiXmlElement* options = user ? user->FirstChildElement() : nullptr;
  TiXmlElement* planets = options ? options->NextSiblingElement() : nullptr;
  for (TiXmlElement* e = planets ? planets->FirstChildElement() : nullptr; e;
       e = e->NextSiblingElement()) {
    int id = 0;
    if (e->QueryIntAttribute("Id", &id) != TIXML_SUCCESS) id = 0;
    ids.push_back(id);
  }
  return ids;
}

// Everything the game can learn from the document through the store and the views, as text.
std::string Walk(UserStore& store) {
  std::string out;
  auto line = [&out](const std::string& s) { out += s + "\n"; };
  line("users " + std::to_string(store.UserCount()) + " default " +
       std::to_string(store.DefaultUser()) + " max level " + std::to_string(store.MaxLevel()));
  for (int n = 1; n <= store.UserCount(); ++n) line("name " + store.UserName(n));
  for (int n = 1; n <= store.UserCount(); ++n) {
    if (!store.SelectUser(n)) {
      line("user " + std::to_string(n) + " cannot be selected");
      continue;
    }
    Expect(store.CurrentUser() == n, "the selected user is not the current one");
    UserProfile& p = store.Profile();
    line("user " + p.Name() + " score " + std::to_string(p.Score()) + " passed " +
         std::to_string(p.LevelMaxPass()) + " suspended " + std::to_string(p.SaveFlag()));
    UserOptions& o = p.Options();
    if (!fuzzing::Allowed("nan-volumes")) {
      // The volumes go straight to the sound layer; a hand-edited "nan" must not reach it.
      Expect(std::isfinite(o.Sound()) && std::isfinite(o.Effect()), "a volume that is no number");
    }
    line("options " + Exact(o.Sound()) + " " + Exact(o.Effect()) + " " +
         std::to_string(o.WinCursor()) + " " + std::to_string(o.FullScreen()));
    SavedPuzzleRecord& s = p.SavedPuzzle();
    line("puzzle " + std::to_string(s.Level()) + " " + std::to_string(s.Score()) + " " +
         std::to_string(s.BonusFire()) + " " + std::to_string(s.BonusLight()) + " " +
         std::to_string(s.BonusIndex()) + " " + Exact(s.TimePassed()) + " " + Exact(s.TimeGame()));
    for (const std::string& board : s.ReadLines()) line("board " + board);
    std::set<int> seen;
    for (int id : PlanetIds(p)) {
      if (!seen.insert(id).second) continue;  // a second planet of an Id is never reached
      Expect(p.SelectPlanet(id, true), "a planet of the document cannot be selected");
      PlanetRecord& r = p.Planet();
      line("planet " + std::to_string(r.Id()) + " " + r.Name() + " objects " +
           std::to_string(r.ObjectCount()) + " creatures " + std::to_string(r.CreatureCount()));
      int objects = 0;
      for (bool more = r.FirstObject(); more; more = r.NextObject(), ++objects)
        line("object " + std::to_string(r.ObjectId()) + " " + Exact(r.ObjectX()) + " " +
             Exact(r.ObjectY()));
      Expect(objects == r.ObjectCount(), "the object cursor and the object count disagree");
      int creatures = 0;
      for (bool more = r.FirstCreature(); more; more = r.NextCreature(), ++creatures)
        line("creature " + r.CreatureTexName() + " " + Exact(r.CreatureX()) + " " +
             Exact(r.CreatureY()));
      Expect(creatures == r.CreatureCount(), "the creature cursor and the creature count disagree");
    }
  }
  return out;
}

void Explain(const std::string& what, const std::string& before, const std::string& after) {
  fuzzing::Fail(what + "\n--- before\n" + before + "--- after\n" + after);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzing::Expect;
  fuzzing::ScopedEngine engine;
  const std::string folder = fuzzing::Scratch() + "/views";
  files::MakeDirectories(folder);
  fuzzing::EmptyFolder(folder);
  fuzzing::WriteFile(folder + "/Save.xml", std::string(reinterpret_cast<const char*>(data), size));

  std::string first, again;
  {
    UserStore store;
    store.SetSyncToDisk(false);
    store.Open(folder);
    first = Walk(store);
    // The walk binds every view, and binding completes what a hand-edited player lacks; a
    // second walk reads the completed document and must learn the same.
    again = Walk(store);
    if (again != first) Explain("a second walk reads something else", first, again);
    if (!store.HasDocument()) return 0;
    Expect(store.Save(), "the store holds a document but cannot save it");
  }

  TiXmlDocument written;
  savefile::ReadResult check = savefile::Read(folder + "/Save.xml", written);
  if (!check.ok())
    fuzzing::Fail("the game cannot read the file it wrote: " + check.detail + "\n" + check.bytes);
  UserStore reread;
  reread.SetSyncToDisk(false);
  Expect(reread.Open(folder), "the store refuses the file it wrote");
  std::string after = Walk(reread);
  if (after != again) Explain("the saved file reads differently", again, after);
  return 0;
}
