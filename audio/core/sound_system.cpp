/*
 * Turns a sound name into a playing sound object. WaitPool copies the library into a map by name
 * and makes this system SoundPlayer's current one; from then on a play by name draws a container,
 * then a clip, and gives the clip to a newly spawned SoundFx. Loops and PlayNotPlaying keep
 * references to their objects in separate maps by name, so that a later call can tell whether the
 * sound still exists. PlayEndAction instead starts a routine that checks the source once a frame.
 */
#include "audio/core/sound_system.h"

#include <fmt/format.h>

#include <stdexcept>

#include "audio/core/sound_player.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/world.h"

namespace Main::SoundSystem::Core {

using Configuration::SoundContainer;

void SoundSystem::OnCreated() {
  StartRoutine(WaitPool());
}

Engine::Routine SoundSystem::WaitPool() {
  if (!_library)
    throw std::logic_error(
        fmt::format("SoundSystem.WaitPool: no sound library is set (got \"{}\")", gameObject().Name()));
  // Containers with the same key share one list, in library order. The map holds copies and is
  // filled only here, which keeps the pointers returned by GetRandomSound valid afterwards.
  for (const SoundContainer& container : _library->GetAllSound())
    _nameToSoundList[container.Key].push_back(container);
  SoundPlayer::Initialize(*this);
  _isInit = true;
  co_await Engine::NextFrame{};
}

const std::vector<SoundContainer>* SoundSystem::Containers(std::string_view soundName) const {
  auto it = _nameToSoundList.find(soundName);
  return it == _nameToSoundList.end() ? nullptr : &it->second;
}

// The upper bound is exclusive: a count of 3 gives 0, 1 or 2. Callers must rule out a count of 0
// first, as it leaves no index to return.
int SoundSystem::RandomIndex(std::size_t count) {
  return world().RandomNumbers().Range(0, static_cast<int>(count));
}

Engine::AudioClipPtr SoundSystem::RandomClip(const SoundContainer& container) {
  if (container.Clips.empty()) return nullptr;
  return container.Clips[static_cast<std::size_t>(RandomIndex(container.Clips.size()))];
}

// The draw is even over containers, not over clips: if a name has one container with 1 clip and
// another with 3, the single clip comes up half the time and each of the others one time in six.
const SoundContainer* SoundSystem::GetRandomSound(std::string_view soundName) {
  if (!_isInit) return nullptr;
  const auto* list = Containers(soundName);
  if (list == nullptr || list->empty()) return nullptr;
  return &(*list)[static_cast<std::size_t>(RandomIndex(list->size()))];
}

SoundFx& SoundSystem::Spawn() {
  Engine::GameObject& object = world().Instantiate(_template);
  SoundFx* fx = object.GetComponent<SoundFx>();
  if (fx == nullptr) {
    // Removes the object just built, which would otherwise stay in the scene with nothing to end
    // it.
    world().Destroy(object);
    throw std::logic_error(fmt::format(
        "SoundSystem.Spawn: the template has no SoundFx on its root (got \"{}\")", _template.Name()));
  }
  return *fx;
}

void SoundSystem::PlaySoundFx(std::string_view soundName) {
  const SoundContainer* container = GetRandomSound(soundName);
  if (container == nullptr) return;
  PlaySoundFx(RandomClip(*container), container->Volume);
}

void SoundSystem::PlaySoundFx(const Engine::AudioClipPtr& clip, float volume) {
  (void)PlaySoundFxReturn(clip, volume);
}

SoundFx* SoundSystem::PlaySoundFxReturn(const Engine::AudioClipPtr& clip, float volume) {
  if (!_isInit || !SoundPlayer::SoundEnabled() || !clip) return nullptr;
  SoundFx& fx = Spawn();
  fx.Play(clip, volume);
  return &fx;
}

void SoundSystem::PlayLoopFx(std::string_view soundName) {
  const SoundContainer* container = GetRandomSound(soundName);
  if (container == nullptr) return;
  PlayLoop(RandomClip(*container), soundName, container->Volume);
}

void SoundSystem::PlayLoop(const Engine::AudioClipPtr& clip, std::string_view key, float volume) {
  if (!_isInit || !SoundPlayer::SoundEnabled() || !clip) return;
  // A key whose object has been destroyed tests false here, so the loop starts again and
  // insert_or_assign replaces the stale reference.
  if (auto it = _fxLoop.find(key); it != _fxLoop.end() && it->second) return;
  SoundFx& fx = Spawn();
  fx.PlayLoop(clip, volume);
  _fxLoop.insert_or_assign(std::string(key), Engine::Ref<SoundFx>(fx));
}

void SoundSystem::StopLoop(std::string_view key) {
  auto it = _fxLoop.find(key);
  if (it == _fxLoop.end()) return;
  if (SoundFx* fx = it->second.Get()) fx->StopLoop();
  _fxLoop.erase(it);
}

void SoundSystem::PlayEndAction(std::string_view soundName, std::function<void()> endAction) {
  const SoundContainer* container = GetRandomSound(soundName);
  if (container == nullptr) {
    if (endAction) endAction();
    return;
  }
  StartRoutine(PlaySoundFxIE(RandomClip(*container), std::move(endAction), container->Volume));
}

Engine::Routine SoundSystem::PlaySoundFxIE(Engine::AudioClipPtr clip, std::function<void()> endAction,
                                           float volume) {
  // The end action must run on this path as well, for example when the drawn clip is null, or the
  // caller would wait for good.
  if (!_isInit || !SoundPlayer::SoundEnabled() || !clip) {
    if (endAction) endAction();
    co_return;
  }
  // Held as a Ref because the routine sleeps across frames and the object may be destroyed in the
  // meantime; the loop tests it again after each wait.
  Engine::Ref<SoundFx> fx(Spawn());
  fx->Play(clip, volume);
  // A sound object that is gone has stopped playing too.
  while (fx && fx->Source() != nullptr && fx->Source()->IsPlaying()) co_await Engine::NextFrame{};
  if (endAction) endAction();
}

void SoundSystem::PlayNotRepeatSoundFx(std::string_view soundName) {
  const SoundContainer* container = GetRandomSound(soundName);
  if (container == nullptr) return;
  // Null clips are dropped before counting, so {A, null} has one variant and takes the plain path.
  std::vector<Engine::AudioClipPtr> present;
  for (const auto& clip : container->Clips)
    if (clip) present.push_back(clip);
  if (present.empty()) return;
  if (present.size() < 2) {
    PlaySoundFx(soundName);  // picks its container anew
    return;
  }
  Engine::PreferenceStore& prefs = world().Preferences();
  const std::string key = SoundPlayer::OldSoundNamePrefix + std::string(soundName);
  const std::string last = prefs.GetString(key, "_");
  // With A remembered, {A, B, C} leaves B and C to draw from. Clips are compared by name, so two
  // clips of the same name are avoided together.
  std::vector<Engine::AudioClipPtr> fresh;
  for (const auto& clip : present)
    if (clip->Name() != last) fresh.push_back(clip);
  if (fresh.empty()) return;  // every clip bears the remembered name
  const Engine::AudioClipPtr& chosen = fresh[static_cast<std::size_t>(RandomIndex(fresh.size()))];
  // Stored before playing, so the choice is remembered even if the effects switch keeps it silent.
  prefs.SetString(key, chosen->Name());
  PlaySoundFx(chosen, container->Volume);
}

void SoundSystem::ReformateNull() {
  std::erase_if(_playingClips, [](const auto& entry) { return !entry.second; });
}

void SoundSystem::PlayNotPlaying(std::string_view soundName) {
  if (!_isInit) return;
  // Must run before the lookup, which dereferences the entry it finds without a null check. An
  // entry is empty when its object has gone or when the last call played nothing.
  ReformateNull();
  const SoundContainer* container = GetRandomSound(soundName);
  if (container == nullptr) return;
  const Engine::AudioClipPtr clip = RandomClip(*container);
  if (auto it = _playingClips.find(soundName); it != _playingClips.end()) {
    const Engine::AudioSource* source = it->second->Source();
    // Only the same clip blocks a play: if A is sounding and B is drawn, B starts as well and the
    // entry then tracks B.
    if (source != nullptr && source->Clip() == clip && source->IsPlaying()) return;
  }
  _playingClips.insert_or_assign(std::string(soundName),
                                 Engine::Ref<SoundFx>(PlaySoundFxReturn(clip, container->Volume)));
}

}  // namespace Main::SoundSystem::Core
