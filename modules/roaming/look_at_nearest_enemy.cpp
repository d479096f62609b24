/*
 * Faces an object towards the closest living foe, keeping its rotation and last direction when
 * there is none.
 */
#include "modules/roaming/look_at_nearest_enemy.h"

#include <glm/gtx/norm.hpp>

#include "modules/roaming/roaming_targets.h"
#include "platform/scene/transform.h"

namespace Bramble::Enemies {

void LookAtNearestEnemy::OnFrame() {
  const Core::Damagables::Damageable* own = _damagable.Get();
  if (own == nullptr) return;
  const Core::Damagables::Damageable* foe =
      Misc::Enemies::NearestFoe(own->CurrentTeam(), transform().Position(), true);
  if (foe == nullptr) return;
  const Engine::Vector3 d = foe->transform().Position() - transform().Position();
  // Within 0.00001 units (squared, 1e-10) the rotation stays, as a near-zero vector gives no
  // usable direction.
  if (glm::length2(d) > 1e-10f) transform().SetRotation(Engine::LookRotation(d));
  _dir = d;
}

}  // namespace Bramble::Enemies
