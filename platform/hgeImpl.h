// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's state, shared by the files that make up HGE: its life cycle and frame loop
// (hge.cpp), events and input (hgeInput.cpp), the desktop services (hgeDesktop.cpp) and drawing
// and pictures (hgeGraphics.cpp). Internal to the engine.
#pragma once

#include <SDL.h>
#include <sys/types.h>

#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/EngineInput.h"
#include "platform/ImagePrefetcher.h"
#include "platform/InputScript.h"
#include "platform/Renderer.h"
#include "platform/hge.h"

// The one engine while it exists: hgeCreate makes it, the last Release ends it.
extern HGE* g_engine;

struct HGE::Impl {
  // states
  hgeCallback frameFunc = nullptr, renderFunc = nullptr;
  bool windowed = true, zbuffer = false, textureFilter = true, useSound = false,
       dontSuspend = false, hideMouse = true, showSplash = false;
  int screenWidth = 800, screenHeight = 600, screenBpp = 32, icon = 0, fps = 0;
  std::string title = "Morpa", logName;

  LaunchOptions options;
  bool initiated = false;
  std::string error;
  int exitStatus = 0;
  std::string folder;  // game folder with trailing '/'
  std::string pathBuffer;
  std::string language;  // "" for the pictures as they are
  // The pictures loaded from files, by handle: the file asked for and the one read.
  struct PictureFiles {
    std::string asked, read;
  };
  std::map<HTEXTURE, PictureFiles> pictureFiles;

  // log
  FILE* logFile = nullptr;
  std::string logPath;
  bool logOpenTried = false;
  std::vector<std::string> logLines, messageBoxes, launches, snapshots;

  // SDL
  bool sdlVideo = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  SDL_Surface* headlessSurface = nullptr;
  Renderer renderer;
  ImagePrefetcher prefetcher;
  bool inScene = false;

  // time
  double startTime = 0, lastFrameTime = 0;
  double gameTime = 0;  // sum of the frame times, the clock of input scripts
  float delta = 0;
  long long frameCount = 0;
  int fpsValue = 0, fpsFrames = 0;
  double fpsTime = 0;
  double nextFrameDeadline = 0;
  int repeatedFrames = 0;  // frames in a row that drew the same picture as the one before
  double lastWait = 0;     // seconds the last windowed frame waited for, by its own reckoning

  std::mt19937 random;

  InputState input;
  std::vector<ScriptEvent> script;
  size_t scriptNext = 0;
  std::deque<ScriptEvent> afterFrame;  // snapshots due once this frame is drawn
  std::vector<int> releaseNextFrame;   // keys/buttons pressed by a click or key action
  std::string typing;                  // characters a "type" action still has to deliver
  bool quitRequested = false;
  // Game controllers: every one SDL knows, opened at start and when plugged in (a window only),
  // and the one a script's pad lines drive. In a window that one is SDL's virtual controller,
  // so its buttons travel SDL's own way; headless they go to the same mapping directly.
  PadKeys pads;
  bool controllersRunning = false;  // SDL's game controller subsystem started
  std::vector<SDL_GameController*> controllers;
  SDL_Joystick* scriptPad = nullptr;     // the virtual controller, while attached
  std::vector<int> padReleaseNextFrame;  // buttons (PadButton) a script's "pad NAME" pressed
  FILE* record = nullptr;
  float recordX = -1, recordY = -1;
  bool systemPointerShown = true;  // what SDL was last told
  bool fullScreenToggle = false;
  std::vector<pid_t>
      launchers;         // xdg-open children not reaped yet   // F11 or Alt+Enter this frame
  bool looping = false;  // System_Start's loop runs: the command line's mode is set
  bool minimized = false;
  bool inactive = false;             // another window has the keyboard focus
  int windowedW = 0, windowedH = 0;  // the window's size before it went full screen

  std::string SnapshotFolder();
  void OpenLog();
  void ApplyScriptEvent(const ScriptEvent& e, HGE* hge);
  void RecordEvent(ScriptEvent::Kind kind, int key = 0, float x = 0, float y = 0,
                   const std::string& text = "", int amount = 0);
  void PumpEvents(HGE* hge);
  void FeedScript(HGE* hge);
  void StartFrame(HGE* hge);
  void UpdateFullscreen();
  bool IsFullScreenToggle(int key) const;
  void UpdateSystemPointer();
  void StartControllers();
  void StopControllers();
  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID id);
  void ControllerEvent(const SDL_Event& ev);
  void ApplyPadLine(const ScriptEvent& e);
  void ConnectScriptPad();
  void DisconnectScriptPad();
  void SetScriptPadButton(PadButton button, bool down);
  void ReapLaunchers();
  bool RunFrame(HGE* hge);
  // Seconds the window may wait for an event before the next frame; 0: keep the display's rate.
  double QuietWait() const;
};
