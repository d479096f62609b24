#pragma once
// Closed-form geometry of the collider shapes: ray and sphere-sweep hits, sphere overlaps, closest points
// and bounds. The queries run these on the candidates the broadphase finds, so their answers are exact
// for spheres, capsules and boxes (no collision margins, no iteration tolerances, any ray length).

#include <cstdint>

#include "platform/math/math.h"

namespace Engine::PhysicsGeometry {

enum class ShapeKind : std::uint8_t { Sphere, Capsule, Box };

/// A collider's size in world units, after its object's scale.
struct ShapeSize {
  ShapeKind kind = ShapeKind::Sphere;
  float radius = 0.0f;        ///< sphere and capsule
  float halfHeight = 0.0f;    ///< capsule: half the distance between the centres of its end caps
  int axis = 1;               ///< capsule: its direction in the shape's frame, 0 = x, 1 = y, 2 = z
  Vector3 halfExtents{0.0f};  ///< box

  friend bool operator==(const ShapeSize&, const ShapeSize&) = default;
};

/// A shape placed in the world: its centre and the unit axes of its frame (the columns of `basis`).
struct WorldShape {
  ShapeSize size;
  Vector3 center{0.0f};
  glm::mat3 basis{1.0f};
};

struct SurfaceHit {
  float distance = 0.0f;
  Vector3 normal{0.0f};
};

/// First meeting of origin + t × direction (unit direction), 0 <= t <= maxDistance, with the shape grown
/// by `inflate` (a swept sphere's radius; 0 for a ray). A cast that starts inside the grown shape does
/// not meet it.
bool Cast(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance, float inflate,
          SurfaceHit& hit);

/// Whether the shape and the sphere share a point (touching counts).
bool OverlapsSphere(const WorldShape& shape, Vector3 center, float radius);

/// The point of the shape nearest to `point`; `point` itself when it is inside.
Vector3 ClosestPoint(const WorldShape& shape, Vector3 point);

/// The world axis-aligned box around the shape.
Bounds BoundsOf(const WorldShape& shape);

}  // namespace Engine::PhysicsGeometry
