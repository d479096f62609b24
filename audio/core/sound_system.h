#pragma once
// SoundSystem: the scene's sound player. It maps every sound name of its library to the library's
// containers under that name, picks a container and a clip at random per play, and plays the clip on
// a fresh sound object made from its template.
//
// It starts up on creation (its WaitPool routine): the map is filled at once and the system becomes
// SoundPlayer's current one (a later SoundSystem replaces an earlier). Before that, every play does
// nothing. Unknown names, containers without clips and missing clips play nothing, silently; with
// the effects switch off no sound object is made.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/configuration/sound_config.h"
#include "audio/core/sound_fx.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace Main::SoundSystem::Core {

class SoundSystem : public Engine::Component {
 public:
  SoundSystem() = default;
  SoundSystem(Engine::Template fxTemplate, std::shared_ptr<const Configuration::ISoundLibrary> library)
      : _template(std::move(fxTemplate)), _library(std::move(library)) {}

  /// The sound-object template (a SoundFx on its root) and the library; set before creation.
  void SetTemplate(Engine::Template fxTemplate) { _template = std::move(fxTemplate); }
  void SetLibrary(std::shared_ptr<const Configuration::ISoundLibrary> library) {
    _library = std::move(library);
  }
  bool IsInitialized() const { return _isInit; }

  /// Plays a random clip of a random container of `soundName` at the container's volume.
  void PlaySoundFx(std::string_view soundName);
  /// Plays `clip` once on a new sound object (when started up, effects are on and the clip exists).
  void PlaySoundFx(const Engine::AudioClipPtr& clip, float volume = 1.0f);
  /// As PlaySoundFx(clip, volume), returning the new sound object, or null when nothing played.
  SoundFx* PlaySoundFxReturn(const Engine::AudioClipPtr& clip, float volume = 1.0f);
  /// Starts a loop of a random clip of `soundName` under the key `soundName`.
  void PlayLoopFx(std::string_view soundName);
  /// Starts `clip` looping under `key`, unless a loop already runs under it.
  void PlayLoop(const Engine::AudioClipPtr& clip, std::string_view key, float volume = 1.0f);
  /// Ends the loop under `key` (its object is destroyed) and forgets the key; nothing when none runs.
  void StopLoop(std::string_view key);
  /// A random container of `soundName`, or null before start-up or for an unknown name.
  const Configuration::SoundContainer* GetRandomSound(std::string_view soundName);
  /// Plays `soundName` and calls `endAction` when its source has stopped playing; calls it at once
  /// when nothing plays. The wait is a routine of this system and ends with it.
  void PlayEndAction(std::string_view soundName, std::function<void()> endAction);
  /// Plays `soundName` avoiding the clip it chose last time; the choice is stored under
  /// "OldSoundName_" + name and so survives a restart. Containers of one present clip play plainly.
  void PlayNotRepeatSoundFx(std::string_view soundName);
  /// Plays `soundName` unless the clip picked now is the one its last PlayNotPlaying started and that
  /// one is still playing.
  void PlayNotPlaying(std::string_view soundName);
  /// Forgets PlayNotPlaying's entries whose sound object has gone.
  void ReformateNull();

 protected:
  void OnCreated() override;

 private:
  Engine::Routine WaitPool();
  Engine::Routine PlaySoundFxIE(Engine::AudioClipPtr clip, std::function<void()> endAction, float volume);
  const std::vector<Configuration::SoundContainer>* Containers(std::string_view soundName) const;
  /// A uniformly random element index in [0, count).
  int RandomIndex(std::size_t count);
  Engine::AudioClipPtr RandomClip(const Configuration::SoundContainer& container);
  /// A new sound object from the template, and its SoundFx.
  SoundFx& Spawn();

  Engine::Template _template;
  std::shared_ptr<const Configuration::ISoundLibrary> _library;
  std::map<std::string, std::vector<Configuration::SoundContainer>, std::less<>> _nameToSoundList;
  std::map<std::string, Engine::Ref<SoundFx>, std::less<>> _playingClips;
  std::map<std::string, Engine::Ref<SoundFx>, std::less<>> _fxLoop;
  bool _isInit = false;
};

}  // namespace Main::SoundSystem::Core
