// SPDX-License-Identifier: GPL-3.0-or-later
// The game started in a window on a virtual X display, whose OpenGL is Mesa's software one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/Image.h"
#include "support/TestSupport.h"

using testing_support::PixelAt;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

bool HaveXvfb() {
  return std::system("command -v Xvfb >/dev/null 2>&1") == 0;
}

struct WindowRun {
  int status = -1;
  int openglMappings = -1;  // lines of OpenGL libraries in the game's memory map, mid-run
  int children = -1;        // processes of the game's own still there, mid-run
  std::string log, output;
};

// Runs the game for three seconds in a window on an X server of its own (which picks a free
// display itself, so runs beside other servers never collide). Once the game has logged its
// renderer, it looks at what the game has mapped and which children it has left.
// `more`: further variables for the game; `script`: what it plays.
WindowRun RunInWindow(const TempDir& dir, const std::string& renderer, const std::string& more = "",
                      const std::string& script = "at 1.6 snapshot splash.png\nat 3 quit\n") {
  WriteFile(dir / "script.txt", script);
  // env's own options first, then the variables.
  std::string env = "-u SDL_RENDER_DRIVER";
  env += renderer.empty() ? " -u MORPA_RENDERER" : " MORPA_RENDERER=" + renderer;
  if (!more.empty()) env += " " + more;
  // Mesa keeps what it allocates to the end of the process: in a sanitizer build the game that
  // draws with OpenGL would end on leaks of Mesa's own.
  if (renderer == "opengl" || renderer == "accelerated" || more.find("opengl") != std::string::npos)
    env += " ASAN_OPTIONS=detect_leaks=0";
  // D-Bus, which SDL's video opens, keeps a buffer to the end too; not the game's leak either.
  WriteFile(dir / "lsan.txt", "leak:libdbus\n");
  env += " LSAN_OPTIONS=suppressions=" + (dir / "lsan.txt");
  env += " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null";
  std::string game = std::string(MORPA_EXE) + " --windowed --seed 1 --data " + MORPA_GAME_DIR +
                     " --script " + (dir / "script.txt") + " --save-dir " + (dir / "save") +
                     " --snapshot-dir " + (dir / "shots") + " --log " + (dir / "log.txt");
  WriteFile(dir / "run.sh",
            "d=" + dir.path() +
                "\n"
                "Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>\"$d/display\" "
                "2>\"$d/xvfb.txt\" &\n"
                "x=$!\n"
                "i=0; while [ ! -s \"$d/display\" ] && [ $i -lt 400 ]; do sleep 0.05; "
                "i=$((i+1)); done\n"
                "export DISPLAY=:$(head -n 1 \"$d/display\")\n"
                "env " +
                env + " " + game +
                " 2>\"$d/err.txt\" & pid=$!\n"
                "i=0; while ! grep -q Window \"$d/log.txt\" 2>/dev/null && [ $i -lt 400 ]; do "
                "sleep 0.05; i=$((i+1)); done\n"
                "grep -c -E 'libGL|libEGL|libLLVM|_dri[.]so|gallium' /proc/$pid/maps\n"
                "cat /proc/$pid/task/*/children | wc -w\n"
                "wait $pid; echo $?\n"
                "kill $x; wait $x 2>/dev/null\n");
  WindowRun run;
  FILE* pipe = popen(("sh " + (dir / "run.sh") + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  pclose(pipe);
  std::istringstream lines(run.output);
  lines >> run.openglMappings >> run.children >> run.status;
  run.log = ReadFile(dir / "log.txt");
  run.output += ReadFile(dir / "err.txt") + ReadFile(dir / "xvfb.txt");
  return run;
}

TEST(WindowStart, TheRendererFollowsWhatOpenGLIsAndOpenGLStaysOutUnlessUsed) {
  if (!HaveXvfb()) GTEST_SKIP() << "no Xvfb here";
  struct Case {
    const char* renderer;  // MORPA_RENDERER, empty for the probe's choice
    const char* logged;
    bool opengl;
  };
  // Xvfb's OpenGL is software: the probe picks SDL's software renderer, and only a renderer
  // forced to OpenGL brings its libraries in (the window is made again for it).
  const Case cases[] = {{"", "renderer software", false},
                        {"software", "renderer software", false},
                        {"opengl", "renderer opengl", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("MORPA_RENDERER=") + c.renderer);
    TempDir dir;
    WindowRun run = RunInWindow(dir, c.renderer);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.log.find(std::string("Window 800x600, ") + c.logged), std::string::npos)
        << run.log;
    if (c.opengl) {
      EXPECT_GT(run.openglMappings, 0) << run.output;
    } else {
      EXPECT_EQ(run.openglMappings, 0) << run.output;
    }
    // The probe's child is gone (reaped, no zombie) long before the splash is up.
    EXPECT_EQ(run.children, 0) << run.output;
    // The first splash is drawn: the window draws whatever made its renderer.
    uint32_t centre = PixelAt(dir / "shots/splash.png", 400, 300);
    EXPECT_NE(centre & 0xFFFFFF, 0u) << "the splash is black";
  }
}

// No GPU here: Xvfb's OpenGL is Mesa's llvmpipe. Forced onto it, the accelerated renderer (the
// one a GPU gets: a canvas texture, quads, no boxes painted) must still draw the frames the
// software renderer draws. The main menu at rest, pointer off the buttons, drawn both ways.
TEST(WindowStart, TheAcceleratedRendererDrawsTheMenuAsTheSoftwareRendererDoes) {
  if (!HaveXvfb()) GTEST_SKIP() << "no Xvfb here";
  const std::string script = "at 7.5 move 790 590\nat 8.5 snapshot menu.png\nat 9 quit\n";
  struct Way {
    const char *renderer, *more, *logged;
  } ways[] = {{"software", "", "renderer software"},
              {"", "SDL_RENDER_DRIVER=opengl", "renderer opengl"},
              {"accelerated", "", "renderer opengl"}};
  std::vector<uint32_t> software;
  for (const Way& way : ways) {
    SCOPED_TRACE(std::string(way.renderer) + " " + way.more);
    TempDir dir;
    WindowRun run = RunInWindow(dir, way.renderer, way.more, script);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.log.find(std::string("Window 800x600, ") + way.logged), std::string::npos)
        << run.log;
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    ASSERT_TRUE(image::Load(dir / "shots/menu.png", w, h, px)) << run.log;
    ASSERT_EQ(w * h, 800 * 600);
    if (software.empty()) {
      software = px;
      continue;
    }
    // OpenGL rounds its blending and filtering its own way: a few levels off here and there.
    int worst = 0;
    size_t off = 0;
    for (size_t i = 0; i < px.size(); ++i) {
      int d = 0;
      for (int shift : {0, 8, 16})
        d = std::max(d, std::abs(static_cast<int>((px[i] >> shift) & 0xFF) -
                                 static_cast<int>((software[i] >> shift) & 0xFF)));
      worst = std::max(worst, d);
      if (d > 2) ++off;
    }
    EXPECT_LE(worst, 8);
    EXPECT_LT(off, px.size() / 100) << off << " pixels more than 2 levels off";
  }
}

}  // namespace
