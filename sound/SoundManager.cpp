// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/SoundManager.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <mutex>
#include <thread>

#include "platform/Files.h"
#include "platform/Log.h"
#include "sound/SoundStream.h"

namespace {

// The order matters: a name's position is its stream's index, and the first musicCount entries are
// the music, which repeats and follows the music volume.
const char* const kNames[] = {
    "menu.ogg",       "sand.ogg",       "snow.ogg",        "grass.ogg",   "gameWin.ogg",
    "gameOver.ogg",   "deleteFire.ogg", "deleteLight.ogg", "setFire.ogg", "setLight.ogg",
    "deleteChip.ogg", "newChip.ogg",    "buy.ogg",         "showMsg.ogg",
};

// Every file of the game is 44.1 kHz; the tests' loopback device mixes at the same rate.
constexpr int kMixRate = 44100;
constexpr int kLoopbackRate = kMixRate;
// Silence this long pauses the system device (its mixer thread ends until something plays), so
// a run of effects a moment apart keeps it running.
constexpr double kPauseAfterSilence = 1.0;
// Earliest the sound thread looks again at a stream that is due: a source that reports the same
// offset twice (a device busy elsewhere) must not make it spin.
constexpr double kShortestWait = 0.005;

float Clamp(float v) {
  if (!(v >= 0.0f)) return 0.0f;  // NaN too
  return std::min(v, 1.0f);
}

// Names the calling thread for the scope's life, so that threads it starts take that name.
class ThreadName {
 public:
  explicit ThreadName(const char* name) {
    if (pthread_getname_np(pthread_self(), old, sizeof old) == 0)
      pthread_setname_np(pthread_self(), name);
    else
      old[0] = '\0';
  }
  ~ThreadName() {
    if (old[0]) pthread_setname_np(pthread_self(), old);
  }
  ThreadName(const ThreadName&) = delete;
  ThreadName& operator=(const ThreadName&) = delete;

 private:
  char old[16] = {};
};

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool AudioDisabledByEnvironment() {
  const char* value = std::getenv("MORPA_NO_AUDIO");
  // Unset, empty and "0" leave sound on; any other value, even "no", turns it off.
  return value && value[0] && std::string(value) != "0";
}

}  // namespace

// The device, its context, the streams and the thread that feeds them.
struct SoundManager::Backend {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;
  LPALCDEVICEPAUSESOFT pauseDevice = nullptr;  // system device only
  LPALCDEVICERESUMESOFT resumeDevice = nullptr;
  LPALCGETINTEGER64VSOFT deviceClock = nullptr;
  int outputRate = 0;

  std::vector<std::unique_ptr<SoundStream>> streams;  // by table entry; null: no stream

  std::mutex mutex;  // guards everything below and changes to the size of streams
  std::condition_variable wake;
  std::condition_variable passDone;
  bool quit = false;
  bool kicked = false;
  unsigned long long passes = 0;
  unsigned long long wanted = 0;  // Sync waits until passes reaches this
  std::vector<std::string> problems;
  std::atomic<bool> devicePaused{false};  // written by the sound thread only
  double silentSince = -1;                // when the last sound fell silent; -1 while one is heard
  std::thread feeder;

