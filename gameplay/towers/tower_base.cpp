/*
 * Turns the monitor's detection and loss events, and the death of the current enemy, into
 * StartShoot, StopShoot and DisableShoot calls on the derived shooter. The subscriptions made on
 * creation are undone by DisableShooting or on destruction. _isShootingDisabled is set once and
 * never cleared, and each handler checks it before acting.
 */
#include "gameplay/towers/tower_base.h"

#include "gameplay/enemies/enemy_handler.h"
#include "gameplay/towers/radius_scaler.h"
#include "gameplay/towers/target_monitor.h"

namespace Quillon::Towers {

namespace {
using DetectedHandler = Engine::CallbackList<Enemies::EnemyHandler&>::Callback;
using PlainHandler = Engine::CallbackList<>::Callback;
}  // namespace

void TowerBase::OnCreated() {
  if (!_targetMonitor) _targetMonitor = GetComponentInChildren<TargetMonitor>(true);
  if (!_radiusScaler) _radiusScaler = GetComponentInChildren<RadiusScaler>(true);
  if (RadiusScaler* scaler = _radiusScaler.Get()) scaler->SetRadius(_radius);
  if (TargetMonitor* monitor = _targetMonitor.Get()) {
    monitor->Init(_enemies);
    monitor->OnEnemyDetected().AddListener(DetectedHandler::Bind<&TowerBase::HandleEnemyDetected>(this));
    monitor->OnLossTarget().AddListener(PlainHandler::Bind<&TowerBase::HandleLossTarget>(this));
  }
  // The hook comes last, so an override finds the monitor initialised and subscribed.
  OnAwake();
}

void TowerBase::OnDestroyed() {
  UnsubscribeMonitor();
  ForgetEnemyDeath();
}

void TowerBase::DisableShooting() {
  if (_isShootingDisabled) return;
  // Set before the shutdown calls below, so an event raised during them finds the handlers closed.
  _isShootingDisabled = true;
  DisableShoot();
  if (TargetMonitor* monitor = _targetMonitor.Get()) monitor->Disable();
  UnsubscribeMonitor();
  ForgetEnemyDeath();
}

void TowerBase::HandleEnemyDetected(Enemies::EnemyHandler& enemy) {
  if (_isShootingDisabled) return;
  // Must precede the assignment, because it removes the listener from the enemy _enemy still
  // holds; detecting the same enemy twice therefore leaves one listener.
  ForgetEnemyDeath();
  _enemy = &enemy;
  enemy.OnDeath().AddListener(PlainHandler::Bind<&TowerBase::HandleTargetDeath>(this));
  StartShoot(enemy);
}

void TowerBase::HandleTargetDeath() {
  // The death may reach this handler in the same raise that ended the level and disabled the shooter.
  if (_isShootingDisabled) return;
  ForgetEnemyDeath();
  // Clearing and stopping come before LostTarget, which can detect the next enemy at once; done
  // afterwards, they would wipe that new target.
  _enemy = nullptr;
  StopShoot();
  if (TargetMonitor* monitor = _targetMonitor.Get()) monitor->LostTarget();
}

void TowerBase::HandleLossTarget() {
  if (_isShootingDisabled) return;
  StopShoot();
}

void TowerBase::UnsubscribeMonitor() {
  if (TargetMonitor* monitor = _targetMonitor.Get()) {
    monitor->OnEnemyDetected().RemoveListener(DetectedHandler::Bind<&TowerBase::HandleEnemyDetected>(this));
    monitor->OnLossTarget().RemoveListener(PlainHandler::Bind<&TowerBase::HandleLossTarget>(this));
  }
}

void TowerBase::ForgetEnemyDeath() {
  if (Enemies::EnemyHandler* enemy = _enemy.Get())
    enemy->OnDeath().RemoveListener(PlainHandler::Bind<&TowerBase::HandleTargetDeath>(this));
}

}  // namespace Quillon::Towers
