/*
 * Finds a currency by asset name with a linear scan that skips unset references; the first match
 * wins.
 */
#include "meta/economy/currency_config.h"

namespace Main::Meta::Economic {

std::shared_ptr<Currency> CurrencyConfig::Find(std::string_view assetName) const {
  for (const auto& ref : UsedInGame)
    if (ref && ref->AssetName() == assetName) return ref.Get();
  return nullptr;
}

}  // namespace Main::Meta::Economic
