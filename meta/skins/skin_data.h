#pragma once
// Skins: the looks of the player's object. A skin is opened (owned) and selected by its index in
// SkinsConfig; under each visual it takes one form, a SkinData.

#include <memory>
#include <string>
#include <vector>

#include "meta/economy/price.h"
#include "meta/skins/visual_data.h"
#include "platform/rendering/color.h"
#include "platform/resources/assets.h"

namespace Main::Meta::Skins {

/// One form of a skin.
class SkinData : public Engine::Asset {
 public:
  /// The skin's name as players read it ("Ember").
  std::string Title;
  /// The icon image (a resource path).
  std::string Icon;
  /// What the skin costs in the shop; null: it cannot be bought.
  std::shared_ptr<Economic::IPrice> ShopDefaultPrice;
  /// The skin's colours, main first, for views that draw it from shapes.
  std::vector<Engine::Color> Colors;

  /// The asset name without its folders.
  std::string DisplayName() const;

  QUILLON_SERIALIZABLE(SkinData, Engine::Asset, Title, Icon, ShopDefaultPrice, Colors)
};

/// The form one skin takes under one visual.
struct SkinDataByVisual {
  Engine::AssetRef<VisualData> Visual;
  Engine::AssetRef<SkinData> Skin;

  QUILLON_FIELDS(SkinDataByVisual, Visual, Skin)
};

}  // namespace Main::Meta::Skins