  // The thread goes first because it uses the streams, then the streams, the context and the
  // device, each needing the next one. This also cleans up after an Open that failed halfway, when
  // no thread is running yet.
  ~Backend() {
    if (feeder.joinable()) {
      {
        // Set under the lock so that the feeder cannot test quit, miss the change and then sleep
        // through the notify.
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
      }
      wake.notify_all();
      feeder.join();
    }
    streams.clear();  // sources and buffers go while their context is still current
    if (context) {
      if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  bool Open(Device kind, std::string* error) {
    if (kind == Device::Loopback) {
      if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        *error = "OpenAL has no loopback device";
        return false;
      }
      auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
          alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
      device = openLoopback ? openLoopback(nullptr) : nullptr;
      if (!device) {
        *error = "the loopback device cannot be opened";
        return false;
      }
      render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
          alcGetProcAddress(device, "alcRenderSamplesSOFT"));
      ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                             ALC_STEREO_SOFT,
                             ALC_FORMAT_TYPE_SOFT,
                             ALC_FLOAT_SOFT,
                             ALC_FREQUENCY,
                             kLoopbackRate,
                             ALC_HRTF_SOFT,
                             ALC_FALSE,
                             0};
      context = alcCreateContext(device, attributes);
      outputRate = kLoopbackRate;
    } else {
      // OpenAL starts its mixer thread here and again on every resume; it takes its name from
      // the thread that starts it.
      ThreadName name("openal");
      device = alcOpenDevice(nullptr);
      if (!device) {
        *error = "no audio device";
        return false;
      }
      // Mixing at the files' own rate spares the resampler. The output limiter costs about half
      // of the mixer's time (a logarithm and an exponential per sample) and only acts above full
      // scale, which neither the music nor an effect reaches on its own. No effect sends: the
      // game has no reverb or echo, and each of OpenAL's 256 voices would keep buffers for them.
      ALCint attributes[] = {ALC_FREQUENCY,
                             kMixRate,
                             ALC_OUTPUT_LIMITER_SOFT,
                             ALC_FALSE,
                             ALC_MAX_AUXILIARY_SENDS,
                             0,
                             0};
      context = alcCreateContext(device, attributes);
      ALCint rate = 0;
      alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
      outputRate = rate;
      if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
        pauseDevice =
            reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
        resumeDevice = reinterpret_cast<LPALCDEVICERESUMESOFT>(
            alcGetProcAddress(device, "alcDeviceResumeSOFT"));
      }
    }
    if (alcIsExtensionPresent(device, "ALC_SOFT_device_clock"))
      deviceClock = reinterpret_cast<LPALCGETINTEGER64VSOFT>(
          alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    if (!context || !alcMakeContextCurrent(context)) {
      *error = "the audio device gives no context";
      return false;
    }
    feeder = std::thread([this] { FeedLoop(); });
    pthread_setname_np(feeder.native_handle(), "sound-feeder");
    return true;
  }

  void Kick() {
    {
      // The flag changes under the lock, so the feeder either sees it before it sleeps or is
      // already waiting and gets the notify.
      std::lock_guard<std::mutex> lock(mutex);
      kicked = true;
    }
    wake.notify_all();
  }

  void Add(size_t index, std::unique_ptr<SoundStream> stream) {
    std::lock_guard<std::mutex> lock(mutex);
    // Growing may leave null entries for files that could not be opened; readers of the table
    // check for them.
    if (streams.size() <= index) streams.resize(index + 1);
    streams[index] = std::move(stream);
    kicked = true;  // fill its buffers now, so its first Play starts at once
    wake.notify_all();
  }

  // Sleeps until a stream's oldest buffer has played out (it wakes about once per buffer of a
  // playing stream and never while nothing plays) or until the game asks for something.
  void FeedLoop() {
    std::unique_lock<std::mutex> lock(mutex);
    while (!quit) {
      kicked = false;
      std::vector<SoundStream*> snapshot;
      for (auto& s : streams)
        if (s) snapshot.push_back(s.get());
      lock.unlock();
      double wait = std::numeric_limits<double>::infinity();
      bool audible = false;
      std::vector<std::string> found;
      for (SoundStream* s : snapshot) {
        std::string problem;
        SoundStream::FeedResult r = s->Feed(&problem);
        wait = std::min(wait, r.nextFeed);
        audible = audible || r.audible;
        if (!problem.empty()) found.push_back(problem);
      }
      wait = std::min(wait, UpdateDevice(audible));
      lock.lock();
      problems.insert(problems.end(), found.begin(), found.end());
      ++passes;
      passDone.notify_all();
      auto due = [this] { return quit || kicked || passes < wanted; };
      if (due()) continue;
      if (std::isinf(wait))
        wake.wait(lock, due);
      else
        wake.wait_for(lock, std::chrono::duration<double>(std::max(wait, kShortestWait)), due);
    }
  }

  // Sound thread: pauses the device once nothing has been heard for a while, resumes it as soon
  // as something is. Returns the seconds until it wants to look again.
  double UpdateDevice(bool audible) {
    if (!pauseDevice || !resumeDevice) return std::numeric_limits<double>::infinity();
    if (audible) {
      silentSince = -1;
      if (devicePaused) {
        ThreadName name("openal");
        resumeDevice(device);
        devicePaused = false;
      }
      return std::numeric_limits<double>::infinity();
    }
    if (devicePaused) return std::numeric_limits<double>::infinity();
    double now = SteadySeconds();
    if (silentSince < 0) silentSince = now;
    double left = silentSince + kPauseAfterSilence - now;
    if (left > 0) return left;
    pauseDevice(device);
    devicePaused = true;
    return std::numeric_limits<double>::infinity();
  }

  void Sync() {
    std::unique_lock<std::mutex> lock(mutex);
    // The pass running now may have missed the latest change; the one after cannot.
    unsigned long long target = passes + 2;
    // If passes is 5, the running pass ends as 6 and may have begun too early; pass 7 begins after
    // this call, so the target is 7. The larger value is kept so that a second caller cannot lower
    // the goal of the first.
    wanted = std::max(wanted, target);
    wake.notify_all();
    // The wait releases the mutex, which the feeder needs to count its passes.
    passDone.wait(lock, [&] { return quit || passes >= target; });
  }

  SoundStream* Stream(int index) {
    std::lock_guard<std::mutex> lock(mutex);
    return index >= 0 && static_cast<size_t>(index) < streams.size()
               ? streams[static_cast<size_t>(index)].get()
               : nullptr;
  }
};

