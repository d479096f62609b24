#pragma once
// SkinsConfig: the skins of the player's object and which one is owned from the start.

#include <cstdint>

#include "framework/config/object_config.h"

namespace Main::Meta::Skins {

class SkinsConfig : public Configuration::ObjectConfig<SkinsConfig> {
 public:
  /// Index of the skin owned and selected from the start.
  std::int32_t UnlockFromStartIndex = 0;
  // The skin list (`UnlockedSkinsByGameProgress`, records of `SkinInfo`) comes with the skin records,
  // and `LevelPassedVariable` with the variable tracker's `TrackingVariable`.

  QUILLON_CONFIG(SkinsConfig, UnlockFromStartIndex)
};

}  // namespace Main::Meta::Skins
