// The loading screen, then the owner of the top screen: what the frame and render functions drive.
#pragma once

#include "platform/hge.h"

class GameData;
class Screen;
class hgeGUI;
class hgeSprite;

class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  int Update(float dt);
  void Render(float dt);

  Screen* screen = nullptr;
  hgeGUI* loadingGui = nullptr;
  HTEXTURE texLoadBg = 0, texLoadT = 0, texLoadS = 0, texLoadB = 0;
  GameData* data = nullptr;
  HGE* hge = nullptr;
  hgeSprite* loadingBg = nullptr;
};

// Makes the top screen once loading is done; the main menu unless a test sets another.
using TopScreenFactory = Screen* (*)(GameData* data, HGE* hge);
void SetTopScreenFactory(TopScreenFactory factory);
