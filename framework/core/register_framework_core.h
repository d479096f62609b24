#pragma once
// The framework core's kinds: the event assets "BoolEvent", "IntEvent", "VoidEvent", "FloatVariable"
// and "IntVariable".

#include "platform/registry/registry.h"

namespace Main {

/// Registers the framework core and what it links (saving, configuration objects, the engine).
void RegisterFrameworkCore(Engine::Registry& registry);

}  // namespace Main
