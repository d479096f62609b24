/*
 * Sums the pushes of hits and drives the rigid body from that decaying sum. TakeDamage adds to the
 * punch force between physics steps; OnPhysicsStep shrinks it first and then writes it as the
 * velocity.
 */
#include "toolkit/damage/repulsion_damagable_effect.h"

#include <glm/geometric.hpp>

#include "platform/scene/world.h"

namespace Misc::Damagables::Effects {

void RepulsionDamagableEffect::OnCreated() {
  _rb = GetComponent<Engine::Rigidbody>();
}

void RepulsionDamagableEffect::TakeDamage(int count, Core::Damagables::Team team,
                                          Core::Damagables::DamageParameters damageParameters) {
  (void)count;
  (void)team;
  if (const auto* repulsion = Core::Damagables::FindRepulsion(damageParameters))
    AddPunchForce(repulsion->Direction * repulsion->Power);
}

void RepulsionDamagableEffect::OnPhysicsStep() {
  Engine::Rigidbody* body = _rb.Get();
  if (body == nullptr) return;
  // Subtracting the force's own direction scaled by its length × step is scaling it by (1 - step).
  _currentPunchForce -= _currentPunchForce * world().Clocks().FixedDeltaTime();
  // At a step of 0.02 a force of 10 is written as 9.8, then as 9.604, nearing zero with no
  // cut-off.
  body->SetVelocity(_currentPunchForce);
}

}  // namespace Misc::Damagables::Effects
