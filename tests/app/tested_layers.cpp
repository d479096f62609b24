/*
 * Tests get the registrations that App::RegisterProgram makes for the program.
 */
#include "tests/support/tested_layers.h"
#include "app/register_program.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) {
  App::RegisterProgram(registry);
}
