#include "sound/SoundManager.h"

#include <algorithm>

// Silent until the audio back end lands: behaves as a machine without an audio device.
SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

int SoundManager::LoadNext(float, float) {
  ready = true;
  available = false;
  return soundCount - 1;
}

void SoundManager::Play(const std::string&, bool) {}
void SoundManager::Stop(const std::string&, bool) {}
void SoundManager::SetMusicVolume(float v) { musicVolume = std::clamp(v, 0.0f, 1.0f); }
void SoundManager::SetEffectVolume(float v) { effectVolume = std::clamp(v, 0.0f, 1.0f); }
void SoundManager::Update() {}
