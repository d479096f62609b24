#pragma once
// The sound objects of a game scene, built in one call by the code that sets the scene up.

#include <memory>

#include "audio/background/background_music.h"
#include "audio/configuration/sound_config.h"
#include "audio/core/sound_system.h"

namespace Engine {
class World;
}

namespace Main::SoundSystem::Core {

struct SoundObjects {
  Engine::Ref<SoundSystem> system;
  Engine::Ref<Background::BackgroundMusic> music;  // empty when the library has no music clip
};

/// Creates "SoundSystem" (playing `library` on the standard "SoundFx" template) and, when the library
/// names a music clip, "BackgroundMusic" looping it. Both are root objects of the active scene; the
/// system has started up when this returns.
SoundObjects CreateSoundObjects(Engine::World& world,
                                std::shared_ptr<const Configuration::SoundConfig> library);

}  // namespace Main::SoundSystem::Core
