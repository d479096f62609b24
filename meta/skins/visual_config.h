#pragma once
// VisualConfig: the visual themes of the game, in their fixed order.

#include "framework/config/object_config.h"

namespace Main::Meta::Skins {

class VisualConfig : public Configuration::ObjectConfig<VisualConfig> {
  // The visuals (`_allVisualVatiantsInGame`) and the one used until a choice is made
  // (`_selectedFromStart`) come with the `VisualData` assets.
  QUILLON_CONFIG_NO_FIELDS(VisualConfig, ::Configuration::ObjectConfig<VisualConfig>)
};

}  // namespace Main::Meta::Skins
