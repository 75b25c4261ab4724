// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/EngineInput.h"

namespace {

// Translates between timed script text and ScriptEvent values, in both directions. Reading goes
// line by line: the comment is cut, the time is split off, and the remaining action is parsed by
// its verb into the event's shared fields, whose meaning depends on its kind. The first bad line
// ends the reading with its number in the message; otherwise the events are sorted by time.
// Writing builds one line from an event, with numbers in a form that reads back exactly. An event
// is meaningful only after its parser returned true, because fields are filled in while checks are
// still running.
bool ParseNumber(const std::string& word, double& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return *end == '\0' && std::isfinite(out);
}

bool ParseButton(const std::string& word, int& key) {
  // No word means the left button, which lets click, press and release leave it out.
  if (word.empty() || word == "left")
    key = HGEK_LBUTTON;
  else if (word == "right")
    key = HGEK_RBUTTON;
  else if (word == "middle")
    key = HGEK_MBUTTON;
  else
    return false;
  return true;
}

// A wheel turn this large is no player's; the bound keeps a frame's sum of turns inside an int.
constexpr double kMaxNotches = 1000000;

// Snapshots are written into the snapshot folder, so their names must name a file there: with a
// path, a script could overwrite any file the game may write.
bool PlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// The shortest text that reads back as exactly this number, however long that is.
template <class Number>
std::string Shortest(Number value) {
  std::string text(32, '\0');
  for (;;) {
    auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc()) {
      text.resize(static_cast<size_t>(end - text.data()));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

const char* ButtonName(int key) {
  return key == HGEK_RBUTTON ? "right" : key == HGEK_MBUTTON ? "middle" : "left";
}

std::string Trim(const std::string& s) {
  // The carriage return is included so that scripts with Windows line ends parse the same.
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

}  // namespace

bool ParseScriptAction(const std::string& action, ScriptEvent& event, std::string& error) {
  std::istringstream in(action);
  std::string verb;
  in >> verb;
  std::vector<std::string> args;
  for (std::string w; in >> w;) args.push_back(w);
  // Reads args[first] and args[first + 1] into x and y. The double pass rejects words that are not
  // numbers; 1e39 passes it and is caught by the float check below.
  auto point = [&](size_t first) -> bool {
    double x, y;
    if (args.size() < first + 2 || !ParseNumber(args[first], x) ||
        !ParseNumber(args[first + 1], y)) {
      error = "'" + verb + "' needs two numbers, x and y";
      return false;
    }
    // The pointer holds floats, so they are read as floats: a number beyond their range would
    // become infinite, and be recorded so.
    event.x = std::strtof(args[first].c_str(), nullptr);
    event.y = std::strtof(args[first + 1].c_str(), nullptr);
    if (!std::isfinite(event.x) || !std::isfinite(event.y)) {
      error = "x and y of '" + verb + "' must lie within the range of a float (3.4e38)";
      return false;
    }
    return true;
  };
  auto argCount = [&](size_t min, size_t max) -> bool {
    if (args.size() < min || args.size() > max) {
      error = "wrong number of arguments for '" + verb + "'";
      return false;
    }
    return true;
  };

  if (verb == "move") {
    event.kind = ScriptEvent::Move;
    // The point is checked first, so "move 5" is told that two numbers are needed, while "move 1 2
    // 3" is told that the count is wrong.
    return point(0) && argCount(2, 2);
  }
  if (verb == "click") {
    event.kind = ScriptEvent::Click;
    if (!argCount(2, 3) || !point(0)) return false;
    // Naming args[2] in the message is sound: an absent button parses as left, so a failure here
    // means there were three words.
    if (!ParseButton(args.size() == 3 ? args[2] : "", event.key)) {
      error = "unknown mouse button '" + args[2] + "' (left, right or middle)";
      return false;
    }
    return true;
  }
  if (verb == "press" || verb == "release") {
    event.kind = verb == "press" ? ScriptEvent::Press : ScriptEvent::Release;
    if (!argCount(0, 1)) return false;
    if (!ParseButton(args.empty() ? "" : args[0], event.key)) {
      error = "unknown mouse button '" + args[0] + "' (left, right or middle)";
      return false;
    }
    return true;
  }
  if (verb == "key" || verb == "down" || verb == "up") {
    event.kind = verb == "key"    ? ScriptEvent::Key
                 : verb == "down" ? ScriptEvent::Down
                                  : ScriptEvent::Up;
    if (!argCount(1, 1)) return false;
    // Key code 0 stands for an unknown name, so it cannot be used as a key.
    event.key = VirtualKeyFromName(args[0]);
    if (!event.key) {
      error = "unknown key name '" + args[0] + "'";
      return false;
    }
    return true;
  }
  if (verb == "type") {
    event.kind = ScriptEvent::Type;
    // The text is the rest of the line after one space, so spaces can be typed too.
    std::string::size_type at = action.find("type");
    // Skips the four letters and one separator, so "type  a" with two spaces types a space and
    // then a. A bare "type" is too short for that and gives an empty text.
    event.text = at + 5 <= action.size() ? action.substr(at + 5) : "";
    if (event.text.empty()) {
      error = "'type' needs some text";
      return false;
    }
    // Read as unsigned, the bytes of a non-ASCII UTF-8 letter are above 126 and are refused, as
    // are tabs.
    for (unsigned char c : event.text) {
      if (c < 32 || c > 126) {
        error = "'type' takes printable ASCII characters only";
        return false;
      }
    }
    return true;
  }
  if (verb == "wheel") {
    event.kind = ScriptEvent::Wheel;
    double n;
    // Any spelling of a whole number will do: 1e3 is 1000 and -2 turns the other way, but 1.5 is
    // refused.
    if (!argCount(1, 1) || !ParseNumber(args[0], n) || n != std::floor(n)) {
      error = "'wheel' needs a whole number of notches";
      return false;
    }
    // Must come before the conversion below, which is undefined for a double outside the range of
    // int.
    if (std::fabs(n) > kMaxNotches) {
      error = "'wheel' turns at most a million notches at once";
      return false;
    }
    event.amount = static_cast<int>(n);
    return true;
  }
  if (verb == "snapshot") {
    event.kind = ScriptEvent::Snapshot;
    if (!argCount(0, 1)) return false;
    // An empty text means that the script gave no name; the file name check applies to given names
    // only.
    event.text = args.empty() ? "" : args[0];
    if (!args.empty() && !PlainFileName(event.text)) {
      error =
          "a snapshot name is a plain file name: it may not climb out of the snapshot folder ('" +
          event.text + "')";
      return false;
    }
    return true;
  }
  if (verb == "pad") {
    event.kind = ScriptEvent::Pad;
    if (args.empty()) {
      error =
          "'pad' needs a button, 'down' or 'up' and a button, 'stick X Y', 'connect' or "
          "'disconnect'";
      return false;
    }
    // The sub-action goes into amount and the button into key, so a stick line leaves key alone
    // and uses x and y.
    const std::string& what = args[0];
    if (what == "connect" || what == "disconnect") {
      event.amount = what == "connect" ? ScriptEvent::PadConnect : ScriptEvent::PadDisconnect;
      return argCount(1, 1);
    }
    if (what == "stick") {
      event.amount = ScriptEvent::PadStick;
      // The numbers start at args[1], after the word "stick". The count is checked first, so a
      // missing number is reported as a wrong count.
      if (!argCount(3, 3) || !point(1)) return false;
      if (std::fabs(event.x) > 1 || std::fabs(event.y) > 1) {
        error = "the stick's x and y lie between -1 and 1";
        return false;
      }
      return true;
    }
    // "pad down a" holds a button and has two words; "pad a" is a tap and has one. The button's
    // name is therefore at index 1 or 0.
    bool held = what == "down" || what == "up";
    event.amount = what == "down" ? ScriptEvent::PadDown
                   : what == "up" ? ScriptEvent::PadUp
                                  : ScriptEvent::PadTap;
    if (!argCount(held ? 2 : 1, held ? 2 : 1)) return false;
    const std::string& name = args[held ? 1 : 0];
    PadButton button = PadButtonFromName(name);
    // Count is one past the real buttons and serves as the answer for an unknown name.
    if (button == PadButton::Count) {
      error = "unknown pad button '" + name +
              "' (a, b, x, y, start, back, dpup, dpdown, dpleft, dpright)";
      return false;
    }
    event.key = static_cast<int>(button);
    return true;
  }
  if (verb == "leave" || verb == "enter" || verb == "quit") {
    event.kind = verb == "leave"   ? ScriptEvent::Leave
                 : verb == "enter" ? ScriptEvent::Enter
                                   : ScriptEvent::Quit;
    return argCount(0, 0);
  }
  error = verb.empty() ? "missing action after the time" : "unknown action '" + verb + "'";
  return false;
}

bool ParseInputScript(const std::string& text, const std::string& name,
                      std::vector<ScriptEvent>& events, std::string& error) {
  // On failure the list holds the events read before the bad line, still unsorted.
  events.clear();
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = raw;
    std::string::size_type hash = line.find('#');
    // A '#' inside typed text is text; elsewhere it starts a comment. Only a line whose action
    // is "type" types: a comment that happens to say " type " is still a comment.
    std::istringstream head(line);
    std::string first, second, verb;
    head >> first >> second >> verb;
    bool typing = first == "at" && verb == "type";
    // In "at 1 type a#b" the '#' comes after " type" and stays. In "at #5 type x" it comes before,
    // so the line is cut to "at" and then fails for want of a time.
    if (hash != std::string::npos && !(typing && hash > line.find(" type"))) line.erase(hash);
    line = Trim(line);
    if (line.empty()) continue;
    auto fail = [&](const std::string& what) {
      error = name + ":" + std::to_string(lineNo) + ": " + what;
      return false;
    };
    std::istringstream words(line);
    std::string at, time;
    words >> at >> time;
    double t;
    if (at != "at") return fail("a line must start with 'at SECONDS'");
    if (!ParseNumber(time, t) || t < 0) return fail("'" + time + "' is not a time in seconds");
    // The search starts after "at" and finds the time itself, even when the same digits follow: in
    // "at 5 move 5 6" it stops at the first 5 and leaves "move 5 6". ParseNumber has already
    // refused an empty time.
    std::string::size_type actionStart = line.find(time, 2) + time.size();
    std::string action = Trim(line.substr(actionStart));
    ScriptEvent event;
    std::string why;
    if (!ParseScriptAction(action, event, why)) return fail(why);
    event.time = t;
    event.line = lineNo;
    events.push_back(event);
  }
  // Stable, because a press and a release written for the same moment must keep their order. Times
  // are finite here, as ParseNumber lets no NaN through to upset the comparison.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return true;
}

std::string FormatScriptEvent(const ScriptEvent& e) {
  std::string out = "at " + Shortest(e.time) + " ";
  // Looked up for every kind but used by the key events alone; a code without a name is written as
  // "?".
  const char* keyName = NameFromVirtualKey(e.key);
  switch (e.kind) {
    case ScriptEvent::Move:
      return out + "move " + Shortest(e.x) + " " + Shortest(e.y);
    case ScriptEvent::Click:
      // The button is written even when it is left: an event at 1.5 gives "at 1.5 click 400 300
      // left".
      return out + "click " + Shortest(e.x) + " " + Shortest(e.y) + " " + ButtonName(e.key);
    case ScriptEvent::Press:
      return out + "press " + ButtonName(e.key);
    case ScriptEvent::Release:
      return out + "release " + ButtonName(e.key);
    case ScriptEvent::Key:
      return out + "key " + (keyName ? keyName : "?");
    case ScriptEvent::Down:
      return out + "down " + (keyName ? keyName : "?");
    case ScriptEvent::Up:
      return out + "up " + (keyName ? keyName : "?");
    case ScriptEvent::Type:
      return out + "type " + e.text;
    case ScriptEvent::Wheel:
      return out + "wheel " + std::to_string(e.amount);
    case ScriptEvent::Snapshot:
      return out + "snapshot" + (e.text.empty() ? "" : " " + e.text);
    case ScriptEvent::Leave:
      return out + "leave";
    case ScriptEvent::Enter:
      return out + "enter";
    case ScriptEvent::Quit:
      return out + "quit";
    case ScriptEvent::Pad: {
      const char* button = NameFromPadButton(static_cast<PadButton>(e.key));
      std::string name = button ? button : "?";
      switch (e.amount) {
        case ScriptEvent::PadDown:
          return out + "pad down " + name;
        case ScriptEvent::PadUp:
          return out + "pad up " + name;
        case ScriptEvent::PadStick:
          return out + "pad stick " + Shortest(e.x) + " " + Shortest(e.y);
        case ScriptEvent::PadConnect:
          return out + "pad connect";
        case ScriptEvent::PadDisconnect:
          return out + "pad disconnect";
        // A tap has no word of its own, just as in the parser.
        default:
          return out + "pad " + name;
      }
    }
  }
  return out;
}
