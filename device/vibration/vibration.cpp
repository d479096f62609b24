#include "device/vibration/vibration.h"

#include "device/vibration/vibration_config.h"

namespace Core::VibrationSystem {

void Vibration::VibratePeek() {
  // Read the field anew on every call, so a back end swapped at run time takes effect at once.
  if (auto backend = VibrationConfig::Instance().Vibration) backend->VibratePeek();
}

}  // namespace Core::VibrationSystem
