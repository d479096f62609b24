#pragma once
// TargetMonitor: a shooter's eye. It watches a trigger sphere for living enemies, follows the one it
// locked onto, and looks for the nearest other one when that one is lost.
//
// Searching: the sphere is enabled; the first entry of a collider that belongs to a living enemy of
// the list (the first such enemy in list order) disables it, makes that enemy the current target,
// raises OnEnemyDetected and starts the tracking routine. Entries without a living enemy are ignored.
//
// Tracking routine: r = sphere radius + the target's ColliderRadius() + Threshold(), fixed when it
// starts. Every frame from the next one on: when the target lies farther than r from the monitor (or
// no longer exists), it raises OnLossTarget, runs the nearest-target search and, when that finds
// nothing, enables the sphere again; then it ends. It does not look at the target's health. (The
// first check waits a frame so that a target found already out of reach, with a monitor set higher
// or lower than the enemies' origins, is dropped next frame rather than recursing within this one.)
//
// Nearest-target search: the colliders on the monitor layer that overlap a sphere of the sphere's
// radius around the monitor, at most the first 50; the living enemy whose distance to the monitor is
// strictly smallest wins (among equals the earlier result). On success it becomes the current target,
// OnEnemyDetected is raised and a tracking routine starts.

#include <memory>

#include "gameplay/enemies/enemies_collection.h"
#include "platform/physics/collider.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/callback_list.h"

namespace Quillon::Enemies {
class EnemyHandler;
}

namespace Quillon::Towers {

class TargetMonitor : public Engine::Component {
 public:
  /// Results kept by one nearest-target query.
  static constexpr std::size_t kQueryCapacity = 50;

  /// The enemies list the monitor matches colliders against (its shooter gives it on creation).
  void Init(std::shared_ptr<Enemies::EnemiesCollection> enemies) { _enemies = std::move(enemies); }
  /// The current target is gone: stops the monitor's routines, runs the nearest-target search and,
  /// when it finds nothing, enables the sphere (searching again).
  void LostTarget();
  /// Stops watching: disables the sphere and stops the monitor's routines.
  void Disable();

  /// Raised with the enemy the monitor locked onto. Handlers are delegates, removed by value.
  Engine::CallbackList<Enemies::EnemyHandler&>& OnEnemyDetected() { return _onEnemyDetected; }
  /// Raised when the tracked target left the sphere beyond the margin.
  Engine::CallbackList<>& OnLossTarget() { return _onLossTarget; }

  /// The last enemy locked onto (kept after a loss that found no other).
  Enemies::EnemyHandler* CurrentTarget() const { return _currentTarget.Get(); }
  const std::shared_ptr<Enemies::EnemiesCollection>& Enemies() const { return _enemies; }

  /// The trigger sphere (found on this object on creation when unset).
  Engine::SphereCollider* Collider() const { return _collider.Get(); }
  void SetCollider(Engine::SphereCollider* collider) { _collider = collider; }
  /// Physics layer index of enemies, 0 to 31; throws std::invalid_argument outside that.
  int MonitorLayer() const { return _monitorLayer; }
  void SetMonitorLayer(int layer);
  /// Extra margin before a target counts as lost (default 0.2).
  float Threshold() const { return _threshold; }
  void SetThreshold(float threshold) { _threshold = threshold; }

 protected:
  void OnCreated() override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  /// The first living enemy of the list whose object is `collider`'s, or null.
  Enemies::EnemyHandler* LivingEnemyOf(const Engine::Collider& collider) const;
  /// The nearest-target search; true when it locked onto an enemy.
  bool FindNearestTarget();
  void Lock(Enemies::EnemyHandler& enemy);
  void SetSearching(bool searching);
  float SphereRadius() const;
  Engine::Routine Track(Engine::Ref<Enemies::EnemyHandler> target);

  Engine::Ref<Engine::SphereCollider> _collider;
  int _monitorLayer = 0;
  float _threshold = 0.2f;
  std::shared_ptr<Enemies::EnemiesCollection> _enemies;
  Engine::Ref<Enemies::EnemyHandler> _currentTarget;
  Engine::CallbackList<Enemies::EnemyHandler&> _onEnemyDetected;
  Engine::CallbackList<> _onLossTarget;
};

}  // namespace Quillon::Towers
