// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the sound generator: the files in the game folder as the game's decoder reads them,
// measured as a mastering engineer would (loudness, true peak, octave bands, the loops' seams,
// the channels' agreement), repeatable bytes, and scores with mistakes in them. A sound made
// again that falls outside these fails the build's tests.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sounds/Encoder.h"
#include "tools/sounds/Measure.h"
#include "tools/sounds/Score.h"
#include "tools/sounds/Synth.h"

namespace fs = std::filesystem;

namespace {

using sounds::Decoded;

bool Decode(const std::string& path, Decoded* out, std::string* error) {
  return sounds::DecodeVorbis(path, out, error);
}

// A file that cannot be opened reads as an empty string, so a caller comparing two files must
// check for emptiness as well.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The process id keeps test runs in parallel processes apart, and the name keeps the tests of one
// process apart. Whatever an earlier run left under the same path is removed first. Callers delete
// the directory at their end, so a failed ASSERT leaves it behind.
std::string FreshDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() /
                 ("morpa-sounds-test-" + name + "-" + std::to_string(static_cast<long>(getpid())));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

struct Sound {
  const char* name;
  bool music;
};
// Each name serves three times: as the stem of the .ogg and of the .score file, and as the suffix
// of the test's name, where gtest takes only letters, digits and underscores.
const Sound kSounds[] = {
    {"menu", true},     {"grass", true},     {"sand", true},        {"snow", true},
    {"gameWin", false}, {"gameOver", false}, {"deleteFire", false}, {"deleteLight", false},
    {"setFire", false}, {"setLight", false}, {"deleteChip", false}, {"newChip", false},
    {"buy", false},     {"showMsg", false},
};

std::string SoundPath(const Sound& s) {
  return std::string(MORPA_SOUND_DIR) + "/" + s.name + ".ogg";
}

// The step between neighbouring samples of one channel that 99 in 100 steps around the join
// (the last and first 50 ms) stay under.
double UsualStep(const Decoded& d, int channel) {
  // The count 2205 is 50 ms at 44100 Hz. Needs at least that many frames, or n - near would wrap
  // around as an unsigned value.
  const size_t n = d.Frames(), near = 2205;
  std::vector<double> steps;
  // Taking the index modulo n lets one loop run off the end and on into the beginning, as the
  // player of a loop would hear it.
  auto at = [&](size_t i) { return d.samples[(i % n) * d.channels + channel]; };
  for (size_t i = n - near + 1; i < n + near; ++i) {
    // At i == n the step is the join itself, the one under test, so it must not count towards what
    // is usual.
    if (i != n) steps.push_back(std::fabs(at(i) - at(i - 1)));
  }
  std::sort(steps.begin(), steps.end());
  // With 2205 frames on each side there are 4408 steps. Index 4408 * 99 / 100 = 4363 leaves the 44
  // largest above it, so a few sharp attacks near the join do not widen the tolerance.
  return steps[steps.size() * 99 / 100];
}

class EverySound : public ::testing::TestWithParam<Sound> {};

TEST_P(EverySound, DecodesAtItsLengthAndLoudnessWithoutClipping) {
  const Sound& s = GetParam();
  Decoded d;
  std::string error;
  ASSERT_TRUE(Decode(SoundPath(s), &d, &error)) << error;
  EXPECT_EQ(d.channels, 2);
  EXPECT_EQ(d.rate, 44100);
  if (s.music) {
    // An hour on a planet should not hear the same minute sixty times: about three minutes of
    // material before the track repeats.
    EXPECT_GE(d.Seconds(), 175.0);
    EXPECT_LE(d.Seconds(), 300.0);
  } else {
    EXPECT_GE(d.Seconds(), 0.1);
    EXPECT_LE(d.Seconds(), 1.5);
  }
  double peak = 0;
  for (float x : d.samples) peak = std::max(peak, static_cast<double>(std::fabs(x)));
  EXPECT_LT(peak, 0.95) << "too close to clipping";
  EXPECT_GT(peak, 0.1) << "nearly silent";
  // Mastered as desktop games are, music and effects level with each other, with head room
  // between the samples for the player's converter.
  double target = s.music ? sounds::kMusicLoudness : sounds::kEffectLoudness;
  EXPECT_NEAR(sounds::IntegratedLoudness(d.samples.data(), d.Frames(), 44100), target, 0.5)
      << "LUFS";
  EXPECT_LE(sounds::TruePeakDb(d.samples.data(), d.Frames()), -1.0) << "dBTP";
}

// The brightness of a full-range mix: no hole above the midrange, air 15 to 25 dB under it.
class EveryTrack : public ::testing::TestWithParam<Sound> {};

TEST_P(EveryTrack, SpansTheFullRange) {
  const Sound& s = GetParam();
  Decoded d;
  std::string error;
  ASSERT_TRUE(Decode(SoundPath(s), &d, &error)) << error;
  sounds::Spectrum spectrum = sounds::OctaveBands(d.samples.data(), d.Frames(), 44100);
  using sounds::Spectrum;
  for (double from : {1000.0, 2000.0, 4000.0})
    EXPECT_GE(spectrum.band[Spectrum::Band(from)], -20.0) << "octave from " << from << " Hz, dB";
  EXPECT_GE(spectrum.band[Spectrum::Band(8000)], -26.0) << "8-16 kHz, dB: dull";
  EXPECT_LE(spectrum.band[Spectrum::Band(8000)], -14.0) << "8-16 kHz, dB: harsh";
}

// Wide, but never hollow: the channels agree, out of phase nowhere a listener would notice,
// and the bass sits in the middle.
TEST_P(EverySound, StereoHoldsTogether) {
  const Sound& s = GetParam();
  Decoded d;
  std::string error;
  ASSERT_TRUE(Decode(SoundPath(s), &d, &error)) << error;
  sounds::Stereo st = sounds::MeasureStereo(d.samples.data(), d.Frames(), 44100);
  if (s.music) {
    EXPECT_GE(st.correlation, 0.5);
    EXPECT_LE(st.antiPhase, 0.05) << "of the blocks out of phase";
    EXPECT_GE(st.bassCorrelation, 0.8) << "under 150 Hz";
    EXPECT_LE(st.bassSideDb, -10.0) << "the bass off centre";
  } else {
    EXPECT_GE(st.correlation, 0.2);  // a shimmer may spread, but stays one sound
  }
}

TEST_P(EverySound, JoinsWithoutAClick) {
  const Sound& s = GetParam();
  Decoded d;
  std::string error;
  ASSERT_TRUE(Decode(SoundPath(s), &d, &error)) << error;
  const size_t n = d.Frames();
  ASSERT_GT(n, 4410u);
  for (int c = 0; c < d.channels; ++c) {
    double first = d.samples[c], last = d.samples[(n - 1) * d.channels + c];
    if (s.music) {
      // The loop runs from its last sample into its first: that step must look like the
      // steps of the music around it (the encoder's noise included), not like a cut.
      EXPECT_LE(std::fabs(first - last), 2 * UsualStep(d, c) + 0.002)
          << "channel " << c << ": " << last << " -> " << first;
    } else {
      // An effect starts and ends at rest.
      EXPECT_LT(std::fabs(first), 0.01) << "channel " << c;
      EXPECT_LT(std::fabs(last), 0.01) << "channel " << c;
    }
  }
  if (s.music) {
    // No sudden change of level across the join either. The music may start on a downbeat,
    // louder than the bar before it, but never from a hush: the end's tails ring on into it.
    auto rms = [&](size_t from, size_t count) {
      double sum = 0;
      for (size_t i = from * d.channels; i < (from + count) * d.channels; ++i) {
        sum += d.samples[i] * d.samples[i];
      }
      return std::sqrt(sum / (count * d.channels));
    };
    const size_t span = 220;  // 5 ms
    double rise = 20 * std::log10(rms(0, span) / rms(n - span, span));
    EXPECT_GT(rise, -6.0) << "the start is far quieter than the end, dB";
    EXPECT_LT(rise, 10.0) << "the start is far louder than the end, dB";
    // Nor a burst of air across it, a faint tick once a loop.
    sounds::Seam seam = sounds::MeasureSeam(d.samples.data(), n, 44100);
    EXPECT_LE(seam.airBurstDb, 6.0) << "above 8 kHz at the join against its surroundings, dB";
  }
}

INSTANTIATE_TEST_SUITE_P(Game, EverySound, ::testing::ValuesIn(kSounds),
                         [](const ::testing::TestParamInfo<Sound>& info) {
                           return std::string(info.param.name);
                         });
INSTANTIATE_TEST_SUITE_P(Game, EveryTrack, ::testing::ValuesIn(kSounds, kSounds + 4),
                         [](const ::testing::TestParamInfo<Sound>& info) {
                           return std::string(info.param.name);
                         });

TEST(Generator, GivesTheSameBytesOnEveryRun) {
  std::string dir = FreshDir("again");
  // The generator takes the output directory first and then the scores, so a single run writes
  // every sound.
  std::string command = std::string(MORPA_SOUNDS_EXE) + " " + dir;
  for (const Sound& s : kSounds)
    command += std::string(" ") + MORPA_SCORE_DIR + "/" + s.name + ".score";
  // Output and errors go to a log in the same directory, which the failure message then quotes.
  ASSERT_EQ(std::system((command + " > " + dir + "/log.txt 2>&1").c_str()), 0)
      << Slurp(dir + "/log.txt");
  for (const Sound& s : kSounds) {
    std::string again = Slurp(dir + "/" + s.name + ".ogg");
    // Without this check two missing files would both read as empty and compare equal.
    EXPECT_FALSE(again.empty()) << s.name;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary files on a mismatch.
    EXPECT_TRUE(again == Slurp(SoundPath(s))) << s.name << ".ogg differs from the build's";
  }
  fs::remove_all(dir);
}

TEST(Generator, StopsOnABadScoreNamingIt) {
  std::string dir = FreshDir("bad");
  std::string score = dir + "/broken.score";
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // generator starts. The bad note h9 is on the fifth line, which the log must name.
  std::ofstream(score) << "effect\nlength 0.5\ninstrument i additive\nvoice v i\nv: c4 h9 e4\n";
  std::string command =
      std::string(MORPA_SOUNDS_EXE) + " " + dir + " " + score + " > " + dir + "/log.txt 2>&1";
  EXPECT_NE(std::system(command.c_str()), 0);
  std::string log = Slurp(dir + "/log.txt");
  EXPECT_NE(log.find(score + ":5:"), std::string::npos) << log;
  EXPECT_NE(log.find("h9"), std::string::npos) << log;
  // A rejected score must not leave a sound behind.
  EXPECT_FALSE(fs::exists(dir + "/broken.ogg"));
  fs::remove_all(dir);
}

// --- scores -----------------------------------------------------------------------------------

const char* kHeader =
    "music\ntempo 120\nmeter 4\nbars 16\n"
    "instrument pad additive attack=0.1\nvoice a pad\n";

// The header sets 16 bars of 4 beats, 64 beats in all, which at tempo 120 last 32 seconds. The
// bars add up exactly: the first holds two one-beat phrases and a two-beat rest, the second a
// two-beat chord, a rest and a gliding note, and the repeat fills the other 14. The second line
// for voice a carries on where the first stopped.
TEST(Score, ReadsNotesChordsRepeatsAndPhrases) {
  std::string text = std::string(kHeader) +
                     "def up c4:0.5 e4\n"
                     "a: $up $up^2 r:2 | [c3 g3 e4]~0.25:2@0.5 r:1 g4>c5:1 |\n"
                     "a: { bb3:4 | }*14\n";
  sounds::Score score;
  std::string error;
  // The score's name comes from the path, without its directory and extension.
  ASSERT_TRUE(sounds::ParseScore(text, "x/song.score", &score, &error)) << error;
  EXPECT_EQ(score.name, "song");
  EXPECT_DOUBLE_EQ(score.LengthSeconds(), 32.0);
  const std::vector<sounds::NoteEvent>& n = score.voices[0].notes;
  // Four notes from the two phrases, the chord and the glide, and fourteen repeats. A chord is one
  // event with several pitches, and rests leave no event.
  ASSERT_EQ(n.size(), 4u + 2u + 14u);
  EXPECT_EQ(n[0].pitches, std::vector<double>{60});
  // The e4 has no length of its own and takes the 0.5 before it; only so does the phrase last one
  // beat and the first bar come out at four.
  EXPECT_DOUBLE_EQ(n[1].beat, 0.5);
  EXPECT_EQ(n[2].pitches, std::vector<double>{62});  // the phrase moved up a tone
  // Pitches count semitones with c4 at 60, so e4 is 64 and, moved up by two, 66.
  EXPECT_EQ(n[3].pitches, std::vector<double>{66});
  EXPECT_EQ(n[4].pitches, (std::vector<double>{48, 55, 64}));
  EXPECT_DOUBLE_EQ(n[4].beat, 4);
  EXPECT_DOUBLE_EQ(n[4].strum, 0.25);
  EXPECT_DOUBLE_EQ(n[4].velocity, 0.5);
  EXPECT_DOUBLE_EQ(n[5].beat, 7);  // after the rest
  EXPECT_DOUBLE_EQ(n[5].glideTo, 72);
  EXPECT_DOUBLE_EQ(n[6].pitches[0], 58);
  // The repeats start at beat 8, so the last of them is at 8 + 13 * 4 = 60.
  EXPECT_DOUBLE_EQ(n[19].beat, 60);
}

struct BadScore {
  const char* name;
  const char* text;  // follows kHeader unless it starts with '!'
  // Counted from the top of the whole text. kHeader takes six lines, so the first line of a case
  // that follows it is 7. Zero stands for a fault reported without a line number.
  int line;
  const char* fault;
};

class ScoreFaults : public ::testing::TestWithParam<BadScore> {};

TEST_P(ScoreFaults, NameTheSourceLineAndFault) {
  const BadScore& b = GetParam();
  // The '!' is only a mark for this table and is cut off before parsing.
  std::string text = b.text[0] == '!' ? std::string(b.text + 1) : std::string(kHeader) + b.text;
  sounds::Score score;
  std::string error;
  ASSERT_FALSE(sounds::ParseScore(text, "bad.score", &score, &error));
  std::string where = b.line > 0 ? "bad.score:" + std::to_string(b.line) + ":" : "bad.score:";
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(error.rfind(where, 0), 0u) << error;
  EXPECT_NE(error.find(b.fault), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScoreFaults,
    ::testing::Values(
        BadScore{"UnknownNote", "a: c4:4 h4 |\n", 7, "bad note 'h4'"},
        BadScore{"BarLineOffTheBeat", "a: c4:3 |\n", 7, "not on a bar boundary"},
        BadScore{"VoiceShorterThanTheLoop", "a: c4:4\n", 6, "lasts 4 beats, the loop 64"},
        BadScore{"UnknownPhrase", "a: $nowhere\n", 7, "unknown phrase"},
        BadScore{"PhraseUsingItself", "def me $me\na: $me\n", 8, "nest too deep"},
        BadScore{"OpenRepeat", "a: { c4:4\n", 7, "without '}'"},
        BadScore{"UnknownVoice", "b: c4\n", 7, "unknown voice"},
        BadScore{"VelocityTooHigh", "a: c4@3\n", 7, "velocity 3 is outside"},
        BadScore{"OpenChord", "a: [c4 e4\n", 7, "chord without ']'"},
        BadScore{"SettingOfAnotherKind", "instrument x pluck index=2\n", 7,
                 "'index' is not a setting of a pluck"},
        BadScore{"UnknownKind", "instrument y organ\n", 7, "unknown instrument kind"},
        BadScore{"UnknownInstrument", "voice b nothing\n", 7, "unknown instrument 'nothing'"},
        BadScore{"LoopTooShort",
                 "!music\ntempo 120\nmeter 4\nbars 8\ninstrument i additive\nvoice a i\n"
                 "a: { c4:4 | }*8\n",
                 0, "music loops last 30 .. 90 s"},
        BadScore{"EffectTooLong", "!effect\nlength 2\n", 2, "length 2 is outside"},
        BadScore{"NoKind", "!tempo 90\ninstrument i fm\nvoice a i\na: c4\n", 0, "neither 'music'"},
        BadScore{"PassNotPlayed", "passes 2\nvoice b pad in=3\na: { c4:4 | }*16\n", 0,
                 "voice 'b' plays in pass 3 of 2"},
        BadScore{"CopyOfNothing", "voice b pad copy=c\n", 7, "copies unknown voice 'c'"},
        BadScore{"NotesForACopy", "voice b pad copy=a\nb: c4:4 |\n", 8,
                 "plays the notes it copies"},
        BadScore{"EffectInPasses",
                 "!effect\nlength 0.5\npasses 2\ninstrument i fm\nvoice a i\na: c4\n", 0,
                 "an effect has no passes"}),
    [](const ::testing::TestParamInfo<BadScore>& info) { return std::string(info.param.name); });

// --- synthesis --------------------------------------------------------------------------------

TEST(Render, FoldsTailsPastTheLoopsEndOntoItsStart) {
  // One long note on the loop's last beat: what rings past the end must sound at the start,
  // and the two ends meet without a step.
  std::string text =
      "music\ntempo 60\nmeter 1\nbars 30\nreverb wet=0.3\n"
      "instrument bell fm mod=3.5 index=1 attack=0.005 decay=4 sustain=0 release=2\n"
      "voice a bell vol=0.5\n"
      "a: { r:1 | }*29 a4:1 |\n";
  sounds::Score score;
  std::string error;
  ASSERT_TRUE(sounds::ParseScore(text, "tail.score", &score, &error)) << error;
  sounds::Audio audio = sounds::Render(score);
  // Thirty one-beat bars at tempo 60 are 30 seconds. The length must be exact: a tail that made
  // the audio longer would shift the loop's join.
  ASSERT_EQ(audio.Frames(), 30u * 44100u);
  double start = 0;
  // The first 0.1 s of interleaved stereo. The score has only rests until beat 29, so anything
  // heard here comes from the last note.
  for (size_t i = 0; i < 4410 * 2; ++i)
    start = std::max(start, double(std::fabs(audio.samples[i])));
  EXPECT_GT(start, 0.01) << "the note's tail is missing at the start";
  const size_t n = audio.Frames();
  for (int c = 0; c < 2; ++c) {
    // The step across the join is held against the step just after it, from frame 0 to frame 1.
    // The small constant covers a spot where the wave is almost flat.
    double jump = std::fabs(audio.samples[c] - audio.samples[(n - 1) * 2 + c]);
    double step = std::fabs(audio.samples[2 + c] - audio.samples[c]);
    EXPECT_LT(jump, 3 * step + 1e-4) << "channel " << c;
  }
}

// Passes play the loop again with other voices: a copy plays another voice's notes moved by
// its shift, only in the passes it names, and the file is every pass long.
TEST(Render, PlaysEachVoiceInItsPassesAndCopiesMoveTheNotes) {
  std::string text =
      "music\ntempo 60\nmeter 1\nbars 30\npasses 2\nreverb wet=0\n"
      "instrument sine additive attack=0.01 decay=1 sustain=1 release=0.05\n"
      "voice low sine vol=0.5 in=1\n"
      "voice high sine vol=0.5 copy=low shift=12 in=2\n"
      "low: { a3:1 | }*30\n";
  sounds::Score score;
  std::string error;
  ASSERT_TRUE(sounds::ParseScore(text, "passes.score", &score, &error)) << error;
  EXPECT_DOUBLE_EQ(score.LengthSeconds(), 60.0);
  sounds::Audio audio = sounds::Render(score);
  ASSERT_EQ(audio.Frames(), 60u * 44100u);
  // Zero crossings per second tell the pitch: 220 Hz in the first pass, 440 Hz in the second.
  auto crossings = [&](size_t fromSecond) {
    int count = 0;
    for (size_t i = fromSecond * 44100 + 1; i < (fromSecond + 1) * 44100; ++i)
      count += (audio.samples[2 * i - 2] < 0) != (audio.samples[2 * i] < 0);
    return count / 2;
  };
  EXPECT_NEAR(crossings(10), 220, 3);
  EXPECT_NEAR(crossings(40), 440, 3);
}

TEST(Master, ReachesTheLoudnessAndKeepsTruePeaksUnderTheCeiling) {
  // A soft tone with rare loud clicks: the clicks must be turned down, not the tone.
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "a loop" : "an effect");
    sounds::Audio audio;
    audio.samples.resize(2 * 3 * 44100);
    for (size_t i = 0; i < 3 * 44100; ++i) {
      float x = static_cast<float>(0.05 * std::sin(2 * 3.14159265358979 * 440 * i / 44100.0));
      if (i % 22050 == 100 || i == 3 * 44100 - 2) x = 0.9f;  // one right at a loop's end
      audio.samples[2 * i] = audio.samples[2 * i + 1] = x;
    }
    double reduced = sounds::Master(&audio, -16, loop);
    EXPECT_GT(reduced, 3.0);
    EXPECT_LE(sounds::TruePeakDb(audio.samples.data(), audio.Frames()),
              sounds::kTruePeakCeiling + 0.05);
    EXPECT_NEAR(sounds::IntegratedLoudness(audio.samples.data(), audio.Frames(), 44100), -16, 0.1);
    // The tone between the clicks comes out as loud as the same tone without them would: the
    // clicks were turned down, not the tone.
    sounds::Audio plain = audio;
    for (size_t i = 0; i < plain.Frames(); ++i)
      plain.samples[2 * i] = plain.samples[2 * i + 1] =
          static_cast<float>(0.05 * std::sin(2 * 3.14159265358979 * 440 * i / 44100.0));
    EXPECT_EQ(sounds::Master(&plain, -16, loop), 0.0);
    auto crest = [](const sounds::Audio& a) {
      double top = 0;
      for (size_t i = 11025; i < 11025 + 441; ++i)
        top = std::max(top, static_cast<double>(std::fabs(a.samples[2 * i])));
      return top;
    };
    // (A little louder, if anything: the limiter's recovery after each click costs loudness.)
    double db = 20 * std::log10(crest(audio) / crest(plain));
    EXPECT_GT(db, -0.5);
    EXPECT_LT(db, 1.5);
  }
}

