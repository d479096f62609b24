#pragma once
// The sound system's registrations: the configuration class SoundConfig and the generators of the
// game's synthesised clips (Synth::GameClipNames()).

#include "platform/registry/registry.h"

namespace Main::SoundSystem {

/// Registers the sound system and the engine beneath it.
void RegisterAudio(Engine::Registry& registry);

}  // namespace Main::SoundSystem
