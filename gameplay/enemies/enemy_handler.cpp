/*
 * Passes commands from outside on to the parts of one enemy and turns the events of its health
 * into what the player sees. Damage goes to EnemyHealth, whose events come back here during the
 * same call: first the hit number, then, on a killing hit, the shutdown of bar, movement and
 * animation. HandleDeath takes listeners off and Revive puts the same ones back, so the two must
 * be changed together. A missing part is tolerated: its step is skipped.
 */
#include "gameplay/enemies/enemy_handler.h"

#include "gameplay/enemies/damage_indicator.h"
#include "gameplay/enemies/enemy_animator.h"
#include "gameplay/enemies/enemy_health.h"
#include "gameplay/enemies/enemy_health_bar.h"
#include "gameplay/enemies/enemy_movement.h"
#include "gameplay/level/object_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"

namespace Quillon::Enemies {

void EnemyHandler::SetMovement(EnemyMovement* movement) {
  _movement = movement;
}
void EnemyHandler::SetAnimator(EnemyAnimator* animator) {
  _animator = animator;
}
void EnemyHandler::SetHealth(EnemyHealth* health) {
  _health = health;
}
void EnemyHandler::SetHealthBar(EnemyHealthBar* bar) {
  _healthBar = bar;
}
void EnemyHandler::SetCollider(Engine::CapsuleCollider* collider) {
  _collider = collider;
}
void EnemyHandler::SetBody(Engine::Rigidbody* body) {
  _body = body;
}

namespace {
using DeathHandler = Engine::Delegate<void()>;
using IntHandler = Engine::Delegate<void(int)>;
}  // namespace

void EnemyHandler::OnCreated() {
  if (!_movement) _movement = GetComponent<EnemyMovement>();
  if (!_health) _health = GetComponent<EnemyHealth>();
  if (!_collider) _collider = GetComponent<Engine::CapsuleCollider>();
  if (!_body) _body = GetComponent<Engine::Rigidbody>();
  if (!_animator) _animator = GetComponentInChildren<EnemyAnimator>(true);
  if (!_healthBar) _healthBar = GetComponentInChildren<EnemyHealthBar>(true);

  if (EnemyHealth* health = _health.Get()) {
    health->OnDeath().AddListener(DeathHandler::Bind<&EnemyHandler::HandleDeath>(this));
    if (EnemyHealthBar* bar = _healthBar.Get())
      health->OnHealthChanged().AddListener(IntHandler::Bind<&EnemyHealthBar::HealthChanged>(bar));
    health->OnTookDamage().AddListener(IntHandler::Bind<&EnemyHandler::HandleTookDamage>(this));
  }
}

void EnemyHandler::Revive() {
  // Listeners from the enemy's previous life go first; otherwise its next death would be reported
  // to them as well.
  _onDeath.RemoveAllListeners();
  if (EnemyHealth* health = _health.Get()) {
    // The OnTookDamage listener is not renewed below: HandleDeath leaves it in place, so adding it
    // again would show two numbers for each hit.
    health->Revive();
    // Death unsubscribed both; taking them off first keeps a living enemy from holding them twice.
    health->OnDeath().RemoveListener(DeathHandler::Bind<&EnemyHandler::HandleDeath>(this));
    health->OnDeath().AddListener(DeathHandler::Bind<&EnemyHandler::HandleDeath>(this));
    if (EnemyHealthBar* bar = _healthBar.Get()) {
      health->OnHealthChanged().RemoveListener(IntHandler::Bind<&EnemyHealthBar::HealthChanged>(bar));
      health->OnHealthChanged().AddListener(IntHandler::Bind<&EnemyHealthBar::HealthChanged>(bar));
    }
  }
  if (EnemyHealthBar* bar = _healthBar.Get()) bar->Reset();
  // Passing true switches the agent back on, which HandleDeath had switched off with Stop(false).
  if (EnemyMovement* movement = _movement.Get()) movement->Stop(true);
  if (EnemyAnimator* animator = _animator.Get()) animator->Reset();
  if (Engine::Rigidbody* body = _body.Get()) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body->SetVelocity(Engine::Vector3{0.0f});
    body->SetAngularVelocity(Engine::Vector3{0.0f});
  }
}

void EnemyHandler::OnDestroyed() {
  if (EnemyHealth* health = _health.Get())
    health->OnDeath().RemoveListener(DeathHandler::Bind<&EnemyHandler::HandleDeath>(this));
}

