#pragma once
// MonoUpgrades: an upgrade ladder on a scene object, its level kept in memory. It starts at level 0
// on every launch and stores nothing.

#include <memory>
#include <vector>

#include "meta/shop/upgrade.h"
#include "platform/scene/component.h"

namespace Main::Meta::Shop {

class MonoUpgrades : public Engine::Component, public IUpgradeHolder {
 public:
  /// The levels, each of the kind chosen for it.
  std::vector<std::shared_ptr<Upgrade>> Levels;
  /// Raised with the new level after every write of the index.
  UpgradedEvent Upgraded;

  std::vector<UpgradeRef> Upgrades() override { return Levels; }
  bool IsLoopedUpgrades() const override { return _isLoopedUpgrades; }
  void SetIsLoopedUpgrades(bool looped) override { _isLoopedUpgrades = looped; }
  int CurrentUpgradeIndex() const override { return _currentUpgradeIndex; }
  /// The ladder's rule over Levels; throws std::logic_error when there are none.
  void SetCurrentUpgradeIndex(int index) override;
  /// The level at the current index; null without levels.
  UpgradeRef CurrentUpgrade() override;
  void AddUpgraded(const UpgradedEvent::Callback& listener) override { Upgraded.AddListener(listener); }
  void RemoveUpgraded(const UpgradedEvent::Callback& listener) override { Upgraded.RemoveListener(listener); }

 private:
  int _currentUpgradeIndex = 0;
  bool _isLoopedUpgrades = false;
};

}  // namespace Main::Meta::Shop
