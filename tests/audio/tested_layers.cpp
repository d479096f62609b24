#include "audio/register_audio.h"
#include "tests/support/tested_layers.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) { Main::SoundSystem::RegisterAudio(registry); }
