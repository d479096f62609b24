/*
 * Registers the sound configuration class and the clip generators after the platform, and does
 * nothing when the registry refuses entry under this name.
 */
#include "audio/register_audio.h"

#include "audio/configuration/sound_config.h"
#include "audio/synth/game_sounds.h"
#include "platform/registry/register_platform.h"

namespace Main::SoundSystem {

void RegisterAudio(Engine::Registry& registry) {
  if (!registry.Enter("quillon_audio")) return;
  Engine::RegisterPlatform(registry);
  ::Configuration::AddConfig<Configuration::SoundConfig>(registry);
  Synth::AddGameClipGenerators(registry);
}

}  // namespace Main::SoundSystem
