// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/sounds/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>

#include "tools/sounds/Biquad.h"
#include "tools/sounds/Measure.h"

namespace sounds {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLn1000 = 6.907755278982137;  // a fall of 60 dB

// Sine by table, over a 32-bit phase (one cycle = 2^32): the instruments call it for every
// partial of every sample, and integer phases wrap for free.
class SineTable {
 public:
  static constexpr int kBits = 12;
  static constexpr int kSize = 1 << kBits;
  SineTable() {
    for (int i = 0; i <= kSize; ++i) table[i] = static_cast<float>(std::sin(2 * kPi * i / kSize));
  }
  float operator()(uint32_t phase) const {
    uint32_t i = phase >> (32 - kBits);
    float f =
        static_cast<float>(phase & ((1u << (32 - kBits)) - 1)) * (1.0f / (1u << (32 - kBits)));
    return table[i] + (table[i + 1] - table[i]) * f;
  }
  // sin(2 pi cycles)
  float Cycles(double cycles) const {
    double x = cycles - std::floor(cycles);
    return (*this)(static_cast<uint32_t>(static_cast<uint64_t>(x * 4294967296.0)));
  }

 private:
  std::array<float, kSize + 1> table;
};

const SineTable& Sine() {
  static const SineTable table;
  return table;
}

// Phase step per sample of a frequency, in table units (wrapping like the phase itself).
uint32_t Step(double hz) {
  return static_cast<uint32_t>(static_cast<uint64_t>(hz * (4294967296.0 / kRate)));
}

double MidiHz(double midi) {
  return 440.0 * std::exp2((midi - 69.0) / 12.0);
}

// The level of a note over time: raised-cosine attack, exponential fall toward the sustain
// level, exponential release after the note ends with a short fade so the tail ends at zero.
class Envelope {
 public:
  Envelope(const Instrument& inst, double gateSeconds)
      : attack(inst.attack * kRate),
        gate(gateSeconds * kRate),
        sustain(inst.sustain),
        decayStep(std::exp(-kLn1000 / (inst.decay * kRate))),
        releaseStep(std::exp(-kLn1000 / (inst.release * kRate))),
        releaseLength(inst.release * kRate) {}

  // Samples after which the note is silent.
  size_t Length() const {
    double end = gate + releaseLength;
    if (sustain == 0) end = std::min(end, attack + std::log(1000.0) / -std::log(decayStep) + 1);
    return static_cast<size_t>(end) + 1;
  }

  float Next() {
    double level;
    if (n < attack) {
      level = 0.5 - 0.5 * std::cos(kPi * n / attack);
      if (n + 1 >= attack) fall = 1 - sustain;
    } else {
      level = sustain + fall;
      fall *= decayStep;
    }
    if (n >= gate) {
      if (!released) {
        released = true;
        held = level;
        tail = 1;
      }
      double since = n - gate;
      double fade = std::min(1.0, (releaseLength - since) / (0.1 * releaseLength));
      level = held * tail * std::max(0.0, fade);
      tail *= releaseStep;
    }
    ++n;
    return static_cast<float>(level);
  }

 private:
  double attack, gate, sustain, decayStep, releaseStep, releaseLength;
  double n = 0, fall = 0, held = 0, tail = 1;
  bool released = false;
};

// Topology-preserving state-variable filter: stable while its frequency sweeps.
class Svf {
 public:
  void Set(double hz, double q) {
    hz = std::clamp(hz, 10.0, 0.45 * kRate);
    g = std::tan(kPi * hz / kRate);
    k = 1 / q;
    a1 = 1 / (1 + g * (g + k));
  }
  // Returns low-, band- and high-pass at once.
  void Run(double x, double* lp, double* bp, double* hp) {
    double v3 = x - ic2;
    double v1 = a1 * ic1 + g * a1 * v3;
    double v2 = ic2 + g * v1;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    *lp = v2;
    *bp = v1;
    *hp = x - k * v1 - v2;
  }

