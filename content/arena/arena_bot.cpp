/*
 * Steers the arena player without input: each Play call finds the nearest living enemy, moves away
 * from it, aims at it and throws when the predicted landing is close enough.
 */
#include "content/arena/arena_bot.h"

#include <glm/gtx/norm.hpp>

#include "content/arena/arena_player.h"
#include "platform/scene/transform.h"
#include "toolkit/damage/damageable.h"

namespace Content::Arena {

using Core::Damagables::Damageable;
using Core::Damagables::Team;

void ArenaBot::Play() {
  ArenaPlayer* player = _player.Get();
  if (player == nullptr) return;
  const Engine::Vector3 own = player->transform().Position();
  const Damageable* nearest = nullptr;
  float nearestDistance = 0.0f;
  if (const auto* enemies = Damageable::GetAll(Team::Enemy)) {
    for (const Damageable* d : *enemies) {
      if (!d->IsAlive()) continue;
      const float distance = glm::length(d->transform().Position() - own);
      if (nearest == nullptr || distance < nearestDistance) {
        nearest = d;
        nearestDistance = distance;
      }
    }
  }
  // Away from the nearest enemy, and back towards the middle near the walls.
  Engine::Vector3 move(0.0f);
  if (nearest != nullptr) {
    const Engine::Vector3 away = own - nearest->transform().Position();
    move = Engine::Vector3(away.x, 0.0f, away.z);
    // An enemy directly above or below leaves almost no horizontal direction, and normalizing a
    // zero vector would divide by zero.
    if (glm::length2(move) > 1e-6f) move = glm::normalize(move);
  }
  // The pull inwards starts 3 units from the wall. With a half size of 20 and x at 18 it adds
  // -1.35 on x, which outweighs the unit push away from an enemy.
  const float inner = _design.halfSize - 3.0f;
  if (std::abs(own.x) > inner || std::abs(own.z) > inner)
    move += -Engine::Vector3(own.x, 0.0f, own.z) / _design.halfSize * 1.5f;
  player->SetMove(move);
  if (nearest == nullptr) return;
  const Engine::Vector3 target = nearest->transform().Position();
  player->Aim(target);
  const Engine::Vector3 landing = player->PredictedLanding();
  const float miss = glm::length(Engine::Vector2(landing.x - target.x, landing.z - target.z));
  // PredictedLanding is read after Aim, so the miss belongs to this target. With a blast radius of
  // 2.5, a miss of up to 2 is accepted.
  if (nearestDistance <= _design.throwRange && miss <= _design.blastRadius * 0.8f) player->Throw();
}

}  // namespace Content::Arena
