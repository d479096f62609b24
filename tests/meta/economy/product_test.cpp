/*
 * Checks buying at two levels: Product, which pays its price and then grants its reward, and
 * MonoProduct, which wraps a Product in a component and raises events. The fixture keeps two
 * currencies and records every change of the coins, so a test can see the order of payment and
 * reward and not just the final count. A recurring distinction is between a price that was never
 * set, which is free, and one set to null.
 */
#include <gtest/gtest.h>

#include "meta/economy/mono_product.h"
#include "meta/economy/product.h"
#include "tests/meta/economy/economy_test_support.h"

namespace {

using Main::Meta::Economic::CurrencyPrice;
using Main::Meta::Economic::CurrencyReward;
using Main::Meta::Economic::IProduct;
using Main::Meta::Economic::MonoProduct;
using Main::Meta::Economic::Product;

/// A product whose own rule refuses every sale.
class ClosedProduct final : public Product {
 public:
  // TryBuy consults this override, so refusing here is enough to block payment and reward
  // together.
  bool CanBuy() override { return false; }
};

class ProductTest : public EconomyTesting::EconomyTest {
 protected:
  // Watch keeps a reference to coinDifferences. It runs in the constructor body, when all members,
  // including that vector declared last, are already built.
  ProductTest() : coins(MakeCurrency("Coins")), gems(MakeCurrency("Gems")) { Watch(*coins, coinDifferences); }

  std::shared_ptr<CurrencyPrice> Costs(int count) {
    auto price = std::make_shared<CurrencyPrice>();
    price->Currency = coins;
    price->Count = count;
    return price;
  }
  std::shared_ptr<CurrencyReward> Grants(std::shared_ptr<Main::Meta::Economic::Currency> currency,
                                         int count) {
    auto reward = std::make_shared<CurrencyReward>();
    reward->Currency = std::move(currency);
    reward->Count = count;
    return reward;
  }

  std::shared_ptr<Main::Meta::Economic::Currency> coins;
  std::shared_ptr<Main::Meta::Economic::Currency> gems;
  std::vector<int> coinDifferences;
};

TEST_F(ProductTest, TryBuyPaysFirstThenGrants) {
  // Never means that SetPrice is not called, which leaves the product's default price in place; it
  // is not the same as setting null.
  enum class PriceSet { Never, Costs30 };
  const struct {
    const char* name;
    PriceSet price;
    bool coinReward;  // the reward is 40 coins, else 5 gems; none when rewardCount is 0
    int rewardCount;
    int coinsHeld;
    bool bought;
    int coinsAfter;
    int gemsAfter;
    std::vector<int> differences;  // after holding
  } cases[] = {
      {"a price never set is free", PriceSet::Never, false, 5, 0, true, 0, 5, {}},
      {"a price without a reward", PriceSet::Costs30, false, 0, 50, true, 20, 0, {-30}},
      {"unaffordable", PriceSet::Costs30, false, 5, 20, false, 20, 0, {}},
      {"payment before the reward", PriceSet::Costs30, true, 40, 30, true, 40, 0, {-30, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    coins->SetCount(c.coinsHeld);
    gems->SetCount(0);
    // Setting the coin count also reaches the watcher, so the record is emptied here and
    // afterwards holds only what TryBuy did.
    coinDifferences.clear();
    Product product;
    if (c.price == PriceSet::Costs30) product.SetPrice(Costs(30));
    if (c.rewardCount != 0) product.SetReward(Grants(c.coinReward ? coins : gems, c.rewardCount));

    EXPECT_EQ(product.TryBuy(), c.bought);
    EXPECT_EQ(coins->Count(), c.coinsAfter);
    EXPECT_EQ(gems->Count(), c.gemsAfter);
    // In the last case 30 coins drop to 0 and rise to 40. Granting first would also end at 40, but
    // the record would read 40, -30, so only this check proves the order.
    EXPECT_EQ(coinDifferences, c.differences);
  }
}

TEST_F(ProductTest, TheDerivedRuleDecidesAndTheInterfaceSeesTheParts) {
  // More than the price of 10, so the refusal can come only from the overridden rule.
  coins->SetCount(100);
  ClosedProduct closed;
  closed.SetPrice(Costs(10));
  closed.SetReward(Grants(gems, 1));
  EXPECT_FALSE(closed.TryBuy());
  EXPECT_EQ(coins->Count(), 100);
  EXPECT_EQ(gems->Count(), 0);

  const IProduct& asInterface = closed;
  EXPECT_EQ(asInterface.Price(), closed.Price());
  EXPECT_EQ(asInterface.Reward(), closed.Reward());

  closed.SetPrice(nullptr);
  // The qualified call goes past the override to the base rule, which treats a price set to null
  // as an error.
  EXPECT_THROW(closed.Product::CanBuy(), std::invalid_argument);
}

TEST_F(ProductTest, AStoredProductWithoutAPriceStaysFree) {
  Product product;
  Engine::FromJson(
      Engine::ParseJson(
          R"({"_reward": {"$type": "CurrencyReward", "Currency": "Currencies/Gems", "Count": 3}})", "p"),
      product);
  // The JSON has no _price member, and reading it leaves the default Free price untouched.
  EXPECT_NE(dynamic_cast<Main::Meta::Economic::Free*>(product.Price()), nullptr);
  EXPECT_TRUE(product.TryBuy());
  EXPECT_EQ(gems->Count(), 3);
}

TEST_F(ProductTest, AMonoProductReportsAndBuysThroughItsReactions) {
  enum class PriceSet { Costs30, None };
  const struct {
    const char* name;
    PriceSet price;
    int coinsHeld;
    bool canBuy;
    bool bought;  // Buy paid, granted and reacted
    int coinsAfter;
  } cases[] = {
      {"affordable", PriceSet::Costs30, 50, true, true, 20},
      {"unaffordable", PriceSet::Costs30, 10, false, false, 10},
      {"no price", PriceSet::None, 10, true, true, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    coins->SetCount(c.coinsHeld);
    gems->SetCount(0);
    auto& mono = world().CreateObject(c.name).AddComponent<MonoProduct>();
    // Passes null explicitly in the None case. Buy must then take no coins and still grant the 2
    // gems.
    mono.Product.SetPrice(c.price == PriceSet::Costs30 ? Costs(30) : nullptr);
    mono.Product.SetReward(Grants(gems, 2));
    std::vector<std::string> reactions;
    mono.Events.CanBuy.AddListener([&] { reactions.push_back("can"); });
    mono.Events.CannotBuy.AddListener([&] { reactions.push_back("cannot"); });
    mono.Events.Buy.AddListener([&] { reactions.push_back("bought"); });

    // CanBuy is asked only where a price was set; the None case goes straight to Buy.
    if (c.price != PriceSet::None) {
      EXPECT_EQ(mono.CanBuy(), c.canBuy);
      EXPECT_EQ(reactions, std::vector<std::string>{c.canBuy ? "can" : "cannot"});
      // Drops the answer of CanBuy so that the next check sees the events of Buy alone.
      reactions.clear();
    }
    mono.Buy();
    // A refused Buy raises nothing at all, not even CannotBuy, which belongs to the CanBuy call.
    EXPECT_EQ(reactions, c.bought ? std::vector<std::string>{"bought"} : std::vector<std::string>{});
    EXPECT_EQ(coins->Count(), c.coinsAfter);
    EXPECT_EQ(gems->Count(), c.bought ? 2 : 0);
  }
}

}  // namespace
