// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for window_scene_bench: the same scene drawn by a bare SDL program with one
// SDL_RenderCopy per sprite behind a 60 Hz sleep limiter, on the same renderer choice.
// `bare_sdl_scene SECONDS` prints its CPU use as a percentage of one core.
// `bare_sdl_scene --replay DIR SECONDS [FIRST]` draws instead, every frame whole, the copies of a
// frame of the game written by MORPA_DRAW_DUMP=DIR (each picture part as it was drawn, at the
// same size and place, with the same colour and blend mode); FIRST: only the first so many.
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

static double CpuSeconds() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec +
         u.ru_stime.tv_usec / 1e6;
}

namespace {

// Draws a frame with `draw` (given the seconds since the start) and presents it, 60 times a
// second, for `seconds`; answers the CPU used meanwhile as a percentage of one core.
double RunFrames(SDL_Renderer* r, double seconds, const std::function<void(double)>& draw) {
  auto start = std::chrono::steady_clock::now();
  auto since = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  double cpu0 = CpuSeconds(), next = 0;
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    double now = since();
    if (now >= seconds) break;
    draw(now);
    SDL_RenderPresent(r);
    next += 1.0 / 60;
    double wait = next - since();
    if (wait > 0) {
      timespec ts = {0, static_cast<long>(wait * 1e9)};
      nanosleep(&ts, nullptr);
    }
  }
  return 100 * (CpuSeconds() - cpu0) / since();
}

struct Copy {
  SDL_Texture* texture;
  SDL_FRect dst;
  double angle;
  int flip;
  uint32_t colour;
  SDL_BlendMode mode;
};

// The frame's copies, their pictures made into textures; empty when the folder cannot be read.
std::vector<Copy> LoadDraws(SDL_Renderer* r, const std::string& dir, size_t most) {
  std::ifstream list(dir + "/draws.txt");
  std::vector<SDL_Texture*> pictures;
  std::vector<Copy> copies;
  std::string line;
  while (std::getline(list, line) && copies.size() < most) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    size_t picture;
    int sw, sh, mode;
    Copy c{};
    std::string colour;
    in >> picture >> sw >> sh >> c.dst.x >> c.dst.y >> c.dst.w >> c.dst.h >> c.angle >> c.flip >>
        colour >> mode;
    if (!in) return {};
    c.colour = static_cast<uint32_t>(std::stoul(colour, nullptr, 16));
    c.mode = static_cast<SDL_BlendMode>(mode);
    while (pictures.size() <= picture) {
      std::string file = dir + "/picture" + std::to_string(pictures.size()) + ".bmp";
      SDL_Surface* s = SDL_LoadBMP(file.c_str());
      pictures.push_back(s ? SDL_CreateTextureFromSurface(r, s) : nullptr);
      if (s) SDL_FreeSurface(s);
    }
    c.texture = pictures[picture];
    if (c.texture) copies.push_back(c);
  }
  return copies;
}

// Draws the game's frame whole, 60 times a second, for `seconds`; its CPU as the scene's.
int Replay(SDL_Renderer* r, const std::string& dir, double seconds, size_t most) {
  std::vector<Copy> copies = LoadDraws(r, dir, most);
  if (copies.empty()) {
    std::fprintf(stderr, "no draws in %s/draws.txt\n", dir.c_str());
    return 1;
  }
  double cpu = RunFrames(r, seconds, [&](double) {
    for (const Copy& c : copies) {
      SDL_SetTextureColorMod(c.texture, (c.colour >> 16) & 0xFF, (c.colour >> 8) & 0xFF,
                             c.colour & 0xFF);
      SDL_SetTextureAlphaMod(c.texture, c.colour >> 24);
      SDL_SetTextureBlendMode(c.texture, c.mode);
      if (c.angle == 0 && c.flip == 0)
        SDL_RenderCopyF(r, c.texture, nullptr, &c.dst);
      else
        SDL_RenderCopyExF(r, c.texture, nullptr, &c.dst, c.angle, nullptr,
                          static_cast<SDL_RendererFlip>(c.flip));
    }
  });
  std::printf("bare SDL, %zu copies a frame: %.2f%% of one core over %.0f s\n", copies.size(), cpu,
              seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool replay = argc > 2 && std::string(argv[1]) == "--replay";
  double seconds = argc > (replay ? 3 : 1) ? std::atof(argv[replay ? 3 : 1]) : 10;
  if (!std::getenv("SDL_RENDER_DRIVER")) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, 0);
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0);
  if (replay) {
    size_t most = argc > 4 ? static_cast<size_t>(std::atol(argv[4])) : SIZE_MAX;
    int status = Replay(r, argv[2], seconds, most);
    SDL_Quit();
    return status;
  }
  std::vector<uint32_t> bg(800 * 600), dot(40 * 40);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      bg[y * 800 + x] = 0xFF000000u | ((x / 4) << 16) | ((y / 3) << 8) | 0x80;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      float d = std::hypot(x - 19.5f, y - 19.5f);
      uint32_t a = d < 18 ? 255 : d < 20 ? static_cast<uint32_t>((20 - d) * 127) : 0;
      dot[y * 40 + x] = (a << 24) | 0xF0A030;
    }
  SDL_Surface* sb = SDL_CreateRGBSurfaceWithFormatFrom(bg.data(), 800, 600, 32, 800 * 4,
                                                       SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* sd =
      SDL_CreateRGBSurfaceWithFormatFrom(dot.data(), 40, 40, 32, 40 * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* tb = SDL_CreateTextureFromSurface(r, sb);
  SDL_Texture* td = SDL_CreateTextureFromSurface(r, sd);
  SDL_SetTextureBlendMode(td, SDL_BLENDMODE_BLEND);
  double cpu = RunFrames(r, seconds, [&](double t) {
    SDL_RenderCopy(r, tb, nullptr, nullptr);
    for (int i = 0; i < 190; ++i) {
      SDL_FRect d = {20 + (i % 19) * 40 + std::sin(static_cast<float>(t) * 2 + i) * 10.0f,
                     40 + (i / 19) * 50 + std::cos(static_cast<float>(t) * 2 + i) * 10.0f, 40, 40};
      SDL_RenderCopyF(r, td, nullptr, &d);
    }
  });
  std::printf("bare SDL: %.1f%% of one core over %.0f s\n", cpu, seconds);
  SDL_Quit();
  return 0;
}
