/*
 * Fills the given registry with the toolkit's registrations and nothing else.
 */
#include "tests/support/tested_layers.h"
#include "toolkit/register_toolkit.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) {
  Misc::RegisterToolkit(registry);
}
