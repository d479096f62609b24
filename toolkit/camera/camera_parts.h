#pragma once
// The moving parts of the camera rig: the mover (position), the rotator (yaw) and the animator of
// scripted camera moves.

#include <functional>
#include <string_view>

#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

#include "platform/animation/animator.h"

namespace Toolkit::Cameras {

class CameraMover : public Engine::Component {
 public:
  /// Multiplies the goal component-wise: a 0 pins that coordinate of the goal to 0.
  Engine::Vector3 AvailableDirections() const { return _availableDirections; }
  void SetAvailableDirections(Engine::Vector3 directions) { _availableDirections = directions; }

  /// Moves `speed` (clamped to [0, 1]) of the way from where the mover is to `target` ×
  /// AvailableDirections(), over `time` seconds by a move tween on the physics-step clock; then
  /// `onComplete`. Running moves are not stopped. A move that would go nowhere, with no completion
  /// to call, starts nothing.
  void MoveTowards(Engine::Vector3 target, float speed, float time, std::function<void()> onComplete = {});

 private:
  Engine::Vector3 _availableDirections{1.0f};
};

class CameraRotator : public Engine::Component {
 public:
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  Engine::Ease GetEase() const { return _ease; }
  void SetEase(Engine::Ease ease) { _ease = ease; }

  /// Turns the yaw towards `point` (pitch and roll kept): when it differs from the current angles, the
  /// running rotations stop and a rotation tween with the rotator's ease starts, lasting frame time ×
  /// Speed() seconds. A turn started since the engine last advanced its tweens is left to run (a
  /// tween moves from the frame after it is made, so replacing it then would never turn at all).
  void RotateTowards(Engine::Vector3 point);

 private:
  float _speed = 10.0f;
  Engine::Ease _ease = Engine::Ease::OutQuad;
  Engine::Tween _turn;
};

/// Plays scripted camera moves on an animator among the rig's children; the state switcher is frozen
/// meanwhile. The animation's end event calls EndAnimation.
class CameraAnimator : public Engine::Component {
 public:
  Engine::Animator* GetAnimator() const { return _animator.Get(); }
  void SetAnimator(Engine::Animator* animator) { _animator = animator; }
  bool DisableOnCompletion() const { return _disableOnCompletion; }

  /// Freezes the switcher, remembers `endAction` and `needDisable`, and plays state `name` from its
  /// start (the animator is enabled first, so a move plays again after one that disabled it).
  void Play(std::string_view name, std::function<void()> endAction, bool needDisable);
  /// Calls and clears the end action, disables the animator when asked, unfreezes the switcher.
  void EndAnimation();

 private:
  Engine::Ref<Engine::Animator> _animator;
  bool _disableOnCompletion = true;
  std::function<void()> _endAction;
};

}  // namespace Toolkit::Cameras
