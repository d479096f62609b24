// RunGame on the real loop: the consent gate with its exit code, and three levels played as a player
// would across a restart on the same preference file, closed and reopened as a new process would.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/loop_autoplay/game_run.h"
#include "content/scenes/game_scenes.h"
#include "framework/events/event_manager.h"
#include "framework/levels/levels_config.h"
#include "meta/daily/meta_game_config.h"
#include "meta/quests/quests_config.h"
#include "platform/core/process_state.h"
#include "platform/json/json.h"
#include "platform/prefs/preference_files.h"
#include "tests/support/engine_test.h"

namespace {

using Content::Autoplay::ReportFormat;
using Content::LoopAutoplay::GameRunOptions;
using Content::LoopAutoplay::RunGame;

// Plays whole games through RunGame on a preference file in a temporary directory and checks the
// events reported, the exit code and what the file holds afterwards. The fixture installs a list
// of one level and switches the quests off, then opens the store; a test that needs other settings
// installs them before it calls Play. Play runs the game on the fixture's store and turns the
// jsonl report into lines and event names. Because the store outlives a run, a second Play goes on
// from the progress of the first.
class GameLoopAutoplayTest : public Testing::EngineTest {
 protected:
  // The directory is emptied before the store is opened, so a file left behind under the same name
  // cannot bring old progress into the test.
  GameLoopAutoplayTest() {
    UseOneLevel();
    UseQuests(false);
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    store = Engine::OpenPreferenceFile(File());
  }
  // The fixture lets go of the store before it deletes the directory, so the file is not removed
  // while the fixture still holds it open.
  ~GameLoopAutoplayTest() override {
    store.reset();
    std::filesystem::remove_all(_dir);
  }

  std::filesystem::path File() const { return _dir / "prefs.db"; }

  /// Every level is the first tutorial level, which the bot wins: the test follows the loop, not the
  /// tuning of the level list.
  static void UseOneLevel() {
    auto levels = std::make_shared<Main::Levels::LevelsConfig>();
    levels->Main.emplace_back(std::string("Levels/Tutorial1"));
    Main::Levels::LevelsConfig::OverrideInstance(levels);
  }

  /// The shipped meta switches, with the quests on or off (most tests follow the loop without them).
  static void UseQuests(bool on) {
    // The config is filled from JSON, as its members would be from an asset, and then replaces the
    // shared instance.
    auto config = std::make_shared<Main::Meta::MetaGameConfig>();
    Engine::FromJson(Engine::Json{{"EnableMetaGame", true},
                                  {"_enableStickyFactor", true},
                                  {"_enableQuests", on},
                                  {"_enableSkinsShop", true}},
                     *config);
    Main::Meta::MetaGameConfig::OverrideInstance(config);
  }

  // The code starts at -1, so a Run that was never filled in does not pass for one with a real
  // exit code.
  struct Run {
    int code = -1;
    std::string text;
    std::vector<Engine::Json> lines;  // jsonl runs only
    std::vector<std::string> events;  // "event" of each line, popups as "popup_opened:<name>"
  };

  // The defaults give a bot of the default style, 180 seconds for a level and no frame hook.
  // Without consent given here, the run depends on what the store remembers.
  Run Play(int levels, bool acceptTerms, ReportFormat format = ReportFormat::Jsonl,
           float maxLevelSeconds = 180.0f, Content::Autoplay::BotStyle style = {},
           std::function<bool(Engine::World&)> afterFrame = {}) {
    std::ostringstream out;
    GameRunOptions options;
    options.levels = levels;
    options.acceptTerms = acceptTerms;
    options.format = format;
    options.out = &out;
    options.preferences = store;
    options.maxLevelSeconds = maxLevelSeconds;
    options.style = style;
    options.afterFrame = std::move(afterFrame);
    Run run;
    run.code = RunGame(options);
    run.text = out.str();
    // Text output is not JSON and would make the parser throw, so such a run returns with lines
    // and events empty.
    if (format != ReportFormat::Jsonl) return run;
    std::istringstream lines(run.text);
    for (std::string line; std::getline(lines, line);) {
      run.lines.push_back(Engine::Json::parse(line));
      const Engine::Json& j = run.lines.back();
      std::string event = j.at("event");
      // The popup's name is joined to the event, so a test can compare the order of popups and
      // other events as one list of strings.
      if (event == "popup_opened") event += ":" + j.at("name").get<std::string>();
      run.events.push_back(event);
    }
    return run;
  }

