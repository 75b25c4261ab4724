// SPDX-License-Identifier: GPL-3.0-or-later
// One Ogg Vorbis file played through one OpenAL source, decoded some thousands of frames at a time
// into a small ring of queued buffers. The sound thread keeps the ring full (Feed); the game's
// thread plays, stops and rewinds. Every operation takes the stream's own lock.
//
// At volume 0 nothing is decoded or mixed: a repeating stream (music) holds its place and goes on
// from there when it is turned up; any other (an effect) is simply not heard, as it would not be.
//
// Nothing starts or stops with a step. Whatever is queued after the source fell silent begins
// with a short rise written into its samples; a sound that is heard and stops (a pause, a rewind,
// volume 0) is turned down first, which OpenAL glides over one mixing period, and is stopped
// once the mixer has played that period. The stream's place is where it was when asked to stop.
#pragma once

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <AL/al.h>
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class SoundStream {
 public:
  // Four buffers of 186 ms: the sound thread wakes about five times a second per playing stream
  // and has most of a second in hand.
  static constexpr int kBufferFrames = 8192;
  static constexpr int kBufferCount = 4;
  // The rise at every start: 10 ms of the file's rate.
  static constexpr int kRampsPerSecond = 100;
  // A repeating stream keeps its decoded track only up to this size (47 s of stereo at
  // 44.1 kHz); a longer track is decoded as it plays, loop after loop.
  static constexpr size_t kKeptTrackBytes = size_t{8} << 20;

  struct FeedResult {
    double nextFeed;  // seconds until the oldest queued buffer has played out; infinity: never
    bool audible;     // the source plays, or will as soon as it has data
  };

  // Null, with the reason in *error, when the file is missing, not Ogg Vorbis, has more than two
  // channels, or the device gives no source. Needs a current OpenAL context.
  static std::unique_ptr<SoundStream> Open(const std::string& path, std::string* error);
 private:
  struct OpenKey {
    explicit OpenKey() = default;
  };

 public:
  // Only Open can name the key, so only Open makes a stream (make_unique passes the key on).
  explicit SoundStream(OpenKey key);
  ~SoundStream();
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  // Starts, or goes on from where Stop left it. Does nothing while it plays. A stream that
  // played to its end starts again from the beginning.
  void Play();
  // Holds the stream where it is.
  void Stop();
  // Back to the beginning; a playing stream goes on playing from there.
  void Reset();
  bool IsPlaying();
  void SetRepeat(bool repeat);
  // 0 mutes the stream (see above); anything above it plays again what is wanted.
  void SetVolume(float volume);
  float Volume();
  // Seconds from the start of the file to what is heard now.
  double Position();

  // Frames decoded since the stream was opened.
  int64_t DecodedFrames() const { return decoded.load(std::memory_order_relaxed); }

  // Sound thread: takes back the buffers played, decodes into them, restarts a source that ran
  // dry, and says when it wants feeding again.
  FeedResult Feed(std::string* error);

 private:
  struct Queued {
    ALuint buffer;
    int64_t start;  // frame of the file where the buffer begins
    int frames;
  };

  void ReclaimLocked();
  bool DrainedLocked();
  void RewindDecoderLocked();
  void ResetLocked();
  bool FillOneLocked(std::string* error);
  bool FillFromTrackLocked(std::string* error);
  // Decodes onto the end of `track` until it holds `bytes` or the whole file; false on an error.
  bool DecodeTrackLocked(size_t bytes, std::string* error);
  // Puts the decoder at `frame` of the file (it moves only when it is elsewhere).
  void SeekDecoderLocked(int64_t frame);
  // Queues samples, the first of them rising from silence when nothing was queued before.
  void QueueLocked(const char* data, size_t bytes, int64_t start);
  // Turns a source that is heard down; the stream then goes on from `holdAt` (see FinishFade).
  void FadeOutLocked(int64_t holdAt);
  // The mixer has played the turned-down period, or the source has stopped by itself.
  bool FadedLocked();
  // Stops the source, forgets what was queued and puts the stream at `frame`.
  void HoldLocked(int64_t frame);
  // Frame of the file heard now.
  int64_t PositionFramesLocked();
  ALint StateLocked();
  double SecondsToNextFreeLocked();

  std::mutex mutex;
  OggVorbis_File file{};
  bool fileOpen = false;
  ALuint source = 0;
  ALuint buffers[kBufferCount] = {};
  int buffersMade = 0;
  std::deque<Queued> queue;
  std::vector<ALuint> freeBuffers;
  std::vector<char> pcm;
  int channels = 0;
  long rate = 0;
  ALenum format = 0;
  int64_t decodePos = 0;  // next frame to queue
  int64_t decoderAt = 0;  // next frame the decoder gives
  // A short repeating stream (see kKeptTrackBytes) keeps what it decodes, from the start of the
  // file on: decoded buffers ahead of what plays, the whole track is in hand after a ninth of its
  // length, and from then on, loop after loop, buffers are copied from it and nothing is decoded.
  std::vector<char> track;
  bool trackWhole = false;
  bool playing = false;  // wanted to be heard (the source may be waiting for data)
  bool repeat = false;
  bool eof = false;  // the decoder has given everything and will not wrap
  bool muted = false;
  float volume = 1;
  bool keepTrack = false;  // repeating and short enough to keep decoded (kKeptTrackBytes)
  // A stop the mixer is still turning down: where the stream goes on from once it has, where it
  // was when the fade began (the same unless a rewind came since), and the positions seen since.
  bool fadingOut = false;
  int64_t heldAt = 0;
  int64_t fadeFrom = 0;
  int64_t fadeSeenAt = 0;
  int fadeSteps = 0;
  std::vector<char> ramped;  // a buffer's samples with the rise written in
  std::atomic<int64_t> decoded{0};
  std::string path;
};
