#pragma once
// ShopItem: an asset that sells something, in one of three modes decided in this order:
//   IsUpgradable  an upgrade ladder (Upgrades): each purchase pays the next level's price, takes its
//                 Upgrade and moves the stored index one up (see IUpgradeHolder for the rule);
//   IsMultiply    a series of products (Products) bought one after another; the stored position
//                 advances by one per purchase and the series is used up when it reaches the end,
//                 unless IsInfinityBuy, which wraps the position to the start;
//   otherwise     a plain product (Product), bought again and again.
// With IsUnlockable the item sells nothing until it is unlocked (its UnlockableItem). Price() and
// Reward() are the plain Product's in every mode, as is the reward of unlocking.
//
// The item's identity N is its asset name without folders ("Shop/TowerDamage" is "TowerDamage"); its
// stored keys are "shop." N ".Upgrades" (ladder index), "shop." N ".m" (series position) and
// "Unlocks." N (unlock record). A failed purchase changes nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "meta/economy/product.h"
#include "meta/shop/named_fields.h"
#include "meta/shop/selected.h"
#include "meta/shop/unlock.h"
#include "meta/shop/upgrade.h"
#include "platform/resources/assets.h"

namespace Main::Meta::Shop {

class ShopItem : public Engine::Asset, public IUnlockable, public IUpgradeHolder {
 public:
  /// Multiply purchases through Products.
  bool IsMultiply = false;
  /// A multiply series that never runs out (its position wraps).
  bool IsInfinityBuy = false;
  /// The multiply series, in purchase order.
  std::vector<Economic::Product> Products;
  /// The plain product; also the item's Price(), Reward() and unlock reward in every mode.
  Economic::Product Product;
  /// What selecting the item does; may be null.
  std::shared_ptr<ISelected> Selected;
  /// Locked until unlocked.
  bool IsUnlockable = false;
  /// An upgrade ladder.
  bool IsUpgradable = false;
  /// Raised with the new level after every write of the ladder index.
  UpgradedEvent Upgraded;

  /// N: the asset name without its folders.
  std::string AssetName() const;
  /// "shop." N ".Upgrades".
  std::string PrefsKey() const;
  /// "shop." N ".m".
  std::string MultiplyPrefsKey() const;
  /// "Unlocks." N.
  std::string SavingKey() const;

  // The ladder -------------------------------------------------------------------------------------
  /// The ladder's entries: entry i buys level i (entry 0 is the start, its price never paid).
  const std::vector<UpgradableProduct>& UpgradeProducts() const { return _upgradeProducts; }
  void SetUpgradeProducts(std::vector<UpgradableProduct> products);
  /// The stored index, 0 while nothing is stored.
  int CurrentUpgradeIndex() const override;
  /// The ladder's rule (IUpgradeHolder); stores the index, then raises Upgraded. Throws
  /// std::logic_error for a ladder without levels.
  void SetCurrentUpgradeIndex(int index) override;
  bool IsLoopedUpgrades() const override { return _isLoopedUpgrades; }
  void SetIsLoopedUpgrades(bool looped) override { _isLoopedUpgrades = looped; }
  /// The entries' rewards, built on first request and kept.
  std::vector<UpgradeRef> Upgrades() override;
  /// The reward of the entry at the current index (a stored index outside the ladder is held to it).
  UpgradeRef CurrentUpgrade() override;
  void AddUpgraded(const UpgradedEvent::Callback& listener) override { Upgraded.AddListener(listener); }
  void RemoveUpgraded(const UpgradedEvent::Callback& listener) override { Upgraded.RemoveListener(listener); }
  /// The product of the level after the current one (the last level's own at the top).
  UpgradableProduct& NextUpgradeProduct();
  /// Whether the ladder stands at its last level (where it does not buy on).
  bool IsLastUpgrade() const;

  // The multiply series ------------------------------------------------------------------------------
  /// The stored position, 0 while nothing is stored.
  int MultiplyProductIndex() const;
  /// Stores `index`: wrapped into the series when IsInfinityBuy, else held within [0, P].
  void SetMultiplyProductIndex(int index);
  /// The entry min(position, P − 1) of Products. Throws std::logic_error for an empty series.
  Economic::Product& GetCurrentMultiplyProduct();
  /// The position has reached the end of a series that does not wrap.
  bool IsReachMultiplyLimit() const;

  // Buying -----------------------------------------------------------------------------------------
  /// The current product by mode: the ladder's current level, the series' current product, or the
  /// plain Product (what the shop views show).
  Economic::IProduct& GetProduct();
  /// The product the next purchase buys by mode: the ladder's next level, the series' current
  /// product, or the plain Product.
  Economic::IProduct& NextPurchase();
  /// Whether TryBuy would succeed now.
  bool CanBuy();
  /// Buys by mode; false, with nothing changed, when the item is locked, used up or unaffordable.
  bool TryBuy();
  Economic::IPrice* Price() const { return Product.Price(); }
  Economic::IReward* Reward() const { return Product.Reward(); }

  // Unlocking (the UnlockableItem, created on first use) ---------------------------------------------
  const UnlockConditionList& UnlockConditions() const override { return _unlockConditions; }
  void SetUnlockConditions(UnlockConditionList conditions) { _unlockConditions = std::move(conditions); }
  bool IsUnlockFromStart() const override { return _isUnlockFromStart; }
  void SetIsUnlockFromStart(bool value) override;
  bool IsEarnedFromStart() const override { return _isEarnedFromStart; }
  void SetIsEarnedFromStart(bool value) override;
  bool TryUnlock() override { return Unlockable().TryUnlock(); }
  void ForceUnlock() override { Unlockable().ForceUnlock(); }
  /// True for an item that is not unlockable; otherwise the stored flag.
  bool IsUnlocked() override;
  void ForceEarnReward() override { Unlockable().ForceEarnReward(); }
  bool TryEarnReward() override { return Unlockable().TryEarnReward(); }
  /// False for an item that is not unlockable; otherwise the stored flag.
  bool IsEarnedReward() override;
  UnlockableItem& Unlockable();

 private:
  bool _isLoopedUpgrades = false;
  std::vector<UpgradableProduct> _upgradeProducts;
  UnlockConditionList _unlockConditions;
  bool _isUnlockFromStart = false;
  bool _isEarnedFromStart = false;
  std::optional<UnlockableItem> _unlockableItem;
  std::optional<std::vector<UpgradeRef>> _upgrades;

  QUILLON_SERIALIZABLE_ENTRIES(ShopItem, Engine::Asset, QUILLON_FIELD_ENTRY(ShopItem, IsMultiply),
                               QUILLON_FIELD_ENTRY(ShopItem, IsInfinityBuy),
                               QUILLON_FIELD_ENTRY(ShopItem, Products),
                               QUILLON_FIELD_ENTRY(ShopItem, Product),
                               QUILLON_FIELD_ENTRY(ShopItem, Selected),
                               QUILLON_FIELD_ENTRY(ShopItem, IsUnlockable),
                               QUILLON_FIELD_AS(ShopItem, _unlockConditions, "UnlockConditions"),
                               QUILLON_FIELD_ENTRY(ShopItem, _isUnlockFromStart),
                               QUILLON_FIELD_ENTRY(ShopItem, _isEarnedFromStart),
                               QUILLON_FIELD_ENTRY(ShopItem, IsUpgradable),
                               QUILLON_FIELD_AS(ShopItem, _isLoopedUpgrades, "IsLoopedUpgrades"),
                               QUILLON_FIELD_AS(ShopItem, _upgradeProducts, "Upgrades"))
};

}  // namespace Main::Meta::Shop
