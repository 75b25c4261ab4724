// SPDX-License-Identifier: GPL-3.0-or-later
// The sound manager heard through OpenAL's loopback device: the test mixes the output itself, so
// positions and loudness are exact and no sound card is needed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/hge.h"
#include "sound/SoundManager.h"
#include "tests/sound/OggFixture.h"

namespace {

// The suite never needs a sound card: OpenAL's silent null output stands in for the system
// device unless the caller chose a driver.
const bool kNullDriver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

constexpr double kMusicSeconds = 3.0;  // "menu.ogg"; the other music lasts 1 s
constexpr double kEffectSeconds = 0.3;
constexpr double kFrame = 1.0 / 44100;
// A sound that stops is turned down over one mixing period (the tests mix 512 frames at a time)
// and stopped after the next; a rewind of what plays starts over then.
constexpr double kFade = 0.03;

std::string MakeFolder(const char* tag) {
  std::string pattern = std::string("/tmp/morpa-") + tag + "-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  return mkdtemp(buffer.data());
}

void RemoveFolder(const std::string& folder) {
  std::string command = "rm -rf '" + folder + "'";
  if (std::system(command.c_str()) != 0) {
  }
}

class SoundTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = MakeFolder("sound");
    ASSERT_TRUE(oggfixture::WriteSoundTable(folder, 1.0, kEffectSeconds));
    ASSERT_TRUE(oggfixture::WriteTone(folder + "/menu.ogg", kMusicSeconds));
  }
  static void TearDownTestSuite() { RemoveFolder(folder); }

  SoundTest() {
    hge = hgeCreate(HGE_VERSION);
    LaunchOptions o;
    o.headless = true;
    o.logFile = "/tmp/morpa-sound-test.log";
    hge->System_Configure(o);
    hge->System_Initiate();
  }
  ~SoundTest() override {
    hge->System_Shutdown();
    hge->Release();
    unlink("/tmp/morpa-sound-test.log");
  }

  // A loopback manager with every file loaded; the progress values it returned go to *steps.
  std::unique_ptr<SoundManager> Loaded(const std::string& from = folder,
                                       std::vector<int>* steps = nullptr) {
    auto sound = std::make_unique<SoundManager>(
        SoundManager::Options{SoundManager::Device::Loopback, from + "/"});
    for (int guard = 0; !sound->Ready() && guard < 100; ++guard) {
      int progress = sound->LoadNext(0.7f, 0.7f);
      if (steps) steps->push_back(progress);
    }
    sound->SetMusicVolume(1);
    sound->SetEffectVolume(1);
    return sound;
  }

  // Mixes the given time in small slices, letting the sound thread refill between them as the
  // real device's pace would. Returns the RMS of what was heard.
  static double Listen(SoundManager& sound, double seconds) {
    sound.Sync();
    long frames = std::lround(seconds * sound.OutputRate());
    std::vector<float> out(2 * 512);
    double sum = 0;
    for (long done = 0; done < frames;) {
      int n = static_cast<int>(std::min(512L, frames - done));
      EXPECT_TRUE(sound.Render(out.data(), n));
      for (int i = 0; i < 2 * n; ++i) sum += static_cast<double>(out[i]) * out[i];
      done += n;
      sound.Sync();
    }
    return frames ? std::sqrt(sum / (2.0 * static_cast<double>(frames))) : 0;
  }

  // The largest step between neighbouring samples in what the given time sounds like, mixed as
  // Listen does; last holds the sample before, from one call to the next.
  static double Steepest(SoundManager& sound, double seconds, float last[2]) {
    sound.Sync();
    std::vector<float> out(2 * 512);
    double worst = 0;
    for (long done = 0, frames = std::lround(seconds * 44100); done < frames;) {
      int n = static_cast<int>(std::min(512L, frames - done));
      EXPECT_TRUE(sound.Render(out.data(), n));
      for (int i = 0; i < n; ++i) {
        for (int c = 0; c < 2; ++c) {
          worst = std::max(worst, static_cast<double>(std::fabs(out[2 * i + c] - last[c])));
          last[c] = out[2 * i + c];
        }
      }
      done += n;
      sound.Sync();
    }
    return worst;
  }

  bool Logged(const std::string& part) const {
    for (const std::string& line : hge->Debug_LogLines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  static std::string folder;
  HGE* hge;
};
std::string SoundTest::folder;

TEST_F(SoundTest, WithoutADeviceLoadingEndsAtOnceAndEverythingIsSilent) {
  SoundManager sound(SoundManager::Options{SoundManager::Device::None, folder + "/"});
  EXPECT_FALSE(sound.Ready());
  EXPECT_EQ(sound.LoadNext(0.7f, 0.7f), 13);
  EXPECT_TRUE(sound.Ready());
  EXPECT_FALSE(sound.Available());
  sound.Play("menu.ogg", false);
  sound.Stop("menu.ogg", true);
  sound.SetMusicVolume(5);
  EXPECT_EQ(sound.MusicVolume(), 1.0f);
  sound.Update(true);
  EXPECT_FALSE(sound.IsPlaying("menu.ogg"));
  EXPECT_FALSE(sound.HasStream("menu.ogg"));
  EXPECT_FALSE(sound.Render(nullptr, 0));
}

TEST_F(SoundTest, EnvironmentSwitchesTheDeviceOff) {
  setenv("MORPA_NO_AUDIO", "1", 1);
  SoundManager sound;
  unsetenv("MORPA_NO_AUDIO");
  EXPECT_EQ(sound.LoadNext(0.7f, 0.7f), 13);
  EXPECT_FALSE(sound.Available());
}

TEST_F(SoundTest, LoadsOneFilePerCall) {
  std::vector<int> steps;
  auto sound = Loaded(folder, &steps);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 14}));
  EXPECT_TRUE(sound->Available());
  for (const std::string& name : sound->Names()) EXPECT_TRUE(sound->HasStream(name)) << name;
  EXPECT_FALSE(sound->IsPlaying("menu.ogg"));
  EXPECT_LT(Listen(*sound, 0.1), 1e-5);  // nothing plays by itself
}

