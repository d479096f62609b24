/*
 * Funnels trigger entries and solid contacts into TryDamage, which looks for a Damageable on the
 * touched object and has ThrowDamage deliver the hit with its push. A direct call to ThrowDamage
 * bypasses the enabled check.
 */
#include "toolkit/damage/damage_collider.h"

#include <glm/geometric.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/scene/transform.h"

namespace Misc::Damagables {

void DamageCollider::OnTriggerEnter(Engine::Collider& other) {
  TryDamage(&other.gameObject());
}

void DamageCollider::OnCollisionEnter(const Engine::Collision& collision) {
  TryDamage(collision.gameObject);
}

void DamageCollider::TryDamage(Engine::GameObject* other) {
  if (!_isEnable || other == nullptr) return;
  if (auto* target = other->GetComponent<Core::Damagables::Damageable>()) ThrowDamage(*target);
}

void DamageCollider::ThrowDamage(Core::Damagables::Damageable& target) {
  Engine::Vector3 direction = target.transform().Position() - transform().Position();
  const float length = glm::length(direction);
  // Dividing by a length near zero would give a meaningless direction, so such a pair gets no
  // push; an offset of (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
  direction = length > 1e-5f ? direction / length : Engine::Vector3{0.0f};
  const Core::Damagables::RepulsionParameter repulsion(direction, _force);
  const Core::Damagables::IDamageParameter* parameters[] = {&repulsion};
  target.DealDamage(_damageCount, _attachedTeam, parameters);
}

}  // namespace Misc::Damagables
