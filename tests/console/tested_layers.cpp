#include "tests/support/tested_layers.h"
#include "console/register_console.h"
#include "framework/config/object_config.h"
#include "tests/console/test_enemies_config.h"

void Testing::RegisterTestedLayers(Engine::Registry& registry) {
  Main::Console::RegisterConsole(registry);
  // The gameplay's EnemiesConfig lies above the console; a class of the same name and fields reads
  // the shipped Configs/EnemiesConfig here.
  Configuration::AddConfig<Testing::Console::EnemiesConfig>(registry);
}
