/*
 * Runs timed melee attacks against the player or the nearest foe. Each pass of the routine picks
 * the target afresh after the wait, so a target that appeared, died or moved meanwhile is judged
 * as it is at the moment of the hit.
 */
#include "modules/roaming/close_combat_enemy.h"

#include "modules/roaming/enemy.h"
#include "platform/scene/world.h"

namespace Misc::Enemies {

void CloseCombatEnemy::OnCreated() {
  _enemy = GetComponent<Enemy>();
  // An assigned damageable takes precedence; the object's own one is the fallback.
  if (!_settings.damagable) _settings.damagable = GetComponent<Core::Damagables::Damageable>();
}

void CloseCombatEnemy::OnEnabled() {
  StartAttack();
}

// Loops run side by side: two of them with a 0.5 s delay give four hits a second instead of two.
void CloseCombatEnemy::StartAttack() {
  (void)StartRoutine(AttackForEver());
}

Core::Damagables::Damageable* CloseCombatEnemy::FindTarget() const {
  switch (_settings.target) {
    case TargetType::Player:
      return PlayerDamageable();
    case TargetType::NearestEnemy: {
      const auto* own = _settings.damagable.Get();
      return own != nullptr ? NearestFoe(own->CurrentTeam(), transform().Position(), false) : nullptr;
    }
  }
  ThrowTargetType("CloseCombatEnemy.FindTarget", _settings.target);
}

Engine::Routine CloseCombatEnemy::AttackForEver() {
  for (;;) {
    co_await Engine::WaitForSeconds{_settings.delayBetweenAttack};
    Core::Damagables::Damageable* target = FindTarget();
    Core::Damagables::Damageable* own = _settings.damagable.Get();
    // A failed check goes back to the wait, so the next try costs a full delay. Death does not end
    // the loop.
    if (target == nullptr || own == nullptr || !own->IsAlive()) continue;
    // The distance includes height, and a target at exactly rangeToAttack is not hit.
    if (glm::length(target->transform().Position() - transform().Position()) >= _settings.rangeToAttack)
      continue;
    target->DealDamage(_settings.damage, own->CurrentTeam());
    if (Enemy* enemy = _enemy.Get()) enemy->OnAttack.Invoke();
  }
}

}  // namespace Misc::Enemies
