/*
 * Assembles a scene's sound objects from one library: the system that plays effects, then the
 * music object if there is a clip for it.
 */
#include "audio/core/sound_scene.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/world.h"

namespace Main::SoundSystem::Core {

SoundObjects CreateSoundObjects(Engine::World& world,
                                std::shared_ptr<const Configuration::SoundConfig> library) {
  if (!library) throw std::invalid_argument("CreateSoundObjects: the sound library is null");
  SoundObjects objects;
  // Copied before `library` is moved into the system, which leaves the local pointer empty for the
  // music steps below.
  const Configuration::SoundContainer music = library->Music();
  objects.system = world.CreateObject("SoundSystem")
                       .AddComponent<SoundSystem>(SoundFx::DefaultTemplate(), std::move(library));
  if (std::any_of(music.Clips.begin(), music.Clips.end(), [](const auto& clip) { return clip != nullptr; }))
    objects.music = world.Instantiate(Background::BackgroundMusic::MakeTemplate(music))
                        .GetComponent<Background::BackgroundMusic>();
  return objects;
}

}  // namespace Main::SoundSystem::Core
