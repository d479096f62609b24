#include "content/register_content.h"
#include "tests/support/tested_layers.h"

// The popup tests open the game's own popup and screen templates.
void Testing::RegisterTestedLayers(Engine::Registry& registry) { Content::RegisterContent(registry); }
