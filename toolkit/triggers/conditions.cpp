/*
 * Tests the other collider of a contact, by its object's tag or through a wrapped condition whose
 * success is also noted.
 */
#include "toolkit/triggers/conditions.h"

#include "platform/scene/game_object.h"

namespace Utils::TriggerAction::Conditions {

bool ColliderTagCondition::IsMet(Engine::Collider& collider) {
  return collider.gameObject().CompareTag(_targetTag);
}

bool NotFirstTimeCondition::IsMet(Engine::Collider& collider) {
  if (!_condition->IsMet(collider)) return false;
  _isFirstTime = false;
  return true;
}

}  // namespace Utils::TriggerAction::Conditions
