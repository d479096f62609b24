#pragma once
// The sibling projects' modules: the configuration classes TrajectoryConfig and AIConfig.

#include "platform/registry/registry.h"

namespace Misc {

/// Registers the modules' classes and the engine beneath them.
void RegisterModules(Engine::Registry& registry);

}  // namespace Misc
