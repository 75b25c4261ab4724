// SPDX-License-Identifier: GPL-3.0-or-later
// The random-play soak: seeded random clicks, drags, keys, typing and wheel turns over the real
// game, headless, for as many simulated hours as asked, checking as it goes that the save keeps
// its shape, that no score goes below zero, that no screen stops answering (a still one is given
// Escape to tell it from a stuck one) and that memory stays flat. It knows no screen: it reaches
// new ones through their buttons as a player would, and the game's "Screen opened" log lines tell
// which it reached.
//
// A session is a series of chunks. Each chunk is one run of the game on the same save folder,
// driven by a script made from the seed and the chunk's number, so any failure is replayed by
// running the script it prints.
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "profiles/SaveFile.h"

extern char** environ;

namespace {

struct Settings {
  std::string morpa;
  std::string data;
  std::string work;
  uint32_t seed = 1;
  double hours = 1;
  double chunkMinutes = 30;
  double shotEvery = 20;  // seconds of game time between pictures
  int stuckShots = 12;    // this many equal pictures in a row: the screen no longer answers
  bool avoidExit = true;  // keep away from the exit question's Yes
  // Allowed growth of the resident size within a chunk. The game's bounded caches fill as a
  // chunk first reaches their screens (the scaled pictures up to 24 MiB, the help pages when
  // first shown), so a first visit late in a chunk reads as growth; a leak goes on past this.
  double memoryGrowthMb = 96;
  double wallLimit = 600;  // seconds of real time a chunk may take
  std::vector<std::string> requiredScreens;
};

// Every screen the game opens as a child of another, as the game's own sources open them
// (OpenChild<...>); the build reads the list from there, so a new screen is required as soon as
// it is written.
constexpr const char* kChildScreens = MORPA_CHILD_SCREENS;

void AddScreens(const std::string& names, std::vector<std::string>* list) {
  std::stringstream in(names);
  for (std::string name; std::getline(in, name, ',');)
    if (!name.empty() && std::find(list->begin(), list->end(), name) == list->end())
      list->push_back(name);
}

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr,
               "monkey: %s\n"
               "usage: monkey --morpa EXE --data GAME_FOLDER --work FOLDER [--seed N]\n"
               "              [--hours H] [--chunk-minutes M] [--allow-exit]\n"
               "              [--memory-growth-mb MB] [--stuck-pictures N]\n"
               "              [--require-screens A,B,...] [--require-every-screen]\n",
               why);
  std::exit(2);
}

Settings ParseArguments(int argc, char** argv) {
  Settings s;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(("missing value after " + a).c_str());
      return argv[++i];
    };
    if (a == "--morpa")
      s.morpa = value();
    else if (a == "--data")
      s.data = value();
    else if (a == "--work")
      s.work = value();
    else if (a == "--seed")
      s.seed = static_cast<uint32_t>(std::stoul(value()));
    else if (a == "--hours")
      s.hours = std::stod(value());
    else if (a == "--chunk-minutes")
      s.chunkMinutes = std::stod(value());
    else if (a == "--allow-exit")
      s.avoidExit = false;
    else if (a == "--stuck-pictures")
      s.stuckShots = std::max(2, std::stoi(value()));
    else if (a == "--memory-growth-mb")
      s.memoryGrowthMb = std::stod(value());
    else if (a == "--require-screens")
      AddScreens(value(), &s.requiredScreens);
    else if (a == "--require-every-screen")
      AddScreens(kChildScreens, &s.requiredScreens);
    else
      Usage(("unknown argument " + a).c_str());
  }
  if (s.morpa.empty() || s.data.empty() || s.work.empty())
    Usage("--morpa, --data and --work are needed");
  if (!(s.hours > 0) || !(s.chunkMinutes > 0)) Usage("--hours and --chunk-minutes must be above 0");
  return s;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// A rectangle of the 800x600 window.
