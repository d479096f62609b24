/*
 * Plays a clip on an audio source and ties the life of the sound object to it. A one-shot play
 * schedules the object's destruction, while a loop schedules none and runs until it is killed.
 * Between creation and destruction the component listens to SoundPlayer's effects callbacks and
 * sets the source's mute from the stored switch.
 */
#include "audio/core/sound_fx.h"

#include <fmt/format.h>

#include <stdexcept>

#include "audio/core/sound_player.h"
#include "platform/routines/do_delay_action.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace Main::SoundSystem::Core {

Engine::AudioSource& SoundFx::CheckedSource(const char* operation) const {
  Engine::AudioSource* source = _source.Get();
  if (source == nullptr)
    throw std::logic_error(fmt::format("SoundFx.{}: the object has no audio source (got \"{}\")", operation,
                                       gameObject().Name()));
  return *source;
}

void SoundFx::Play(const Engine::AudioClipPtr& clip, float volume) {
  // Returns before the source is checked, so a null clip neither throws nor schedules the object's
  // destruction.
  if (!clip) return;
  Engine::AudioSource& source = CheckedSource("Play");
  source.SetClip(clip);
  source.SetVolume(volume);
  source.Play();
  source.SetLoop(false);
  // A clip of 1.5 s has its object destroyed after 1.6 s.
  Utils::DoDelayAction(*this, clip->Length() + KillDelay, [this] { KillSoundFx(); });
}

void SoundFx::Play(const Engine::AudioClipPtr& clip) {
  if (!clip) return;
  Engine::AudioSource& source = CheckedSource("Play");
  source.SetClip(clip);
  source.Play();
  Utils::DoDelayAction(*this, clip->Length() + KillDelay, [this] { KillSoundFx(); });
}

void SoundFx::PlayLoop(const Engine::AudioClipPtr& clip, float volume) {
  if (!clip) return;
  Engine::AudioSource& source = CheckedSource("PlayLoop");
  source.SetClip(clip);
  source.SetVolume(volume);
  source.SetLoop(true);
  source.Play();
}

void SoundFx::KillSoundFx() {
  world().Destroy(gameObject());
}

void SoundFx::UpdateMute() {
  if (Engine::AudioSource* source = _source.Get()) source->SetMute(!SoundPlayer::SoundEnabled());
}

void SoundFx::OnCreated() {
  if (!_source) _source = GetComponent<Engine::AudioSource>();
  // Applied once by hand, because the callback fires only on InvokeEvents and a sound created
  // while effects are off would stay audible until then.
  UpdateMute();
  SoundPlayer::UpdateSound().AddListener(Engine::Delegate<void()>::Bind<&SoundFx::UpdateMute>(this));
}

void SoundFx::OnDestroyed() {
  SoundPlayer::UpdateSound().RemoveListener(Engine::Delegate<void()>::Bind<&SoundFx::UpdateMute>(this));
}

Engine::Template SoundFx::DefaultTemplate() {
  return Engine::Template("SoundFx", &SoundFx::BuildTemplate);
}

void SoundFx::BuildTemplate(Engine::GameObject& root) {
  root.AddComponent<Engine::AudioSource>();
  root.AddComponent<SoundFx>();
}

}  // namespace Main::SoundSystem::Core
