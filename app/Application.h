// SPDX-License-Identifier: GPL-3.0-or-later
// The loading screen, then the owner of the top screen: what the frame and render functions drive.
#pragma once

#include <memory>

#include "platform/EngineRef.h"

class GameData;
class Screen;
enum class ScreenCode;
class hgeGUI;
class hgeSprite;

// Makes the top screen once loading is done.
using TopScreenFactory = std::unique_ptr<Screen> (*)(GameData* data, HGE* hge);

class Application {
 public:
  // The top screen comes from `topScreen`: the main menu unless a test gives another.
  explicit Application(TopScreenFactory topScreen = nullptr);
  // The screens close first (children before parents, each running its close step: a screen
  // that keeps something saves it then) while the game data they reach still lives; the data
  // goes after them.
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  ScreenCode Update(float dt);
  void Render(float dt);

  // Runs loading steps until `seconds` have gone by, at least one unless loading is done; the
  // splashes call it while a picture stands still, so that little is left for the loading
  // screen. True once everything is loaded.
  bool LoadFor(double seconds);
  // The time each frame of the loading screen spends loading before it draws the bar. Zero
  // (one step a frame) in a headless run, whose frames are fixed slices of game time, so that
  // two runs stay alike whatever the machine's speed.
  void SetLoadBudget(double seconds) { loadBudget = seconds; }

  GameData* Data() const { return data.get(); }
  Screen* TopScreen() const { return screen.get(); }
  hgeGUI* LoadingGui() const { return loadingGui.get(); }

 private:
  EngineRef hge;
  TopScreenFactory topScreenFactory;
  HTEXTURE texLoadBg = 0, texLoadT = 0, texLoadS = 0, texLoadB = 0;
  std::unique_ptr<hgeSprite> loadingBg;
  std::unique_ptr<hgeGUI> loadingGui;
  std::unique_ptr<GameData> data;
  std::unique_ptr<Screen> screen;
  double loadBudget = 0;
  double loadingShownAt = -1;  // when the loading screen's first frame began; -1 before
  double loadingWork = 0;      // seconds spent in loading steps, splashes included
  int loadingFrames = 0;
};
