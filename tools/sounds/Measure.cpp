// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/sounds/Measure.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>

#include "tools/sounds/Biquad.h"

namespace sounds {

namespace {

// Computes the figures of interleaved stereo sound: loudness, peaks, octave spectrum, loop join
// and channel agreement. MeasureAll calls the separate measurements and Describe prints what they
// return. They keep no state between calls and create their filters afresh for each channel, so
// their order does not matter. Frame i holds its two channels at x[2 * i] and x[2 * i + 1].
// Loudness and peak of silence come out as -200 rather than as the logarithm of zero.
constexpr double kPi = 3.14159265358979323846;

// The two stages of K-weighting at any rate, from their analogue prototypes: a shelf of about
// +4 dB above 1.7 kHz (the head's effect) and a high-pass near 38 Hz.
void KWeighting(int rate, Biquad* shelf, Biquad* highPass) {
  {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent bends the analogue frequency so that the bilinear transform puts it exactly at
    // f0; f0 must therefore lie below rate / 2.
    double k = std::tan(kPi * f0 / rate);
    double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    shelf->b0 = (vh + vb * k / q + k * k) / a0;
    shelf->b1 = 2 * (k * k - vh) / a0;
    shelf->b2 = (vh - vb * k / q + k * k) / a0;
    shelf->a1 = 2 * (k * k - 1) / a0;
    shelf->a2 = (1 - k / q + k * k) / a0;
  }
  {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    double k = std::tan(kPi * f0 / rate);
    double a0 = 1 + k / q + k * k;
    // This numerator is left undivided by a0, as in the tables of ITU-R BS.1770.
    highPass->b0 = 1;
    highPass->b1 = -2;
    highPass->b2 = 1;
    highPass->a1 = 2 * (k * k - 1) / a0;
    highPass->a2 = (1 - k / q + k * k) / a0;
  }
}

// For powers, hence the factor 10: 0.01 gives -20 dB. Magnitudes need 20, as in TruePeakDb.
double Db(double power) {
  return power > 0 ? 10 * std::log10(power) : -200;
}

}  // namespace

void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // Puts the values in bit-reversed order, with j counting upward from the top bit: for n = 8, i =
  // 1, 2, 3 meets j = 4, 2, 6. The test i < j swaps each pair once, as a second swap would undo
  // it.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Joins transforms of len / 2 into transforms of len. The result is not scaled by n.
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> w = std::polar(1.0, -2 * kPi / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wn = 1;
      for (size_t k = 0; k < len / 2; ++k) {
        std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wn;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        wn *= w;
      }
    }
  }
}

double IntegratedLoudness(const float* x, size_t frames, int rate) {
  std::vector<double> power(frames, 0.0);
  for (int c = 0; c < 2; ++c) {
    Biquad shelf, highPass;
    KWeighting(rate, &shelf, &highPass);
    for (size_t i = 0; i < frames; ++i) {
      double y = highPass.Run(shelf.Run(x[2 * i + c]));
      power[i] += y * y;  // left and right each weigh 1
    }
  }
  // At 48000 Hz a block is 19200 frames and the hop 4800, so one second gives seven blocks,
  // starting at 0 to 28800.
  const size_t block = static_cast<size_t>(0.4 * rate), hop = block / 4;
  std::vector<double> blocks;
  auto mean = [&](size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += power[i];
    return sum / static_cast<double>(count);
  };
  // Must precede the first call of mean, which would divide by a count of zero.
  if (frames == 0) return -200;
  if (frames < block) {
    blocks.push_back(mean(0, frames));
  } else {
    for (size_t from = 0; from + block <= frames; from += hop) blocks.push_back(mean(from, block));
  }
  auto lufs = [](double z) { return z > 0 ? -0.691 + 10 * std::log10(z) : -200.0; };
  auto gatedMean = [&](double gate) {
    double sum = 0;
    int kept = 0;
    for (double z : blocks) {
      if (lufs(z) > gate) {
        sum += z;
        ++kept;
      }
    }
    return kept ? sum / kept : 0.0;
  };
  // gatedMean returns 0 when no block passes, which ends below as silence; otherwise this mean
  // sets the gate of the second pass. Blocks at -20 LUFS put it at -30, so passages quieter than
  // that do not pull the figure down.
  double absolute = gatedMean(-70);
  if (absolute <= 0) return -200;
  return lufs(gatedMean(lufs(absolute) - 10));
}

