#pragma once
// One play of the balancing simulator: a simulated player plays one level on the real game loop, in
// a fresh world with a fresh in-memory store, from the boot to the level's result popup.

#include <cstdint>
#include <filesystem>
#include <string>

#include "content/balance/balance_config.h"

namespace Content::Balance {

/// What one play came to. Everything here follows from the study's seed, the level, the play's
/// number, the program and its resources (no wall-clock time), so the same play always reads the same.
struct PlayResult {
  int levelIndex = 0;
  /// The level's asset path ("Levels/Level3").
  std::string level;
  int play = 0;
  std::uint64_t seed = 0;
  float skill = 0.0f;
  bool won = false;
  bool timedOut = false;
  int enemiesTotal = 0;
  /// Enemies still alive at the end (0 on a win).
  int enemiesLeft = 0;
  double roadLength = 0.0;
  /// Game seconds from the start popup's close to the result.
  double levelSeconds = 0.0;
  /// Coins the level earned.
  int coins = 0;
};

/// Plays play `play` of the level at `levelIndex` (its position in the tutorial and main lists) in
/// the study of seed `seed`. It resets the process-wide state first and sets the resource root to
/// `resources`: each play starts as a fresh program would, whatever was played before it.
PlayResult PlayOnce(std::uint64_t seed, int levelIndex, int play, const BalanceConfig& config,
                    const std::filesystem::path& resources);

}  // namespace Content::Balance
