/*
 * Turns the enemy's run, death and reset calls into switches on the animator, and passes death and
 * reset on to the DeathPose as well, so that both follow the same change. Either part may be
 * missing; its half of the call is then skipped.
 */
#include "gameplay/enemies/enemy_animator.h"

#include "gameplay/enemies/death_pose.h"
#include "platform/animation/animator.h"

namespace Quillon::Enemies {

void EnemyAnimator::SetAnimator(Engine::Animator* animator) {
  _animator = animator;
}

void EnemyAnimator::SetDeathPose(DeathPose* pose) {
  _deathPose = pose;
}

namespace {
struct ParameterIds {
  int isRun = Engine::Animator::StringToHash("IsRun");
  int isDead = Engine::Animator::StringToHash("IsDead");
};
/// Resolved on first use, once for the class.
const ParameterIds& Ids() {
  static const ParameterIds ids;
  return ids;
}
}  // namespace

void EnemyAnimator::OnCreated() {
  if (!_animator) _animator = GetComponentInChildren<Engine::Animator>(true);
}

void EnemyAnimator::PlayRun() {
  if (Engine::Animator* animator = _animator.Get()) animator->SetBool(Ids().isRun, true);
}

void EnemyAnimator::Reset() {
  // PlayRun and PlayDeath only switch on, so a reused enemy depends on this step to run and die
  // visibly again.
  if (Engine::Animator* animator = _animator.Get()) animator->Rebind();
  if (DeathPose* pose = _deathPose.Get()) pose->ExpectRevival();
}

void EnemyAnimator::PlayDeath() {
  if (Engine::Animator* animator = _animator.Get()) animator->SetBool(Ids().isDead, true);
  if (DeathPose* pose = _deathPose.Get()) pose->ExpectDeath();
}

}  // namespace Quillon::Enemies
