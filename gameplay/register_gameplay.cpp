/*
 * Registers the framework core and then the gameplay configuration classes, all behind a single
 * entry check on the registry.
 */
#include "gameplay/register_gameplay.h"

#include "framework/config/object_config.h"
#include "framework/core/register_framework_core.h"
#include "gameplay/drawing/drawing_config.h"
#include "gameplay/enemies/enemies_config.h"
#include "gameplay/grenade/grenade_config.h"
#include "gameplay/road/road_config.h"
#include "gameplay/towers/towers_config.h"

namespace Quillon {

void RegisterGameplay(Engine::Registry& registry) {
  // When Enter returns false nothing below runs, the framework core included.
  if (!registry.Enter("quillon_gameplay")) return;
  Main::RegisterFrameworkCore(registry);
  Configuration::AddConfig<Drawing::DrawingConfig>(registry);
  Configuration::AddConfig<Road::RoadConfig>(registry);
  Configuration::AddConfig<Enemies::EnemiesConfig>(registry);
  Configuration::AddConfig<Towers::TowersConfig>(registry);
  // A further configuration class needs its own AddConfig line in this list, below the check.
  Configuration::AddConfig<Grenade::GrenadeConfig>(registry);
}

}  // namespace Quillon
