// SPDX-License-Identifier: GPL-3.0-or-later
// The save file of a busy household, for the save benchmarks: players who own all three planets,
// each furnished with 50 objects and 10 creatures.
#pragma once

#include <string>

#include "profiles/UserStore.h"

namespace bench_support {

// Adds a player so furnished; the new player is the current one afterwards.
inline void AddFurnishedPlayer(UserStore& store, int n) {
  store.AddUser("Player" + std::to_string(n), 5000);
  UserProfile& p = store.Profile();
  p.AddPlanet(1, "sand");
  p.AddPlanet(2, "snow");
  for (int planet = 0; planet < 3; ++planet) {
    p.SelectPlanet(planet, true);
    for (int o = 0; o < 50; ++o) p.Planet().AddObject(o % 12, 10.0f * o, 330.0f + o);
    for (int c = 0; c < 10; ++c) p.Planet().AddCreature("1_2_3_4_5_", 40.0f * c, 500.0f);
  }
}

}  // namespace bench_support
