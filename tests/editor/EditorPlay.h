// SPDX-License-Identifier: GPL-3.0-or-later
// The ways into and out of the world editor that the editor's flow tests share: through the
// main menu, the planet change screen and the planet's world button in, and back out to the
// planet selection, which writes the planet into Save.xml.
#pragma once

#include <string>
#include <vector>

#include "editor/EditorSaves.h"
#include "support/GameSession.h"

namespace editor_test {

using testing_support::GameSession;
using testing_support::PlayScript;

inline PlayScript& MoveTo(PlayScript& s, float x, float y) {
  return s.Do("move " + std::to_string(static_cast<int>(x)) + " " +
              std::to_string(static_cast<int>(y)));
}

// The main menu, the planet change screen, the grass planet, and its world button; the
// editor's panels are at rest when the script goes on.
inline PlayScript ToEditor() {
  PlayScript s(8);
  s.Click(kPlay).Wait(0.5).Shot("change.png").Click(kEnterPlanet).Wait(1.3);
  s.Click(kWorldButton).Wait(2.3);
  return s;
}

// Leaves the way a player does, once the panels have settled: the editor's hide button, then
// through the submenu back to the planets, which writes the planet into Save.xml.
inline void Leave(PlayScript& s) {
  s.Wait(2.2);
  s.Click(kEditorHide).Wait(2.3).BackToThePlanets().Shot("left.png").Quit();
}

// Whether the run ended back on the planet change screen it passed on the way in.
inline bool LeftThePlanet(GameSession& game) {
  for (Point p : {Point{20, 300}, Point{780, 300}, Point{400, 590}})
    if (game.Pixel("change.png", p.x, p.y) != game.Pixel("left.png", p.x, p.y)) return false;
  return true;
}

// What the shop's flows dress on the grass planet, as the saved game holds it: the first
// creature in body 2, eyes 3, top 6, side 1 and nose 3 for five parts' price, and the next one
// to dress out of sight. Returns the saved creatures, which live as long as `saved`.
inline std::vector<TiXmlElement*> ExpectDressed(testing_support::SavedGame& saved, int start) {
  EXPECT_EQ(saved.Score(), start - 5 * 450);
  auto creatures = testing_support::SavedGame::Items(saved.Planets()[0], "Creatures");
  EXPECT_EQ(creatures.size(), 2u);
  if (creatures.size() != 2) return {};
  EXPECT_STREQ(creatures[0]->Attribute("TexName"), "2_3_6_1_3_");
  // The next one to dress waits out of sight.
  EXPECT_STREQ(creatures[1]->Attribute("TexName"), "0_0_0_0_0_");
  return creatures;
}

}  // namespace editor_test
