#include "device/register_device.h"

#include "device/vibration/desktop_vibration.h"
#include "device/vibration/recording_vibration.h"
#include "device/vibration/vibration_config.h"
#include "framework/config/object_config.h"
#include "platform/registry/register_platform.h"

namespace Core {

void RegisterDevice(Engine::Registry& registry) {
  if (!registry.Enter("quillon_device")) return;
  Engine::RegisterPlatform(registry);
  using namespace VibrationSystem;
  // PulseVibrationBackend is the abstract base of these two: data never names it.
  registry.AddKind<DesktopVibration>().AddKind<RecordingVibration>();
  Configuration::AddConfig<VibrationConfig>(registry);
}

}  // namespace Core
