// SPDX-License-Identifier: GPL-3.0-or-later
// Ogg Vorbis for the game's sounds. The same samples and settings always give the same bytes:
// libvorbisenc has no randomness, and the stream's serial number comes from the sound's name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sounds/Synth.h"

namespace sounds {

constexpr float kQuality = 0.35f;  // about 100 kbit/s stereo: clean for soft music, quick to make

// A serial number for the Ogg stream of the named sound (FNV-1a of the name).
uint32_t StreamSerial(const std::string& name);

// Encodes stereo audio at kRate. False with a reason in *error when libvorbisenc refuses.
bool EncodeVorbis(const Audio& audio, const std::string& title, std::vector<unsigned char>* out,
                  std::string* error);

// Reads a whole file as the game's streams do, through libvorbisfile: interleaved samples,
// channels and rate. False with a reason in *error.
struct Decoded {
  int channels = 0;
  long rate = 0;
  std::vector<float> samples;
  size_t Frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
  double Seconds() const { return rate ? static_cast<double>(Frames()) / rate : 0; }
};
bool DecodeVorbis(const std::string& path, Decoded* out, std::string* error);

}  // namespace sounds
