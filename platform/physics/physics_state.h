#pragma once
// The physics world's bookkeeping of a collider and of a rigid body: their Bullet objects and what the
// world needs to keep them in step with the scene. Internal to the physics layer. A collider or body
// holds one while it is in the world; everything here is owned by it and released with it.

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/prefetch.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_proxy.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_geometry.h"
#include "platform/scene/detail/kind_store.h"
#include "platform/scene/game_object.h"

namespace Engine {

class PhysicsWorld;

inline constexpr std::size_t kNotTracked = static_cast<std::size_t>(-1);

struct ColliderState {
  PhysicsWorld* physics = nullptr;
  /// The body it belongs to; null when static.
  Rigidbody* body = nullptr;
  /// Not placed: its object is being deactivated and the collider is about to leave the world.
  bool parked = false;
  std::unique_ptr<btCollisionShape> shape;
  /// Its own Bullet object: for static colliders and for triggers (which follow their body).
  std::unique_ptr<btCollisionObject> object;
  PhysicsProxy proxy;
  /// What `shape` was made for.
  PhysicsGeometry::ShapeSize size;
  Vector3 scale{1.0f};
  /// Pose relative to the body's object (when attached).
  btTransform bodyLocal = btTransform::getIdentity();
  /// Identity for pair keys; unique within the world.
  std::uint32_t serial = 0;
  std::size_t tracked = kNotTracked;
  std::size_t index = 0;  // place in the world's collider list
};

struct RigidbodyState {
  // What placing a moved body reads comes first, so that it shares the struct's first cache lines.
  std::unique_ptr<btRigidBody> body;
  std::size_t tracked = kNotTracked;
  bool inWorld = false;  // the Bullet body is in the Bullet world
  bool dirty = false;    // the Bullet shape must be rebuilt before the next query or step
  bool movePosition = false;
  bool moveRotation = false;
  bool movedByTarget = false;  // a kinematic move applied in the current step
  bool activeBeforeStep = false;
  /// The object's pose as the simulation last placed it.
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 scale{1.0f};
  std::vector<Collider*> triggers;  // attached triggers, each with its own Bullet object
  /// The Bullet body's frame (its centre of mass) in the object's frame, and the inverse.
  btTransform comLocal = btTransform::getIdentity();
  btTransform comLocalInverse = btTransform::getIdentity();
  Vector3 angularAcceleration{0.0f};  // from AddTorque with ForceMode::Acceleration, for the next step
  Vector3 targetPosition{0.0f};
  Quaternion targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 velocityBeforeStep{0.0f};
  PhysicsWorld* physics = nullptr;
  std::unique_ptr<btCompoundShape> compound;  // when the body has several solid colliders
  /// Shapes of colliders that left the body; the Bullet body may use them until it is rebuilt.
  std::vector<std::unique_ptr<btCollisionShape>> retired;
  std::vector<Collider*> solids;  // attached solid colliders; compound child i is solids[i]
  PhysicsProxy proxy;
  std::size_t index = 0;  // place in the world's body list

  // In a store, like the bodies themselves: the states of a level's bodies lie side by side.
  static void* operator new(std::size_t size) { return Detail::KindStore::ForSize(size).Allocate(); }
  static void operator delete(void* memory) noexcept { Detail::KindStore::Free(memory); }
};

/// Access of the physics layer's own code to the bookkeeping of colliders and bodies.
struct PhysicsAccess {
  static ColliderState* State(const Collider& collider) { return collider._state.get(); }
  static RigidbodyState* State(const Rigidbody& body) { return body._state.get(); }
  /// What a Bullet object of the world stands for: its user pointer.
  static const PhysicsProxy& Proxy(const btCollisionObject& object) {
    return *static_cast<const PhysicsProxy*>(object.getUserPointer());
  }
  /// For a pass over `bodies` at place `i`: starts loading what it reads of the bodies a few places
  /// on. Each one's Rigidbody comes first, then (once that has arrived) the first part of its state, then,
  /// for a pass that places them in Bullet (`placing`), its Bullet body and its object with its transform.
  /// Nothing for a pass shorter than kPrefetchFrom.
  static void PrefetchAhead(const std::vector<Rigidbody*>& bodies, std::size_t i, bool placing) {
    const std::size_t count = bodies.size();
    if (count < kPrefetchFrom) return;
    if (i + 12 < count) Prefetch(bodies[i + 12], sizeof(Rigidbody));
    if (i + 6 < count)
      if (const RigidbodyState* s = bodies[i + 6]->_state.get())
        Prefetch(s, static_cast<std::size_t>(reinterpret_cast<const char*>(&s->comLocalInverse) -
                                             reinterpret_cast<const char*>(s)));
    if (!placing || i + 3 >= count) return;
    const Rigidbody& body = *bodies[i + 3];
    if (const RigidbodyState* s = body._state.get()) Prefetch(s->body.get(), 4 * kCacheLine);
    body.gameObject().Prefetch();
  }
  static PhysicsGeometry::ShapeSize ScaledSize(const Collider& collider, Vector3 scale) {
    return collider.ScaledSize(scale);
  }
};

}  // namespace Engine
