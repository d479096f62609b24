#include "device/vibration/vibration.h"

#include "device/vibration/vibration_config.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/world.h"

namespace Core::VibrationSystem {

void Vibration::VibratePeek() {
  if (!IsEnabled()) return;
  // Read the field anew on every call, so a back end swapped at run time takes effect at once.
  if (auto backend = VibrationConfig::Instance().Vibration) backend->VibratePeek();
}

bool Vibration::IsEnabled() {
  // Outside a running world there is no stored switch: vibration is allowed.
  Engine::World* world = Engine::World::CurrentOrNull();
  return world == nullptr || world->Preferences().GetInt(EnabledKey, 1) == 1;
}

void Vibration::SetEnabled(bool enabled) {
  Engine::World::Current().Preferences().SetInt(EnabledKey, enabled ? 1 : 0);
}

}  // namespace Core::VibrationSystem
