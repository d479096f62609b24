#pragma once
// Physics vocabulary shared by colliders, rigid bodies, queries and callbacks: layer masks, force modes,
// axis constraints, ray-cast hits and collision reports.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/math/math.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// A set of layers: bit n stands for layer n (0 to 31).
using LayerMask = std::uint32_t;

/// Every layer.
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
/// The layer that ray casts, line casts, sphere casts and CheckSphere skip unless asked for explicitly.
inline constexpr int kIgnoreRaycastLayer = 2;
/// The default mask of ray casts, line casts, sphere casts and CheckSphere: every layer but the one above.
inline constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << kIgnoreRaycastLayer);
/// A length without limit, for maxDistance.
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// How a force or torque changes a body's motion.
enum class ForceMode {
  Force,           ///< continuous force for one step: velocity changes by force / mass × step
  Acceleration,    ///< continuous acceleration for one step, mass ignored: velocity changes by force × step
  Impulse,         ///< instant push: velocity changes by force / mass, at once
  VelocityChange,  ///< instant velocity change, mass ignored, at once
};

/// Whether a query meets trigger volumes.
enum class QueryTriggerInteraction {
  UseGlobal,  ///< as PhysicsWorld::QueriesHitTriggers says (true unless changed)
  Ignore,
  Collide,
};

/// Axes of a body that the simulation does not move or turn, in world axes. Combine with |.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
/// Whether every flag of `flags` is set in `value`.
constexpr bool HasFlags(RigidbodyConstraints value, RigidbodyConstraints flags) {
  return (value & flags) == flags;
}

/// What a ray, line or sphere cast met. The pointers stay valid until an object is destroyed: keep a
/// Ref to hold on to the collider longer.
struct RaycastHit {
  Vector3 point{0.0f};    ///< where the ray (or the swept sphere's surface) meets the collider
  Vector3 normal{0.0f};   ///< the collider's outward surface normal there
  float distance = 0.0f;  ///< from the ray's origin along its direction
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  ///< the collider's attached rigid body, or null
  Transform* transform = nullptr;  ///< the transform of the rigid body's object, else of the collider's
};

/// One point of a solid contact, seen from the collider receiving the callback.
struct ContactPoint {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};     ///< points from the other collider towards this one
  float separation = 0.0f;  ///< distance between the surfaces; negative while they overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// A solid contact report, seen from the collider receiving the callback. It is transient: valid during
/// the callback only; copy what you need.
struct Collision {
  Collider* collider = nullptr;      ///< the other collider
  Rigidbody* rigidbody = nullptr;    ///< the other collider's rigid body, or null
  GameObject* gameObject = nullptr;  ///< the other collider's object
  Transform* transform = nullptr;    ///< the other collider's transform
  /// The other body's velocity minus this one's, just before the step that reported the contact.
  Vector3 relativeVelocity{0.0f};
  /// Total impulse the step applied to this side to resolve the contact (zero on exit).
  Vector3 impulse{0.0f};
  /// The touching points (none on exit).
  std::vector<ContactPoint> contacts;

  std::size_t ContactCount() const { return contacts.size(); }
  const ContactPoint& GetContact(std::size_t index) const { return contacts.at(index); }
};

}  // namespace Engine
