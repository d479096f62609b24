#pragma once
// TowerUpgrade: one level of a tower upgrade ladder ("Shop/TowerDamage", "Shop/TowerRange"): what it
// adds to every tower and to the base of a level built while it is the current level.

#include <string>

#include "meta/shop/upgrade.h"

namespace Content::Meta {

class TowerUpgrade final : public Main::Meta::Shop::Upgrade {
 public:
  /// Added to the damage of one shot.
  int Damage = 0;
  /// Added to the detection radius.
  float Radius = 0.0f;

  /// "+6 damage", "+0.8 range", "+6 damage, +0.8 range" or "no bonus".
  std::string Describe() const;

  QUILLON_SERIALIZABLE(TowerUpgrade, Main::Meta::Shop::Upgrade, Damage, Radius)
};

/// What the current levels of the tower ladders add, summed.
struct TowerBonus {
  int damage = 0;
  float radius = 0.0f;
};

/// The ladders' names under "Shop/".
inline constexpr const char* kTowerLadders[] = {"Shop/TowerDamage", "Shop/TowerRange"};

/// The sum of the current levels of kTowerLadders (a ladder that is missing adds nothing, with a
/// warning).
TowerBonus CurrentTowerBonus();

}  // namespace Content::Meta
