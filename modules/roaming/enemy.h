#pragma once
// Enemy: a free-roaming enemy of an arena game, on a Damageable object (toolkit/damage).
//
// While enabled and not dying it is listed in All. When its damageable's points fall to 0 it dies,
// once: the collider goes off, the rigid body is frozen on every axis, Dead is raised with Die and it
// leaves All. Destroy() removes its object (at the end of the frame) and raises Dead with Destroy.

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/callback_list.h"

namespace Core::Damagables {
class Damageable;
}
namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Misc::Enemies {

enum class DeathState : int { Die = 0, Destroy = 1 };

class Enemy : public Engine::Component {
 public:
  /// The enemies that are enabled and not dying, in enabling order.
  static const std::vector<Enemy*>& All();

  /// Raised by the attack components after a hit.
  Engine::CallbackList<> OnAttack;
  /// Raised with Die when the enemy dies, with Destroy when its object is being removed.
  Engine::CallbackList<DeathState> Dead;

  /// The damageable of the same object (taken on creation); null without one.
  Core::Damagables::Damageable* Damagable() const { return _damagable.Get(); }
  /// Its rigid body (taken on creation); null without one.
  Engine::Rigidbody* Body() const { return _rb.Get(); }
  /// True from death until Destroy().
  bool IsDeadProgress() const { return _isDeadProgress; }

  /// Dies unless already dying.
  void Death();
  /// Dies unless already dying; with `isAutoDestroy`, Destroy() follows AIConfig::CorpseTime seconds later.
  void Death(bool isAutoDestroy);
  /// Destroys the object at the end of the frame and raises Dead with Destroy.
  void Destroy();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnHPChange(int hp);
  void Die();
  Engine::Routine DestroyAfterCorpseTime();

  Engine::Ref<Core::Damagables::Damageable> _damagable;
  Engine::Ref<Engine::Collider> _collision;
  Engine::Ref<Engine::Rigidbody> _rb;
  bool _isDeadProgress = false;
  bool _subscribed = false;
};

}  // namespace Misc::Enemies
