#pragma once
// SoundFx: a sound object's voice, made from a template for each played sound.
//
// A one-shot SoundFx destroys its object 0.1 s after its clip's length; a loop lives until StopLoop.
// While it exists it follows the effects switch: every SoundPlayer::InvokeEvents mutes it when
// effects are off and unmutes it when they are on.

#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace Main::SoundSystem::Core {

class SoundFx : public Engine::Component {
 public:
  /// Seconds a one-shot object outlives its clip.
  static constexpr float KillDelay = 0.1f;

  /// The audio source it plays on (taken from its own object when not set).
  Engine::AudioSource* Source() const { return _source.Get(); }
  void SetSource(Engine::AudioSource* source) { _source = source; }

  /// Plays `clip` once at `volume`, then destroys the object after the clip's length plus KillDelay.
  /// A null clip does nothing.
  void Play(const Engine::AudioClipPtr& clip, float volume);
  /// As Play(clip, volume), keeping the source's volume and looping.
  void Play(const Engine::AudioClipPtr& clip);
  /// Plays `clip` in a loop at `volume`; the object lives until StopLoop. A null clip does nothing.
  void PlayLoop(const Engine::AudioClipPtr& clip, float volume);
  /// Destroys the sound object (end of frame).
  void StopLoop() { KillSoundFx(); }
  void KillSoundFx();

  /// The standard sound-object template "SoundFx": an AudioSource and a SoundFx.
  static Engine::Template DefaultTemplate();
  static void BuildTemplate(Engine::GameObject& root);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  /// The effects switch, applied to the source.
  void UpdateMute();
  Engine::AudioSource& CheckedSource(const char* operation) const;

  Engine::Ref<Engine::AudioSource> _source;
};

}  // namespace Main::SoundSystem::Core