void EnemyHandler::SetPath(const std::vector<Engine::Vector3>& pathPoints, float speed) {
  // A body does not get up and walk: a dead enemy (killed before the column set off) stays down.
  if (IsDead()) return;
  // A refused speed throws here, before PlayRun, so the enemy does not play its run while standing
  // still.
  if (EnemyMovement* movement = _movement.Get()) movement->SetPath(pathPoints, speed);
  if (EnemyAnimator* animator = _animator.Get()) animator->PlayRun();
}

void EnemyHandler::SetSpeed(float speed) {
  if (EnemyMovement* movement = _movement.Get()) movement->SetSpeed(speed);
}

void EnemyHandler::DealDamage(int damage) {
  if (EnemyHealth* health = _health.Get()) health->DealDamage(damage);
}

void EnemyHandler::DealExplosiveDamage(int damage, float explosionForce, Engine::Vector3 epicenter,
                                       float radius) {
  // The damage comes first because the check below needs its result. On a killing hit HandleDeath
  // has by then disabled the agent, so it no longer moves the body that is about to be thrown.
  DealDamage(damage);
  if (!IsDead()) return;
  Engine::Rigidbody* body = _body.Get();
  if (body == nullptr) return;
  // The template keeps a living enemy's body kinematic (the agent moves it); a thrown body must not be.
  if (body->IsKinematic()) body->SetIsKinematic(false);
  body->SetUseGravity(true);
  // With an epicenter at height 0 and a radius of 3, the force starts at height -2 and reaches 13
  // units. The lowered centre gives bodies at ground level a push that points partly upwards,
  // although the upward modifier is 0.
  body->AddExplosionForce(explosionForce, epicenter - 2.0f * Engine::Axis::Up, radius + 10.0f, 0.0f,
                          Engine::ForceMode::Force);
}

bool EnemyHandler::IsDead() const {
  const EnemyHealth* health = _health.Get();
  return health != nullptr && health->IsDead();
}

float EnemyHandler::ColliderRadius() const {
  const Engine::CapsuleCollider* collider = _collider.Get();
  return collider != nullptr ? collider->Radius() : 0.0f;
}

void EnemyHandler::HandleDeath() {
  EnemyHealth* health = _health.Get();
  EnemyHealthBar* bar = _healthBar.Get();
  if (health != nullptr) {
    health->OnDeath().RemoveListener(DeathHandler::Bind<&EnemyHandler::HandleDeath>(this));
    // EnemyHealth raises OnHealthChanged after OnDeath, even for the killing hit. If the bar were
    // still listening, HealthChanged would switch it on again right after the Hide below.
    if (bar != nullptr)
      health->OnHealthChanged().RemoveListener(IntHandler::Bind<&EnemyHealthBar::HealthChanged>(bar));
  }
  if (bar != nullptr) bar->Hide();
  if (EnemyMovement* movement = _movement.Get()) movement->Stop(false);
  if (EnemyAnimator* animator = _animator.Get()) animator->PlayDeath();
  ShowDeathEffect();
  // Raised last, so that listeners find the enemy already stopped, with its bar hidden and its
  // death effect taken.
  _onDeath.Invoke();
}

// Runs before the health is lowered, so a killing hit shows its full damage too, even where less
// health was left. The random offset is at most 1 unit around a point 1 above the enemy: for an
// enemy at height 0 the number appears between heights 0 and 2.
void EnemyHandler::HandleTookDamage(int damageCount) {
  if (!_damageIndicator) return;
  Engine::World& w = world();
  // The place is drawn before the number is taken: a reused indicator starts its rise when shown.
  const Engine::Vector3 position =
      transform().Position() + w.RandomNumbers().InsideUnitSphere() + Engine::Axis::Up;
  Engine::GameObject& indicator =
      Level::ObjectSource::Current().Take(w, _damageIndicator, position, Engine::kIdentity);
  if (auto* counter = indicator.GetComponent<DamageIndicator>()) counter->SetDamageCount(damageCount);
}

void EnemyHandler::ShowDeathEffect() {
  if (!_deathEffect) return;
  Level::ObjectSource::Current().Take(world(), _deathEffect, transform().Position() + _deathEffectOffset,
                                      Engine::kIdentity);
}

}  // namespace Quillon::Enemies
