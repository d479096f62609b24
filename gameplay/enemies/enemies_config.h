#pragma once
// EnemiesConfig: tuning shared by every enemy of the column.

#include "framework/config/object_config.h"

namespace Quillon::Enemies {

class EnemiesConfig : public Configuration::ObjectConfig<EnemiesConfig> {
 public:
  /// Walking speed on the path, in units per second.
  float MovementSpeed() const { return _movementSpeed; }
  /// Turning rate: the interpolation factor per second towards the next path point.
  float AngularSpeed() const { return _angularSpeed; }
  /// Starting health of every enemy, and the full value of its health bar.
  int Health() const { return _health; }
  /// Distance between two consecutive enemies when they set off along the path, in units.
  float StartGapDistance() const { return _startGapDistance; }

 private:
  float _movementSpeed = 0.0f;
  float _angularSpeed = 0.0f;
  int _health = 0;
  float _startGapDistance = 0.0f;

 public:
  /// Speeds 0 to 1000, health 0 to 1,000,000, the start gap 0 to 100 units.
  void Validate() const override {
    Engine::CheckRange("_movementSpeed", _movementSpeed, 0.0f, 1000.0f);
    Engine::CheckRange("_angularSpeed", _angularSpeed, 0.0f, 1000.0f);
    Engine::CheckRange("_health", _health, 0, 1'000'000);
    Engine::CheckRange("_startGapDistance", _startGapDistance, 0.0f, 100.0f);
  }

  QUILLON_CONFIG(EnemiesConfig, _movementSpeed, _angularSpeed, _health, _startGapDistance)
};

}  // namespace Quillon::Enemies
