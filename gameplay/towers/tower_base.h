#pragma once
// TowerBase: the base of every shooter (a free-standing tower, the player base).
//
// On creation: the radius scaler gets Radius(); the monitor gets the enemies list; the shooter
// subscribes to the monitor's OnEnemyDetected and OnLossTarget; then OnAwake() runs.
//   detected (enemy): it becomes the current enemy, the shooter follows its OnDeath, StartShoot(enemy).
//   target death: the shooter stops following it, clears the current enemy, StopShoot(), then
//     TargetMonitor::LostTarget(), which locks onto the nearest living enemy in range at once or
//     returns the monitor to searching.
//   loss: StopShoot() only (the monitor goes on to look for another enemy itself).
// The shooter follows the OnDeath of its current enemy only: switching to another enemy stops
// following the previous one, so the death of an enemy it no longer aims at changes nothing.
//
// DisableShooting() ends shooting for good (the stop-shooting signal of the level is bound to it):
// DisableShoot(), the monitor disabled, no subscriptions left; the shooter ignores everything after.

#include <memory>

#include "gameplay/enemies/enemies_collection.h"
#include "gameplay/towers/radius_scaler.h"
#include "gameplay/towers/target_monitor.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Quillon::Enemies {
class EnemyHandler;
}

namespace Quillon::Towers {

class TowerBase : public Engine::Component {
 public:
  /// Stops this shooter for the rest of its life (bound to the stop-shooting signal).
  void DisableShooting();

  /// The enemy being shot at, or null.
  Enemies::EnemyHandler* CurrentEnemy() const { return _enemy.Get(); }
  /// Whether DisableShooting() has run.
  bool IsShootingDisabled() const { return _isShootingDisabled; }

  // Parts and values (set by the template builder before creation) ---------------------------------
  /// The monitor (found on this object or below on creation when unset).
  TargetMonitor* Monitor() const { return _targetMonitor.Get(); }
  void SetTargetMonitor(TargetMonitor* monitor) { _targetMonitor = monitor; }
  const std::shared_ptr<Enemies::EnemiesCollection>& Enemies() const { return _enemies; }
  void SetEnemies(std::shared_ptr<Enemies::EnemiesCollection> enemies) { _enemies = std::move(enemies); }
  /// Detection radius of this shooter, given to the radius scaler on creation.
  float Radius() const { return _radius; }
  void SetRadius(float radius) { _radius = radius; }
  /// The radius scaler (found on this object or below on creation when unset).
  RadiusScaler* Scaler() const { return _radiusScaler.Get(); }
  void SetRadiusScaler(RadiusScaler* scaler) { _radiusScaler = scaler; }

 protected:
  /// Shoot at `enemy` with every gun.
  virtual void StartShoot(Enemies::EnemyHandler& enemy) = 0;
  /// Switch the guns off; they may start again.
  virtual void StopShoot() = 0;
  /// Stop the guns for good.
  virtual void DisableShoot() = 0;
  /// A hook run at the end of creation.
  virtual void OnAwake() {}

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void HandleEnemyDetected(Enemies::EnemyHandler& enemy);
  void HandleTargetDeath();
  void HandleLossTarget();
  void UnsubscribeMonitor();
  /// Stops following the current enemy's OnDeath.
  void ForgetEnemyDeath();

  Engine::Ref<TargetMonitor> _targetMonitor;
  std::shared_ptr<Enemies::EnemiesCollection> _enemies;
  float _radius = 0.0f;
  Engine::Ref<RadiusScaler> _radiusScaler;
  Engine::Ref<Enemies::EnemyHandler> _enemy;
  bool _isShootingDisabled = false;
};

}  // namespace Quillon::Towers
