// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/sounds/Encoder.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>

namespace sounds {

namespace {

// Turns samples into an Ogg Vorbis stream in memory and reads a Vorbis file back into samples.
// Encoding passes through three layers: libvorbis cuts the samples into blocks, its bitrate stage
// hands out packets, and libogg gathers those into pages that are appended to the output. After
// each write the waiting blocks, packets and pages are drained before more samples go in. Decoding
// leaves that to libvorbisfile and interleaves what it returns.
void Append(const ogg_page& page, std::vector<unsigned char>* out) {
  out->insert(out->end(), page.header, page.header + page.header_len);
  out->insert(out->end(), page.body, page.body + page.body_len);
}

}  // namespace

uint32_t StreamSerial(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  // Clearing the top bit keeps the value non-negative when EncodeVorbis casts it to int. An empty
  // name yields 2166136261 - 2^31 = 18652613.
  return h & 0x7fffffffu;
}

bool EncodeVorbis(const Audio& audio, const std::string& title, std::vector<unsigned char>* out,
                  std::string* error) {
  out->clear();
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, kChannels, kRate, kQuality) != 0) {
    vorbis_info_clear(&info);
    *error = "libvorbisenc refuses " + std::to_string(kChannels) + " channels at " +
             std::to_string(kRate) + " Hz";
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
  vorbis_comment_add_tag(&comment, "ARTIST", "Morpa");

  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, static_cast<int>(StreamSerial(title)));

  ogg_packet id, comm, code;
  vorbis_analysis_headerout(&dsp, &comment, &id, &comm, &code);
  // A Vorbis stream must open with these three packets in this order: identification, comment,
  // setup.
  ogg_stream_packetin(&stream, &id);
  ogg_stream_packetin(&stream, &comm);
  ogg_stream_packetin(&stream, &code);
  ogg_page page;
  // The headers get pages of their own, so the audio starts on a fresh page.
  while (ogg_stream_flush(&stream, &page) != 0) Append(page, out);

  const size_t frames = audio.Frames();
  const size_t chunk = 1024;
  bool done = false;
  for (size_t at = 0; !done;) {
    if (at < frames) {
      size_t n = std::min(chunk, frames - at);
      // libvorbis wants one array per channel, so interleaved sample (at + i) * kChannels + c goes
      // to buffer[c][i].
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        for (int c = 0; c < kChannels; ++c) buffer[c][i] = audio.samples[(at + i) * kChannels + c];
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      at += n;
    } else {
      vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
      // The drain below still runs once more, which brings out the blocks held back until the end
      // was known.
      done = true;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) Append(page, out);
      }
    }
  }
  while (ogg_stream_flush(&stream, &page) != 0) Append(page, out);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  // The info goes last, since the dsp state keeps a pointer to it.
  vorbis_info_clear(&info);
  return true;
}

bool DecodeVorbis(const std::string& path, Decoded* out, std::string* error) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) {
    *error = path + " is not Ogg Vorbis";
    return false;
  }
  vorbis_info* info = ov_info(&file, -1);
  out->channels = info->channels;
  out->rate = info->rate;
  out->samples.clear();
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    long n = ov_read_float(&file, &pcm, 4096, &section);
    if (n == 0) break;
    // A negative count is an error code such as a gap in the data; the samples decoded so far stay
    // in out.
    if (n < 0) {
      *error = path + " has a damaged packet";
      ov_clear(&file);
      return false;
    }
    for (long i = 0; i < n; ++i) {
      for (int c = 0; c < out->channels; ++c) out->samples.push_back(pcm[c][i]);
    }
  }
  ov_clear(&file);
  return true;
}

}  // namespace sounds
