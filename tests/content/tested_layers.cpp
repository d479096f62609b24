#include "content/register_content.h"
#include "tests/support/tested_layers.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) { Content::RegisterContent(registry); }