TEST_F(SoundTest, BadFilesGetNoStreamAndLoadingGoesOn) {
  std::string bad = MakeFolder("bad-sound");
  ASSERT_TRUE(oggfixture::WriteSoundTable(bad, 1.0, kEffectSeconds));
  unlink((bad + "/sand.ogg").c_str());
  std::ofstream(bad + "/snow.ogg") << "not a sound";
  unlink((bad + "/buy.ogg").c_str());
  mkdir((bad + "/buy.ogg").c_str(), 0755);
  ASSERT_TRUE(oggfixture::WriteTone(bad + "/newChip.ogg", 0.2, 22050, 4));  // four channels

  std::vector<int> steps;
  auto sound = Loaded(bad, &steps);
  EXPECT_EQ(steps.size(), 15u);
  EXPECT_TRUE(sound->Available());
  for (const char* name : {"sand.ogg", "snow.ogg", "buy.ogg", "newChip.ogg"}) {
    EXPECT_FALSE(sound->HasStream(name)) << name;
    EXPECT_TRUE(Logged(std::string(name) + " cannot be played")) << name;
    sound->Play(name, true);
    EXPECT_FALSE(sound->IsPlaying(name));
  }
  sound->Play("no-such.ogg", true);
  sound->Stop("no-such.ogg", true);
  sound->Play("grass.ogg", false);
  EXPECT_GT(Listen(*sound, 0.1), 0.05);
  sound.reset();
  RemoveFolder(bad);
}

TEST_F(SoundTest, StopHoldsThePlaceAndRewindGoesBackToTheStart) {
  auto sound = Loaded();
  SoundManager& s = *sound;
  struct Step {
    const char* action;  // play, stop, listen
    bool rewind;
    double seconds;  // how long to listen afterwards
    bool playing;
    double position;
    bool audible;
    double late;  // how much later than asked it may start over (what played is turned down)
  } steps[] = {
      {"play", false, 0.25, true, 0.25, true, 0},
      {"stop", false, 0.25, false, 0.25, false, 0},   // held, not rewound
      {"play", false, 0.25, true, 0.50, true, 0},     // goes on from there
      {"play", false, 0.10, true, 0.60, true, 0},     // already playing: not restarted
      {"play", true, 0.10, true, 0.10, true, kFade},  // rewind restarts even while playing
      {"stop", true, 0.10, false, 0.00, false, 0},
      {"play", false, 0.20, true, 0.20, true, 0},  // after a rewinding stop: from the start
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.action) + (step.rewind ? " with rewind" : ""));
    if (std::string(step.action) == "play")
      s.Play("menu.ogg", step.rewind);
    else
      s.Stop("menu.ogg", step.rewind);
    if (!step.audible) Listen(s, kFade);  // what played is turned down first
    double loudness = Listen(s, step.seconds - (step.audible ? 0 : kFade));
    EXPECT_EQ(s.IsPlaying("menu.ogg"), step.playing);
    EXPECT_LE(s.Position("menu.ogg"), step.position + 2 * kFrame);
    EXPECT_GE(s.Position("menu.ogg"), step.position - step.late - 2 * kFrame);
    if (step.audible) {
      EXPECT_GT(loudness, 0.2);
    } else {
      EXPECT_LT(loudness, 1e-3);
    }
  }
}

