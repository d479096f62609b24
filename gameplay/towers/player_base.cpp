/*
 * Passes the shooting orders of TowerBase on to a group of guns and turns an enemy's arrival into
 * either a handler call or the loss of the level. OnCreated fills in the parts that were not set,
 * OnAwake subscribes to the trigger, and OnDestroyed unsubscribes. Both the default reaction and
 * outside callers go through Collapse, which acts once.
 */
#include "gameplay/towers/player_base.h"

#include "gameplay/towers/enemy_collide_trigger.h"
#include "gameplay/towers/single_tower.h"
#include "gameplay/towers/tower_animators.h"

namespace Quillon::Towers {

namespace {
using CollideHandler = Engine::CallbackList<>::Callback;
}  // namespace

std::vector<SingleTower*> PlayerBase::Guns() const {
  std::vector<SingleTower*> guns;
  // References that no longer lead to a gun are left out, so the result can be shorter than the
  // stored list.
  for (const auto& gun : _singleTower)
    if (gun) guns.push_back(gun.Get());
  return guns;
}

void PlayerBase::SetGuns(const std::vector<SingleTower*>& guns) {
  _singleTower.assign(guns.begin(), guns.end());
}

void PlayerBase::OnCreated() {
  // Parts assigned before creation are kept; the search only fills the empty ones.
  if (!_enemyCollideTrigger) _enemyCollideTrigger = GetComponentInChildren<EnemyCollideTrigger>(true);
  if (!_baseAnimator) _baseAnimator = GetComponentInChildren<PlayerBaseAnimator>(true);
  if (_singleTower.empty()) SetGuns(gameObject().GetComponentsInChildren<SingleTower>(true));
  TowerBase::OnCreated();
}

void PlayerBase::OnAwake() {
  if (EnemyCollideTrigger* trigger = _enemyCollideTrigger.Get())
    trigger->OnEnemyCollide().AddListener(CollideHandler::Bind<&PlayerBase::HandleEnemyCollide>(this));
}

void PlayerBase::OnDestroyed() {
  // Binding the same method and object again yields an equal callback, which is how the listener
  // is found. It is harmless if the first enemy already removed it.
  if (EnemyCollideTrigger* trigger = _enemyCollideTrigger.Get())
    trigger->OnEnemyCollide().RemoveListener(CollideHandler::Bind<&PlayerBase::HandleEnemyCollide>(this));
  TowerBase::OnDestroyed();
}

void PlayerBase::HandleEnemyCollide() {
  // With a handler the subscription stays, so later enemies are reported too, until the base has
  // fallen.
  if (_enemyReached) {
    if (!_isDestroyed) _enemyReached();
    return;
  }
  // Only the first living enemy counts.
  if (EnemyCollideTrigger* trigger = _enemyCollideTrigger.Get())
    trigger->OnEnemyCollide().RemoveListener(CollideHandler::Bind<&PlayerBase::HandleEnemyCollide>(this));
  Collapse();
}

void PlayerBase::Collapse() {
  if (_isDestroyed) return;
  // Set before the signal is raised, so a listener that calls Collapse again returns at once and
  // the loss is not raised twice.
  _isDestroyed = true;
  if (PlayerBaseAnimator* animator = _baseAnimator.Get()) animator->PlayDestroyed();
  if (_levelFinish) _levelFinish->Raise(false);
}

void PlayerBase::StartShoot(Enemies::EnemyHandler& enemy) {
  for (const auto& gun : _singleTower)
    if (gun) gun->StartShoot(enemy);
}

void PlayerBase::StopShoot() {
  for (const auto& gun : _singleTower)
    if (gun) gun->StopShoot();
}

void PlayerBase::DisableShoot() {
  for (const auto& gun : _singleTower)
    if (gun) gun->DisableShoot();
}

}  // namespace Quillon::Towers
