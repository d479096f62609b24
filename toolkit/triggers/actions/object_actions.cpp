/*
 * Spawns, switches and destroys scene objects, and queues animations. Targets are held by weak
 * references, so one that is already gone is skipped. The queued animation works across frames:
 * Fire starts a routine, which waits for the animator's current pass to end and then plays the
 * named state.
 */
#include "toolkit/triggers/actions/object_actions.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "platform/animation/animator.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/scene/world.h"

namespace Utils::Triggers::Actions {

void SpawnTemplateAction::Fire() {
  if (!_template)
    throw std::invalid_argument(
        fmt::format("SpawnTemplateAction.Fire: no template to spawn (got an empty template on \"{}\")",
                    gameObject().Name()));
  Engine::World& w = world();
  Engine::GameObject& copy = w.Instantiate(_template, transform().Position(), transform().Rotation());
  if (IsTemporary) w.Destroy(copy, TemporaryLifespan);
  // The copy already stands at its world pose; passing true keeps that pose under the new parent.
  if (_attachToSelf) copy.transform().SetParent(&transform(), true);
  _lastSpawned = &copy;
}

void SetActiveAction::Fire() {
  if (Engine::GameObject* object = _object.Get()) object->SetActive(_value);
}

void DestroyObjectAction::Fire() {
  if (Engine::GameObject* object = _object.Get()) world().Destroy(*object);
}

void DestroyObjectsAction::Fire() {
  for (const auto& object : _objects)
    if (object) world().Destroy(*object);
}

void QueueAnimationAction::SetAnimation(Engine::Animator* animator) {
  _animation = animator;
}

void QueueAnimationAction::SetAnimationName(std::string name) {
  _animationName = std::move(name);
  // Name and id are set together here, so Play can use the id without hashing again.
  _animationId = Engine::Animator::StringToHash(_animationName);
}

void QueueAnimationAction::Fire() {
  if (_queued && world().Routines().IsRunning(_queued)) return;  // the name is read when it plays
  _queued = StartRoutine(PlayAfterCurrent());
}

Engine::Routine QueueAnimationAction::PlayAfterCurrent() {
  Engine::Animator* animator = _animation.Get();
  if (animator == nullptr) co_return;
  const Engine::AnimatorStateInfo start = animator->GetCurrentAnimatorStateInfo();
  const int state = start.nameHash;
  // The current pass ends when the played fraction reaches the next whole number (1 for a state
  // that does not loop), or when something else changes the state first.
  const float end = start.loop ? std::floor(start.normalizedTime) + 1.0f : 1.0f;
  // A looping state at 2.3 waits for 3, one at 0.3 that does not loop waits for 1. The animator is
  // looked up again at each test, and its loss ends a wait that could not finish otherwise.
  co_await Engine::WaitUntil{[this, state, end] {
    const Engine::Animator* a = _animation.Get();
    if (a == nullptr) return true;
    const Engine::AnimatorStateInfo now = a->GetCurrentAnimatorStateInfo();
    return now.nameHash != state || now.normalizedTime >= end;
  }};
  // The wait also ends when the animator is gone, hence the second lookup.
  if (Engine::Animator* a = _animation.Get()) a->Play(_animationId);
}

}  // namespace Utils::Triggers::Actions
