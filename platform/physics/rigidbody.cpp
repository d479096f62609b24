/*
 * Controls one Bullet body through the PhysicsWorld that holds it. Everything hinges on `_state`:
 * without it, velocities live in the component's own fields and the pose is the transform's; with
 * it, velocities are read from and written to the Bullet body. Changes of mass, kinematic mode or
 * collision detection only mark the body dirty, and the rebuild happens later. Calls that depend
 * on an up-to-date pose, mass or shape therefore run SyncBody first, which pushes a pending
 * transform move and rebuild.
 */
#include "platform/physics/rigidbody.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"

namespace Engine {

using BulletMath::FromBullet;
using BulletMath::ToBullet;

// SaveState and RestoreState hand float arrays straight to Bullet's matrix functions, which take
// btScalar pointers, so a double-precision Bullet must not compile here.
static_assert(sizeof(btScalar) == sizeof(float), "BodyState keeps Bullet poses as floats");

namespace {

// Returns the value so that a setter can check and assign in one expression; a throw leaves the
// old drag in place.
float CheckDrag(const char* operation, float drag) {
  // NaN compares false with everything, so `drag < 0` alone would let it through.
  if (!std::isfinite(drag) || drag < 0.0f)
    throw std::invalid_argument(fmt::format(
        "Rigidbody.{}: the drag must be a finite number of zero or more (got {})", operation, drag));
  return drag;
}

}  // namespace

// Defined here because destroying the unique_ptr member needs the complete RigidbodyState, which
// the header only forward-declares.
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // Normally gone already: the world disables every component before destroying it.
  if (_state) _state->physics->DropBody(*this);
}

void Rigidbody::OnEnabled() {
  world().System<PhysicsWorld>().AddBody(*this);
}

// Passing true hands the body's colliders to the next body up, or makes them static.
void Rigidbody::OnDisabled() {
  if (_state) _state->physics->RemoveBody(*this, true);
}

// Settings ---------------------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
  if (!std::isfinite(mass) || mass <= 0.0f)
    throw std::invalid_argument(
        fmt::format("Rigidbody.SetMass: the mass must be a positive finite number (got {})", mass));
  _mass = mass;
  if (_state) _state->physics->MarkDirty(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  _useGravity = use;
  if (!_state) return;
  _state->physics->ApplyGravity(*this);
  // Bullet does not move a sleeping body, so without this one at rest in mid-air would not start
  // to fall when gravity is turned on.
  if (!_isKinematic) _state->body->activate(true);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting the same value again must not stop a moving body.
  if (kinematic == _isKinematic) return;
  _isKinematic = kinematic;
  // The stored velocities are cleared too, so a body switched outside the world also enters it at
  // rest.
  _velocity = _angularVelocity = Vector3(0.0f);
  if (!_state) return;
  _state->body->setLinearVelocity(btVector3(0, 0, 0));
  _state->body->setAngularVelocity(btVector3(0, 0, 0));
  _state->physics->MarkDirty(*this);
}

void Rigidbody::SetDrag(float drag) {
  _drag = CheckDrag("SetDrag", drag);
}

void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = CheckDrag("SetAngularDrag", drag);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  _constraints = constraints;
  if (_state) _state->physics->ApplyConstraints(*this);
}

void Rigidbody::SetDetectCollisions(bool detect) {
  if (detect == _detectCollisions) return;
  _detectCollisions = detect;
  if (_state) _state->physics->MarkDirty(*this);
}

// Motion -----------------------------------------------------------------------------------------

