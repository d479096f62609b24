#pragma once
// The loop tier's registrations (framework/game, framework/boot, framework/levels): the level kinds
// ("TemplateLevelData", "RunnerLevelData", "SceneLevelData", "LegacyRunnerLevelData") and their
// additions ("Background", "Fog", "Skybox"), the configuration classes LevelsConfig,
// ApplicationConfig, LoadingConfig and GameLoopDelaysConfig, and the empty "PlaceholderLevel" template.

#include "platform/registry/registry.h"

namespace Main {

/// Registers the loop tier and what it links (the user interface and below).
void RegisterLoop(Engine::Registry& registry);

}  // namespace Main
