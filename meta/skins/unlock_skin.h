#pragma once
// UnlockSkin: a reward that opens a skin.

#include "meta/economy/reward.h"
#include "meta/skins/skin_data.h"

namespace Main::Meta::Skins {

class UnlockSkin final : public Economic::IReward {
 public:
  /// Any form of the skin to open.
  Engine::AssetRef<::Main::Meta::Skins::SkinData> SkinData;

  /// Opens the skin (SkinsManager::OpenSkin of its index). Throws std::invalid_argument
  /// "Skin not found: <name>" for a form of no skin.
  void TakeReward() override;

  QUILLON_SERIALIZABLE(UnlockSkin, Economic::IReward, SkinData)
};

}  // namespace Main::Meta::Skins
