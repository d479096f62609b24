#include "toolkit/register_toolkit.h"

#include "platform/registry/register_platform.h"
#include "toolkit/shadows/fake_shadow_config.h"

namespace Misc {

void RegisterToolkit(Engine::Registry& registry) {
  if (!registry.Enter("quillon_toolkit")) return;
  Engine::RegisterPlatform(registry);
  Configuration::AddConfig<FakeShadow::FakeShadowConfig>(registry);
}

}  // namespace Misc
