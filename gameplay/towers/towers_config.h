#pragma once
// TowersConfig: tuning shared by the towers and the player base.

#include "framework/config/object_config.h"

namespace Quillon::Towers {

class TowersConfig : public Configuration::ObjectConfig<TowersConfig> {
 public:
  /// Carried in the asset for designers; each gun deals its own damage and does not read this.
  int Damage() const { return _damage; }
  /// Pause after each shot of a gun, in seconds of scaled time.
  float ShootInterval() const { return _shootInterval; }
  /// Turning rate of a gun: the interpolation factor per second towards its target.
  float RotateSpeed() const { return _rotateSpeed; }

 private:
  int _damage = 0;
  float _shootInterval = 0.0f;
  float _rotateSpeed = 0.0f;

 public:
  /// Damage 0 to 1,000,000, the interval 0 to 3600 s, the turning rate 0 to 1000.
  void Validate() const override {
    Engine::CheckRange("_damage", _damage, 0, 1'000'000);
    Engine::CheckRange("_shootInterval", _shootInterval, 0.0f, 3600.0f);
    Engine::CheckRange("_rotateSpeed", _rotateSpeed, 0.0f, 1000.0f);
  }

  QUILLON_CONFIG(TowersConfig, _damage, _shootInterval, _rotateSpeed)
};

}  // namespace Quillon::Towers