struct Area {
  float x1, y1, x2, y2;
  bool Holds(float x, float y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};

// Where the main menu's exit button sits, the way a question's Yes slides down from above the
// window (it answers while it moves), and where the No ends up.
constexpr Area kExitButton{330, 495, 470, 540};
// The in-game submenu's Quit asks the same question.
constexpr Area kSubmenuQuit{334, 354, 466, 405};
constexpr Area kYes{215, 0, 335, 425};
constexpr float kNoX = 525, kNoY = 400;

const char* const kKeys[] = {"escape", "enter", "space", "tab",  "backspace", "delete", "left",
                             "right",  "up",    "down",  "home", "end",       "pageup", "pagedown",
                             "f1",     "a",     "z",     "1",    "0",         "shift",  "p"};
const char* const kTypingCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-.,!?&<>\"'#";

// One chunk's input: random actions from `start` for `seconds`, a picture every shotEvery
// seconds with the pointer in a corner, and quit at the end.
class ScriptMaker {
 public:
  ScriptMaker(uint32_t seed, bool avoidExit) : random(seed), avoidExit(avoidExit) {}

  // shotTimes: when each picture is taken.
  std::string Make(double start, double seconds, double shotEvery, int* shots,
                   std::vector<double>* shotTimes) {
    text.clear();
    shotTimes->clear();
    double t = start;
    double end = start + seconds;
    double nextShot = start + shotEvery;
    *shots = 0;
    while (t < end) {
      if (t >= nextShot) {
        // The pointer goes where no button is, so the picture shows the screen, not the pointer.
        At(t, "move 799 599");
        char name[32];
        std::snprintf(name, sizeof name, "snapshot s%05d.png", *shots);
        At(t + 0.05, name);
        shotTimes->push_back(t + 0.05);
        ++*shots;
        nextShot += shotEvery;
        t += 0.1;
      }
      if (guardUntil > 0 && t >= guardUntil && !answering) {
        // The question the exit may have opened is answered No, wherever the game is: the
        // pointer rests on the button a moment first, as a player's would, and the guard stays
        // while the box slides away.
        At(t, "move " + Point(kNoX, kNoY));
        At(t + 0.15, Click(kNoX, kNoY));
        t += 0.3;
        guardUntil = t + 1.5;
        answering = true;
      } else if (answering && t >= guardUntil) {
        guardUntil = 0;
        answering = false;
      }
      t = Action(t);
      t += Uniform(0.05, 0.6);
    }
    At(end + 0.5, "quit");
    return text;
  }

 private:
  double Uniform(double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(random);
  }
  int Below(int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }

  void At(double t, const std::string& action) {
    char head[32];
    std::snprintf(head, sizeof head, "at %.3f ", t);
    text += head + action + "\n";
  }
  static std::string Point(float x, float y) {
    return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
  }
  static std::string Click(float x, float y, const char* button = "left") {
    return "click " + Point(x, y) + " " + button;
  }

  bool Guarded(double t) const { return avoidExit && guardUntil > 0 && t < guardUntil; }
  void MaybeGuard(double t) {
    if (!avoidExit) return;
    guardUntil = std::max(guardUntil, t + 2.5);
    answering = false;
  }

  // A point anywhere but on the question's Yes while it may be showing. A point on the exit
  // button may open the question, whatever the pointer then does there.
  void Spot(double t, float* x, float* y) {
    do {
      *x = static_cast<float>(Below(800));
      *y = static_cast<float>(Below(600));
    } while (Guarded(t) && kYes.Holds(*x, *y));
    if (kExitButton.Holds(*x, *y) || kSubmenuQuit.Holds(*x, *y)) MaybeGuard(t);
  }

