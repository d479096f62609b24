/*
 * Passes the registry the tests hand in on to the gameplay registration.
 */
#include "tests/support/tested_layers.h"
#include "gameplay/register_gameplay.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) {
  Quillon::RegisterGameplay(registry);
}
