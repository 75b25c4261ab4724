// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a headless engine for the code that logs or shows boxes through
// it, a private scratch folder, and a way to stop on a broken property with a readable reason.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/Files.h"
#include "platform/hge.h"

namespace fuzzing {

// Prints the reason and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] inline void Fail(const std::string& why) {
  std::fprintf(stderr, "property broken: %s\n", why.c_str());
  std::fflush(stderr);
  std::abort();
}

inline void Expect(bool condition, const std::string& why) {
  if (!condition) Fail(why);
}

// True when MORPA_FUZZ_ALLOW (names separated by commas) names this fault: a fault already
// known and being mended, which a short run should step around rather than report again.
inline bool Allowed(const std::string& fault) {
  const char* list = std::getenv("MORPA_FUZZ_ALLOW");
  if (!list) return false;
  std::string names = std::string(",") + list + ",";
  return names.find("," + fault + ",") != std::string::npos;
}

// A folder of this process's own under /tmp, made on first use and kept for the whole run.
inline const std::string& Scratch() {
  static const std::string path = [] {
    char pattern[] = "/tmp/morpa-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) Fail("no scratch folder");
    return std::string(made);
  }();
  return path;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Removes every entry of a flat folder, leaving the folder.
inline void EmptyFolder(const std::string& folder) {
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") unlink((folder + "/" + name).c_str());
    }
    closedir(d);
  }
}

// The engine in headless mode for one input, with an empty game folder and the log thrown away.
// Made and shut down around each input: the engine keeps what it logged and every message box it
// was asked for, and memory that outlives an input makes libFuzzer search the heap for leaks
// after every one of them. Only code that draws needs it started: starting it clears a whole
// window's pixels, which costs more than most inputs.
class ScopedEngine {
 public:
  explicit ScopedEngine(bool start = false) : started(start) {
    hge = hgeCreate(HGE_VERSION);
    LaunchOptions o;
    o.headless = true;
    o.dataDir = Scratch() + "/game";
    o.saveDir = Scratch() + "/save";
    o.logFile = "/dev/null";
    if (!files::MakeDirectories(o.dataDir) || !files::MakeDirectories(o.saveDir))
      Fail("cannot make " + o.dataDir);
    hge->System_Configure(o);
    if (start && !hge->System_Initiate()) Fail("the headless engine did not start");
  }
  ~ScopedEngine() {
    if (started) hge->System_Shutdown();
    hge->Release();
  }
  ScopedEngine(const ScopedEngine&) = delete;
  ScopedEngine& operator=(const ScopedEngine&) = delete;
  HGE* operator->() const { return hge; }
  HGE* Get() const { return hge; }

 private:
  HGE* hge;
  bool started;
};

}  // namespace fuzzing
