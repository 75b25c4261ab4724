// SPDX-License-Identifier: GPL-3.0-or-later
// What a mastering engineer reads off a finished sound: integrated loudness (K-weighted and
// gated, in LUFS), true peak (the wave between the samples, found at four times the rate),
// the spectrum in octaves, the loop's join, and how the two channels agree. The generator
// masters with these and the sound checks hold every file of the game to them.
#pragma once

#include <complex>
#include <cstddef>
#include <string>
#include <vector>

namespace sounds {

// In place, radix 2: the size must be a power of two.
void Fft(std::vector<std::complex<double>>& a);

// Integrated loudness of interleaved stereo in LUFS: K-weighting, 400 ms blocks overlapping by
// three quarters, an absolute gate at -70 LUFS and a relative one 10 LU under the blocks above
// it. A sound shorter than a block is one block. -200 for silence.
double IntegratedLoudness(const float* interleaved, size_t frames, int rate);

// Largest magnitude of the wave reconstructed at four times the rate, in dBTP (dB of full
// scale): above the largest sample wherever the wave peaks between two of them.
double TruePeakDb(const float* interleaved, size_t frames);
// The same per frame: the largest magnitude of either channel at the frame and on the way to
// the next.
std::vector<float> TruePeakEnvelope(const float* interleaved, size_t frames);

// Power in octave bands, in dB relative to the 500 Hz - 1 kHz octave (the midrange), channels
// averaged. Band k spans 62.5 * 2^k .. 125 * 2^k Hz, k = 0 .. kOctaves - 1 (up to 16 kHz).
constexpr int kOctaves = 8;
struct Spectrum {
  double band[kOctaves] = {};
  double centroidHz = 0;
  // Index of the band that starts at hz (62.5, 125, ... 8000).
  static int Band(double hz);
};
Spectrum OctaveBands(const float* interleaved, size_t frames, int rate);

// The join from a loop's last sample to its first.
struct Seam {
  // Largest step between neighbours across the join, as a multiple of the step that 99 in 100
  // neighbours within 50 ms of it stay under.
  double jump = 0;
  // Energy above 8 kHz in the 10 ms around the join over the median of its 10 ms neighbours'
  // within 250 ms each side, in dB: a tick shows as a burst.
  double airBurstDb = 0;
};
Seam MeasureSeam(const float* interleaved, size_t frames, int rate);

struct Stereo {
  double correlation = 0;      // of the two channels over the whole sound, -1..1
  double antiPhase = 0;        // fraction of audible 100 ms blocks whose correlation is below 0
  double bassCorrelation = 0;  // the same, under 150 Hz only
  double bassSideDb = 0;       // side (L-R) under mid (L+R) energy under 150 Hz, in dB
};
Stereo MeasureStereo(const float* interleaved, size_t frames, int rate);

// One line of the figures, for the generator's report and the checks' messages.
struct Figures {
  double seconds = 0, lufs = 0, truePeakDb = 0;
  Spectrum spectrum;
  Seam seam;
  Stereo stereo;
};
Figures MeasureAll(const float* interleaved, size_t frames, int rate, bool loop);
std::string Describe(const Figures& f);

}  // namespace sounds
