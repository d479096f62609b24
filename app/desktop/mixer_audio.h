#pragma once
// The desktop's audio back end: every engine voice on a mixer channel of its own.
//
// MixerAudioBackend turns the engine's per-frame AudioFrame into channel operations; the channels
// themselves are an AudioChannels (SDL2_mixer in the program, a recording fake in tests).
//   ended     a voice stopped early is halted at once; one that reached its clip's end plays out
//             (its channel is reused once the mixer is done with it) unless the mixer loops it
//   started   a free channel plays the clip from the voice's time (from the start when that is
//             under 50 ms: the voice just began); channels grow when all are busy
//   voices    volume (mute included) and pause follow the engine every frame; a looping voice that
//             started part-way into its clip plays the rest once and then loops from the start
// The mixer runs in real time and the engine in scaled time, so the two may drift apart; the
// engine's "ended" is what ends a voice.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace App {

/// Numbered mixer channels that play clips.
class AudioChannels {
 public:
  virtual ~AudioChannels() = default;
  virtual int Count() const = 0;
  /// Makes at least `count` channels; existing ones keep playing.
  virtual void Grow(int count) = 0;
  /// Plays `clip` on `channel` from `offset` seconds; with `loop` it repeats the whole clip forever.
  /// False (after a warning) when the clip cannot be played.
  virtual bool Play(int channel, const Engine::AudioClipPtr& clip, float offset, bool loop) = 0;
  virtual void Halt(int channel) = 0;
  /// `volume` from 0 to 1.
  virtual void SetVolume(int channel, float volume) = 0;
  virtual void SetPaused(int channel, bool paused) = 0;
  /// Whether the channel still plays (a paused channel counts as playing).
  virtual bool IsPlaying(int channel) const = 0;
  /// The frame's operations are done: a moment to release what nothing plays any more.
  virtual void EndFrame() {}
};

class MixerAudioBackend final : public Engine::AudioBackend {
 public:
  explicit MixerAudioBackend(std::unique_ptr<AudioChannels> channels);
  ~MixerAudioBackend() override;

  void Submit(const Engine::AudioFrame& frame) override;
  /// Halts every channel.
  void Shutdown() override;

  /// The channel of a live voice, or -1.
  int ChannelOf(Engine::VoiceId voice) const;

 private:
  struct Bound {
    int channel = -1;
    float volume = 0.0f;
    bool paused = false;
    bool looping = false;  // the mixer repeats the clip
  };
  int FreeChannel();
  void Start(const Engine::AudioVoice& voice);
  void Follow(const Engine::AudioVoice& voice);

  std::unique_ptr<AudioChannels> _channels;
  std::map<Engine::VoiceId, Bound> _voices;
  std::vector<bool> _busy;      // channel bound to a live voice
  std::vector<bool> _draining;  // channel playing out a finished voice
};

}  // namespace App
