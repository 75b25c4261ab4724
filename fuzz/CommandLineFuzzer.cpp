// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: the input is the arguments, separated by NUL bytes. Any arguments are either
// refused with a message or give options within their documented ranges, and those options
// written back as arguments give the same options again.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/CommandLine.h"

namespace {

// The loop runs while start <= size, so the empty piece after a final NUL counts too: "a" and a
// NUL give "a" and "", and an empty input gives one empty argument. Whatever follows the 64th
// argument is dropped.
std::vector<std::string> Split(const std::string& bytes) {
  std::vector<std::string> args;
  size_t start = 0;
  while (start <= bytes.size() && args.size() < 64) {
    size_t end = bytes.find('\0', start);
    if (end == std::string::npos) end = bytes.size();
    args.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

// Puts a program name in front of the arguments, as main would receive them. argv only borrows the
// characters of the strings, so args must stay unchanged until the call returns.
CommandLineResult Parse(const std::vector<std::string>& args, LaunchOptions& options,
                        std::string& message) {
  std::vector<const char*> argv{"morpa"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, message);
}

// The options as the arguments that ask for them, every value after '=' so that a value
// beginning with dashes stays a value.
std::vector<std::string> Arguments(const LaunchOptions& o) {
  std::vector<std::string> args;
  if (o.headless) args.push_back("--headless");
  // Mode 0 adds no argument, so the second parse has to arrive at it by default.
  if (o.windowMode == 1) args.push_back("--windowed");
  if (o.windowMode == 2) args.push_back("--fullscreen");
  // Same compares seed even when haveSeed is false, so a seed that was not asked for must hold its
  // default value.
  if (o.haveSeed) args.push_back("--seed=" + std::to_string(o.seed));
  char step[64];
  // Seventeen significant digits bring a double back exactly, which the == in Same needs; six
  // would turn 1.0/60 into 0.0166667.
  std::snprintf(step, sizeof step, "--step=%.17g", o.step);
  args.push_back(step);
  // Zero is a count and is written; -1 is left out and has to come back as the default.
  if (o.frames >= 0) args.push_back("--frames=" + std::to_string(o.frames));
  // Each prefix is paired with the address of its field, so name + *value builds a single argument
  // such as "--log=a.txt".
  for (auto [name, value] : {std::pair{"--data=", &o.dataDir},
                             {"--save-dir=", &o.saveDir},
                             {"--script=", &o.scriptFile},
                             {"--record=", &o.recordFile},
                             {"--snapshot-dir=", &o.snapshotDir},
                             {"--log=", &o.logFile},
                             {"--language=", &o.language}})
    if (!value->empty()) args.push_back(name + *value);
  return args;
}

// Plain equality works for step because the caller has already ruled out NaN, which never equals
// itself.
bool Same(const LaunchOptions& a, const LaunchOptions& b) {
  return a.headless == b.headless && a.windowMode == b.windowMode && a.haveSeed == b.haveSeed &&
         a.seed == b.seed && a.step == b.step && a.frames == b.frames && a.dataDir == b.dataDir &&
         a.saveDir == b.saveDir && a.scriptFile == b.scriptFile && a.recordFile == b.recordFile &&
         a.snapshotDir == b.snapshotDir && a.logFile == b.logFile && a.language == b.language;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzing::Expect;
  const std::vector<std::string> args =
      Split(std::string(reinterpret_cast<const char*>(data), size));
  LaunchOptions options;
  std::string message;
  CommandLineResult result = Parse(args, options, message);
  if (result == CommandLineResult::Error) {
    Expect(!message.empty(), "a refusal without a message");
    return 0;
  }
  if (result != CommandLineResult::Run) return 0;
  Expect(std::isfinite(options.step) && options.step > 0 && options.step <= 1,
         "a time step out of its range");
  Expect(options.frames >= -1, "a negative frame count");
  Expect(options.windowMode >= 0 && options.windowMode <= 2, "an unknown display mode");

  // A fresh object, so that a value the arguments fail to carry shows as a difference instead of
  // surviving from the first parse.
  LaunchOptions again;
  std::string why;
  Expect(Parse(Arguments(options), again, why) == CommandLineResult::Run,
         "the options written back are refused: " + why);
  Expect(Same(options, again), "the options written back read differently");
  return 0;
}