 private:
  double g = 0, k = 1, a1 = 1, ic1 = 0, ic2 = 0;
};

// The frequency of a note at each sample: glide, vibrato and the initial drop.
class PitchPath {
 public:
  PitchPath(const Instrument& inst, double f0, double f1, double gateSeconds)
      : inst(inst), f0(f0), octaves(std::log2(f1 / f0)), gate(gateSeconds * kRate) {}
  double Hz(size_t n) const {
    double t = static_cast<double>(n) / kRate;
    double f = f0;
    if (octaves != 0) f *= std::exp2(octaves * std::min(1.0, n / gate));
    if (inst.drop > 0) f *= 1 + inst.drop * std::exp(-t / inst.dropTime);
    if (inst.vibrato > 0 && t > inst.vibratoDelay) {
      double depth = std::min(1.0, (t - inst.vibratoDelay) / 0.4) * inst.vibrato / 1200;
      f *= std::exp2(depth * Sine().Cycles(inst.vibratoRate * t));
    }
    return f;
  }

 private:
  const Instrument& inst;
  double f0, octaves, gate;
};

void AddAdditive(const Instrument& inst, const PitchPath& path, double detune, float* out,
                 size_t n) {
  const SineTable& sine = Sine();
  const size_t count = inst.partials.size();
  std::vector<double> amp(count), step(count);
  std::vector<uint32_t> phase(count, 0);
  for (size_t k = 0; k < count; ++k) {
    amp[k] = inst.partials[k].amp;
    step[k] = std::exp(-inst.partialDecay * (inst.partials[k].ratio - 1) / kRate);
  }
  for (size_t i = 0; i < n; ++i) {
    double f = path.Hz(i) * detune;
    double s = 0;
    for (size_t k = 0; k < count; ++k) {
      double hz = inst.partials[k].ratio * f;
      if (hz < 0.45 * kRate) s += amp[k] * sine(phase[k]);
      amp[k] *= step[k];
      phase[k] += Step(hz);
    }
    out[i] += static_cast<float>(s);
  }
}

void AddFm(const Instrument& inst, const PitchPath& path, double detune, double velocity,
           float* out, size_t n) {
  const SineTable& sine = Sine();
  uint32_t carrier = 0, modulator = 0;
  double index = inst.index * (0.6 + 0.4 * std::min(velocity, 1.5));
  double fall = 1, fallStep = std::exp(-1.0 / (inst.indexDecay * kRate));
  for (size_t i = 0; i < n; ++i) {
    double f = path.Hz(i) * detune;
    double depth = index * (inst.indexSustain + (1 - inst.indexSustain) * fall);
    fall *= fallStep;
    // The modulator moves the carrier's phase by up to depth radians.
    int64_t shift = static_cast<int64_t>(depth / (2 * kPi) * sine(modulator) * 4294967296.0);
    out[i] += sine(carrier + static_cast<uint32_t>(shift));
    carrier += Step(f * inst.ratio);
    modulator += Step(f * inst.modRatio);
  }
}

// Karplus-Strong string: a noise burst circulating in a delay line of one period, smoothed on
// every pass. An all-pass supplies the fraction of a sample that keeps it in tune.
void AddPluck(const Instrument& inst, double hz, double velocity, Rng& rng, float* out, size_t n) {
  double period = static_cast<double>(kRate) / std::min(hz, 0.3 * kRate);
  double delay = period - 0.5;  // the two-point average delays by half a sample
  int whole = static_cast<int>(delay);
  double frac = delay - whole;
  if (frac < 0.1) {
    --whole;
    frac += 1;
  }
  whole = std::max(whole, 2);
  double c = (1 - frac) / (1 + frac);
  double loss = std::pow(0.001, 1.0 / (inst.ring * hz));

  // The burst: softened noise, less bright when played softly, with the notch of the pick.
  std::vector<double> burst(whole);
  double smooth = 0;
  double coeff = std::clamp(inst.bright * (0.55 + 0.45 * std::min(velocity, 1.0)), 0.02, 1.0);
  for (double& b : burst) {
    smooth += coeff * (rng.Signed() - smooth);
    b = smooth;
  }
  int pick = static_cast<int>(inst.pick * whole);
  if (pick > 0) {
    for (int i = whole - 1; i >= pick; --i) burst[i] -= burst[i - pick];
  }
  double mean = 0;
  for (double b : burst) mean += b;
  mean /= whole;
  std::vector<double> line(whole);
  for (int i = 0; i < whole; ++i) line[i] = burst[i] - mean;

  double prev = 0, apIn = 0, apOut = 0;
  int pos = 0;
  for (size_t i = 0; i < n; ++i) {
    double x = line[pos];
    double avg = 0.5 * (x + prev);
    prev = x;
    double y = c * avg + apIn - c * apOut;
    apIn = avg;
    apOut = y;
    line[pos] = loss * y;
    if (++pos == whole) pos = 0;
    out[i] += static_cast<float>(x);
  }
}

void AddNoise(const Instrument& inst, double hz, double gateSeconds, Rng& rng, float* out,
              size_t n) {
  Svf svf;
  double gate = std::max(1.0, gateSeconds * kRate);
  double lp, bp, hp;
  for (size_t i = 0; i < n; ++i) {
    if (i % 16 == 0) {
      double t = std::min(1.0, i / gate);
      svf.Set(hz * inst.from * std::pow(inst.to / inst.from, t), inst.q);
    }
    svf.Run(rng.Signed(), &lp, &bp, &hp);
    out[i] += static_cast<float>(inst.filterMode == 0 ? lp : inst.filterMode == 1 ? bp : hp);
  }
}

// Breath of a flute, slap of a drum: band-passed noise beside the tone.
void AddBreath(const Instrument& inst, double hz, Rng& rng, float* out, size_t n) {
  Svf svf;
  svf.Set(hz * inst.noiseRatio, inst.noiseQ);
  double level = inst.noise;
  double step = inst.noiseDecay > 0 ? std::exp(-1.0 / (inst.noiseDecay * kRate)) : 1.0;
  double lp, bp, hp;
  for (size_t i = 0; i < n; ++i) {
    svf.Run(rng.Signed(), &lp, &bp, &hp);
    out[i] += static_cast<float>(level * bp);
    level *= step;
  }
}

// One note of one instrument, mono, from its start to its silence.
std::vector<float> RenderNote(const Instrument& inst, double f0, double f1, double gateSeconds,
                              double velocity, Rng& rng) {
  Envelope env(inst, gateSeconds);
  size_t n = std::min<size_t>(env.Length(), 20 * kRate);
  std::vector<float> out(n, 0.0f);
  PitchPath path(inst, f0, f1, gateSeconds);
  int copies = inst.detune > 0 && (inst.kind == Kind::Additive || inst.kind == Kind::Fm) ? 2 : 1;
  for (int c = 0; c < copies; ++c) {
    double detune = copies == 1 ? 1 : std::exp2((c == 0 ? -0.5 : 0.5) * inst.detune / 1200);
    switch (inst.kind) {
      case Kind::Additive:
        AddAdditive(inst, path, detune, out.data(), n);
        break;
      case Kind::Fm:
        AddFm(inst, path, detune, velocity, out.data(), n);
        break;
      case Kind::Pluck:
        AddPluck(inst, f0, velocity, rng, out.data(), n);
        break;
      case Kind::Noise:
        AddNoise(inst, f0, gateSeconds, rng, out.data(), n);
        break;
    }
  }
  if (copies == 2) {
    for (float& s : out) s *= 0.5f;
  }
  if (inst.noise > 0) AddBreath(inst, f0, rng, out.data(), n);
  if (inst.lowpass > 0) {
    // Two gentle poles: soft instruments lose their edge without sounding muffled.
    double a = 1 - std::exp(-2 * kPi * inst.lowpass / kRate);
    double s1 = 0, s2 = 0;
    for (float& s : out) {
      s1 += a * (s - s1);
      s2 += a * (s1 - s2);
      s = static_cast<float>(s2);
    }
  }
  float gain = static_cast<float>(inst.gain * velocity);
  for (float& s : out) s *= gain * env.Next();
  return out;
}

// A Schroeder-Moorer room in the manner of the public-domain Freeverb: eight damped combs
// and four all-passes per side, the right side's lines a little longer for width.
class Room {
 public:
  explicit Room(const Reverb& r) : params(r) {
    static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int kPasses[] = {556, 441, 341, 225};
    const int spread = 23;
    for (int side = 0; side < 2; ++side) {
      for (int len : kCombs) combs[side].push_back(Comb(len + side * spread));
      for (int len : kPasses) passes[side].push_back(Pass(len + side * spread));
    }
    feedback = r.room * 0.28 + 0.7;
    damp = r.damp * 0.4;
    pre.assign(std::max<size_t>(1, static_cast<size_t>(r.predelay * kRate)), 0.0);
  }

