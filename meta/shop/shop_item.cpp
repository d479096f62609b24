/*
 * Turns an item's stored progress into the product to sell, and moves that progress on once the
 * product has been bought. The ladder index and series position are read from the save system at
 * each call, while the list of level rewards and the UnlockableItem are built on first use and
 * kept. CanBuy and TryBuy test the lock, then the mode, then that mode's limit, before they turn
 * to the product. The keys derive from the asset name, so items with the same name share progress
 * and a renamed one no longer reads its old records.
 */
#include "meta/shop/shop_item.h"

#include <algorithm>
#include <stdexcept>

#include "saving/save_system.h"

namespace Main::Meta::Shop {

using Main::Saving::SaveSystem;

std::string ShopItem::AssetName() const {
  const std::string& name = Name();
  const auto slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string ShopItem::PrefsKey() const {
  return "shop." + AssetName() + ".Upgrades";
}

std::string ShopItem::MultiplyPrefsKey() const {
  return "shop." + AssetName() + ".m";
}

std::string ShopItem::SavingKey() const {
  return "Unlocks." + AssetName();
}

// The ladder ---------------------------------------------------------------------------------------

void ShopItem::SetUpgradeProducts(std::vector<UpgradableProduct> products) {
  _upgradeProducts = std::move(products);
  // The kept rewards belong to the old ladder. Without this reset SetCurrentUpgradeIndex would
  // index them with a position computed from the new length, possibly past their end.
  _upgrades.reset();
}

int ShopItem::CurrentUpgradeIndex() const {
  return SaveSystem::Load<int>(PrefsKey(), 0);
}

void ShopItem::SetCurrentUpgradeIndex(int index) {
  const int length = static_cast<int>(_upgradeProducts.size());
  // Throws for an empty ladder before anything is saved. With four levels, index 4 is stored as 3
  // on a ladder that does not loop; on a looped one 3 becomes 0 and 4 becomes 1.
  const int stored = UpgradeIndexFor(index, length, _isLoopedUpgrades, "ShopItem.SetCurrentUpgradeIndex");
  SaveSystem::Save<int>(PrefsKey(), stored);
  // The index is saved first, so a listener that asks for the current level already gets the new
  // one. The reference it receives points into a temporary list that lasts only for this call; a
  // listener that keeps the level must copy the pointer.
  Upgraded.Invoke(Upgrades()[static_cast<std::size_t>(stored)]);
}

std::vector<IUpgradeHolder::UpgradeRef> ShopItem::Upgrades() {
  if (!_upgrades) {
    std::vector<UpgradeRef> rewards;
    rewards.reserve(_upgradeProducts.size());
    for (const UpgradableProduct& product : _upgradeProducts)
      rewards.push_back(std::static_pointer_cast<Upgrade>(product.RewardPointer()));
    _upgrades = std::move(rewards);
  }
  return *_upgrades;
}

IUpgradeHolder::UpgradeRef ShopItem::CurrentUpgrade() {
  const std::vector<UpgradeRef> all = Upgrades();
  if (all.empty()) return nullptr;
  return all[static_cast<std::size_t>(ClampedLevel(CurrentUpgradeIndex(), static_cast<int>(all.size())))];
}

UpgradableProduct& ShopItem::NextUpgradeProduct() {
  const int length = static_cast<int>(_upgradeProducts.size());
  if (length < 1)
    throw std::logic_error("ShopItem.NextUpgradeProduct: the upgrade ladder of " + AssetName() +
                           " has no levels");
  return _upgradeProducts[static_cast<std::size_t>(ClampedLevel(CurrentUpgradeIndex() + 1, length))];
}

bool ShopItem::IsLastUpgrade() const {
  // An empty ladder gives a bound of −1, so index 0 counts as last, and CanBuy and TryBuy return
  // false instead of reaching the exception in NextUpgradeProduct.
  return CurrentUpgradeIndex() >= static_cast<int>(_upgradeProducts.size()) - 1;
}

// The multiply series ------------------------------------------------------------------------------

int ShopItem::MultiplyProductIndex() const {
  return SaveSystem::Load<int>(MultiplyPrefsKey(), 0);
}

void ShopItem::SetMultiplyProductIndex(int index) {
  const int length = static_cast<int>(Products.size());
  // Negative values become 0 first, because % would keep their sign. With three products, 3 wraps
  // to 0 in an infinite series; otherwise it is stored as 3, which IsReachMultiplyLimit reads as
  // used up.
  int stored = std::max(index, 0);
  if (IsInfinityBuy)
    stored = length > 0 ? stored % length : 0;
  else
    stored = std::min(stored, length);
  SaveSystem::Save<int>(MultiplyPrefsKey(), stored);
}

Economic::Product& ShopItem::GetCurrentMultiplyProduct() {
  const int length = static_cast<int>(Products.size());
  if (length < 1)
    throw std::logic_error("ShopItem.GetCurrentMultiplyProduct: the series of " + AssetName() +
                           " has no products");
  // In a used-up series the position equals the length, and the clamp yields the last product
  // instead of reading past the end. Buying code must therefore ask IsReachMultiplyLimit first.
  return Products[static_cast<std::size_t>(ClampedLevel(MultiplyProductIndex(), length))];
}

bool ShopItem::IsReachMultiplyLimit() const {
  return !IsInfinityBuy && MultiplyProductIndex() >= static_cast<int>(Products.size());
}

// Buying -------------------------------------------------------------------------------------------

Economic::IProduct& ShopItem::GetProduct() {
  if (IsUpgradable) {
    const int length = static_cast<int>(_upgradeProducts.size());
    if (length < 1)
      throw std::logic_error("ShopItem.GetProduct: the upgrade ladder of " + AssetName() + " has no levels");
    return _upgradeProducts[static_cast<std::size_t>(ClampedLevel(CurrentUpgradeIndex(), length))];
  }
  if (IsMultiply) return GetCurrentMultiplyProduct();
  return Product;
}

Economic::IProduct& ShopItem::NextPurchase() {
  if (IsUpgradable) return NextUpgradeProduct();
  if (IsMultiply) return GetCurrentMultiplyProduct();
  return Product;
}

bool ShopItem::CanBuy() {
  // Asking for the lock can create the UnlockableItem and save its first record, so even this
  // query may write.
  if (IsUnlockable && !IsUnlocked()) return false;
  if (IsUpgradable) return !IsLastUpgrade() && NextUpgradeProduct().CanBuy();
  if (IsMultiply) return !IsReachMultiplyLimit() && GetCurrentMultiplyProduct().CanBuy();
  return Product.CanBuy();
}

bool ShopItem::TryBuy() {
  if (IsUnlockable && !IsUnlocked()) return false;
  if (IsUpgradable) {
    if (IsLastUpgrade()) return false;
    // Taken before the product buys, so whatever its reward does to the stored index, the index
    // written is one above where the purchase began.
    const int index = CurrentUpgradeIndex();
    if (!NextUpgradeProduct().TryBuy()) return false;
    SetCurrentUpgradeIndex(index + 1);
    return true;
  }
  if (IsMultiply) {
    if (IsReachMultiplyLimit()) return false;
    const int position = MultiplyProductIndex();
    if (!GetCurrentMultiplyProduct().TryBuy()) return false;
    SetMultiplyProductIndex(position + 1);
    return true;
  }
  return Product.TryBuy();
}

// Unlocking ----------------------------------------------------------------------------------------

UnlockableItem& ShopItem::Unlockable() {
  // Conditions, flags and reward are copied in at this point, so SetUnlockConditions or a new
  // product reward must come before the first use. The lambda shares ownership of the reward,
  // which keeps it alive as long as the callback.
  if (!_unlockableItem) {
    std::shared_ptr<Economic::IReward> reward = Product.RewardPointer();
    _unlockableItem.emplace(SavingKey(), _unlockConditions, _isUnlockFromStart, _isEarnedFromStart, [reward] {
      if (reward) reward->TakeReward();
    });
  }
  return *_unlockableItem;
}

void ShopItem::SetIsUnlockFromStart(bool value) {
  _isUnlockFromStart = value;
  // The UnlockableItem has its own copy of the flag, so both must change.
  Unlockable().SetIsUnlockFromStart(value);
}

void ShopItem::SetIsEarnedFromStart(bool value) {
  _isEarnedFromStart = value;
  Unlockable().SetIsEarnedFromStart(value);
}

bool ShopItem::IsUnlocked() {
  // The short circuit keeps an item that is not unlockable from creating and saving an unlock
  // record here.
  return !IsUnlockable || Unlockable().IsUnlocked();
}

bool ShopItem::IsEarnedReward() {
  return IsUnlockable && Unlockable().IsEarnedReward();
}

}  // namespace Main::Meta::Shop
