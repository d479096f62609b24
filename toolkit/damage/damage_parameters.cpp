#include "toolkit/damage/damage_parameters.h"

namespace Core::Damagables {

const RepulsionParameter* FindRepulsion(DamageParameters parameters) {
  // Null entries are passed over, because dynamic_cast of a null pointer gives null.
  for (const IDamageParameter* parameter : parameters)
    if (const auto* repulsion = dynamic_cast<const RepulsionParameter*>(parameter)) return repulsion;
  return nullptr;
}

}  // namespace Core::Damagables
