/*
 * Alternates between waiting for a trigger entry and tracking one enemy by distance. Both
 * OnTriggerEnter and FindNearestTarget end in Lock, which records the target, tells the listeners
 * and starts Track. The sphere's enabled flag doubles as the searching state, and its radius
 * serves the search and the tracking even while it is disabled.
 */
#include "gameplay/towers/target_monitor.h"

#include <array>
#include <stdexcept>

#include "gameplay/enemies/enemy_handler.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"

namespace Quillon::Towers {

void TargetMonitor::OnCreated() {
  if (!_collider) _collider = GetComponent<Engine::SphereCollider>();
}

void TargetMonitor::SetMonitorLayer(int layer) {
  // The layer is later used as a shift count for the query mask, where layer 3 gives mask 8.
  if (layer < 0 || layer > 31)
    throw std::invalid_argument("TargetMonitor.SetMonitorLayer: the layer must be 0 to 31 (got " +
                                std::to_string(layer) + ")");
  _monitorLayer = layer;
}

void TargetMonitor::OnTriggerEnter(Engine::Collider& other) {
  // Only a searching monitor reacts: entries that arrive in the step that locked a target are ignored.
  Engine::SphereCollider* sphere = _collider.Get();
  if (sphere == nullptr || !sphere->Enabled()) return;
  Enemies::EnemyHandler* enemy = LivingEnemyOf(other);
  if (enemy == nullptr) return;
  // Searching ends before Lock tells the listeners. Were it switched off afterwards, it could undo
  // a search that a listener had just restarted through LostTarget.
  SetSearching(false);
  Lock(*enemy);
}

void TargetMonitor::LostTarget() {
  // The old tracking must end first, or it would go on beside the new one and report the loss of a
  // target already given up.
  StopAllRoutines();
  if (!FindNearestTarget()) SetSearching(true);
}

void TargetMonitor::Disable() {
  SetSearching(false);
  StopAllRoutines();
}

Enemies::EnemyHandler* TargetMonitor::LivingEnemyOf(const Engine::Collider& collider) const {
  if (!_enemies) return nullptr;
  for (const Engine::Ref<Enemies::EnemyHandler>& ref : *_enemies) {
    Enemies::EnemyHandler* enemy = ref.Get();
    // The collider must sit on the enemy's own object; one on a child object does not match.
    if (enemy != nullptr && !enemy->IsDead() && &enemy->gameObject() == &collider.gameObject()) return enemy;
  }
  return nullptr;
}

bool TargetMonitor::FindNearestTarget() {
  std::array<Engine::Collider*, kQueryCapacity> results{};
  const Engine::Vector3 center = transform().Position();
  const std::size_t count = world().System<Engine::PhysicsWorld>().OverlapSphereNonAlloc(
      center, SphereRadius(), results, Engine::LayerMask{1} << _monitorLayer);
  Enemies::EnemyHandler* nearest = nullptr;
  float nearestSqr = 0.0f;
  // Only the first count entries were filled by the query; the rest are null.
  for (std::size_t i = 0; i < count; ++i) {
    Enemies::EnemyHandler* enemy = LivingEnemyOf(*results[i]);
    if (enemy == nullptr) continue;
    // Squared distances sort like real ones without a square root: 3 and 4 compare as 9 and 16.
    // They run to the enemy's origin, not to its collider's surface.
    const float distanceSqr = glm::length2(enemy->transform().Position() - center);
    if (nearest == nullptr || distanceSqr < nearestSqr) {
      nearest = enemy;
      nearestSqr = distanceSqr;
    }
  }
  if (nearest == nullptr) return false;
  Lock(*nearest);
  return true;
}

void TargetMonitor::Lock(Enemies::EnemyHandler& enemy) {
  // Set before the event, so a listener that reads CurrentTarget already sees the new enemy.
  _currentTarget = &enemy;
  _onEnemyDetected.Invoke(enemy);
  // A monitor on an inactive object runs no routines.
  if (IsActiveAndEnabled()) StartRoutine(Track(Engine::Ref<Enemies::EnemyHandler>(&enemy)));
}

void TargetMonitor::SetSearching(bool searching) {
  if (Engine::SphereCollider* sphere = _collider.Get()) sphere->SetEnabled(searching);
}

float TargetMonitor::SphereRadius() const {
  const Engine::SphereCollider* sphere = _collider.Get();
  return sphere != nullptr ? sphere->Radius() : 0.0f;
}

Engine::Routine TargetMonitor::Track(Engine::Ref<Enemies::EnemyHandler> target) {
  // Radius 5, target radius 0.5 and margin 0.2 give a reach of 5.7, compared as 32.49. The
  // target's radius counts because its collider can touch the sphere while its origin is still
  // outside; without it such a target could be dropped at once.
  const float reach = SphereRadius() + (target ? target->ColliderRadius() : 0.0f) + _threshold;
  const float reachSqr = reach * reach;
  for (;;) {
    // The check comes from the frame after the start on: a search run from here that locks an enemy
    // already out of reach then retries next frame instead of starting the next routine within this one.
    co_await Engine::NextFrame{};
    Enemies::EnemyHandler* enemy = target.Get();
    if (enemy == nullptr || glm::length2(enemy->transform().Position() - transform().Position()) > reachSqr) {
      // Raised before the search, so listeners hear of the loss before any new detection.
      _onLossTarget.Invoke();
      if (!FindNearestTarget()) SetSearching(true);
      // This routine follows a single target; a newly found one already has its own from Lock.
      co_return;
    }
  }
}

}  // namespace Quillon::Towers
