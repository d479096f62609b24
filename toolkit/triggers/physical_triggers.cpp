/*
 * Passes the other collider of a contact through the conditions and fires the action when none
 * refuses. Collision callbacks hand their collider to Process, while volume triggers share one
 * cached collider that Enable and Disable switch.
 */
#include "toolkit/triggers/physical_triggers.h"

#include "platform/physics/physics_types.h"
#include "platform/scene/game_object.h"

namespace Utils::TriggerAction {

void PhysicalTrigger::Process(Engine::Collider& other) {
  // Conditions after the first refusal are not asked, so one that keeps state, such as
  // NotFirstTimeCondition, stays unchanged.
  for (const auto& condition : _conditions)
    if (!condition || !condition->IsMet(other)) return;
  FireAction();
}

void CollisionEnterTrigger::OnCollisionEnter(const Engine::Collision& collision) {
  if (collision.collider != nullptr) Process(*collision.collider);
}

void CollisionExitTrigger::OnCollisionExit(const Engine::Collision& collision) {
  if (collision.collider != nullptr) Process(*collision.collider);
}

void CollisionStayTrigger::OnCollisionStay(const Engine::Collision& collision) {
  if (collision.collider != nullptr) Process(*collision.collider);
}

Engine::Collider* ColliderTriggerTrigger::Volume() {
  // An empty reference is looked up again on the next call, so a collider added later is still
  // found.
  if (!_collider) {
    _collider = GetComponent<Engine::Collider>();
    if (Engine::Collider* collider = _collider.Get()) collider->SetIsTrigger(true);
  }
  return _collider.Get();
}

void ColliderTriggerTrigger::Enable() {
  if (Engine::Collider* collider = Volume()) collider->SetEnabled(true);
}

void ColliderTriggerTrigger::Disable() {
  if (Engine::Collider* collider = Volume()) collider->SetEnabled(false);
}

}  // namespace Utils::TriggerAction
