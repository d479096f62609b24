/*
 * Checks how three kinds of currency limit an assigned count, store it and report the change, then
 * what survives a relaunch and how the game's config finds its coins. The table drives each kind
 * through a pointer to the common base type, so the limits of the derived kinds must hold there
 * too. Stored counts live in the prefs under a key made from the currency's name, so distinct case
 * names keep the cases apart.
 */
#include <gtest/gtest.h>

#include <climits>

#include "meta/economy/currency_config.h"
#include "saving/save_system.h"
#include "tests/meta/economy/economy_test_support.h"

namespace {

using Main::Meta::Economic::Currency;
using Main::Meta::Economic::CurrencyConfig;
using Main::Meta::Economic::LimitedCurrency;
using Main::Meta::Economic::RuntimeCurrency;

class CurrencyTest : public EconomyTesting::EconomyTest {};

TEST_F(CurrencyTest, AssignmentsClampStoreAndReportTheirDifference) {
  enum class Kind { Stored, Limited, Runtime };
  enum class Op { Assign, Add };
  const struct {
    const char* name;
    Kind kind;
    int start;
    int max;
    std::optional<int> held;  // assigned before watching
    Op op;
    // The new count for Assign, the amount to add for Add.
    int value;
    int count;
    // The change that really took place, after clamping. With 8 held and a cap of 10, adding 5
    // reports 2; adding 10 to INT_MAX - 1 stops at INT_MAX and reports 1.
    int different;
  } cases[] = {
      {"above the start count", Kind::Stored, 50, 0, std::nullopt, Op::Assign, 70, 70, 20},
      {"below zero", Kind::Stored, 0, 0, 30, Op::Assign, -5, 0, -30},
      {"the same value again", Kind::Stored, 0, 0, 30, Op::Assign, 30, 30, 0},
      {"a payment beyond the count", Kind::Stored, 0, 0, 30, Op::Add, -50, 0, -30},
      {"a gain beyond the int range", Kind::Stored, 0, 0, INT_MAX - 1, Op::Add, 10, INT_MAX, 1},
      {"limited: a reward past the cap", Kind::Limited, 0, 10, 8, Op::Add, 5, 10, 2},
      {"limited: cap 0", Kind::Limited, 0, 0, std::nullopt, Op::Assign, 7, 0, 0},
      {"limited: cap below 0", Kind::Limited, 4, -3, std::nullopt, Op::Assign, 7, 0, -4},
      {"limited: below zero", Kind::Limited, 0, 10, 5, Op::Assign, -1, 0, -5},
      {"runtime: negative kept", Kind::Runtime, 3, 0, std::nullopt, Op::Assign, -4, -4, -7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<Currency> currency;
    switch (c.kind) {
      case Kind::Stored:
        currency = MakeCurrency(c.name, c.start);
        break;
      case Kind::Runtime:
        currency = MakeCurrency<RuntimeCurrency>(c.name, c.start);
        break;
      case Kind::Limited: {
        auto limited = MakeCurrency<LimitedCurrency>(c.name, c.start);
        limited->MaxCount = c.max;
        currency = limited;
        break;
      }
    }
    // The start count is read back unclamped: the case with a cap of -3 still starts at 4. Only
    // the assignment brings it to 0, hence its difference of -4.
    EXPECT_EQ(currency->Count(), c.start);
    // Done before watching starts, so this change is not among the recorded differences.
    if (c.held) currency->SetCount(*c.held);
    std::vector<int> differences;
    Watch(*currency, differences);
    if (c.op == Op::Assign)
      currency->SetCount(c.value);
    else
      currency->AddTo(c.value);

    EXPECT_EQ(currency->Count(), c.count);
    // Exactly one report per assignment, even when the count stays the same and the difference is
    // 0.
    EXPECT_EQ(differences, std::vector<int>{c.different});
    EXPECT_EQ(currency->PrefsKey(), std::string("Currency.") + c.name);
    // A runtime currency leaves no key behind. For the others the default of -1 reveals a missing
    // key, since their counts never go below 0.
    if (c.kind == Kind::Runtime)
      EXPECT_FALSE(prefs().HasKey(currency->PrefsKey()));
    else
      EXPECT_EQ(prefs().GetInt(currency->PrefsKey(), -1), c.count);
  }
}

TEST_F(CurrencyTest, StoredCountsOutliveARelaunchRuntimeOnesStartOver) {
  // Both get -4 before the relaunch. Gems clamp and store 0, which must come back as 0 and not as
  // the start count of 5; Tokens lose their -4 and begin at 3 again.
  const struct {
    const char* path;
    const char* json;
    int afterRelaunch;
  } cases[] = {
      {"Currencies/Gems", R"({"$type": "Currency", "StartCount": 5})", 0},
      {"Currencies/Tokens", R"({"$type": "RuntimeCurrency", "StartCount": 3})", 3},
  };
  // Each launch builds the assets afresh from their data.
  auto load = [](const auto& c) {
    auto currency = std::dynamic_pointer_cast<Currency>(
        Engine::Assets::FromJson(Engine::ParseJson(c.json, c.path), c.path));
    // Adding the asset under its path lets the Load call at the end find it, and the second launch
    // put a new object there.
    Engine::Assets::Add(c.path, currency);
    return currency;
  };
  for (const auto& c : cases) load(c)->SetCount(-4);
  RestartWorld();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(load(c)->Count(), c.afterRelaunch);
  }
  // The key uses only the last part of the path.
  EXPECT_EQ(Engine::Assets::Load<Currency>("Currencies/Gems")->PrefsKey(), "Currency.Gems");
}

TEST_F(CurrencyTest, TheGameUsesCoinsStoredUnderTheirName) {
  auto& config = CurrencyConfig::Instance();
  auto coins = config.Find("Coins");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(config.UsedInGame.front().Get(), coins);
  EXPECT_EQ(coins->PrefsKey(), "Currency.Coins");
  EXPECT_EQ(config.Find("Nothing"), nullptr);

  coins->AddTo(15);
  // What is stored is the whole count, start included, not the 15 added. It is read through the
  // save system to show that both use the same key.
  EXPECT_EQ(Main::Saving::SaveSystem::Load<int>("Currency.Coins", -1), coins->StartCount + 15);
}

}  // namespace
