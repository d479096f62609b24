/*
 * Publishes one camera manager through process state, remembers what the rig follows, and passes
 * ticks to the state switcher. OnCreated fills the slot, and the mover, rotator and switcher are
 * then reached through Instance(). SetTarget keeps the target as a game object or a rigid body,
 * and camera states read it back through GetTargetPosition. The mode decides which engine callback
 * drives the switcher, so set it before the target: SetTarget reads it at the time of the call.
 */
#include "toolkit/camera/camera_manager.h"

#include "platform/core/process_state.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "toolkit/camera/camera_parts.h"
#include "toolkit/camera/camera_state_switcher.h"
#include "toolkit/common/game_flags.h"

namespace Toolkit::Cameras {

namespace {
struct InstanceSlot {
  Engine::Ref<CameraManager> instance;
};
}  // namespace

Engine::Ref<CameraManager> CameraManager::Instance() {
  return Engine::ProcessState<InstanceSlot>().instance;
}

void CameraManager::OnCreated() {
  Engine::ProcessState<InstanceSlot>().instance = this;
}

void CameraManager::SetParts(CameraHolder* holder, CameraStateSwitcher* states, CameraMover* mover,
                             CameraRotator* rotator, CameraAnimator* animator) {
  _holder = holder;
  _stateSwitcher = states;
  _mover = mover;
  _rotator = rotator;
  _animator = animator;
}

void CameraManager::Reset() {
  SetParts(GetComponentInChildren<CameraHolder>(true), GetComponentInChildren<CameraStateSwitcher>(true),
           GetComponentInChildren<CameraMover>(true), GetComponentInChildren<CameraRotator>(true),
           GetComponentInChildren<CameraAnimator>(true));
}

void CameraManager::SetTarget(Engine::Transform& target) {
  if (_mode == CameraMode::Rigidbody) {
    // A target without a rigid body falls through to the transform path below, so Rigidbody mode
    // can still follow it; the updates then stay on the physics step.
    if (auto* body = target.gameObject().GetComponent<Engine::Rigidbody>()) {
      _targetRigidbody = body;
      _targetTransform = nullptr;
      return;
    }
  }
  _targetTransform = &target.gameObject();
  _targetRigidbody = nullptr;
}

void CameraManager::SetTarget(Engine::Rigidbody& body) {
  if (_mode == CameraMode::Rigidbody) {
    _targetRigidbody = &body;
    _targetTransform = nullptr;
  } else {
    _targetTransform = &body.gameObject();
    _targetRigidbody = nullptr;
  }
}

Engine::Vector3 CameraManager::GetTargetPosition() const {
  // Each SetTarget overload fills one reference and clears the other, so the order of these two
  // tests matters only if that rule is broken. A stale second reference would otherwise win or
  // lose here unnoticed.
  if (const Engine::GameObject* target = _targetTransform.Get()) return target->transform().Position();
  if (const Engine::Rigidbody* body = _targetRigidbody.Get()) return body->Position();
  return Engine::Vector3{0.0f};
}

void CameraManager::OnAfterFrame() {
  // This test and the one in OnPhysicsStep exclude each other. If both callbacks ran the switcher,
  // a state would advance twice, once with frame time and once with step time.
  if (_mode != CameraMode::Transform || GameFlags::IsPaused()) return;
  if (CameraStateSwitcher* states = _stateSwitcher.Get()) states->UpdateState(world().Clocks().DeltaTime());
}

void CameraManager::OnPhysicsStep() {
  if (_mode != CameraMode::Rigidbody || GameFlags::IsPaused()) return;
  if (CameraStateSwitcher* states = _stateSwitcher.Get())
    states->UpdateState(world().Clocks().FixedDeltaTime());
}

void CameraManagerDebug::OnFrame() {
  CameraManager* manager = CameraManager::Instance().Get();
  CameraStateSwitcher* states = manager != nullptr ? manager->States() : nullptr;
  if (states == nullptr) return;
  const Engine::Input& input = world().InputState();
  if (input.GetKeyDown(_nextStateKey))
    states->SetNextState();
  else if (input.GetKeyDown(_previousStateKey))
    states->SetPreviousState();
}

}  // namespace Toolkit::Cameras
