/*
 * Forwards sound calls made by name to the current SoundSystem and keeps the effects and music
 * switches in the preference store. The system reference and both callback lists sit in one
 * process-wide state, so listeners stay subscribed when another system takes over. Storing the
 * music switch also updates the current BackgroundMusic, while effects that are already sounding
 * change only when InvokeEvents raises the lists.
 */
#include "audio/core/sound_player.h"

#include <algorithm>
#include <cctype>

#include "audio/background/background_music.h"
#include "audio/core/sound_system.h"
#include "platform/core/process_state.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/world.h"

namespace Main::SoundSystem::Core {

namespace {
struct PlayerState {
  Engine::Ref<SoundSystem> soundSystem;
  Engine::CallbackList<> updateSound;
  Engine::CallbackList<> updateMusic;
};

PlayerState& State() {
  return Engine::ProcessState<PlayerState>();
}

// An empty name counts as blank too, since all_of is true for an empty range. The cast is needed
// because isspace is undefined for negative char values, which non-ASCII bytes can be.
bool IsBlank(std::string_view name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

Engine::PreferenceStore& Preferences() {
  return Engine::World::Current().Preferences();
}
}  // namespace

SoundSystem* SoundPlayer::System() {
  return State().soundSystem.Get();
}

void SoundPlayer::PlaySoundFx(std::string_view soundName) {
  if (IsBlank(soundName)) return;
  if (SoundSystem* system = System()) system->PlaySoundFx(soundName);
}

void SoundPlayer::PlayLoopFX(std::string_view soundName) {
  if (IsBlank(soundName)) return;
  if (SoundSystem* system = System()) system->PlayLoopFx(soundName);
}

void SoundPlayer::StopLoopFX(std::string_view soundName) {
  if (IsBlank(soundName)) return;
  if (SoundSystem* system = System()) system->StopLoop(soundName);
}

void SoundPlayer::PlayCoroSoundFX(std::string_view name, std::function<void()> onComplete) {
  if (SoundSystem* system = System()) {
    system->PlayEndAction(name, std::move(onComplete));
    return;
  }
  // With no system there is no sound to wait for, so the completion runs here; otherwise a caller
  // that continues from it would never go on.
  if (onComplete) onComplete();
}

void SoundPlayer::PlayNotRepeatSoundFx(std::string_view soundName) {
  if (SoundSystem* system = System()) system->PlayNotRepeatSoundFx(soundName);
}

void SoundPlayer::PlayNotPlaying(std::string_view soundName) {
  if (SoundSystem* system = System()) system->PlayNotPlaying(soundName);
}

const Configuration::SoundContainer* SoundPlayer::GetContainer(std::string_view name) {
  SoundSystem* system = System();
  return system != nullptr ? system->GetRandomSound(name) : nullptr;
}

bool SoundPlayer::SoundEnabled() {
  // Only the exact value 1 means on: a missing key reads as 1, while a stored 0 or 2 reads as off.
  return Preferences().GetInt(SoundActiveKey, 1) == 1;
}

void SoundPlayer::SetSoundEnabled(bool enabled) {
  Preferences().SetInt(SoundActiveKey, enabled ? 1 : 0);
}

bool SoundPlayer::MusicEnabled() {
  return Preferences().GetInt(MusicActiveKey, 1) == 1;
}

void SoundPlayer::SetMusicEnabled(bool enabled) {
  Preferences().SetInt(MusicActiveKey, enabled ? 1 : 0);
  if (Background::BackgroundMusic* music = Background::BackgroundMusic::Instance())
    music->ApplyMusicSwitch(enabled);
}

void SoundPlayer::InvokeEvents() {
  State().updateMusic.Invoke();
  State().updateSound.Invoke();
}

Engine::CallbackList<>& SoundPlayer::UpdateMusic() {
  return State().updateMusic;
}

Engine::CallbackList<>& SoundPlayer::UpdateSound() {
  return State().updateSound;
}

void SoundPlayer::Initialize() {
  // The search result replaces the current system even when nothing is found, and plays then do
  // nothing.
  State().soundSystem = Engine::World::Current().FindObjectOfType<SoundSystem>();
}

void SoundPlayer::Initialize(SoundSystem& system) {
  State().soundSystem = &system;
}

}  // namespace Main::SoundSystem::Core
