#pragma once
// AudioSystem: the world's audio engine. It runs every playing source in simulated time and tells
// the back end, once per frame, which voices started and ended and how every live voice sounds.
//
//   auto& audio = world.System<Engine::AudioSystem>();
//   audio.SetBackend(std::make_shared<MyMixerBackend>());   // the front-end; headless by default
//
// Positions advance at the start of each frame (by that frame's scaled delta); a source started during
// a frame advances from the next one. The report goes out at the end of the frame, after deferred
// destruction, so a source destroyed this frame is already reported as ended.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/ref.h"

namespace Engine {

class AudioSource;
class World;

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(World& world);

  int Order() const override { return 100; }
  void BeginFrame() override;
  void EndFrame() override;
  void Shutdown() override;

  /// Replaces the back end (the old one gets Shutdown); the new one hears every live voice as
  /// started in the next report. Null restores a headless back end.
  void SetBackend(std::shared_ptr<AudioBackend> backend);
  AudioBackend& Backend() const { return *_backend; }
  /// Every live voice (playing or paused), in start order.
  std::vector<AudioVoice> Voices() const;

 private:
  friend class AudioSource;
  /// A new voice id for `source`, which is then run every frame until it stops.
  VoiceId Start(AudioSource& source);
  /// `voice` reached the end of its clip.
  void Finished(VoiceId voice) { _finished.insert(voice); }
  void Report(bool final);

  World& _world;
  std::shared_ptr<AudioBackend> _backend;
  std::vector<Ref<AudioSource>> _sources;   // sources with a voice, in start order
  std::map<VoiceId, AudioVoice> _reported;  // live voices as the back end last heard them
  std::set<VoiceId> _finished;
  VoiceId _nextVoice = 1;
  bool _shutDown = false;
};

}  // namespace Engine
