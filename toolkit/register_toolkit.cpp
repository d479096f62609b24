/*
 * Adds the loop tier, the toolkit's configuration class and its camera state kinds to a registry,
 * and adds nothing here when Enter returns false.
 */
#include "toolkit/register_toolkit.h"

#include "framework/game/register_loop.h"
#include "toolkit/camera/camera_state.h"
#include "toolkit/shadows/fake_shadow_config.h"

namespace Misc {

void RegisterToolkit(Engine::Registry& registry) {
  if (!registry.Enter("quillon_toolkit")) return;
  Main::RegisterLoop(registry);
  Configuration::AddConfig<FakeShadow::FakeShadowConfig>(registry);
  registry.AddKind<Toolkit::Cameras::CameraState>()
      .AddKind<Toolkit::Cameras::FollowCameraState>()
      .AddKind<Toolkit::Cameras::ShakeCameraState>();
}

}  // namespace Misc
