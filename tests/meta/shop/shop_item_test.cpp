// Shop items: the three purchase modes, their stored keys, and purchases that must change nothing.

#include <gtest/gtest.h>

#include "meta/shop/shop_item.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/resources/assets.h"
#include "saving/save_system.h"
#include "tests/meta/shop/shop_test_support.h"

namespace {

using Main::Meta::Shop::ShopItem;
using Main::Saving::SaveSystem;

class ShopItemTest : public ShopTesting::ShopTest {
 protected:
  /// Records the Damage of every level `item` announces.
  void Listen(ShopItem& item) {
    item.AddUpgraded(
        [this](const std::shared_ptr<Main::Meta::Shop::Upgrade>& u) { announced.push_back(DamageOf(u)); });
  }
  // The ladders used here give each level a Damage of ten times its index, so 20 means that level
  // 2 was announced.
  std::vector<int> announced;
};

TEST_F(ShopItemTest, LadderThatStopsAtItsTopChargesNothingThere) {
  auto item = Ladder("Sword", {0, 10, 20, 30}, false);
  Listen(*item);
  coins->SetCount(100);
  // Written straight to the store after the item was made: the item takes its level from there
  // when asked, so this places it at level 2.
  prefs().SetInt("shop.Sword.Upgrades", 2);

  EXPECT_TRUE(item->CanBuy());
  coins->SetCount(29);
  EXPECT_FALSE(item->CanBuy()) << "the next level, 3, costs 30";
  coins->SetCount(100);
  // Moves from level 2 to 3 and charges the price of the level being bought, 100 - 30 = 70.
  ASSERT_TRUE(item->TryBuy());
  EXPECT_EQ(coins->Count(), 70);
  EXPECT_EQ(item->CurrentUpgradeIndex(), 3);
  EXPECT_EQ(prefs().GetInt("shop.Sword.Upgrades", -1), 3);
  EXPECT_EQ(announced, std::vector<int>{30});
  EXPECT_EQ(DamageOf(item->CurrentUpgrade()), 30);

  // Money is not the reason for the refusal, since 70 coins are left; there is no level above 3.
  EXPECT_FALSE(item->CanBuy());
  EXPECT_FALSE(item->TryBuy());
  EXPECT_EQ(coins->Count(), 70) << "the top level charges nothing";
  EXPECT_EQ(announced.size(), 1u);
}

TEST_F(ShopItemTest, LoopedLadderCyclesBelowItsLastLevel) {
  auto item = Ladder("Wheel", {0, 1, 2, 4}, true);
  Listen(*item);
  coins->SetCount(1000);
  std::vector<int> indexes;
  std::vector<int> paid;
  for (int i = 0; i < 6; ++i) {
    const int before = coins->Count();
    ASSERT_TRUE(item->TryBuy());
    // The price is seen as the drop in coins, so it shows which level's product was really
    // charged.
    paid.push_back(before - coins->Count());
    indexes.push_back(item->CurrentUpgradeIndex());
    EXPECT_NE(DamageOf(item->CurrentUpgrade()), 30) << "level 3 is never the current one";
  }
  // The third purchase would reach level 3, but a looped ladder stores 0 instead.
  EXPECT_EQ(indexes, (std::vector<int>{1, 2, 0, 1, 2, 0}));
  // That third purchase still pays level 3's price of 4, although the item lands on level 0. The
  // price of level 0 itself is not charged in any round.
  EXPECT_EQ(paid, (std::vector<int>{1, 2, 4, 1, 2, 4})) << "level 3's product on every third purchase";
  EXPECT_EQ(announced, (std::vector<int>{10, 20, 0, 10, 20, 0}));
}

TEST_F(ShopItemTest, IndexWritesFollowTheLadderRule) {
  const struct {
    const char* name;
    int levels;
    bool looped;
    int written;
    // Unlooped, the index is clamped to 0..3. Looped, four levels cycle over three indexes: 3
    // becomes 0, 7 becomes 1 and -1 becomes 2. One looped level leaves no cycle to divide by, so
    // the index is held at 0.
    int stored;
  } cases[] = {
      {"below 0 without loop", 4, false, -3, 0},
      {"past the top without loop", 4, false, 9, 3},
      {"looped: the last level wraps to 0", 4, true, 3, 0},
      {"looped: far past the end", 4, true, 7, 1},
      {"looped: below 0 from the end", 4, true, -1, 2},
      {"looped ladder of one level", 1, true, 5, 0},
      {"looped ladder of one level, below 0", 1, true, -5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    announced.clear();
    // Every case uses the same name and so the same stored key, which the write below replaces.
    auto item = Ladder("Rule", std::vector<int>(static_cast<std::size_t>(c.levels), 0), c.looped);
    Listen(*item);
    item->SetCurrentUpgradeIndex(c.written);
    // The fallback of -99 matches no expected index, so a write that never happened would show.
    EXPECT_EQ(prefs().GetInt("shop.Rule.Upgrades", -99), c.stored);
    // A corrected index is announced once, as the level stored and not the one written; ending at
    // 0 is announced too.
    EXPECT_EQ(announced, std::vector<int>{10 * c.stored});
  }
  auto empty = Ladder("Empty", {}, false);
  // With no levels there is no index to clamp to, so the write is an error.
  EXPECT_THROW(empty->SetCurrentUpgradeIndex(1), std::logic_error);
}

TEST_F(ShopItemTest, StoredIndexOutsideTheLadderIsHeldToIt) {
  auto item = Ladder("Shrunk", {0, 10}, false);
  // The ladder has only levels 0 and 1, so a stored 7 reads as 1, and the -4 below reads as 0.
  prefs().SetInt("shop.Shrunk.Upgrades", 7);
  EXPECT_EQ(DamageOf(item->CurrentUpgrade()), 10);
  EXPECT_FALSE(item->CanBuy()) << "past the top counts as the top";
  prefs().SetInt("shop.Shrunk.Upgrades", -4);
  EXPECT_EQ(DamageOf(item->CurrentUpgrade()), 0);
}

TEST_F(ShopItemTest, MultiplySeriesWrapsOnlyWhenInfinite) {
  for (bool infinite : {false, true}) {
    SCOPED_TRACE(infinite ? "IsInfinityBuy" : "limited");
    // Both passes use the same item name; without this the index of 2 left by the limited pass
    // would carry over into the infinite one.
    prefs().DeleteAll();
    auto item = std::make_shared<ShopItem>();
    item->SetName("Shop/Chests");
    item->IsMultiply = true;
    item->IsInfinityBuy = infinite;
    item->Products = {Sells(5, 1), Sells(7, 2)};
    coins->SetCount(100);
    std::vector<int> spent;  // price minus reward: 4 for the first product, 5 for the second
    for (int i = 0; i < 3; ++i) {
      const int before = coins->Count();
      // The result is not checked here, because the third call is refused in the limited pass; the
      // coins spent tell the two apart.
      item->TryBuy();
      spent.push_back(before - coins->Count());
    }
    if (infinite) {
      EXPECT_EQ(spent, (std::vector<int>{4, 5, 4}));
      // Three purchases over two products move the index 0, 1, 0, 1.
      EXPECT_EQ(item->MultiplyProductIndex(), 1);
      EXPECT_FALSE(item->IsReachMultiplyLimit());
    } else {
      EXPECT_EQ(spent, (std::vector<int>{4, 5, 0})) << "the third purchase is refused";
      // Two purchases leave the index at 2, one past the last product, and that is the state
      // reported as the limit.
      EXPECT_EQ(prefs().GetInt("shop.Chests.m", -1), 2);
      EXPECT_TRUE(item->IsReachMultiplyLimit());
      EXPECT_FALSE(item->CanBuy());
    }
  }
}

TEST_F(ShopItemTest, UnaffordablePurchaseChangesNothing) {
  auto plain = std::make_shared<ShopItem>();
  plain->SetName("Shop/Plain");
  // Costs 50 and returns 20. The net cost of 30 would fit into 40 coins, so a refusal shows that
  // the full price must be held first.
  plain->Product = Sells(50, 20);
  auto ladder = Ladder("Ladder", {0, 50}, false);
  coins->SetCount(40);
  std::vector<int> changes;
  Watch(*coins, changes);
  Listen(*ladder);
  EXPECT_FALSE(plain->TryBuy());
  EXPECT_FALSE(ladder->TryBuy());
  EXPECT_EQ(coins->Count(), 40);
  // The count alone could not tell a refusal from a payment that was given back; an empty record
  // can.
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(announced.empty());
  // A refused purchase writes no level, not even the current one.
  EXPECT_FALSE(prefs().HasKey("shop.Ladder.Upgrades"));
}

TEST_F(ShopItemTest, LoadsFromItsAssetWithTheStoredKeysOfItsName) {
  Testing::TempResources resources;
  resources.Write("Configs/SaveConfig", R"({"$type": "SaveConfig"})");
  resources.Write("Currencies/Coins", R"({"$type": "Currency"})");
  // The first level has no _price and is where the item starts; the second costs 25 and raises
  // Damage from 10 to 14.
  resources.Write("Shop/TowerDamage", R"({
    "$type": "ShopItem",
    "IsUpgradable": true,
    "Upgrades": [
      {"_reward": {"$type": "UpgradeExample", "Damage": 10}},
      {"_price": {"$type": "CurrencyPrice", "Currency": "Currencies/Coins", "Count": 25},
       "_reward": {"$type": "UpgradeExample", "Damage": 14}}
    ],
    "IsLoopedUpgrades": false,
    "IsUnlockable": true,
    "_isUnlockFromStart": true,
    "UnlockConditions": []
  })");
  auto item = Engine::Assets::Load<ShopItem>("Shop/TowerDamage");
  auto coinsAsset = Engine::Assets::Load<Main::Meta::Economic::Currency>("Currencies/Coins");
  // The three keys are built from the last part of the asset path, so renaming the asset would
  // detach it from values already stored.
  EXPECT_EQ(item->PrefsKey(), "shop.TowerDamage.Upgrades");
  EXPECT_EQ(item->MultiplyPrefsKey(), "shop.TowerDamage.m");
  EXPECT_EQ(item->SavingKey(), "Unlocks.TowerDamage");
  EXPECT_EQ(DamageOf(item->CurrentUpgrade()), 10);
  // Unlocked through _isUnlockFromStart, with an empty list of conditions.
  EXPECT_TRUE(item->IsUnlocked());
  coinsAsset->SetCount(30);
  ASSERT_TRUE(item->TryBuy());
  // Buying the second level takes 25 of the 30 coins.
  EXPECT_EQ(coinsAsset->Count(), 5);
  EXPECT_EQ(SaveSystem::Load<int>("shop.TowerDamage.Upgrades", 0), 1);
  // Compared as text, so the member names, their order and the spacing are all part of the check.
  EXPECT_EQ(prefs().GetString("Unlocks.TowerDamage", ""), R"({"IsUnlocked":true,"IsRewardEarned":false})");
}

}  // namespace
