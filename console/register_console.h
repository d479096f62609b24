#pragma once
// The developer console: its configuration class, ConsoleConfig, its spawner, and in development
// builds the console's template and the game's commands.

#include "platform/registry/registry.h"

namespace Main::Console {

/// Registers the developer console's classes and the layers beneath them; in a development build also
/// the console template (kConsoleTemplate) and the game's commands in ConsoleCommands::Global().
void RegisterConsole(Engine::Registry& registry);

}  // namespace Main::Console
