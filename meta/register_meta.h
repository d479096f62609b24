#pragma once
// The meta layer's kinds: currencies ("Currency", "LimitedCurrency", "RuntimeCurrency"), prices
// ("Free", "CurrencyPrice", "GameProgressionPrice", "MultiplePrice"), rewards ("CurrencyReward",
// "ChestReward", "CustomEventReward", "IntEventReward", "VoidEventReward"), the "Product", the shop's
// kinds ("ShopItem", "Upgrade", "UpgradeExample", "RewardUpgrade", "UpgradableProduct", the conditions
// "CheckTrackingVariable" and "SavedCounterCondition"), the visuals and skins ("VisualData",
// "UnlockableVisualData", "SkinData", the reward "UnlockSkin", the selection "SkinSelect"), and the
// configuration classes CurrencyConfig, SkinsConfig, VisualConfig, AnalyticsConfig, MetaGameConfig,
// StickyFactorConfig and QuestsConfig.

#include "platform/registry/registry.h"

namespace Main::Meta {

/// Registers the meta layer and what it links (the framework core, audio, device and below).
void RegisterMeta(Engine::Registry& registry);

}  // namespace Main::Meta
