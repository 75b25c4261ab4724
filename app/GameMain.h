// The program: engine set-up, the frame and render functions, the pause, and shutdown.
#pragma once

#include <memory>

#include "platform/hge.h"

class Application;
class hgeSprite;

// Runs the whole game with this command line; returns the process exit status.
int RunGame(int argc, const char* const* argv);

bool FrameFunc();
bool RenderFunc();

extern HGE* hge;
extern std::unique_ptr<Application> app;
extern std::unique_ptr<hgeSprite> pauseSprite;
extern bool pauseDrawPending;
