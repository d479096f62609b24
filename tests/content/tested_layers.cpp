/*
 * Supplies the content layer's registrations to the shared test support, which declares the
 * function defined here.
 */
#include "tests/support/tested_layers.h"
#include "content/register_content.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) {
  Content::RegisterContent(registry);
}
