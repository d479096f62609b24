#pragma once
// AudioClip: a sound held in memory as float PCM, made from samples or decoded from a WAV file.
//
// Samples are interleaved (frame by frame, one sample per channel) and nominally in [-1, 1]. A clip
// never changes once made; clips are shared as AudioClipPtr by sources, the library and back ends.
// A deferred clip knows its length at once and makes its samples the first time they are read (from
// any thread), so that a run that never plays it never pays for it.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A WAV file that cannot be read or written: the message names the clip or file and the reason.
class AudioFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AudioClip {
 public:
  /// A clip of `samples` (interleaved) at `sampleRate` frames per second. Throws
  /// std::invalid_argument when the rate is not positive, the channel count is not 1 to 8, or the
  /// sample count is not a whole number of frames.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  /// Shorthand for a shared clip made by the constructor.
  static AudioClipPtr Create(std::string name, int sampleRate, int channels, std::vector<float> samples);

  /// Makes the samples of a deferred clip.
  using SampleMaker = std::function<std::vector<float>()>;
  /// A deferred clip of `frameCount` frames: `make` runs once, when the samples are first read, and
  /// must return exactly frameCount * channels samples (else the read throws std::logic_error).
  /// Throws std::invalid_argument as the constructor does.
  static AudioClipPtr CreateDeferred(std::string name, int sampleRate, int channels, std::size_t frameCount,
                                     SampleMaker make);

  const std::string& Name() const { return _name; }
  /// Frames per second.
  int SampleRate() const { return _sampleRate; }
  int Channels() const { return _channels; }
  /// Samples per channel.
  std::size_t FrameCount() const { return _frameCount; }
  /// Duration in seconds.
  float Length() const { return static_cast<float>(static_cast<double>(FrameCount()) / _sampleRate); }
  /// Interleaved samples (a deferred clip makes them now, the first time).
  const std::vector<float>& Samples() const;
  /// Whether the samples exist yet (false only for a deferred clip not read so far).
  bool SamplesMade() const { return _made.load(std::memory_order_acquire); }
  /// Largest absolute sample value (0 for silence).
  float Peak() const;

 private:
  AudioClip(std::string name, int sampleRate, int channels, std::size_t frameCount, SampleMaker make);
  void Check() const;
  void MakeSamples() const;

  std::string _name;
  int _sampleRate;
  int _channels;
  std::size_t _frameCount = 0;
  SampleMaker _make;  // null once made, or for a clip made from samples
  mutable std::vector<float> _samples;
  mutable std::once_flag _makeOnce;
  mutable std::atomic<bool> _made{true};
};

/// Decodes a WAV file held in `bytes`: PCM of 8, 16, 24 or 32 bits, or float of 32 or 64 bits, plain
/// or extensible. The clip is named `name`. Throws AudioFormatError naming `name` and what is wrong.
/// Non-finite float samples read as 0; a data chunk longer than the file is cut at the file's end.
AudioClipPtr DecodeWav(std::string name, std::string_view bytes);
/// The clip as a 16-bit PCM WAV file; samples beyond [-1, 1] are clipped.
std::string EncodeWav(const AudioClip& clip);

/// Reads and decodes the WAV file at `file`; the clip is named after its stem. Throws AudioFormatError.
AudioClipPtr LoadWavFile(const std::filesystem::path& file);
/// Writes `clip` to `file` as 16-bit PCM WAV. Throws AudioFormatError when the file cannot be written.
void WriteWavFile(const AudioClip& clip, const std::filesystem::path& file);

}  // namespace Engine
