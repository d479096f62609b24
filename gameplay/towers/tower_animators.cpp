/*
 * Turns the gun's shot and the base's ruin into animator parameters, each through a small
 * component that finds its animator on creation.
 */
#include "gameplay/towers/tower_animators.h"

#include "platform/animation/animator.h"

namespace Quillon::Towers {

namespace {
// Hashed once and shared by all instances, so playing passes a ready id.
const int kIsHit = Engine::Animator::StringToHash("IsHit");
const int kIsDestroyed = Engine::Animator::StringToHash("IsDestroyed");
}  // namespace

void TowerAnimator::OnCreated() {
  if (!_animator) _animator = GetComponentInChildren<Engine::Animator>(true);
}

void TowerAnimator::PlayShoot() {
  if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(kIsHit);
}

void PlayerBaseAnimator::OnCreated() {
  if (!_animator) _animator = GetComponentInChildren<Engine::Animator>(true);
}

void PlayerBaseAnimator::PlayDestroyed() {
  // A bool keeps its value, unlike the shot's trigger, so the ruin lasts.
  if (Engine::Animator* animator = _animator.Get()) animator->SetBool(kIsDestroyed, true);
}

}  // namespace Quillon::Towers
