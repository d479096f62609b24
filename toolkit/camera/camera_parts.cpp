/*
 * Carries out the rig's movement: partial moves towards a goal, yaw turns towards a point, and
 * scripted animations. The mover and rotator start tweens when a camera state calls them on its
 * update. The animator works the other way round: Play freezes the switcher so that states stop
 * issuing moves, and EndAnimation lets them resume, so a Play needs a matching EndAnimation.
 */
#include "toolkit/camera/camera_parts.h"

#include "platform/animation/animator.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "toolkit/camera/camera_manager.h"
#include "toolkit/camera/camera_state_switcher.h"

namespace Toolkit::Cameras {

namespace {
CameraStateSwitcher* Switcher() {
  CameraManager* manager = CameraManager::Instance().Get();
  return manager != nullptr ? manager->States() : nullptr;
}
}  // namespace

void CameraMover::MoveTowards(Engine::Vector3 target, float speed, float time,
                              std::function<void()> onComplete) {
  const float share = Engine::Clamp01(speed);
  // The mask scales the goal itself, not the step, so an axis set to 0 heads for coordinate 0
  // rather than staying where it is.
  const Engine::Vector3 goal = target * _availableDirections;
  const Engine::Vector3 position = transform().Position();
  // With a share of 0.125, a mover at x = 0 and a goal at x = 8 give an end of x = 1; repeated
  // calls close in on the goal by ever smaller steps.
  const Engine::Vector3 end = position + share * (goal - position);
  // A rig at rest would start a tween a tick that moves it nowhere.
  if (!onComplete && end == position) return;
  Engine::Tween move = Engine::DoMove(transform(), end, time).SetUpdate(Engine::TweenUpdate::Physics);
  if (onComplete) move.OnComplete(std::move(onComplete));
}

void CameraRotator::RotateTowards(Engine::Vector3 point) {
  Engine::Transform& t = transform();
  const Engine::Vector3 direction = point - t.Position();
  // A point at the rotator's own position gives no direction to look along.
  if (direction == Engine::Vector3{0.0f}) return;
  const Engine::Vector3 euler = t.EulerAngles();
  const float yaw = Engine::ToEuler(Engine::LookRotation(direction)).y;
  const Engine::Vector3 goal{euler.x, yaw, euler.z};
  const Engine::Vector3 d = goal - euler;
  // Pitch and roll cancel out in d, so this compares the squared yaw difference: a gap under
  // 0.00001 starts no tween.
  if (glm::dot(d, d) < 1e-10f) return;
  if (_turn.IsActive() && _turn.Elapsed() <= 0.0f) return;
  Engine::DoKill(Engine::TweenTarget(t));
  _turn = Engine::DoRotate(t, goal, world().Clocks().DeltaTime() * _speed).SetEase(_ease);
}

void CameraAnimator::Play(std::string_view name, std::function<void()> endAction, bool needDisable) {
  if (CameraStateSwitcher* states = Switcher()) states->Freeze();
  _endAction = std::move(endAction);
  _disableOnCompletion = needDisable;
  if (Engine::Animator* animator = _animator.Get()) {
    animator->SetEnabled(true);
    animator->Play(name, 0, 0.0f);
  }
}

void CameraAnimator::EndAnimation() {
  if (_endAction) {
    // The action is moved out and the field cleared before the call, so a repeated end event does
    // not run it twice.
    auto action = std::move(_endAction);
    _endAction = nullptr;
    action();
  }
  if (_disableOnCompletion)
    if (Engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
  if (CameraStateSwitcher* states = Switcher()) states->Unfreeze();
}

}  // namespace Toolkit::Cameras
