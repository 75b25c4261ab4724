// SPDX-License-Identifier: GPL-3.0-or-later
// A headless engine over the built game folder with what the planet world needs from it: the
// planet catalogue, the creature looks and the object scripts. Frames run through the engine's
// own loop, so mouse presses and releases reach the code as they do in the game.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/hge.h"
#include "platform/hgeResourceManager.h"
#include "support/TestSupport.h"
#include "world/LookCatalogue.h"
#include "world/PlanetCatalogue.h"

namespace world_test {

inline std::string GameFile(const std::string& relative) {
  return std::string(MORPA_GAME_DIR) + "/" + relative;
}

class World {
 public:
  explicit World(uint32_t seed = 1)
      : engine(MORPA_GAME_DIR, seed),
        hge(engine.hge),
        planets(GameFile("res/xml_data/planets.xml")),
        creatures(std::make_unique<hgeResourceManager>("res/creatures.res")),
        looks(creatures.get()) {
    for (int i = 0; i < 3; ++i) {
      const PlanetInfo* p = planets.Planet(i);
      if (p) {
        objects[i] = std::make_unique<hgeResourceManager>(p->resObject.c_str());
        scenes[i] = std::make_unique<hgeResourceManager>(p->resPlanet.c_str());
      }
    }
    current = this;
    hge->System_SetState(HGE_FRAMEFUNC, FrameFunc);
    hge->System_SetState(HGE_RENDERFUNC, RenderFunc);
  }
  ~World() {
    hge->System_SetState(HGE_FRAMEFUNC, static_cast<hgeCallback>(nullptr));
    hge->System_SetState(HGE_RENDERFUNC, static_cast<hgeCallback>(nullptr));
    current = nullptr;
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const PlanetInfo& Planet(int i) const { return *planets.Planet(i); }
  hgeResourceManager* Objects(int planet) const { return objects[planet].get(); }
  hgeResourceManager* Scene(int planet) const { return scenes[planet].get(); }

  // Runs frames: update(dt) in the frame function, draw(dt) between BeginScene and EndScene.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) hge->Debug_RunFrame();
  }
  void Input(const std::string& line) {
    hge->Debug_InjectInput(line.c_str());
    Frames(1);
  }

  std::function<void(float)> update;
  std::function<void(float)> draw;
  bool sky = false;

  testing_support::HeadlessEngine engine;
  HGE* hge;
  PlanetCatalogue planets;
  std::unique_ptr<hgeResourceManager> creatures;
  LookCatalogue looks;
  std::unique_ptr<hgeResourceManager> objects[3];
  std::unique_ptr<hgeResourceManager> scenes[3];

 private:
  static bool FrameFunc() {
    if (current && current->update) current->update(current->hge->Timer_GetDelta());
    return false;
  }
  static bool RenderFunc() {
    if (!current) return false;
    current->hge->Gfx_BeginScene();
    // An opaque sky first, as on the planet screen: the headless engine then keeps nothing of
    // earlier frames. It shows up as the first of the scene's quads.
    if (current->sky) current->hge->Gfx_Clear(0xFF000000);
    if (current->draw) current->draw(current->hge->Timer_GetDelta());
    current->hge->Gfx_EndScene();
    return false;
  }
  static inline World* current = nullptr;
};

}  // namespace world_test
