// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sound/OggFixture.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace oggfixture {

namespace {
// Makes playable Ogg Vorbis files by sending a computed sine wave through libvorbis and storing
// the pages libogg builds from it. WriteTone stores the header packets first, then feeds samples
// in blocks; its drain step turns finished blocks into packets and pages, which end up here. A
// short write of a page's header or body gives false and makes the whole tone fail.
// WriteSoundTable repeats this for a folder of files, each at its own pitch.
bool WritePage(FILE* out, const ogg_page& page) {
  return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out) ==
             static_cast<size_t>(page.header_len) &&
         std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out) ==
             static_cast<size_t>(page.body_len);
}
}  // namespace

bool WriteTone(const std::string& path, double seconds, int rate, int channels, double frequency,
               double amplitude, double phase) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  // Fails for a rate or channel count the encoder does not support; only the info and the file
  // exist by then, so only they are released.
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.0f) != 0) {
    vorbis_info_clear(&info);
    std::fclose(out);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1234);

  bool ok = true;
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  // Flushing forces the headers out even if the page is not full, so the audio data starts on a
  // new page, as Vorbis requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) ok = ok && WritePage(out, page);

  // Must run after each block handed over, and writes only pages that are already full; the rest
  // waits for the final flush.
  auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) ok = ok && WritePage(out, page);
      }
    }
  };

  const long total = std::lround(seconds * rate);
  const double step = 2.0 * M_PI * frequency / rate;
  for (long done = 0; done < total;) {
    int n = static_cast<int>(std::min(1024L, total - done));
    float** buffer = vorbis_analysis_buffer(&dsp, n);
    for (int i = 0; i < n; ++i) {
      // The angle counts from the start of the tone, not of the block, so the wave runs on
      // smoothly across blocks.
      float v =
          static_cast<float>(amplitude * std::sin(phase + step * static_cast<double>(done + i)));
      for (int c = 0; c < channels; ++c) buffer[c][i] = v;
    }
    vorbis_analysis_wrote(&dsp, n);
    drain();
    done += n;
  }
  // A count of zero tells the encoder that the input has ended, which lets it finish the last
  // blocks.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page)) ok = ok && WritePage(out, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // The file is closed first, even after a failed write, and an error while closing counts as
  // failure too.
  return std::fclose(out) == 0 && ok;
}

bool WriteSoundTable(const std::string& folder, double musicSeconds, double effectSeconds) {
  const char* names[] = {"menu.ogg",    "sand.ogg",     "snow.ogg",       "grass.ogg",
                         "gameWin.ogg", "gameOver.ogg", "deleteFire.ogg", "deleteLight.ogg",
                         "setFire.ogg", "setLight.ogg", "deleteChip.ogg", "newChip.ogg",
                         "buy.ogg",     "showMsg.ogg"};
  for (int i = 0; i < 14; ++i) {
    double seconds = i < 4 ? musicSeconds : effectSeconds;
    // Pitches rise from 220 Hz in steps of 40, up to 740 Hz for the last file.
    if (!WriteTone(folder + "/" + names[i], seconds, 44100, 2, 220.0 + 40.0 * i)) return false;
  }
  return true;
}

}  // namespace oggfixture