TEST_F(SoundTest, EffectsRestartWithRewindAndEndByThemselves) {
  auto sound = Loaded();
  SoundManager& s = *sound;
  s.Play("buy.ogg", true);
  Listen(s, 0.1);
  s.Play("buy.ogg", true);  // quickly again: from the beginning, once what plays is turned down
  Listen(s, 0.05);
  EXPECT_LE(s.Position("buy.ogg"), 0.05 + 2 * kFrame);
  EXPECT_GE(s.Position("buy.ogg"), 0.05 - kFade);
  Listen(s, 0.3);  // past its end
  EXPECT_FALSE(s.IsPlaying("buy.ogg"));
  EXPECT_LT(Listen(s, 0.05), 1e-3);
  s.Play("buy.ogg", false);  // a finished effect plays again from its start
  Listen(s, 0.1);
  EXPECT_TRUE(s.IsPlaying("buy.ogg"));
  EXPECT_NEAR(s.Position("buy.ogg"), 0.1, 2 * kFrame);
}

TEST_F(SoundTest, MusicLoops) {
  auto sound = Loaded();
  sound->Play("grass.ogg", false);  // one second long
  double loudness = Listen(*sound, 2.25);
  EXPECT_TRUE(sound->IsPlaying("grass.ogg"));
  EXPECT_NEAR(sound->Position("grass.ogg"), 0.25, 2 * kFrame);
  EXPECT_GT(loudness, 0.3);  // no gap worth hearing at the loop point
}

// A track too long to keep decoded (the game's last three minutes and more) is decoded as it
// plays, loop after loop, and runs from its end into its start as seamlessly as a short one.
TEST_F(SoundTest, ALongTrackIsDecodedAsItPlaysAndLoopsWithoutAJoin) {
  std::string longer = MakeFolder("long");
  ASSERT_TRUE(oggfixture::WriteSoundTable(longer, 1.0, kEffectSeconds));
  // 441 Hz over 48 s: whole cycles, so the file's end meets its start.
  ASSERT_TRUE(oggfixture::WriteTone(longer + "/menu.ogg", 48.0, 44100, 2, 441, 0.5));
  auto sound = Loaded(longer);
  SoundManager& s = *sound;
  s.Play("menu.ogg", false);
  float last[2] = {0, 0};
  Steepest(s, 47.5, last);
  double acrossTheEnd = Steepest(s, 1.0, last);
  EXPECT_LT(acrossTheEnd, 1.2 * 0.5 * 2 * M_PI * 441 / 44100);
  EXPECT_TRUE(s.IsPlaying("menu.ogg"));
  EXPECT_NEAR(s.Position("menu.ogg"), 0.5, 2 * kFrame);
  EXPECT_GT(Listen(s, 0.2), 0.3);
  sound.reset();
  RemoveFolder(longer);
}

TEST_F(SoundTest, VolumesAreClampedAndApplyToTheirOwnGroup) {
  auto sound = Loaded();
  SoundManager& s = *sound;
  struct {
    float asked;
    float kept;
  } cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
  for (const auto& c : cases) {
    s.SetEffectVolume(0.3f);
    s.SetMusicVolume(c.asked);
    EXPECT_EQ(s.MusicVolume(), c.kept) << c.asked;
    for (int i = 0; i < s.SoundCount(); ++i) {
      float expected = i < s.MusicCount() ? c.kept : 0.3f;
      EXPECT_FLOAT_EQ(s.StreamVolume(s.Names()[i]), expected) << s.Names()[i];
    }
    s.SetEffectVolume(c.asked);
    EXPECT_EQ(s.EffectVolume(), c.kept) << c.asked;
    EXPECT_FLOAT_EQ(s.StreamVolume("showMsg.ogg"), c.kept);
  }

  // And it is heard: a quarter of the volume is a quarter of the amplitude.
  s.SetMusicVolume(1);
  s.Play("menu.ogg", false);
  Listen(s, 0.05);
  double full = Listen(s, 0.2);
  s.SetMusicVolume(0.25f);
  Listen(s, 0.05);  // the mixer fades gain changes in
  double quarter = Listen(s, 0.2);
  EXPECT_NEAR(full / quarter, 4.0, 0.2);
}

