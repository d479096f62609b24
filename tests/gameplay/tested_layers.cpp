#include "gameplay/register_gameplay.h"
#include "tests/support/tested_layers.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) { Quillon::RegisterGameplay(registry); }