  // Adds the room to the dry signal, in place.
  void Process(std::vector<double>& left, std::vector<double>& right) {
    double wet1 = params.wet * 3 * (params.width / 2 + 0.5);
    double wet2 = params.wet * 3 * ((1 - params.width) / 2);
    for (size_t i = 0; i < left.size(); ++i) {
      double in = pre[prePos];
      pre[prePos] = (left[i] + right[i]) * 0.015;
      if (++prePos == pre.size()) prePos = 0;
      double out[2];
      for (int side = 0; side < 2; ++side) {
        double acc = 0;
        for (Comb& c : combs[side]) acc += c.Run(in, feedback, damp);
        for (Pass& p : passes[side]) acc = p.Run(acc);
        out[side] = acc;
      }
      // The two sides' lines drift apart in phase; under 200 Hz that pulls the bass off centre
      // and out of phase, so the room's low end is one for both sides.
      for (int side = 0; side < 2; ++side) low[side] += lowCoef * (out[side] - low[side]);
      double lowMid = 0.5 * (low[0] + low[1]);
      out[0] += lowMid - low[0];
      out[1] += lowMid - low[1];
      left[i] += out[0] * wet1 + out[1] * wet2;
      right[i] += out[1] * wet1 + out[0] * wet2;
    }
  }