TEST_F(SoundTest, VolumesGivenToLoadingAreUsed) {
  SoundManager s(SoundManager::Options{SoundManager::Device::Loopback, folder + "/"});
  while (!s.Ready()) s.LoadNext(0.3f, 0.6f);
  EXPECT_FLOAT_EQ(s.StreamVolume("snow.ogg"), 0.3f);
  EXPECT_FLOAT_EQ(s.StreamVolume("gameWin.ogg"), 0.6f);
}

TEST_F(SoundTest, PauseSilencesAndResumesExactlyWhatPlayed) {
  auto sound = Loaded();
  SoundManager& s = *sound;
  s.Play("menu.ogg", false);
  s.Play("buy.ogg", true);
  s.Play("sand.ogg", false);
  Listen(s, 0.1);
  s.Stop("sand.ogg", false);  // stopped before the pause: must stay stopped after it
  Listen(s, 0.1);

  s.Update(true);
  double menuAt = s.Position("menu.ogg");
  double buyAt = s.Position("buy.ogg");
  EXPECT_FALSE(s.IsPlaying("menu.ogg"));
  EXPECT_FALSE(s.IsPlaying("buy.ogg"));
  Listen(s, kFade);
  EXPECT_LT(Listen(s, 0.5), 1e-3);
  s.Update(true);  // still paused: nothing changes
  EXPECT_DOUBLE_EQ(s.Position("menu.ogg"), menuAt);
  EXPECT_NEAR(buyAt, 0.2, 2 * kFrame);

  s.Update(false);
  EXPECT_TRUE(s.IsPlaying("menu.ogg"));
  EXPECT_TRUE(s.IsPlaying("buy.ogg"));
  EXPECT_FALSE(s.IsPlaying("sand.ogg"));
  for (const std::string& name : s.Names()) {
    if (name != "menu.ogg" && name != "buy.ogg") {
      EXPECT_FALSE(s.IsPlaying(name)) << name;
    }
  }
  Listen(s, 0.05);
  EXPECT_NEAR(s.Position("menu.ogg"), menuAt + 0.05, 2 * kFrame);
  EXPECT_NEAR(s.Position("buy.ogg"), buyAt + 0.05, 2 * kFrame);
  Listen(s, 0.1);  // the effect cut by the pause finishes after it
  EXPECT_FALSE(s.IsPlaying("buy.ogg"));
  EXPECT_NEAR(s.Position("sand.ogg"), 0.1, 2 * kFrame);
}

