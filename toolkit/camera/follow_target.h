#pragma once
// FollowTarget: a simple follower. While a level is being played, every frame (after the frame's
// updates, so it follows where the target went) it moves towards its target on the axes its MoveType
// names, keeping its own coordinates on the others, and turns its first child's yaw towards a look
// target.
//
// The goal on a followed axis is the target's coordinate minus that axis's offset (z − ZOffset,
// x − XOffset, y − YOffset); each frame stops the running moves and starts a linear move to the goal
// lasting frame time × cameraSpeed seconds. With lookAt and a LookAtTarget, the first child likewise
// gets a linear rotation to the yaw towards the look target, lasting frame time × 10 seconds. A
// MoveType outside its seven values fails with std::out_of_range.

#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include "platform/animation/animator.h"
#include "platform/camera/camera.h"

namespace Toolkit::Cameras {

enum class MoveType { OnlyZ = 0, ZX = 1, ZY = 2, ZXY = 3, XY = 4, OnlyX = 5, OnlyY = 6 };

class FollowTarget : public Engine::Component {
 public:
  bool lookAt = false;
  MoveType moveType = MoveType::OnlyZ;
  float YOffset = -1.0f;
  float XOffset = -1.0f;
  float ZOffset = 0.0f;
  float cameraSpeed = 0.2f;

  Engine::GameObject* Target() const { return _target.Get(); }
  void SetTarget(Engine::GameObject* target) { _target = target; }
  Engine::GameObject* LookAtTarget() const { return _lookAtTarget.Get(); }
  void SetLookAtTarget(Engine::GameObject* target) { _lookAtTarget = target; }
  void SetCamera(Engine::Camera* camera) { _inCamera = camera; }
  void SetEndAnimation(Engine::Animator* animator) { _endAnimation = animator; }

  /// The goal of one move for a target at `target`: the follower's own position with the followed
  /// axes replaced.
  Engine::Vector3 Goal(Engine::Vector3 target) const;
  /// Restores the saved field of view, pose and the two children's local poses.
  void ClearParameters();
  /// Saves them again from how things stand now.
  void SetParametersATStart();
  /// Disables the end animation.
  void AAAAASTOP();

 protected:
  /// Saves the start values.
  void OnCreated() override { SetParametersATStart(); }
  void OnAfterFrame() override;

 private:
  struct Pose {
    Engine::Vector3 position{0.0f};
    Engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  Engine::Transform* FirstChild() const;
  Engine::Transform* SecondChild() const;

  Engine::Ref<Engine::GameObject> _target;
  Engine::Ref<Engine::GameObject> _lookAtTarget;
  Engine::Ref<Engine::Camera> _inCamera;
  Engine::Ref<Engine::Animator> _endAnimation;
  float _startFov = 0.0f;
  Pose _start;
  Pose _firstChild;
  Pose _secondChild;
};

}  // namespace Toolkit::Cameras