std::vector<float> TruePeakEnvelope(const float* x, size_t frames) {
  // Four phases of a windowed sinc, twelve taps each.
  constexpr int kPhases = 4, kTaps = 12;
  double h[kPhases][kTaps];
  for (int p = 0; p < kPhases; ++p) {
    for (int t = 0; t < kTaps; ++t) {
      double n = t * kPhases + p;                         // 0 .. 47
      // Distance from the centre of the sinc, -6 to 5.75.
      double at = (n - (kTaps * kPhases / 2)) / kPhases;  // in input samples
      double sinc = at == 0 ? 1 : std::sin(kPi * at) / (kPi * at);
      double window = 0.42 - 0.5 * std::cos(2 * kPi * (n + 0.5) / (kTaps * kPhases)) +
                      0.08 * std::cos(4 * kPi * (n + 0.5) / (kTaps * kPhases));
      h[p][t] = sinc * window;
    }
  }
  std::vector<float> peak(frames, 0.0f);
  for (int c = 0; c < 2; ++c) {
    for (size_t i = 0; i < frames; ++i) {
      double top = std::fabs(x[2 * i + c]);
      // Phase p is the wave p / 4 of a sample after frame i (phase 0 is the frame itself).
      for (int p = 1; p < kPhases; ++p) {
        double acc = 0;
        for (int t = 0; t < kTaps; ++t) {
          // Tap t sits t - 6 + p / 4 samples from the point sought, so j runs from i + 6 down to i
          // - 5. For p = 2, taps 5 and 6 take frames i + 1 and i, each half a sample away.
          long long j = static_cast<long long>(i) - t + kTaps / 2;
          // Frames beyond either end count as silence.
          if (j >= 0 && j < static_cast<long long>(frames)) acc += h[p][t] * x[2 * j + c];
        }
        top = std::max(top, std::fabs(acc));
      }
      peak[i] = std::max(peak[i], static_cast<float>(top));
    }
  }
  return peak;
}

double TruePeakDb(const float* x, size_t frames) {
  double peak = 0;
  for (float p : TruePeakEnvelope(x, frames)) peak = std::max(peak, static_cast<double>(p));
  return peak > 0 ? 20 * std::log10(peak) : -200;
}

int Spectrum::Band(double hz) {
  // Rounds, so it suits the lower edge of a band: 500 / 62.5 = 8 gives 3. A frequency inside a
  // band may land on the next one; OctaveBands uses floor for those.
  return static_cast<int>(std::lround(std::log2(hz / 62.5)));
}

Spectrum OctaveBands(const float* x, size_t frames, int rate) {
  constexpr size_t kN = 8192;
  std::vector<double> power(kN / 2, 0.0);
  std::vector<std::complex<double>> buf(kN);
  std::vector<double> window(kN);
  for (size_t i = 0; i < kN; ++i) window[i] = 0.5 - 0.5 * std::cos(2 * kPi * i / kN);
  size_t from = 0;
  // Windows overlap by half. The body runs at least once, so a sound shorter than kN is measured
  // too, padded with zeros.
  do {
    for (int c = 0; c < 2; ++c) {
      for (size_t i = 0; i < kN; ++i) {
        size_t at = from + i;
        buf[i] = at < frames ? x[2 * at + c] * window[i] : 0.0;
      }
      Fft(buf);
      for (size_t k = 0; k < kN / 2; ++k) power[k] += std::norm(buf[k]);
    }
    from += kN / 2;
  } while (from + kN / 2 < frames);

  Spectrum s;
  double total = 0, weighted = 0;
  double bands[kOctaves] = {};
  // Bin 0 is skipped: it is the constant offset, and log2(0) has no band.
  for (size_t k = 1; k < kN / 2; ++k) {
    double hz = static_cast<double>(k) * rate / kN;
    if (hz >= 20 && hz <= 20000) {
      total += power[k];
      weighted += power[k] * hz;
    }
    int b = static_cast<int>(std::floor(std::log2(hz / 62.5)));
    if (b >= 0 && b < kOctaves) bands[b] += power[k];
  }
  const double mid = bands[Spectrum::Band(500)];
  for (int b = 0; b < kOctaves; ++b) s.band[b] = mid > 0 ? Db(bands[b] / mid) : -200;
  s.centroidHz = total > 0 ? weighted / total : 0;
  return s;
}

Seam MeasureSeam(const float* x, size_t frames, int rate) {
  Seam seam;
  const size_t near = static_cast<size_t>(0.05 * rate);
  // Under 200 ms the default zeros are returned.
  if (frames < 4 * near) return seam;
  // Wraps around, so index frames is the loop's first frame again.
  auto at = [&](size_t i, int c) { return static_cast<double>(x[2 * (i % frames) + c]); };
  for (int c = 0; c < 2; ++c) {
    std::vector<double> steps;
    for (size_t i = frames - near + 1; i < frames + near; ++i)
      if (i != frames) steps.push_back(std::fabs(at(i, c) - at(i - 1, c)));
    std::sort(steps.begin(), steps.end());
    // The floor keeps silent surroundings from causing a division by zero.
    double usual = std::max(steps[steps.size() * 99 / 100], 1e-6);
    seam.jump = std::max(seam.jump, std::fabs(at(frames, c) - at(frames - 1, c)) / usual);
  }
  // Air: what a fourth-order high-pass at 8 kHz leaves, run over the join as the game plays it
  // (the last half second, then the first).
  const size_t span = static_cast<size_t>(0.25 * rate), win = static_cast<size_t>(0.01 * rate);
  std::vector<double> air(2 * span, 0.0);
  for (int c = 0; c < 2; ++c) {
    Biquad a = Biquad::HighPass(8000, 0.54, rate), b = Biquad::HighPass(8000, 1.31, rate);
    // Settle the filter on what comes before.
    for (size_t i = frames - span - win; i < frames - span; ++i) b.Run(a.Run(at(i, c)));
    for (size_t i = 0; i < 2 * span; ++i) {
      double y = b.Run(a.Run(at(frames - span + i, c)));
      air[i] += y * y;
    }
  }
  auto energy = [&](size_t from) {
    double sum = 0;
    for (size_t i = from; i < from + win; ++i) sum += air[i];
    return sum;
  };
  std::vector<double> around;
  for (size_t from = 0; from + win <= 2 * span; from += win) {
    // Leaves out windows that overlap the one centred on the join. At 48000 Hz that one spans
    // 11760 to 12240, so the two starting at 11520 and 12000 go.
    if (from + win <= span - win / 2 || from >= span + win / 2) around.push_back(energy(from));
  }
  std::sort(around.begin(), around.end());
  double usual = around[around.size() / 2];
  double joint = energy(span - win / 2);
  seam.airBurstDb = usual > 0 && joint > 0 ? Db(joint / usual) : 0;
  return seam;
}

