#pragma once
// BackgroundMusic: the component on the music's audio source. It follows the music switch: muted
// while music is off (from its creation on, so a launch with music off starts muted), unmuted when
// it is switched back on.

#include "audio/configuration/sound_config.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace Main::SoundSystem::Background {

class BackgroundMusic : public Engine::Component {
 public:
  /// The most recently created BackgroundMusic, or null once it has been destroyed.
  static BackgroundMusic* Instance();

  /// The audio source on its own object.
  Engine::AudioSource* Source() const { return _source.Get(); }
  /// Mutes the source when `enabled` is false, unmutes it when true.
  void ApplyMusicSwitch(bool enabled);

  /// A music template: an AudioSource playing the first present clip of `music` in a loop at its
  /// volume from the moment it is built, and a BackgroundMusic.
  static Engine::Template MakeTemplate(Configuration::SoundContainer music);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void Reapply();

  Engine::Ref<Engine::AudioSource> _source;
};

}  // namespace Main::SoundSystem::Background