// --- measurements -----------------------------------------------------------------------------

// Signals whose figures are known: the meters must read them.
TEST(Measure, ReadsKnownSignals) {
  const int rate = 44100;
  const double pi = 3.14159265358979;
  auto stereo = [&](double seconds, auto left, auto right) {
    std::vector<float> x(2 * static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < x.size() / 2; ++i) {
      x[2 * i] = static_cast<float>(left(static_cast<double>(i)));
      x[2 * i + 1] = static_cast<float>(right(static_cast<double>(i)));
    }
    return x;
  };
  auto sine = [&](double hz, double amp, double phase = 0) {
    return [=](double i) { return amp * std::sin(2 * pi * hz * i / rate + phase); };
  };
  auto silent = [](double) { return 0.0; };

  // A 997 Hz tone at -20 dBFS in both channels reads -20 LUFS (BS.1770's own calibration: in one
  // channel at full scale it reads -3.01).
  std::vector<float> tone = stereo(5, sine(997, 0.1), sine(997, 0.1));
  EXPECT_NEAR(sounds::IntegratedLoudness(tone.data(), tone.size() / 2, rate), -20.0, 0.1);
  std::vector<float> mono = stereo(5, sine(997, 1.0), silent);
  EXPECT_NEAR(sounds::IntegratedLoudness(mono.data(), mono.size() / 2, rate), -3.01, 0.1);
  // Gating: seconds of silence around the tone do not lower it.
  std::vector<float> gapped = tone;
  gapped.insert(gapped.end(), 2 * 10 * rate, 0.0f);
  EXPECT_NEAR(sounds::IntegratedLoudness(gapped.data(), gapped.size() / 2, rate), -20.0, 0.2);

  // A tone at a quarter of the rate, sampled 45 degrees off its crests: the samples reach 0.354,
  // the wave 0.5 (-6.02 dBTP).
  std::vector<float> between =
      stereo(1, sine(rate / 4.0, 0.5, pi / 4), sine(rate / 4.0, 0.5, pi / 4));
  EXPECT_NEAR(sounds::TruePeakDb(between.data(), between.size() / 2), -6.02, 0.3);

  // Equal tones at 700 Hz and 6 kHz: the 4-8 kHz octave level with the midrange, the others
  // far under it.
  std::vector<float> two = stereo(
      2, [&](double i) { return sine(700, 0.2)(i) + sine(6000, 0.2)(i); },
      [&](double i) { return sine(700, 0.2)(i) + sine(6000, 0.2)(i); });
  sounds::Spectrum sp = sounds::OctaveBands(two.data(), two.size() / 2, rate);
  EXPECT_NEAR(sp.band[sounds::Spectrum::Band(4000)], 0.0, 0.5);
  EXPECT_LT(sp.band[sounds::Spectrum::Band(1000)], -40.0);
  EXPECT_LT(sp.band[sounds::Spectrum::Band(8000)], -40.0);

  // A loop of whole cycles joins like its middle; one cut short jumps, and a click of air at
  // its join stands out.
  std::vector<float> whole = stereo(2, sine(441, 0.5), sine(441, 0.5));
  EXPECT_LT(sounds::MeasureSeam(whole.data(), whole.size() / 2, rate).jump, 1.1);
  std::vector<float> cut = stereo(2.0005, sine(441, 0.5), sine(441, 0.5));
  EXPECT_GT(sounds::MeasureSeam(cut.data(), cut.size() / 2, rate).jump, 3.0);
  std::vector<float> ticked = whole;
  for (size_t i = 0; i < 4; ++i) ticked[2 * i] += (i % 2 ? -0.05f : 0.05f);
  EXPECT_GT(sounds::MeasureSeam(ticked.data(), ticked.size() / 2, rate).airBurstDb, 10.0);

  // The same in both channels, the one turned over, and the bass alone on one side.
  sounds::Stereo same = sounds::MeasureStereo(tone.data(), tone.size() / 2, rate);
  EXPECT_NEAR(same.correlation, 1.0, 1e-6);
  EXPECT_EQ(same.antiPhase, 0.0);
  std::vector<float> flipped = stereo(2, sine(300, 0.3), sine(300, -0.3));
  sounds::Stereo anti = sounds::MeasureStereo(flipped.data(), flipped.size() / 2, rate);
  EXPECT_NEAR(anti.correlation, -1.0, 1e-6);
  EXPECT_EQ(anti.antiPhase, 1.0);
  std::vector<float> aside = stereo(
      2, [&](double i) { return sine(60, 0.3)(i) + sine(1000, 0.1)(i); }, sine(1000, 0.1));
  sounds::Stereo offCentre = sounds::MeasureStereo(aside.data(), aside.size() / 2, rate);
  EXPECT_GT(offCentre.bassSideDb, -1.0);
  EXPECT_GT(same.correlation, offCentre.correlation);
}

}  // namespace