 private:
  struct Comb {
    explicit Comb(int len) : line(len, 0.0) {}
    double Run(double in, double feedback, double damp) {
      double out = line[pos];
      store = out * (1 - damp) + store * damp;
      line[pos] = in + store * feedback;
      if (++pos == line.size()) pos = 0;
      return out;
    }
    std::vector<double> line;
    size_t pos = 0;
    double store = 0;
  };
  struct Pass {
    explicit Pass(int len) : line(len, 0.0) {}
    double Run(double in) {
      double held = line[pos];
      double out = held - in;
      line[pos] = in + held * 0.5;
      if (++pos == line.size()) pos = 0;
      return out;
    }
    std::vector<double> line;
    size_t pos = 0;
  };

  Reverb params;
  std::vector<Comb> combs[2];
  std::vector<Pass> passes[2];
  double feedback, damp;
  std::vector<double> pre;
  size_t prePos = 0;
  double low[2] = {0, 0};
  const double lowCoef = 1 - std::exp(-2 * kPi * 200.0 / kRate);
};

// Removes any offset the plucks' bursts or the noise left, so the wave swings around zero.
class DcBlock {
 public:
  void Process(std::vector<double>& x) {
    for (double& s : x) {
      double y = s - x1 + 0.9995 * y1;
      x1 = s;
      y1 = y;
      s = y;
    }
  }

