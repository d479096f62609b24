#pragma once
// DamagableKiller: kills a list of damageables when the scene calls Kill.

#include <vector>

#include "toolkit/damage/damageable.h"

namespace Misc::Damagables {

class DamagableKiller : public Engine::Component {
 public:
  DamagableKiller() = default;
  explicit DamagableKiller(std::vector<Engine::Ref<Core::Damagables::Damageable>> damagablesToKill)
      : _damagablesToKill(std::move(damagablesToKill)) {}

  /// The damageables Kill hits; entries that are gone are skipped.
  std::vector<Engine::Ref<Core::Damagables::Damageable>>& DamagablesToKill() { return _damagablesToKill; }

  /// A neutral hit of the largest int on every listed damageable that still exists (an immortal one
  /// ignores it).
  void Kill();

 private:
  std::vector<Engine::Ref<Core::Damagables::Damageable>> _damagablesToKill;
};

}  // namespace Misc::Damagables
