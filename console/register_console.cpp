#include "console/register_console.h"

#include "console/console_config.h"
#include "platform/registry/register_platform.h"

namespace Main::Console {

void RegisterConsole(Engine::Registry& registry) {
  if (!registry.Enter("quillon_console")) return;
  Engine::RegisterPlatform(registry);
  Configuration::AddConfig<ConsoleConfig>(registry);
}

}  // namespace Main::Console
