/*
 * Filters trigger entries down to enemies alive at the moment of entry, and reports each without
 * saying which enemy it was.
 */
#include "gameplay/towers/enemy_collide_trigger.h"

#include "gameplay/enemies/enemy_handler.h"
#include "platform/physics/collider.h"

namespace Quillon::Towers {

void EnemyCollideTrigger::OnTriggerEnter(Engine::Collider& other) {
  const auto* enemy = other.gameObject().GetComponent<Enemies::EnemyHandler>();
  if (enemy != nullptr && !enemy->IsDead()) _onEnemyCollide.Invoke();
}

}  // namespace Quillon::Towers
