#include "tests/support/tested_layers.h"
#include "content/register_content.h"

// The popup tests open the game's own popup and screen templates.
void Testing::RegisterTestedLayers(Engine::Registry& registry) {
  Content::RegisterContent(registry);
}
