#pragma once
// VibrationConfig: which back end performs the device's vibration.

#include <memory>

#include "device/vibration/vibration_backend.h"
#include "framework/config/object_config.h"

namespace Core::VibrationSystem {

class VibrationConfig : public Configuration::ObjectConfig<VibrationConfig> {
 public:
  /// The back end that performs the pulse; null: vibration does nothing.
  std::shared_ptr<IVibrationBackend> Vibration;

  QUILLON_CONFIG(VibrationConfig, Vibration)
};

}  // namespace Core::VibrationSystem
