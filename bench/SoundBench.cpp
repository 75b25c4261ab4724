// SPDX-License-Identifier: GPL-3.0-or-later
// Sound on the system device (run with ALSOFT_DRIVERS=null on machines without a sound card):
// how long the fourteen streams take to open, how much of a core the sound thread uses while
// music plays, and what the same music costs turned down to 0. Uses the game folder's sounds when
// they exist, else generated ones (music 60 s, effects 0.5 s).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/hge.h"
#include "sound/SoundManager.h"
#include "tests/sound/OggFixture.h"

namespace {

std::string SoundFolder() {
  static std::string folder = [] {
    std::string game = std::string(MORPA_GAME_DIR) + "/res/sound/";
    if (access((game + "menu.ogg").c_str(), R_OK) == 0 &&
        access((game + "showMsg.ogg").c_str(), R_OK) == 0)
      return game;
    char pattern[] = "/tmp/morpa-sound-bench-XXXXXX";
    std::string made = std::string(mkdtemp(pattern)) + "/";
    oggfixture::WriteSoundTable(made, 60.0, 0.5);
    return made;
  }();
  return folder;
}

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

struct Engine {
  Engine() : hge(hgeCreate(HGE_VERSION)) {
    LaunchOptions o;
    o.headless = true;
    o.logFile = "/tmp/morpa-sound-bench.log";
    hge->System_Configure(o);
    hge->System_Initiate();
  }
  ~Engine() {
    hge->System_Shutdown();
    hge->Release();
  }
  HGE* hge;
};

// All the LoadNext calls of the loading screen, device already open (GameData opens it).
void BM_OpenFourteenStreams(benchmark::State& state) {
  Engine engine;
  std::string folder = SoundFolder();
  for (auto _ : state) {
    SoundManager sound(SoundManager::Options{SoundManager::Device::Default, folder});
    auto start = std::chrono::steady_clock::now();
    while (!sound.Ready()) sound.LoadNext(0.7f, 0.7f);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!sound.Available()) state.SkipWithError("no audio device");
  }
}
BENCHMARK(BM_OpenFourteenStreams)->UseManualTime()->Unit(benchmark::kMillisecond);

// One music stream playing for five seconds; the game's thread only sleeps.
void BM_SoundThreadWhileMusicPlays(benchmark::State& state) {
  Engine engine;
  SoundManager sound(SoundManager::Options{SoundManager::Device::Default, SoundFolder()});
  while (!sound.Ready()) sound.LoadNext(0.7f, 0.7f);
  if (!sound.Available()) {
    state.SkipWithError("no audio device");
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let the initial fill finish
  double feeder = 0, process = 0, wall = 0;
  for (auto _ : state) {
    sound.Play("menu.ogg", false);
    double feederStart = sound.FeederCpuSeconds();
    double processStart = ProcessCpuSeconds();
    auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    feeder += sound.FeederCpuSeconds() - feederStart;
    process += ProcessCpuSeconds() - processStart;
    wall += seconds;
    sound.Stop("menu.ogg", false);
  }
  state.counters["sound_thread_cpu_%"] = 100.0 * feeder / wall;
  state.counters["process_cpu_%"] = 100.0 * process / wall;  // includes OpenAL's mixer
}
BENCHMARK(BM_SoundThreadWhileMusicPlays)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);

// The same music turned down to 0, as a player turns sound off: nothing should be decoded or
// mixed, so the whole process (sound thread, OpenAL's mixer, the sleeping game thread) stays near
// zero. Printed beside the music-playing figure of the benchmark above.
void BM_SoundAtVolumeZero(benchmark::State& state) {
  Engine engine;
  SoundManager sound(SoundManager::Options{SoundManager::Device::Default, SoundFolder()});
  while (!sound.Ready()) sound.LoadNext(0.7f, 0.7f);
  if (!sound.Available()) {
    state.SkipWithError("no audio device");
    return;
  }
  sound.Play("menu.ogg", false);
  sound.SetMusicVolume(0);
  sound.SetEffectVolume(0);
  // The device rests after a second of silence.
  for (int i = 0; i < 300 && !sound.DevicePaused(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  double process = 0, wall = 0;
  long long decoded = 0;
  for (auto _ : state) {
    long long decodedStart = sound.DecodedFrames();
    double processStart = ProcessCpuSeconds();
    auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    process += ProcessCpuSeconds() - processStart;
    decoded += sound.DecodedFrames() - decodedStart;
    wall += seconds;
  }
  state.counters["process_cpu_%"] = 100.0 * process / wall;
  state.counters["frames_decoded"] = static_cast<double>(decoded);
  state.counters["device_paused"] = sound.DevicePaused() ? 1 : 0;
}
BENCHMARK(BM_SoundAtVolumeZero)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);

}  // namespace
