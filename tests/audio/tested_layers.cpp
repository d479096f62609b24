/*
 * Registers the audio layer, so the audio tests can create its components.
 */
#include "tests/support/tested_layers.h"
#include "audio/register_audio.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) {
  Main::SoundSystem::RegisterAudio(registry);
}
