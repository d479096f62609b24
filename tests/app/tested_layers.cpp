#include "app/register_program.h"
#include "tests/support/tested_layers.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) { App::RegisterProgram(registry); }
