#include "modules/register_modules.h"

#include "modules/roaming/ai_config.h"
#include "modules/trajectory/trajectory_config.h"
#include "platform/registry/register_platform.h"

namespace Misc {

void RegisterModules(Engine::Registry& registry) {
  if (!registry.Enter("quillon_modules")) return;
  Engine::RegisterPlatform(registry);
  Configuration::AddConfig<Trajectory::TrajectoryConfig>(registry);
  Configuration::AddConfig<Bramble::Enemies::AIConfig>(registry);
}

}  // namespace Misc
