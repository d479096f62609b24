/*
 * Holds the legal range of each player and band setting, then checks that each target band is
 * ordered.
 */
#include "content/balance/balance_config.h"

#include <fmt/format.h>

namespace Content::Balance {

void BalanceConfig::Validate() const {
  Engine::CheckRange("Players", Players, 1, 1000000);
  Engine::CheckRange("SkillMean", SkillMean, 0.0f, 1.0f);
  Engine::CheckRange("SkillSpread", SkillSpread, 0.0f, 1.0f);
  Engine::CheckRange("Wobble", Wobble, 0.0f, 10.0f);
  // The cap stays under 1 because this is the share of road left undrawn: 0.95 still leaves a
  // twentieth of it.
  Engine::CheckRange("EarlyLift", EarlyLift, 0.0f, 0.95f);
  Engine::CheckRange("MissTowerChance", MissTowerChance, 0.0f, 1.0f);
  Engine::CheckRange("GrenadeTiming", GrenadeTiming, 0.0f, 10.0f);
  Engine::CheckRange("AimError", AimError, 0.0f, 50.0f);
  Engine::CheckRange("Reaction", Reaction, 0.0f, 30.0f);
  const struct {
    const char* low;
    float lowValue;
    const char* high;
    float highValue;
  } bands[] = {{"TutorialMin", TutorialMin, "TutorialMax", TutorialMax},
               {"MainFirstMin", MainFirstMin, "MainFirstMax", MainFirstMax},
               {"MainLastMin", MainLastMin, "MainLastMax", MainLastMax}};
  for (const auto& band : bands) {
    Engine::CheckRange(band.low, band.lowValue, 0.0f, 1.0f);
    Engine::CheckRange(band.high, band.highValue, 0.0f, 1.0f);
    // Equal ends pass, so 0.9 to 0.9 is a valid band, while 0.96 over 0.95 throws under the low
    // field's name. ChartSvg needs this order, since it takes a box's height from the two ends.
    if (band.lowValue > band.highValue)
      throw Engine::JsonError(band.low, fmt::format("expected at most {} ({}), found {}", band.high,
                                                    +band.highValue, +band.lowValue));
  }
  Engine::CheckRange("EasierMargin", EasierMargin, 0.0f, 1.0f);
}

}  // namespace Content::Balance
