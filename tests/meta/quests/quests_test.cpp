// Quests: how progress is measured on a tracked variable, the lifetimes that drop a quest, and the
// stored list that a restart reads back.

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <utility>
#include <vector>

#include "meta/quests/quest_manager.h"
#include "meta/tracker/variable_tracker.h"
#include "tests/meta/quests/quest_test_support.h"

namespace {

using Main::Meta::Analytics::VariableData;
using Main::Meta::Analytics::VariableTracker;
using Main::Meta::Quests::GetScore;
using Main::Meta::Quests::MaxScore;
using Main::Meta::Quests::QuestData;
using Main::Meta::Quests::QuestManager;
using namespace std::chrono_literals;

class QuestsTest : public QuestTesting::QuestTest {};

// Builds a snapshot with just the three totals the completion kinds are tested on: the highest
// value, the sum of gains and the sum of losses.
VariableData Figures(float max, float added, float reduced) {
  VariableData d;
  // Matches the Float members filled below, since VariableData also has Int counterparts.
  d.Type = Main::Meta::Analytics::TrackingVariableType::Float;
  d.MaxFloatValue = max;
  d.AddFloatValue = added;
  d.ReducedFloatValue = reduced;
  return d;
}

TEST_F(QuestsTest, GainsCountFromTheFiguresWhenTheQuestWasGiven) {
  // Gained before the quest is given, so these 250 must not count towards it.
  VariableTracker::AddValue("Coins", 250);
  QuestManager::GiveQuest(MakeQuest("Earn", "Coins", 100));
  const QuestData& quest = QuestManager::QuestsData().at(0);
  EXPECT_EQ(quest.Value(), 0.0f);
  EXPECT_EQ(quest.Progress(), 0.0f);
  VariableTracker::AddValue("Coins", 60);
  // The same reference shows the new figure: progress is worked out from the tracker when asked,
  // here 310 - 250 = 60.
  EXPECT_EQ(quest.Value(), 60.0f);
  EXPECT_FLOAT_EQ(quest.Progress(), 0.6f);
  EXPECT_FALSE(quest.IsCompleted());
  VariableTracker::AddValue("Coins", 40);
  // 60 + 40 reaches the target of 100 exactly, and that is enough.
  EXPECT_TRUE(quest.IsCompleted());
  // The end is measured from the start of the quest, so it is 100 and not 350.
  EXPECT_EQ(quest.EndValue(), 100.0f);
}

TEST_F(QuestsTest, CompletionKindsMeasureTheirOwnFigure) {
  GetScore spent;
  // False selects the reduced total: 7 - 2 = 5. The growth of the gains, 50 - 5 = 45, is ignored.
  spent.IsPositiveOrNegative = false;
  spent.SetTargetScore(10);
  EXPECT_EQ(spent.Value(Figures(0, 5, 2), Figures(0, 50, 7)), 5.0f) << "the growth of the reduced total";

  MaxScore attached;
  attached.SetTargetScore(20);
  // Attached, the maximum counts from where it stood at the start: 60 - 50 = 10, which is half of
  // 20.
  attached.SetIsAttachedToStartScore(true);
  EXPECT_EQ(attached.StartValue(Figures(50, 0, 0), Figures(60, 0, 0)), 50.0f);
  EXPECT_EQ(attached.Value(Figures(50, 0, 0), Figures(60, 0, 0)), 10.0f);
  EXPECT_FLOAT_EQ(attached.Progress(Figures(50, 0, 0), Figures(60, 0, 0)), 0.5f);
  MaxScore alone;
  alone.SetTargetScore(20);
  EXPECT_EQ(alone.Value(Figures(50, 0, 0), Figures(60, 0, 0)), 60.0f);
  // Unattached, the whole maximum of 60 counts against 20. Progress is not capped at 1.
  EXPECT_FLOAT_EQ(alone.Progress(Figures(50, 0, 0), Figures(60, 0, 0)), 3.0f);
}

TEST_F(QuestsTest, GameTimeCountsWholeSecondsAndDropsTheQuestWhenUp) {
  auto time = GameSeconds(10);
  QuestManager::GiveQuest(MakeQuest("Soon", "Kills", 5, time));
  std::vector<int> timedOut;
  QuestManager::CompletionTimeOut().AddListener(
      [&](const QuestData&, int index) { timedOut.push_back(index); });
  // Eleven steps of 0.9 make 9.9 seconds, of which only the 9 whole ones are booked, at 10,000,000
  // ticks a second.
  for (int i = 0; i < 11; ++i) QuestManager::Tick(0.9f);
  EXPECT_EQ(time->CurrentTicks, 9 * 10'000'000ull);
  EXPECT_EQ(QuestManager::QuestsData().size(), 1u);
  // The twelfth step brings 10.8 seconds: the tenth whole second ends the quest and 0.8 stays as
  // the carried part.
  QuestManager::Tick(0.9f);
  EXPECT_EQ(time->CurrentTicks, 10 * 10'000'000ull);
  // A tolerance is needed because the carried part is a sum of rounded floats.
  EXPECT_NEAR(time->CarriedTime(), 0.8f, 1e-4f);
  EXPECT_TRUE(QuestManager::QuestsData().empty());
  EXPECT_EQ(timedOut, std::vector<int>{0});
}

TEST_F(QuestsTest, RealTimeFollowsTheWallClockAndEndlessQuestsStay) {
  QuestManager::GiveQuest(MakeQuest("Day", "Kills", 5, RealSeconds(86'400)));
  QuestManager::GiveQuest(MakeQuest("Ever", "Kills", 5));
  std::chrono::nanoseconds left{};
  ASSERT_TRUE(QuestManager::QuestsData()[0].TryGetRemainingTime(left));
  EXPECT_EQ(left, 24h);
  EXPECT_FALSE(QuestManager::QuestsData()[1].TryGetRemainingTime(left));
  wallClock().Advance(23h);
  // The frame time is 0, so the hour left can come only from the wall clock.
  QuestManager::Tick(0.0f);
  ASSERT_EQ(QuestManager::QuestsData().size(), 2u);
  ASSERT_TRUE(QuestManager::QuestsData()[0].TryGetRemainingTime(left));
  EXPECT_EQ(left, 1h);
  // Brings the clock to exactly 24 hours; the quest goes at that moment, not one tick later.
  wallClock().Advance(1h);
  QuestManager::Tick(0.0f);
  ASSERT_EQ(QuestManager::QuestsData().size(), 1u) << "up at the end of its day";
  EXPECT_EQ(QuestManager::QuestsData()[0].ScriptableName, "Ever");
  wallClock().Advance(24h * 365);
  // Neither a year on the clock nor a million seconds of frame time ends a quest without a time
  // limit.
  QuestManager::Tick(1e6f);
  EXPECT_EQ(QuestManager::QuestsData().size(), 1u);
}

TEST_F(QuestsTest, EntriesExpiringTogetherAreDroppedWithTheirOwnIndexes) {
  auto shortTime = GameSeconds(1);
  QuestManager::GiveQuest(MakeQuest("A", "Kills", 5));
  QuestManager::GiveQuest(MakeQuest("B", "Kills", 5, shortTime));
  QuestManager::GiveQuest(MakeQuest("C", "Kills", 5));
  // Gives the same quest asset a second time, which makes a second entry of its own at index 3.
  QuestManager::GiveQuest(Engine::Assets::Load<Main::Meta::Quests::Quest>("Quests/B"));
  std::vector<std::pair<std::string, int>> timedOut;
  QuestManager::CompletionTimeOut().AddListener(
      [&](const QuestData& data, int index) { timedOut.emplace_back(data.ScriptableName, index); });
  QuestManager::Tick(1.0f);
  // Both indexes are positions from before the drop. Had the first B been removed before the
  // second was reported, the second would have moved from 3 to 2.
  EXPECT_EQ(timedOut, (std::vector<std::pair<std::string, int>>{{"B", 1}, {"B", 3}}));
  ASSERT_EQ(QuestManager::QuestsData().size(), 2u);
  EXPECT_EQ(QuestManager::QuestsData()[0].ScriptableName, "A");
  EXPECT_EQ(QuestManager::QuestsData()[1].ScriptableName, "C");
  // The stored count follows the drop at once, with no separate save call.
  EXPECT_EQ(prefs().GetInt("Quests.Count"), 2);
}

TEST_F(QuestsTest, StoredEntriesKeepTheirLayoutAndProgressAcrossARestart) {
  // These 3 kills come before the quest and the 4 further down after it, so the progress to be
  // restored is 7 - 3 = 4.
  VariableTracker::AddValue("Kills", 3);
  auto time = GameSeconds(100);
  auto quest = MakeQuest("Hunt", "Kills", 10, time);
  QuestManager::GiveQuest(quest);
  // Only whole seconds are stored: 4.5 becomes 4 seconds of ticks.
  QuestManager::Tick(4.5f);
  VariableTracker::AddValue("Kills", 4);
  EXPECT_EQ(prefs().GetInt("Quests.Count"), 1);
  const Engine::Json stored = Engine::ParseJson(prefs().GetString("Quests.0"), "Quests.0");
  std::vector<std::string> members;
  for (auto it = stored.begin(); it != stored.end(); ++it) members.push_back(it.key());
  EXPECT_EQ(members, (std::vector<std::string>{"ScriptableName", "StartData", "StartTime", "Time"}));
  EXPECT_EQ(stored.at("ScriptableName"), "Hunt");
  EXPECT_EQ(stored.at("Time").get<std::uint64_t>(), 4 * 10'000'000ull);

  RestartWorld();
  UseTracking();
  // A stored entry holds just the quest's name, so the asset must be registered again before
  // LoadQuests can find it.
  Engine::Assets::Add("Quests/Hunt", quest);
  time->CurrentTicks = 0;  // the asset's running state is not what carries over
  QuestManager::LoadQuests();
  ASSERT_EQ(QuestManager::QuestsData().size(), 1u);
  // Needs both the tracked total and the stored StartData to survive; without the latter the 3
  // earlier kills would count too.
  EXPECT_EQ(QuestManager::QuestsData()[0].Value(), 4.0f);
  EXPECT_EQ(time->CurrentTicks, 4 * 10'000'000ull);
}

TEST_F(QuestsTest, GivingNoQuestFailsAndChangesNothing) {
  try {
    QuestManager::GiveQuest(nullptr);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "QuestManager.GiveQuest: quest is null");
  }
  EXPECT_TRUE(QuestManager::QuestsData().empty());
  // The key is absent rather than 0, so the call failed before anything was saved.
  EXPECT_FALSE(prefs().HasKey("Quests.Count"));
}

}  // namespace
