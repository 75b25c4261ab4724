// SPDX-License-Identifier: GPL-3.0-or-later
// CPU use of a window through our engine: `window_scene_bench moving|idle SECONDS`.
// moving: a full-window background and 190 alpha-blended 40x40 sprites moving at 60 Hz.
// idle: the same picture standing still (nothing moves, as on a quiet menu).
// Prints the process's CPU time over the run as a percentage of one core. Run it under Xvfb with
// SDL_AUDIODRIVER=dummy, beside bare_sdl_scene for the same scene.
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/hge.h"
#include "platform/hgeSprite.h"

namespace {

HGE* hge = nullptr;
hgeSprite* background = nullptr;
hgeSprite* chip = nullptr;
bool moving = true;
double seconds = 10;
double elapsed = 0;
float t = 0;

bool Frame() {
  elapsed += hge->Timer_GetDelta();
  if (moving) t += hge->Timer_GetDelta();
  return elapsed >= seconds;
}

bool Render() {
  hge->Gfx_BeginScene();
  background->Render(0, 0);
  for (int i = 0; i < 190; ++i) {
    float x = 20 + (i % 19) * 40 + std::sin(t * 2 + i) * 10;
    float y = 40 + (i / 19) * 50 + std::cos(t * 2 + i) * 10;
    chip->Render(x, y);
  }
  hge->Gfx_EndScene();
  return false;
}

double CpuSeconds() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) moving = std::strcmp(argv[1], "idle") != 0;
  if (argc > 2) seconds = std::atof(argv[2]);
  hge = hgeCreate(HGE_VERSION);
  hge->System_SetState(HGE_FRAMEFUNC, Frame);
  hge->System_SetState(HGE_RENDERFUNC, Render);
  hge->System_SetState(HGE_TITLE, "window_scene_bench");
  hge->System_SetState(HGE_WINDOWED, true);
  if (!hge->System_Initiate()) {
    std::fprintf(stderr, "%s\n", hge->System_GetErrorMessage());
    return 1;
  }
  std::vector<uint32_t> bg(800 * 600), dot(40 * 40);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) bg[y * 800 + x] = 0xFF000000u | ((x / 4) << 16) | ((y / 3) << 8) | 0x80;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      float d = std::hypot(x - 19.5f, y - 19.5f);
      uint32_t a = d < 18 ? 255 : d < 20 ? static_cast<uint32_t>((20 - d) * 127) : 0;
      dot[y * 40 + x] = (a << 24) | 0xF0A030;
    }
  background = new hgeSprite(hge->Texture_CreateFromPixels(800, 600, bg.data()), 0, 0, 800, 600);
  chip = new hgeSprite(hge->Texture_CreateFromPixels(40, 40, dot.data()), 0, 0, 40, 40);
  auto start = std::chrono::steady_clock::now();
  double cpu0 = CpuSeconds();
  hge->System_Start();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double cpu = CpuSeconds() - cpu0;
  std::printf("%s: %.1f%% of one core over %.1f s (%d fps)\n", moving ? "moving" : "idle", 100 * cpu / wall, wall,
              hge->Timer_GetFPS());
  delete chip;
  delete background;
  hge->System_Shutdown();
  hge->Release();
  return 0;
}