  double Action(double t) {
    float x, y;
    int roll = Below(100);
    if (roll < 38) {
      Spot(t, &x, &y);
      At(t, Click(x, y));
    } else if (roll < 52) {
      Spot(t, &x, &y);
      At(t, "move " + Point(x, y));
    } else if (roll < 62) {
      // A drag: press, a few moves, release.
      Spot(t, &x, &y);
      At(t, "move " + Point(x, y));
      At(t + 0.02, "press left");
      int steps = 1 + Below(5);
      for (int i = 0; i < steps; ++i) {
        t += Uniform(0.02, 0.2);
        Spot(t, &x, &y);
        At(t, "move " + Point(x, y));
      }
      t += 0.05;
      At(t, "release left");
    } else if (roll < 74) {
      const char* key = kKeys[Below(sizeof kKeys / sizeof kKeys[0])];
      // Enter and Space press the focused button, which the arrows and Tab may have brought to
      // Exit, or in a question to its Yes: they may open the question, and never answer it.
      bool press = std::strcmp(key, "enter") == 0 || std::strcmp(key, "space") == 0;
      if (press && Guarded(t)) key = "tab";
      if (press || std::strcmp(key, "escape") == 0) MaybeGuard(t);
      At(t, std::string("key ") + key);
    } else if (roll < 83) {
      std::string typed;
      int length = 1 + Below(12);
      for (int i = 0; i < length; ++i)
        typed += kTypingCharacters[Below(static_cast<int>(std::strlen(kTypingCharacters)))];
      if (typed.front() == ' ') typed.front() = 'x';
      if (typed.back() == ' ') typed.back() = 'x';
      // A typed space is the Space key, which presses the focused button as Enter does.
      if (Guarded(t)) std::replace(typed.begin(), typed.end(), ' ', 'x');
      if (typed.find(' ') != std::string::npos) MaybeGuard(t);
      At(t, "type " + typed);
      t += length / 60.0 + 0.05;
    } else if (roll < 89) {
      At(t, "wheel " + std::to_string(Below(11) - 5));
    } else if (roll < 95) {
      Spot(t, &x, &y);
      At(t, Click(x, y, Below(2) ? "right" : "middle"));
    } else if (roll < 97) {
      At(t, "leave");
      t += Uniform(0.1, 1.0);
      At(t, "enter");
    } else {
      // Hold a modifier across a key or a click, as Alt+Enter or Ctrl+click.
      const char* modifier = Below(2) ? "ctrl" : "alt";
      At(t, std::string("down ") + modifier);
      Spot(t, &x, &y);
      if (Below(2)) {
        At(t + 0.05, Click(x, y));
      } else if (!Guarded(t)) {
        At(t + 0.05, "key enter");
      }
      t += 0.15;
      At(t, std::string("up ") + modifier);
    }
    return t;
  }

