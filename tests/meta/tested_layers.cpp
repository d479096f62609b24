#include "meta/register_meta.h"
#include "tests/support/tested_layers.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) { Main::Meta::RegisterMeta(registry); }
