// SPDX-License-Identifier: GPL-3.0-or-later
// Music and effects, addressed by file name ("menu.ogg", "buy.ogg"): fourteen streams opened one
// per loading step, two volumes, and silence while the game is paused.
//
// Each file is its own stream, decoded a little at a time on the sound module's thread, so music
// goes on smoothly however long a frame takes. That thread sleeps until a buffer has played out;
// when nothing has been heard for a second (everything stopped, or the volumes at 0) the device
// is paused too, so a silent game costs no CPU for sound. Without an audio device (none found, or
// MORPA_NO_AUDIO=1 in the environment) loading still completes and every call is silent.
// Only one manager with a device may exist at a time (OpenAL has one current context).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class HGE;

class SoundManager {
 public:
  enum class Device {
    Default,   // the system's default output (ALSOFT_DRIVERS=null gives a silent one)
    None,      // behave as a machine without sound
    Loopback,  // mixed only when Render is called: tests hear exactly what would play
  };
  struct Options {
    Device device = Device::Default;
    std::string folder;  // where the files are; empty: the game folder's "res/sound/"
  };

  SoundManager();
  explicit SoundManager(const Options& options);
  ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // Opens one file per call; returns the loading progress (1..14, then 14 again when all are
  // done; 13 at once without a device).
  int LoadNext(float musicVolume, float effectVolume);
  // With rewind the sound starts from its beginning even while it plays; without, a sound that
  // plays goes on and a stopped one continues where it stopped.
  void Play(const std::string& name, bool rewind);
  // Stops the sound; with rewind its next Play starts from the beginning.
  void Stop(const std::string& name, bool rewind);
  // Volumes are clamped to 0..1; music is the first musicCount entries, effects the rest.
  void SetMusicVolume(float v);
  void SetEffectVolume(float v);
  // Once per frame after loading: stops what plays when the pause begins, resumes exactly that
  // after it. Also writes the sound thread's problems to the log.
  void Update(bool paused);

  // --- inspection (tests, benchmarks, diagnostics) ----------------------------------------------
  bool HasStream(const std::string& name) const;
  bool IsPlaying(const std::string& name) const;
  // Seconds from the start of the file to what is heard now; -1 without a stream.
  double Position(const std::string& name) const;
  // The gain the stream plays at; -1 without a stream.
  float StreamVolume(const std::string& name) const;
  // Returns once the sound thread has topped up every stream after this call.
  void Sync();
  // Loopback device only: mixes frames of interleaved stereo floats into out at OutputRate().
  bool Render(float* out, int frames);
  int OutputRate() const;
  // CPU time the sound thread has used so far, in seconds.
  double FeederCpuSeconds() const;
  // Frames all streams have decoded so far.
  long long DecodedFrames() const;
  // The system device has been paused because nothing was heard for a while (its mixer rests).
  bool DevicePaused() const;
  // Seconds of output the device has mixed so far; -1 where OpenAL cannot tell.
  double MixedSeconds() const;

  // Every file has been asked for; and whether a device plays them.
  bool Ready() const { return ready; }
  bool Available() const { return available; }
  float MusicVolume() const { return musicVolume; }
  float EffectVolume() const { return effectVolume; }
  // The sounds by file name: the music first, then the effects.
  const std::vector<std::string>& Names() const { return names; }
  int MusicCount() const { return musicCount; }
  int SoundCount() const { return soundCount; }

 private:
  struct Backend;
  int Index(const std::string& name) const;
  void Log(const std::string& line);
  void LogThreadProblems();

  bool ready = false;
  bool available = false;
  int musicCount = 4;
  int soundCount = 14;
  float musicVolume = 0.7f;
  float effectVolume = 0.7f;
  std::vector<std::string> names;
  std::vector<bool> wasPlaying;
  int nextIndex = 0;
  std::string folder;
  std::unique_ptr<Backend> backend;  // null without a device
  bool running = true;
};
