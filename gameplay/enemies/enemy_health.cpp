#include "gameplay/enemies/enemy_health.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "gameplay/enemies/enemies_config.h"

namespace Quillon::Enemies {

void EnemyHealth::OnCreated() { _healthCount = EnemiesConfig::Instance().Health(); }

void EnemyHealth::DealDamage(int damageCount) {
  if (_isDead) return;
  _onTookDamage.Invoke(damageCount);
  // Wide arithmetic: a hit can never wrap the health around.
  const std::int64_t left = static_cast<std::int64_t>(_healthCount) - damageCount;
  _healthCount = static_cast<int>(std::min<std::int64_t>(left, std::numeric_limits<int>::max()));
  if (_healthCount <= 0) {
    _healthCount = 0;
    _isDead = true;
    _onDeath.Invoke();
  }
  _onHealthChanged.Invoke(_healthCount);
}

}  // namespace Quillon::Enemies
