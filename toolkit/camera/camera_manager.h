#pragma once
// The camera rig: one CameraManager per scene owns the main camera's holder, a mover, a rotator, an
// animator for scripted moves and the switcher between camera states. Every tick the active state
// moves the rig towards its target:
//   Transform mode  after every frame's updates, with the frame time
//   Rigidbody mode  every physics step, with the step time
// and neither while the game is paused. Scenes wire the rig; nothing in the game's rules calls it.

#include "platform/input/input.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include "platform/camera/camera.h"

namespace Engine {
class Rigidbody;
}  // namespace Engine

namespace Toolkit::Cameras {

class CameraAnimator;
class CameraMover;
class CameraRotator;
class CameraStateSwitcher;

/// Holds the rig's main camera.
class CameraHolder : public Engine::Component {
 public:
  Engine::Camera* Main() const { return _mainCamera.Get(); }
  void SetMain(Engine::Camera* camera) { _mainCamera = camera; }

 private:
  Engine::Ref<Engine::Camera> _mainCamera;
};

class CameraManager : public Engine::Component {
 public:
  enum class CameraMode { Transform = 0, Rigidbody = 1 };

  /// The CameraManager created last; never cleared (empty once it is destroyed).
  static Engine::Ref<CameraManager> Instance();

  CameraHolder* Holder() const { return _holder.Get(); }
  CameraStateSwitcher* States() const { return _stateSwitcher.Get(); }
  CameraMover* Mover() const { return _mover.Get(); }
  CameraRotator* Rotator() const { return _rotator.Get(); }
  CameraAnimator* Animator() const { return _animator.Get(); }
  void SetParts(CameraHolder* holder, CameraStateSwitcher* states, CameraMover* mover, CameraRotator* rotator,
                CameraAnimator* animator);
  /// The set-up aid: takes each part from this object or below it.
  void Reset();

  CameraMode Mode() const { return _mode; }
  void SetMode(CameraMode mode) { _mode = mode; }

  /// In Rigidbody mode, follows the target's rigid body when its object has one; otherwise the target.
  void SetTarget(Engine::Transform& target);
  /// In Rigidbody mode follows the body; in Transform mode its transform.
  void SetTarget(Engine::Rigidbody& body);
  /// The followed transform's position, else the followed body's, else (0, 0, 0).
  Engine::Vector3 GetTargetPosition() const;

 protected:
  /// Becomes Instance.
  void OnCreated() override;
  void OnAfterFrame() override;
  void OnPhysicsStep() override;

 private:
  Engine::Ref<CameraHolder> _holder;
  Engine::Ref<CameraStateSwitcher> _stateSwitcher;
  Engine::Ref<CameraMover> _mover;
  Engine::Ref<CameraRotator> _rotator;
  Engine::Ref<CameraAnimator> _animator;
  CameraMode _mode = CameraMode::Transform;
  Engine::Ref<Engine::GameObject> _targetTransform;
  Engine::Ref<Engine::Rigidbody> _targetRigidbody;
};

/// Steps through the states by keys: the next-state key (E) this frame selects the next state, else
/// the previous-state key (Q) the previous one.
class CameraManagerDebug : public Engine::Component {
 public:
  void SetKeys(Engine::KeyCode next, Engine::KeyCode previous) {
    _nextStateKey = next;
    _previousStateKey = previous;
  }

 protected:
  void OnFrame() override;

 private:
  Engine::KeyCode _nextStateKey = Engine::KeyCode::E;
  Engine::KeyCode _previousStateKey = Engine::KeyCode::Q;
};

}  // namespace Toolkit::Cameras