Vector3 Rigidbody::Velocity() const {
  return _state ? FromBullet(_state->body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  if (!_state) {
    _velocity = velocity;
    return;
  }
  // A kinematic body ignores the call; its motion comes from moves, not from a velocity set here.
  if (_isKinematic) return;
  btRigidBody& body = *_state->body;
  // Bullet's setter does not apply the linear factor, so it is done here: with a factor of (1, 0,
  // 1), a velocity of (3, 4, 0) becomes (3, 0, 0).
  body.setLinearVelocity(ToBullet(velocity) * body.getLinearFactor());
  // Setting zero does not wake a sleeping body.
  if (velocity != Vector3(0.0f)) body.activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
  return _state ? FromBullet(_state->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
  if (!_state) {
    _angularVelocity = velocity;
    return;
  }
  if (_isKinematic) return;
  btRigidBody& body = *_state->body;
  body.setAngularVelocity(ToBullet(velocity) * body.getAngularFactor());
  if (velocity != Vector3(0.0f)) body.activate(true);
}

Vector3 Rigidbody::Position() const {
  if (!_state) return transform().Position();
  // Even a read may have to push a transform move to the simulation first, hence the const_cast.
  _state->physics->SyncBody(const_cast<Rigidbody&>(*this));
  return _state->position;
}

void Rigidbody::SetPosition(Vector3 position) {
  if (!_state) {
    transform().SetPosition(position);
    return;
  }
  PhysicsWorld& physics = *_state->physics;
  // Picks up a pending turn of the transform. Without it, Teleport would get the old rotation and
  // WriteTransform would then overwrite the turn made by code.
  physics.SyncBody(*this);
  physics.Teleport(*this, position, _state->rotation);
  physics.WriteTransform(*this);
}

Quaternion Rigidbody::Rotation() const {
  if (!_state) return transform().Rotation();
  _state->physics->SyncBody(const_cast<Rigidbody&>(*this));
  return _state->rotation;
}

void Rigidbody::SetRotation(Quaternion rotation) {
  rotation = glm::normalize(rotation);
  if (!_state) {
    transform().SetRotation(rotation);
    return;
  }
  PhysicsWorld& physics = *_state->physics;
  // As in SetPosition, but here it is a pending move of the position that would be lost.
  physics.SyncBody(*this);
  physics.Teleport(*this, _state->position, rotation);
  physics.WriteTransform(*this);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
  // There is no Bullet body to ask for a centre of mass, so the object's origin stands in.
  if (!_state) return transform().Position();
  _state->physics->SyncBody(const_cast<Rigidbody&>(*this));
  return FromBullet(_state->body->getCenterOfMassPosition());
}

// Only records the target for the next step; a second call before that step replaces the first.
// Outside the world the call has no effect.
void Rigidbody::MovePosition(Vector3 position) {
  if (!_state) return;
  _state->movePosition = true;
  _state->targetPosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  if (!_state) return;
  _state->moveRotation = true;
  _state->targetRotation = glm::normalize(rotation);
}

// Forces -----------------------------------------------------------------------------------------

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!_state || _isKinematic || force == Vector3(0.0f)) return;
  _state->physics->SyncBody(*this);  // a changed mass must be in place
  btRigidBody& body = *_state->body;
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(f);
      break;
    // Bullet divides by the mass, so multiplying first cancels it: with mass 4, an acceleration of
    // (2, 0, 0) becomes a force of (8, 0, 0), which again accelerates by 2.
    case ForceMode::Acceleration:
      body.applyCentralForce(f * _mass);
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Writes the velocity directly, past the factor that Bullet's force and impulse calls apply
      // themselves, so frozen axes must be masked here.
      body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
      break;
  }
  body.activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!_state || _isKinematic || torque == Vector3(0.0f)) return;
  _state->physics->SyncBody(*this);  // a changed shape or mass must be in place
  btRigidBody& body = *_state->body;
  const btVector3 t = ToBullet(torque);
  switch (mode) {
    case ForceMode::Force:
      body.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Summed in the state rather than given to Bullet as a torque, which would be scaled by the
      // body's inertia. Repeated calls add up.
      _state->angularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      body.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
      break;
  }
  body.activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  if (!_state || _isKinematic || force == Vector3(0.0f)) return;
  _state->physics->SyncBody(*this);
  btRigidBody& body = *_state->body;
  const btVector3 f = ToBullet(force);
  // Bullet wants the point relative to the centre of mass, in world axes. With the centre at (0,
  // 1, 0) and the point at (0, 3, 0) the arm is (0, 2, 0), and a force of (5, 0, 0) gives a torque
  // of (0, 0, -10).
  const btVector3 arm = ToBullet(position) - body.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      body.applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      body.applyForce(f * _mass, arm);
      break;
    case ForceMode::Impulse:
      body.applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      // The mass cancels for the linear part only; the spin still depends on the body's inertia.
      // An impulse is used rather than a direct velocity write because it yields both parts.
      body.applyImpulse(f * _mass, arm);
      break;
  }
  body.activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  // Checked before the state, so a bad radius throws even for a body that would ignore the
  // explosion.
  if (!std::isfinite(radius) || radius < 0.0f)
    throw std::invalid_argument(fmt::format(
        "Rigidbody.AddExplosionForce: the radius must be a finite number of zero or more (got {})", radius));
  if (!_state || _isKinematic) return;
  const Vector3 center = WorldCenterOfMass();
  const float distance = Distance(center, position);
  if (radius > 0.0f && distance > radius) return;
  // The return above keeps this from going negative. With force 100, radius 10 and distance 4 the
  // falloff is 0.6 and the push 60.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // Only the direction uses the lowered point; the distance above uses the real one. An explosion
  // at the origin with a modifier of 3 pushes a centre at (4, 0, 0) along (0.8, 0.6, 0).
  const Vector3 direction = SafeNormalize(center - (position - Axis::Up * upwardsModifier));
  AddForce(direction * (force * falloff), mode);
}

