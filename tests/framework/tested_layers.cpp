#include "tests/support/tested_layers.h"
#include "content/register_content.h"

// The loop's tests play the game's own screens, popups and levels.
void Testing::RegisterTestedLayers(Engine::Registry& registry) {
  Content::RegisterContent(registry);
}
