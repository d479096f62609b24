#pragma once
// Typed ladders: PlainUpgrades<T> (the plain list "Upgrades"), an in-memory list of levels of kind T, and
// UpgradeContainer<T>, a view of any holder's ladder as levels of kind T.
//   auto damage = shopItem.GetContainer<UpgradeExample>();
//   damage->Upgraded.AddListener([](const std::shared_ptr<UpgradeExample>& u) { ... });
//   int now = damage->CurrentUpgrade()->Damage;

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "meta/shop/upgrade.h"

namespace Main::Meta::Shop {

/// A ladder of levels of kind T kept in memory; it starts at the index it is built with (used as
/// given) and stores nothing.
template <class T>
class PlainUpgrades final : public IUpgradeHolder {
 public:
  using TypedEvent = Engine::CallbackList<const std::shared_ptr<T>&>;

  PlainUpgrades(std::vector<std::shared_ptr<T>> array, int currentIndex, bool looped)
      : Array(std::move(array)), _currentUpgradeIndex(currentIndex), _isLoopedUpgrades(looped) {}

  std::vector<std::shared_ptr<T>> Array;
  /// Raised with the new level after every write of the index.
  TypedEvent Upgraded;

  std::vector<UpgradeRef> Upgrades() override { return {Array.begin(), Array.end()}; }
  bool IsLoopedUpgrades() const override { return _isLoopedUpgrades; }
  void SetIsLoopedUpgrades(bool looped) override { _isLoopedUpgrades = looped; }
  int CurrentUpgradeIndex() const override { return _currentUpgradeIndex; }
  void SetCurrentUpgradeIndex(int index) override {
    _currentUpgradeIndex = UpgradeIndexFor(index, static_cast<int>(Array.size()), _isLoopedUpgrades,
                                           "PlainUpgrades.SetCurrentUpgradeIndex");
    Upgraded.Invoke(TypedCurrent());
  }
  UpgradeRef CurrentUpgrade() override { return TypedCurrent(); }
  /// The listener is added to the typed event: it hears the level as an Upgrade.
  void AddUpgraded(const UpgradedEvent::Callback& listener) override {
    typename TypedEvent::Callback typed([listener](const std::shared_ptr<T>& u) { listener(UpgradeRef(u)); });
    _relays.push_back({listener, typed});
    Upgraded.AddListener(typed);
  }
  void RemoveUpgraded(const UpgradedEvent::Callback& listener) override {
    for (auto it = _relays.begin(); it != _relays.end(); ++it)
      if (it->first == listener) {
        Upgraded.RemoveListener(it->second);
        _relays.erase(it);
        return;
      }
  }

  /// The level at the current index (null when the list is empty).
  std::shared_ptr<T> TypedCurrent() const {
    if (Array.empty()) return nullptr;
    return Array[static_cast<std::size_t>(
        ClampedLevel(_currentUpgradeIndex, static_cast<int>(Array.size())))];
  }

 protected:
  /// A plain list cannot be viewed through a container.
  IUpgradeHolder& ContainerHolder() override {
    throw std::logic_error("PlainUpgrades.GetContainer: not implemented for a plain list of upgrades");
  }

 private:
  int _currentUpgradeIndex = 0;
  bool _isLoopedUpgrades = false;
  // Listeners added as plain upgrades, with the typed relay that calls each.
  std::vector<std::pair<UpgradedEvent::Callback, typename TypedEvent::Callback>> _relays;
};

/// A view of `holder`'s ladder as levels of kind T. The index goes to the holder; the looped flag is
/// the container's own. It relays the holder's Upgraded as its own, typed, until it is destroyed.
/// The holder must outlive the container.
template <class T>
class UpgradeContainer final : public IUpgradeHolder {
 public:
  using TypedEvent = Engine::CallbackList<const std::shared_ptr<T>&>;

  /// Copies the holder's levels as T. Throws std::invalid_argument when one is not a T.
  explicit UpgradeContainer(IUpgradeHolder& holder) : _holder(holder) {
    const std::vector<UpgradeRef> all = holder.Upgrades();
    for (std::size_t i = 0; i < all.size(); ++i) {
      auto typed = std::dynamic_pointer_cast<T>(all[i]);
      if (all[i] != nullptr && typed == nullptr)
        throw std::invalid_argument("UpgradeContainer: level " + std::to_string(i) + " is not a " +
                                    Engine::QualifiedTypeName<T>() + " (got " +
                                    std::string(all[i]->TypeName()) + ")");
      _upgrades.push_back(std::move(typed));
    }
    _relay = UpgradedEvent::Callback(
        [this](const UpgradeRef& u) { Upgraded.Invoke(std::dynamic_pointer_cast<T>(u)); });
    _holder.AddUpgraded(_relay);
  }
  ~UpgradeContainer() override { _holder.RemoveUpgraded(_relay); }
  UpgradeContainer(const UpgradeContainer&) = delete;
  UpgradeContainer& operator=(const UpgradeContainer&) = delete;

  /// Raised with the holder's new level as a T.
  TypedEvent Upgraded;
  /// The levels as T, fixed when the container was built.
  const std::vector<std::shared_ptr<T>>& TypedUpgrades() const { return _upgrades; }

  std::vector<UpgradeRef> Upgrades() override { return {_upgrades.begin(), _upgrades.end()}; }
  bool IsLoopedUpgrades() const override { return _isLoopedUpgrades; }
  void SetIsLoopedUpgrades(bool looped) override { _isLoopedUpgrades = looped; }
  int CurrentUpgradeIndex() const override { return _holder.CurrentUpgradeIndex(); }
  void SetCurrentUpgradeIndex(int index) override { _holder.SetCurrentUpgradeIndex(index); }
  UpgradeRef CurrentUpgrade() override { return _holder.CurrentUpgrade(); }
  /// The holder's current level as a T; null when it is not one.
  std::shared_ptr<T> TypedCurrent() { return std::dynamic_pointer_cast<T>(_holder.CurrentUpgrade()); }
  /// Listeners go to the holder's own event.
  void AddUpgraded(const UpgradedEvent::Callback& listener) override { _holder.AddUpgraded(listener); }
  void RemoveUpgraded(const UpgradedEvent::Callback& listener) override { _holder.RemoveUpgraded(listener); }

 protected:
  IUpgradeHolder& ContainerHolder() override { return _holder; }

 private:
  IUpgradeHolder& _holder;
  std::vector<std::shared_ptr<T>> _upgrades;
  bool _isLoopedUpgrades = false;
  UpgradedEvent::Callback _relay;
};

}  // namespace Main::Meta::Shop
