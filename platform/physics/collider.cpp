/*
 * Turns a collider's settings and its object's transform into a sized and placed shape, and tells
 * the physics world when either kind of setting changes. Bounds, ClosestPoint and Raycast compute
 * that shape afresh on each call, so they also work while the collider is in no physics world.
 * Setters check `_state`: without it they just store the value, with it they also have the world
 * take the change in. The subclasses add checked sizes and ScaledSize, which applies the object's
 * scale.
 */
#include "platform/physics/collider.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "platform/physics/physics_state.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"

namespace Engine {

namespace {

float CheckSize(const char* operation, const char* what, float value) {
  // NaN compares false with everything, so `value < 0` alone would let it through. Zero is
  // accepted.
  if (!std::isfinite(value) || value < 0.0f)
    throw std::invalid_argument(
        fmt::format("{}: the {} must be a finite number of zero or more (got {})", operation, what, value));
  return value;
}

float MaxAbs(float a, float b) {
  return std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

// Collider ---------------------------------------------------------------------------------------

Collider::~Collider() {
  // Normally gone already: the world disables every component before destroying it.
  if (_state) _state->physics->DropCollider(*this);
}

void Collider::OnEnabled() {
  world().System<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisabled() {
  if (_state) _state->physics->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == _isTrigger) return;
  if (!_state) {
    _isTrigger = trigger;
    return;
  }
  PhysicsWorld& physics = *_state->physics;
  // The flag changes between the two calls, so Detach still sees the value the collider was
  // attached with and Attach sees the new one. The body is looked up again for the second step.
  physics.Detach(*this);
  _isTrigger = trigger;
  physics.Attach(*this, physics.FindBodyFor(*this));
}

void Collider::SetCenter(Vector3 center) {
  if (center == _center) return;
  if (!_state) {
    _center = center;
    return;
  }
  PhysicsWorld& physics = *_state->physics;
  // Same order as in SetIsTrigger: taken out with the old centre, put back with the new.
  physics.Detach(*this);
  _center = center;
  physics.Attach(*this, physics.FindBodyFor(*this));
}

Rigidbody* Collider::AttachedRigidbody() const {
  return _state ? _state->body : nullptr;
}

void Collider::ShapeChanged() {
  if (_state) _state->physics->ColliderShapeChanged(*this);
}

PhysicsGeometry::WorldShape Collider::ShapeFromTransform() const {
  const Transform& t = transform();
  const Vector3 scale = t.LossyScale();
  const Quaternion rotation = t.Rotation();
  // The centre is scaled in local space before it is turned. Centre (1, 0, 0) at scale (2, 1, 1),
  // half a turn about y and position (5, 0, 0) gives (5, 0, 0) + (-2, 0, 0) = (3, 0, 0).
  return {ScaledSize(scale), t.Position() + rotation * (_center * scale), glm::mat3_cast(rotation)};
}

Engine::Bounds Collider::Bounds() const {
  return PhysicsGeometry::BoundsOf(ShapeFromTransform());
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
  return PhysicsGeometry::ClosestPoint(ShapeFromTransform(), position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  PhysicsGeometry::SurfaceHit surface;
  if (!PhysicsGeometry::Cast(ShapeFromTransform(), ray.origin, ray.direction, maxDistance, 0.0f, surface))
    return false;
  Rigidbody* body = AttachedRigidbody();
  // The hit names the body's transform when there is a body, which may be an object above the
  // collider's own. On a miss `hit` keeps its old contents.
  hit = {ray.GetPoint(surface.distance), surface.normal, surface.distance,
         const_cast<Collider*>(this),    body,           body != nullptr ? &body->transform() : &transform()};
  return true;
}

// Shapes -----------------------------------------------------------------------------------------

SphereCollider::SphereCollider(float radius) : _radius(CheckSize("SphereCollider", "radius", radius)) {}

void SphereCollider::SetRadius(float radius) {
  _radius = CheckSize("SphereCollider.SetRadius", "radius", radius);
  ShapeChanged();
}

PhysicsGeometry::ShapeSize SphereCollider::ScaledSize(Vector3 scale) const {
  PhysicsGeometry::ShapeSize size;
  size.kind = PhysicsGeometry::ShapeKind::Sphere;
  // Absolute values, since a mirrored object has negative scale: radius 0.5 at scale (1, -3, 2)
  // gives 1.5.
  size.radius = _radius * std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
  return size;
}

CapsuleCollider::CapsuleCollider(float radius, float height, int direction)
    : _radius(CheckSize("CapsuleCollider", "radius", radius)),
      _height(CheckSize("CapsuleCollider", "height", height)) {
  // Goes through the setter for its range check. The ShapeChanged call inside does nothing here,
  // as `_state` is still null.
  SetDirection(direction);
}

void CapsuleCollider::SetRadius(float radius) {
  // The check throws before the assignment, so a refused radius leaves the capsule as it was.
  _radius = CheckSize("CapsuleCollider.SetRadius", "radius", radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = CheckSize("CapsuleCollider.SetHeight", "height", height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  if (direction < 0 || direction > 2)
    throw std::invalid_argument(fmt::format(
        "CapsuleCollider.SetDirection: the direction must be 0 (x), 1 (y) or 2 (z) (got {})", direction));
  _direction = direction;
  ShapeChanged();
}

PhysicsGeometry::ShapeSize CapsuleCollider::ScaledSize(Vector3 scale) const {
  PhysicsGeometry::ShapeSize size;
  size.kind = PhysicsGeometry::ShapeKind::Capsule;
  size.axis = _direction;
  // The remainder picks the two axes across the direction: for 1 (y) they are 2 (z) and 0 (x).
  size.radius = _radius * MaxAbs(scale[(_direction + 1) % 3], scale[(_direction + 2) % 3]);
  // Half the length of the straight part, without the caps. Radius 0.5 and height 2 at scale 1
  // give 1 - 0.5 = 0.5; height 0.5 would give -0.25 and is held at 0, a ball.
  size.halfHeight = std::max(0.0f, 0.5f * _height * std::fabs(scale[_direction]) - size.radius);
  return size;
}

BoxCollider::BoxCollider(Vector3 size) {
  for (int i = 0; i < 3; ++i) CheckSize("BoxCollider", "size", size[i]);
  _size = size;
}

void BoxCollider::SetSize(Vector3 size) {
  // All three components are checked before any is stored, so a bad one cannot leave a
  // half-changed box.
  for (int i = 0; i < 3; ++i) CheckSize("BoxCollider.SetSize", "size", size[i]);
  _size = size;
  ShapeChanged();
}

PhysicsGeometry::ShapeSize BoxCollider::ScaledSize(Vector3 scale) const {
  PhysicsGeometry::ShapeSize size;
  size.kind = PhysicsGeometry::ShapeKind::Box;
  // Size (1, 2, 3) at scale (2, -1, 1) gives half extents (1, 1, 1.5); without the absolute value
  // the mirrored axis would come out negative.
  size.halfExtents = glm::abs(_size * scale) * 0.5f;
  return size;
}

}  // namespace Engine
