// The program: engine set-up, the frame and render functions, the pause, and shutdown.
#pragma once

#include "platform/hge.h"

class Application;
class hgeSprite;

// Runs the whole game with this command line; returns the process exit status.
int RunGame(int argc, const char* const* argv);

bool FrameFunc();
bool RenderFunc();

extern HGE* hge;
extern Application* app;
extern hgeSprite* pauseSprite;
extern bool pauseDrawPending;
