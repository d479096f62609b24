#pragma once
// LoadingConfig: the scene the loader scene loads.

#include <string>

#include "framework/config/object_config.h"

namespace Main::Boot {

class LoadingConfig : public Configuration::ObjectConfig<LoadingConfig> {
 public:
  /// Name of the game scene, loaded as the single scene after the loader scene.
  std::string GameSceneName;

  QUILLON_CONFIG(LoadingConfig, GameSceneName)
};

}  // namespace Main::Boot
