/*
 * Checks what each kind of reward does when taken: adding to a currency, raising an event, or
 * passing the call on to the rewards in a chest. Most rewards are read from JSON and find their
 * currencies and events by asset name, so those assets are registered first. Effects are observed
 * from outside, through a currency watcher, a bus handler and event listeners. Rewards with a
 * missing part must throw std::invalid_argument with an exact text.
 */
#include <gtest/gtest.h>

#include "framework/events/event_manager.h"
#include "framework/events/game_event.h"
#include "meta/economy/reward.h"
#include "tests/meta/economy/economy_test_support.h"

namespace {

using Main::Meta::Economic::ChestReward;
using Main::Meta::Economic::CurrencyReward;
using Main::Meta::Economic::CustomEventReward;
using Main::Meta::Economic::IntEventReward;
using Main::Meta::Economic::IReward;
using Main::Meta::Economic::VoidEventReward;
using Tessel::GameEvents::IntEvent;
using Tessel::GameEvents::VoidEvent;

template <class T>
class Heard final : public Tessel::GameEvents::IGameEventListener<T> {
 public:
  // Keeps every item in order, so a test can check both the value and how often the event was
  // raised.
  void OnEventInvoked(T item) override { items.push_back(item); }
  std::vector<T> items;
};

class RewardTest : public EconomyTesting::EconomyTest {
 protected:
  // The "$type" member selects the concrete reward class, and nested rewards in a chest are read
  // the same way.
  std::shared_ptr<IReward> Read(const char* json) {
    std::shared_ptr<IReward> reward;
    Engine::FromJson(Engine::ParseJson(json, "reward"), reward);
    return reward;
  }
};

TEST_F(RewardTest, CurrencyRewardsAddThroughTheCount) {
  auto coins = MakeCurrency("Coins", 5);
  std::vector<int> differences;
  Watch(*coins, differences);
  const struct {
    const char* name;
    const char* json;
    // Running total, not reset between cases: 5 + 10 = 15, then 15 + 10 + 10 = 35, and the empty
    // chest leaves 35. Reordering or inserting rows changes the later numbers.
    int coins;
    std::vector<int> differences;
  } cases[] = {
      {"one", R"({"$type": "CurrencyReward", "Currency": "Currencies/Coins", "Count": 10})", 15, {10}},
      {"a chest of two",
       R"({"$type": "ChestReward", "Rewards": [
           {"$type": "CurrencyReward", "Currency": "Currencies/Coins", "Count": 10},
           {"$type": "CurrencyReward", "Currency": "Currencies/Coins", "Count": 10}]})",
       35,
       {10, 10}},
      {"an empty chest", R"({"$type": "ChestReward", "Rewards": []})", 35, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The differences, unlike the count, start afresh in each case.
    differences.clear();
    Read(c.json)->TakeReward();
    EXPECT_EQ(coins->Count(), c.coins);
    // A chest of two tens gives two changes of 10, not one of 20, because each reward inside adds
    // on its own.
    EXPECT_EQ(differences, c.differences);
  }
}

TEST_F(RewardTest, EventRewardsRaiseTheirEvents) {
  int busRaised = 0;
  auto token =
      Tessel::EventBus::EventManager::Add("GiftOpened", Engine::Delegate<void()>([&] { ++busRaised; }));
  // The 7 lives in the event asset. The IntEventReward below names only the event, so the number
  // heard must come from here.
  Engine::Assets::Add(
      "Events/Bonus",
      Engine::Assets::FromJson(Engine::ParseJson(R"({"$type": "IntEvent", "_value": 7})", "e"), "e"));
  Engine::Assets::Add("Events/Opened", std::make_shared<VoidEvent>());
  Heard<int> bonus;
  Heard<Tessel::Void> opened;
  // The listener is registered on the asset loaded by name, the same name the reward uses to find
  // its event.
  Engine::Assets::Load<IntEvent>("Events/Bonus")->RegisterListener(&bonus);
  Engine::Assets::Load<VoidEvent>("Events/Opened")->RegisterListener(&opened);

  Read(R"({"$type": "ChestReward", "Rewards": [
      {"$type": "CustomEventReward", "_eventName": "GiftOpened"},
      {"$type": "IntEventReward", "_event": "Events/Bonus"},
      {"$type": "VoidEventReward", "_event": "Events/Opened"}]})")
      ->TakeReward();
  EXPECT_EQ(busRaised, 1);
  EXPECT_EQ(bonus.items, std::vector<int>{7});
  // A Void item carries no value, so only the number of calls is compared.
  EXPECT_EQ(opened.items.size(), 1u);

  // The listeners are locals registered by address, so they are taken off before they go out of
  // scope.
  Engine::Assets::Load<IntEvent>("Events/Bonus")->UnregisterListener(&bonus);
  Engine::Assets::Load<VoidEvent>("Events/Opened")->UnregisterListener(&opened);
  token.Invoke();
}

TEST_F(RewardTest, UnsetPartsAreReportedByName) {
  auto chest = std::make_shared<ChestReward>();
  // The empty chest at index 0 is a valid reward that does nothing, so the error must name index
  // 1, the null slot.
  chest->Rewards = {std::make_shared<ChestReward>(), nullptr};
  const struct {
    const char* name;
    std::shared_ptr<IReward> reward;
    const char* message;
  } cases[] = {
      {"currency", std::make_shared<CurrencyReward>(), "CurrencyReward.TakeReward: no currency is set"},
      {"int event", std::make_shared<IntEventReward>(), "IntEventReward.TakeReward: no event is set"},
      {"void event", std::make_shared<VoidEventReward>(), "VoidEventReward.TakeReward: no event is set"},
      {"chest slot", chest, "ChestReward.TakeReward: a reward is not set (got index 1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.reward->TakeReward();
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