// Every start and stop a player causes, heard sample by sample: the music and an effect that both
// begin at their crest (as loud as they get) must rise into it and fall out of it, never jump. The
// largest step between neighbouring samples may be no more than the two tones' own steepest.
TEST_F(SoundTest, NothingStartsOrStopsWithAStep) {
  std::string loud = MakeFolder("steps");
  ASSERT_TRUE(oggfixture::WriteSoundTable(loud, 1.0, kEffectSeconds));
  constexpr double kPiHalf = 1.5707963267948966;
  ASSERT_TRUE(oggfixture::WriteTone(loud + "/menu.ogg", 3.0, 44100, 2, 440, 0.5, kPiHalf));
  ASSERT_TRUE(oggfixture::WriteTone(loud + "/buy.ogg", 0.6, 44100, 2, 660, 0.5, kPiHalf));
  const double musicStep = 0.5 * 2 * M_PI * 440 / 44100, effectStep = 0.5 * 2 * M_PI * 660 / 44100;
  auto sound = Loaded(loud);
  SoundManager& s = *sound;

  float last[2] = {0, 0};
  auto steepest = [&](double seconds) { return Steepest(s, seconds, last); };

  struct Step {
    const char* what;
    std::function<void()> act;
    double seconds;
  } steps[] = {
      {"music starts", [&] { s.Play("menu.ogg", false); }, 0.3},
      {"music stops", [&] { s.Stop("menu.ogg", false); }, 0.2},
      {"music goes on", [&] { s.Play("menu.ogg", false); }, 0.3},
      {"the game pauses", [&] { s.Update(true); }, 0.2},
      {"the game goes on", [&] { s.Update(false); }, 0.3},
      {"music turned off", [&] { s.SetMusicVolume(0); }, 0.2},
      {"music turned on", [&] { s.SetMusicVolume(1); }, 0.3},
      {"music starts over while it plays", [&] { s.Play("menu.ogg", true); }, 0.3},
      {"an effect starts", [&] { s.Play("buy.ogg", true); }, 0.1},
      {"the effect starts over", [&] { s.Play("buy.ogg", true); }, 0.1},
      {"the effect stops", [&] { s.Stop("buy.ogg", false); }, 0.1},
      {"the effect goes on", [&] { s.Play("buy.ogg", false); }, 0.1},
      {"effects turned off", [&] { s.SetEffectVolume(0); }, 0.1},
      {"music stops for good", [&] { s.Stop("menu.ogg", true); }, 0.2},
      {"music starts from the top", [&] { s.Play("menu.ogg", false); }, 0.2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_LE(steepest(step.seconds), 1.2 * (musicStep + effectStep));
  }
  // And the figure above is the tone's own: what plays steadily steps as steeply as that.
  double steady = steepest(0.1);
  EXPECT_GT(steady, 0.8 * musicStep);
  EXPECT_LT(steady, 1.2 * musicStep);
  sound.reset();
  RemoveFolder(loud);
}

// What the system device does in its own time is waited for as long as a busy machine takes to
// do it (ctest's timeout bounds the wait), never for a set number of milliseconds.
template <typename Done>
void WaitUntil(Done done) {
  while (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// The system device in real time (CTest runs it with OpenAL's silent null driver): the sound
// thread keeps the music going while the game's thread does nothing at all.
TEST_F(SoundTest, MusicGoesOnWhileTheGameThreadSleeps) {
  SoundManager s(SoundManager::Options{SoundManager::Device::Default, folder + "/"});
  while (!s.Ready()) s.LoadNext(0.7f, 0.7f);
  ASSERT_TRUE(kNullDriver);
  if (!s.Available()) GTEST_SKIP() << "no audio device here";
  s.Play("menu.ogg", false);
  // Far past the few hundred milliseconds the queued buffers hold: only the sound thread's
  // feeding gets it there. The game's thread only looks.
  WaitUntil([&] { return s.Position("menu.ogg") > 1.0 || !s.IsPlaying("menu.ogg"); });
  double position = s.Position("menu.ogg");
  EXPECT_TRUE(s.IsPlaying("menu.ogg"));
  EXPECT_GT(position, 1.0);
  EXPECT_LT(position, kMusicSeconds);
}

// Volume 0 is how a player turns sound off in the options: nothing is decoded or mixed then.
// Music holds its place and goes on from there when turned up; an effect that is not heard is
// gone, and never plays late.
TEST_F(SoundTest, VolumeZeroStopsDecodingAndTurningUpGoesOnWhereTheMusicFellSilent) {
  struct Case {
    const char* what;
    bool pauseWhileSilent;  // the pointer leaves the window while the music is turned down
  } cases[] = {{"turned down and up", false}, {"paused while turned down", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto sound = Loaded();
    SoundManager& s = *sound;
    s.Play("menu.ogg", false);
    EXPECT_GT(Listen(s, 0.3), 0.2);
    s.SetMusicVolume(0);
    s.Sync();
    double heldAt = s.Position("menu.ogg");
    long long decoded = s.DecodedFrames();
    Listen(s, kFade);
    EXPECT_LT(Listen(s, 1.0), 1e-4);
    if (c.pauseWhileSilent) {
      s.Update(true);
      Listen(s, 0.2);
      s.SetMusicVolume(0.5f);  // turned up during the pause: still silent until it ends
      EXPECT_LT(Listen(s, 0.2), 1e-4);
      EXPECT_NEAR(s.Position("menu.ogg"), heldAt, 2 * kFrame);
      s.Update(false);
    } else {
      EXPECT_TRUE(s.IsPlaying("menu.ogg"));  // still the menu's music, only not heard
      EXPECT_EQ(s.DecodedFrames(), decoded);
      EXPECT_NEAR(s.Position("menu.ogg"), heldAt, 2 * kFrame);
      s.SetMusicVolume(0.5f);
    }
    EXPECT_GT(Listen(s, 0.2), 0.1);
    EXPECT_TRUE(s.IsPlaying("menu.ogg"));
    EXPECT_NEAR(s.Position("menu.ogg"), heldAt + 0.2, 2 * kFrame);
    EXPECT_GT(s.DecodedFrames(), decoded);  // and it is fed again
  }
}

TEST_F(SoundTest, AnEffectAtVolumeZeroIsNotDecodedAndNeverPlaysLate) {
  auto sound = Loaded();
  SoundManager& s = *sound;
  s.Play("gameWin.ogg", true);
  Listen(s, 0.1);
  s.SetEffectVolume(0);  // cut off while it plays
  EXPECT_FALSE(s.IsPlaying("gameWin.ogg"));
  s.Sync();
  long long decoded = s.DecodedFrames();
  for (const char* name : {"buy.ogg", "showMsg.ogg", "gameWin.ogg"}) {
    s.Play(name, true);
    EXPECT_FALSE(s.IsPlaying(name)) << name;
  }
  Listen(s, kFade);
  EXPECT_LT(Listen(s, 0.5), 1e-4);
  EXPECT_EQ(s.DecodedFrames(), decoded);

  s.SetEffectVolume(1);
  EXPECT_LT(Listen(s, 0.2), 1e-4);  // nothing asked for at volume 0 is heard now
  for (const std::string& name : s.Names()) EXPECT_FALSE(s.IsPlaying(name)) << name;
  s.Play("buy.ogg", true);
  EXPECT_GT(Listen(s, 0.1), 0.05);
  EXPECT_NEAR(s.Position("buy.ogg"), 0.1, 2 * kFrame);
}

// The system device (OpenAL's null driver here) in real time: with everything silent its mixer
// stops within a moment, and the sound thread sleeps; turning the music up starts both again.
TEST_F(SoundTest, SilenceRestsTheDeviceAndSoundWakesIt) {
  SoundManager s(SoundManager::Options{SoundManager::Device::Default, folder + "/"});
  while (!s.Ready()) s.LoadNext(0.7f, 0.7f);
  if (!s.Available()) GTEST_SKIP() << "no audio device here";
  if (s.MixedSeconds() < 0) GTEST_SKIP() << "this OpenAL has no device clock";
  auto waitFor = [&](bool paused) {
    WaitUntil([&] { return s.DevicePaused() == paused; });
    return true;
  };
  s.Play("menu.ogg", false);
  ASSERT_TRUE(waitFor(false));
  WaitUntil([&] { return s.Position("menu.ogg") > 0.1; });

  struct Step {
    const char* what;
    float music, effects;
    bool rests;
  } steps[] = {
      {"music turned down", 0, 0.7f, true},
      {"music turned up", 0.7f, 0.7f, false},
      {"both turned down", 0, 0, true},
      {"both up again", 0.7f, 0.7f, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    s.SetMusicVolume(step.music);
    s.SetEffectVolume(step.effects);
    ASSERT_TRUE(waitFor(step.rests));
    double mixed = s.MixedSeconds();
    double position = s.Position("menu.ogg");
    long long decoded = s.DecodedFrames();
    double feeder = s.FeederCpuSeconds();
    if (step.rests) {
      // Nothing moves while it rests, however long that is looked at: a while of sleeping
      // costs the sound thread next to no CPU.
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      EXPECT_TRUE(s.IsPlaying("menu.ogg"));
      EXPECT_EQ(s.MixedSeconds(), mixed);
      EXPECT_EQ(s.DecodedFrames(), decoded);
      EXPECT_DOUBLE_EQ(s.Position("menu.ogg"), position);
      EXPECT_LT(s.FeederCpuSeconds() - feeder, 0.002);
    } else {
      WaitUntil([&] {
        return s.MixedSeconds() > mixed + 0.2 && s.Position("menu.ogg") > position + 0.2;
      });
      EXPECT_TRUE(s.IsPlaying("menu.ogg"));
    }
  }
  // Everything stopped also rests it.
  s.Stop("menu.ogg", false);
  EXPECT_TRUE(waitFor(true));
}

// The game's threads can be told apart in a process list: the sound thread and OpenAL's own.
TEST_F(SoundTest, SoundThreadsAreNamed) {
  SoundManager s(SoundManager::Options{SoundManager::Device::Default, folder + "/"});
  if (s.OutputRate() == 0) GTEST_SKIP() << "no audio device here";
  std::vector<std::string> names;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    names.push_back(name);
  }
  auto count = [&](const std::string& name) {
    return std::count(names.begin(), names.end(), name);
  };
  EXPECT_EQ(count("sound-feeder"), 1);
  EXPECT_GE(count("openal"), 1);
}

}  // namespace
