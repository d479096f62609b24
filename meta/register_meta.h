#pragma once
// The meta layer's kinds: currencies ("Currency", "LimitedCurrency", "RuntimeCurrency"), prices
// ("Free", "CurrencyPrice", "GameProgressionPrice", "MultiplePrice"), rewards ("CurrencyReward",
// "ChestReward", "CustomEventReward", "IntEventReward", "VoidEventReward"), the "Product", and the
// configuration classes CurrencyConfig, SkinsConfig, VisualConfig, AnalyticsConfig, MetaGameConfig,
// StickyFactorConfig and QuestsConfig.

#include "platform/registry/registry.h"

namespace Main::Meta {

/// Registers the meta layer and what it links (the framework core and below).
void RegisterMeta(Engine::Registry& registry);

}  // namespace Main::Meta
