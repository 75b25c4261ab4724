// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Shell.h"

#include "platform/Files.h"

// Forwards to the platform's file layer, which finds the folder.
std::string ExeFolder() {
  return files::GameFolder();
}
