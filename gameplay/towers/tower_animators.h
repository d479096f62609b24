#pragma once
// TowerAnimator and PlayerBaseAnimator: the animation switches of a gun and of the player base.
// Parameter ids are resolved once per class.

#include "platform/animation/animator.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Quillon::Towers {

/// A gun's shot animation: the trigger "IsHit".
class TowerAnimator : public Engine::Component {
 public:
  /// Fires the "IsHit" trigger (nothing without an animator).
  void PlayShoot();

  /// The animator (found on this object or below on creation when unset).
  Engine::Animator* Animator() const { return _animator.Get(); }
  void SetAnimator(Engine::Animator* animator) { _animator = animator; }

 protected:
  void OnCreated() override;

 private:
  Engine::Ref<Engine::Animator> _animator;
};

/// The base's ruin: the bool "IsDestroyed".
class PlayerBaseAnimator : public Engine::Component {
 public:
  /// Sets "IsDestroyed" to true (nothing without an animator). Never set back.
  void PlayDestroyed();

  /// The animator (found on this object or below on creation when unset).
  Engine::Animator* Animator() const { return _animator.Get(); }
  void SetAnimator(Engine::Animator* animator) { _animator = animator; }

 protected:
  void OnCreated() override;

 private:
  Engine::Ref<Engine::Animator> _animator;
};

}  // namespace Quillon::Towers
