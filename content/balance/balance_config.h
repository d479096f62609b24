#pragma once
// BalanceConfig: the simulated players of the balancing simulator and the win rates the levels aim at.
//
// A simulated player has a skill in [0, 1], drawn from a normal distribution (SkillMean,
// SkillSpread) and clamped. A player of skill s makes (1 - s) times the mistakes of the least
// skilled player, whose mistakes the other fields give (see Content::Autoplay::BotNoise).
// Target bands: a tutorial level should be won at a rate in [TutorialMin, TutorialMax]; the main
// levels' band moves linearly from [MainFirstMin, MainFirstMax] at the first main level to
// [MainLastMin, MainLastMax] at the last.

#include "framework/config/object_config.h"

namespace Content::Balance {

class BalanceConfig : public Configuration::ObjectConfig<BalanceConfig> {
 public:
  /// Plays per level when the command line does not say.
  int Players = 200;
  float SkillMean = 0.6f;
  float SkillSpread = 0.25f;

  /// Units the least skilled finger wanders off the planned road.
  float Wobble = 1.0f;
  /// Largest share of the road the least skilled player leaves undrawn by lifting early.
  float EarlyLift = 0.4f;
  /// Chance that the least skilled player overlooks each tower.
  float MissTowerChance = 0.5f;
  /// Largest error, in seconds either way, of the least skilled player's grenade timing.
  float GrenadeTiming = 0.8f;
  /// Largest distance between the least skilled player's aim and the grenade's landing point.
  float AimError = 2.5f;
  /// Longest reaction of the least skilled player, in seconds.
  float Reaction = 1.5f;

  float TutorialMin = 0.95f;
  float TutorialMax = 1.0f;
  float MainFirstMin = 0.75f;
  float MainFirstMax = 0.95f;
  float MainLastMin = 0.40f;
  float MainLastMax = 0.65f;
  /// A main level whose win rate exceeds the level before it by more than this is flagged easier.
  float EasierMargin = 0.05f;

  /// Every field in its range; each band's low end at most its high end.
  void Validate() const override;

  QUILLON_CONFIG(BalanceConfig, Players, SkillMean, SkillSpread, Wobble, EarlyLift, MissTowerChance,
                 GrenadeTiming, AimError, Reaction, TutorialMin, TutorialMax, MainFirstMin, MainFirstMax,
                 MainLastMin, MainLastMax, EasierMargin)
};

}  // namespace Content::Balance
