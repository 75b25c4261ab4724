// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "platform/CommandLine.h"

namespace {

// Feeds argument lists to ParseCommandLine and checks the result it returns, the options it fills
// in and the message it leaves. Parse works on its own copy of the list and puts a program name in
// front, as argv has one. The options and the message belong to the caller, so a test can parse
// twice into the same LaunchOptions and look at what the second line changed, while the table of
// refusals starts each case with fresh ones.
CommandLineResult Parse(std::vector<const char*> args, LaunchOptions& o, std::string& message) {
  args.insert(args.begin(), "morpa");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), o, message);
}

TEST(CommandLine, ReadsEveryOption) {
  LaunchOptions o;
  std::string message;
  // Values are given both as the next argument and after an equals sign (--step=0.02), and the two
  // forms have to work side by side.
  ASSERT_EQ(Parse({"--headless", "--seed", "42",       "--step=0.02",  "--frames",
                   "10",         "--data", "/d",       "--save-dir",   "/s",
                   "--script",   "in.txt", "--record", "out.txt",      "--snapshot-dir",
                   "/shots",     "--log",  "/l.txt",   "--fullscreen", "--language",
                   "ru"},
                  o, message),
            CommandLineResult::Run)
      << message;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.haveSeed);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_DOUBLE_EQ(o.step, 0.02);
  EXPECT_EQ(o.frames, 10);
  EXPECT_EQ(o.dataDir, "/d");
  EXPECT_EQ(o.saveDir, "/s");
  EXPECT_EQ(o.scriptFile, "in.txt");
  EXPECT_EQ(o.recordFile, "out.txt");
  EXPECT_EQ(o.snapshotDir, "/shots");
  EXPECT_EQ(o.logFile, "/l.txt");
  EXPECT_EQ(o.windowMode, 2);
  EXPECT_EQ(o.language, "ru");
  ASSERT_EQ(Parse({"--language=auto"}, o, message), CommandLineResult::Run) << message;
  EXPECT_EQ(o.language, "auto");
  // The usage names it, as every option.
  EXPECT_NE(std::string(CommandLineUsage()).find("--language CODE"), std::string::npos);
}

// --step given fixes a window's frames too; without it a window follows the wall clock.
TEST(CommandLine, AGivenStepFixesTheFramesOfAWindowToo) {
  LaunchOptions o;
  std::string message;
  ASSERT_EQ(Parse({"--windowed"}, o, message), CommandLineResult::Run) << message;
  // Looked at before the second parse reuses o: both lines hold --windowed, so only --step can
  // account for the change.
  EXPECT_FALSE(o.fixedStep);
  ASSERT_EQ(Parse({"--windowed", "--step", "0.02"}, o, message), CommandLineResult::Run) << message;
  EXPECT_TRUE(o.fixedStep);
  EXPECT_DOUBLE_EQ(o.step, 0.02);
}

TEST(CommandLine, HelpAndVersion) {
  LaunchOptions o;
  std::string message;
  EXPECT_EQ(Parse({"--help"}, o, message), CommandLineResult::Help);
  EXPECT_EQ(Parse({"--version"}, o, message), CommandLineResult::Version);
}

TEST(CommandLine, RefusesBadArguments) {
  struct Case {
    std::vector<const char*> args;
    const char* fragment;
  };
  // Out-of-range values are tried as well as malformed ones: 99999999999 is above 4294967295, the
  // largest unsigned 32-bit number. "nan" has its own case because it compares false with any
  // bound, so a test for "too small or too large" alone would let it through.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option"},
      {{"--seed"}, "needs a number"},
      {{"--seed", "abc"}, "--seed needs a whole number"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed", "99999999999"}, "--seed needs a whole number"},
      {{"--step", "0"}, "--step needs seconds"},
      {{"--step", "2"}, "--step needs seconds"},
      {{"--step", "nan"}, "--step needs seconds"},
      {{"--frames", "1.5"}, "--frames needs a whole number"},
      {{"--script"}, "needs a file"},
      {{"--data="}, "needs a non-empty value"},
      {{"--headless=1"}, "takes no value"},
      {{"--language"}, "needs a language code"},
      {{"--language", "Russian"}, "--language needs a language code"},
      {{"--language", "ru_RU"}, "--language needs a language code"},
      {{"--language="}, "--language needs a language code"},
  };
  for (const Case& c : cases) {
    LaunchOptions o;
    std::string message;
    // Each case needs at least one argument, since args[0] names it when the check fails.
    EXPECT_EQ(Parse(c.args, o, message), CommandLineResult::Error) << c.args[0];
    EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
  }
}

}  // namespace
