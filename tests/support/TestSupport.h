// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers shared by the test programs: temporary folders, a headless engine, pictures and
// running the real game.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/hge.h"
#include "support/XmlFixtures.h"

namespace testing_support {

// Creates scratch folders, writes and reads files and pictures in them, and runs either the engine
// inside the test process or the game as a separate one. A HeadlessEngine keeps its log, its
// snapshots and, by default, its data in a scratch folder of its own, so a test can put pictures
// there and load them through the engine. RunMorpa goes through the shell instead and hands back
// the exit status and the printed text. A scratch folder goes with its owner, so results have to
// be read before that.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/morpa-test-XXXXXX";
    char* made = mkdtemp(pattern);
    path_ = made ? made : "/tmp";
  }
  ~TempDir() {
    // With an error_code a failed removal is ignored; the throwing form would end the program from
    // inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The stream is a temporary, so the file is closed when the statement ends and can be read at
  // once.
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A picture of one colour.
inline bool MakePng(const std::string& path, int w, int h, uint32_t argb) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, argb);
  return image::SavePng(path, w, h, pixels);
}

// Answers 0 for an unreadable picture or a point outside it, the same as a fully transparent black
// pixel.
inline uint32_t PixelAt(const std::string& png, int x, int y) {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  if (!image::Load(png, w, h, px) || x < 0 || y < 0 || x >= w || y >= h) return 0;
  return px[static_cast<size_t>(y) * w + x];
}

// A headless engine for one test; the data folder defaults to a fresh temporary folder.
class HeadlessEngine {
 public:
  explicit HeadlessEngine(const std::string& dataDir = "", uint32_t seed = 1) {
    hge = hgeCreate(HGE_VERSION);
    LaunchOptions o;
    o.headless = true;
    o.haveSeed = true;
    o.seed = seed;
    o.dataDir = dataDir.empty() ? dir.path() : dataDir;
    o.logFile = dir / "log.txt";
    o.snapshotDir = dir / "shots";
    hge->System_Configure(o);
    hge->System_Initiate();
  }
  ~HeadlessEngine() {
    hge->System_Shutdown();
    hge->Release();
  }
  HeadlessEngine(const HeadlessEngine&) = delete;
  HeadlessEngine& operator=(const HeadlessEngine&) = delete;

  bool Logged(const std::string& fragment) const {
    for (const std::string& line : hge->Debug_LogLines())
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }

  bool LoggedLine(const std::string& line) const {
    for (const std::string& l : hge->Debug_LogLines())
      if (l == line) return true;
    return false;
  }

  // Members go after the destructor's body has run, so the folder still exists while the engine
  // shuts down.
  TempDir dir;
  HGE* hge;
};

struct RunResult {
  // Stays -1 when the shell could not be started.
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Runs a shell command line, its standard error joined to its output.
inline RunResult RunCommand(const std::string& commandLine) {
  std::string command = commandLine + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// Runs the real game executable with these arguments, started in folder when one is given.
// environment: "NAME=value ..." set for the game alone.
inline RunResult RunMorpa(const std::vector<std::string>& args, const std::string& folder = "",
                          const std::string& environment = "") {
  std::string command = folder.empty() ? "" : "cd '" + folder + "' && ";
  if (!environment.empty()) command += "env " + environment + " ";
  command += MORPA_EXE;
  for (const std::string& a : args) command += " '" + a + "'";
  return RunCommand(command);
}

}  // namespace testing_support
