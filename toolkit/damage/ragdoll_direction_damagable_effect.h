#pragma once
// RagdollDirectionDamagableEffect: remembers the push of the last hit, for a ragdoll to fall along.

#include "toolkit/damage/damage_parameters.h"

namespace Misc::Damagables::Effects {

class RagdollDirectionDamagableEffect : public Core::Damagables::DamagablesEffect {
 public:
  /// Sets RagdollPower to the first RepulsionParameter's Direction × Power (none: nothing).
  void TakeDamage(int count, Core::Damagables::Team team,
                  Core::Damagables::DamageParameters damageParameters) override;
  /// The push of the last hit that carried one.
  Engine::Vector3 RagdollPower() const { return _ragdollPower; }
  void SetRagdollPower(Engine::Vector3 power) { _ragdollPower = power; }

 private:
  Engine::Vector3 _ragdollPower{0.0f};
};

}  // namespace Misc::Damagables::Effects
