// SPDX-License-Identifier: GPL-3.0-or-later
// Time from exec to the first top-level window being mapped on the X display.
//
//   window_map_time PROGRAM [ARGS...]
//
// Listens on the root window of $DISPLAY for MapNotify, starts PROGRAM, prints the seconds from
// just before the exec to the map of its first top-level, non-override-redirect window, then
// waits for PROGRAM to end and exits with its status. Run on a display of its own (xvfb-run -a):
// any other client mapping a window in between would be counted.
#include <X11/Xlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

namespace {

double Now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "window_map_time: no X display\n");
    return 2;
  }
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  std::fflush(nullptr);
  double start = Now();
  pid_t pid = fork();
  if (pid == 0) {
    close(ConnectionNumber(display));
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  if (pid < 0) return 2;

  double mapped = -1;
  while (mapped < 0) {
    XEvent e;
    XNextEvent(display, &e);
    if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect) mapped = Now();
  }
  std::printf("%.4f\n", mapped - start);
  std::fflush(stdout);
  XCloseDisplay(display);

  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return 2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
