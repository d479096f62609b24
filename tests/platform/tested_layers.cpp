/*
 * Makes the platform layer the one registered for these tests.
 */
#include "tests/support/tested_layers.h"
#include "platform/registry/register_platform.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) {
  Engine::RegisterPlatform(registry);
}
