// Unlocks: the stored record, conditions on tracked statistics, the one-time reward, and the counter
// condition.

#include <gtest/gtest.h>

#include "meta/shop/mono_unlock.h"
#include "meta/shop/saved_counter_condition.h"
#include "meta/shop/shop_item.h"
#include "meta/tracker/variable_tracker.h"
#include "tests/meta/shop/shop_test_support.h"

namespace {

using Main::Meta::Analytics::TrackingType;
using Main::Meta::Analytics::VariableTracker;
using Main::Meta::Shop::CheckTrackingVariable;
using Main::Meta::Shop::ShopItem;

class UnlockTest : public ShopTesting::ShopTest {
 protected:
  /// A locked plain item selling 5 coins for 1, unlocked once "Level Passed" reaches `target`.
  std::shared_ptr<ShopItem> Locked(float target) {
    auto item = std::make_shared<ShopItem>();
    item->SetName("Shop/Hat");
    item->IsUnlockable = true;
    item->Product = Sells(1, 5);
    auto condition = std::make_shared<CheckTrackingVariable>();
    condition->Variable.Key = "Level Passed";
    condition->TrackingType = TrackingType::Current;
    condition->Target = target;
    item->SetUnlockConditions({condition});
    return item;
  }
};

TEST_F(UnlockTest, UntouchedItemIsLockedAndStoresItsRecordOnFirstRead) {
  auto item = Locked(10.0f);
  coins->SetCount(10);
  EXPECT_FALSE(prefs().HasKey("Unlocks.Hat"));
  // The read itself creates the record: the key is absent before this call and holds both flags as
  // false after it.
  EXPECT_FALSE(item->IsUnlocked());
  EXPECT_EQ(prefs().GetString("Unlocks.Hat"), R"({"IsUnlocked":false,"IsRewardEarned":false})");
  // Ten coins cover the price of 1, so the refusal comes from the lock alone and the balance must
  // stay at 10.
  EXPECT_FALSE(item->CanBuy());
  EXPECT_FALSE(item->TryBuy());
  EXPECT_EQ(coins->Count(), 10);
  item->SetIsUnlockFromStart(true);
  EXPECT_FALSE(item->IsUnlocked()) << "a stored record is not rebuilt from the from-start flags";
}

TEST_F(UnlockTest, TrackedStatisticMeetsTheCondition) {
  auto item = Locked(10.0f);
  // 9.5 is just short of the target of 10, so a comparison that rounded the statistic up would be
  // caught here.
  VariableTracker::UpdateValue("Level Passed", 9.5f);
  EXPECT_FALSE(item->TryUnlock());
  EXPECT_FALSE(item->IsUnlocked());
  VariableTracker::UpdateValue("Level Passed", 10);
  EXPECT_TRUE(item->TryUnlock());
  EXPECT_TRUE(item->IsUnlocked());
  // One coin is exactly the price: 1 − 1 + 5 leaves 5, which shows that the purchase both charges
  // and grants.
  coins->SetCount(1);
  EXPECT_TRUE(item->TryBuy());
  EXPECT_EQ(coins->Count(), 5);
}

TEST_F(UnlockTest, RewardOfUnlockingIsEarnedOnce) {
  // Even with a target of 0 the item starts locked. Nothing has tried the condition yet, so the
  // reward is refused until ForceUnlock runs.
  auto item = Locked(0.0f);
  EXPECT_FALSE(item->TryEarnReward()) << "not unlocked yet";
  item->ForceUnlock();
  EXPECT_TRUE(item->TryEarnReward());
  // The reward for unlocking is the product's own reward of 5 coins. The second call returns false
  // and leaves the balance at 5, because IsRewardEarned is kept in the record beside IsUnlocked.
  EXPECT_EQ(coins->Count(), 5);
  EXPECT_FALSE(item->TryEarnReward());
  EXPECT_EQ(coins->Count(), 5);
  EXPECT_TRUE(item->IsEarnedReward());
  EXPECT_EQ(prefs().GetString("Unlocks.Hat"), R"({"IsUnlocked":true,"IsRewardEarned":true})");
}

TEST_F(UnlockTest, ItemThatIsNotUnlockableIsOpenWithoutARecord) {
  auto item = Locked(100.0f);
  // The condition with its target of 100 is not met, yet the item reads as open once this flag is
  // off, and neither of the two reads below writes a record.
  item->IsUnlockable = false;
  EXPECT_TRUE(item->IsUnlocked());
  EXPECT_FALSE(item->IsEarnedReward());
  EXPECT_FALSE(prefs().HasKey("Unlocks.Hat"));
}

TEST_F(UnlockTest, SavedCounterIsMetOneStepBeforeItsCount) {
  Main::Meta::Shop::Conditions::SavedCounterCondition condition;
  condition.SetPrefsKey("Counter.Ads");
  // No count is set on the condition, so the test relies on its default: three calls fall short,
  // the fourth meets it, and 4 is then the stored text.
  for (int i = 0; i < 3; ++i) condition.Process();
  EXPECT_FALSE(condition.IsMet());
  condition.Process();
  EXPECT_TRUE(condition.IsMet());
  EXPECT_EQ(prefs().GetString("Counter.Ads"), "4");
  condition.Clear();
  EXPECT_EQ(condition.Counter(), 0.0);
  // Text that does not parse as a number reads as 0, the same value that Clear leaves, rather than
  // throwing.
  prefs().SetString("Counter.Ads", "not a number");
  EXPECT_EQ(condition.Counter(), 0.0);
}

TEST_F(UnlockTest, MonoUnlockAnnouncesItsStateAndChangesOnlyWhenItMust) {
  std::vector<std::string> heard;
  auto& lock = world().CreateObject("Lock").AddComponent<Main::Meta::Shop::MonoUnlock>();
  // The component is created unlocked (IsLockedAtStart false): the first announcement is _unlocked,
  // made before these listeners; what follows is heard.
  lock.callbacks._locked.AddListener([&] { heard.push_back("locked"); });
  lock.callbacks._unlocked.AddListener([&] { heard.push_back("unlocked"); });
  // The lock is already open, so this call is silent, and so is the second Lock below. Four calls
  // therefore give two announcements, one for each real change of state.
  lock.Unlock();
  lock.Lock();
  lock.Lock();
  lock.Unlock();
  EXPECT_EQ(heard, (std::vector<std::string>{"locked", "unlocked"}));
}

}  // namespace
