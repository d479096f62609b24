/*
 * Moves its object towards a target and turns its first child towards a look target by restarting
 * short tweens after each frame of a started game. Goal works out the destination from the move
 * type and offsets, and OnAfterFrame feeds it to the move tween. Separately, SetParametersATStart
 * saves the field of view and poses, and ClearParameters puts them back, so a restore returns to
 * the latest save.
 */
#include "toolkit/camera/follow_target.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "toolkit/common/game_flags.h"

namespace Toolkit::Cameras {

Engine::Transform* FollowTarget::FirstChild() const {
  return transform().ChildCount() > 0 ? &transform().GetChild(0) : nullptr;
}

// This is the first child's own first child, one level deeper, not its sibling.
Engine::Transform* FollowTarget::SecondChild() const {
  Engine::Transform* first = FirstChild();
  return first != nullptr && first->ChildCount() > 0 ? &first->GetChild(0) : nullptr;
}

Engine::Vector3 FollowTarget::Goal(Engine::Vector3 target) const {
  // Starting from the follower's own position leaves unfollowed axes unchanged. With ZX, offsets
  // of −1 for x and 0 for z, and a target at (3, 5, 10), the goal is x = 4, z = 10 and the
  // follower's own y.
  Engine::Vector3 goal = transform().Position();
  const bool x = moveType == MoveType::ZX || moveType == MoveType::ZXY || moveType == MoveType::XY ||
                 moveType == MoveType::OnlyX;
  const bool y = moveType == MoveType::ZY || moveType == MoveType::ZXY || moveType == MoveType::XY ||
                 moveType == MoveType::OnlyY;
  const bool z = moveType == MoveType::OnlyZ || moveType == MoveType::ZX || moveType == MoveType::ZY ||
                 moveType == MoveType::ZXY;
  if (!x && !y && !z)
    throw std::out_of_range(fmt::format("FollowTarget.Goal: the move type is none of the seven (got {})",
                                        static_cast<int>(moveType)));
  if (x) goal.x = target.x - XOffset;
  if (y) goal.y = target.y - YOffset;
  if (z) goal.z = target.z - ZOffset;
  return goal;
}

void FollowTarget::OnAfterFrame() {
  if (!GameFlags::IsStarted()) return;
  const float frame = world().Clocks().DeltaTime();
  if (const Engine::GameObject* target = _target.Get()) {
    Engine::Transform& t = transform();
    const Engine::Vector3 goal = Goal(target->transform().Position());
    // The previous move is stopped first; otherwise old and new tweens would pull the same
    // transform towards different goals.
    Engine::DoKill(Engine::TweenTarget(t));
    // The length scales with the frame: at 0.02 seconds and the default cameraSpeed of 0.2 the
    // move lasts 0.004 seconds. A larger cameraSpeed therefore means a longer, slower move.
    Engine::DoMove(t, goal, frame * cameraSpeed).SetEase(Engine::Ease::Linear);
  }
  const Engine::GameObject* look = _lookAtTarget.Get();
  Engine::Transform* child = FirstChild();
  if (!lookAt || look == nullptr || child == nullptr) return;
  const Engine::Vector3 direction = look->transform().Position() - child->Position();
  // With both objects at the same point there is no direction to take a yaw from.
  if (direction == Engine::Vector3{0.0f}) return;
  const Engine::Vector3 euler = child->EulerAngles();
  const float yaw = Engine::ToEuler(Engine::LookRotation(direction)).y;
  Engine::DoKill(Engine::TweenTarget(*child));
  // The child keeps its pitch and roll. Its tween is bound to the child's transform, separate from
  // the move on the parent.
  Engine::DoRotate(*child, {euler.x, yaw, euler.z}, frame * 10.0f).SetEase(Engine::Ease::Linear);
}

// A camera or child that is absent now keeps its earlier saved value, so after attaching one, call
// this again before relying on ClearParameters.
void FollowTarget::SetParametersATStart() {
  if (const Engine::Camera* camera = _inCamera.Get()) _startFov = camera->FieldOfView();
  _start = {transform().Position(), transform().Rotation()};
  if (const Engine::Transform* first = FirstChild())
    _firstChild = {first->LocalPosition(), first->LocalRotation()};
  if (const Engine::Transform* second = SecondChild())
    _secondChild = {second->LocalPosition(), second->LocalRotation()};
}

void FollowTarget::ClearParameters() {
  if (Engine::Camera* camera = _inCamera.Get()) camera->SetFieldOfView(_startFov);
  // The follower's pose is restored in world space and the children's in local space, so they line
  // up again under the restored parent.
  transform().SetPositionAndRotation(_start.position, _start.rotation);
  if (Engine::Transform* first = FirstChild()) {
    first->SetLocalPosition(_firstChild.position);
    first->SetLocalRotation(_firstChild.rotation);
  }
  if (Engine::Transform* second = SecondChild()) {
    second->SetLocalPosition(_secondChild.position);
    second->SetLocalRotation(_secondChild.rotation);
  }
}

void FollowTarget::AAAAASTOP() {
  if (Engine::Animator* animator = _endAnimation.Get()) animator->SetEnabled(false);
}

}  // namespace Toolkit::Cameras
