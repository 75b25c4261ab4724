// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/Language.h"

// The adjacent literals join into one string of static storage, so the caller never frees it. The
// text is not tied to the parser: a new option needs both a branch in ParseCommandLine and an
// entry here.
const char* CommandLineUsage() {
  return "Usage: morpa [options]\n"
         "  --windowed            play in a window\n"
         "  --fullscreen          play full screen\n"
         "  --data DIR            the game folder (default: $MORPA_DATA, else the executable's\n"
         "                        folder when it holds the data, else the installed one)\n"
         "  --save-dir DIR        where Save.xml lives (default: $XDG_DATA_HOME/Morpa)\n"
         "  --headless            run without a window, on a fixed time step\n"
         "  --seed N              seed the random numbers (runs become repeatable)\n"
         "  --step SECONDS        fixed time step (default 1/60; a window's too, when given)\n"
         "  --frames N            end after N frames, as the close button would\n"
         "  --script FILE         feed timed input from FILE\n"
         "  --record FILE         write the player's input to FILE as a script\n"
         "  --snapshot-dir DIR    where snapshots go\n"
         "  --log FILE            where the log goes\n"
         "  --language CODE       play in this language (en, ru, ...) for this run only;\n"
         "                        auto: as the desktop's locale asks\n"
         "  --help                show this text\n"
         "  --version             show the version\n";
}

// The whole text must be one decimal number within min and max, both included. out is written only
// on success, so a refused text leaves the caller's value alone.
static bool ParseInteger(const char* text, long long min, long long max, long long& out) {
  if (!text || !*text) return false;
  // strtoll reports overflow through errno and does not clear it on success, so an old error left
  // there would refuse a good number.
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text, &end, 10);
  // end stops at the first character that is not part of the number: "12x" leaves it on the x and
  // is refused.
  if (errno != 0 || *end != '\0' || value < min || value > max) return false;
  out = value;
  return true;
}

// Reads left to right and returns at the first error or at help or version, so "--help --bogus"
// gives Help while "--bogus --help" gives Error. Options stored before an error stay stored, and a
// repeated option keeps its last value.
CommandLineResult ParseCommandLine(int argc, const char* const* argv, LaunchOptions& options,
                                   std::string& message) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool inlineValue = false;
    // Splits at the first '=' only, so "--data=a=b" gives the value "a=b". inlineValue tells
    // "--data=" from "--data", as both leave value empty.
    if (arg.rfind("--", 0) == 0) {
      std::string::size_type eq = arg.find('=');
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
        inlineValue = true;
      }
    }
    // Moving i on consumes the next argument, so the loop does not read it again as an option. It
    // is taken whatever it looks like, even with leading dashes.
    auto needValue = [&](const char* what) -> bool {
      if (inlineValue) return true;
      if (i + 1 >= argc) {
        message = "option " + arg + " needs " + what;
        return false;
      }
      value = argv[++i];
      return true;
    };
    // Tests the flag and not the text, so "--headless=" is refused as well.
    auto noValue = [&]() -> bool {
      if (inlineValue) {
        message = "option " + arg + " takes no value";
        return false;
      }
      return true;
    };

    if (arg == "--help" || arg == "-h") {
      if (!noValue()) return CommandLineResult::Error;
      return CommandLineResult::Help;
    } else if (arg == "--version") {
      if (!noValue()) return CommandLineResult::Error;
      return CommandLineResult::Version;
    } else if (arg == "--windowed" || arg == "--fullscreen") {
      if (!noValue()) return CommandLineResult::Error;
      options.windowMode = arg == "--windowed" ? 1 : 2;
    } else if (arg == "--headless") {
      if (!noValue()) return CommandLineResult::Error;
      options.headless = true;
    } else if (arg == "--seed") {
      long long seed = 0;
      if (!needValue("a number")) return CommandLineResult::Error;
      // The upper limit is the largest uint32_t, so the cast below loses nothing.
      if (!ParseInteger(value.c_str(), 0, 4294967295LL, seed)) {
        message = "--seed needs a whole number from 0 to 4294967295, not '" + value + "'";
        return CommandLineResult::Error;
      }
      // Kept apart from the number because 0 is a valid seed.
      options.haveSeed = true;
      options.seed = static_cast<uint32_t>(seed);
    } else if (arg == "--step") {
      if (!needValue("a number of seconds")) return CommandLineResult::Error;
      char* end = nullptr;
      double step = std::strtod(value.c_str(), &end);
      // A "nan" would slip past both comparisons, hence isfinite. The empty test is needed because
      // strtod then stops at the terminator, as it does after a good number.
      if (value.empty() || *end != '\0' || !std::isfinite(step) || step <= 0 || step > 1) {
        message = "--step needs seconds above 0 and at most 1, not '" + value + "'";
        return CommandLineResult::Error;
      }
      options.step = step;
      options.fixedStep = true;
    } else if (arg == "--frames") {
      long long frames = 0;
      if (!needValue("a number")) return CommandLineResult::Error;
      if (!ParseInteger(value.c_str(), 0, 1000000000000LL, frames)) {
        message = "--frames needs a whole number of frames, not '" + value + "'";
        return CommandLineResult::Error;
      }
      options.frames = frames;
    } else if (arg == "--language") {
      if (!needValue("a language code")) return CommandLineResult::Error;
      // The automatic choice is compared on its own, so it passes whether or not IsCode accepts
      // it.
      if (!language::IsCode(value) && value != language::kAutomatic) {
        message = "--language needs a language code such as en or ru, or auto, not '" + value + "'";
        return CommandLineResult::Error;
      }
      options.language = value;
    } else if (arg == "--data" || arg == "--save-dir" || arg == "--script" || arg == "--record" ||
               arg == "--snapshot-dir" || arg == "--log") {
      bool folder = arg == "--data" || arg == "--save-dir" || arg == "--snapshot-dir";
      if (!needValue(folder ? "a folder" : "a file")) return CommandLineResult::Error;
      // needValue asks only that a value is present, so "--log=" and an empty next argument get
      // this far.
      if (value.empty()) {
        message = "option " + arg + " needs a non-empty value";
        return CommandLineResult::Error;
      }
      // The condition above lets in exactly these six names, so one line matches. A name added
      // there but not here would be accepted and its value dropped.
      if (arg == "--data") options.dataDir = value;
      if (arg == "--save-dir") options.saveDir = value;
      if (arg == "--script") options.scriptFile = value;
      if (arg == "--record") options.recordFile = value;
      if (arg == "--snapshot-dir") options.snapshotDir = value;
      if (arg == "--log") options.logFile = value;
    } else {
      // Quotes argv[i] because arg has lost its "=value" part by now; i still points at the
      // option, as no value was consumed in this branch.
      message = "unknown option '" + std::string(argv[i]) + "' (try --help)";
      return CommandLineResult::Error;
    }
  }
  return CommandLineResult::Run;
}
