// Saves and places for the world editor's tests: a player with points on the grass planet, and
// where the editor's and the shop's controls stand once they have slid in.
#pragma once

#include <tinyxml.h>

#include <cmath>
#include <string>

#include "platform/hgeRect.h"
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

struct Point {
  float x, y;
};

// The planet's world button, then the editor at rest.
constexpr Point kWorldButton{52, 52};
constexpr Point kEditorHide{52, 52};
constexpr Point kShopButton{747, 52};
constexpr Point kScrollBack{101, 534};
constexpr Point kScrollOn{699, 534};
constexpr Point kBasket{739, 547};
// The item panel's picture at rest; what lies under it is out of the player's sight.
inline const hgeRect kItemPanelAtRest(47, 473, 753, 600);
// The icon in panel position k (0 to 5).
constexpr Point ItemIcon(int k) {
  return {180.0f + 88 * k, 536};
}

// The shop at rest.
constexpr Point kShopHide{747, 52};
constexpr Point kMoreVariants{169, 125};
constexpr Point kFewerVariants{59, 519};
constexpr Point kLaterCreature{218, 325};    // the left arrow
constexpr Point kEarlierCreature{736, 325};  // the right arrow
// The variant icon shown in place k (0 at the bottom, 2 at the top).
constexpr Point VariantIcon(int k) {
  return {87.0f + 26 * k, 440.0f - 110 * k};
}

// The message box once in.
constexpr Point kBoxOk{400, 400};
constexpr Point kBoxYes{275, 400};
constexpr Point kBoxNo{525, 400};

}  // namespace editor_test
