#pragma once
// RepulsionDamagableEffect: knock-back. Each hit's push adds to a punch force that becomes the rigid
// body's velocity every physics step and shrinks by the factor (1 - step) each step.

#include "platform/physics/rigidbody.h"
#include "toolkit/damage/damage_parameters.h"

namespace Misc::Damagables::Effects {

class RepulsionDamagableEffect : public Core::Damagables::DamagablesEffect {
 public:
  /// Adds the first RepulsionParameter's Direction × Power to the punch force (none: nothing).
  void TakeDamage(int count, Core::Damagables::Team team,
                  Core::Damagables::DamageParameters damageParameters) override;
  /// Adds `force` to the punch force.
  virtual void AddPunchForce(Engine::Vector3 force) { _currentPunchForce += force; }
  /// The punch force now.
  Engine::Vector3 CurrentPunchForce() const { return _currentPunchForce; }

 protected:
  /// Takes the rigid body of its object.
  void OnCreated() override;
  /// Shrinks the punch force and writes it as the body's velocity (zero included).
  void OnPhysicsStep() override;

 private:
  Engine::Ref<Engine::Rigidbody> _rb;
  Engine::Vector3 _currentPunchForce{0.0f};
};

}  // namespace Misc::Damagables::Effects