  std::mt19937 random;
  bool avoidExit;
  double guardUntil = 0;
  bool answering = false;  // the guard's No was given; it ends once the box has gone
  std::string text;
};

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// What is wrong with the save the game left, or "" when nothing is.
std::string CheckSave(const std::string& path) {
  if (!Exists(path)) return "";  // a first run writes it at its first save point
  TiXmlDocument doc;
  savefile::ReadResult read = savefile::Read(path, doc);
  if (!read.ok()) return "Save.xml does not read: " + read.detail;
  TiXmlElement* root = doc.RootElement();
  if (!root || root->ValueStr() != "Users") return "the root of Save.xml is not Users";
  for (TiXmlElement* user = root->FirstChildElement(); user; user = user->NextSiblingElement()) {
    if (user->ValueStr() != "User")
      return "Save.xml holds a " + user->ValueStr() + " among its users";
    int score = 0;
    if (user->QueryIntAttribute("Score", &score) == TIXML_SUCCESS && score < 0)
      return "the score of " +
             std::string(user->Attribute("Name") ? user->Attribute("Name") : "?") + " is " +
             std::to_string(score);
  }
  return "";
}

struct Run {
  int status = -1;
  bool hung = false;
  std::vector<long> residentKb;  // samples while it ran
  std::string saveFault;         // the first fault of Save.xml seen while it ran
};

Run RunGame(const Settings& s, const std::vector<std::string>& args, const std::string& savePath) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(s.morpa.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Run run;
  // The game's settings.ini (the language the options chose) lives with the save it played, so
  // that a chunk replayed from its save begins in the language the chunk began in.
  const std::string saveFolder = savePath.substr(0, savePath.find_last_of('/'));
  setenv("XDG_CONFIG_HOME", (saveFolder + "/config").c_str(), 1);
  pid_t pid;
  if (posix_spawn(&pid, s.morpa.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "monkey: cannot start %s\n", s.morpa.c_str());
    std::exit(2);
  }
  auto began = std::chrono::steady_clock::now();
  struct stat last = {};
  for (;;) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      run.status = status;
      break;
    }
    long kb = ResidentKb(pid);
    if (kb > 0) run.residentKb.push_back(kb);
    // Every new Save.xml (the game replaces it whole) is read while the game goes on.
    struct stat now;
    if (run.saveFault.empty() && stat(savePath.c_str(), &now) == 0 &&
        (now.st_mtim.tv_nsec != last.st_mtim.tv_nsec || now.st_mtim.tv_sec != last.st_mtim.tv_sec ||
         now.st_ino != last.st_ino)) {
      last = now;
      run.saveFault = CheckSave(savePath);
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (seconds > s.wallLimit) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      run.hung = true;
      run.status = status;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return run;
}

// Growth of the resident size from the second quarter of the run to its last, in megabytes: the
// first quarter holds the loading and the caches' filling, what comes after it must stay flat.
double Growth(const std::vector<long>& kb) {
  if (kb.size() < 20) return 0;
  // From the most the first half held (loading done, however slowly a busy machine ran it) to the
  // most the last quarter holds.
  const long quarter = static_cast<long>(kb.size() / 4);
  long early = *std::max_element(kb.begin(), kb.begin() + 2 * quarter);
  long late = *std::max_element(kb.end() - quarter, kb.end());
  return static_cast<double>(late - early) / 1024.0;
}

std::vector<std::string> ChunkArguments(const std::string& data, uint32_t seed,
                                        const std::string& folder, const std::string& save) {
  return {"--headless",
          "--seed",
          std::to_string(seed),
          "--data",
          data,
          "--script",
          folder + "/script.txt",
          "--save-dir",
          save,
          "--snapshot-dir",
          folder + "/shots",
          "--log",
          folder + "/log.txt"};
}

enum class Probe { Answered, Unanswered, NotReplayed };

// Equal pictures alone do not make a stuck screen: a screen that shows one still picture (the
// credits) looks the same however long random input misses its only button. So the chunk is
// played again up to the last still picture, and then given the one input every screen of the
// game answers, Escape, with a few pictures while the answer slides in. A screen that answers it
// was only still; one that does not, or a replay that does not reach the same picture, is stuck.
Probe ProbeStillScreen(const Settings& s, const std::string& script, double stillAt,
                       const std::string& stillName, const std::string& dir, uint32_t seed) {
  const std::string probe = dir + "/probe";
  std::string mk = "rm -rf '" + probe + "' && mkdir -p '" + probe + "/shots' && cp -r '" + dir +
                   "/save-before' '" + probe + "/save'";
  if (std::system(mk.c_str()) != 0) Usage("cannot make a probe folder");
  std::string text;
  std::stringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    double t = 0;
    // The script's times are printed to the millisecond.
    if (std::sscanf(line.c_str(), "at %lf", &t) == 1 && t <= stillAt + 0.0005) text += line + "\n";
  }
  char line[64];
  std::snprintf(line, sizeof line, "at %.3f key escape\n", stillAt + 0.3);
  text += line;
  const int pictures = 8;
  for (int k = 1; k <= pictures; ++k) {
    std::snprintf(line, sizeof line, "at %.3f snapshot probe-%d.png\n", stillAt + 0.3 + 0.25 * k,
                  k);
    text += line;
  }
  std::snprintf(line, sizeof line, "at %.3f quit\n", stillAt + 0.6 + 0.25 * pictures);
  text += line;
  WriteFile(probe + "/script.txt", text);
  RunGame(s, ChunkArguments(s.data, seed, probe, probe + "/save"), probe + "/save/Save.xml");

