/*
 * Picks targets for roaming enemies. NearestFoe scans the registry lists of the hostile teams in
 * place, carrying one running best through Consider, so nothing is allocated.
 */
#include "modules/roaming/roaming_targets.h"

#include <fmt/format.h>

#include <stdexcept>

#include "framework/core/player.h"
#include "platform/scene/transform.h"

namespace Misc::Enemies {

using Core::Damagables::Damageable;
using Core::Damagables::Team;

namespace {
// `best` and `bestDistance` carry over between calls, so several lists compete for one result. The
// first candidate is taken whatever `bestDistance` holds; for distances 5, 3, 3 the first 3 wins,
// since a tie does not replace it.
void Consider(const std::vector<Damageable*>* list, Engine::Vector3 from, bool livingOnly, Damageable*& best,
              float& bestDistance) {
  if (list == nullptr) return;
  for (Damageable* d : *list) {
    if (livingOnly && !d->IsAlive()) continue;
    const float distance = glm::length(d->transform().Position() - from);
    if (best == nullptr || distance < bestDistance) {
      best = d;
      bestDistance = distance;
    }
  }
}
}  // namespace

Damageable* NearestFoe(Team team, Engine::Vector3 from, bool livingOnly) {
  Damageable* best = nullptr;
  float bestDistance = 0.0f;
  // The hostile teams, in the order GetAllEnemysOfTeam gives them.
  if (team == Team::Enemy || team == Team::Neitral)
    Consider(Damageable::GetAll(Team::Player), from, livingOnly, best, bestDistance);
  // A neutral searcher scans both lists, and at equal distance the player's side wins because it
  // came first.
  if (team == Team::Player || team == Team::Neitral)
    Consider(Damageable::GetAll(Team::Enemy), from, livingOnly, best, bestDistance);
  return best;
}

Damageable* PlayerDamageable() {
  auto player = Main::Game::Player::Instance();
  return player ? player->Damageable().Get() : nullptr;
}

void ThrowTargetType(const char* operation, TargetType type) {
  throw std::out_of_range(fmt::format("{}: unknown target type (got {})", operation, static_cast<int>(type)));
}

}  // namespace Misc::Enemies
