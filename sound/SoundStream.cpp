// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/SoundStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/Files.h"

namespace {
std::string VorbisError(int code) {
  switch (code) {
    case OV_EREAD:
      return "read error";
    case OV_ENOTVORBIS:
      return "not Ogg Vorbis";
    case OV_EVERSION:
      return "unsupported Vorbis version";
    case OV_EBADHEADER:
      return "bad Vorbis header";
    case OV_EFAULT:
      return "decoder fault";
    case OV_EBADLINK:
      return "damaged stream";
    case OV_EINVAL:
      return "invalid stream";
    default:
      return "decoder error " + std::to_string(code);
  }
}
}  // namespace

std::unique_ptr<SoundStream> SoundStream::Open(const std::string& path, std::string* error) {
  if (!files::IsFile(path)) {
    *error = files::Exists(path) ? "not a regular file" : "missing";
    return nullptr;
  }
  auto s = std::make_unique<SoundStream>(OpenKey());
  s->path = path;
  int result = ov_fopen(path.c_str(), &s->file);
  if (result != 0) {
    *error = VorbisError(result);
    return nullptr;
  }
  s->fileOpen = true;
  vorbis_info* info = ov_info(&s->file, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
    *error = "only mono and stereo files are played";
    return nullptr;
  }
  s->channels = info->channels;
  s->rate = info->rate;
  s->format = s->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  s->pcm.resize(static_cast<size_t>(kBufferFrames * s->channels * 2));

  alGetError();
  alGenSources(1, &s->source);
  if (alGetError() != AL_NO_ERROR) {
    s->source = 0;
    *error = "no OpenAL source left";
    return nullptr;
  }
  alGenBuffers(kBufferCount, s->buffers);
  if (alGetError() != AL_NO_ERROR) {
    *error = "no OpenAL buffers left";
    return nullptr;
  }
  s->buffersMade = kBufferCount;
  s->freeBuffers.assign(s->buffers, s->buffers + kBufferCount);
  // Music and effects sit on the listener: no panning, no distance fading.
  alSourcei(s->source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(s->source, AL_POSITION, 0, 0, 0);
  alSourcef(s->source, AL_ROLLOFF_FACTOR, 0);
  alSourcei(s->source, AL_LOOPING, AL_FALSE);
  return s;
}

SoundStream::SoundStream(OpenKey) {}

SoundStream::~SoundStream() {
  // The source goes before the buffers, because OpenAL refuses to delete a buffer still attached
  // to a source.
  if (source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
  }
  if (buffersMade) alDeleteBuffers(buffersMade, buffers);
  if (fileOpen) ov_clear(&file);
}

ALint SoundStream::StateLocked() {
  ALint state = AL_INITIAL;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

void SoundStream::ReclaimLocked() {
  ALint state = StateLocked();
  ALint processed = 0;
  if (state == AL_STOPPED) {
    // A stopped source counts every queued buffer as played, even one queued after the stop,
    // so it is emptied and put back to its initial state before anything new is queued.
    processed = static_cast<ALint>(queue.size());
  } else {
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  }
  while (processed-- > 0 && !queue.empty()) {
    ALuint b = 0;
    alSourceUnqueueBuffers(source, 1, &b);
    queue.pop_front();
    freeBuffers.push_back(b);
  }
  if (state == AL_STOPPED) alSourceRewind(source);
}

// Both conditions are needed: at eof, decoded buffers may still be waiting to be heard, and an
// empty queue without eof only means that the source ran dry.
bool SoundStream::DrainedLocked() {
  ReclaimLocked();
  return eof && queue.empty();
}

void SoundStream::RewindDecoderLocked() {
  decodePos = 0;
  eof = false;
}

void SoundStream::SeekDecoderLocked(int64_t frame) {
  if (decoderAt == frame) return;
  if (ov_pcm_seek(&file, frame) != 0 && frame == 0) ov_raw_seek(&file, 0);
  decoderAt = frame;
}

bool SoundStream::DecodeTrackLocked(size_t bytes, std::string* error) {
  const int frameBytes = channels * 2;
  SeekDecoderLocked(static_cast<int64_t>(track.size() / static_cast<size_t>(frameBytes)));
  if (track.empty()) {
    ogg_int64_t frames = ov_pcm_total(&file, -1);
    if (frames > 0 && frames < (int64_t{1} << 26))
      track.reserve(static_cast<size_t>(frames) * frameBytes + pcm.size());
  }
  while (track.size() < bytes && !trackWhole) {
    size_t at = track.size();
    track.resize(at + pcm.size());
    int section = 0;
    long n = ov_read(&file, track.data() + at, static_cast<int>(pcm.size()), 0, 2, 1, &section);
    track.resize(at + static_cast<size_t>(std::max(n, 0L)));
    if (n == OV_HOLE) continue;
    if (n < 0) {
      *error = path + ": " + VorbisError(static_cast<int>(n));
      return false;
    }
    if (n == 0) {
      trackWhole = true;
      track.shrink_to_fit();
      break;
    }
    decoderAt += n / frameBytes;
  }
  return true;
}

bool SoundStream::FillFromTrackLocked(std::string* error) {
  if (freeBuffers.empty() || eof) return false;
  const size_t frameBytes = static_cast<size_t>(channels) * 2;
  size_t at = static_cast<size_t>(decodePos) * frameBytes;
  if (!DecodeTrackLocked(at + pcm.size(), error)) {
    eof = true;
    return false;
  }
  if (at >= track.size()) {
    // Past the end of the whole track: the loop starts again (an empty file never plays).
    if (track.empty() || at == 0) {
      eof = true;
      return false;
    }
    decodePos = 0;
    at = 0;
  }
  size_t got = std::min(pcm.size(), track.size() - at);
  QueueLocked(track.data() + at, got, decodePos);
  decodePos += static_cast<int64_t>(got / frameBytes);
  return true;
}

void SoundStream::QueueLocked(const char* data, size_t bytes, int64_t start) {
  const size_t frameBytes = static_cast<size_t>(channels) * 2;
  const size_t frames = bytes / frameBytes;
  if (queue.empty()) {
    // The source is silent (never started, held, or run dry): these samples rise out of it.
    ramped.assign(data, data + bytes);
    const size_t ramp = static_cast<size_t>(std::max(1L, rate / kRampsPerSecond));
    for (size_t i = 0; i < std::min(frames, ramp); ++i) {
      double gain = 0.5 - 0.5 * std::cos(3.14159265358979323846 * static_cast<double>(i) /
                                         static_cast<double>(ramp));
      for (int c = 0; c < channels; ++c) {
        char* at = ramped.data() + i * frameBytes + static_cast<size_t>(c) * 2;
        int16_t x;
        std::memcpy(&x, at, 2);
        x = static_cast<int16_t>(std::lround(x * gain));
        std::memcpy(at, &x, 2);
      }
    }
    data = ramped.data();
  }
  ALuint b = freeBuffers.back();
  freeBuffers.pop_back();
  alBufferData(b, format, data, static_cast<ALsizei>(bytes), static_cast<ALsizei>(rate));
  alSourceQueueBuffers(source, 1, &b);
  queue.push_back({b, start, static_cast<int>(frames)});
  decoded.fetch_add(static_cast<int64_t>(frames), std::memory_order_relaxed);
}

bool SoundStream::FillOneLocked(std::string* error) {
  if (keepTrack) return FillFromTrackLocked(error);
  if (freeBuffers.empty() || eof) return false;
  SeekDecoderLocked(decodePos);
  const int frameBytes = channels * 2;
  size_t got = 0;
  int64_t start = decodePos;
  bool wrapped = false;
  while (got < pcm.size()) {
    int section = 0;
    long n =
        ov_read(&file, pcm.data() + got, static_cast<int>(pcm.size() - got), 0, 2, 1, &section);
    if (n == OV_HOLE) continue;
    if (n < 0) {
      *error = path + ": " + VorbisError(static_cast<int>(n));
      eof = true;
      break;
    }
    if (n == 0) {
      if (got > 0) break;  // hand over the tail; the next buffer starts the loop again
      if (!repeat || wrapped || decodePos == 0) {
        eof = true;
        break;
      }
      if (ov_pcm_seek(&file, 0) != 0) {
        *error = path + ": cannot loop back to the start";
        eof = true;
        break;
      }
      decodePos = decoderAt = 0;
      start = 0;
      wrapped = true;
      continue;
    }
    got += static_cast<size_t>(n);
    decodePos += n / frameBytes;
    decoderAt = decodePos;
  }
  if (got == 0) return false;
  QueueLocked(pcm.data(), got, start);
  return true;
}

double SoundStream::SecondsToNextFreeLocked() {
  if (queue.empty()) return 0;
  ALint offset = 0;
  if (StateLocked() == AL_PLAYING) alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
  int left = std::max(queue.front().frames - offset, 0);
  return static_cast<double>(left) / static_cast<double>(rate);
}

SoundStream::FeedResult SoundStream::Feed(std::string* error) {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  std::lock_guard<std::mutex> lock(mutex);
  if (fadingOut) {
    // Looked at again within a few milliseconds: the stop waits on one mixing period.
    if (!FadedLocked()) return {1.0 / kRampsPerSecond / 2, true};
    fadingOut = false;
    HoldLocked(heldAt);
    alSourcef(source, AL_GAIN, volume);  // after the stop, so the mixer never turns it up again
  }
  if (muted) return {kNever, false};
  if (playing && DrainedLocked()) {
    // Played to its end: ready to start over at the next Play.
    playing = false;
    RewindDecoderLocked();
  } else {
    ReclaimLocked();
  }
  while (FillOneLocked(error)) {
    // A stream waiting for data starts on its first buffer, not once the whole ring is decoded.
    if (playing && StateLocked() != AL_PLAYING) alSourcePlay(source);
  }
  if (!playing) return {kNever, false};
  if (!queue.empty() && StateLocked() != AL_PLAYING) alSourcePlay(source);
  if (keepTrack && !trackWhole) {
    // Eight buffers more than were queued, a few milliseconds of decoding: the track is whole
    // after a ninth of its length (five seconds of the menu's music).
    std::string ignored;
    DecodeTrackLocked(track.size() + 8 * pcm.size(), &ignored);
  }
  return {SecondsToNextFreeLocked(), true};
}

void SoundStream::Play() {
  std::lock_guard<std::mutex> lock(mutex);
  if (muted && !repeat) return;  // an effect at volume 0 is not heard, now or later
  if (fadingOut) {
    playing = true;
    if (heldAt == fadeFrom && !muted) {
      // Asked back while it was being turned down: it goes on, turned up again.
      fadingOut = false;
      alSourcef(source, AL_GAIN, volume);
    }
    return;  // a rewind starts over once the mixer has turned it down (Feed)
  }
  bool drained = DrainedLocked();
  if (playing && !drained) return;
  if (drained) RewindDecoderLocked();
  playing = true;
  if (!muted && !queue.empty() && StateLocked() != AL_PLAYING) alSourcePlay(source);
}

void SoundStream::Stop() {
  std::lock_guard<std::mutex> lock(mutex);
  if (!playing) return;
  playing = false;
  if (!fadingOut) FadeOutLocked(PositionFramesLocked());
}

void SoundStream::FadeOutLocked(int64_t holdAt) {
  if (fadingOut) {
    heldAt = holdAt;
    return;
  }
  if (StateLocked() != AL_PLAYING) {
    HoldLocked(holdAt);  // not heard: nothing to turn down
    return;
  }
  fadingOut = true;
  heldAt = holdAt;
  fadeFrom = fadeSeenAt = PositionFramesLocked();
  fadeSteps = 0;
  alSourcef(source, AL_GAIN, 0);
}

bool SoundStream::FadedLocked() {
  if (StateLocked() != AL_PLAYING) return true;
  // The position moves once per mixing period. The first move may end a period that began
  // before the gain changed; the second is the period that turned it down.
  int64_t at = PositionFramesLocked();
  if (at != fadeSeenAt) {
    fadeSeenAt = at;
    ++fadeSteps;
  }
  return fadeSteps >= 2;
}

void SoundStream::HoldLocked(int64_t frame) {
  // Untouched since it was filled from there: nothing to throw away.
  if (StateLocked() == AL_INITIAL &&
      (queue.empty() ? decodePos == frame && !eof : queue.front().start == frame))
    return;
  alSourceStop(source);
  ReclaimLocked();
  decodePos = frame;
  eof = false;
}

void SoundStream::Reset() {
  std::lock_guard<std::mutex> lock(mutex);
  ResetLocked();
}

void SoundStream::ResetLocked() {
  FadeOutLocked(0);
}

bool SoundStream::IsPlaying() {
  std::lock_guard<std::mutex> lock(mutex);
  if (playing && !fadingOut && DrainedLocked()) {
    playing = false;
    RewindDecoderLocked();
  }
  return playing;
}

void SoundStream::SetRepeat(bool value) {
  std::lock_guard<std::mutex> lock(mutex);
  repeat = value;
  ogg_int64_t frames = ov_pcm_total(&file, -1);
  keepTrack = repeat && frames > 0 &&
              static_cast<size_t>(frames) * static_cast<size_t>(channels) * 2 <= kKeptTrackBytes;
  if (repeat && eof) eof = false;  // the decoder wraps at its next read
}

void SoundStream::SetVolume(float value) {
  std::lock_guard<std::mutex> lock(mutex);
  volume = value;
  if (!fadingOut) alSourcef(source, AL_GAIN, volume);  // the mixer glides to it
  bool mute = !(volume > 0);
  if (mute == muted) return;
  muted = mute;
  if (muted) {
    if (repeat) {
      if (!fadingOut) FadeOutLocked(PositionFramesLocked());  // held, still wanted
    } else {
      playing = false;
      ResetLocked();
    }
  } else if (fadingOut && playing && heldAt == fadeFrom) {
    fadingOut = false;  // turned up again before it was stopped: it goes on
    alSourcef(source, AL_GAIN, volume);
  } else if (!fadingOut && playing && !queue.empty() && StateLocked() != AL_PLAYING) {
    alSourcePlay(source);  // an empty ring waits for the sound thread
  }
}

float SoundStream::Volume() {
  std::lock_guard<std::mutex> lock(mutex);
  return volume;
}

double SoundStream::Position() {
  std::lock_guard<std::mutex> lock(mutex);
  int64_t frame = fadingOut ? heldAt : PositionFramesLocked();
  return static_cast<double>(frame) / static_cast<double>(rate);
}

int64_t SoundStream::PositionFramesLocked() {
  ReclaimLocked();
  if (queue.empty()) return decodePos;
  ALint state = StateLocked();
  ALint offset = 0;
  if (state == AL_PLAYING || state == AL_PAUSED) alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
  // The offset counts from the head of the queue, across buffers already played.
  for (const Queued& q : queue) {
    if (offset < q.frames) return q.start + offset;
    offset -= q.frames;
  }
  return decodePos;
}