SoundManager::SoundManager()
    : SoundManager(Options{AudioDisabledByEnvironment() ? Device::None : Device::Default, ""}) {}

SoundManager::SoundManager(const Options& options)
    : names(std::begin(kNames), std::end(kNames)),
      wasPlaying(std::size(kNames), false),
      folder(options.folder) {
  soundCount = static_cast<int>(names.size());
  if (options.device == Device::None) {
    Log("Sound is off (no audio device asked for)");
    return;
  }
  backend = std::make_unique<Backend>();
  std::string error;
  // A device that fails to open leaves the manager just as Device::None does: no backend, and
  // loading that still completes.
  if (!backend->Open(options.device, &error)) {
    Log("Sound is off: " + error);
    backend.reset();
  }
}

SoundManager::~SoundManager() {
  backend.reset();
}

void SoundManager::Log(const std::string& line) {
  LogLine(line);
}

// The feeder only collects its messages; they are written here, on the caller's thread. The swap
// keeps the lock short, so logging does not hold up the feeder.
void SoundManager::LogThreadProblems() {
  if (!backend) return;
  std::vector<std::string> problems;
  {
    std::lock_guard<std::mutex> lock(backend->mutex);
    problems.swap(backend->problems);
  }
  for (const std::string& p : problems) Log("Sound: " + p);
}