 private:
  double x1 = 0, y1 = 0;
};

uint64_t Mix(uint64_t z) {
  z += 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace

Rng::Rng(uint64_t seed) : state(Mix(seed)) {}

uint32_t Rng::Next() {
  // PCG32: a 64-bit step, a permuted 32-bit output.
  uint64_t old = state;
  state = old * 6364136223846793005ull + 1442695040888963407ull;
  uint32_t shifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  uint32_t rot = static_cast<uint32_t>(old >> 59);
  return (shifted >> rot) | (shifted << ((32 - rot) & 31));
}

double Rng::Uniform() {
  return Next() / 4294967296.0;
}

// How many frames before the loop's end the file should start: where the energy above 8 kHz
// in 10 ms is least within the last beat.
size_t QuietestLead(const std::vector<double>& left, const std::vector<double>& right,
                    double secondsPerBeat) {
  const size_t n = left.size();
  const size_t beat = std::min(n / 4, static_cast<size_t>(secondsPerBeat * kRate));
  const size_t half = static_cast<size_t>(0.005 * kRate);
  const size_t from = n - beat - 2 * half;  // settles the filter, then the windows
  Biquad a = Biquad::HighPass(8000, 0.54, kRate), b = Biquad::HighPass(8000, 1.31, kRate);
  std::vector<double> air;
  for (size_t i = from; i < n + half; ++i) {
    double y = b.Run(a.Run(0.5 * (left[i % n] + right[i % n])));
    air.push_back(y * y);
  }
  // air[k] belongs to frame from + k; a window centred on frame c spans c - half .. c + half.
  double best = std::numeric_limits<double>::infinity();
  size_t bestAt = n;
  double sum = 0;
  for (size_t k = 0; k < 2 * half; ++k) sum += air[k + half];
  for (size_t c = n - beat; c <= n; ++c) {
    size_t k = c - from;
    if (sum < best) {
      best = sum;
      bestAt = c;
    }
    if (k + half < air.size()) sum += air[k + half] - air[k - half];
  }
  return n - bestAt;
}

Audio Render(const Score& score) {
  const size_t frames = static_cast<size_t>(std::llround(score.LengthSeconds() * kRate));
  std::vector<double> left(frames, 0.0), right(frames, 0.0);
  const double spb = score.SecondsPerBeat();
  const double loopBeats = score.music ? static_cast<double>(score.bars * score.meter) : 0;

  for (size_t v = 0; v < score.voices.size(); ++v) {
    const Voice& voice = score.voices[v];
    const Instrument& inst = score.instruments[voice.instrument];
    const Voice& written = voice.copyOf >= 0 ? score.voices[voice.copyOf] : voice;
    Rng rng(score.seed * 1000003ull + v);
    for (int pass = 0; pass < score.passes; ++pass) {
      if (!voice.PlaysIn(pass + 1)) continue;
      for (const NoteEvent& e : written.notes) {
        for (size_t k = 0; k < e.pitches.size(); ++k) {
          double offset = k * e.strum;
          double start =
              (pass * loopBeats + e.beat + offset) * spb + score.humanizeTime * rng.Signed();
          double gate = std::max(0.01, (e.beats - offset) * spb * voice.gate);
          double velocity = e.velocity * (1 + score.humanizeVelocity * rng.Signed());
          double pan = std::clamp(voice.pan + voice.spread * rng.Signed(), -1.0, 1.0);
          Rng noteRng(rng.Next() * 0x100000001ull + rng.Next());
          double f0 = MidiHz(e.pitches[k] + voice.shift);
          double f1 = e.glideTo >= 0 ? MidiHz(e.glideTo + voice.shift) : f0;
          std::vector<float> note = RenderNote(inst, f0, f1, gate, velocity, noteRng);

          double angle = (pan + 1) * kPi / 4;
          double gl = voice.volume * std::cos(angle) * std::sqrt(2.0);
          double gr = voice.volume * std::sin(angle) * std::sqrt(2.0);
          long long at = std::llround(start * kRate);
          if (score.music) {
            // The loop has no edges: what rings past the end sounds at the start.
            long long len = static_cast<long long>(frames);
            size_t pos = static_cast<size_t>(((at % len) + len) % len);
            for (float s : note) {
              left[pos] += gl * s;
              right[pos] += gr * s;
              if (++pos == frames) pos = 0;
            }
          } else {
            size_t pos = static_cast<size_t>(std::max(0LL, at));
            for (size_t i = 0; i < note.size() && pos + i < frames; ++i) {
              left[pos + i] += gl * note[i];
              right[pos + i] += gr * note[i];
            }
          }
        }
      }
    }
  }

  Room room(score.reverb);
  DcBlock dcLeft, dcRight;
  if (score.music) {
    // Run the periodic signal through twice and keep the second pass: the room then holds
    // the end of the loop as the start plays, exactly as it will when the game repeats it.
    std::vector<double> l = left, r = right;
    room.Process(l, r);
    dcLeft.Process(l);
    dcRight.Process(r);
  }
  room.Process(left, right);
  dcLeft.Process(left);
  dcRight.Process(right);

  if (score.shelf.hz > 0) {
    // Periodic like the rest: run the loop through once to settle the filter on its end.
    for (std::vector<double>* side : {&left, &right}) {
      Biquad shelf = Biquad::HighShelf(score.shelf.hz, score.shelf.db, kRate);
      if (score.music) {
        for (double x : *side) shelf.Run(x);
      }
      for (double& x : *side) x = shelf.Run(x);
    }
  }

  if (!score.music) {
    // Effects start from silence however sharp their attack (2 ms: not heard as a fade).
    const size_t rise = std::min(frames, static_cast<size_t>(0.002 * kRate));
    for (size_t i = 0; i < rise; ++i) {
      double g = 0.5 - 0.5 * std::cos(kPi * i / rise);
      left[i] *= g;
      right[i] *= g;
    }
  }
  if (!score.music) {
    // Effects end in silence whatever still rings.
    size_t fade = std::max<size_t>(static_cast<size_t>(0.03 * kRate), frames / 5);
    fade = std::min(fade, frames);
    for (size_t i = 0; i < fade; ++i) {
      double g = 0.5 + 0.5 * std::cos(kPi * (i + 1) / fade);
      left[frames - fade + i] *= g;
      right[frames - fade + i] *= g;
    }
  }

  // A loop is a circle and may begin anywhere: the file starts at the place in the loop's last
  // beat with the least air (a shaker's hit across the join would sound like a tick there).
  const size_t lead = score.music ? QuietestLead(left, right, spb) : 0;
  Audio audio;
  audio.samples.resize(frames * kChannels);
  for (size_t i = 0; i < frames; ++i) {
    size_t from = (i + frames - lead) % frames;
    audio.samples[2 * i] = static_cast<float>(left[from]);
    audio.samples[2 * i + 1] = static_cast<float>(right[from]);
  }
  return audio;
}

double Peak(const Audio& audio) {
  double peak = 0;
  for (float s : audio.samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return peak;
}

namespace {

// The gain per frame that keeps every true peak under the ceiling: it falls over `ahead` frames
// before a peak (a running minimum, then a running mean over the same span, which is never
// above what any frame inside needs) and recovers with the given time constant. A loop's gain
// runs on round its end into its start.
std::vector<double> LimiterGain(const std::vector<float>& peaks, double ceiling, size_t ahead,
                                double releaseSeconds, bool loop) {
  const size_t n = peaks.size();
  auto need = [&](long long j) {
    if (loop)
      j = ((j % static_cast<long long>(n)) + static_cast<long long>(n)) % static_cast<long long>(n);
    if (j < 0 || j >= static_cast<long long>(n)) return 1.0;
    double p = peaks[static_cast<size_t>(j)];
    return p > ceiling ? ceiling / p : 1.0;
  };
  // Running minimum over [i, i + ahead), for i from -ahead so the mean below has its inputs.
  const long long span = static_cast<long long>(ahead);
  std::vector<double> lowest(n + ahead);
  std::deque<std::pair<long long, double>> window;
  long long next = -span;
  for (long long i = -span; i < static_cast<long long>(n); ++i) {
    for (; next < i + span; ++next) {
      double v = need(next);
      while (!window.empty() && window.back().second >= v) window.pop_back();
      window.emplace_back(next, v);
    }
    while (window.front().first < i) window.pop_front();
    lowest[static_cast<size_t>(i + span)] = window.front().second;
  }
  // The mean of lowest over the frames i - ahead + 1 .. i (each minimum spans frame i).
  std::vector<double> gain(n);
  double sum = 0;
  for (size_t k = 1; k <= ahead; ++k) sum += lowest[k];
  for (size_t i = 0; i < n; ++i) {
    gain[i] = sum / static_cast<double>(ahead);
    if (i + 1 < n) sum += lowest[i + 1 + ahead] - lowest[i + 1];
  }
  const double recover = 1 - std::exp(-1.0 / (releaseSeconds * kRate));
  double g = 1;
  for (int round = 0; round < (loop ? 2 : 1); ++round) {
    for (size_t i = 0; i < n; ++i) {
      g = std::min(gain[i], g + (1 - g) * recover);
      if (round + 1 == (loop ? 2 : 1)) gain[i] = g;
    }
  }
  return gain;
}

}  // namespace

double Master(Audio* audio, double targetLufs, bool loop, double ceilingDb) {
  const double ceiling = std::pow(10.0, ceilingDb / 20);
  const size_t frames = audio->Frames();
  double deepest = 1;
  for (int round = 0; round < 5; ++round) {
    double lufs = IntegratedLoudness(audio->samples.data(), frames, kRate);
    if (lufs <= -200) return 0;
    double gain = std::pow(10.0, (targetLufs - lufs) / 20);
    for (float& s : audio->samples) s = static_cast<float>(s * gain);
    std::vector<float> peaks = TruePeakEnvelope(audio->samples.data(), frames);
    bool over = false;
    for (float p : peaks) over = over || p > ceiling;
    if (!over && std::fabs(targetLufs - lufs) < 0.05) break;
    if (!over) continue;
    // A little under the ceiling: the gain moves within the interpolator's reach.
    std::vector<double> g =
        LimiterGain(peaks, ceiling * 0.985, static_cast<size_t>(0.0015 * kRate), 0.08, loop);
    for (size_t i = 0; i < frames; ++i) {
      audio->samples[2 * i] = static_cast<float>(audio->samples[2 * i] * g[i]);
      audio->samples[2 * i + 1] = static_cast<float>(audio->samples[2 * i + 1] * g[i]);
      deepest = std::min(deepest, g[i]);
    }
  }
  return -20 * std::log10(deepest);
}

}  // namespace sounds
