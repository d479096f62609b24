// The sample views: a quest panel's figures and time left, a quests window with a panel per active
// quest, and the typed upgrade containers' log of the current Damage.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "meta/quests/quest_manager.h"
#include "meta/shop/mono_upgrades.h"
#include "meta/shop/upgrade.h"
#include "meta/tracker/variable_tracker.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "tests/meta/quests/quest_test_support.h"
#include "ui/views/quest_samples.h"
#include "ui/views/usage_upgrade_example.h"

namespace {

using Main::Meta::Quests::QuestManager;
using Main::UI::Quests::QuestPanel;
using namespace std::chrono_literals;

// Checks two sample views against live data: a quest panel fed with entries from `QuestManager`,
// and an example component that logs the Damage of the current upgrade. `MakePanel` wires the
// panel's texts and button by hand, and each test then passes data in and reads the result from
// the widgets or the log. The quests, the coins and the 10 coin payout come from the base fixture.
class SamplesTest : public QuestTesting::QuestTest {
 protected:
  QuestPanel& MakePanel() {
    Engine::GameObject& object = world().CreateObject("Panel");
    auto& panel = object.AddComponent<QuestPanel>();
    panel._remainingTimeText =
        &world().CreateObject("Time", &object.transform()).AddComponent<Engine::Text>();
    panel._currentValueText =
        &world().CreateObject("Value", &object.transform()).AddComponent<Engine::Text>();
    panel._earnRewardButton = &world().CreateObject("Earn", &object.transform());
    return panel;
  }
};

TEST_F(SamplesTest, AQuestPanelShowsItsFiguresAndTimeLeft) {
  EXPECT_EQ(QuestPanel::RemainingText(26h + 4min + 5s), "26:4:5");
  // Both quests count the same "Kills" variable up to 2 and differ in the time limit. They are
  // read back by index in the order given: 0 is "Day", 1 is "Ever".
  QuestManager::GiveQuest(MakeQuest("Day", "Kills", 2, RealSeconds(3600)));
  QuestManager::GiveQuest(MakeQuest("Ever", "Kills", 2));
  QuestPanel& panel = MakePanel();
  panel.UpdateData(&QuestManager::QuestsData()[0]);
  // The 3600 seconds read as exactly one hour because the test does not advance the clock between
  // giving the quest and reading it.
  EXPECT_EQ(panel._remainingTimeText->GetText(), "1:0:0");
  EXPECT_EQ(panel._currentValueText->GetText(), "0");
  EXPECT_FALSE(panel._earnRewardButton->ActiveSelf());
  panel.UpdateData(&QuestManager::QuestsData()[1]);
  EXPECT_EQ(panel._remainingTimeText->GetText(), "infinity");
  Main::Meta::Analytics::VariableTracker::AddValue("Kills", 2);
  panel.UpdateData(&QuestManager::QuestsData()[1]);
  EXPECT_TRUE(panel._earnRewardButton->ActiveSelf());
  // The panel acts on the entry it was last given, "Ever". That quest is paid and removed, and
  // "Day" stays in the list although it counts the same kills.
  panel.CompleteQuest();
  EXPECT_EQ(coins->Count(), 10);
  EXPECT_EQ(QuestManager::QuestsData().size(), 1u);
  // Null means there is no quest to show, and the panel switches its own object off.
  panel.UpdateData(nullptr);
  EXPECT_FALSE(panel.gameObject().ActiveSelf());
}

TEST_F(SamplesTest, UpgradeContainersLogTheCurrentDamage) {
  Engine::GameObject& object = world().CreateObject("Example", nullptr);
  // `Levels` is filled before the example component joins the same object. The first frame then
  // logs the first level's 5, and `UpgradeMono` moves on to the second level's 8.
  world().Construct([&] {
    auto& mono = object.AddComponent<Main::Meta::Shop::MonoUpgrades>();
    for (int damage : {5, 8}) {
      auto level = std::make_shared<Main::Meta::Shop::UpgradeExample>();
      level->Damage = damage;
      mono.Levels.push_back(level);
    }
    object.AddComponent<Main::UI::Shop::UsageUpgradeExample>();
  });
  RunFrames(1);
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Message, "current mono Damage equal: 5"));
  object.GetComponent<Main::UI::Shop::UsageUpgradeExample>()->UpgradeMono();
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Message, "current mono Damage equal: 8"));
}

}  // namespace