  // The process id in the name keeps test processes that run at the same time out of each other's
  // files.
  const std::filesystem::path _dir =
      std::filesystem::temp_directory_path() / ("quillon-game-loop-" + std::to_string(::getpid()));
  std::shared_ptr<Engine::PreferenceStore> store;
};

// Both formats run on the same store. The second still meets the popup because the first must
// leave no consent behind, which the checks at the end of each pass confirm.
TEST_F(GameLoopAutoplayTest, WithoutConsentTheRunStopsAtTheConsentPopupWithExitCode3) {
  const struct {
    ReportFormat format;
    const char* expected;  // in the output
  } cases[] = {
      {ReportFormat::Text, "the terms have not been accepted"},
      {ReportFormat::Jsonl, "\"event\":\"consent_required\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Engine::EnumName(c.format));
    const Run run = Play(3, false, c.format);
    EXPECT_EQ(run.code, Content::LoopAutoplay::kExitConsentRequired);
    EXPECT_NE(run.text.find(c.expected), std::string::npos) << run.text;
    EXPECT_NE(run.text.find("--accept-terms"), std::string::npos) << "the line says how to go on";
    EXPECT_EQ(run.text.find("StartGamePopup"), std::string::npos) << "the game scene never loaded";
    if (c.format == ReportFormat::Jsonl) {
      EXPECT_EQ(run.events, (std::vector<std::string>{"popup_opened:LicensePopup", "consent_required"}));
    }
    EXPECT_FALSE(store->HasKey("LicenseAccept"));
    EXPECT_FALSE(store->HasKey("PlaysCount"));
  }
}

/// The coins of the shipped daily series' first day.
constexpr int kFirstDayCoins = 20;

// The first run ends with 20 + 10 + 15 = 45 coins: the daily reward and two wins. The second run
// starts from the file alone and must carry on with those coins and at the third level.
TEST_F(GameLoopAutoplayTest, ThreeLevelsAcrossARestartEarnCoinsAndResumeTheProgress) {
  const Run first = Play(2, true);
  ASSERT_EQ(first.code, Content::LoopAutoplay::kExitAllWon) << first.text;
  // What one won level adds to the report. The start popup belongs to it because the game returns
  // there after the win, even after the last level asked for.
  const std::vector<std::string> level = {"level_start", "level_end", "popup_opened:WinPopup",
                                          "popup_opened:StartGamePopup"};
  // The first start collects the first day's reward; 10 + 15 coins after two wins buy nothing.
  std::vector<std::string> expected = {"popup_opened:LicensePopup", "popup_opened:StartGamePopup",
                                       "popup_opened:StickyFactorPopup", "daily_collected"};
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), level.begin(), level.end());
  expected.push_back("game_end");
  EXPECT_EQ(first.events, expected);
  EXPECT_EQ(store->GetInt("LicenseAccept", 0), 1) << "the Accept click stored the consent";

  // As a new process would: fresh process state, the store closed and the same file opened again;
  // the consent is remembered, today's reward is taken, and the 45 coins buy the first upgrade.
  store.reset();
  Engine::ResetProcessState();
  store = Engine::OpenPreferenceFile(File());
  // The level list and the meta switches are process state, so they are installed again after the
  // reset and before the second run.
  UseOneLevel();
  UseQuests(false);
  // The terms are not accepted on the command side this time, so the run can get past the gate
  // only with the consent stored in the file.
  const Run second = Play(1, false);
  ASSERT_EQ(second.code, Content::LoopAutoplay::kExitAllWon) << second.text;
  expected = {"popup_opened:StartGamePopup", "popup_opened:ShopPopup", "purchase"};
  expected.insert(expected.end(), level.begin(), level.end());
  expected.push_back("game_end");
  EXPECT_EQ(second.events, expected);

