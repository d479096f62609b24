#pragma once
// A configuration class with the fields of the gameplay's EnemiesConfig, which the console's tests
// cannot link: it loads the shipped Configs/EnemiesConfig.

#include "framework/config/object_config.h"

namespace Testing::Console {

class EnemiesConfig : public Configuration::ObjectConfig<EnemiesConfig> {
 public:
  float _movementSpeed = 0.0f;
  float _angularSpeed = 0.0f;
  int _health = 0;
  float _startGapDistance = 0.0f;

  QUILLON_CONFIG(EnemiesConfig, _movementSpeed, _angularSpeed, _health, _startGapDistance)
};

}  // namespace Testing::Console
