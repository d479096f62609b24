// The quests popup: sections that renew on their timers with a draw from their pools, the header's
// time left, the rows' progress bars, and a finished quest collected once from its row.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "meta/economy/currency.h"
#include "meta/economy/reward.h"
#include "meta/quests/quest_manager.h"
#include "meta/quests/quests_config.h"
#include "meta/tracker/analytics_config.h"
#include "meta/tracker/variable_tracker.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/ui/popup_fixture.h"
#include "ui/popups/quests_popup.h"
#include "ui/views/quest_presentor.h"
#include "ui/views/quest_progress_bar.h"
#include "ui/views/quests_section.h"

namespace {

using Main::Meta::Quests::Quest;
using Main::Meta::Quests::QuestData;
using Main::Meta::Quests::QuestManager;
using Main::Meta::Quests::QuestsConfig;
using Main::Meta::Quests::QuestsKindInfo;
using Main::UI::Popups::QuestsPopup;
using Main::UI::Quests::QuestPresentor;
using Main::UI::Quests::QuestProgressBar;
using Main::UI::Quests::QuestsSection;
using Main::UI::Quests::QuestsSectionHeader;
using namespace std::chrono_literals;

// Feeds quest pools to the quests popup through an overridden `QuestsConfig`, moves the wall clock
// and the "Kills" variable, and checks what the sections draw, show and pay. Quests are made with
// `MakeQuest`, grouped with `Pool` and installed with `UsePools`, which has to happen before
// `OpenQuests` because the sections draw on opening. Drawn quests land in the static list of
// `QuestManager`, which `Names` reads, while `ShownRows` looks at the rows of one section. Payouts
// are seen on the shared `coins` object.
class QuestsViewsTest : public Testing::PopupTest {
 protected:
  QuestsViewsTest() {
    auto json =
        Engine::Json{{"$type", "AnalyticsConfig"}, {"_enableVariableTracking", true}, {"_isAutoSave", true}};
    // The cast yields null if the JSON did not produce an `AnalyticsConfig`, and the override
    // would then receive the same null that the destructor passes.
    Main::Meta::Analytics::AnalyticsConfig::OverrideInstance(
        std::dynamic_pointer_cast<Main::Meta::Analytics::AnalyticsConfig>(
            Engine::Assets::FromJson(json, "test")));
    Engine::Assets::Add("Currencies/QuestCoins", coins);
    DailyRewardCollected();
  }
  // The overrides are set through static calls and are not tied to the lifetime of this fixture,
  // so both are replaced with null after each test, whether or not it called `UsePools`.
  ~QuestsViewsTest() override {
    QuestsConfig::OverrideInstance(nullptr);
    Main::Meta::Analytics::AnalyticsConfig::OverrideInstance(nullptr);
  }

  /// "Quests/<name>": `target` gained on "Kills", paying 25 QuestCoins, without a time limit.
  Engine::AssetRef<Quest> MakeQuest(const std::string& name, float target = 3) {
    auto quest = std::make_shared<Quest>();
    quest->HeaderName = name;
    auto type = std::make_shared<Main::Meta::Quests::GetScore>();
    type->SetTargetScore(target);
    quest->CompletionType = type;
    quest->AttachedVariable.Key = "Kills";
    auto pay = std::make_shared<Main::Meta::Economic::CurrencyReward>();
    // The reward refers to the fixture's own `coins`, so a collected quest shows up directly in
    // `coins->Count()`.
    pay->Currency = Engine::AssetRef<Main::Meta::Economic::Currency>(coins);
    pay->Count = 25;
    quest->Reward = pay;
    Engine::Assets::Add("Quests/" + name, quest);
    return Engine::AssetRef<Quest>(quest);
  }
  // `period` is in seconds: 86'400 is one day and 7 * 86'400 one week. `count` is how many quests
  // one draw asks for and may exceed the size of the pool.
  static QuestsKindInfo Pool(std::vector<Engine::AssetRef<Quest>> quests, std::uint32_t period,
                             std::uint32_t count) {
    QuestsKindInfo info;
    info.Quests = std::move(quests);
    info.RefusedTimeSeconds = period;
    info.AddedQuestCount = count;
    return info;
  }
  void UsePools(QuestsKindInfo daily, QuestsKindInfo weekly) {
    auto config = std::make_shared<QuestsConfig>();
    config->DailyQuests = std::move(daily);
    config->WeeklyQuests = std::move(weekly);
    QuestsConfig::OverrideInstance(config);
  }
  QuestsPopup& OpenQuests() {
    screen.OpenPopup<QuestsPopup>(nullptr, nullptr, true);
    RunFrames(2);
    Settle();
    QuestsPopup* popup = Only<QuestsPopup>();
    // GoogleTest's `ASSERT_*` macros can only be used in functions returning void. This one
    // returns a reference, so a missing popup is reported by throwing.
    if (popup == nullptr) throw std::runtime_error("no quests popup");
    return *popup;
  }
  static std::set<std::string> Names() {
    // A set folds repeated names together, so a size equal to the number of quests drawn also
    // proves that none was drawn twice.
    std::set<std::string> names;
    for (const QuestData& entry : QuestManager::QuestsData()) names.insert(entry.ScriptableName);
    return names;
  }
  // Counts the rows that are visible, skipping null entries and rows that exist but are switched
  // off.
  static int ShownRows(const QuestsSection& section) {
    int shown = 0;
    for (const auto& row : section._questPresentors) shown += row && row->gameObject().ActiveSelf() ? 1 : 0;
    return shown;
  }

