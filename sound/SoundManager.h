// Music and effects, addressed by file name ("menu.ogg", "buy.ogg"): fourteen streams opened one
// per loading step, two volumes, and silence while the game is paused.
#pragma once

#include <string>

class SoundManager {
 public:
  SoundManager();
  ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // Opens one file per call; returns the loading progress (1..14, or 13 at once without a device).
  int LoadNext(float musicVolume, float effectVolume);
  void Play(const std::string& name, bool rewind);
  void Stop(const std::string& name, bool rewind);
  void SetMusicVolume(float v);
  void SetEffectVolume(float v);
  // Once per frame after loading: stops what plays when the pause begins, resumes it after.
  void Update();

  bool ready = false;
  bool available = false;
  int musicCount = 4;
  int soundCount = 14;
  float musicVolume = 0.7f;
  float effectVolume = 0.7f;
};
