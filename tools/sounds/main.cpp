// SPDX-License-Identifier: GPL-3.0-or-later
// morpa-sounds: synthesises the game's music and effects from their scores into Ogg Vorbis.
//
//   morpa-sounds [--look DIR] OUTDIR SCORE...
//   morpa-sounds --measure FILE.ogg...
//
// Writes OUTDIR/<stem>.ogg for every score, each on its own thread. --look also writes
// DIR/<stem>.ppm, the waveform over a spectrogram, for checking a sound by eye. --measure prints
// what the sound checks read off finished files.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/sounds/Encoder.h"
#include "tools/sounds/Measure.h"
#include "tools/sounds/Score.h"
#include "tools/sounds/Synth.h"

namespace fs = std::filesystem;

namespace {

// What the files themselves may reach, a little under the -1 dBTP a player's converter needs.
constexpr double kFileTruePeak = -1.2;

// One score's hand-off between main and its worker thread. main fills source before the thread
// starts; Make then fills error on failure or report on success, and main reads them only after
// joining, so no lock is needed. A non-empty error marks the job as failed.
struct Job {
  std::string source;
  std::string report;
  std::string error;
};

// Waveform (top) and a log-frequency spectrogram from 40 Hz to 16 kHz (bottom).
bool WriteLook(const sounds::Audio& audio, const std::string& path) {
  const size_t frames = audio.Frames();
  // One column per 64 frames within these limits: a 0.5 s effect (22050 frames) gets 344 columns,
  // and anything from 115200 frames up gets 1800.
  const int width = static_cast<int>(std::clamp<size_t>(frames / 64, 200, 1800));
  const int waveH = 120, spectrumH = 240, height = waveH + spectrumH;
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3, 0);
  auto put = [&](int x, int y, unsigned char r, unsigned char g, unsigned char b) {
    size_t at = (static_cast<size_t>(y) * width + x) * 3;
    rgb[at] = r;
    rgb[at + 1] = g;
    rgb[at + 2] = b;
  };
  const size_t fftN = frames < 2 * sounds::kRate ? 1024 : 4096;  // short effects: finer in time
  std::vector<std::complex<double>> buf(fftN);
  for (int x = 0; x < width; ++x) {
    // The max gives every column at least one frame, even when there are fewer frames than
    // columns.
    size_t from = frames * x / width, to = std::max(from + 1, frames * (x + 1) / width);
    float lo = 0, hi = 0;
    for (size_t i = from; i < to && i < frames; ++i) {
      float m = 0.5f * (audio.samples[2 * i] + audio.samples[2 * i + 1]);
      lo = std::min(lo, m);
      hi = std::max(hi, m);
    }
    // Full scale +1 lands on row 0, silence on row 59 and -1 on row 119. Samples beyond full scale
    // fall outside the strip, so the loop below clamps the rows before put, which checks no
    // bounds.
    int yHi = static_cast<int>((0.5 - hi * 0.5) * (waveH - 1)),
        yLo = static_cast<int>((0.5 - lo * 0.5) * (waveH - 1));
    for (int y = std::max(0, yHi); y <= std::min(waveH - 1, yLo); ++y) put(x, y, 120, 220, 140);
    put(x, waveH / 2, 60, 60, 60);

    size_t centre = (from + to) / 2;
    for (size_t i = 0; i < fftN; ++i) {
      // Signed, because the window is centred on the column and starts before frame 0 near the
      // left edge. Whatever lies outside the audio counts as silence.
      long long at = static_cast<long long>(centre) - static_cast<long long>(fftN / 2) +
                     static_cast<long long>(i);
      double s = 0;
      if (at >= 0 && at < static_cast<long long>(frames)) {
        s = 0.5 * (audio.samples[2 * at] + audio.samples[2 * at + 1]);
      }
      double hann = 0.5 - 0.5 * std::cos(2 * 3.14159265358979323846 * i / fftN);
      buf[i] = s * hann;
    }
    sounds::Fft(buf);
    for (int y = 0; y < spectrumH; ++y) {
      // Equal steps per octave, high notes at the top: row 0 is 16 kHz, the middle about 800 Hz,
      // the last row 40 Hz.
      double hz = 40 * std::pow(16000.0 / 40, 1 - static_cast<double>(y) / (spectrumH - 1));
      size_t bin = std::min(fftN / 2 - 1, static_cast<size_t>(hz * fftN / sounds::kRate));
      // A Hann window sums to fftN / 2 and a real sine splits between two mirrored bins, so
      // dividing by fftN / 4 makes a full-scale sine read about 0 dB. The 1e-9 keeps log10 off
      // zero.
      double db = 20 * std::log10(std::abs(buf[bin]) / (fftN / 4) + 1e-9);
      // Maps -110 dB to 0 and -20 dB to 1. At -65 dB, v is 0.5 and the pixel is (191, 63, 159).
      double v = std::clamp((db + 110) / 90, 0.0, 1.0);
      put(x, waveH + y, static_cast<unsigned char>(255 * std::clamp(v * 1.5, 0.0, 1.0)),
          static_cast<unsigned char>(255 * v * v),
          static_cast<unsigned char>(255 * std::clamp(v * (1 - v) * 2.5, 0.0, 1.0)));
    }
  }
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  return static_cast<bool>(out);
}

