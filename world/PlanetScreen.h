// SPDX-License-Identifier: GPL-3.0-or-later
// One owned planet with everything living on it: the hub from which the puzzle, the world editor
// and the in-game submenu open. It builds the scene from the current planet of the player's
// profile, runs it while open, and writes it back and saves when it closes.
#pragma once

#include <memory>
#include <vector>

#include "core/Screen.h"
#include "world/ButtonSlide.h"
#include "world/CloudLayer.h"
#include "world/Population.h"
#include "world/SavedPopulation.h"

class hgeFont;
class hgeSprite;
struct PlanetInfo;

class PlanetScreen : public Screen {
 public:
  enum Control { PuzzleButton = 1, WorldButton = 2, MenuButton = 3 };
  enum Slot { Self = 0, Puzzle = 1, Editor = 2, Submenu = 3 };

  PlanetScreen(GameData* data, HGE* hge, const PlanetInfo& planet);
  ~PlanetScreen() override;

  // Close once the player goes back to the planet selection, Quit when they end the game.
  ScreenCode Update(float dt) override;
  void Render(float dt) override;
  // Writes the scene back into the player's planet and saves, then the menu music returns.
  void OnClose() override;

  Population& Inhabitants() { return *population; }
  std::vector<CreatureRecord>& CreatureRecords() { return creatureRecords; }
  const PlanetInfo& Planet() const { return planet; }
  const ButtonSlide& Slide(int i) const { return slides[i]; }

 private:
  void SlideButtons(bool in);
  void MoveButtons(float dt);
  bool ButtonsOut() const { return !slides[0].Moving(); }
  void UpdateSelf(float dt);
  // The editor and the submenu wait for the buttons to have slid out.
  bool ChildReady(int slot) const override { return slot == Puzzle || ButtonsOut(); }
  ScreenCode FollowChild(int slot, ScreenCode code) override;

  const PlanetInfo& planet;
  std::unique_ptr<CloudLayer> clouds;
  std::unique_ptr<Population> population;
  std::vector<CreatureRecord> creatureRecords;
  std::vector<UnknownObject> unknownObjects;
  ButtonSlide slides[3];
  ScreenCode result = ScreenCode::Stay;
  // The scene's pictures, from the planet's script; they belong to its resource manager.
  hgeSprite* heaven = nullptr;
  hgeSprite* ground = nullptr;
  std::vector<hgeSprite*> frame;
  // The player's points on the panel the world editor shows them on (the editor's own slides
  // in over it).
  std::unique_ptr<hgeSprite> scorePanel;
  hgeFont* scoreFont = nullptr;
};
