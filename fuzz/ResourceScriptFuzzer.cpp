// SPDX-License-Identifier: GPL-3.0-or-later
// Resource scripts: any text is read line by line without harm, every declared name can be asked
// for, made, freed and made again. Paths lead into an empty game folder, so every picture and
// font is missing: the reader's and the makers' failure paths are what this walks.
#include <cstdint>
#include <set>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/hgeResourceManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzing::Expect;
  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzzing::ScopedEngine engine(true);
  const std::string path = fuzzing::Scratch() + "/script.res";
  fuzzing::WriteFile(path, text);

  hgeResourceManager manager(path.c_str());
  const std::vector<std::string> names = manager.GetNames();
  std::set<std::string> distinct(names.begin(), names.end());
  Expect(distinct.size() == names.size(), "a name declared twice is listed twice");
  // A path the script names could be anything on the machine (a device reads for ever): only
  // scripts that name no folder at all are made.
  if (text.find('/') != std::string::npos) return 0;
  for (int round = 0; round < 2; ++round) {
    for (const std::string& name : names) {
      manager.GetTexture(name.c_str());
      manager.GetSprite(name.c_str());
      manager.GetAnimation(name.c_str());
      manager.GetFont(name.c_str());
      if (hgeParticleSystem* ps = manager.GetParticleSystem(name.c_str())) {
        ps->FireAt(400, 300);
        for (int i = 0; i < 5; ++i) ps->Update(0.1f);
        ps->Stop(true);
      }
    }
    manager.Precache(0);
    manager.Purge(round == 0 ? 0 : 1);
  }
  return 0;
}
