#pragma once
// The sibling projects' modules: trajectory prediction, moving obstacles and roaming enemies.

#include "platform/registry/registry.h"

namespace Misc {

/// Registers the modules' classes and the engine beneath them.
void RegisterModules(Engine::Registry& registry);

}  // namespace Misc
