/*
 * Holds the current level of an upgrade ladder: each write passes the shared index rule, then
 * listeners receive the resulting level.
 */
#include "meta/shop/mono_upgrades.h"

namespace Main::Meta::Shop {

void MonoUpgrades::SetCurrentUpgradeIndex(int index) {
  _currentUpgradeIndex = UpgradeIndexFor(index, static_cast<int>(Levels.size()), _isLoopedUpgrades,
                                         "MonoUpgrades.SetCurrentUpgradeIndex");
  Upgraded.Invoke(CurrentUpgrade());
}

// Clamps on each read, because Levels is public and may have changed since the index was set.
IUpgradeHolder::UpgradeRef MonoUpgrades::CurrentUpgrade() {
  if (Levels.empty()) return nullptr;
  return Levels[static_cast<std::size_t>(
      ClampedLevel(_currentUpgradeIndex, static_cast<int>(Levels.size())))];
}

}  // namespace Main::Meta::Shop
