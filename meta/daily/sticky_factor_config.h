#pragma once
// StickyFactorConfig: the daily reward's period and reward series.

#include <cstdint>

#include "framework/config/object_config.h"
#include "meta/shop/shop_item.h"

namespace Main::Meta::Daily {

class StickyFactorConfig : public Configuration::ObjectConfig<StickyFactorConfig> {
 public:
  /// Seconds of wall-clock time between two collections.
  std::uint32_t DelayBetweenNextRewardInSeconds = 86400;
  /// The reward series: its Products are what the day views show; collecting buys it in its own
  /// purchase mode; the count of collected days follows its upgrade index, bounded by its ladder.
  Engine::AssetRef<Shop::ShopItem> Rewards;

  QUILLON_CONFIG(StickyFactorConfig, DelayBetweenNextRewardInSeconds, Rewards)
};

}  // namespace Main::Meta::Daily
