// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/sounds/Score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace sounds {

namespace {

// Faults travel up to ParseScore as this, which turns them into one line naming the place.
struct Fault {
  // The message alone; ParseScore adds the source and the line.
  std::string what;
};

// Throwing ends the parse at the first fault, so code after a check may rely on it having passed.
[[noreturn]] void Fail(const std::string& what) {
  throw Fault{what};
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A leading digit is allowed. Colons, braces and dollar signs are not, which keeps names apart
// from note syntax.
bool IsIdentifier(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

// Plain decimals or a fraction such as "3/2".
double Number(const std::string& text, const std::string& what) {
  // strtod must use up the whole text and give a finite value, so 2x, inf and nan are refused
  // while 1e3 passes. The message quotes the whole text, not just one side of the slash.
  auto plain = [&](const std::string& s) {
    if (s.empty()) Fail("missing " + what);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) Fail("bad " + what + " '" + text + "'");
    return v;
  };
  size_t slash = text.find('/');
  if (slash == std::string::npos) return plain(text);
  // For 3/2 this is 2, and the last line returns 3 / 2 = 1.5. A second slash stays in the
  // denominator and fails there.
  double den = plain(text.substr(slash + 1));
  if (den == 0) Fail("bad " + what + " '" + text + "'");
  return plain(text.substr(0, slash)) / den;
}

// Both bounds are allowed, and fractions work here as they do in Number.
double Ranged(const std::string& text, const std::string& what, double lo, double hi) {
  double v = Number(text, what);
  if (v < lo || v > hi) {
    std::ostringstream msg;
    msg << what << " " << text << " is outside " << lo << " .. " << hi;
    Fail(msg.str());
  }
  return v;
}

// "c4" -> 60, "fs5" -> 78, "bb3" -> 58. Sharps are 's', as '#' starts a comment.
double Pitch(const std::string& text) {
  // Semitones above c; a and b are high because the octave number changes at c, not at a.
  static const int kClass[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (text.empty() || text[0] < 'a' || text[0] > 'g') Fail("bad note '" + text + "'");
  int pc = kClass[text[0] - 'a'];
  size_t i = 1;
  if (i < text.size() && text[i] == 's') {
    ++pc;
    ++i;
  } else if (i < text.size() && text[i] == 'b' && i + 1 < text.size()) {
    // May reach -1: cb4 becomes 12 * 5 - 1 = 59, the same as b3.
    --pc;
    ++i;
  }
  std::string octave = text.substr(i);
  if (octave.empty() || octave.size() > 2) Fail("bad note '" + text + "' (octave missing)");
  for (char c : octave) {
    if (!std::isdigit(static_cast<unsigned char>(c))) Fail("bad note '" + text + "'");
  }
  int midi = 12 * (std::atoi(octave.c_str()) + 1) + pc;
  // Lets through c0 (12) to c9 (120); cb0 would be 11.
  if (midi < 12 || midi > 120) Fail("note '" + text + "' is out of range");
  return midi;
}

// key=value pairs after the fixed words of a line.
std::map<std::string, std::string> Pairs(const std::vector<std::string>& words, size_t from) {
  // The map sorts by key, so settings are applied alphabetically, whatever their order on the
  // line. No setting may depend on another having been read first.
  std::map<std::string, std::string> pairs;
  for (size_t i = from; i < words.size(); ++i) {
    size_t eq = words[i].find('=');
    if (eq == std::string::npos || eq == 0) Fail("expected key=value, got '" + words[i] + "'");
    std::string key = words[i].substr(0, eq);
    if (pairs.count(key)) Fail("'" + key + "' given twice");
    pairs[key] = words[i].substr(eq + 1);
  }
  return pairs;
}

// One row ties a key to a member of Instrument and its allowed range, so a new numeric setting
// needs a member there and a row in the table of its kind.
struct Field {
  const char* key;
  double Instrument::*member;
  double lo, hi;
};

// Keys every kind understands, then the ones of each kind.
const Field kCommon[] = {
    {"gain", &Instrument::gain, 0, 4},
    {"attack", &Instrument::attack, 0.0005, 10},
    {"decay", &Instrument::decay, 0.001, 30},
    {"sustain", &Instrument::sustain, 0, 1},
    {"release", &Instrument::release, 0.005, 10},
    {"detune", &Instrument::detune, 0, 50},
    {"vibrato", &Instrument::vibrato, 0, 100},
    {"vibrato_rate", &Instrument::vibratoRate, 0.1, 20},
    {"vibrato_delay", &Instrument::vibratoDelay, 0, 10},
    {"drop", &Instrument::drop, 0, 8},
    {"drop_time", &Instrument::dropTime, 0.001, 2},
    {"lowpass", &Instrument::lowpass, 0, 20000},
    {"noise", &Instrument::noise, 0, 4},
    {"noise_ratio", &Instrument::noiseRatio, 0.1, 32},
    {"noise_q", &Instrument::noiseQ, 0.3, 40},
    {"noise_decay", &Instrument::noiseDecay, 0, 10},
};
const Field kAdditive[] = {{"partial_decay", &Instrument::partialDecay, 0, 100}};
const Field kFm[] = {
    {"ratio", &Instrument::ratio, 0.125, 16},
    {"mod", &Instrument::modRatio, 0.125, 32},
    {"index", &Instrument::index, 0, 20},
    {"index_decay", &Instrument::indexDecay, 0.001, 30},
    {"index_sustain", &Instrument::indexSustain, 0, 1},
};
const Field kPluck[] = {
    {"bright", &Instrument::bright, 0, 1},
    {"pick", &Instrument::pick, 0, 0.5},
    {"ring", &Instrument::ring, 0.05, 30},
};
const Field kNoise[] = {
    {"from", &Instrument::from, 0.01, 64},
    {"to", &Instrument::to, 0.01, 64},
    {"q", &Instrument::q, 0.3, 40},
};

// False means the table lacks the key, which lets the caller try another table; a value out of
// range fails at once.
template <size_t N>
bool SetField(const Field (&fields)[N], Instrument* inst, const std::string& key,
              const std::string& value) {
  for (const Field& f : fields) {
    if (key == f.key) {
      inst->*f.member = Ranged(value, key, f.lo, f.hi);
      return true;
    }
  }
  return false;
}

// Reads a list such as 1:1,2:0.5, which gives ratio 1 at amplitude 1 and ratio 2 at 0.5. An empty
// item between two commas fails for want of a colon.
std::vector<Partial> Partials(const std::string& text) {
  std::vector<Partial> partials;
  std::istringstream in(text);
  for (std::string item; std::getline(in, item, ',');) {
    size_t colon = item.find(':');
    if (colon == std::string::npos) Fail("partial '" + item + "' is not ratio:amplitude");
    Partial p;
    p.ratio = Ranged(item.substr(0, colon), "partial ratio", 0.125, 64);
    p.amp = Ranged(item.substr(colon + 1), "partial amplitude", 0, 4);
    partials.push_back(p);
  }
  if (partials.empty()) Fail("no partials");
  return partials;
}

// Expects the word instrument, a name, a kind, then settings. Each key is tried against the shared
// table first and then against the settings of the kind; a key found in neither fails, so a pluck
// setting on an fm instrument is an error rather than ignored.
Instrument ParseInstrument(const std::vector<std::string>& words) {
  if (words.size() < 3) Fail("instrument needs a name and a kind");
  Instrument inst;
  inst.name = words[1];
  if (!IsIdentifier(inst.name)) Fail("bad instrument name '" + inst.name + "'");
  const std::string& kind = words[2];
  if (kind == "additive") {
    inst.kind = Kind::Additive;
  } else if (kind == "fm") {
    inst.kind = Kind::Fm;
  } else if (kind == "pluck") {
    inst.kind = Kind::Pluck;
  } else if (kind == "noise") {
    inst.kind = Kind::Noise;
  } else {
    Fail("unknown instrument kind '" + kind + "' (additive, fm, pluck, noise)");
  }
  for (const auto& [key, value] : Pairs(words, 3)) {
    if (SetField(kCommon, &inst, key, value)) continue;
    bool own = false;
    switch (inst.kind) {
      case Kind::Additive:
        if (key == "partials") {
          inst.partials = Partials(value);
          own = true;
        } else {
          own = SetField(kAdditive, &inst, key, value);
        }
        break;
      case Kind::Fm:
        own = SetField(kFm, &inst, key, value);
        break;
      case Kind::Pluck:
        own = SetField(kPluck, &inst, key, value);
        break;
      case Kind::Noise:
        if (key == "filter") {
          if (value == "lp") {
            inst.filterMode = 0;
          } else if (value == "bp") {
            inst.filterMode = 1;
          } else if (value == "hp") {
            inst.filterMode = 2;
          } else {
            Fail("filter is lp, bp or hp, not '" + value + "'");
          }
          own = true;
        } else {
          own = SetField(kNoise, &inst, key, value);
        }
        break;
    }
    if (!own) Fail("'" + key + "' is not a setting of a " + kind + " instrument");
  }
  return inst;
}

// Splits a note line; a chord in brackets stays one token with its suffix.
std::vector<std::string> NoteTokens(const std::string& text) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    size_t start = i;
    // Skipping to the bracket first keeps the spaces inside a chord from splitting it: [c4 e4]:2
    // d4 gives two tokens, [c4 e4]:2 and d4.
    if (text[i] == '[') {
      size_t close = text.find(']', i);
      if (close == std::string::npos) Fail("chord without ']'");
      i = close + 1;
    } else if (text[i] == '{') {
      // An opening brace is a token even when glued to the next note. A closing one is not split
      // off, so it needs a space before it: { c4 d4 }*2 ends in the token }*2.
      tokens.push_back("{");
      ++i;
      continue;
    }
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

// Builds a Score line by line. Line must see the lines in order, then Finish checks what can be
// known once they are all read. Names must be declared before use: instruments before voices,
// voices before their notes, phrases before the note lines that play them.
class Parser {
 public:
  Parser(Score* score) : score(score) {}

  void Line(const std::string& raw, int number) {
    // Set before anything can fail, so that a fault names this line.
    lineNumber = number;
    std::string line = raw.substr(0, raw.find('#'));
    std::vector<std::string> words = Words(line);
    if (words.empty()) return;
    // One word before the first colon marks a note line, as in lead: c4:1. An instrument line with
    // partials=1:1 also has a colon, but several words before it, so it goes to Directive.
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string head =
          Words(line.substr(0, colon)).empty() ? "" : Words(line.substr(0, colon))[0];
      if (Words(line.substr(0, colon)).size() == 1 && IsIdentifier(head) && !IsDirective(head)) {
        NoteLine(head, line.substr(colon + 1));
        return;
      }
    }
    Directive(words, line);
  }

  void Finish() {
    // Faults of the whole score carry no line; those of one voice set the line it was declared on.
    lineNumber = 0;
    if (!kindGiven) Fail("the score says neither 'music' nor 'effect'");
    if (score->voices.empty()) Fail("no voices");
    if (score->music) {
      if (score->bars <= 0) Fail("music needs 'bars'");
      double beats = score->bars * score->meter;
      for (const Voice& v : score->voices) {
        for (int pass : v.passes) {
          if (pass > score->passes) {
            lineNumber = v.line;
            Fail("voice '" + v.name + "' plays in pass " + std::to_string(pass) + " of " +
                 std::to_string(score->passes));
          }
        }
        // A voice that copies has no notes of its own, so its length stays unchecked. The others
        // must fill the loop; the tolerance takes up rounding in lengths such as 1/3.
        if (v.copyOf < 0 && std::fabs(v.length - beats) > 1e-6) {
          lineNumber = v.line;
          std::ostringstream msg;
          msg << "voice '" << v.name << "' lasts " << v.length << " beats, the loop " << beats;
          Fail(msg.str());
        }
      }
      double s = score->LoopSeconds();
      if (s < 30 || s > 90) {
        std::ostringstream msg;
        msg << "the loop lasts " << s << " s; music loops last 30 .. 90 s";
        Fail(msg.str());
      }
      if (score->LengthSeconds() > 300) Fail("the passes last more than 300 s");
    } else if (score->seconds <= 0) {
      Fail("an effect needs 'length'");
    }
    bool anyNote = false;
    // A voice of rests leaves no notes, so having voices is not enough.
    for (const Voice& v : score->voices) anyNote = anyNote || !v.notes.empty();
    if (!score->music && score->passes != 1) Fail("an effect has no passes");
    if (!anyNote) Fail("no notes");
  }

  // Public because ParseScore reads it when a fault arrives; 0 stands for no line.
  int lineNumber = 0;

 private:
  static bool IsDirective(const std::string& w) {
    // Must list each word Directive handles. One left out could be taken as a voice name, and a
    // line starting with it and a colon as notes.
    static const char* kWords[] = {"music",  "effect",     "tempo", "meter",   "bars",
                                   "passes", "length",     "seed",  "reverb",  "shelf",
                                   "voice",  "instrument", "def",   "humanize"};
    for (const char* k : kWords) {
      if (w == k) return true;
    }
    return false;
  }

  // n counts the word itself, hence n - 1 in the message.
  void Count(const std::vector<std::string>& words, size_t n) {
    if (words.size() != n) Fail("'" + words[0] + "' takes " + std::to_string(n - 1) + " value(s)");
  }

  void Directive(const std::vector<std::string>& words, const std::string& line) {
    const std::string& w = words[0];
    if (w == "music" || w == "effect") {
      Count(words, 1);
      if (kindGiven) Fail("'music' or 'effect' given twice");
      kindGiven = true;
      score->music = w == "music";
    } else if (w == "tempo") {
      Count(words, 2);
      score->tempo = Ranged(words[1], "tempo", 20, 400);
    } else if (w == "meter") {
      Count(words, 2);
      score->meter = static_cast<int>(Ranged(words[1], "meter", 1, 16));
      // The cast cut off any fraction, so 3.5 became 3 and differs here; 6/2 passes.
      if (score->meter != Number(words[1], "meter")) Fail("meter is a whole number of beats");
    } else if (w == "bars") {
      Count(words, 2);
      score->bars = static_cast<int>(Ranged(words[1], "bars", 1, 400));
      if (score->bars != Number(words[1], "bars")) Fail("bars is a whole number");
    } else if (w == "passes") {
      Count(words, 2);
      score->passes = static_cast<int>(Ranged(words[1], "passes", 1, 8));
      if (score->passes != Number(words[1], "passes")) Fail("passes is a whole number");
    } else if (w == "shelf") {
      for (const auto& [key, value] : Pairs(words, 1)) {
        if (key == "hz") {
          score->shelf.hz = Ranged(value, key, 1000, 16000);
        } else if (key == "db") {
          score->shelf.db = Ranged(value, key, -12, 12);
        } else {
          Fail("shelf knows hz and db, not '" + key + "'");
        }
      }
      // A given hz is at least 1000, so 0 means it was left out.
      if (score->shelf.hz == 0) Fail("shelf needs hz");
    } else if (w == "length") {
      Count(words, 2);
      score->seconds = Ranged(words[1], "length", 0.1, 1.5);
    } else if (w == "seed") {
      Count(words, 2);
      // A double holds every 32-bit whole number exactly, so large seeds survive the trip.
      score->seed = static_cast<uint32_t>(Ranged(words[1], "seed", 0, 4294967295.0));
    } else if (w == "humanize") {
      for (const auto& [key, value] : Pairs(words, 1)) {
        if (key == "time") {
          score->humanizeTime = Ranged(value, "time", 0, 0.05);
        } else if (key == "vel") {
          score->humanizeVelocity = Ranged(value, "vel", 0, 0.5);
        } else {
          Fail("humanize knows time and vel, not '" + key + "'");
        }
      }
    } else if (w == "reverb") {
      // A reference, so a setting not named on the line keeps its value.
      Reverb& r = score->reverb;
      for (const auto& [key, value] : Pairs(words, 1)) {
        if (key == "wet") {
          r.wet = Ranged(value, key, 0, 1);
        } else if (key == "room") {
          r.room = Ranged(value, key, 0, 1);
        } else if (key == "damp") {
          r.damp = Ranged(value, key, 0, 1);
        } else if (key == "predelay") {
          r.predelay = Ranged(value, key, 0, 0.2);
        } else if (key == "width") {
          r.width = Ranged(value, key, 0, 1);
        } else {
          Fail("reverb knows wet, room, damp, predelay and width, not '" + key + "'");
        }
      }
    } else if (w == "instrument") {
      Instrument inst = ParseInstrument(words);
      if (FindInstrument(inst.name) >= 0) Fail("instrument '" + inst.name + "' defined twice");
      score->instruments.push_back(inst);
    } else if (w == "voice") {
      if (words.size() < 3) Fail("voice needs a name and an instrument");
      Voice v;
      v.name = words[1];
      v.line = lineNumber;
      // A voice called tempo could not get notes: Line would take its lines for directives.
      if (!IsIdentifier(v.name) || IsDirective(v.name)) Fail("bad voice name '" + v.name + "'");
      if (FindVoice(v.name) >= 0) Fail("voice '" + v.name + "' defined twice");
      v.instrument = FindInstrument(words[2]);
      if (v.instrument < 0) Fail("unknown instrument '" + words[2] + "'");
      for (const auto& [key, value] : Pairs(words, 3)) {
        if (key == "vol") {
          v.volume = Ranged(value, key, 0, 4);
        } else if (key == "pan") {
          v.pan = Ranged(value, key, -1, 1);
        } else if (key == "spread") {
          v.spread = Ranged(value, key, 0, 1);
        } else if (key == "gate") {
          v.gate = Ranged(value, key, 0.05, 4);
        } else if (key == "in") {
          std::istringstream list(value);
          for (std::string item; std::getline(list, item, ',');) {
            // Checked here against the widest range; Finish compares it with the score's own
            // passes, which may be given further down.
            double pass = Ranged(item, "pass", 1, 8);
            if (pass != std::floor(pass)) Fail("bad pass '" + item + "'");
            v.passes.push_back(static_cast<int>(pass));
          }
        } else if (key == "copy") {
          // The voice being read is not in the list yet, so it cannot copy itself. Refusing a copy
          // of a copy means the notes are found in one step.
          v.copyOf = FindVoice(value);
          if (v.copyOf < 0) Fail("voice '" + v.name + "' copies unknown voice '" + value + "'");
          if (score->voices[static_cast<size_t>(v.copyOf)].copyOf >= 0)
            Fail("voice '" + value + "' is itself a copy");
        } else if (key == "shift") {
          v.shift = Ranged(value, key, -36, 36);
        } else {
          Fail("voice knows vol, pan, spread, gate, in, copy and shift, not '" + key + "'");
        }
      }
      score->voices.push_back(v);
    } else if (w == "def") {
      if (words.size() < 3) Fail("def needs a name and its notes");
      if (!IsIdentifier(words[1])) Fail("bad phrase name '" + words[1] + "'");
      if (defs.count(words[1])) Fail("phrase '" + words[1] + "' defined twice");
      // The search starts after def itself, otherwise a phrase named d or e would be found inside
      // that word.
      size_t at = line.find(words[1], line.find("def") + 3) + words[1].size();
      // Kept as tokens and not checked yet: a wrong note is reported on the line that plays the
      // phrase, and a phrase may use one defined later.
      defs[words[1]] = NoteTokens(line.substr(at));
    } else {
      Fail("unknown word '" + w + "'");
    }
  }

  int FindInstrument(const std::string& name) const {
    for (size_t i = 0; i < score->instruments.size(); ++i) {
      if (score->instruments[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }
  int FindVoice(const std::string& name) const {
    for (size_t i = 0; i < score->voices.size(); ++i) {
      if (score->voices[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }

  // What a note takes when it names no length or velocity; a voice starts at one beat and velocity
  // 1.
  struct State {
    double beats = 1;
    double velocity = 1;
  };

  void NoteLine(const std::string& voiceName, const std::string& text) {
    int v = FindVoice(voiceName);
    if (v < 0) Fail("unknown voice '" + voiceName + "'");
    if (score->voices[static_cast<size_t>(v)].copyOf >= 0)
      Fail("voice '" + voiceName + "' plays the notes it copies");
    // The voice pointer is good for this call only, as a later voice line may move the vector's
    // elements.
    Emit(NoteTokens(text), 0, 0, &states[v], &score->voices[v]);
  }

  // Suffixes of a note or chord: ~strum, :length, @velocity, in that order.
  void Suffix(const std::string& token, std::string s, State* state, NoteEvent* e) {
    size_t at = s.find('@');
    if (at != std::string::npos) {
      e->velocity = Ranged(s.substr(at + 1), "velocity", 0, 2);
      s = s.substr(0, at);
    } else {
      e->velocity = state->velocity;
    }
    size_t colon = s.find(':');
    if (colon != std::string::npos) {
      state->beats = Number(s.substr(colon + 1), "length");
      if (state->beats <= 0 || state->beats > 256) Fail("bad length in '" + token + "'");
      s = s.substr(0, colon);
    }
    e->beats = state->beats;
    if (!s.empty()) {
      if (s[0] != '~') Fail("bad token '" + token + "'");
      e->strum = Ranged(s.substr(1), "strum", 0, 4);
    }
  }

  // Plays tokens into the voice, calling itself for repeats and phrases. State and voice are
  // shared by every level, so lengths and velocities set inside a phrase last beyond it, while
  // transpose is passed by value and ends with the phrase.
  void Emit(const std::vector<std::string>& tokens, int depth, double transpose, State* state,
            Voice* voice) {
    if (depth > 16) Fail("phrases nest too deep (a phrase that uses itself?)");
    for (size_t i = 0; i < tokens.size(); ++i) {
      const std::string& t = tokens[i];
      if (t == "|") {
        // With a meter of 4, beat 8 gives 2 and passes, while beat 7.5 gives 1.875 and fails. The
        // bar line itself takes no time.
        double bar = voice->length / score->meter;
        if (std::fabs(bar - std::round(bar)) > 1e-6) {
          std::ostringstream msg;
          msg << "bar line at beat " << voice->length << " of voice '" << voice->name
              << "' is not on a bar boundary";
          Fail(msg.str());
        }
      } else if (t == "{") {
        int level = 1;
        size_t j = i + 1;
        for (; j < tokens.size(); ++j) {
          if (tokens[j] == "{") ++level;
          if (tokens[j][0] == '}' && --level == 0) break;
        }
        if (j == tokens.size()) Fail("'{' without '}'");
        int times = 1;
        const std::string& close = tokens[j];
        if (close.size() > 1) {
          if (close[1] != '*') Fail("bad repeat '" + close + "'");
          times = static_cast<int>(Ranged(close.substr(2), "repeat count", 1, 64));
        }
        std::vector<std::string> body(tokens.begin() + static_cast<long>(i) + 1,
                                      tokens.begin() + static_cast<long>(j));
        // State carries over between rounds: from a length of 1, { c4 d4:2 }*2 lasts 1 + 2 + 2 + 2
        // = 7 beats, not 6, as the second c4 inherits 2.
        for (int k = 0; k < times; ++k) Emit(body, depth + 1, transpose, state, voice);
        i = j;
      } else if (t[0] == '}') {
        Fail("'}' without '{'");
      } else if (t[0] == '$') {
        std::string name = t.substr(1);
        double move = 0;
        size_t caret = name.find('^');
        if (caret != std::string::npos) {
          move = Ranged(name.substr(caret + 1), "transposition", -48, 48);
          name = name.substr(0, caret);
        }
        auto it = defs.find(name);
        if (it == defs.end()) Fail("unknown phrase '" + name + "'");
        // Transpositions add up: a phrase played at ^12 that plays another at ^-5 sounds it 7
        // higher.
        Emit(it->second, depth + 1, transpose + move, state, voice);
      } else if (t[0] == '@') {
        // Standing alone, this changes the velocity for the notes that follow.
        state->velocity = Ranged(t.substr(1), "velocity", 0, 2);
      } else {
        NoteEvent e;
        e.line = lineNumber;
        bool rest = false;
        if (t[0] == '[') {
          size_t close = t.find(']');
          for (const std::string& p : Words(t.substr(1, close - 1))) {
            e.pitches.push_back(Pitch(p) + transpose);
          }
          if (e.pitches.empty()) Fail("empty chord");
          Suffix(t, t.substr(close + 1), state, &e);
        } else {
          size_t end = t.find_first_of(":@~");
          std::string head = t.substr(0, end);
          // Runs for rests too, so r:2 also sets the length of the next note.
          Suffix(t, end == std::string::npos ? "" : t.substr(end), state, &e);
          if (e.strum != 0) Fail("only chords strum: '" + t + "'");
          if (head == "r") {
            rest = true;
          } else {
            size_t arrow = head.find('>');
            e.pitches.push_back(Pitch(head.substr(0, arrow)) + transpose);
            // Both ends move with the phrase, which keeps the size of the glide.
            if (arrow != std::string::npos) e.glideTo = Pitch(head.substr(arrow + 1)) + transpose;
          }
        }
        // The voice's length so far is where the note starts: after c4:1 r:0.5, d4 starts at beat
        // 1.5.
        e.beat = voice->length;
        voice->length += e.beats;
        if (!rest) voice->notes.push_back(e);
      }
    }
  }

  Score* score;
  bool kindGiven = false;
  std::map<std::string, std::vector<std::string>> defs;
  std::map<int, State> states;  // a voice's length and velocity carry on from line to line
};

}  // namespace

// For an effect, which has no bars, this is its whole length.
double Score::LoopSeconds() const {
  return music ? bars * meter * SecondsPerBeat() : seconds;
}

double Score::LengthSeconds() const {
  return music ? LoopSeconds() * passes : seconds;
}

// No list means every pass; passes are numbered from 1.
bool Voice::PlaysIn(int pass) const {
  return passes.empty() || std::find(passes.begin(), passes.end(), pass) != passes.end();
}

bool ParseScore(const std::string& text, const std::string& source, Score* score,
                std::string* error) {
  *score = Score();
  // The file's name without its folder and last extension: songs/town.txt gives town.
  score->name = std::filesystem::path(source).stem().string();
  Parser parser(score);
  std::istringstream in(text);
  int number = 0;
  try {
    for (std::string line; std::getline(in, line);) parser.Line(line, ++number);
    parser.Finish();
  } catch (const Fault& f) {
    *error = source + (parser.lineNumber > 0 ? ":" + std::to_string(parser.lineNumber) : "") +
             ": " + f.what;
    // The score keeps what was read before the fault.
    return false;
  }
  return true;
}

bool LoadScore(const std::string& path, Score* score, std::string* error) {
  // Binary keeps the bytes as they are; a carriage return at a line's end counts as white space in
  // Words and NoteTokens and vanishes there.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseScore(text.str(), path, score, error);
}

}  // namespace sounds
