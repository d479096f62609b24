#pragma once
// A simulated player of the balancing simulator: a skill drawn from BalanceConfig's distribution and
// the bot's mistakes that skill makes. Everything follows from one play seed, and the play seed
// from the study's seed, the level and the play's number, so a play comes out the same whichever
// process, shard or order plays it.

#include <cstdint>

#include "content/autoplay/autoplay_bot.h"
#include "content/balance/balance_config.h"

namespace Content::Balance {

/// The seed of play `play` of the level at `levelIndex` in the study of seed `seed`.
std::uint64_t PlaySeed(std::uint64_t seed, int levelIndex, int play);

/// A player's skill and mistakes.
struct SimulatedPlayer {
  /// In [0, 1]; 1 plays as the bot does at its best.
  float skill = 1.0f;
  Autoplay::BotNoise noise{};
};

/// The player of play seed `playSeed` under `config`.
SimulatedPlayer PlayerOf(std::uint64_t playSeed, const BalanceConfig& config);

}  // namespace Content::Balance
