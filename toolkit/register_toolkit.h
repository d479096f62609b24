#pragma once
// The toolkit's kinds and configuration classes, and the loop tier beneath.

#include "platform/registry/registry.h"

namespace Misc {

/// Registers the toolkit's classes and the engine beneath them.
void RegisterToolkit(Engine::Registry& registry);

}  // namespace Misc
