// The shipped levels played headless by the autoplay bot: a good player wins every one, a careless
// one (a straight road) loses every one, and a seed always plays the same game.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "content/autoplay/autoplay_runner.h"
#include "framework/levels/levels_config.h"
#include "platform/json/json.h"
#include "tests/support/engine_test.h"

namespace {

using Content::Autoplay::AutoplayOptions;
using Content::Autoplay::LevelReport;
using Content::Autoplay::PlayLevels;
using Content::Autoplay::ReportFormat;
using Content::Autoplay::RoadStyle;
using Content::Autoplay::RunAutoplay;

class AutoplayTest : public Testing::EngineTest {
 protected:
  static int ConfiguredLevels() {
    const auto& config = Main::Levels::LevelsConfig::Instance();
    return config.TutorialCount() + config.MainCount();
  }

  /// Runs the autoplay into jsonl lines.
  static std::vector<Engine::Json> Jsonl(AutoplayOptions options, int* exitCode = nullptr) {
    std::ostringstream out;
    options.format = ReportFormat::Jsonl;
    options.out = &out;
    const int code = RunAutoplay(options);
    if (exitCode != nullptr) *exitCode = code;
    std::vector<Engine::Json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(Engine::Json::parse(line));
    return lines;
  }
};

TEST_F(AutoplayTest, EveryLevelIsWonByTheBotTheSameWayForASeed) {
  AutoplayOptions options;
  options.seed = 7;
  int code = -1;
  const auto first = Jsonl(options, &code);
  const auto second = Jsonl(options);
  const int levels = ConfiguredLevels();
  ASSERT_EQ(first.size(), static_cast<std::size_t>(levels) + 1);
  EXPECT_EQ(code, 0);
  for (int i = 0; i < levels; ++i) {
    const Engine::Json& line = first[static_cast<std::size_t>(i)];
    SCOPED_TRACE(line.dump());
    EXPECT_EQ(line["event"], "level_end");
    EXPECT_EQ(line["level_index"], i);
    EXPECT_EQ(line["result"], "win");
    EXPECT_EQ(line["enemies_alive"], 0);
    EXPECT_GT(line["enemies_total"].get<int>(), 0);
    EXPECT_GT(line["road_length"].get<double>(), 5.0);
    EXPECT_GT(line["sim_seconds"].get<double>(), 0.0);
    EXPECT_TRUE(line.contains("wall_ms"));
  }
  const Engine::Json& summary = first.back();
  EXPECT_EQ(summary["event"], "autoplay_end");
  EXPECT_EQ(summary["wins"], levels);
  EXPECT_EQ(summary["fails"], 0);

  // Everything but the wall time repeats.
  ASSERT_EQ(second.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    Engine::Json a = first[i], b = second[i];
    a.erase("wall_ms");
    b.erase("wall_ms");
    EXPECT_EQ(a, b) << "line " << i;
  }
}

TEST_F(AutoplayTest, AStraightRoadLosesEveryLevel) {
  AutoplayOptions options;
  options.seed = 7;
  options.style.road = RoadStyle::Straight;
  const std::vector<LevelReport> reports = PlayLevels(options);
  ASSERT_EQ(reports.size(), static_cast<std::size_t>(ConfiguredLevels()));
  for (const LevelReport& report : reports) {
    SCOPED_TRACE(Content::Autoplay::FormatReport(report, ReportFormat::Text));
    EXPECT_FALSE(report.won);
    EXPECT_FALSE(report.timedOut);
    EXPECT_GT(report.enemiesAlive, 0);
  }
}

}  // namespace
