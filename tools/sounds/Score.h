// SPDX-License-Identifier: GPL-3.0-or-later
// Note scores: the text sources every sound of the game is synthesised from.
//
// A score is a list of lines; '#' starts a comment. Header lines:
//   music | effect              what the score makes: a seamless loop or a one-shot effect
//   tempo 84                    beats per minute (default 60, so an effect's beats are seconds)
//   meter 4                     beats per bar; bar lines '|' must fall on bar boundaries
//   bars 16                     music: the loop's length; every voice must fill it exactly
//   passes 4                    music: the loop is played this many times in the file, each
//                               voice in the passes it names (in=), so the sections vary
//   length 0.6                  effect: its length in seconds (0.1 .. 1.5), faded out at the end
//   seed 7                      fixes the noise, the humanising and the plucks' excitation
//   humanize time=0.004 vel=0.06      seconds and fraction of random spread per note
//   reverb wet=0.2 room=0.7 damp=0.5 predelay=0.02 width=1
//   shelf hz=6000 db=4          a high shelf over the whole mix: air without touching the notes
//   instrument NAME KIND key=value ...      KIND: additive, fm, pluck, noise (see Instrument)
//   voice NAME INSTRUMENT vol=0.5 pan=-0.2 spread=0.1 gate=0.9 in=1,3 copy=OTHER shift=12
//                               in: the passes it plays in (all by default); copy: it plays
//                               the notes of an earlier voice, moved by shift semitones
//   def NAME tokens ...         a phrase to reuse as $NAME (or $NAME^-5, moved by semitones)
// Note lines: "NAME: tokens ..." append to voice NAME. Tokens:
//   c4 fs5 bb3                  a note: letter, 's' sharp or 'b' flat, octave (c4: middle C)
//   e5:0.5 g4:3/2               ... with its length in beats (kept for the voice's next notes)
//   a4@0.7                      ... with its own velocity
//   g4>c5:1                     ... gliding in pitch over its length
//   [c4 e4 g4]:2  [c3 g3 e4]~0.1:4    a chord; '~' strums it, each note later by that many beats
//   r:2                         a rest
//   @0.6                        velocity of the voice's notes that follow
//   { tokens }*3                repeats
//   |                           a bar line: checked against the meter
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

enum class Kind { Additive, Fm, Pluck, Noise };

struct Partial {
  double ratio = 1;
  double amp = 1;
};

// Every kind shares the envelope, the pitch movements and the output filter; the rest belongs
// to one kind. Times are seconds; "decay" is the time the envelope takes to fall 60 dB toward
// "sustain", "release" the 60 dB fall after the note ends.
struct Instrument {
  std::string name;
  Kind kind = Kind::Additive;
  double gain = 1;
  double attack = 0.01, decay = 1, sustain = 1, release = 0.3;
  double detune = 0;                                        // cents between two chorus copies
  double vibrato = 0, vibratoRate = 5, vibratoDelay = 0.3;  // depth in cents
  double drop = 0, dropTime = 0.02;                         // pitch starts (1 + drop) times higher
  double lowpass = 0;                                       // Hz, 0 = open
  double noise = 0, noiseRatio = 2, noiseQ = 2, noiseDecay = 0;  // breath or slap
  // additive
  std::vector<Partial> partials{{1, 1}};
  double partialDecay = 0;  // extra fall per second of each partial above the first
  // fm
  double ratio = 1, modRatio = 1, index = 1, indexDecay = 0.5, indexSustain = 0;
  // pluck
  double bright = 0.6, pick = 0.2, ring = 2;  // ring: 60 dB fall of the string
  // noise
  double from = 1, to = 1, q = 1;  // filter centre as multiples of the note's frequency
  int filterMode = 0;              // 0 low-pass, 1 band-pass, 2 high-pass
};

struct NoteEvent {
  double beat = 0;              // start, from the voice's beginning
  double beats = 1;             // length
  std::vector<double> pitches;  // MIDI numbers (60 = c4), fractional allowed after moves
  double glideTo = -1;          // MIDI number the single note glides to, or -1
  double strum = 0;             // beats between the chord's notes
  double velocity = 1;
  int line = 0;
};

struct Voice {
  std::string name;
  int instrument = 0;
  double volume = 0.5, pan = 0, spread = 0, gate = 1;
  std::vector<int> passes;  // 1-based; empty: every pass
  int copyOf = -1;          // the voice whose notes it plays, or -1
  double shift = 0;         // semitones added to the copied notes
  bool PlaysIn(int pass) const;
  std::vector<NoteEvent> notes;
  double length = 0;  // beats written so far
  int line = 0;
};

struct Shelf {
  double hz = 0, db = 0;  // hz 0: none
};

struct Reverb {
  double wet = 0.15, room = 0.6, damp = 0.5, predelay = 0.015, width = 1;
};

struct Score {
  std::string name;  // the file's stem: "menu" makes menu.ogg
  bool music = false;
  double tempo = 60;
  int meter = 4;
  int bars = 0;
  int passes = 1;
  double seconds = 0;  // effect length
  uint32_t seed = 1;
  double humanizeTime = 0, humanizeVelocity = 0;
  Reverb reverb;
  Shelf shelf;
  std::vector<Instrument> instruments;
  std::vector<Voice> voices;

  double SecondsPerBeat() const { return 60.0 / tempo; }
  // The whole file's length: every pass of the loop for music, the effect's length otherwise.
  double LengthSeconds() const;
  double LoopSeconds() const;
};

// Reads a score. On a fault returns false with "<source>:<line>: <what>" in *error.
bool ParseScore(const std::string& text, const std::string& source, Score* score,
                std::string* error);
// Reads a file; the score is named after the file's stem.
bool LoadScore(const std::string& path, Score* score, std::string* error);

}  // namespace sounds