Stereo MeasureStereo(const float* x, size_t frames, int rate) {
  Stereo st;
  auto correlation = [](double ll, double rr, double lr) {
    // A silent channel counts as full agreement.
    return ll > 0 && rr > 0 ? lr / std::sqrt(ll * rr) : 1.0;
  };
  double ll = 0, rr = 0, lr = 0;
  const size_t block = static_cast<size_t>(0.1 * rate);
  struct Block {
    double energy, r;
  };
  std::vector<Block> blocks;
  double bl = 0, br = 0, blr = 0;
  for (size_t i = 0; i < frames; ++i) {
    double l = x[2 * i], r = x[2 * i + 1];
    ll += l * l;
    rr += r * r;
    lr += l * r;
    bl += l * l;
    br += r * r;
    blr += l * r;
    // An unfinished last block is dropped.
    if ((i + 1) % block == 0) {
      blocks.push_back({bl + br, correlation(bl, br, blr)});
      bl = br = blr = 0;
    }
  }
  st.correlation = correlation(ll, rr, lr);
  double loudest = 0;
  for (const Block& b : blocks) loudest = std::max(loudest, b.energy);
  int audible = 0, anti = 0;
  for (const Block& b : blocks) {
    if (b.energy < loudest * 1e-4) continue;  // 40 dB under the loudest: not heard
    ++audible;
    if (b.r < 0) ++anti;
  }
  st.antiPhase = audible ? static_cast<double>(anti) / audible : 0;

  Biquad l1 = Biquad::LowPass(150, 0.54, rate), l2 = Biquad::LowPass(150, 1.31, rate);
  Biquad r1 = Biquad::LowPass(150, 0.54, rate), r2 = Biquad::LowPass(150, 1.31, rate);
  double bll = 0, brr = 0, blr2 = 0, mid = 0, side = 0;
  for (size_t i = 0; i < frames; ++i) {
    double l = l2.Run(l1.Run(x[2 * i])), r = r2.Run(r1.Run(x[2 * i + 1]));
    bll += l * l;
    brr += r * r;
    blr2 += l * r;
    mid += (l + r) * (l + r);
    // The usual halves are omitted, as they cancel in side / mid.
    side += (l - r) * (l - r);
  }
  st.bassCorrelation = correlation(bll, brr, blr2);
  st.bassSideDb = mid > 0 ? Db(side / mid) : 0;
  return st;
}

Figures MeasureAll(const float* x, size_t frames, int rate, bool loop) {
  Figures f;
  f.seconds = static_cast<double>(frames) / rate;
  f.lufs = IntegratedLoudness(x, frames, rate);
  f.truePeakDb = TruePeakDb(x, frames);
  f.spectrum = OctaveBands(x, frames, rate);
  if (loop) f.seam = MeasureSeam(x, frames, rate);
  f.stereo = MeasureStereo(x, frames, rate);
  return f;
}

std::string Describe(const Figures& f) {
  char line[400];
  int n = std::snprintf(line, sizeof line, "%6.1f s  %6.1f LUFS  %5.1f dBTP  bands", f.seconds,
                        f.lufs, f.truePeakDb);
  for (int b = 0; b < kOctaves && n < static_cast<int>(sizeof line); ++b)
    n += std::snprintf(line + n, sizeof line - n, " %.0f", f.spectrum.band[b]);
  // snprintf returns the length it wanted, so n can pass the buffer's size; the tests on n keep
  // sizeof line - n from wrapping.
  if (n < static_cast<int>(sizeof line)) {
    std::snprintf(line + n, sizeof line - n,
                  "  centroid %.0f Hz  seam %.1fx air %+.0f dB  corr %.2f anti %.0f%% bass %.2f "
                  "side %.0f dB",
                  f.spectrum.centroidHz, f.seam.jump, f.seam.airBurstDb, f.stereo.correlation,
                  100 * f.stereo.antiPhase, f.stereo.bassCorrelation, f.stereo.bassSideDb);
  }
  return line;
}

}  // namespace sounds
