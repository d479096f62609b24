#include "modules/register_modules.h"
#include "tests/support/tested_layers.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) {
  Misc::RegisterModules(registry);
}
