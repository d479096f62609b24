/*
 * Keeps a looping audio source in step with the stored music switch. The template puts the source
 * and the component on one object; on creation the component records itself in process-wide state,
 * finds its source and subscribes to SoundPlayer's music callbacks, and on destruction it
 * unsubscribes.
 */
#include "audio/background/background_music.h"

#include "audio/core/sound_player.h"
#include "platform/core/process_state.h"
#include "platform/scene/game_object.h"

namespace Main::SoundSystem::Background {

namespace {
struct MusicState {
  Engine::Ref<BackgroundMusic> instance;
};
}  // namespace

using Core::SoundPlayer;

BackgroundMusic* BackgroundMusic::Instance() {
  return Engine::ProcessState<MusicState>().instance.Get();
}

void BackgroundMusic::ApplyMusicSwitch(bool enabled) {
  if (Engine::AudioSource* source = _source.Get()) source->SetMute(!enabled);
}

void BackgroundMusic::Reapply() {
  ApplyMusicSwitch(SoundPlayer::MusicEnabled());
}

void BackgroundMusic::OnCreated() {
  Engine::ProcessState<MusicState>().instance = this;
  _source = GetComponent<Engine::AudioSource>();
  if (!SoundPlayer::MusicEnabled()) ApplyMusicSwitch(false);
  SoundPlayer::UpdateMusic().AddListener(Engine::Delegate<void()>::Bind<&BackgroundMusic::Reapply>(this));
}

void BackgroundMusic::OnDestroyed() {
  // Binds the same method and object as OnCreated did, so the list can match the listener; one
  // left behind would call into a destroyed component.
  SoundPlayer::UpdateMusic().RemoveListener(Engine::Delegate<void()>::Bind<&BackgroundMusic::Reapply>(this));
}

Engine::Template BackgroundMusic::MakeTemplate(Configuration::SoundContainer music) {
  return Engine::Template("BackgroundMusic", [music = std::move(music)](Engine::GameObject& root) {
    auto& source = root.AddComponent<Engine::AudioSource>();
    // Null entries are skipped, so {null, A, B} gives A.
    for (const auto& clip : music.Clips)
      if (clip) {
        source.SetClip(clip);
        break;
      }
    source.SetVolume(music.Volume);
    source.SetLoop(true);
    source.SetPlayOnAwake(true);
    root.AddComponent<BackgroundMusic>();
  });
}

}  // namespace Main::SoundSystem::Background
