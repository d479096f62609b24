#pragma once
// MetaGameConfig: the feature switches of the meta layer.

#include "framework/config/object_config.h"

namespace Main::Meta {

class MetaGameConfig : public Configuration::ObjectConfig<MetaGameConfig> {
 public:
  /// The master switch: off turns every meta feature off.
  bool EnableMetaGame = true;

  /// Quests are on: the master switch and the quests' own flag.
  bool EnableQuests() const { return EnableMetaGame && _enableQuests; }
  /// The daily reward is on: the master switch and its own flag.
  bool EnableStickyFactor() const { return EnableMetaGame && _enableStickyFactor; }
  /// The skins shop is on: the master switch and its own flag.
  bool EnableSkinsShop() const { return EnableMetaGame && _enableSkinsShop; }

 private:
  bool _enableQuests = true;
  bool _enableStickyFactor = true;
  bool _enableSkinsShop = true;

  QUILLON_CONFIG(MetaGameConfig, EnableMetaGame, _enableQuests, _enableStickyFactor, _enableSkinsShop)
};

}  // namespace Main::Meta
