#pragma once
// Quest assets made in code for the quest tests, registered under "Quests/<name>", on a tracker that
// is switched on.

#include <memory>
#include <string>

#include "meta/economy/currency.h"
#include "meta/economy/reward.h"
#include "meta/quests/quest.h"
#include "meta/tracker/analytics_config.h"
#include "platform/json/json.h"
#include "platform/resources/assets.h"
#include "tests/support/engine_test.h"

namespace QuestTesting {

class QuestTest : public Testing::EngineTest {
 protected:
  QuestTest() { UseTracking(); }
  ~QuestTest() override { Main::Meta::Analytics::AnalyticsConfig::OverrideInstance(nullptr); }

  /// The tracker on, and the QuestCoins currency (again after a restart).
  void UseTracking() {
    auto json =
        Engine::Json{{"$type", "AnalyticsConfig"}, {"_enableVariableTracking", true}, {"_isAutoSave", true}};
    Main::Meta::Analytics::AnalyticsConfig::OverrideInstance(
        std::dynamic_pointer_cast<Main::Meta::Analytics::AnalyticsConfig>(
            Engine::Assets::FromJson(json, "test")));
    if (!coins) coins = std::make_shared<Main::Meta::Economic::Currency>();
    Engine::Assets::Add("Currencies/QuestCoins", coins);
  }

  /// A quest "Quests/<name>" on `key` (GetScore of `target` gained), paying `reward` QuestCoins, with
  /// `lifeTime` (Infinity when null).
  std::shared_ptr<Main::Meta::Quests::Quest> MakeQuest(
      const std::string& name, const std::string& key, float target,
      std::shared_ptr<Main::Meta::Quests::ILifeTime> lifeTime = nullptr, int reward = 10) {
    auto quest = std::make_shared<Main::Meta::Quests::Quest>();
    quest->HeaderName = name;
    auto type = std::make_shared<Main::Meta::Quests::GetScore>();
    type->SetTargetScore(target);
    quest->CompletionType = type;
    quest->AttachedVariable.Key = key;
    auto pay = std::make_shared<Main::Meta::Economic::CurrencyReward>();
    pay->Currency = Engine::AssetRef<Main::Meta::Economic::Currency>(coins);
    pay->Count = reward;
    quest->Reward = pay;
    if (lifeTime) quest->LifeTime = std::move(lifeTime);
    Engine::Assets::Add("Quests/" + name, quest);
    return quest;
  }
  static std::shared_ptr<Main::Meta::Quests::InGameTime> GameSeconds(std::uint32_t seconds) {
    auto time = std::make_shared<Main::Meta::Quests::InGameTime>();
    time->Seconds = seconds;
    return time;
  }
  static std::shared_ptr<Main::Meta::Quests::RealTime> RealSeconds(std::uint32_t seconds) {
    auto time = std::make_shared<Main::Meta::Quests::RealTime>();
    time->Seconds = seconds;
    return time;
  }

  std::shared_ptr<Main::Meta::Economic::Currency> coins;
};

}  // namespace QuestTesting
