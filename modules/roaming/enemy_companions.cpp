/*
 * Components that make an enemy's state visible: hit points become a progress bar, death starts a
 * clip or a delayed effect, and attacks fire animator triggers. They listen to the callback lists
 * of the enemy or its damageable and never call back into its logic, so data flows one way.
 * References are looked up through Ref at each use, and a missing one makes that step do nothing.
 */
#include "modules/roaming/enemy_companions.h"

#include "modules/roaming/ai_config.h"
#include "modules/roaming/enemy.h"
#include "modules/roaming/ragdoll.h"
#include "platform/animation/animator.h"
#include "platform/scene/world.h"
#include "toolkit/damage/damageable.h"
#include "ui/popups/progressbar.h"

namespace Misc::Enemies {

void DamagableProgressBar::OnCreated() {
  _progressbar = GetComponent<Main::UI::Progressbar>();
}

void DamagableProgressBar::OnEnabled() {
  // The flag keeps one listener per enabled period; OnDisabled clears it so that the next enabling
  // can subscribe again.
  if (auto* d = _damagable.Get(); d != nullptr && !_subscribed) {
    d->OnHPChange().AddListener(Engine::Delegate<void(int)>::Bind<&DamagableProgressBar::Show>(this));
    _subscribed = true;
  }
}

void DamagableProgressBar::OnDisabled() {
  if (auto* d = _damagable.Get(); d != nullptr && _subscribed)
    d->OnHPChange().RemoveListener(Engine::Delegate<void(int)>::Bind<&DamagableProgressBar::Show>(this));
  _subscribed = false;
}

void DamagableProgressBar::OnFirstFrame() {
  // Draws the starting points without waiting for a first change to be reported.
  if (auto* d = _damagable.Get()) Show(d->HP());
}

void DamagableProgressBar::Show(int hp) {
  Main::UI::Progressbar* bar = _progressbar.Get();
  const auto* d = _damagable.Get();
  if (bar == nullptr || d == nullptr) return;
  // The maximum is passed again on every change, so a maximum altered during play reaches the bar
  // before the new value does.
  bar->SetupProgressbar(static_cast<float>(d->MAXHp()), static_cast<float>(d->HP()));
  bar->UpdateProgressbar(static_cast<float>(hp));
}

void EnemyTowerAnimator::OnCreated() {
  _animator = GetComponent<Engine::Animator>();
  _enemy = GetComponent<Enemy>();
  // This subscription lasts from creation to destruction, so disabling the component does not end
  // it.
  if (Enemy* enemy = _enemy.Get())
    enemy->Dead.AddListener(Engine::Delegate<void(DeathState)>::Bind<&EnemyTowerAnimator::OnDead>(this));
}

void EnemyTowerAnimator::OnDestroyed() {
  if (Enemy* enemy = _enemy.Get())
    enemy->Dead.RemoveListener(Engine::Delegate<void(DeathState)>::Bind<&EnemyTowerAnimator::OnDead>(this));
}

void EnemyTowerAnimator::OnFirstFrame() {
  if (Engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
}

void EnemyTowerAnimator::OnDead(DeathState) {
  if (Engine::Animator* animator = _animator.Get()) {
    // The animator has been off since the first frame, so it is switched on before it is asked to
    // play.
    animator->SetEnabled(true);
    animator->Play("Lose");
  }
}

void SkillVFX::OnCreated() {
  if (Enemy* enemy = _enemy.Get())
    enemy->Dead.AddListener(Engine::Delegate<void(DeathState)>::Bind<&SkillVFX::OnDead>(this));
  if (Engine::GameObject* vfx = _vfx.Get()) vfx->SetActive(false);
}

void SkillVFX::OnDestroyed() {
  if (Enemy* enemy = _enemy.Get())
    enemy->Dead.RemoveListener(Engine::Delegate<void(DeathState)>::Bind<&SkillVFX::OnDead>(this));
}

void SkillVFX::OnDead(DeathState state) {
  // Only Die starts the delay; Destroy means that the object is already being removed.
  if (state == DeathState::Die) StartRoutine(ShowLater());
}

Engine::Routine SkillVFX::ShowLater() {
  co_await Engine::WaitForSeconds{Bramble::Enemies::AIConfig::Instance().StartSkillVFXDelay()};
  // The effect is looked up again after the wait, because it may have been destroyed meanwhile.
  if (Engine::GameObject* vfx = _vfx.Get()) vfx->SetActive(true);
}

}  // namespace Misc::Enemies

namespace Bramble::Visual::Other {

using Misc::Enemies::DeathState;

void EnemyAnimator::OnCreated() {
  _ragdoll = GetComponent<Misc::Physic::Ragdoll>();
  _animator = GetComponent<Engine::Animator>();
  // The names are hashed once here, and later calls pass the stored ids.
  _attackId = Engine::Animator::StringToHash("Attack");
  _runId = Engine::Animator::StringToHash("Run");
  _attackModeId = Engine::Animator::StringToHash("Attack mode");
  if (Engine::Animator* animator = _animator.Get()) animator->Play("Idle");
}

void EnemyAnimator::OnFirstFrame() {
  if (Misc::Enemies::Enemy* enemy = _enemy.Get(); enemy != nullptr && !_subscribed) {
    enemy->OnAttack.AddListener(Engine::Delegate<void()>::Bind<&EnemyAnimator::OnAttack>(this));
    enemy->Dead.AddListener(Engine::Delegate<void(DeathState)>::Bind<&EnemyAnimator::OnDead>(this));
    _subscribed = true;
  }
  if (Engine::GameObject* range = RangeOfAttack.Get()) range->SetActive(false);
  StartRun();
}

void EnemyAnimator::OnDisabled() {
  if (Misc::Enemies::Enemy* enemy = _enemy.Get(); enemy != nullptr && _subscribed)
    enemy->OnAttack.RemoveListener(Engine::Delegate<void()>::Bind<&EnemyAnimator::OnAttack>(this));
}

void EnemyAnimator::StartRun() {
  // Ranged enemies never get the run trigger, neither on the first frame nor after an attack.
  if (Engine::Animator* animator = _animator.Get(); animator != nullptr && TypeOfAttack != AttackType::Range)
    animator->SetTrigger(_runId);
}

void EnemyAnimator::OnAttack() {
  if (Engine::Animator* animator = _animator.Get()) {
    // The mode is set before the trigger so that the transition already sees the right one: 0 for
    // Mille, 1 for Range.
    animator->SetInteger(_attackModeId, static_cast<int>(TypeOfAttack));
    animator->SetTrigger(_attackId);
  }
}

void EnemyAnimator::OnDead(DeathState) {
  // Death can cut an attack short before its end event, which would otherwise leave the range
  // marker showing.
  if (Engine::GameObject* range = RangeOfAttack.Get()) range->SetActive(false);
}

void EnemyAnimator::A_BossStartAttack() {
  if (Engine::GameObject* range = RangeOfAttack.Get()) range->SetActive(true);
}

void EnemyAnimator::A_BossEndAttackAnimation() {
  if (Engine::GameObject* range = RangeOfAttack.Get()) range->SetActive(false);
  // Sends a melee enemy back to running once its attack clip reports its end.
  StartRun();
}

}  // namespace Bramble::Visual::Other
