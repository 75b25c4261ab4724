// One Ogg Vorbis file played through one OpenAL source, decoded some thousands of frames at a time
// into a small ring of queued buffers. The sound thread keeps the ring full (Feed); the game's
// thread plays, stops and rewinds. Every operation takes the stream's own lock.
//
// At volume 0 nothing is decoded or mixed: a repeating stream (music) holds its place and goes on
// from there when it is turned up; any other (an effect) is simply not heard, as it would not be.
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

  struct FeedResult {
    double nextFeed;  // seconds until the oldest queued buffer has played out; infinity: never
    bool audible;     // the source plays, or will as soon as it has data
  };

  // Null, with the reason in *error, when the file is missing, not Ogg Vorbis, has more than two
  // channels, or the device gives no source. Needs a current OpenAL context.
  static std::unique_ptr<SoundStream> Open(const std::string& path, std::string* error);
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
  int SampleRate() const { return rate; }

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

  SoundStream() = default;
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
  // A repeating stream (music) keeps what it decodes, from the start of the file on: decoded
  // buffers ahead of what plays, the whole track is in hand after a ninth of its length (about
  // 8 MB for a minute), and from then on, loop after loop, buffers are copied from it and
  // nothing is decoded.
  std::vector<char> track;
  bool trackWhole = false;
  bool playing = false;  // wanted to be heard (the source may be waiting for data)
  bool repeat = false;
  bool eof = false;  // the decoder has given everything and will not wrap
  bool muted = false;
  std::atomic<int64_t> decoded{0};
  std::string path;
};
