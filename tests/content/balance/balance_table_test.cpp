// The simulator's table: the Wilson interval against known values, the target bands and the flags
// of a level out of tune.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/balance/balance_table.h"

namespace {

using Content::Balance::BalanceConfig;
using Content::Balance::PlayResult;

TEST(BalanceTableTest, WilsonIntervalMatchesKnownValues) {
  const struct {
    const char* name;
    int wins, plays;
    double low, high;
  } cases[] = {
      {"none won", 0, 10, 0.0, 0.2775},    {"all won", 10, 10, 0.7225, 1.0},
      {"half won", 5, 10, 0.2366, 0.7634}, {"many plays", 850, 1000, 0.8265, 0.8708},
      {"no plays", 0, 0, 0.0, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto interval = Content::Balance::WilsonInterval(c.wins, c.plays);
    EXPECT_NEAR(interval.low, c.low, 1e-4);
    EXPECT_NEAR(interval.high, c.high, 1e-4);
  }
}

TEST(BalanceTableTest, MainBandMovesFromFirstToLastLevel) {
  BalanceConfig config;
  const auto tutorial = Content::Balance::BandOf(config, 1, 2, 5);
  EXPECT_FLOAT_EQ(tutorial.min, config.TutorialMin);
  const auto first = Content::Balance::BandOf(config, 2, 2, 5);
  const auto middle = Content::Balance::BandOf(config, 4, 2, 5);
  const auto last = Content::Balance::BandOf(config, 6, 2, 5);
  EXPECT_FLOAT_EQ(first.min, config.MainFirstMin);
  EXPECT_FLOAT_EQ(last.max, config.MainLastMax);
  EXPECT_NEAR(middle.min, (config.MainFirstMin + config.MainLastMin) / 2.0, 1e-6);
}

/// `plays` plays of the level at `index`, the first `wins` of them won.
void AddPlays(std::vector<PlayResult>& out, int index, int plays, int wins) {
  for (int i = 0; i < plays; ++i) {
    PlayResult play;
    play.levelIndex = index;
    play.level = "Levels/L" + std::to_string(index);
    play.play = i;
    play.won = i < wins;
    play.enemiesTotal = 8;
    play.enemiesLeft = play.won ? 0 : 2 + i % 2;
    play.roadLength = 20.0;
    play.levelSeconds = 10.0;
    play.coins = play.won ? 10 : 0;
    out.push_back(play);
  }
}

TEST(BalanceTableTest, FlagsLevelsOutOfTheirBandAndEasierThanTheOneBefore) {
  BalanceConfig config;  // tutorial 95-100 %; main 75-95 % falling to 40-65 % over three levels
  std::vector<PlayResult> plays;
  AddPlays(plays, 0, 100, 90);  // tutorial below its band
  AddPlays(plays, 1, 100, 85);  // first main level, in its band
  AddPlays(plays, 2, 100, 60);  // middle level (57.5-80 %), in its band
  AddPlays(plays, 3, 100, 70);  // last level (40-65 %): above its band and easier than the one before
  const auto rows = Content::Balance::BuildTable(plays, config, 1, 3);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].flags, (std::vector<std::string>{"below the band"}));
  EXPECT_TRUE(rows[1].flags.empty());
  EXPECT_TRUE(rows[2].flags.empty());
  EXPECT_EQ(rows[3].flags, (std::vector<std::string>{"above the band", "easier than Levels/L2"}));
  EXPECT_DOUBLE_EQ(rows[3].enemiesLeftOnLoss, 2.5);
  EXPECT_DOUBLE_EQ(rows[3].coinsPerPlay, 7.0);
  // The first main level is not compared with the last tutorial level.
  EXPECT_EQ(rows[1].flags.size(), 0u);
}

TEST(BalanceTableTest, ChartEscapesLevelNamesFromOtherMachines) {
  std::vector<PlayResult> plays;
  AddPlays(plays, 0, 2, 1);
  plays[0].level = plays[1].level = "Levels/<script>&";
  const std::string svg =
      Content::Balance::ChartSvg(Content::Balance::BuildTable(plays, BalanceConfig{}, 1, 1));
  EXPECT_EQ(svg.find("<script>"), std::string::npos);
  EXPECT_NE(svg.find("&lt;script&gt;&amp;"), std::string::npos);
}

}  // namespace
