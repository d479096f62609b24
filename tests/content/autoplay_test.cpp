// The shipped levels played headless by the autoplay bot on the real game loop: a good player wins
// every one, a careless one (a straight road) loses every one, and a seed always plays the same game.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/loop_autoplay/game_run.h"
#include "framework/levels/level_manager.h"
#include "framework/levels/levels_config.h"
#include "platform/core/process_state.h"
#include "platform/json/json.h"
#include "platform/prefs/memory_preference_store.h"
#include "tests/support/engine_test.h"

namespace {

using Content::Autoplay::ReportFormat;
using Content::Autoplay::RoadStyle;
using Content::LoopAutoplay::GameRunOptions;
using Content::LoopAutoplay::RunGame;
using Main::Levels::LevelManager;

class AutoplayTest : public Testing::EngineTest {
 protected:
  static int ConfiguredLevels() {
    const auto& config = Main::Levels::LevelsConfig::Instance();
    return config.TutorialCount() + config.MainCount();
  }

  /// A store whose progress stands at level `index`, as a player's who has passed the ones before.
  static std::shared_ptr<Engine::PreferenceStore> StoreAtLevel(int index) {
    auto store = std::make_shared<Engine::MemoryPreferenceStore>();
    store->SetInt(LevelManager::LEVEL_INDEX_KEY, index);
    store->SetInt(LevelManager::REAL_LEVEL_INDEX_KEY, index);
    return store;
  }

  /// Plays a fresh game as a new process would, into jsonl lines; the terms are accepted.
  static std::vector<Engine::Json> Jsonl(GameRunOptions options, int* exitCode = nullptr) {
    Engine::ResetProcessState();
    std::ostringstream out;
    options.format = ReportFormat::Jsonl;
    options.out = &out;
    options.acceptTerms = true;
    const int code = RunGame(options);
    if (exitCode != nullptr) *exitCode = code;
    std::vector<Engine::Json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(Engine::Json::parse(line));
    return lines;
  }

  static std::vector<Engine::Json> LevelEnds(const std::vector<Engine::Json>& lines) {
    std::vector<Engine::Json> ends;
    for (const Engine::Json& line : lines)
      if (line.at("event") == "level_end") ends.push_back(line);
    return ends;
  }
};

TEST_F(AutoplayTest, EveryLevelIsWonByTheBotTheSameWayForASeed) {
  const int levels = ConfiguredLevels();
  GameRunOptions options;
  options.seed = 7;
  options.levels = levels;
  int code = -1;
  const auto first = Jsonl(options, &code);
  const auto second = Jsonl(options);
  EXPECT_EQ(code, Content::LoopAutoplay::kExitAllWon);

  const auto ends = LevelEnds(first);
  ASSERT_EQ(ends.size(), static_cast<std::size_t>(levels));
  for (int i = 0; i < levels; ++i) {
    const Engine::Json& line = ends[static_cast<std::size_t>(i)];
    SCOPED_TRACE(line.dump());
    EXPECT_EQ(line["level_index"], i);
    EXPECT_EQ(line["result"], "win");
    EXPECT_EQ(line["enemies_alive"], 0);
    EXPECT_GT(line["enemies_total"].get<int>(), 0);
    EXPECT_GT(line["road_length"].get<double>(), 5.0);
    EXPECT_GT(line["sim_seconds"].get<double>(), 0.0);
    EXPECT_TRUE(line.contains("wall_ms"));
  }
  const Engine::Json& summary = first.back();
  EXPECT_EQ(summary["event"], "game_end");
  EXPECT_EQ(summary["wins"], levels);
  EXPECT_EQ(summary["fails"], 0);
  const double speed = summary["sim_seconds"].get<double>() / (summary["wall_ms"].get<double>() / 1000.0);
  EXPECT_NEAR(summary["speed"].get<double>(), speed, 0.1 + 0.01 * speed);

  // Everything but the wall time (and the speed read from it) repeats.
  ASSERT_EQ(second.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    Engine::Json a = first[i], b = second[i];
    for (Engine::Json* line : {&a, &b}) {
      line->erase("wall_ms");
      line->erase("speed");
    }
    EXPECT_EQ(a, b) << "line " << i;
  }
}

TEST_F(AutoplayTest, AStraightRoadLosesEveryLevel) {
  for (int index = 0; index < ConfiguredLevels(); ++index) {
    SCOPED_TRACE(index);
    GameRunOptions options;
    options.seed = 7;
    options.preferences = StoreAtLevel(index);
    options.style.road = RoadStyle::Straight;
    int code = -1;
    const auto ends = LevelEnds(Jsonl(options, &code));
    EXPECT_EQ(code, Content::LoopAutoplay::kExitNotAllWon);
    ASSERT_EQ(ends.size(), 1u);
    SCOPED_TRACE(ends[0].dump());
    EXPECT_EQ(ends[0].at("level_index"), index);
    EXPECT_EQ(ends[0].at("result"), "fail");
    EXPECT_FALSE(ends[0].contains("timeout"));
    EXPECT_GT(ends[0].at("enemies_alive").get<int>(), 0);
  }
}

}  // namespace
