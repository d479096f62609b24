#pragma once
// The SDL2_mixer side of the desktop's audio: opening the device, and channels that play engine
// clips converted once into mixer chunks.

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <vector>

#include "app/desktop/mixer_audio.h"

namespace App {

/// The open audio device (44.1 kHz stereo); closes it when destroyed.
class AudioDevice {
 public:
  /// Opens the device; null, after a warning naming SDL's reason, when there is none.
  static std::unique_ptr<AudioDevice> Open();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// Channels on this device; the device must outlive them.
  std::unique_ptr<AudioChannels> CreateChannels();

 private:
  AudioDevice() = default;
};

/// Mixer channels over SDL2_mixer. Each clip becomes a Mix_Chunk (through EncodeWav) on its first
/// play and stays cached while the clip is alive elsewhere or a channel plays it.
class SdlAudioChannels final : public AudioChannels {
 public:
  SdlAudioChannels();
  ~SdlAudioChannels() override;

  int Count() const override { return _count; }
  void Grow(int count) override;
  bool Play(int channel, const Engine::AudioClipPtr& clip, float offset, bool loop) override;
  void Halt(int channel) override;
  void SetVolume(int channel, float volume) override;
  void SetPaused(int channel, bool paused) override;
  bool IsPlaying(int channel) const override;
  void EndFrame() override;

 private:
  struct Cached {
    Engine::AudioClipPtr clip;
    Mix_Chunk* chunk = nullptr;  // null: the clip could not be converted (warned once)
  };
  Mix_Chunk* ChunkOf(const Engine::AudioClipPtr& clip);

  int _count = 0;
  int _bytesPerSecond = 44100 * 4;
  int _bytesPerFrame = 4;
  std::map<const Engine::AudioClip*, Cached> _chunks;
  /// Per channel: the chunk it plays from (a view into a cached chunk when started part-way) and the
  /// clip behind it. Views are owned here and must stay put while the mixer reads them.
  std::vector<std::unique_ptr<Mix_Chunk>> _views;
  std::vector<const Engine::AudioClip*> _playing;
};

}  // namespace App
