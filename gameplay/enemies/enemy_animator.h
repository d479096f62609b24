#pragma once
// EnemyAnimator: the enemy's animation switches "IsRun" and "IsDead" (ids resolved once per class).

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {
class Animator;
}

namespace Quillon::Enemies {

class DeathPose;

class EnemyAnimator : public Engine::Component {
 public:
  /// Sets "IsRun" to true. Never set back.
  void PlayRun();
  /// Sets "IsDead" to true. Never set back.
  void PlayDeath();
  /// Back to the controller's first state with its parameters at their defaults.
  void Reset();

  /// The animator (found on this object or below on creation when unset).
  Engine::Animator* Animator() const { return _animator.Get(); }
  void SetAnimator(Engine::Animator* animator);
  /// The pose told when the enemy dies and when it is reset.
  void SetDeathPose(DeathPose* pose);

 protected:
  void OnCreated() override;

 private:
  Engine::Ref<Engine::Animator> _animator;
  Engine::Ref<DeathPose> _deathPose;
};

}  // namespace Quillon::Enemies
