#pragma once
// The engine's own kinds: the shared asset kinds ("SharedBool", "SharedInt", "SharedFloat",
// "SharedVector3", "SignalEvent", "SignalEventBool", "SignalEventFloat", "SignalEventVector3") and
// the materials ("Material", "SkyMaterial").

#include "platform/registry/registry.h"

namespace Engine {

/// Registers the engine's kinds; every other layer's Register function calls it first.
void RegisterPlatform(Registry& registry);

}  // namespace Engine
