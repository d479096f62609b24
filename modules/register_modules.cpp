#include "modules/register_modules.h"

#include "modules/obstacles/dynamic_moving_type.h"
#include "modules/roaming/ai_config.h"
#include "modules/trajectory/trajectory_config.h"
#include "toolkit/register_toolkit.h"

namespace Misc {

void RegisterModules(Engine::Registry& registry) {
  if (!registry.Enter("quillon_modules")) return;
  RegisterToolkit(registry);
  Configuration::AddConfig<Trajectory::TrajectoryConfig>(registry);
  Configuration::AddConfig<Bramble::Enemies::AIConfig>(registry);
  registry.AddKind<Entities::DynamicObstacles::Moving>().AddKind<Entities::DynamicObstacles::Rotating>();
}

}  // namespace Misc
