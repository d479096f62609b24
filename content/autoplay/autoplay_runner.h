#pragma once
// RunAutoplay: plays the game's levels headless with the AutoplayBot and reports each one.
//
// It builds a small game-like scene in a world of its own (seeded with `seed`, with an in-memory
// preference store, so the player's progress is never touched): a LevelManager with one
// SimpleLevelGenerator, and the pointer dispatcher. Then, for each level in turn: LevelManager::Restart
// builds the level the progress selects (the first from LevelIndex 0), GameStatesEM::StartGame is
// raised on the bus one frame later, as closing the start popup does, and frames of 1/60 s run with
// the bot until MainEnumEvent::Win or Fail (the first one counts) or until `maxLevelSeconds` pass;
// LevelManager::UnlockNextLevel then moves on, whatever the result. Level switches happen inside a
// frame, as the game loop's do, so that a replaced level is gone before the next one's first frame.
//
// One report line per level. Text:
//   level 0  win   enemies 6 killed 6  road 28.40  sim 17.53 s  wall 310.2 ms  Levels/Tutorial1
// JSON lines, one object per line:
//   {"event": "level_end", "level_index": 0, "level": "Levels/Tutorial1", "result": "win",
//    "enemies_total": 6, "enemies_alive": 0, "enemies_killed": 6, "road_length": 28.4,
//    "grenade_thrown": true, "sim_seconds": 17.533, "wall_ms": 310.2}
// ("result" is "win" or "fail"; a level that reached no result in time is a "fail" with
// "timeout": true.) A last line sums up: {"event": "autoplay_end", "levels": 10, "wins": 10,
// "fails": 0, "sim_seconds": ..., "wall_ms": ...}; in text "10 levels: 10 won, 0 lost ...".
// Everything but "wall_ms" depends only on the seed, the levels and the configuration.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "content/autoplay/autoplay_bot.h"
#include "platform/core/enum_names.h"

namespace Content::Autoplay {

QUILLON_ENUM(ReportFormat, Text, Jsonl);

struct AutoplayOptions {
  /// Levels to play; 0 or less: every configured level once (the tutorial, then the main list).
  int levels = 0;
  /// Seed of the world's random numbers (spawn points, random tower cells) and of the bot.
  std::uint64_t seed = 1;
  ReportFormat format = ReportFormat::Text;
  /// Where the report goes; null: standard output.
  std::ostream* out = nullptr;
  /// Simulated seconds after the start after which a level counts as failed.
  float maxLevelSeconds = 180.0f;
  /// How the bot plays (a good player by default).
  BotStyle style{};
};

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
  double simSeconds = 0.0;
  double wallMs = 0.0;
};

/// Plays the levels and writes the report (see the top of this file). Returns 0 when every level
/// was won, 1 otherwise. Throws what building a level throws (a missing level file, say).
int RunAutoplay(const AutoplayOptions& options);
/// As RunAutoplay, writing nothing: the reports of the levels played, in order.
std::vector<LevelReport> PlayLevels(const AutoplayOptions& options);

/// `value` rounded to `decimals` decimal places, as the reports print numbers.
double RoundedTo(double value, int decimals);

/// One report line without its line end.
std::string FormatReport(const LevelReport& report, ReportFormat format);

}  // namespace Content::Autoplay
