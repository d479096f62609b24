#include "platform/registry/register_platform.h"
#include "tests/support/tested_layers.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) { Engine::RegisterPlatform(registry); }
