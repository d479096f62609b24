#pragma once
// The developer console's configuration class, ConsoleConfig.

#include "platform/registry/registry.h"

namespace Main::Console {

/// Registers the developer console's classes and the engine beneath them.
void RegisterConsole(Engine::Registry& registry);

}  // namespace Main::Console
