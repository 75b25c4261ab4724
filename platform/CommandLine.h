// SPDX-License-Identifier: GPL-3.0-or-later
// The game's command line (docs/automation.md).
#pragma once

#include <string>

#include "platform/hge.h"

enum class CommandLineResult { Run, Help, Version, Error };

// Fills options from argv. On Error, message says which argument is wrong.
CommandLineResult ParseCommandLine(int argc, const char* const* argv, LaunchOptions& options,
                                   std::string& message);

// The text of --help.
const char* CommandLineUsage();
