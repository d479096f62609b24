#include "toolkit/damage/damagable_killer.h"

#include <limits>

namespace Misc::Damagables {

void DamagableKiller::Kill() {
  // A copy: a death handler may change the list.
  const auto targets = _damagablesToKill;
  for (const auto& target : targets)
    if (target) target->DealDamage(std::numeric_limits<int>::max(), Core::Damagables::Team::Neitral);
}

}  // namespace Misc::Damagables
