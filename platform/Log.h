// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one way to write a log line. The engine, once made, routes the lines into its log
// (the log file and the copy tests read); code that runs without it, such as the rules in their
// own tests, writes them to standard error.
#pragma once

#include <string>

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogLine(const std::string& line);

// Where lines go; null sends them to standard error again.
using LogSink = void (*)(const char* line);
void SetLogSink(LogSink sink);
