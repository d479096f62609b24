#include "ui/views/usage_upgrade_example.h"

#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace Main::UI::Shop {

using ::Main::Meta::Shop::UpgradeExample;

namespace {
int DamageOf(const std::shared_ptr<UpgradeExample>& upgrade) {
  return upgrade ? upgrade->Damage : 0;
}
}  // namespace

void UsageUpgradeExample::OnCreated() {
  _monoUpgrades = GetComponent<::Main::Meta::Shop::MonoUpgrades>();
  if (ScriptableUpgrades) _scriptableContainer = ScriptableUpgrades->GetContainer<UpgradeExample>();
  if (_monoUpgrades) _monoContainer = _monoUpgrades->GetContainer<UpgradeExample>();
}

void UsageUpgradeExample::OnFirstFrame() {
  if (_scriptableContainer) ScriptableUpgraded(_scriptableContainer->TypedCurrent());
  if (_monoContainer) MonoUpgraded(_monoContainer->TypedCurrent());
}

void UsageUpgradeExample::OnEnabled() {
  if (_subscribed) return;
  if (_scriptableContainer)
    _scriptableContainer->Upgraded.AddListener(
        Listener::Bind<&UsageUpgradeExample::ScriptableUpgraded>(this));
  if (_monoContainer)
    _monoContainer->Upgraded.AddListener(Listener::Bind<&UsageUpgradeExample::MonoUpgraded>(this));
  _subscribed = true;
}

void UsageUpgradeExample::Unsubscribe() {
  if (!_subscribed) return;
  if (_scriptableContainer)
    _scriptableContainer->Upgraded.RemoveListener(
        Listener::Bind<&UsageUpgradeExample::ScriptableUpgraded>(this));
  if (_monoContainer)
    _monoContainer->Upgraded.RemoveListener(Listener::Bind<&UsageUpgradeExample::MonoUpgraded>(this));
  _subscribed = false;
}

void UsageUpgradeExample::OnDisabled() {
  Unsubscribe();
}

void UsageUpgradeExample::OnDestroyed() {
  // The containers relay the holders' events: they go before the holders do.
  Unsubscribe();
  _scriptableContainer.reset();
  _monoContainer.reset();
}

void UsageUpgradeExample::ScriptableUpgraded(const std::shared_ptr<UpgradeExample>& upgrade) {
  Engine::Log::Message("current scriptable Damage equal: {0}", DamageOf(upgrade));
}

void UsageUpgradeExample::MonoUpgraded(const std::shared_ptr<UpgradeExample>& upgrade) {
  Engine::Log::Message("current mono Damage equal: {0}", DamageOf(upgrade));
}

void UsageUpgradeExample::UpgradeScriptable() {
  if (_scriptableContainer)
    _scriptableContainer->SetCurrentUpgradeIndex(_scriptableContainer->CurrentUpgradeIndex() + 1);
}

void UsageUpgradeExample::UpgradeMono() {
  if (_monoContainer) _monoContainer->SetCurrentUpgradeIndex(_monoContainer->CurrentUpgradeIndex() + 1);
}

void UsageUpgradeExample::BuyScriptableUpgrade() {
  if (ScriptableUpgrades) (void)ScriptableUpgrades->TryBuy();
}

}  // namespace Main::UI::Shop
