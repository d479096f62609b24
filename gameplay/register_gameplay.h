#pragma once
// The level mechanics' configuration classes: DrawingConfig, RoadConfig, EnemiesConfig, TowersConfig
// and GrenadeConfig.

#include "platform/registry/registry.h"

namespace Quillon {

/// Registers the level mechanics and what they link (the framework core and below).
void RegisterGameplay(Engine::Registry& registry);

}  // namespace Quillon
