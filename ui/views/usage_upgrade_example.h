#pragma once
// UsageUpgradeExample: a sample of how game code reads upgrade levels through typed containers: one
// over a shop item's ladder and one over the MonoUpgrades on its own object. It logs the current
// Damage of each at its first frame and after every upgrade; its buttons raise a level for free or
// buy the next one.

#include <memory>

#include "meta/shop/mono_upgrades.h"
#include "meta/shop/shop_item.h"
#include "meta/shop/upgrade_container.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Main::UI::Shop {

class UsageUpgradeExample : public Engine::Component {
 public:
  using Container = ::Main::Meta::Shop::UpgradeContainer<::Main::Meta::Shop::UpgradeExample>;

  Engine::AssetRef<::Main::Meta::Shop::ShopItem> ScriptableUpgrades;

  /// Raise the container's level by one, without payment (nothing without that container).
  void UpgradeScriptable();
  void UpgradeMono();
  /// ScriptableUpgrades.TryBuy().
  void BuyScriptableUpgrade();

  Container* ScriptableContainer() const { return _scriptableContainer.get(); }
  Container* MonoContainer() const { return _monoContainer.get(); }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  using Listener = Container::TypedEvent::Callback;
  void ScriptableUpgraded(const std::shared_ptr<::Main::Meta::Shop::UpgradeExample>& upgrade);
  void MonoUpgraded(const std::shared_ptr<::Main::Meta::Shop::UpgradeExample>& upgrade);
  void Unsubscribe();

  Engine::Ref<::Main::Meta::Shop::MonoUpgrades> _monoUpgrades;
  std::unique_ptr<Container> _scriptableContainer;
  std::unique_ptr<Container> _monoContainer;
  bool _subscribed = false;
};

}  // namespace Main::UI::Shop
