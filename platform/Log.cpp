// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

LogSink g_sink = nullptr;

}  // namespace

void SetLogSink(LogSink sink) {
  g_sink = sink;
}

void LogLine(const std::string& line) {
  if (g_sink)
    g_sink(line.c_str());
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

void Log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  // A null format logs an empty line (the literal "" in its place would upset clang's format
  // check).
  static const char kEmpty[] = {'\0'};
  if (!format) format = kEmpty;
  int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string line;
  if (size > 0) {
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    line.assign(buffer.data(), static_cast<size_t>(size));
  }
  va_end(again);
  LogLine(line);
}
