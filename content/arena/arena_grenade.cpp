/*
 * Turns contact or a three-second fuse into one blast, which deals the damage, reports through
 * Exploded, leaves a burst effect and destroys the ball.
 */
#include "content/arena/arena_grenade.h"

#include <vector>

#include "content/templates/game_templates.h"
#include "platform/scene/world.h"
#include "toolkit/damage/damageable.h"

namespace Content::Arena {

using Core::Damagables::Damageable;
using Core::Damagables::Team;

void ArenaGrenade::OnEnabled() {
  StartRoutine(Fuse());
}

Engine::Routine ArenaGrenade::Fuse() {
  co_await Engine::WaitForSeconds{3.0f};
  Explode();
}

void ArenaGrenade::OnCollisionEnter(const Engine::Collision&) {
  Explode();
}

void ArenaGrenade::Explode() {
  if (_exploded) return;
  // Raised first, so a further contact or the fuse finds the work done.
  _exploded = true;
  const Engine::Vector3 centre = transform().Position();
  int kills = 0;
  // A copy: a hit may disable the damageable and so change the registry's list.
  for (Damageable* d : Damageable::GetAllEnemysOfTeam(Team::Player)) {
    const Engine::Vector3 offset = d->transform().Position() - centre;
    if (!d->IsAlive() || glm::length(offset) > _radius) continue;
    Engine::Vector3 away = Engine::SafeNormalize(Engine::Vector3(offset.x, 0.0f, offset.z));
    // Set before the damage, since the hit may kill at once. The push is level; the fixed 5 gives
    // the lift.
    d->SetRagdollDir(away * 4.0f + Engine::Vector3(0, 5, 0));
    d->DealDamage(_damage, Team::Player);
    // The dead were skipped above, so this counts the blast's own kills.
    if (!d->IsAlive()) ++kills;
  }
  Exploded.Invoke(centre, kills);
  world().Instantiate(Templates::kEnemyBurst).transform().SetPosition(centre);
  world().Destroy(gameObject());
}

}  // namespace Content::Arena
