/*
 * Keeps the push of a hit as one vector, replacing the one before; a hit without a
 * RepulsionParameter leaves the old value in place.
 */
#include "toolkit/damage/ragdoll_direction_damagable_effect.h"

namespace Misc::Damagables::Effects {

void RagdollDirectionDamagableEffect::TakeDamage(int count, Core::Damagables::Team team,
                                                 Core::Damagables::DamageParameters damageParameters) {
  (void)count;
  (void)team;
  if (const auto* repulsion = Core::Damagables::FindRepulsion(damageParameters))
    _ragdollPower = repulsion->Direction * repulsion->Power;
}

}  // namespace Misc::Damagables::Effects
