#pragma once
// SkinSelect: selecting a shop item selects a skin.

#include "meta/shop/selected.h"
#include "meta/skins/skin_data.h"

namespace Main::Meta::Skins {

class SkinSelect final : public Shop::ISelected {
 public:
  /// Any form of the skin.
  Engine::AssetRef<SkinData> Skin;

  /// Makes the skin the selected one (SkinsManager::SetSelectedSkinIndex of its index).
  void Select() override;
  /// Nothing: another selection replaces this one.
  void Deselect() override {}
  /// Whether the skin is the selected one.
  bool IsSelected() const override;

  QUILLON_SERIALIZABLE(SkinSelect, Shop::ISelected, Skin)
};

}  // namespace Main::Meta::Skins
