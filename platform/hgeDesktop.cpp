// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/hgeImpl.h"

// Gives the engine its log file, its hand-off of paths to the desktop, its message boxes and its
// PNG snapshots. Each operation reports through System_Log, which opens the log file on the first
// line written. Launches, message boxes and snapshots are also remembered in lists on the shared
// Impl, and headless runs stop at that record instead of touching the desktop. Started launchers
// stay in a list of process ids until ReapLaunchers collects them.
extern char** environ;

namespace {

// Caps only the copy of the log held in memory: the first 20000 lines are kept, and later ones go
// to the file alone.
constexpr size_t kLogMemoryLimit = 20000;

}  // namespace

// --- log, launching, message boxes, snapshots -----------------------------------------------

void HGE::Impl::OpenLog() {
  // Set before any attempt, so that a log that cannot be opened is tried once and not again for
  // every line.
  logOpenTried = true;
  std::string name = logName.empty() ? "log.txt" : logName;
  std::vector<std::string> candidates;
  // A log file named in the launch options is the sole candidate: if it cannot be opened, no other
  // place is tried.
  if (!options.logFile.empty()) {
    candidates.push_back(options.logFile);
  } else if (name[0] == '/') {
    candidates.push_back(name);
  } else {
    // Next to the game when that folder is writable (a portable install), else the state folder.
    if (files::IsWritableDirectory(folder)) candidates.push_back(folder + name);
    std::string state = files::Join(files::StateHome(), "morpa");
    files::MakeDirectories(state);
    candidates.push_back(files::Join(state, name));
  }
  for (const std::string& path : candidates) {
    // The first candidate that opens wins, and mode "w" empties what an earlier run left there.
    logFile = std::fopen(path.c_str(), "w");
    if (logFile) {
      logPath = path;
      return;
    }
  }
}

void HGE::System_Log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  System_LogV(format, args);
  va_end(args);
}

void HGE::System_LogV(const char* format, va_list args) {
  Impl& d = *impl_;
  char buffer[2048];
  // Longer messages are cut to 2047 bytes plus the terminating zero; a null format logs an empty
  // line.
  std::vsnprintf(buffer, sizeof buffer, format ? format : "", args);
  if (!d.logOpenTried) d.OpenLog();
  if (d.logFile) {
    std::fprintf(d.logFile, "%s\n", buffer);
    // Flushed line by line, so the file is complete up to the last message even if the process
    // dies.
    std::fflush(d.logFile);
  }
  if (d.logLines.size() < kLogMemoryLimit) d.logLines.emplace_back(buffer);
}

// True means the launcher was started, not that the path was opened.
bool HGE::System_Launch(const char* path) {
  Impl& d = *impl_;
  if (!path || !*path) return false;
  d.launches.emplace_back(path);
  if (d.options.headless) {
    System_Log("Launch (headless, not opened): %s", path);
    return true;
  }
  // Straight to xdg-open with the path as one argument: nothing in it reaches a shell.
  pid_t pid;
  const char* argv[] = {"xdg-open", path, nullptr};
  int rc =
      posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  // posix_spawnp returns the error number itself, so rc, not errno, goes to strerror.
  if (rc != 0) {
    System_Log("Cannot open %s: xdg-open could not be started (%s)", path, std::strerror(rc));
    return false;
  }
  // xdg-open may wait as long as a browser takes to start: the game goes on, and the child is
  // reaped by a later frame once it has ended, so that no zombie stays behind.
  d.launchers.push_back(pid);
  d.ReapLaunchers();
  return true;
}

void HGE::Impl::ReapLaunchers() {
  std::erase_if(launchers, [](pid_t pid) {
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs, which keeps it listed; an error
    // drops the id too, as there is nothing left to wait for.
    pid_t done = waitpid(pid, &status, WNOHANG);
    return done == pid || done < 0;
  });
}

void HGE::System_MessageBox(const char* text, const char* caption, bool error) {
  Impl& d = *impl_;
  std::string entry = std::string(caption ? caption : "") + ": " + (text ? text : "");
  d.messageBoxes.push_back(entry);
  System_Log("Message box: %s", entry.c_str());
  if (!d.options.headless && d.sdlVideo) {
    // SDL returns 0 once the box was shown; on failure the text falls through to stderr.
    if (SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION, caption,
                                 text, d.window) == 0)
      return;
  }
  if (!d.options.headless) std::fprintf(stderr, "%s\n", entry.c_str());
}

bool HGE::System_GetDesktopMode(int* width, int* height) {
  Impl& d = *impl_;
  if (d.options.headless || !d.sdlVideo) {
    // A headless run has no desktop; it behaves as a common large one.
    *width = 1920;
    *height = 1080;
    return true;
  }
  SDL_DisplayMode mode;
  int display = d.window ? SDL_GetWindowDisplayIndex(d.window) : 0;
  if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return false;
  *width = mode.w;
  *height = mode.h;
  return true;
}

std::string HGE::Impl::SnapshotFolder() {
  if (!options.snapshotDir.empty()) return options.snapshotDir;
  if (files::IsWritableDirectory(folder)) return folder;
  return files::Join(files::DataHome(), "Morpa/screenshots");
}

bool HGE::System_Snapshot(const char* filename) {
  Impl& d = *impl_;
  if (!d.initiated) return false;
  std::string dir = d.SnapshotFolder();
  if (!files::MakeDirectories(dir)) {
    System_Log("Cannot make the snapshot folder %s", dir.c_str());
    return false;
  }
  std::string path;
  if (filename && *filename) {
    path = filename[0] == '/' ? std::string(filename) : files::Join(dir, filename);
  } else {
    // Takes the lowest free number, so gaps are filled: with shot001.png and shot003.png present,
    // the next is shot002.png.
    for (int n = 1; n < 100000; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "shot%03d.png", n);
      path = files::Join(dir, name);
      if (!files::Exists(path)) break;
    }
  }
  SDL_Surface* shot = d.renderer.Capture();
  if (!shot) {
    System_Log("Cannot take a snapshot: %s", SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(shot, path.c_str());
  // Freed before rc is examined, so the failure path releases the surface too.
  SDL_FreeSurface(shot);
  if (rc != 0) {
    System_Log("Cannot write the snapshot %s: %s", path.c_str(), IMG_GetError());
    return false;
  }
  d.snapshots.push_back(path);
  System_Log("Snapshot %s", path.c_str());
  return true;
}
