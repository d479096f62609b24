#pragma once
// PhysicsWorld: the world's physics simulation and queries, on Bullet. Obtain it with
// `world.System<PhysicsWorld>()`; colliders and rigid bodies join it while they are enabled.
//
// Stepping. The world calls Simulate(fixed step) every fixed step, after the components' physics-step
// callbacks. One step: transforms moved by code are pushed to the simulation, kinematic moves and drag
// are applied, Bullet advances by the step, every moving body writes its pose to its transform, and the
// trigger and collision callbacks of the step are delivered. With SetAutoSimulation(false) the world's
// calls do nothing, and code advances the simulation itself with Simulate(step) (a prediction run:
// SaveBodies, steps, RestoreBodies).
//
// Queries see every transform moved by code since the last step. They meet colliders on the layers of
// their mask; triggers too unless told otherwise (QueriesHitTriggers, QueryTriggerInteraction). A cast
// ignores colliders that contain its starting point; a ray without length limit looks 1,000,000 units
// far. Answers are exact for the three collider shapes; overlap results come in no particular order.
// The returned pointers stay valid until an object is destroyed.
//
// Layers: every object has one (GameObject::Layer); the collision matrix says which layers touch each
// other (all of them by default). Only the main thread uses the physics world.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/math.h"
#include "platform/physics/physics_snapshot.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/ref.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;
class btTransform;

namespace Engine {

class Collider;
class Transform;
class World;
struct PhysicsProxy;

class PhysicsWorld final : public EngineSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Settings ----------------------------------------------------------------------------------------

  /// Acceleration of every body that uses gravity; default (0, -9.81, 0).
  Vector3 Gravity() const { return _gravity; }
  void SetGravity(Vector3 gravity);
  /// Whether the world's fixed steps advance the simulation (default true).
  bool AutoSimulation() const { return _autoSimulation; }
  void SetAutoSimulation(bool automatic) { _autoSimulation = automatic; }
  /// Whether queries meet triggers when they pass QueryTriggerInteraction::UseGlobal (default true).
  bool QueriesHitTriggers() const { return _queriesHitTriggers; }
  void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
  /// Keeps layers a and b (0 to 31) from touching (or lets them again); throws std::invalid_argument
  /// for a layer outside 0 to 31.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  /// The layers that `layer` touches.
  LayerMask GetLayerCollisionMask(int layer) const;

  // Stepping ----------------------------------------------------------------------------------------

  /// Advances the simulation by `step` seconds now and delivers its callbacks. The world's own call
  /// each fixed step does this only while AutoSimulation is on; a call from code always steps.
  /// Throws std::invalid_argument unless `step` is positive and finite.
  void Simulate(float step) override;
  /// Pushes transforms moved by code to the simulation now (queries and steps do it themselves).
  void SyncTransforms();

  // Queries -----------------------------------------------------------------------------------------
  // Throw std::invalid_argument for a negative or non-finite radius, or a negative or NaN distance.

