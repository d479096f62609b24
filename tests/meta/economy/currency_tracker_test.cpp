/*
 * Follows a CurrencyTracker through being enabled, disabled, enabled again and destroyed, reading
 * each result back from VariableTracker by key. Coin and gem changes reach the tracker through
 * each currency's CountChanged event, so the listener count on that event shows whether the
 * tracker is still attached. The steps build on one another: every expected number depends on the
 * changes before it.
 */
#include <gtest/gtest.h>

#include "meta/economy/currency_tracker.h"
#include "meta/tracker/variable_tracker.h"
#include "tests/meta/economy/economy_test_support.h"

namespace {

using Main::Meta::Analytics::CurrencyTracker;
using Main::Meta::Analytics::VariableData;
using Main::Meta::Analytics::VariableTracker;

class CurrencyTrackerTest : public EconomyTesting::EconomyTest {
 protected:
  int Tracked(const std::string& key) {
    VariableData d;
    EXPECT_TRUE(VariableTracker::TryGetData(key, d)) << key;
    return d.CurrentIntValue;
  }
};

TEST_F(CurrencyTrackerTest, CountsAreRecordedOnTheFirstFrameAndOnEveryChangeWhileEnabled) {
  auto coins = MakeCurrency("Coins", 12);
  auto gems = MakeCurrency("Gems", 3);
  CurrencyTracker* built = nullptr;
  world().Construct([&] {
    built = &world().CreateObject("Tracker").AddComponent<CurrencyTracker>();
    built->KeyPrefix = "Wallet.";
    // With the flag false the given name is passed over and the key ends in Coins; with true it
    // ends in the given name, Premium.
    built->Currencies = {{coins, false, "ignored"}, {gems, true, "Premium"}};
  });
  auto& tracker = *built;
  RunFrames(1);
  EXPECT_EQ(Tracked("Wallet.Coins"), 12);
  EXPECT_EQ(Tracked("Wallet.Premium"), 3);

  coins->AddTo(5);
  gems->SetCount(1);
  EXPECT_EQ(Tracked("Wallet.Coins"), 17);
  EXPECT_EQ(Tracked("Wallet.Premium"), 1);
  // Going from 3 gems to 1 adds 2 to the reduced total.
  EXPECT_EQ(VariableTracker::Datas().at("Wallet.Premium").ReducedIntValue, 2);

  tracker.SetEnabled(false);
  EXPECT_EQ(coins->CountChanged.Count(), 0u);
  // Takes the count to 18 while nobody listens, so the tracked figure stays at 17.
  coins->AddTo(1);
  EXPECT_EQ(Tracked("Wallet.Coins"), 17);

  tracker.SetEnabled(true);
  coins->AddTo(1);
  EXPECT_EQ(Tracked("Wallet.Coins"), 19);  // the count as it is, not the difference
  world().Destroy(tracker.gameObject());
  RunFrames(1);
  EXPECT_EQ(coins->CountChanged.Count(), 0u);
}

}  // namespace
