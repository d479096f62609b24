/*
 * Holds an enemy's hit points and raises the events of each hit in a fixed order: damage taken,
 * death if it comes to that, then the new health.
 */
#include "gameplay/enemies/enemy_health.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "gameplay/enemies/enemies_config.h"

namespace Quillon::Enemies {

void EnemyHealth::OnCreated() {
  _healthCount = FullHealth();
}

int EnemyHealth::FullHealth() const {
  // A configured health of 25 with a scale of 1.5 gives 37.5, rounded to 38. The clamp comes
  // before the cast, as a double beyond the int range must not be cast.
  const double scaled = std::round(static_cast<double>(EnemiesConfig::Instance().Health()) * _healthScale);
  return static_cast<int>(std::clamp(scaled, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

void EnemyHealth::SetHealthScale(float scale) {
  if (!std::isfinite(scale) || scale <= 0.0f)
    throw std::invalid_argument(
        fmt::format("EnemyHealth.SetHealthScale: the scale must be above 0 (got {})", scale));
  _healthScale = scale;
}

void EnemyHealth::DealDamage(int damageCount) {
  if (_isDead) return;
  _onTookDamage.Invoke(damageCount);
  // Wide arithmetic: a hit can never wrap the health around.
  const std::int64_t left = static_cast<std::int64_t>(_healthCount) - damageCount;
  _healthCount = static_cast<int>(std::min<std::int64_t>(left, std::numeric_limits<int>::max()));
  if (_healthCount <= 0) {
    _healthCount = 0;
    // Set before OnDeath is raised, so a listener that asks IsDead or deals more damage finds the
    // enemy already dead.
    _isDead = true;
    _onDeath.Invoke();
  }
  _onHealthChanged.Invoke(_healthCount);
}

}  // namespace Quillon::Enemies
