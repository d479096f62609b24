#pragma once
// The balancing simulator's table: one row per level from its plays, with the win rate's Wilson 95 %
// interval, the level's target band from BalanceConfig and the flags of a level out of tune.

#include <string>
#include <vector>

#include "content/balance/balance_config.h"
#include "content/balance/balance_play.h"

namespace Content::Balance {

/// The Wilson score interval of `wins` out of `plays` at 95 % (z = 1.96); {0, 1} when plays is 0.
struct Interval {
  double low = 0.0;
  double high = 1.0;
};
Interval WilsonInterval(int wins, int plays);

/// The win rates a level aims at.
struct Band {
  double min = 0.0;
  double max = 1.0;
};
/// The band of the level at `levelIndex` among `tutorialCount` tutorial and `mainCount` main levels.
Band BandOf(const BalanceConfig& config, int levelIndex, int tutorialCount, int mainCount);

struct LevelRow {
  int levelIndex = 0;
  std::string level;
  int plays = 0;
  int wins = 0;
  double winRate = 0.0;
  Interval interval;
  Band band;
  /// Mean of the enemies left alive over the lost plays (0 when none was lost).
  double enemiesLeftOnLoss = 0.0;
  double roadLength = 0.0;
  double levelSeconds = 0.0;
  double coinsPerPlay = 0.0;
  /// "above the band", "below the band", "easier than Levels/Level2"; empty when in tune.
  std::vector<std::string> flags;
};

/// The rows of `plays`, by level index. A main level is flagged easier when its win rate exceeds
/// the main level just before it (when that one was played too) by more than EasierMargin.
std::vector<LevelRow> BuildTable(const std::vector<PlayResult>& plays, const BalanceConfig& config,
                                 int tutorialCount, int mainCount);

/// The table as text, a header line first; the same rows always give the same text.
std::string FormatTable(const std::vector<LevelRow>& rows);

/// An SVG chart of the win rate per level, each with its interval as a bar and its band as a box.
std::string ChartSvg(const std::vector<LevelRow>& rows);

}  // namespace Content::Balance
