#include "saving/register_saving.h"
#include "tests/support/tested_layers.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) { Main::Saving::RegisterSaving(registry); }
