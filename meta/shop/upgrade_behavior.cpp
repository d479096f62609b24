/*
 * Saves a component's level and hands it to the subclass: Init passes on the stored level, Upgrade
 * a raised one.
 */
#include "meta/shop/upgrade_behavior.h"

#include "meta/economy/currency.h"
#include "saving/save_system.h"

namespace Main::Meta::Shop {

using Main::Saving::SaveSystem;

std::string UpgradeBehavior::PrefsKey() const {
  return "upgrades." + KeyPostfix();
}

int UpgradeBehavior::Level() const {
  return SaveSystem::Load<int>(PrefsKey(), 0);
}

void UpgradeBehavior::SetLevel(int level) {
  SaveSystem::Save<int>(PrefsKey(), level);
}

void UpgradeBehavior::Upgrade() {
  const int level = Economic::SaturatingAdd(Level(), 1);
  SetLevel(level);
  // The level is saved before it is applied, so a subclass that reads Level() here already gets
  // the new one.
  SetLevelInternal(level);
  UpgradeAction.Invoke();
}

void UpgradeBehavior::Init() {
  SetLevelInternal(Level());
}

}  // namespace Main::Meta::Shop
