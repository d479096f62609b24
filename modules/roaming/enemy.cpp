/*
 * Tracks living enemies in a shared list and takes each through death and removal. A health change
 * to zero or a direct Death call leads to Die, which freezes the body and announces the death;
 * Destroy later removes the object. _isDeadProgress keeps Die from running twice for one death.
 */
#include "modules/roaming/enemy.h"

#include <algorithm>

#include "modules/roaming/ai_config.h"
#include "platform/core/process_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "toolkit/damage/damageable.h"

namespace Misc::Enemies {

namespace {
std::vector<Enemy*>& Listed() {
  return Engine::ProcessState<std::vector<Enemy*>>();
}
}  // namespace

// This is the live list, not a copy: a death or disabling during a loop over it erases an entry
// and invalidates the iterators.
const std::vector<Enemy*>& Enemy::All() {
  return Listed();
}

void Enemy::OnCreated() {
  _damagable = GetComponent<Core::Damagables::Damageable>();
  _collision = GetComponent<Engine::Collider>();
  _rb = GetComponent<Engine::Rigidbody>();
}

void Enemy::OnEnabled() {
  // A corpse that is enabled again stays out of the list.
  if (!_isDeadProgress) Listed().push_back(this);
  if (auto* damagable = _damagable.Get(); damagable != nullptr && !_subscribed) {
    damagable->OnHPChange().AddListener(Engine::Delegate<void(int)>::Bind<&Enemy::OnHPChange>(this));
    _subscribed = true;
  }
}

void Enemy::OnDisabled() {
  // Does nothing if Die has already taken the enemy out.
  std::erase(Listed(), this);
  if (auto* damagable = _damagable.Get(); damagable != nullptr && _subscribed)
    damagable->OnHPChange().RemoveListener(Engine::Delegate<void(int)>::Bind<&Enemy::OnHPChange>(this));
  _subscribed = false;
}

void Enemy::OnHPChange(int hp) {
  if (hp <= 0 && !_isDeadProgress) Die();
}

void Enemy::Death() {
  if (!_isDeadProgress) Die();
}

void Enemy::Death(bool isAutoDestroy) {
  // An enemy already dead skips Die but can still get its removal countdown below.
  if (!_isDeadProgress) Die();
  if (isAutoDestroy) StartRoutine(DestroyAfterCorpseTime());
}

void Enemy::Die() {
  // Set before Dead is raised, so a listener that calls Death() does not start a second death.
  _isDeadProgress = true;
  if (Engine::Collider* collider = _collision.Get()) collider->SetEnabled(false);
  if (Engine::Rigidbody* body = _rb.Get()) body->SetConstraints(Engine::RigidbodyConstraints::FreezeAll);
  // Listeners still find this enemy in All(), since it is erased after the call.
  Dead.Invoke(DeathState::Die);
  std::erase(Listed(), this);
}

void Enemy::Destroy() {
  world().Destroy(gameObject());
  // Dead is raised for both stages, so listeners must look at the state to tell dying from
  // removal.
  Dead.Invoke(DeathState::Destroy);
  _isDeadProgress = false;
}

Engine::Routine Enemy::DestroyAfterCorpseTime() {
  co_await Engine::WaitForSeconds{Bramble::Enemies::AIConfig::Instance().CorpseTime()};
  Destroy();
}

}  // namespace Misc::Enemies
