/*
 * Hooks the tests up to the meta code by passing the registry on to RegisterMeta.
 */
#include "tests/support/tested_layers.h"
#include "meta/register_meta.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) {
  Main::Meta::RegisterMeta(registry);
}