void Rigidbody::Sleep() {
  if (!_state || _isKinematic) return;
  _state->physics->SyncBody(*this);  // a pending teleport would wake it again
  btRigidBody& body = *_state->body;
  // Bullet would otherwise keep the velocities through the sleep, and the body would move on when
  // woken.
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  // The true makes Bullet activate kinematic bodies as well, which it skips by default.
  if (_state) _state->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  // A body that Bullet merely wants to deactivate does not count as sleeping yet.
  return _state && _state->body->getActivationState() == ISLAND_SLEEPING;
}

// Saved states -----------------------------------------------------------------------------------

BodyState Rigidbody::SaveState() const {
  BodyState state;
  // Must come before the raw Bullet reads below: Position() syncs the body, so they see any
  // pending move or rebuild.
  state.position = Position();
  state.rotation = Rotation();
  state.velocity = Velocity();
  state.angularVelocity = AngularVelocity();
  state.sleeping = IsSleeping();
  // The local pose is kept beside the world pose so the transform gets back the same numbers, not
  // ones recomputed through its parent.
  state._localPosition = transform().LocalPosition();
  state._localRotation = transform().LocalRotation();
  if (!_state) return state;
  const RigidbodyState& s = *_state;
  const btRigidBody& body = *s.body;
  state._inWorld = true;
  // This is the pose of the centre of mass, unlike `position`, which is the object's origin.
  body.getWorldTransform().getOpenGLMatrix(state._pose.data());
  body.getInterpolationWorldTransform().getOpenGLMatrix(state._interpolationPose.data());
  state._interpolationVelocity = FromBullet(body.getInterpolationLinearVelocity());
  state._interpolationAngularVelocity = FromBullet(body.getInterpolationAngularVelocity());
  state._totalForce = FromBullet(body.getTotalForce());
  state._totalTorque = FromBullet(body.getTotalTorque());
  state._angularAcceleration = s.angularAcceleration;
  // The raw state and its timer say more than `sleeping`: a restored body that was about to fall
  // asleep carries on its countdown from the same point.
  state._activation = body.getActivationState();
  state._deactivationTime = body.getDeactivationTime();
  state._movePosition = s.movePosition;
  state._moveRotation = s.moveRotation;
  state._targetPosition = s.targetPosition;
  state._targetRotation = s.targetRotation;
  return state;
}

void Rigidbody::RestoreState(const BodyState& state) {
  // A rebuild still waiting would otherwise run after the restore and act on the restored body.
  if (_state) _state->physics->SyncBody(*this);
  transform().SetLocalPosition(state._localPosition);
  transform().SetLocalRotation(state._localRotation);
  if (!_state) {
    _velocity = state.velocity;
    _angularVelocity = state.angularVelocity;
    return;
  }
  PhysicsWorld& physics = *_state->physics;
  RigidbodyState& s = *_state;
  btRigidBody& body = *s.body;
  if (state._inWorld) {
    btTransform pose, interpolation;
    pose.setFromOpenGLMatrix(state._pose.data());
    interpolation.setFromOpenGLMatrix(state._interpolationPose.data());
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(interpolation);
    body.setInterpolationLinearVelocity(ToBullet(state._interpolationVelocity));
    body.setInterpolationAngularVelocity(ToBullet(state._interpolationAngularVelocity));
    // The apply calls add to the totals, so these must start from zero.
    body.clearForces();
    body.applyCentralForce(ToBullet(state._totalForce));
    body.applyTorque(ToBullet(state._totalTorque));
    // Forced because Bullet's plain setter refuses to leave some activation states.
    body.forceActivationState(state._activation);
    body.setDeactivationTime(state._deactivationTime);
    s.angularAcceleration = state._angularAcceleration;
    s.movePosition = state._movePosition;
    s.moveRotation = state._moveRotation;
    s.targetPosition = state._targetPosition;
    s.targetRotation = state._targetRotation;
  } else {
    // The state was saved outside the world and has no Bullet pose, so one is derived from the
    // origin: position (10, 0, 0), unrotated, with a centre of mass offset of (0, 1, 0) gives (10,
    // 1, 0).
    body.setWorldTransform(ToBullet(state.position, state.rotation) * s.comLocal);
    body.setInterpolationWorldTransform(body.getWorldTransform());
  }
  // Set without the factors that SetVelocity applies, so the saved values return unchanged.
  body.setLinearVelocity(ToBullet(state.velocity));
  body.setAngularVelocity(ToBullet(state.angularVelocity));
  // The cached origin pose must match before RecordPose declares transform and simulation in
  // agreement and places the triggers.
  s.position = state.position;
  s.rotation = state.rotation;
  // The transform holds the saved pose already.
  physics.RecordPose(*this);
}

}  // namespace Engine
