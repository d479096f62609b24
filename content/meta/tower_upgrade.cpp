/*
 * Words the bonus of one upgrade level for display and sums the bonuses of the ladders' current
 * levels.
 */
#include "content/meta/tower_upgrade.h"

#include <fmt/format.h>

#include <filesystem>

#include "meta/shop/shop_item.h"
#include "platform/core/log.h"
#include "platform/resources/assets.h"
#include "platform/resources/resources.h"

namespace Content::Meta {

std::string TowerUpgrade::Describe() const {
  std::string text;
  if (Damage != 0) text = fmt::format("+{} damage", Damage);
  // The comma comes only after a damage part: a radius of 0.8 alone gives "+0.8 range".
  if (Radius != 0.0f) text += fmt::format("{}+{:g} range", text.empty() ? "" : ", ", Radius);
  return text.empty() ? "no bonus" : text;
}

TowerBonus CurrentTowerBonus() {
  TowerBonus bonus;
  for (const char* path : kTowerLadders) {
    // A cached ladder needs no file. The check comes before Load, so a missing ladder is skipped.
    if (!Engine::Assets::IsCached(path) && !std::filesystem::exists(Engine::Resources::FileOf(path))) {
      Engine::Log::Warning("CurrentTowerBonus: no upgrade ladder {} (no bonus from it)", path);
      continue;
    }
    auto item = Engine::Assets::Load<Main::Meta::Shop::ShopItem>(path);
    // The cast gives null for no upgrade or one of another type; neither adds anything.
    if (auto* level = dynamic_cast<const TowerUpgrade*>(item->CurrentUpgrade().get())) {
      bonus.damage += level->Damage;
      bonus.radius += level->Radius;
    }
  }
  return bonus;
}

}  // namespace Content::Meta
