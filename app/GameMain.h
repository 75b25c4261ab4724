// SPDX-License-Identifier: GPL-3.0-or-later
// The program: engine set-up, the game loop (the frame and render functions, the pause), and
// shutdown.
#pragma once

#include "app/Application.h"

// Runs the whole game with this command line; returns the process exit status. The top screen
// after loading comes from `topScreen`: the main menu unless a test gives another.
int RunGame(int argc, const char* const* argv, TopScreenFactory topScreen = nullptr);
