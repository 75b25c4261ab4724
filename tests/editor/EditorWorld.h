// SPDX-License-Identifier: GPL-3.0-or-later
// The planet screen or the world editor alone, in this process, on a headless engine over the
// built game folder: the frame function updates the screen and the render function draws it,
// as the game's own functions do. For what a test needs to see inside (slides, the held
// inhabitant, the creature records); flows a player meets run the real game instead.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameData.h"
#include "core/Screen.h"
#include "editor/WorldEditor.h"
#include "platform/hge.h"
#include "profiles/UserStore.h"
#include "support/ScreenDriver.h"
#include "support/TestSupport.h"
#include "world/PlanetCatalogue.h"
#include "world/PlanetScreen.h"
#include "world/Population.h"
#include "world/SavedPopulation.h"

namespace editor_test {

class EditorWorld : public testing_support::ScreenDriver {
 public:
  explicit EditorWorld(const std::string& saveXml) {
    setenv("MORPA_NO_AUDIO", "1", 1);
    testing_support::WriteFile(saves / "Save.xml", saveXml);
    engine = std::make_unique<testing_support::HeadlessEngine>(MORPA_GAME_DIR);
    Drive(engine->hge);
    data = std::make_unique<GameData>(hge);
    while (!data->Loaded()) data->LoadStep();
    data->Users()->Open(saves.path());
    data->Users()->Profile().SelectPlanet(0, true);
    planet = *data->Planets()->Planet(0);
  }
  ~EditorWorld() override {
    screen.reset();
    population.reset();
    data.reset();
    engine.reset();
  }

  // The grass planet as the player's save holds it, with its world button pressed once the
  // buttons are in, and the editor's panels at rest.
  PlanetScreen* OpenPlanetEditor() {
    screen = std::make_unique<PlanetScreen>(data.get(), hge, *data->Planets()->Planet(0));
    auto* p = static_cast<PlanetScreen*>(screen.get());
    Seconds(1.2f);
    Click(kWorldButton.x, kWorldButton.y);
    Seconds(2.2f);
    return p;
  }
  PlanetScreen* Planet() { return static_cast<PlanetScreen*>(screen.get()); }
  WorldEditor* Editor() {
    if (population) return static_cast<WorldEditor*>(screen.get());
    return Planet() ? Planet()->Child<WorldEditor>(PlanetScreen::Editor) : nullptr;
  }
  Population& People() { return population ? *population : Planet()->Inhabitants(); }
  std::vector<CreatureRecord>& Records() {
    return population ? records : Planet()->CreatureRecords();
  }

  // The editor on its own over `planet` (which a test may change first) and a population of
  // the saved planet's inhabitants; no planet screen runs the scene.
  WorldEditor* OpenEditorAlone() {
    population = std::make_unique<Population>();
    std::vector<UnknownObject> unknown;
    LoadPopulation(data->Users()->Profile().Planet(), planet, data->Resources(planet.resObject),
                   *data->Looks(), hge, *population, records, unknown);
    population->editable = true;
    screen = std::make_unique<WorldEditor>(data.get(), hge, planet, *population, records);
    return static_cast<WorldEditor*>(screen.get());
  }

  int Score() { return data->Users()->Profile().Score(); }
  void SetScore(int s) { data->Users()->Profile().SetScore(s); }
  bool Logged(const std::string& fragment) const { return engine->Logged(fragment); }

  testing_support::TempDir saves;
  std::unique_ptr<testing_support::HeadlessEngine> engine;
  std::unique_ptr<GameData> data;
  PlanetInfo planet;
  std::unique_ptr<Population> population;
  std::vector<CreatureRecord> records;
};

}  // namespace editor_test
