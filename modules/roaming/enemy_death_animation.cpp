/*
 * Takes a corpse from the death event to its removal. OnDead makes the immediate changes in one
 * call, then hands the timed part to the LieAndSink routine, whose closing tween callback calls
 * Enemy::Destroy. Timings and limits come from AIConfig.
 */
#include "modules/roaming/enemy_death_animation.h"

#include <glm/gtx/norm.hpp>

#include "modules/roaming/ai_config.h"
#include "modules/roaming/enemy.h"
#include "modules/roaming/ragdoll.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/renderer.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "toolkit/damage/damageable.h"

namespace Misc::Enemies {

using Bramble::Enemies::AIConfig;

void EnemyDeathAnimation::OnCreated() {
  _ragdoll = GetComponent<Misc::Physic::Ragdoll>();
  // An enemy given in the settings wins; the one on the same object is only the fallback.
  if (!_settings.enemy) _settings.enemy = GetComponent<Enemy>();
}

void EnemyDeathAnimation::OnEnabled() {
  if (Enemy* enemy = _settings.enemy.Get(); enemy != nullptr && !_subscribed) {
    enemy->Dead.AddListener(Engine::Delegate<void(DeathState)>::Bind<&EnemyDeathAnimation::OnDead>(this));
    _subscribed = true;
  }
}

void EnemyDeathAnimation::OnDisabled() {
  if (Enemy* enemy = _settings.enemy.Get(); enemy != nullptr && _subscribed)
    enemy->Dead.RemoveListener(Engine::Delegate<void(DeathState)>::Bind<&EnemyDeathAnimation::OnDead>(this));
  _subscribed = false;
}

void EnemyDeathAnimation::OnDead(DeathState state) {
  // Enemy::Destroy at the end of the sequence raises Dead again with Destroy, which must not start
  // a second one.
  if (state != DeathState::Die) return;
  const AIConfig& config = AIConfig::Instance();
  if (Engine::Renderer* renderer = _settings.rendererToChangeMaterial.Get();
      renderer != nullptr && config.DeathMaterial())
    renderer->SetSharedMaterial(config.DeathMaterial().Get());
  Misc::Physic::Ragdoll* ragdoll = _ragdoll.Get();
  if (ragdoll != nullptr) {
    // Activation comes first because it turns the ragdoll's bodies from kinematic to dynamic,
    // ready to carry the throw velocity.
    ragdoll->SetIsRagdollActive(true);
    const Enemy* enemy = _settings.enemy.Get();
    if (Engine::Rigidbody* center = ragdoll->CenterBody();
        center != nullptr && enemy != nullptr && enemy->Damagable() != nullptr)
      center->SetVelocity(enemy->Damagable()->RagdollDir());
  }
  if (Engine::Collider* collider = _settings.mainEnemyCollider.Get()) collider->SetEnabled(false);
  if (Engine::GameObject* shadow = _settings.disableShadowByDeath.Get()) shadow->SetActive(false);
  StartRoutine(LieAndSink());
}

Engine::Routine EnemyDeathAnimation::LieAndSink() {
  const AIConfig& config = AIConfig::Instance();
  co_await Engine::WaitForSeconds{config.CorpseTime()};
  // With a limit of 0.1, a speed of 0.3 keeps waiting and 0.1 passes. Without a centre body the
  // wait ends at once.
  co_await Engine::WaitUntil{[this, &config] {
    const Misc::Physic::Ragdoll* ragdoll = _ragdoll.Get();
    const Engine::Rigidbody* center = ragdoll != nullptr ? ragdoll->CenterBody() : nullptr;
    return center == nullptr || glm::length(center->Velocity()) <= config.MINVelocity();
  }};
  // Kinematic bodies and disabled colliders let the corpse pass through the ground as it sinks.
  if (Misc::Physic::Ragdoll* ragdoll = _ragdoll.Get()) ragdoll->SetIsRagdollActive(false);
  _sinking = true;
  // The callback holds its own Ref instead of this component, and checks it in case the enemy is
  // gone by then.
  Engine::Ref<Enemy> enemy = _settings.enemy;
  Engine::DoMoveY(transform(), config.DisposeYPoint(), config.DisposeTime()).OnComplete([enemy] {
    if (enemy) enemy->Destroy();
  });
}

}  // namespace Misc::Enemies
