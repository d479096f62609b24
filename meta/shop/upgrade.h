#pragma once
// Upgrade ladders: level data (Upgrade), the products that buy a level (UpgradableProduct) and the
// interface of everything that holds a ladder (IUpgradeHolder).
//
// A ladder's entry i is level i. Writing the current index follows one rule for every holder
// (UpgradeIndexFor): a looped ladder of L levels cycles through 0 … L − 2 (stepping up from L − 2
// lands on 0), a ladder that does not loop stays within 0 … L − 1. The holder stores or keeps the new
// index, then raises Upgraded with the level's Upgrade.

#include <memory>
#include <stdexcept>
#include <vector>

#include "meta/economy/product.h"
#include "platform/shared/callback_list.h"

namespace Main::Meta::Shop {

/// One level's data. Buying a level grants nothing by itself: consumers react to Upgraded or read
/// CurrentUpgrade. The game's levels are subclasses with their own fields.
class Upgrade : public Economic::IReward {
 public:
  /// Does nothing; a subclass may grant something of its own.
  void TakeReward() override {}

  QUILLON_SERIALIZABLE_NO_FIELDS(Upgrade, Economic::IReward)
};

/// A sample level: the damage it gives.
class UpgradeExample : public Upgrade {
 public:
  int Damage = 0;

  QUILLON_SERIALIZABLE(UpgradeExample, Upgrade, Damage)
};

/// A level that grants a reward of its own when it is bought (a reward series on a ladder, such as
/// the daily reward's).
class RewardUpgrade : public Upgrade {
 public:
  /// Granted when the level is bought; may be null.
  std::shared_ptr<Economic::IReward> Reward;

  void TakeReward() override {
    if (Reward) Reward->TakeReward();
  }

  QUILLON_SERIALIZABLE(RewardUpgrade, Upgrade, Reward)
};

using UpgradeProductBase = Economic::ProductBase<Upgrade, Economic::IPrice>;

/// The product that buys one level: its price is paid to reach the level, its reward is the level's
/// Upgrade. Its price starts as Free, as a Product's does.
class UpgradableProduct : public UpgradeProductBase {
 public:
  UpgradableProduct() { _price = std::make_shared<Economic::Free>(); }

  QUILLON_SERIALIZABLE_NO_FIELDS(UpgradableProduct, UpgradeProductBase)
};

template <class T>
class UpgradeContainer;

/// Anything that holds an upgrade ladder: a shop item, a component, a plain list (PlainUpgrades), a typed
/// view.
class IUpgradeHolder {
 public:
  using UpgradeRef = std::shared_ptr<Upgrade>;
  using UpgradedEvent = Engine::CallbackList<const UpgradeRef&>;

  virtual ~IUpgradeHolder() = default;

  /// Every level's Upgrade, in order.
  virtual std::vector<UpgradeRef> Upgrades() = 0;
  virtual bool IsLoopedUpgrades() const = 0;
  virtual void SetIsLoopedUpgrades(bool looped) = 0;
  virtual int CurrentUpgradeIndex() const = 0;
  /// Sets the index by the ladder's rule, then raises Upgraded with the new level.
  virtual void SetCurrentUpgradeIndex(int index) = 0;
  /// The current level's Upgrade (null when that entry has none).
  virtual UpgradeRef CurrentUpgrade() = 0;
  /// Adds and removes a listener of Upgraded (by Delegate identity).
  virtual void AddUpgraded(const UpgradedEvent::Callback& listener) = 0;
  virtual void RemoveUpgraded(const UpgradedEvent::Callback& listener) = 0;

  /// A new view of this ladder as levels of kind T (include meta/shop/upgrade_container.h). Throws
  /// std::invalid_argument when a level is not a T; a PlainUpgrades list throws std::logic_error (not
  /// supported).
  template <class T>
  std::unique_ptr<UpgradeContainer<T>> GetContainer() {
    return std::make_unique<UpgradeContainer<T>>(ContainerHolder());
  }

 protected:
  /// The holder a container is built over: this one, or the one it forwards to.
  virtual IUpgradeHolder& ContainerHolder() { return *this; }
};

/// The index a ladder of `length` levels takes when `index` is written to it. Looped: Repeat(index,
/// length − 1) in single precision (a ladder of one level always gives 0); otherwise 0 below 0 and at
/// most length − 1. Throws std::logic_error for a ladder without levels; `who` names the caller.
int UpgradeIndexFor(int index, int length, bool looped, const char* who);

/// `index` held within [0, length − 1] (a stored index may lie outside a ladder that changed).
int ClampedLevel(int index, int length);

}  // namespace Main::Meta::Shop
