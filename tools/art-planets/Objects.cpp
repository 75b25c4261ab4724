// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/art-planets/Objects.h"

namespace planets {

// Picks the list by planet name, then scans it in order for the texture name. An unknown planet
// and an unlisted name both give null, so a caller cannot tell them apart from the result.
const ObjectArt* FindObjectArt(const std::string& planet, const std::string& texName) {
  const std::vector<ObjectArt>* list = planet == "grass"  ? &GrassObjects()
                                       : planet == "sand" ? &SandObjects()
                                       : planet == "snow" ? &SnowObjects()
                                                          : nullptr;
  if (list == nullptr) return nullptr;
  for (const ObjectArt& a : *list) {
    if (texName == a.texName) return &a;
  }
  return nullptr;
}

}  // namespace planets
