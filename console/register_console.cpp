/*
 * Registers the toolkit first, then the console's configuration class, and in development builds
 * the console template and commands. When Enter refuses the name, nothing is added.
 */
#include "console/register_console.h"

#include "console/console_config.h"
#include "console/console_spawner.h"
#include "platform/registry/registry.h"
#include "toolkit/register_toolkit.h"
#ifdef QUILLON_DEV_BUILD
#include "console/commands/game_console_commands.h"
#include "platform/console/developer_console.h"
#include "platform/scene/game_object.h"
#endif

namespace Main::Console {

void RegisterConsole(Engine::Registry& registry) {
  if (!registry.Enter("quillon_console")) return;
  Misc::RegisterToolkit(registry);
  Configuration::AddConfig<ConsoleConfig>(registry);
#ifdef QUILLON_DEV_BUILD
  // The console itself and its commands exist in development builds only.
  registry.AddTemplate(std::string(kConsoleTemplate),
                       [](Engine::GameObject& root) { root.AddComponent<Engine::DeveloperConsole>(); });
  // These go into a global list, not into the registry, so the Enter check above guards them as
  // well.
  AddGameCommands(Engine::ConsoleCommands::Global());
#endif
}

}  // namespace Main::Console