  /// The nearest collider along the ray within maxDistance.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
               LayerMask mask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool Raycast(const Ray& ray, float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider along the ray within maxDistance, one hit each, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                     LayerMask mask = kDefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// The nearest collider on the segment from start to end.
  bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask = kDefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool Linecast(Vector3 start, Vector3 end, LayerMask mask = kDefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// The first collider a sphere of `radius` meets when swept along the ray; colliders it overlaps at
  /// the start are skipped. `hit.point` is on the collider.
  bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                  LayerMask mask = kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Writes the colliders touching the sphere into `results`, at most its size, and returns how many.
  std::size_t OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results,
                                    LayerMask mask = kAllLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider touching the sphere.
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Whether any collider touches the sphere.
  bool CheckSphere(Vector3 center, float radius, LayerMask mask = kDefaultRaycastLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Prediction runs ---------------------------------------------------------------------------------

  /// The state of every body in the world and its touching colliders (physics_snapshot.h).
  PhysicsSnapshot SaveBodies();
  /// Puts every saved body that still exists back exactly as saved, and the touching colliders.
  void RestoreBodies(const PhysicsSnapshot& snapshot);
  /// Number of bodies and colliders in the world.
  std::size_t BodyCount() const { return _bodies.size(); }
  std::size_t ColliderCount() const { return _colliders.size(); }

  /// The world is ending: contacts of the colliders that go now end without callbacks.
  void Shutdown() override { _shuttingDown = true; }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class PhysicsStepMarker;

  struct Tracked {
    const Transform* transform;
    std::uint64_t version;  // of the transform when the simulation last agreed with it
    Collider* collider;     // exactly one of the two is set
    Rigidbody* body;
  };
  struct Pair {
    std::uint64_t key;  // the two serials, smaller first
    Ref<Collider> a;    // the collider with the smaller serial
    Ref<Collider> b;
    bool trigger;
    bool enteredA = false;  // a has been told of the entry, so it is told of the exit
    bool enteredB = false;
  };
  struct TouchPoint;
  struct ContactEvent;

  // Membership and sync (physics_registry.cpp).
  void AddCollider(Collider& collider);
  /// Ends the collider's contacts with exit callbacks.
  void RemoveCollider(Collider& collider);
  /// Lets the collider go without callbacks.
  void DropCollider(Collider& collider);
  void UnlistCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  /// With `reattach`, the body's colliders move to the next body up or become static.
  void RemoveBody(Rigidbody& body, bool reattach);
  void DropBody(Rigidbody& body);
  Rigidbody* FindBodyFor(const Collider& collider) const;
  void Attach(Collider& collider, Rigidbody* body);
  void Detach(Collider& collider);
  void Reattach(Collider& collider);
  void ColliderShapeChanged(Collider& collider);
  void BuildShape(Collider& collider);
  void CreateStandalone(Collider& collider);
  void AddStandalone(Collider& collider);
  void RemoveStandalone(Collider& collider);
  void PlaceStandalone(Collider& collider);
  void Wake(btCollisionObject& object);
  void MarkDirty(Rigidbody& body);
  void RebuildDirtyBodies();
  void RebuildBody(Rigidbody& body);
  int PairLayer(const Rigidbody& body) const;
  void ApplyGravity(Rigidbody& body);
  void ApplyConstraints(Rigidbody& body);
  void Teleport(Rigidbody& body, Vector3 position, Quaternion rotation);
  void PlaceTriggers(Rigidbody& body);
  btTransform BodyLocal(const Collider& collider, const Rigidbody& body) const;
  void Track(Collider* collider, Rigidbody* body);
  void Untrack(std::size_t& index);
  /// Pushes this body's own pending transform move and shape rebuild.
  void SyncBody(Rigidbody& body);
  void OnBodyMoved(Rigidbody& body);
  void OnColliderMoved(Collider& collider);

  // Stepping (physics_world.cpp).
  void Step(float step);
  void CheckLayers();
  void BeforeStep(float step);
  void WriteBack();
  /// Writes the body's pose to its transform and notes that nothing needs pushing back.
  void WriteTransform(Rigidbody& body);
  /// Notes that the body's transform agrees with the simulation, and places its triggers.
  void RecordPose(Rigidbody& body);

  // Queries (physics_queries.cpp).
  bool HitsTriggers(QueryTriggerInteraction triggers) const;
  bool CastNearest(const Ray& ray, float maxDistance, float inflate, LayerMask mask, bool triggers,
                   RaycastHit& hit);

  // Contacts (physics_contacts.cpp).
  static Collider* ColliderOf(const PhysicsProxy& proxy, int childIndex);
  static Vector3 ContactVelocity(const Collider& collider);
  static bool IsAwake(const Collider& collider);
  void DispatchContacts();
  void EndPairsOf(std::uint32_t serial);
  void Deliver(const std::vector<ContactEvent>& events, const std::vector<TouchPoint>& points);
  Pair* FindPair(std::uint64_t key);

  World& _world;
  std::unique_ptr<btCollisionConfiguration> _configuration;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btBroadphaseInterface> _broadphase;
  std::unique_ptr<btConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
  std::unique_ptr<btOverlapFilterCallback> _pairFilter;
  std::unique_ptr<btCollisionShape> _placeholderShape;  // the shape of bodies without solid colliders

  Vector3 _gravity{0.0f, -9.81f, 0.0f};
  bool _autoSimulation = true;
  bool _queriesHitTriggers = true;
  bool _worldStepPending = false;  // set by the step marker just before the world's own call
  bool _refilterAll = false;       // the collision matrix changed
  bool _shuttingDown = false;
  std::array<LayerMask, 32> _layerCollision;

  std::vector<Collider*> _colliders;                  // every collider in the world
  std::vector<Rigidbody*> _bodies;                    // every body in the world
  std::vector<Tracked> _tracked;                      // transforms to watch for moves by code
  std::vector<Collider*> _movedColliders;             // scratch of SyncTransforms
  std::vector<Rigidbody*> _movedBodies;               // scratch of SyncTransforms
  std::vector<const btCollisionObject*> _candidates;  // scratch of the sphere queries
  std::vector<Rigidbody*> _dirtyBodies;               // bodies whose Bullet shape must be rebuilt
  bool _stepping = false;                             // Step is placing the bodies it is about to step
  std::uint64_t _checkedLayers = 0;                   // Detail::LayerVersion() when CheckLayers last looked
  std::uint64_t _scannedTransforms = 0;  // Detail::TransformVersion() when SyncTransforms last looked
  std::vector<btCollisionObject*> _wokenStatics;  // static objects awake for the next step only
  std::vector<Pair> _pairs;                       // touching pairs, by key
  std::uint32_t _nextSerial = 1;
};

}  // namespace Engine
