#pragma once
// DamagableWithShield: a damageable that loses one point per hit and is shielded for a while after
// each hit it survives. While shielded it ignores every hit; its shield visual shows meanwhile. Every
// level load (LevelManager::LevelLoaded) drops the shield.

#include "platform/scene/ref.h"
#include "toolkit/damage/damageable.h"

namespace Misc::Damagables {

class DamagableWithShield : public Core::Damagables::Damageable {
 public:
  /// The shield's editor values.
  struct ShieldSettings {
    /// Shown while shielded; may be empty.
    Engine::Ref<Engine::GameObject> shieldVisual;
    /// Seconds of scaled time the shield lasts after a hit.
    float duration = 1.0f;
  };

  DamagableWithShield() = default;
  DamagableWithShield(const Settings& settings, ShieldSettings shield)
      : Damageable(settings), _shieldVisual(std::move(shield.shieldVisual)), _duration(shield.duration) {}

  /// Whether the shield is up.
  bool IsShielded() const { return static_cast<bool>(_shieldTimer); }

  /// Nothing while shielded. Otherwise a hit of exactly 1 point (`value` is not used); when that hit
  /// lands and the damageable survives it, the shield goes up for `duration` seconds.
  void DealDamage(int value, Team team, Core::Damagables::DamageParameters damageParameters = {}) override;

 protected:
  /// Hides the shield visual.
  void OnAwake() override;
  /// Also listens to the level loads.
  void OnEnabled() override;
  /// Also stops listening, and drops the shield (the engine ends its routine anyway).
  void OnDisabled() override;

 private:
  /// Hides the visual and stops a running shield.
  void ResetShield();
  Engine::Routine Shield();
  void ShowVisual(bool shown);

  Engine::Ref<Engine::GameObject> _shieldVisual;
  float _duration = 1.0f;
  Engine::RoutineHandle _shieldTimer;
};

}  // namespace Misc::Damagables