  const std::string still = ReadFile(dir + "/shots/" + stillName);
  if (!Exists(probe + "/shots/" + stillName) || ReadFile(probe + "/shots/" + stillName) != still)
    return Probe::NotReplayed;
  for (int k = 1; k <= pictures; ++k) {
    const std::string answer = probe + "/shots/probe-" + std::to_string(k) + ".png";
    if (Exists(answer) && ReadFile(answer) != still) return Probe::Answered;
  }
  return Probe::Unanswered;
}

std::string Describe(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("signal ") + strsignal(WTERMSIG(status));
  return "status " + std::to_string(status);
}

}  // namespace

int main(int argc, char** argv) {
  const Settings s = ParseArguments(argc, argv);
  // Under AddressSanitizer freed memory waits in a quarantine of 256 MB, which would read as
  // growth; a small one keeps the resident size a measure of what the game holds.
  if (const char* asan = getenv("ASAN_OPTIONS")) {
    std::string options = std::string(asan) + ":quarantine_size_mb=16";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
  } else {
    setenv("ASAN_OPTIONS", "quarantine_size_mb=16", 1);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  const std::string save = s.work + "/save";
  std::string command = "rm -rf '" + s.work + "' && mkdir -p '" + save + "'";
  if (std::system(command.c_str()) != 0) Usage("cannot make the work folder");

  const double start = 8.0;  // past the splashes and the loading screen
  const double chunkSeconds = s.chunkMinutes * 60;
  const double goal = s.hours * 3600;
  std::map<std::string, int> screens;
  double played = 0;
  int chunk = 0;
  auto began = std::chrono::steady_clock::now();
  int failures = 0;
  double largestGrowth = 0;
  // A session that has not reached every required screen in its time plays on, a chunk at a
  // time, for up to as long again: random play reaches the deepest screens (the shop inside the
  // editor) late on some seeds, and a change of the game's buttons moves which.
  auto missing = [&] {
    std::vector<std::string> names;
    for (const std::string& required : s.requiredScreens)
      if (!screens.count(required)) names.push_back(required);
    return names;
  };
  const double limit = goal * 2;
  while (failures == 0 && (played < goal || (played < limit && !missing().empty()))) {
    const double end = played < goal ? goal : limit;
    const double seconds = std::min(chunkSeconds, end - played);
    if (played >= goal) {
      std::string names;
      for (const std::string& name : missing()) names += " " + name;
      std::printf("monkey: chunk %d: playing on for%s\n", chunk, names.c_str());
    }
    const uint32_t chunkSeed = s.seed * 1000003u + static_cast<uint32_t>(chunk);
    ScriptMaker maker(chunkSeed, s.avoidExit);
    int shots = 0;
    std::vector<double> shotTimes;
    const std::string script = maker.Make(start, seconds, s.shotEvery, &shots, &shotTimes);
    const std::string dir = s.work + "/chunk" + std::to_string(chunk);
    // The save as the chunk begins, so that a failure can be replayed from it.
    std::string mk =
        "mkdir -p '" + dir + "/shots' && cp -r '" + save + "' '" + dir + "/save-before'";
    if (std::system(mk.c_str()) != 0) Usage("cannot make a chunk folder");
    WriteFile(dir + "/script.txt", script);
    Run run = RunGame(s, ChunkArguments(s.data, chunkSeed, dir, save), save + "/Save.xml");

    std::vector<std::string> faults;
    if (run.hung)
      faults.push_back("the game did not end within " + std::to_string(s.wallLimit) + " s");
    else if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0)
      faults.push_back("the game ended with " + Describe(run.status));
    if (!run.saveFault.empty()) faults.push_back(run.saveFault);
    std::string endFault = CheckSave(save + "/Save.xml");
    if (!endFault.empty() && endFault != run.saveFault) faults.push_back(endFault);
    double growth = Growth(run.residentKb);
    largestGrowth = std::max(largestGrowth, growth);
    if (growth > s.memoryGrowthMb)
      faults.push_back("memory grew by " + std::to_string(static_cast<int>(growth)) + " MB");

    // The pictures: those missing at the end mean the game was quit early; a long run of equal
    // ones means a screen that answers nothing.
    auto shotName = [](int i) {
      char name[32];
      std::snprintf(name, sizeof name, "s%05d.png", i);
      return std::string(name);
    };
    int taken = 0, same = 1;
    std::vector<std::pair<int, int>> stills;  // the last picture and the length of each long run
    std::string previous;
    for (int i = 0; i < shots; ++i) {
      if (!Exists(dir + "/shots/" + shotName(i))) break;
      std::string picture = ReadFile(dir + "/shots/" + shotName(i));
      same = picture == previous ? same + 1 : 1;
      if (same >= s.stuckShots) {
        if (same > s.stuckShots) stills.pop_back();
        stills.emplace_back(i, same);
      }
      previous = picture;
      ++taken;
    }
    for (const auto& [last, length] : stills) {
      const std::string still = std::to_string(length) + " pictures in a row, " +
                                std::to_string(static_cast<int>(length * s.shotEvery)) +
                                " s of input, show the same";
      Probe probe = ProbeStillScreen(s, script, shotTimes[static_cast<size_t>(last)],
                                     shotName(last), dir, chunkSeed);
      if (probe == Probe::Answered) {
        std::printf("monkey: chunk %d: %s; the screen answers Escape, so it was only still\n",
                    chunk, still.c_str());
        continue;
      }
      faults.push_back(still + (probe == Probe::Unanswered
                                    ? ", and Escape changes nothing"
                                    : ", and a replay up to " + shotName(last) +
                                          " does not show it again, so Escape could not be tried"));
      break;
    }
    const double reached = taken == shots ? seconds : taken * s.shotEvery;
    played += reached;

    std::ifstream log(dir + "/log.txt");
    for (std::string line; std::getline(log, line);) {
      const std::string mark = "Screen opened: ";
      if (size_t at = line.find(mark); at != std::string::npos)
        ++screens[line.substr(at + mark.size())];
    }
    if (!faults.empty()) {
      ++failures;
      std::fprintf(stderr, "monkey: seed %u, chunk %d (seed %u):\n", s.seed, chunk, chunkSeed);
      for (const std::string& f : faults) std::fprintf(stderr, "  %s\n", f.c_str());
      std::fprintf(stderr,
                   "  replay: %s --headless --seed %u --data %s --script %s/script.txt "
                   "--save-dir COPY_OF_SAVE_BEFORE\n  (%s/save-before is the save folder as the "
                   "chunk began)\n",
                   s.morpa.c_str(), chunkSeed, s.data.c_str(), dir.c_str(), dir.c_str());
      break;
    }
    // A chunk that passed keeps only its script and its log.
    std::string tidy = "rm -rf '" + dir + "/shots' '" + dir + "/save-before' '" + dir + "/probe'";
    if (std::system(tidy.c_str()) != 0) {
    }
    ++chunk;
    if (taken < shots)
      std::printf("monkey: chunk %d: the game was quit after about %.0f s\n", chunk - 1, reached);
  }

  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("monkey: seed %u, %.2f simulated hours in %d runs, %.0f s of real time (%.0fx)\n",
              s.seed, played / 3600, chunk + (failures ? 1 : 0), wall,
              played / std::max(wall, 1e-3));
  std::printf("monkey: memory grew by at most %.1f MB within a run\n", largestGrowth);
  std::printf("monkey: screens opened:");
  for (const auto& [name, count] : screens) std::printf(" %s x%d", name.c_str(), count);
  std::printf("\n");
  for (const std::string& required : missing()) {
    std::fprintf(stderr, "monkey: seed %u never reached %s\n", s.seed, required.c_str());
    failures++;
  }
  return failures ? 1 : 0;
}
