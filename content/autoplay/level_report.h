#pragma once
// LevelReport: what one level played by the bot came to, and its line in the headless report.
//
// Text:
//   level 0  win   enemies 6 killed 6  road 28.40  sim 17.53 s  wall 310.2 ms  Levels/Tutorial1
// JSON lines, one object per line:
//   {"event": "level_end", "level_index": 0, "level": "Levels/Tutorial1", "result": "win",
//    "enemies_total": 6, "enemies_alive": 0, "enemies_killed": 6, "road_length": 28.4,
//    "grenade_thrown": true, "sim_seconds": 17.533, "wall_ms": 310.2}
// ("result" is "win" or "fail"; a level that reached no result in time is a "fail" with
// "timeout": true.) Everything but "wall_ms" depends only on the seed, the levels and the
// configuration.

#include <string>

#include "platform/core/enum_names.h"

namespace Content::Autoplay {

QUILLON_ENUM(ReportFormat, Text, Jsonl);

/// What one autoplayed level came to.
struct LevelReport {
  int levelIndex = 0;
  std::string level;
  bool won = false;
  bool timedOut = false;
  int enemiesTotal = 0;
  int enemiesAlive = 0;
  float roadLength = 0.0f;
  bool grenadeThrown = false;
  /// Game seconds from the level's start to its result.
  double simSeconds = 0.0;
  /// Wall-clock milliseconds over the same frames.
  double wallMs = 0.0;
};

/// `value` rounded to `decimals` decimal places, as the reports print numbers.
double RoundedTo(double value, int decimals);

/// One report line without its line end.
std::string FormatReport(const LevelReport& report, ReportFormat format);

}  // namespace Content::Autoplay
