#pragma once
// GrenadeConfig: tuning of the player's grenade.

#include "framework/config/object_config.h"

namespace Quillon::Grenade {

class GrenadeConfig : public Configuration::ObjectConfig<GrenadeConfig> {
 public:
  /// Height of the throw's hop, in units.
  float JumpPower() const { return _jumpPower; }
  /// Flight time, in seconds of scaled time.
  float JumpDuration() const { return _jumpDuration; }
  /// Blast radius in units; also the size of the aim marker.
  float Radius() const { return _radius; }
  /// Damage dealt to each enemy in the blast.
  int Damage() const { return _damage; }
  /// Strength of the push given to the enemies the blast kills.
  float ExplosionForce() const { return _explosionForce; }

 private:
  float _jumpPower = 0.0f;
  float _jumpDuration = 0.0f;
  float _radius = 0.0f;
  int _damage = 0;
  float _explosionForce = 0.0f;

 public:
  /// The hop 0 to 100 units, the flight 0 to 60 s, the radius 0 to 100 units, damage 0 to 1,000,000,
  /// the force 0 to 1,000,000.
  void Validate() const override {
    Engine::CheckRange("_jumpPower", _jumpPower, 0.0f, 100.0f);
    Engine::CheckRange("_jumpDuration", _jumpDuration, 0.0f, 60.0f);
    Engine::CheckRange("_radius", _radius, 0.0f, 100.0f);
    Engine::CheckRange("_damage", _damage, 0, 1'000'000);
    Engine::CheckRange("_explosionForce", _explosionForce, 0.0f, 1'000'000.0f);
  }

  QUILLON_CONFIG(GrenadeConfig, _jumpPower, _jumpDuration, _radius, _damage, _explosionForce)
};

}  // namespace Quillon::Grenade
