#pragma once
// VisualConfig: the visual themes of the game, in their fixed order, and the one used until a
// choice is made.

#include <vector>

#include "framework/config/object_config.h"
#include "meta/skins/visual_data.h"

namespace Main::Meta::Skins {

class VisualConfig : public Configuration::ObjectConfig<VisualConfig> {
 public:
  /// Every visual the game uses, in order; their indexes are what the store keeps.
  std::vector<Engine::AssetRef<VisualData>> _allVisualVatiantsInGame;
  /// The visual used while none is chosen.
  Engine::AssetRef<VisualData> _selectedFromStart;

  QUILLON_CONFIG(VisualConfig, _allVisualVatiantsInGame, _selectedFromStart)
};

}  // namespace Main::Meta::Skins
