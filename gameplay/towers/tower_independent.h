#pragma once
// TowerIndependent: a free-standing tower with one gun.

#include "gameplay/towers/single_tower.h"
#include "gameplay/towers/tower_base.h"

namespace Quillon::Towers {

class TowerIndependent : public TowerBase {
 public:
  /// The tower's gun (found on this object or below on creation when unset).
  SingleTower* Gun() const { return _singleTower.Get(); }
  void SetGun(SingleTower* gun) { _singleTower = gun; }

 protected:
  void StartShoot(Enemies::EnemyHandler& enemy) override;
  void StopShoot() override;
  void DisableShoot() override;
  void OnCreated() override;

 private:
  Engine::Ref<SingleTower> _singleTower;
};

}  // namespace Quillon::Towers
