#pragma once
// StickyFactorConfig: the daily reward's period and reward series.

#include <cstdint>

#include "framework/config/object_config.h"

namespace Main::Meta::Daily {

class StickyFactorConfig : public Configuration::ObjectConfig<StickyFactorConfig> {
 public:
  /// Seconds of wall-clock time between two collections.
  std::uint32_t DelayBetweenNextRewardInSeconds = 86400;
  // The reward series (`Rewards`, a `ShopItem`) comes with the shop items.

  QUILLON_CONFIG(StickyFactorConfig, DelayBetweenNextRewardInSeconds)
};

}  // namespace Main::Meta::Daily
