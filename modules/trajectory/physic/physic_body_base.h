#pragma once
// PhysicBodyBase: a body driven by its own code every physics step (a projectile, a thrown item).
// Every physics step it calls Step with the step length; collision entries go to OnCollision.
// RigidbodyPhysicBodyWrapper forwards the velocities to the rigid body of its object; without one the
// getters answer zero and the setters do nothing, each logging what was asked.

#include <vector>

#include "platform/math/math.h"
#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {
class Rigidbody;
}

namespace Misc::Trajectory::Physic {

class PhysicBodyBase : public Engine::Component {
 public:
  /// Points where the body touched something, for derived kinds to fill.
  const std::vector<Engine::Vector3>& CollisionPoints() const { return _collisionPoints; }
  /// Its rigid body, taken on creation; null without one.
  Engine::Rigidbody* Rb() const { return rb.Get(); }

 protected:
  void OnCreated() override;
  void OnPhysicsStep() override;
  void OnCollisionEnter(const Engine::Collision& collision) override { OnCollision(collision); }

  /// One physics step of `step` seconds.
  virtual void Step(float step) = 0;
  /// A collision entry (default: nothing).
  virtual void OnCollision(const Engine::Collision& collision) { (void)collision; }

  std::vector<Engine::Vector3> _collisionPoints;
  Engine::Ref<Engine::Rigidbody> rb;
};

class RigidbodyPhysicBodyWrapper : public PhysicBodyBase {
 public:
  Engine::Vector3 velocity() const;
  void set_velocity(Engine::Vector3 value);
  Engine::Vector3 angularVelocity() const;
  void set_angularVelocity(Engine::Vector3 value);

 protected:
  void Step(float) override {}
};

}  // namespace Misc::Trajectory::Physic
