/*
 * Checks what prices answer when asked and what they take when paid. Prices read from JSON run
 * against one shared currency and one stored win count, both set afresh for each case. Composite
 * prices are built from spies that write to a common log, which makes the order of calls and the
 * early stop visible. Prices with a missing part must throw std::invalid_argument with an exact
 * text.
 */
#include <gtest/gtest.h>

#include "meta/economy/price.h"
#include "saving/save_system.h"
#include "tests/meta/economy/economy_test_support.h"

namespace {

using Main::Meta::Economic::CurrencyPrice;
using Main::Meta::Economic::IPrice;
using Main::Meta::Economic::MultiplePrice;
using Main::Saving::SaveSystem;

/// A price that answers as told and writes its calls into a shared log.
class SpyPrice final : public IPrice {
 public:
  bool canBuy = true;
  std::string name;
  // Borrowed, and used by both calls without a null check, so it must be set before the spy is
  // asked or paid; Spy() does this.
  std::vector<std::string>* calls = nullptr;
  bool IsCanBuy() const override {
    // A question mark records a test and an exclamation mark a payment, so one log shows both
    // kinds in order.
    calls->push_back(name + "?");
    return canBuy;
  }
  void Buy() override { calls->push_back(name + "!"); }

  QUILLON_SERIALIZABLE_NO_FIELDS(SpyPrice, IPrice)
};

class PriceTest : public EconomyTesting::EconomyTest {
 protected:
  // The "$type" member selects the concrete price class, which is why the result is held through
  // the interface.
  std::shared_ptr<IPrice> Read(const char* json) {
    std::shared_ptr<IPrice> price;
    Engine::FromJson(Engine::ParseJson(json, "price"), price);
    return price;
  }
  std::shared_ptr<SpyPrice> Spy(std::string name, bool canBuy) {
    auto spy = std::make_shared<SpyPrice>();
    spy->name = std::move(name);
    spy->canBuy = canBuy;
    // The log is a fixture member, so it outlives the spies made inside a test body.
    spy->calls = &calls;
    return spy;
  }
  std::vector<std::string> calls;
};

TEST_F(PriceTest, EveryKindTestsAndPays) {
  auto coins = MakeCurrency("Coins");
  const struct {
    const char* name;
    const char* json;
    int coins;
    // With no _requiresVictories given, 3 wins are refused and 4 accepted. A requirement of 0
    // still refuses 0 wins, and one of -2 accepts 1.
    int wins;
    bool canBuy;
    int coinsAfterBuy;  // Buy() runs in every case: it never checks
  } cases[] = {
      {"free", R"({"$type": "Free"})", 10, 0, true, 10},
      {"currency, enough", R"({"$type": "CurrencyPrice", "Currency": "Currencies/Coins", "Count": 30})", 50,
       0, true, 20},
      {"currency, exactly", R"({"$type": "CurrencyPrice", "Currency": "Currencies/Coins", "Count": 30})", 30,
       0, true, 0},
      {"currency, short", R"({"$type": "CurrencyPrice", "Currency": "Currencies/Coins", "Count": 30})", 20, 0,
       false, 0},
      {"wins, one short", R"({"$type": "GameProgressionPrice"})", 10, 3, false, 10},
      {"wins, reached", R"({"$type": "GameProgressionPrice"})", 10, 4, true, 10},
      {"wins, at least one", R"({"$type": "GameProgressionPrice", "_requiresVictories": 0})", 10, 0, false,
       10},
      {"wins, at least one reached", R"({"$type": "GameProgressionPrice", "_requiresVictories": -2})", 10, 1,
       true, 10},
      // Each element is tested alone against the whole count; paying both clamps at 0.
      {"several on one currency", R"({"$type": "MultiplePrice", "_prices": [
           {"$type": "CurrencyPrice", "Currency": "Currencies/Coins", "Count": 60},
           {"$type": "CurrencyPrice", "Currency": "Currencies/Coins", "Count": 50}]})",
       100, 0, true, 0},
      {"several, one short", R"({"$type": "MultiplePrice", "_prices": [{"$type": "Free"},
           {"$type": "CurrencyPrice", "Currency": "Currencies/Coins", "Count": 200}]})",
       100, 0, false, 0},
      {"several, none", R"({"$type": "MultiplePrice", "_prices": []})", 100, 0, true, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    coins->SetCount(c.coins);
    SaveSystem::Save<int>("WinsCount", c.wins);
    auto price = Read(c.json);
    EXPECT_EQ(price->IsCanBuy(), c.canBuy);
    price->Buy();
    // Paying 30 out of 20 leaves 0, not -10. Paying 60 and then 50 out of 100 goes to 40 and then
    // to 0.
    EXPECT_EQ(coins->Count(), c.coinsAfterBuy);
    EXPECT_EQ(SaveSystem::Load<int>("WinsCount", -1), c.wins);  // wins are never consumed
  }
}

TEST_F(PriceTest, SeveralPricesStopTestingAtTheFirstNoAndPayInOrder) {
  MultiplePrice price;
  price.SetPrices({Spy("a", true), Spy("b", false), Spy("c", true)});
  EXPECT_FALSE(price.IsCanBuy());
  // The refusal of b settles the answer, so c is not asked.
  EXPECT_EQ(calls, (std::vector<std::string>{"a?", "b?"}));
  // Emptied so that the next expectation holds payments only.
  calls.clear();
  // Pays b as well, although it has just refused: payment does not ask again.
  price.Buy();
  EXPECT_EQ(calls, (std::vector<std::string>{"a!", "b!", "c!"}));
}

TEST_F(PriceTest, UnsetPartsAreReportedByName) {
  MultiplePrice several;
  // The first slot agrees, so the test moves on to the empty one at index 1, the index the message
  // must give.
  several.SetPrices({Spy("a", true), nullptr});
  const struct {
    const char* name;
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {"currency price test", [] { CurrencyPrice{}.IsCanBuy(); },
       "CurrencyPrice.IsCanBuy: no currency is set"},
      {"currency price payment", [] { CurrencyPrice{}.Buy(); }, "CurrencyPrice.Buy: no currency is set"},
      {"several, an empty slot", [&] { several.IsCanBuy(); },
       "MultiplePrice.IsCanBuy: a price is not set (got index 1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      // Reached only when the call returns normally; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