  // The coins through both runs: the daily reward adds, a purchase takes its price, a win adds its
  // level's coins.
  int coins = 0;
  // Counts the wins so far in both runs, which is also the index expected for the next level.
  int wins = 0;
  for (const Run* run : {&first, &second})
    for (const Engine::Json& j : run->lines) {
      const std::string event = j.at("event");
      SCOPED_TRACE(j.dump());
      if (event == "daily_collected") {
        EXPECT_EQ(j.at("day"), 1);
        EXPECT_EQ(j.at("coins").get<int>(), coins + kFirstDayCoins);
        // The running balance takes the reported figure after it has been checked, so the next
        // event is measured against it.
        coins = j.at("coins");
      } else if (event == "purchase") {
        EXPECT_EQ(j.at("item"), "TowerDamage");
        EXPECT_EQ(j.at("currency"), "Coins");
        EXPECT_EQ(j.at("balance").get<int>(), coins - j.at("price").get<int>());
        coins = j.at("balance");
      } else if (event == "level_end") {
        EXPECT_EQ(j.at("level_index"), wins) << "the stored progress goes on after the restart";
        EXPECT_EQ(j.at("result"), "win");
        EXPECT_EQ(j.at("level"), "Levels/Tutorial1");
        EXPECT_EQ(j.at("enemies_alive"), 0);
        // The index passed is the count before this win: 0 for the first level, worth 10 coins,
        // and 1 for the second, worth 15. Counting the win earlier would ask for the next level's
        // coins.
        EXPECT_EQ(j.at("coins").get<int>(), coins + Content::Scenes::LevelWinCoins(wins))
            << "the win's coins";
        coins = j.at("coins");
        ++wins;
      }
    }
  EXPECT_EQ(wins, 3);
  EXPECT_EQ(second.lines.back().at("coins"), coins);
  EXPECT_EQ(store->GetInt("shop.TowerDamage.Upgrades", 0), 1);
  EXPECT_EQ(store->GetInt("Currency.Coins", 0), coins);
  EXPECT_EQ(store->GetInt("WinsCount", 0), 3);
  // Two starts and three wins make 5.
  EXPECT_EQ(store->GetInt("PlaysCount", 0), 5) << "a play starts at each boot and after each win";
}

