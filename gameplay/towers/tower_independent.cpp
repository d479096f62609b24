/*
 * Passes the base class's shooting calls on to one SingleTower; with no gun they do nothing.
 */
#include "gameplay/towers/tower_independent.h"

#include "gameplay/towers/single_tower.h"

namespace Quillon::Towers {

void TowerIndependent::OnCreated() {
  // Found before the base subscribes to the monitor, so the first detection already has its gun.
  if (!_singleTower) _singleTower = GetComponentInChildren<SingleTower>(true);
  TowerBase::OnCreated();
}

void TowerIndependent::StartShoot(Enemies::EnemyHandler& enemy) {
  if (SingleTower* gun = _singleTower.Get()) gun->StartShoot(enemy);
}

void TowerIndependent::StopShoot() {
  if (SingleTower* gun = _singleTower.Get()) gun->StopShoot();
}

void TowerIndependent::DisableShoot() {
  if (SingleTower* gun = _singleTower.Get()) gun->DisableShoot();
}

}  // namespace Quillon::Towers
