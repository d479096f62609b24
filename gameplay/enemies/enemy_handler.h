#pragma once
// EnemyHandler: one enemy of the column, on the root object of its template (the object that also
// carries its capsule collider and rigid body, so towers, the base and grenades find the enemy from a
// collider's object with GetComponent<EnemyHandler>()).
//
// On creation it finds the parts not set explicitly (movement, health, collider and body on its own
// object; animator and health bar on it or below) and subscribes: its death handler to the health's
// OnDeath, the bar's HealthChanged to the health's OnHealthChanged, its took-damage handler to the
// health's OnTookDamage.
//
// Death, once, in this order: it unsubscribes its death handler and the bar, hides the bar, stops the
// movement (agent disabled), sets "IsDead" on the animator, shows the death effect, then raises
// OnDeath. The object stays. Hit numbers and death effects come from the level's ObjectSource.

#include <utility>
#include <vector>

#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/shared/callback_list.h"

namespace Engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace Engine

namespace Quillon::Enemies {

class EnemyAnimator;
class EnemyHealth;
class EnemyHealthBar;
class EnemyMovement;

class EnemyHandler : public Engine::Component {
 public:
  /// Starts walking along `pathPoints` at `speed` (EnemyMovement::SetPath) and sets "IsRun".
  /// A dead enemy ignores it.
  void SetPath(const std::vector<Engine::Vector3>& pathPoints, float speed);
  /// The walking speed (the navigation agent's speed). Throws for a negative or non-finite speed.
  void SetSpeed(float speed);
  /// A hit of `damage`: EnemyHealth::DealDamage. A dead enemy ignores it.
  void DealDamage(int damage);
  /// The hit of a blast centred on `epicenter`: the health takes `damage`; if the enemy is dead after
  /// it (by this blast or earlier), its body is released (made non-kinematic), gets gravity and an
  /// explosion force of `explosionForce` from 2 units below `epicenter`, reaching `radius` + 10, with
  /// no upward modifier, as a continuous force. A survivor is not pushed.
  void DealExplosiveDamage(int damage, float explosionForce, Engine::Vector3 epicenter, float radius);

  /// Puts an enemy that lived before (one an ObjectSource hands out again) back to how its template
  /// built it: full health and alive, its bar hidden and full, standing without a path with its agent
  /// on, idle, its body kinematic without gravity and at rest, and no one following its OnDeath.
  void Revive();

  /// Raised once, when the enemy dies. Handlers are delegates, removed by value.
  Engine::CallbackList<>& OnDeath() { return _onDeath; }
  /// Whether the health is dead (false without a health).
  bool IsDead() const;
  /// The capsule collider's radius (0 without one).
  float ColliderRadius() const;

  // Parts (set by the template builder; found on creation when left unset) ------------------------
  EnemyMovement* Movement() const { return _movement.Get(); }
  void SetMovement(EnemyMovement* movement);
  EnemyAnimator* Animator() const { return _animator.Get(); }
  void SetAnimator(EnemyAnimator* animator);
  EnemyHealth* Health() const { return _health.Get(); }
  void SetHealth(EnemyHealth* health);
  EnemyHealthBar* HealthBar() const { return _healthBar.Get(); }
  void SetHealthBar(EnemyHealthBar* bar);
  Engine::CapsuleCollider* Collider() const { return _collider.Get(); }
  void SetCollider(Engine::CapsuleCollider* collider);
  Engine::Rigidbody* Body() const { return _body.Get(); }
  void SetBody(Engine::Rigidbody* body);
  /// The damage-indicator template instantiated for every hit (unset: no indicator).
  const Engine::Template& DamageIndicatorTemplate() const { return _damageIndicator; }
  void SetDamageIndicatorTemplate(Engine::Template indicator) { _damageIndicator = std::move(indicator); }
  /// The effect taken at the enemy's position + `offset` when it dies (unset: none).
  void SetDeathEffectTemplate(Engine::Template effect, Engine::Vector3 offset) {
    _deathEffect = std::move(effect);
    _deathEffectOffset = offset;
  }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void HandleDeath();
  void HandleTookDamage(int damageCount);
  void ShowDeathEffect();

  Engine::Ref<EnemyMovement> _movement;
  Engine::Ref<EnemyAnimator> _animator;
  Engine::Ref<EnemyHealth> _health;
  Engine::Ref<EnemyHealthBar> _healthBar;
  Engine::Ref<Engine::CapsuleCollider> _collider;
  Engine::Ref<Engine::Rigidbody> _body;
  Engine::Template _damageIndicator;
  Engine::Template _deathEffect;
  Engine::Vector3 _deathEffectOffset{0.0f};
  Engine::CallbackList<> _onDeath;
};

}  // namespace Quillon::Enemies
