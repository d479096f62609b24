#pragma once
// Rigidbody: makes its object move under the physics simulation.
//
// The body's shape is made of the colliders on its object and below it (down to objects with a
// Rigidbody of their own). After every step the body writes its pose to its object's transform; moving
// the transform by code teleports the body (velocity kept), seen by the next query or step.
// A kinematic body is moved only by code (MovePosition, MoveRotation, its transform) and pushes
// non-kinematic bodies without being pushed. A body without colliders moves but touches nothing.
// Position and rotation are the object's (its origin), not the centre of mass; velocity is the centre of
// mass's. Settings can be made before the body is enabled; they apply when it enters the world.
// Forces act on a body in the world that is not kinematic; they wake it.

#include <array>
#include <memory>

#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"

namespace Engine {

class PhysicsWorld;
struct RigidbodyState;

/// A body's complete motion state, to put it back exactly (see Rigidbody::SaveState).
struct BodyState {
  Vector3 position{0.0f};
  Quaternion rotation{kIdentity};
  Vector3 velocity{0.0f};
  Vector3 angularVelocity{0.0f};
  bool sleeping = false;

 private:
  friend class Rigidbody;
  bool _inWorld = false;
  Vector3 _localPosition{0.0f};
  Quaternion _localRotation{kIdentity};
  std::array<float, 16> _pose{};
  std::array<float, 16> _interpolationPose{};
  Vector3 _interpolationVelocity{0.0f};
  Vector3 _interpolationAngularVelocity{0.0f};
  Vector3 _totalForce{0.0f};
  Vector3 _totalTorque{0.0f};
  Vector3 _angularAcceleration{0.0f};
  int _activation = 0;
  float _deactivationTime = 0.0f;
  bool _movePosition = false;
  bool _moveRotation = false;
  Vector3 _targetPosition{0.0f};
  Quaternion _targetRotation{kIdentity};
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  /// Kilograms, default 1. Throws std::invalid_argument unless positive and finite.
  float Mass() const { return _mass; }
  void SetMass(float mass);
  /// Whether the world's gravity pulls the body (default true).
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return _isKinematic; }
  /// Turning kinematic stops the body; turning dynamic starts it at rest.
  void SetIsKinematic(bool kinematic);
  /// Linear damping per second: each step scales velocity by max(0, 1 - drag × step). Default 0.
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  /// Angular damping per second, as Drag. Default 0.05.
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  /// World axes the simulation does not move or turn the body along; frozen velocity parts are dropped.
  RigidbodyConstraints Constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  /// Off: the body's colliders touch nothing and report nothing (queries still see them).
  bool DetectCollisions() const { return _detectCollisions; }
  void SetDetectCollisions(bool detect);

  /// World velocity of the centre of mass, units per second.
  Vector3 Velocity() const;
  void SetVelocity(Vector3 velocity);
  /// World angular velocity, radians per second.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 velocity);
  /// The body's position (its object's origin), including teleports by transform not yet stepped.
  Vector3 Position() const;
  /// Teleports the body and its transform at once.
  void SetPosition(Vector3 position);
  Quaternion Rotation() const;
  void SetRotation(Quaternion rotation);
  /// The centre of mass in world space.
  Vector3 WorldCenterOfMass() const;

  /// Moves the body to `position` during the next step: a kinematic body sweeps there, pushing what it
  /// meets; a non-kinematic one is teleported at the start of the step.
  void MovePosition(Vector3 position);
  /// Turns the body to `rotation` during the next step, as MovePosition.
  void MoveRotation(Quaternion rotation);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  /// A force applied at a world point: it also turns the body.
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  /// An explosion of `force` at `position`, reaching `radius` (0: unlimited reach). The push points from
  /// the explosion, moved down by `upwardsModifier`, to the body's centre of mass; its strength falls
  /// off linearly from full at the explosion to nothing at `radius`, by the distance to the centre of
  /// mass; a body beyond `radius` gets nothing.
  void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  /// Stops the body and lets it sleep until something touches or wakes it.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  /// The complete state of the body, for a prediction run.
  BodyState SaveState() const;
  /// Puts the body and its transform back exactly as `state` was saved (colliders added, removed or
  /// resized in between are not undone).
  void RestoreState(const BodyState& state);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsAccess;

  float _mass = 1.0f;
  bool _useGravity = true;
  bool _isKinematic = false;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  bool _detectCollisions = true;
  Vector3 _velocity{0.0f};         // while not in the world
  Vector3 _angularVelocity{0.0f};  // while not in the world
  /// The physics world's bookkeeping; present exactly while the body is in the world.
  std::unique_ptr<RigidbodyState> _state;
};

}  // namespace Engine
