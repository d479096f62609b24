// RunGame on the real loop: the consent gate with its exit code, and three levels played as a player
// would across a restart on the same preference file, closed and reopened as a new process would.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/loop_autoplay/game_run.h"
#include "content/scenes/game_scenes.h"
#include "framework/levels/levels_config.h"
#include "platform/core/process_state.h"
#include "platform/json/json.h"
#include "platform/prefs/preference_files.h"
#include "tests/support/engine_test.h"

namespace {

using Content::Autoplay::ReportFormat;
using Content::LoopAutoplay::GameRunOptions;
using Content::LoopAutoplay::RunGame;

class GameLoopAutoplayTest : public Testing::EngineTest {
 protected:
  GameLoopAutoplayTest() {
    UseOneLevel();
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    store = Engine::OpenPreferenceFile(File());
  }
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

  struct Run {
    int code = -1;
    std::string text;
    std::vector<Engine::Json> lines;  // jsonl runs only
    std::vector<std::string> events;  // "event" of each line, popups as "popup_opened:<name>"
  };

  Run Play(int levels, bool acceptTerms, ReportFormat format = ReportFormat::Jsonl, float maxLevelSeconds = 180.0f,
           Content::Autoplay::BotStyle style = {}) {
    std::ostringstream out;
    GameRunOptions options;
    options.levels = levels;
    options.acceptTerms = acceptTerms;
    options.format = format;
    options.out = &out;
    options.preferences = store;
    options.maxLevelSeconds = maxLevelSeconds;
    options.style = style;
    Run run;
    run.code = RunGame(options);
    run.text = out.str();
    if (format != ReportFormat::Jsonl) return run;
    std::istringstream lines(run.text);
    for (std::string line; std::getline(lines, line);) {
      run.lines.push_back(Engine::Json::parse(line));
      const Engine::Json& j = run.lines.back();
      std::string event = j.at("event");
      if (event == "popup_opened") event += ":" + j.at("name").get<std::string>();
      run.events.push_back(event);
    }
    return run;
  }

  const std::filesystem::path _dir = std::filesystem::temp_directory_path() /
                                     ("quillon-game-loop-" + std::to_string(::getpid()));
  std::shared_ptr<Engine::PreferenceStore> store;
};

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

TEST_F(GameLoopAutoplayTest, ThreeLevelsAcrossARestartEarnCoinsAndResumeTheProgress) {
  const Run first = Play(2, true);
  ASSERT_EQ(first.code, Content::LoopAutoplay::kExitAllWon) << first.text;
  const std::vector<std::string> level = {"level_start", "level_end", "popup_opened:WinPopup",
                                          "popup_opened:StartGamePopup"};
  std::vector<std::string> expected = {"popup_opened:LicensePopup", "popup_opened:StartGamePopup"};
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), level.begin(), level.end());
  expected.push_back("game_end");
  EXPECT_EQ(first.events, expected);
  EXPECT_EQ(store->GetInt("LicenseAccept", 0), 1) << "the Accept click stored the consent";

  // As a new process would: fresh process state, the store closed and the same file opened again;
  // the consent is remembered.
  store.reset();
  Engine::ResetProcessState();
  store = Engine::OpenPreferenceFile(File());
  UseOneLevel();
  const Run second = Play(1, false);
  ASSERT_EQ(second.code, Content::LoopAutoplay::kExitAllWon) << second.text;
  expected = {"popup_opened:StartGamePopup"};
  expected.insert(expected.end(), level.begin(), level.end());
  expected.push_back("game_end");
  EXPECT_EQ(second.events, expected);

  std::vector<Engine::Json> ends;
  for (const Run* run : {&first, &second})
    for (const Engine::Json& j : run->lines)
      if (j.at("event") == "level_end") ends.push_back(j);
  ASSERT_EQ(ends.size(), 3u);
  int coins = 0;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ends[i].at("level_index"), i) << "the stored progress goes on after the restart";
    EXPECT_EQ(ends[i].at("result"), "win");
    EXPECT_EQ(ends[i].at("level"), "Levels/Tutorial1");
    EXPECT_EQ(ends[i].at("enemies_alive"), 0);
    EXPECT_EQ(ends[i].at("coins").get<int>(), coins + Content::Scenes::LevelWinCoins(i)) << "the win's coins";
    coins = ends[i].at("coins");
  }
  EXPECT_EQ(second.lines.back().at("coins"), coins);
  EXPECT_EQ(store->GetInt("Currency.Coins", 0), coins);
  EXPECT_EQ(store->GetInt("WinsCount", 0), 3);
  EXPECT_EQ(store->GetInt("PlaysCount", 0), 5) << "a play starts at each boot and after each win";
}

TEST_F(GameLoopAutoplayTest, ALevelWithoutAResultInTimeIsATimedOutFailThatEndsTheRun) {
  const Run run = Play(3, true, ReportFormat::Jsonl, 0.5f);
  EXPECT_EQ(run.code, Content::LoopAutoplay::kExitNotAllWon);
  EXPECT_EQ(run.events, (std::vector<std::string>{"popup_opened:LicensePopup", "popup_opened:StartGamePopup",
                                                  "level_start", "level_end", "game_end"}));
  const Engine::Json& end = run.lines.at(3);
  EXPECT_EQ(end.at("result"), "fail");
  EXPECT_EQ(end.at("timeout"), true);
  EXPECT_EQ(end.at("coins"), 0);
  EXPECT_EQ(run.lines.back().at("fails"), 1);
}

TEST_F(GameLoopAutoplayTest, ALostLevelIsRestartedFromTheLosePopupAndEarnsNothing) {
  const Run run = Play(2, true, ReportFormat::Jsonl, 180.0f, {Content::Autoplay::RoadStyle::Straight, false});
  EXPECT_EQ(run.code, Content::LoopAutoplay::kExitNotAllWon);
  const std::vector<std::string> level = {"level_start", "level_end", "popup_opened:LosePopup",
                                          "popup_opened:StartGamePopup"};
  std::vector<std::string> expected = {"popup_opened:LicensePopup", "popup_opened:StartGamePopup"};
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), level.begin(), level.end());
  expected.push_back("game_end");
  EXPECT_EQ(run.events, expected);
  for (const Engine::Json& j : run.lines) {
    if (j.at("event") == "level_start") {
      EXPECT_EQ(j.at("level_index"), 0) << "the same level again";
    }
    if (j.at("event") != "level_end") continue;
    EXPECT_EQ(j.at("result"), "fail");
    EXPECT_FALSE(j.contains("timeout"));
    EXPECT_EQ(j.at("coins"), 0);
  }
  EXPECT_EQ(store->GetInt("ATTEMPT_COUNT_0", 0), 3) << "two attempts played, the third begun";
  EXPECT_FALSE(store->HasKey("WinsCount"));
}

}  // namespace
