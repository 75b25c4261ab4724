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

// One loudness for the whole game: the music sits a little under the effects, so an effect
// is heard over the music at equal volume settings; nothing comes near full scale.
constexpr double kMusicLoudness = -20.0;   // dB, see Loudness
constexpr double kEffectLoudness = -18.0;  // dB
constexpr double kCeiling = 0.84;          // about -1.5 dBFS, head room for the encoder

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

// Gated mean square over 50 ms windows (those within 20 dB of the loudest), in dB of full
// scale, after a filter that weighs bass less and presence more, as the ear does: the level a
// listener hears while the sound plays, not diluted by its quiet tail.
double Loudness(const float* interleaved, size_t frames);
double Peak(const Audio& audio);

// Brings the audio to target dB of Loudness without peaks above kCeiling; peaks that would
// pass it are rounded off softly. Returns the largest reduction of a peak in dB (0: none).
double Normalise(Audio* audio, double targetDb);

}  // namespace sounds
