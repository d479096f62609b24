#pragma once
// SingleTower: one gun. It fires at its target at a fixed interval and turns its head towards it.
//
// Both routines start with the first StartShoot and run until DisableShoot; they wait while the gun
// is not shooting.
//   Fire, forever: wait until shooting (tested at once, then once per frame); fire the "IsHit"
//     trigger; the target's health takes Damage() (EnemyHealth::DealDamage: a dead enemy ignores it);
//     wait TowersConfig::ShootInterval() seconds of scaled time. So the first shot comes as soon as
//     shooting is switched on, and a gun that stops and starts again still waits out the interval
//     after its last shot.
//   Rotate, forever: wait until shooting; turn the rotate root by Nlerp, factor RotateSpeed() × frame
//     time, towards the yaw of the direction from the gun to the target (pitch and roll kept); wait
//     one frame.
// A shot never misses and has no travel time; aiming is visual only. With a shot template, each shot
// also sends a ShotTracer from the muzzle to the target's middle (it only shows the shot).

#include "gameplay/towers/tower_animators.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

namespace Quillon::Enemies {
class EnemyHandler;
}

namespace Quillon::Towers {

class SingleTower : public Engine::Component {
 public:
  /// Starts each routine not yet started, makes `enemy` the target and switches shooting on.
  /// Does nothing once the gun is disabled.
  void StartShoot(Enemies::EnemyHandler& enemy);
  /// Switches shooting off; the routines keep running and wait.
  void StopShoot() { _isShooting = false; }
  /// Stops both routines for good: a disabled gun stays silent for the rest of its life.
  void DisableShoot();

  bool IsShooting() const { return _isShooting; }
  /// The gun's target, or null.
  Enemies::EnemyHandler* Enemy() const { return _enemy.Get(); }

  /// Damage of one shot.
  int Damage() const { return _damage; }
  void SetDamage(int damage) { _damage = damage; }
  /// The shot animation (found on this object or below on creation when unset).
  TowerAnimator* Animator() const { return _animator.Get(); }
  void SetAnimator(TowerAnimator* animator) { _animator = animator; }
  /// The part of the gun that turns (this object when unset).
  Engine::GameObject* RotateRoot() const { return _rotateRoot.Get(); }
  void SetRotateRoot(Engine::GameObject* root) { _rotateRoot = root; }
  /// The tracer each shot sends (unset: none), from `muzzle` in the rotate root's local space.
  void SetShot(Engine::Template shot, Engine::Vector3 muzzle) {
    _shot = std::move(shot);
    _muzzle = muzzle;
  }

 protected:
  void OnCreated() override;

 private:
  Engine::Routine Fire();
  Engine::Routine Rotate();
  void ShowShot(const Enemies::EnemyHandler& enemy);

  int _damage = 0;
  Engine::Ref<TowerAnimator> _animator;
  Engine::Ref<Engine::GameObject> _rotateRoot;
  Engine::Ref<Enemies::EnemyHandler> _enemy;
  Engine::Template _shot;
  Engine::Vector3 _muzzle{0.0f};
  Engine::RoutineHandle _shootingRoutine;
  Engine::RoutineHandle _rotateRoutine;
  bool _isShooting = false;
  bool _isDisabled = false;
};

}  // namespace Quillon::Towers