int SoundManager::Index(const std::string& name) const {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

int SoundManager::LoadNext(float mv, float ev) {
  if (!backend) {
    ready = true;
    available = false;
    nextIndex = soundCount - 1;
    return nextIndex;
  }
  LogThreadProblems();
  if (nextIndex >= soundCount) {
    available = true;
    ready = true;
    return nextIndex;
  }
  if (folder.empty()) folder = files::GameFolder() + "res/sound/";
  const std::string& name = names[static_cast<size_t>(nextIndex)];
  std::string error;
  std::unique_ptr<SoundStream> stream = SoundStream::Open(folder + name, &error);
  if (stream) {
    if (nextIndex < musicCount) {
      stream->SetRepeat(true);  // first: a repeating stream keeps its place at volume 0
      stream->SetVolume(mv);
    } else {
      stream->SetVolume(ev);
    }
    backend->Add(static_cast<size_t>(nextIndex), std::move(stream));
  } else {
    Log("Sound " + folder + name + " cannot be played: " + error);
  }
  return ++nextIndex;
}

void SoundManager::Play(const std::string& name, bool rewind) {
  // available turns true only in LoadNext and only with a backend, so past this test backend needs
  // no check of its own.
  if (!available) return;
  SoundStream* s = backend->Stream(Index(name));
  // An unknown name gets index -1, for which Stream gives null, the same as a file that did not
  // open.
  if (!s) return;
  if (rewind) {
    s->Stop();
    s->Reset();
  }
  s->Play();
  // With nothing playing the feeder sleeps without a time limit, so it has to be woken to keep the
  // new sound supplied.
  backend->Kick();
}

void SoundManager::Stop(const std::string& name, bool rewind) {
  if (!available) return;
  SoundStream* s = backend->Stream(Index(name));
  if (!s) return;
  if (rewind) s->Reset();
  s->Stop();
  backend->Kick();
}

void SoundManager::SetMusicVolume(float v) {
  musicVolume = Clamp(v);
  if (!available) return;
  for (int i = 0; i < musicCount; ++i)
    if (SoundStream* s = backend->Stream(i)) s->SetVolume(musicVolume);
  backend->Kick();  // what was turned up wants data; what was turned down may let the device rest
}

void SoundManager::SetEffectVolume(float v) {
  effectVolume = Clamp(v);
  if (!available) return;
  for (int i = musicCount; i < soundCount; ++i)
    if (SoundStream* s = backend->Stream(i)) s->SetVolume(effectVolume);
  backend->Kick();
}

void SoundManager::Update(bool paused) {
  LogThreadProblems();
  if (!available) return;
  // running remembers the last state, so the streams are touched only in the frame where the pause
  // begins or ends.
  if (paused && running) {
    for (int i = 0; i < soundCount; ++i) {
      SoundStream* s = backend->Stream(i);
      // Noted before the stop, which would otherwise hide which sounds to resume.
      wasPlaying[static_cast<size_t>(i)] = s && s->IsPlaying();
      if (wasPlaying[static_cast<size_t>(i)]) s->Stop();
    }
    running = false;
  } else if (!paused && !running) {
    for (int i = 0; i < soundCount; ++i) {
      if (!wasPlaying[static_cast<size_t>(i)]) continue;
      if (SoundStream* s = backend->Stream(i)) s->Play();
      // Forgotten once resumed; the next pause notes the state afresh.
      wasPlaying[static_cast<size_t>(i)] = false;
    }
    running = true;
    backend->Kick();
  }
}

bool SoundManager::HasStream(const std::string& name) const {
  return backend && backend->Stream(Index(name));
}

bool SoundManager::IsPlaying(const std::string& name) const {
  SoundStream* s = backend ? backend->Stream(Index(name)) : nullptr;
  return s && s->IsPlaying();
}

double SoundManager::Position(const std::string& name) const {
  SoundStream* s = backend ? backend->Stream(Index(name)) : nullptr;
  return s ? s->Position() : -1.0;
}

float SoundManager::StreamVolume(const std::string& name) const {
  SoundStream* s = backend ? backend->Stream(Index(name)) : nullptr;
  return s ? s->Volume() : -1.0f;
}

void SoundManager::Sync() {
  if (backend) backend->Sync();
}

bool SoundManager::Render(float* out, int frames) {
  // The render function is looked up only for the loopback device, so with any other device this
  // returns false.
  if (!backend || !backend->render || frames < 0) return false;
  backend->render(backend->device, out, frames);
  return true;
}

int SoundManager::OutputRate() const {
  return backend ? backend->outputRate : 0;
}

// Reads the CPU clock of the feeder thread alone; 0 without a thread or when the clock cannot be
// read.
double SoundManager::FeederCpuSeconds() const {
  if (!backend || !backend->feeder.joinable()) return 0;
  clockid_t clock;
  if (pthread_getcpuclockid(backend->feeder.native_handle(), &clock) != 0) return 0;
  timespec ts{};
  if (clock_gettime(clock, &ts) != 0) return 0;
  // 2 seconds and 500000000 nanoseconds give 2.5.
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

long long SoundManager::DecodedFrames() const {
  if (!backend) return 0;
  long long total = 0;
  for (int i = 0; i < soundCount; ++i)
    if (SoundStream* s = backend->Stream(i)) total += s->DecodedFrames();
  return total;
}

bool SoundManager::DevicePaused() const {
  return backend && backend->devicePaused.load();
}

double SoundManager::MixedSeconds() const {
  if (!backend || !backend->deviceClock) return -1;
  ALCint64SOFT nanoseconds = 0;
  backend->deviceClock(backend->device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
  return static_cast<double>(nanoseconds) * 1e-9;
}
