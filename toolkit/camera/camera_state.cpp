/*
 * Turns a camera state's update into requests to the rig's mover and rotator. The switcher calls
 * OnUpdate on the active state, which adds the switcher's blended offset to the manager's target
 * position, passes that goal to Follow, and then calls Look. The shake state takes the same path
 * with a random jolt in the goal, and returns control to the switcher when its time is up.
 */
#include "toolkit/camera/camera_state.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "toolkit/camera/camera_manager.h"
#include "toolkit/camera/camera_parts.h"
#include "toolkit/camera/camera_state_switcher.h"

namespace Toolkit::Cameras {

void CameraState::SetController(CameraStateSwitcher* controller) {
  _controller = controller;
}

Engine::Transform* FollowCameraState::LookAtTarget() const {
  Engine::GameObject* target = _lookAtTarget.Get();
  return target != nullptr ? &target->transform() : nullptr;
}

void FollowCameraState::SetLookTarget(Engine::Transform& target) {
  _lookAtTarget = &target.gameObject();
  lookAt = true;
}

void FollowCameraState::RemoveLookTarget() {
  _lookAtTarget = nullptr;
  lookAt = false;
}

void FollowCameraState::OnUpdate(float delta) {
  CameraManager* manager = CameraManager::Instance().Get();
  const CameraStateSwitcher* switcher = Controller();
  if (manager == nullptr || switcher == nullptr) return;
  Follow(manager->GetTargetPosition() + switcher->SmoothedOffset(), delta);
  Look();
}

void FollowCameraState::Follow(Engine::Vector3 goal, float delta) const {
  CameraManager* manager = CameraManager::Instance().Get();
  const CameraStateSwitcher* switcher = Controller();
  if (manager == nullptr || switcher == nullptr) return;
  // The update's delta becomes the length of the move tween, while the blended smooth speed
  // decides how much of the distance it covers.
  if (CameraMover* mover = manager->Mover()) mover->MoveTowards(goal, switcher->SmoothSpeed(), delta);
}

void FollowCameraState::Look() const {
  const Engine::Transform* target = LookAtTarget();
  if (!lookAt || target == nullptr) return;
  CameraManager* manager = CameraManager::Instance().Get();
  if (CameraRotator* rotator = manager != nullptr ? manager->Rotator() : nullptr)
    rotator->RotateTowards(target->Position());
}

void ShakeCameraState::OnUpdate(float delta) {
  CameraManager* manager = CameraManager::Instance().Get();
  CameraStateSwitcher* switcher = Controller();
  if (manager == nullptr || switcher == nullptr) return;
  _elapsed += delta;
  // Testing before the division below means a duration of 0 ends the shake here and is never
  // divided by.
  if (_elapsed >= duration) {
    switcher->SetFirstState();
    // Leave at once: the change may have released the last shared reference to this state, so no
    // member may be touched after it.
    return;
  }
  // With amplitude 0.5 and duration 0.35, an elapsed time of 0.07 gives 0.5 × (1 − 0.2) = 0.4.
  // Follow then covers just the smooth-speed share of that jolt, so at 0.125 it shifts the move by
  // at most 0.05.
  const float strength = amplitude * (1.0f - _elapsed / duration);
  const Engine::Vector3 jolt = manager->world().RandomNumbers().InsideUnitSphere() * strength;
  Follow(manager->GetTargetPosition() + switcher->SmoothedOffset() + jolt, delta);
  Look();
}

}  // namespace Toolkit::Cameras
