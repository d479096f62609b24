/*
 * Turns a study's seed, a level and a play number into a player whose mistakes shrink as skill
 * grows. PlaySeed makes the play's own seed, and PlayerOf draws the skill and then the mistakes
 * from it, with no state kept between plays.
 */
#include "content/balance/simulated_player.h"

#include <algorithm>
#include <cmath>

namespace Content::Balance {

namespace {

/// SplitMix64's step: spreads nearby inputs over the whole range.
std::uint64_t Mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

/// Uniform numbers in (0, 1) from a seed; our own, so every machine draws the same.
class Draws {
 public:
  explicit Draws(std::uint64_t seed) : _state(seed) {}
  double Next() {
    _state = Mix(_state);
    // The top 53 bits fill a double's precision, and the added half keeps the result above 0, so
    // the logarithm in PlayerOf stays finite.
    return (static_cast<double>(_state >> 11) + 0.5) / 9007199254740992.0;
  }

 private:
  std::uint64_t _state;
};

}  // namespace

std::uint64_t PlaySeed(std::uint64_t seed, int levelIndex, int play) {
  // Mixing between the steps keeps level 1 play 2 apart from level 2 play 1.
  return Mix(Mix(Mix(seed) ^ static_cast<std::uint64_t>(levelIndex)) ^ static_cast<std::uint64_t>(play));
}

SimulatedPlayer PlayerOf(std::uint64_t playSeed, const BalanceConfig& config) {
  Draws draws(playSeed ^ 0x5EED5EED5EED5EEDull);
  // Box-Muller: one normal draw for the skill.
  const double u1 = draws.Next();
  const double u2 = draws.Next();
  const double normal = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
  SimulatedPlayer player;
  player.skill = static_cast<float>(std::clamp(config.SkillMean + config.SkillSpread * normal, 0.0, 1.0));
  const float clumsy = 1.0f - player.skill;
  auto share = [&] { return static_cast<float>(draws.Next()); };
  // The draws are taken in sequence, so adding, removing or moving one changes the mistakes after
  // it for the same seed.
  player.noise.wobble = clumsy * config.Wobble * share();
  player.noise.liftAt = 1.0f - clumsy * config.EarlyLift * share();
  player.noise.missTowerChance = clumsy * config.MissTowerChance;
  // Stretches the share to both signs, for throws off either way: 0.75 gives 0.5, 0.25 gives -0.5.
  player.noise.grenadeTiming = clumsy * config.GrenadeTiming * (2.0f * share() - 1.0f);
  player.noise.aimError = clumsy * config.AimError * share();
  player.noise.reaction = clumsy * config.Reaction * share();
  return player;
}

}  // namespace Content::Balance
