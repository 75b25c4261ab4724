// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameMain.h"

// Passes the command line to RunGame and exits with its result.
int main(int argc, char** argv) {
  return RunGame(argc, argv);
}
