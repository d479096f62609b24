#pragma once
// AudioBackend: what turns the engine's audio model into sound.
//
// The AudioSystem plays every source in simulated time: it decides when a voice starts, where it is,
// when it ends and how loud it is, in every kind of run alike. Once per frame, after deferred
// destruction, it hands the back end one AudioFrame saying what changed. The headless back end only
// keeps that record; the desktop front-end mixes the voices' PCM (for example with SDL2_mixer):
//   ended    halt these voices (or, when `finished`, let their last milliseconds play out)
//   started  start these voices at `time` seconds into their clip, looping when `loop`
//   voices   every live voice: apply `EffectiveVolume()`, `paused` and `loop` each frame
// Pitch other than 1 may be ignored by a back end that cannot resample.

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace Engine {

/// Identifies one play of one source; a new Play (or a seek) gives a new id. Never 0.
using VoiceId = std::uint64_t;

/// One voice as the back end sees it, at the end of the frame.
struct AudioVoice {
  VoiceId id = 0;
  AudioClipPtr clip;
  float volume = 1.0f;  // 0 to 1, before mute
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool paused = false;
  float time = 0.0f;  // seconds into the clip

  /// The gain to mix with: 0 when muted.
  float EffectiveVolume() const { return mute ? 0.0f : volume; }
};

/// A voice that ended this frame.
struct AudioVoiceEnd {
  VoiceId id = 0;
  /// True when it reached the end of its clip (the mixer is about there too); false when it was
  /// stopped, seeked, or its source disabled or destroyed (silence it now).
  bool finished = false;
};

/// What changed in one frame. Ended voices are listed before started ones.
struct AudioFrame {
  std::int64_t frame = 0;  // the world's frame count
  double time = 0.0;       // scaled seconds since start
  std::vector<AudioVoiceEnd> ended;
  std::vector<AudioVoice> started;
  std::vector<AudioVoice> voices;  // every live voice, started ones included, in start order
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Called once per frame, at its very end, and once more at shutdown with every voice ended.
  virtual void Submit(const AudioFrame& frame) = 0;
  /// The back end is being replaced or the world is ending; no Submit follows.
  virtual void Shutdown() {}
};

/// The back end of headless runs: no sound; it keeps the last frame and counts voices.
class HeadlessAudioBackend final : public AudioBackend {
 public:
  void Submit(const AudioFrame& frame) override {
    _last = frame;
    _startedCount += frame.started.size();
    _endedCount += frame.ended.size();
  }
  const AudioFrame& LastFrame() const { return _last; }
  /// Voices started since this back end was attached.
  std::size_t StartedCount() const { return _startedCount; }
  std::size_t EndedCount() const { return _endedCount; }

 private:
  AudioFrame _last;
  std::size_t _startedCount = 0;
  std::size_t _endedCount = 0;
};

}  // namespace Engine
