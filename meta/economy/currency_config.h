#pragma once
// CurrencyConfig: the currencies the game uses.

#include <memory>
#include <string_view>
#include <vector>

#include "framework/config/object_config.h"
#include "meta/economy/currency.h"

namespace Main::Meta::Economic {

class CurrencyConfig : public Configuration::ObjectConfig<CurrencyConfig> {
 public:
  /// The game's currencies; the developer console addresses them by position or by asset name.
  std::vector<Engine::AssetRef<Currency>> UsedInGame;

  /// The currency of UsedInGame whose asset name is `assetName`, or null.
  std::shared_ptr<Currency> Find(std::string_view assetName) const;

  QUILLON_CONFIG(CurrencyConfig, UsedInGame)
};

}  // namespace Main::Meta::Economic
