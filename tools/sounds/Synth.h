// SPDX-License-Identifier: GPL-3.0-or-later
// Turning a score into samples: the instruments, the reverb, and the loudness every sound of the
// game is brought to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sounds/Score.h"

namespace sounds {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

// One loudness for the whole game, in LUFS (see IntegratedLoudness): a desktop game's, music
// and effects level with each other. True peaks stay under kTruePeakCeiling before encoding;
// the encoder's ripple adds up to about half a dB, and the files stay under -1 dBTP.
constexpr double kMusicLoudness = -15.0;
constexpr double kEffectLoudness = -15.0;
constexpr double kTruePeakCeiling = -2.0;  // dBTP

struct Audio {
  std::vector<float> samples;  // interleaved stereo
  size_t Frames() const { return samples.size() / kChannels; }
};

// Small, fixed generator: the same seed gives the same sound on every machine and run.
class Rng {
 public:
  explicit Rng(uint64_t seed);
  uint32_t Next();
  double Uniform();                              // [0, 1)
  double Signed() { return 2 * Uniform() - 1; }  // [-1, 1)

 private:
  uint64_t state;
};

// The score's samples before normalising. Music is exactly one loop long and periodic: every
// note's tail and the reverb's are folded back onto the start, so the end runs into the start.
Audio Render(const Score& score);

double Peak(const Audio& audio);

// Brings the audio to the target loudness with its true peaks under kTruePeakCeiling: a limiter
// that looks 1.5 ms ahead turns the rare loud peaks down (round a loop's end into its start).
// Returns the deepest reduction in dB (0: none).
double Master(Audio* audio, double targetLufs, bool loop, double ceilingDb = kTruePeakCeiling);

}  // namespace sounds