// With a goal of two and three levels to play, the quest is full after the second win. The test
// follows its lines from receipt to reward.
TEST_F(GameLoopAutoplayTest, ADailyQuestOnPassedLevelsIsFinishedByPlayAndCollectedForCoins) {
  UseQuests(true);
  auto quests = std::make_shared<Main::Meta::Quests::QuestsConfig>();
  // Each list holds a single quest, so the draw has no choice and the expected lines do not depend
  // on chance.
  quests->DailyQuests = {
      {Engine::AssetRef<Main::Meta::Quests::Quest>(std::string("Quests/PassTwoLevels"))}, 86'400, 1};
  quests->WeeklyQuests = {
      {Engine::AssetRef<Main::Meta::Quests::Quest>(std::string("Quests/DrawTenRoads"))}, 604'800, 1};
  Main::Meta::Quests::QuestsConfig::OverrideInstance(quests);
  const Run run = Play(3, true);
  ASSERT_EQ(run.code, Content::LoopAutoplay::kExitAllWon) << run.text;

  std::vector<std::string> quest;  // the quest lines of PassTwoLevels, with their figures
  int coins = 0;
  for (const Engine::Json& j : run.lines) {
    const std::string event = j.at("event");
    // The prefix is tested first because at() throws on a missing member, and lines of other
    // events need not have a "quest".
    if (event.rfind("quest_", 0) == 0 && j.at("quest") == "PassTwoLevels") {
      // A line without progress is written as -1, so "quest_received -1/2" also says that
      // receiving a quest reports no progress.
      quest.push_back(event + " " + std::to_string(j.value("progress", -1)) + "/" +
                      std::to_string(j.at("goal").get<int>()));
      if (event == "quest_collected") {
        EXPECT_EQ(j.at("reward"), 30);
        EXPECT_EQ(j.at("currency"), "Coins");
        EXPECT_EQ(j.at("coins").get<int>(), coins + 30) << "the reward is in the balance";
      }
    }
    // Updated after the checks above, so that at quest_collected the variable still holds the
    // balance before the reward.
    if (j.contains("coins")) coins = j.at("coins");
  }
  EXPECT_EQ(quest, (std::vector<std::string>{"quest_received -1/2", "quest_progress 1/2",
                                             "quest_progress 2/2", "quest_collected 2/2"}));
  EXPECT_EQ(std::count(run.events.begin(), run.events.end(), "popup_opened:QuestsPopup"), 2)
      << "opened to draw the first quests, then to collect the finished one";
  EXPECT_EQ(store->GetInt("Currency.Coins", 0), run.lines.back().at("coins").get<int>());
  // One quest is left, and it is found at index 0, so the collected daily quest no longer takes up
  // a place in the store.
  EXPECT_EQ(store->GetInt("Quests.Count", 0), 1) << "the weekly quest stays";
  EXPECT_NE(store->GetString("Quests.0").find("\"ScriptableName\":\"DrawTenRoads\""), std::string::npos);
}

// The level's result exists but its popup has not been shown, so the report has to be closed from
// the win alone.
TEST_F(GameLoopAutoplayTest, ARunStoppedBetweenAWinAndItsPopupReportsTheLevelWithItsCoins) {
  // As a window closed after --frames N does: the frame hook ends the run half a second after the
  // win, before the win popup opens.
  int framesAfterWin = -1;
  EventDisposal disposal;
  EventManager::Add(GameStatesEM::OnWin, Engine::Delegate<void()>([&] { framesAfterWin = 0; }))
      .AddTo(disposal);
  // The hook returns true until the win. After it, the count goes from 1 to 29 with true, and the
  // 30th call returns false and stops the run.
  const Run run = Play(1, true, ReportFormat::Jsonl, 180.0f, {},
                       [&](Engine::World&) { return framesAfterWin < 0 || ++framesAfterWin < 30; });
  // The listener refers to a local variable, so it is removed once the run is over and cannot be
  // called after the test has returned.
  disposal.Dispose();
  EXPECT_EQ(run.code, Content::LoopAutoplay::kExitStopped) << run.text;
  // Guards the lines below: with fewer than two events, size() - 2 would wrap to a huge index.
  ASSERT_GE(run.events.size(), 2u) << run.text;
  EXPECT_EQ(run.events[run.events.size() - 2], "level_end");
  EXPECT_EQ(run.events.back(), "game_end");
  // 20 for the first day and 10 for the first level, 30 in all, though the win popup never opened.
  const int coins = kFirstDayCoins + Content::Scenes::LevelWinCoins(0);
  EXPECT_EQ(run.lines[run.lines.size() - 2].at("coins").get<int>(), coins);
  EXPECT_EQ(run.lines.back().at("coins").get<int>(), coins);
}

TEST_F(GameLoopAutoplayTest, ALevelWithoutAResultInTimeIsATimedOutFailThatEndsTheRun) {
  // Half a second is too short for a result. Three levels are asked for, but the expected list
  // holds a single level_start, so the timeout ends the run and not just the level.
  const Run run = Play(3, true, ReportFormat::Jsonl, 0.5f);
  EXPECT_EQ(run.code, Content::LoopAutoplay::kExitNotAllWon);
  EXPECT_EQ(run.events, (std::vector<std::string>{"popup_opened:LicensePopup", "popup_opened:StartGamePopup",
                                                  "popup_opened:StickyFactorPopup", "daily_collected",
                                                  "level_start", "level_end", "game_end"}));
  // Index 5 is the level_end, the sixth event of the list compared above. A run with fewer lines
  // makes at() throw instead of reading past the end.
  const Engine::Json& end = run.lines.at(5);
  EXPECT_EQ(end.at("result"), "fail");
  EXPECT_EQ(end.at("timeout"), true);
  EXPECT_EQ(end.at("coins"), kFirstDayCoins) << "the daily reward alone";
  EXPECT_EQ(run.lines.back().at("fails"), 1);
}

TEST_F(GameLoopAutoplayTest, ALostLevelIsRestartedFromTheLosePopupAndEarnsNothing) {
  // The time limit is the default, written out because the style comes after it. The straight road
  // is what makes the bot lose.
  const Run run = Play(2, true, ReportFormat::Jsonl, 180.0f, {Content::Autoplay::RoadStyle::Straight, false});
  EXPECT_EQ(run.code, Content::LoopAutoplay::kExitNotAllWon);
  const std::vector<std::string> level = {"level_start", "level_end", "popup_opened:LosePopup",
                                          "popup_opened:StartGamePopup"};
  std::vector<std::string> expected = {"popup_opened:LicensePopup", "popup_opened:StartGamePopup",
                                       "popup_opened:StickyFactorPopup", "daily_collected"};
  // A lost level counts towards the two asked for, so the run plays two attempts and not two
  // levels.
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), level.begin(), level.end());
  expected.push_back("game_end");
  EXPECT_EQ(run.events, expected);
  for (const Engine::Json& j : run.lines) {
    if (j.at("event") == "level_start") {
      EXPECT_EQ(j.at("level_index"), 0) << "the same level again";
    }
    // The checks below read members of a level_end, so the other events are passed over.
    if (j.at("event") != "level_end") continue;
    EXPECT_EQ(j.at("result"), "fail");
    EXPECT_FALSE(j.contains("timeout"));
    EXPECT_EQ(j.at("coins"), kFirstDayCoins) << "a lost level adds nothing to the daily reward";
  }
  EXPECT_EQ(store->GetInt("ATTEMPT_COUNT_0", 0), 3) << "two attempts played, the third begun";
  EXPECT_FALSE(store->HasKey("WinsCount"));
}

}  // namespace