// Renders once, then masters, encodes and decodes up to three times, steering by what the decoded
// file measures. Every failure returns before the rename, so an earlier .ogg under the final name
// stays untouched.
void Make(Job* job, const std::string& outDir, const std::string& lookDir) {
  sounds::Score score;
  if (!sounds::LoadScore(job->source, &score, &job->error)) return;
  const sounds::Audio rendered = sounds::Render(score);
  const double wanted = score.music ? sounds::kMusicLoudness : sounds::kEffectLoudness;
  double target = wanted, ceiling = sounds::kTruePeakCeiling;
  sounds::Audio audio;
  double limited = 0;
  std::vector<unsigned char> bytes;
  fs::path target_path = fs::path(outDir) / (score.name + ".ogg");
  fs::path temp = target_path;
  temp += ".part";
  double heardLufs = 0, heardPeak = 0;  // as the game's decoder gives the file back
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Each attempt starts from the unmastered render, so limiting never piles up on limiting.
    audio = rendered;
    limited = sounds::Master(&audio, target, score.music, ceiling);
    std::string why;
    if (!sounds::EncodeVorbis(audio, score.name, &bytes, &why)) {
      job->error = job->source + ": " + why;
      return;
    }
    {
      // The inner scope closes the stream, so the whole file is on disk before DecodeVorbis opens
      // it.
      std::ofstream out(temp, std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
      if (!out) {
        job->error = job->source + ": cannot write " + temp.string();
        return;
      }
    }
    // The encoder moves the loudness and the peaks a little (most for noise): heard back as
    // the game will, the sound is mastered again by what the encoder did until it lands.
    sounds::Decoded heard;
    if (!sounds::DecodeVorbis(temp.string(), &heard, &why)) {
      job->error = job->source + ": " + why;
      return;
    }
    heardLufs = sounds::IntegratedLoudness(heard.samples.data(), heard.Frames(), sounds::kRate);
    heardPeak = sounds::TruePeakDb(heard.samples.data(), heard.Frames());
    // Heard at -15.4 LUFS with -15 wanted, off is -0.4 and the next target rises by 0.4. A peak
    // heard at -0.9 dBTP is 0.3 over, so the ceiling drops from -2.0 to -2.3; it is never raised
    // again. The third attempt's file is kept whatever it measures.
    double off = heardLufs - wanted, over = heardPeak - kFileTruePeak;
    if (std::fabs(off) <= 0.15 && over <= 0) break;
    target -= off;
    if (over > 0) ceiling -= over;
  }
  std::error_code ec;
  fs::rename(temp, target_path, ec);
  if (ec) {
    job->error = job->source + ": cannot write " + target_path.string() + ": " + ec.message();
    return;
  }
  // Draws the last mastered samples as they went into the encoder, not the decoded file.
  if (!lookDir.empty()) WriteLook(audio, (fs::path(lookDir) / (score.name + ".ppm")).string());
  char limitedBy[64] = "";
  // Smaller reductions would print as 0.0 dB, so they are left out.
  if (limited > 0.05) std::snprintf(limitedBy, sizeof limitedBy, "  limited by %.1f dB", limited);
  char line[200];
  std::snprintf(line, sizeof line, "%-16s %6.1f s  %6.1f LUFS  %5.1f dBTP  %zu bytes%s",
                (score.name + ".ogg").c_str(), score.LengthSeconds(), heardLufs, heardPeak,
                bytes.size(), limitedBy);
  job->report = line;
}

}  // namespace

// A file that fails is reported and skipped; the rest are still measured, and the exit status
// becomes 1.
int Measure(const std::vector<std::string>& paths) {
  int status = 0;
  for (const std::string& path : paths) {
    sounds::Decoded d;
    std::string error;
    if (!sounds::DecodeVorbis(path, &d, &error) || d.channels != 2) {
      // An empty error here means the decoding worked and the channel count was wrong.
      std::fprintf(stderr, "morpa-sounds: %s\n", error.empty() ? "not stereo" : error.c_str());
      status = 1;
      continue;
    }
    sounds::Figures f = sounds::MeasureAll(d.samples.data(), d.Frames(), static_cast<int>(d.rate),
                                           d.Seconds() > 10);
    std::printf("%-16s %s\n", fs::path(path).filename().string().c_str(),
                sounds::Describe(f).c_str());
  }
  return status;
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--measure")
    return Measure(std::vector<std::string>(args.begin() + 1, args.end()));
  std::string lookDir;
  if (args.size() >= 2 && args[0] == "--look") {
    lookDir = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  // With --look and its folder removed, args[0] is OUTDIR and at least one score must follow.
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: morpa-sounds [--look DIR] OUTDIR SCORE...\n");
    return 2;
  }
  std::error_code ec;
  fs::create_directories(args[0], ec);
  if (!lookDir.empty()) fs::create_directories(lookDir, ec);

  // Sized once, before any thread starts: the threads hold pointers to the elements, so the vector
  // must not grow while they run.
  std::vector<Job> jobs(args.size() - 1);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < jobs.size(); ++i) {
    jobs[i].source = args[i + 1];
    // std::thread copies the two folder strings, so Make's references point at the thread's own
    // copies.
    threads.emplace_back(Make, &jobs[i], args[0], lookDir);
  }
  for (std::thread& t : threads) t.join();

  int status = 0;
  // Results print in command-line order, whichever thread finished first. One failed score does
  // not stop the others but makes the exit status 1.
  for (const Job& job : jobs) {
    if (!job.error.empty()) {
      std::fprintf(stderr, "morpa-sounds: %s\n", job.error.c_str());
      status = 1;
    } else {
      std::printf("%s\n", job.report.c_str());
    }
  }
  return status;
}
