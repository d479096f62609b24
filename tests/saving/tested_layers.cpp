/*
 * Gives this folder's test program the saving layer alone.
 */
#include "tests/support/tested_layers.h"
#include "saving/register_saving.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) {
  Main::Saving::RegisterSaving(registry);
}
