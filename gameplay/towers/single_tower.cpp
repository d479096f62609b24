/*
 * Runs a gun as two independent loops, one dealing damage at intervals and one turning the head
 * each frame. They share the target and the shooting flag, which StartShoot and StopShoot change
 * from outside while the loops read them on each pass.
 */
#include "gameplay/towers/single_tower.h"

#include "gameplay/enemies/enemy_handler.h"
#include "gameplay/enemies/enemy_health.h"
#include "gameplay/towers/shot_tracer.h"
#include "gameplay/towers/tower_animators.h"
#include "gameplay/towers/towers_config.h"
#include "platform/math/math.h"
#include "platform/scene/world.h"

namespace Quillon::Towers {

void SingleTower::OnCreated() {
  if (!_animator) _animator = GetComponentInChildren<TowerAnimator>(true);
  if (!_rotateRoot) _rotateRoot = &gameObject();
}

void SingleTower::StartShoot(Enemies::EnemyHandler& enemy) {
  if (_isDisabled) return;
  if (!_shootingRoutine) _shootingRoutine = StartRoutine(Fire());
  if (!_rotateRoutine) _rotateRoutine = StartRoutine(Rotate());
  // For a gun already shooting, this merely swaps the target; the running loops pick it up on
  // their next pass and the firing interval is not restarted.
  _enemy = &enemy;
  _isShooting = true;
}

void SingleTower::DisableShoot() {
  // The handles are kept on purpose: StartShoot starts only routines whose handle is empty.
  if (_shootingRoutine) StopRoutine(_shootingRoutine);
  if (_rotateRoutine) StopRoutine(_rotateRoutine);
  _isDisabled = true;
}

Engine::Routine SingleTower::Fire() {
  for (;;) {
    while (!_isShooting) co_await Engine::NextFrame{};
    if (TowerAnimator* animator = _animator.Get()) animator->PlayShoot();
    // The target may be gone while shooting is still on. The animation and the wait then still
    // happen, but no tracer is sent and no damage dealt.
    if (Enemies::EnemyHandler* enemy = _enemy.Get()) {
      if (_shot) ShowShot(*enemy);
      if (Enemies::EnemyHealth* health = enemy->Health()) health->DealDamage(_damage);
    }
    // The interval is read anew after each shot, so a changed value counts from the next wait.
    co_await Engine::WaitForSeconds{TowersConfig::Instance().ShootInterval()};
  }
}

void SingleTower::ShowShot(const Enemies::EnemyHandler& enemy) {
  constexpr float kFlight = 0.08f;
  const Engine::GameObject* root = _rotateRoot.Get();
  const Engine::Transform& head = root != nullptr ? root->transform() : transform();
  const Engine::Vector3 target = enemy.transform().Position() + Engine::Axis::Up;
  // The muzzle is transformed by the turning part, so the tracer's start follows the head as it
  // turns.
  ShotTracer::Fire(world(), _shot, head.TransformPoint(_muzzle), target, kFlight);
}

Engine::Routine SingleTower::Rotate() {
  for (;;) {
    while (!_isShooting) co_await Engine::NextFrame{};
    Enemies::EnemyHandler* enemy = _enemy.Get();
    Engine::GameObject* root = _rotateRoot.Get();
    if (enemy != nullptr && root != nullptr) {
      Engine::Transform& head = root->transform();
      // Measured from the gun's own position, not the head's, so an offset head does not change
      // the aim.
      const Engine::Vector3 direction = enemy->transform().Position() - transform().Position();
      const Engine::Quaternion wanted =
          Utils::QuaternionExtensions::LookRotationY(head.Rotation(), direction);
      // At speed 10, a frame of 0.02 s turns the head 0.2 of the remaining way, so it slows as it
      // closes in. A frame of 0.2 s would give 2, which the clamp cuts to 1 to prevent
      // overshooting.
      const float factor =
          Engine::Clamp01(TowersConfig::Instance().RotateSpeed() * world().Clocks().DeltaTime());
      head.SetRotation(Engine::Nlerp(head.Rotation(), wanted, factor));
    }
    // Without this wait the loop would never hand control back while shooting.
    co_await Engine::NextFrame{};
  }
}

}  // namespace Quillon::Towers
