#pragma once
// ApplicationConfig: application settings applied once at start.

#include "framework/config/object_config.h"

namespace Main::Boot {

class ApplicationConfig : public Configuration::ObjectConfig<ApplicationConfig> {
 public:
  /// Frames per second the platform aims for.
  int TargetFrameRate = 60;

  /// -1 to 1000; 0 or less leaves the rate to the platform.
  void Validate() const override { Engine::CheckRange("TargetFrameRate", TargetFrameRate, -1, 1000); }

  QUILLON_CONFIG(ApplicationConfig, TargetFrameRate)
};

}  // namespace Main::Boot
