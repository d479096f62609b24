/*
 * Gives code-driven bodies their rigid body and their step. The wrapper stores no velocity of its
 * own, so reads and writes go straight to the physics body.
 */
#include "modules/trajectory/physic/physic_body_base.h"

#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"

namespace Misc::Trajectory::Physic {

void PhysicBodyBase::OnCreated() {
  // A derived class that overrides OnCreated must call this one, or Rb() stays null.
  rb = Engine::Ref<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
}

void PhysicBodyBase::OnPhysicsStep() {
  // The fixed step length does not vary with the frame rate.
  Step(world().Clocks().FixedDeltaTime());
}

Engine::Vector3 RigidbodyPhysicBodyWrapper::velocity() const {
  if (Engine::Rigidbody* body = Rb()) return body->Velocity();
  // The zero returned here looks the same as a body at rest; only the log tells them apart.
  Engine::Log::Message("velocity get");
  return Engine::Vector3(0.0f);
}

void RigidbodyPhysicBodyWrapper::set_velocity(Engine::Vector3 value) {
  if (Engine::Rigidbody* body = Rb())
    body->SetVelocity(value);
  else
    Engine::Log::Message("velocity set");
}

Engine::Vector3 RigidbodyPhysicBodyWrapper::angularVelocity() const {
  if (Engine::Rigidbody* body = Rb()) return body->AngularVelocity();
  Engine::Log::Message("angular velocity get");
  return Engine::Vector3(0.0f);
}

void RigidbodyPhysicBodyWrapper::set_angularVelocity(Engine::Vector3 value) {
  if (Engine::Rigidbody* body = Rb())
    body->SetAngularVelocity(value);
  else
    Engine::Log::Message("angular velocity set");
}

}  // namespace Misc::Trajectory::Physic
