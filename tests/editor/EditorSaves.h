// SPDX-License-Identifier: GPL-3.0-or-later
// Saves for the world editor's tests: a player with points on the grass planet; and where the
// item panel lies once it has slid in.
#pragma once

#include <tinyxml.h>

#include <cmath>
#include <string>

#include "platform/hgeRect.h"
#include "support/Places.h"
#include "support/SaveBuilder.h"

namespace editor_test {

using testing_support::SavedCreature;
using testing_support::SavedObject;

// Ann, current, with the given score and the grass planet holding these objects and creatures.
inline std::string SaveOf(int score, const std::string& objects = "",
                          const std::string& creatures = "") {
  return testing_support::SaveBuilder()
      .Player("Ann")
      .Score(score)
      .Planet(0, "grass")
      .Objects(objects)
      .Creatures(creatures);
}

inline double Attr(TiXmlElement* e, const char* name) {
  double v = NAN;
  if (e) e->QueryDoubleAttribute(name, &v);
  return v;
}

using testing_support::Point;
using namespace testing_support::places;

// The item panel's picture at rest; what lies under it is out of the player's sight.
inline const hgeRect kItemPanelAtRest(47, 473, 753, 600);

}  // namespace editor_test
