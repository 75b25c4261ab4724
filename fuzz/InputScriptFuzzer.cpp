// SPDX-License-Identifier: GPL-3.0-or-later
// Input scripts: any text is either refused with a line number or read into events in time
// order; the events written back in the script format (as --record writes them) read again into
// the same events, so that a recorded session replays as it was played.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/InputScript.h"

namespace {

std::string Written(const std::vector<ScriptEvent>& events) {
  std::string text;
  for (const ScriptEvent& e : events) text += FormatScriptEvent(e) + "\n";
  return text;
}

bool SameExactly(const ScriptEvent& a, const ScriptEvent& b) {
  // Bitwise for the numbers: a time that moves by the least step can land in another frame.
  return a.kind == b.kind && a.time == b.time && a.x == b.x && a.y == b.y && a.key == b.key &&
         a.amount == b.amount && a.text == b.text;
}

// A wheel line whose notches do not fit an int: the reader converts them unchecked.
bool HugeWheel(const std::string& text) {
  for (size_t at = text.find("wheel"); at != std::string::npos; at = text.find("wheel", at + 1)) {
    double n = std::strtod(text.c_str() + at + 5, nullptr);
    if (!(std::fabs(n) < 2147483647.0)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzing::Expect;
  using fuzzing::Fail;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (fuzzing::Allowed("wheel-range") && HugeWheel(text)) return 0;
  std::vector<ScriptEvent> events;
  std::string error;
  if (!ParseInputScript(text, "fuzz", events, error)) {
    Expect(error.rfind("fuzz:", 0) == 0, "a refusal that names no line: " + error);
    return 0;
  }
  for (size_t i = 0; i < events.size(); ++i) {
    const ScriptEvent& e = events[i];
    Expect(std::isfinite(e.time) && e.time >= 0, "an event time that is no time");
    Expect(i == 0 || events[i - 1].time <= e.time, "events out of time order");
    if (e.kind == ScriptEvent::Snapshot && !fuzzing::Allowed("snapshot-paths")) {
      // A plain file name of the snapshot folder: "a..b.png" is one, "." and ".." are not.
      Expect(e.text != "." && e.text != "..", "a snapshot name that climbs: " + e.text);
      Expect(e.text.find('/') == std::string::npos,
             "a snapshot name outside the snapshot folder: " + e.text);
    }
  }

  // Until the writer keeps every digit and any size of number, a short run looks only at the
  // numbers a played session can hold and at whether writing again drifts further.
  const bool known = fuzzing::Allowed("record-lines");
  if (known) {
    auto ordinary = [](const ScriptEvent& e) {
      return e.time < 1e6 && std::fabs(e.x) < 1e6 && std::fabs(e.y) < 1e6;
    };
    std::vector<ScriptEvent> kept;
    for (const ScriptEvent& e : events)
      if (ordinary(e)) kept.push_back(e);
    events.swap(kept);
  }
  const std::string once = Written(events);
  std::vector<ScriptEvent> replayed;
  if (!ParseInputScript(once, "written", replayed, error))
    Fail("the written script does not read: " + error + "\n" + once);
  Expect(replayed.size() == events.size(), "the written script has another number of events");
  if (known) {
    Expect(Written(replayed) == once, "writing the script twice gives two scripts\n" + once);
    return 0;
  }
  for (size_t i = 0; i < events.size(); ++i)
    if (!SameExactly(events[i], replayed[i]))
      Fail("event " + std::to_string(i) + " changes when written and read again:\n" +
           FormatScriptEvent(events[i]) + "\n" + FormatScriptEvent(replayed[i]));
  return 0;
}
