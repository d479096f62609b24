#pragma once
// Colliders: the shapes of scene objects in the physics world.
//
// A collider follows its object's transform: world position, rotation and lossy scale (a sphere takes
// the largest scale axis for its radius; a capsule the largest of the two axes across its direction for
// its radius and its direction's axis for its height; a box each axis). `Center` is an offset in the
// object's local space. A collider belongs to the nearest enabled Rigidbody on its object or above it
// (AttachedRigidbody) and moves with it; without one it is static: it never moves by itself, but moving
// its transform by code moves it, and the next query or step sees the new place.
//
// Triggers (IsTrigger) report entries and exits instead of pushing back. Which pairs report:
//   - a trigger and any collider, when at least one of the two has a rigid body (kinematic or not);
//   - two solid colliders, when at least one of the two has a non-kinematic rigid body;
//   - never two colliders without rigid bodies (a static trigger does not see a static wall), two
//     colliders of one body, or layers the collision matrix keeps apart (a body with several solid
//     colliders is filtered by its own object's layer; queries always go by each collider's layer).
// An entry is reported once, stays every step while the pair touches and one side's body is awake
// (kinematic bodies always are), and an exit once when they part. Callbacks go to the components of
// the collider's object and, when different, of its body's object; each side hears of an exit only if
// it heard of the entry.
// While enabled on an active object a collider is in its world's PhysicsWorld; disabling or destroying
// it ends its contacts at once with exit callbacks on both sides.

#include <cstdint>
#include <memory>

#include "platform/physics/physics_types.h"
#include "platform/physics/shape_geometry.h"
#include "platform/scene/component.h"

namespace Engine {

class PhysicsWorld;
struct ColliderState;

class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  /// Offset of the shape's centre in the object's local space (scaled with the object).
  Vector3 Center() const { return _center; }
  void SetCenter(Vector3 center);

  /// The rigid body this collider moves with; null when it is static or not in the physics world.
  Rigidbody* AttachedRigidbody() const;
  /// The world axis-aligned box around the collider, from its transform now.
  Engine::Bounds Bounds() const;
  /// The point of the collider nearest to `position`; `position` itself when it is inside.
  Vector3 ClosestPoint(Vector3 position) const;
  /// This collider alone against the ray, from its transform now (layers and the trigger flag play no
  /// part). A ray that starts inside the collider does not hit it.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity) const;

 protected:
  Collider() = default;

  void OnEnabled() override;
  void OnDisabled() override;

  /// The shape's size in world units on an object of lossy scale `scale`.
  virtual PhysicsGeometry::ShapeSize ScaledSize(Vector3 scale) const = 0;
  /// Subclasses call this after a size parameter changed.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct PhysicsAccess;

  /// The shape placed in the world, from the transform now.
  PhysicsGeometry::WorldShape ShapeFromTransform() const;

  bool _isTrigger = false;
  Vector3 _center{0.0f};
  /// The physics world's bookkeeping; present exactly while the collider is in the world.
  std::unique_ptr<ColliderState> _state;
};

/// A ball of `Radius` (default 0.5) around the centre.
class SphereCollider final : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f);
  float Radius() const { return _radius; }
  /// Throws std::invalid_argument for a negative or non-finite radius.
  void SetRadius(float radius);

 protected:
  PhysicsGeometry::ShapeSize ScaledSize(Vector3 scale) const override;

 private:
  float _radius;
};

/// A capsule of `Radius` (default 0.5) and total `Height` (default 2, end caps included) along
/// `Direction` (0 = x, 1 = y, 2 = z of the object; default y). A height below twice the radius gives
/// a ball.
class CapsuleCollider final : public Collider {
 public:
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int direction = 1);
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  int Direction() const { return _direction; }
  /// Throws std::invalid_argument outside 0 to 2.
  void SetDirection(int direction);

 protected:
  PhysicsGeometry::ShapeSize ScaledSize(Vector3 scale) const override;

 private:
  float _radius;
  float _height;
  int _direction;
};

/// A box of `Size` (default 1 × 1 × 1) around the centre, aligned with the object's axes.
class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(Vector3 size = Vector3(1.0f));
  Vector3 Size() const { return _size; }
  /// Throws std::invalid_argument for a negative or non-finite component.
  void SetSize(Vector3 size);

 protected:
  PhysicsGeometry::ShapeSize ScaledSize(Vector3 scale) const override;

 private:
  Vector3 _size;
};

}  // namespace Engine
