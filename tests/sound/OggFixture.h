// SPDX-License-Identifier: GPL-3.0-or-later
// Small Ogg Vorbis files made on the spot: the sound tests and benchmarks need no sound assets.
#pragma once

#include <string>

namespace oggfixture {

// A sine tone of the given length, rate and channel count, starting at the given phase (pi / 2:
// at its crest, as loud as it gets). False when it cannot be written.
bool WriteTone(const std::string& path, double seconds, int rate = 44100, int channels = 2,
               double frequency = 440.0, double amplitude = 0.5, double phase = 0.0);

// The fourteen files of the game's sound table in folder: music (the first four) lasting
// musicSeconds, effects effectSeconds. False when one cannot be written.
bool WriteSoundTable(const std::string& folder, double musicSeconds, double effectSeconds);

}  // namespace oggfixture
