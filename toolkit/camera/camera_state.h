#pragma once
// Camera states: assets that say how far the camera rig keeps from its target, how smoothly it
// follows and which field of view it uses. The rig's CameraStateSwitcher makes one of them active,
// blends towards its values, and updates it every tick.

#include "platform/math/math.h"
#include "platform/resources/assets.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace Toolkit::Cameras {

class CameraStateSwitcher;

class CameraState : public Engine::Asset {
 public:
  /// How much of the way to its goal the rig covers per update, 0 to 1.
  float smoothSpeed = 0.125f;
  /// Seconds the switch to this state takes to blend in (0 or less: at once).
  float transitionTime = 1.0f;
  /// Field of view of the main camera in this state, in degrees.
  float fov = 70.0f;
  /// Where the rig stands relative to its target.
  Engine::Vector3 offset{0.0f};

  /// The switcher that owns the state (set on the switcher's first frame).
  CameraStateSwitcher* Controller() const { return _controller.Get(); }
  void SetController(CameraStateSwitcher* controller);

  /// One update of the active state, `delta` seconds after the last (default: nothing).
  virtual void OnUpdate(float delta) { (void)delta; }
  /// Called when the state becomes the active one, before the blend starts (default: nothing).
  virtual void OnEnter() {}

 private:
  Engine::Ref<CameraStateSwitcher> _controller;

  QUILLON_SERIALIZABLE(CameraState, Engine::Asset, smoothSpeed, transitionTime, fov, offset)
};

/// Follows the rig's target: the mover goes towards the target's position + the blended offset; with
/// lookAt and a look target, the rotator turns towards it.
class FollowCameraState : public CameraState {
 public:
  bool lookAt = false;

  /// The transform looked at (its object; null when gone).
  Engine::Transform* LookAtTarget() const;
  /// Sets the look target and lookAt.
  void SetLookTarget(Engine::Transform& target);
  /// Clears both.
  void RemoveLookTarget();

  void OnUpdate(float delta) override;

 protected:
  /// The mover towards `goal` with the blended smooth speed.
  void Follow(Engine::Vector3 goal, float delta) const;
  void Look() const;

 private:
  Engine::Ref<Engine::GameObject> _lookAtTarget;

  QUILLON_SERIALIZABLE(FollowCameraState, CameraState, lookAt)
};

/// A short shake: it follows like FollowCameraState with a random jolt added to the goal, shrinking
/// from `amplitude` to 0 over `duration` seconds, then hands back to the switcher's first state.
class ShakeCameraState : public FollowCameraState {
 public:
  float amplitude = 0.5f;
  float duration = 0.35f;

  void OnEnter() override { _elapsed = 0.0f; }
  void OnUpdate(float delta) override;

 private:
  float _elapsed = 0.0f;

  QUILLON_SERIALIZABLE(ShakeCameraState, FollowCameraState, amplitude, duration)
};

}  // namespace Toolkit::Cameras
