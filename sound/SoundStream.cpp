#include "sound/SoundStream.h"

#include <algorithm>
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
  std::unique_ptr<SoundStream> s(new SoundStream());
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

SoundStream::~SoundStream() {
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
  ALuint b = freeBuffers.back();
  freeBuffers.pop_back();
  alBufferData(b, format, track.data() + at, static_cast<ALsizei>(got), static_cast<ALsizei>(rate));
  alSourceQueueBuffers(source, 1, &b);
  int frames = static_cast<int>(got / frameBytes);
  queue.push_back({b, decodePos, frames});
  decodePos += frames;
  decoded.fetch_add(frames, std::memory_order_relaxed);
  return true;
}

bool SoundStream::FillOneLocked(std::string* error) {
  if (repeat) return FillFromTrackLocked(error);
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
  ALuint b = freeBuffers.back();
  freeBuffers.pop_back();
  alBufferData(b, format, pcm.data(), static_cast<ALsizei>(got), static_cast<ALsizei>(rate));
  alSourceQueueBuffers(source, 1, &b);
  queue.push_back({b, start, static_cast<int>(got / static_cast<size_t>(frameBytes))});
  decoded.fetch_add(static_cast<int64_t>(got / static_cast<size_t>(frameBytes)),
                    std::memory_order_relaxed);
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
  if (repeat && !trackWhole) {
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
  if (StateLocked() == AL_PLAYING) alSourcePause(source);
}

void SoundStream::Reset() {
  std::lock_guard<std::mutex> lock(mutex);
  ResetLocked();
}

void SoundStream::ResetLocked() {
  // Untouched since it was filled from the start: nothing to throw away.
  if (StateLocked() == AL_INITIAL &&
      (queue.empty() ? decodePos == 0 && !eof : queue.front().start == 0))
    return;
  alSourceStop(source);
  ReclaimLocked();
  RewindDecoderLocked();
}

bool SoundStream::IsPlaying() {
  std::lock_guard<std::mutex> lock(mutex);
  if (playing && DrainedLocked()) {
    playing = false;
    RewindDecoderLocked();
  }
  return playing;
}

void SoundStream::SetRepeat(bool value) {
  std::lock_guard<std::mutex> lock(mutex);
  repeat = value;
  if (repeat && eof) eof = false;  // the decoder wraps at its next read
}

void SoundStream::SetVolume(float volume) {
  std::lock_guard<std::mutex> lock(mutex);
  alSourcef(source, AL_GAIN, volume);
  bool mute = !(volume > 0);
  if (mute == muted) return;
  muted = mute;
  if (muted) {
    if (repeat) {
      if (StateLocked() == AL_PLAYING) alSourcePause(source);
    } else {
      playing = false;
      ResetLocked();
    }
  } else if (playing && !queue.empty() && StateLocked() != AL_PLAYING) {
    alSourcePlay(source);  // from where it fell silent; an empty ring waits for the sound thread
  }
}

float SoundStream::Volume() {
  std::lock_guard<std::mutex> lock(mutex);
  ALfloat gain = 0;
  alGetSourcef(source, AL_GAIN, &gain);
  return gain;
}

double SoundStream::Position() {
  std::lock_guard<std::mutex> lock(mutex);
  ReclaimLocked();
  if (queue.empty()) return static_cast<double>(decodePos) / static_cast<double>(rate);
  ALint state = StateLocked();
  ALint offset = 0;
  if (state == AL_PLAYING || state == AL_PAUSED) alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
  // The offset counts from the head of the queue, across buffers already played.
  for (const Queued& q : queue) {
    if (offset < q.frames) return static_cast<double>(q.start + offset) / static_cast<double>(rate);
    offset -= q.frames;
  }
  return static_cast<double>(decodePos) / static_cast<double>(rate);
}
