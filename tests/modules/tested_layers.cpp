/*
 * Hooks the tests up to the modules by passing the registry on to RegisterModules.
 */
#include "tests/support/tested_layers.h"
#include "modules/register_modules.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) {
  Misc::RegisterModules(registry);
}