  // Member initialisers run before the constructor body, so the game screen already exists when
  // `DailyRewardCollected` is called there.
  GameScreen& screen = MakeGameScreen();
  std::shared_ptr<Main::Meta::Economic::Currency> coins = std::make_shared<Main::Meta::Economic::Currency>();
};

// Follows one timeline from the first draw. At 23 h neither period is over. At 24 h and 1 s the
// daily one is, but the weekly 168 h are not. At 192 h and 1 s both have run out, the daily one
// counted from its renewal at 24 h and 1 s.
TEST_F(QuestsViewsTest, SectionsDrawOnFirstOpeningAndRenewOnTheirOwnTimers) {
  UsePools(Pool({MakeQuest("D1"), MakeQuest("D2"), MakeQuest("D3")}, 86'400, 2),
           Pool({MakeQuest("W1"), MakeQuest("W2")}, 7 * 86'400, 1));
  QuestsPopup& popup = OpenQuests();
  const std::set<std::string> first = Names();
  ASSERT_EQ(first.size(), 3u) << "two daily quests and one weekly, none twice";
  EXPECT_EQ(ShownRows(*popup._dailySecton), 2);
  EXPECT_EQ(ShownRows(*popup._weeklySecton), 1);
  EXPECT_EQ(prefs().HasKey(std::string(QuestsPopup::PREFS_KEY_DAILY)), true);
  // The daily section draws two, so the third name is the weekly quest. It is recognised by its
  // first letter, since `ScriptableName` starts with the bare name, as in "W1", and not with the
  // "Quests/" path.
  const auto weekly =
      *std::find_if(first.begin(), first.end(), [](const std::string& n) { return n[0] == 'W'; });

  wallClock().Advance(23h);
  popup._dailySecton->UpdateData();
  EXPECT_EQ(Names(), first) << "within the day nothing is drawn";

  wallClock().Advance(1h + 1s);
  popup._dailySecton->UpdateData();
  // A new draw of two from a pool of three has to repeat at least one of the earlier two names.
  // The test therefore checks how many quests there are and not that the daily ones differ.
  const std::set<std::string> second = Names();
  EXPECT_EQ(second.size(), 3u);
  EXPECT_EQ(second.count(weekly), 1u) << "the weekly section keeps its quest";
  EXPECT_EQ(ShownRows(*popup._dailySecton), 2);

  wallClock().Advance(24h * 7);
  // This time the test makes no `UpdateData` call of its own: the popup is closed and opened
  // again. The old `popup` reference is not used past this point.
  screen.CloseCurrentFast();
  RunFrames(1);
  OpenQuests();
  EXPECT_EQ(Names().size(), 3u) << "both sections renewed, each from its own pool";
}

// Both cases ask for three quests. A pool of two hands out both and logs the warning. A pool of
// exactly three also hands out everything but stays silent, which fixes the boundary at "smaller
// than", not "equal to".
TEST_F(QuestsViewsTest, APoolSmallerThanTheDrawIsGivenWholeWithAWarning) {
  const struct {
    int pool;
    bool warned;
  } cases[] = {{2, true}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pool);
    std::vector<Engine::AssetRef<Quest>> quests;
    for (int i = 0; i < c.pool; ++i)
      quests.push_back(MakeQuest("P" + std::to_string(c.pool) + std::to_string(i)));
    // Clearing per case keeps the warning of the two-quest pool from being found when the
    // three-quest pool is checked.
    log().Clear();
    Engine::GameObject& object = world().CreateObject("Section " + std::to_string(c.pool));
    auto& section = object.AddComponent<QuestsSection>();
    section.Init("Section." + std::to_string(c.pool), Pool(quests, 86'400, 3));
    // The quest list is shared and nothing empties it between the cases, so only entries belonging
    // to this section's own pool are counted. The pool size in the quest names ("P20", "P30")
    // keeps the two pools apart.
    int given = 0;
    for (const QuestData& entry : QuestManager::QuestsData())
      given += section.Info().Contains(entry.Scriptable()) ? 1 : 0;
    EXPECT_EQ(given, c.pool);
    EXPECT_EQ(
        log().Contains(Engine::LogLevel::Warning, "массив квестов меньше чем количество добавляемых квестов"),
        c.warned);
  }
}

TEST_F(QuestsViewsTest, HeaderAndProgressBarRead) {
  auto& header = world().CreateObject("Header").AddComponent<QuestsSectionHeader>();
  // Hours are a running total that does not roll over into days, minutes have no leading zero, and
  // the 30 seconds are dropped.
  EXPECT_EQ(header.Format(26h + 4min + 30s), "26:4");
  EXPECT_EQ(header.Format(5h + 7min), "5:7");

  Engine::GameObject& object = world().CreateObject("Bar");
  auto& bar = object.AddComponent<QuestProgressBar>();
  bar._progressText = &world().CreateObject("Text", &object.transform()).AddComponent<Engine::Text>();
  bar._filling = &world().CreateObject("Fill", &object.transform()).AddComponent<Engine::Image>();
  Engine::GameObject& done = world().CreateObject("Done", &object.transform());
  bar._completed = &done;
  // 3 of 5 fills 3 / 5 = 0.6 of the bar and leaves the completed mark off.
  bar.UpdateView(3, 5);
  EXPECT_EQ(bar._progressText->GetText(), "3/5");
  EXPECT_FLOAT_EQ(bar._filling->FillAmount(), 0.6f);
  EXPECT_FALSE(done.ActiveSelf());
  // On reaching the target the figures give way to "Collect!", so "5/5" is never the text here.
  bar.UpdateView(5, 5);
  EXPECT_EQ(bar._progressText->GetText(), "Collect!");
  EXPECT_FLOAT_EQ(bar._filling->FillAmount(), 1.0f);
  EXPECT_TRUE(done.ActiveSelf());
}

TEST_F(QuestsViewsTest, AFinishedQuestIsCollectedOnceFromItsRow) {
  // The weekly pool is empty and asks for nothing, so "Hunt" is the only quest in the list and the
  // size checks below can be exact.
  UsePools(Pool({MakeQuest("Hunt", 3)}, 86'400, 1), Pool({}, 7 * 86'400, 0));
  QuestsPopup& popup = OpenQuests();
  // The reference is kept across the collection. That works because a collected quest's row is
  // switched off and not destroyed, as the checks at the end rely on.
  QuestPresentor& row = *popup._dailySecton->_questPresentors.at(0);
  ASSERT_TRUE(row.gameObject().ActiveSelf());
  // 2 of the 3 needed kills: the tap reaches the row but must neither pay nor remove the quest.
  Main::Meta::Analytics::VariableTracker::AddValue("Kills", 2);
  Tap(row.gameObject());
  EXPECT_EQ(coins->Count(), 0) << "an unfinished quest pays nothing";
  EXPECT_EQ(QuestManager::QuestsData().size(), 1u);

  Main::Meta::Analytics::VariableTracker::AddValue("Kills", 1);
  QuestManager::Tick(0.0f);  // the rows follow every change
  EXPECT_EQ(row._progressBar->_progressText->GetText(), "Collect!");
  Tap(row.gameObject());
  EXPECT_EQ(coins->Count(), 25);
  EXPECT_TRUE(QuestManager::QuestsData().empty());
  EXPECT_FALSE(row.gameObject().ActiveSelf());
  // The row is hidden by now, so its handler is called directly instead of through a tap. Even
  // then a row whose quest is gone must not pay again.
  row.EarnRewardButton();
  EXPECT_EQ(coins->Count(), 25) << "paid once";
  EXPECT_FALSE(popup.IsClosed());
}

}  // namespace
