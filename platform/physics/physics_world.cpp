#include "platform/physics/physics_world.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_memory.h"
#include "platform/physics/physics_state.h"
#include "platform/scene/detail/scene_versions.h"
#include "platform/scene/world.h"

namespace Engine {

using BulletMath::FromBullet;
using BulletMath::ToBullet;

/// Runs just before the PhysicsWorld in the world's fixed-step calls, so that PhysicsWorld::Simulate
/// can tell the world's own call (skipped while AutoSimulation is off) from a call by code (always
/// steps). Both systems have the same order and the marker is created first, so nothing runs between.
class PhysicsStepMarker final : public EngineSystem {
 public:
  explicit PhysicsStepMarker(World&) {}
  void Simulate(float) override {
    if (physics != nullptr) physics->_worldStepPending = true;
  }
  PhysicsWorld* physics = nullptr;
};

namespace {

// Before any Bullet object is made: a block must go back to the allocator that gave it.
const bool kBulletMemoryRouted = (Detail::RouteBulletMemory(), true);

const PhysicsProxy& ProxyOf(const btBroadphaseProxy* proxy) {
  return PhysicsAccess::Proxy(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

/// Which pairs of Bullet objects are worth a contact test (the rules are stated in collider.h).
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const std::array<LayerMask, 32>& layers) : _layers(layers) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const PhysicsProxy& a = ProxyOf(proxy0);
    const PhysicsProxy& b = ProxyOf(proxy1);
    if (!a.solid || !b.solid || !a.detect || !b.detect) return false;
    if (a.body != nullptr && a.body == b.body) return false;
    if ((_layers[a.layer] >> b.layer & 1u) == 0) return false;
    if (a.trigger || b.trigger) return a.body != nullptr || b.body != nullptr;
    return a.dynamic || b.dynamic;
  }

 private:
  const std::array<LayerMask, 32>& _layers;
};

void CheckLayer(const char* operation, int layer) {
  if (layer < 0 || layer > 31)
    throw std::invalid_argument(
        fmt::format("PhysicsWorld.{}: the layer is outside 0 to 31 (got {})", operation, layer));
}

int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.Parent(); p != nullptr; p = p->Parent()) ++depth;
  return depth;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : _world(world) {
  _layerCollision.fill(kAllLayers);
  // Bullet's default pools hold 4,096 contact manifolds and pair algorithms up front (4.4 MB, most of
  // a headless game's heap); past a smaller pool the dispatcher takes further ones from the heap.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  _configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
  _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                        _configuration.get());
  _dynamics->setGravity(ToBullet(_gravity));
  // Bodies that move are updated by Bullet; everything else is updated here when it moves.
  _dynamics->setForceUpdateAllAabbs(false);
  _pairFilter = std::make_unique<PairFilter>(_layerCollision);
  _dynamics->getPairCache()->setOverlapFilterCallback(_pairFilter.get());
  _placeholderShape = std::make_unique<btSphereShape>(0.05f);
  world.System<PhysicsStepMarker>().physics = this;
}

PhysicsWorld::~PhysicsWorld() {
  if (auto* marker = _world.FindSystem<PhysicsStepMarker>()) marker->physics = nullptr;
  // The world removes every collider and body before its systems go; whatever is left is let go here.
  while (!_colliders.empty()) DropCollider(*_colliders.back());
  while (!_bodies.empty()) DropBody(*_bodies.back());
  _dynamics.reset();
}

// Settings ---------------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(Vector3 gravity) {
  _gravity = gravity;
  _dynamics->setGravity(ToBullet(gravity));
  for (Rigidbody* body : _bodies) ApplyGravity(*body);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  CheckLayer("IgnoreLayerCollision", a);
  CheckLayer("IgnoreLayerCollision", b);
  if (GetIgnoreLayerCollision(a, b) == ignore) return;
  LayerMask bitA = LayerMask{1} << a, bitB = LayerMask{1} << b;
  if (ignore) {
    _layerCollision[a] &= ~bitB;
    _layerCollision[b] &= ~bitA;
  } else {
    _layerCollision[a] |= bitB;
    _layerCollision[b] |= bitA;
  }
  _refilterAll = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  CheckLayer("GetIgnoreLayerCollision", a);
  CheckLayer("GetIgnoreLayerCollision", b);
  return (_layerCollision[a] >> b & 1u) == 0;
}

LayerMask PhysicsWorld::GetLayerCollisionMask(int layer) const {
  CheckLayer("GetLayerCollisionMask", layer);
  return _layerCollision[layer];
}

// Stepping ---------------------------------------------------------------------------------------

void PhysicsWorld::Simulate(float step) {
  const bool fromWorld = std::exchange(_worldStepPending, false);
  if (fromWorld && !_autoSimulation) return;
  if (!(step > 0.0f) || !std::isfinite(step))
    throw std::invalid_argument(
        fmt::format("PhysicsWorld.Simulate: the step must be a positive number of seconds (got {})", step));
  Step(step);
}

void PhysicsWorld::Step(float step) {
  CheckLayers();
  {
    // The step itself brings every awake object's box up to date: the bodies placed for it leave
    // theirs to it.
    struct Stepping {
      bool& flag;
      explicit Stepping(bool& f) : flag(f) { flag = true; }
      ~Stepping() { flag = false; }
    } stepping(_stepping);
    SyncTransforms();
    BeforeStep(step);
  }
  _dynamics->stepSimulation(step, 0, step);
  for (btCollisionObject* object : _wokenStatics) {
    object->forceActivationState(ISLAND_SLEEPING);
    object->setUserIndex2(0);
  }
  _wokenStatics.clear();
  WriteBack();
  DispatchContacts();
}

void PhysicsWorld::CheckLayers() {
  // Pair filtering reads the layers cached in the proxies; a changed layer or collision matrix puts
  // the object back into Bullet, which filters its pairs afresh.
  const bool all = std::exchange(_refilterAll, false);
  // No layer changed anywhere, and the bodies rebuilt since took theirs afresh.
  if (!all && Detail::LayerVersion() == _checkedLayers) return;
  _checkedLayers = Detail::LayerVersion();
  for (Collider* collider : _colliders) {
    ColliderState& s = *collider->_state;
    if (s.object && (all || s.proxy.layer != collider->gameObject().Layer())) {
      RemoveStandalone(*collider);
      AddStandalone(*collider);
    }
  }
  for (Rigidbody* body : _bodies)
    if (all || body->_state->proxy.layer != PairLayer(*body)) MarkDirty(*body);
}

void PhysicsWorld::BeforeStep(float step) {
  for (std::size_t i = 0; i < _bodies.size(); ++i) {
    PhysicsAccess::PrefetchAhead(_bodies, i, false);
    Rigidbody* rb = _bodies[i];
    RigidbodyState& s = *rb->_state;
    btRigidBody& body = *s.body;
    s.movedByTarget = false;
    const bool moving = s.movePosition || s.moveRotation;
    const Vector3 position = s.movePosition ? s.targetPosition : s.position;
    const Quaternion rotation = s.moveRotation ? s.targetRotation : s.rotation;
    s.movePosition = s.moveRotation = false;
    if (rb->_isKinematic) {
      if (moving) {
        // The interpolation pose stays where the body was, so Bullet gives the sweep its velocity.
        body.setWorldTransform(ToBullet(position, rotation) * s.comLocal);
        s.position = position;
        s.rotation = rotation;
        s.movedByTarget = true;
        PlaceTriggers(*rb);
      }
      s.angularAcceleration = Vector3(0.0f);
      continue;
    }
    if (moving) Teleport(*rb, position, rotation);
    s.activeBeforeStep = s.inWorld && body.isActive();
    if (s.activeBeforeStep) {
      const float linear = std::max(0.0f, 1.0f - rb->_drag * step);
      const float angular = std::max(0.0f, 1.0f - rb->_angularDrag * step);
      body.setLinearVelocity(body.getLinearVelocity() * linear);
      body.setAngularVelocity(body.getAngularVelocity() * angular +
                              ToBullet(s.angularAcceleration * step) * body.getAngularFactor());
    }
    s.angularAcceleration = Vector3(0.0f);
    s.velocityBeforeStep = FromBullet(body.getLinearVelocity());
  }
}

void PhysicsWorld::WriteBack() {
  // Parents before children: writing a parent moves its children's transforms.
  std::vector<std::pair<int, Rigidbody*>> written;
  bool nested = false;
  for (std::size_t i = 0; i < _bodies.size(); ++i) {
    PhysicsAccess::PrefetchAhead(_bodies, i, false);
    Rigidbody* rb = _bodies[i];
    RigidbodyState& s = *rb->_state;
    if (rb->_isKinematic) {
      if (!s.movedByTarget) continue;
    } else {
      if (!s.inWorld || (!s.activeBeforeStep && !s.body->isActive())) continue;
      btTransform pose = s.body->getWorldTransform() * s.comLocalInverse;
      s.position = FromBullet(pose.getOrigin());
      s.rotation = FromBullet(pose.getRotation());
    }
    const int depth = Depth(rb->transform());
    nested = nested || depth > 0;
    written.emplace_back(depth, rb);
  }
  if (nested)
    std::stable_sort(written.begin(), written.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, rb] : written) WriteTransform(*rb);
}

void PhysicsWorld::WriteTransform(Rigidbody& rb) {
  RigidbodyState& s = *rb._state;
  rb.transform().SetPositionAndRotation(s.position, s.rotation);
  RecordPose(rb);
}

void PhysicsWorld::RecordPose(Rigidbody& rb) {
  RigidbodyState& s = *rb._state;
  const Transform& t = rb.transform();
  // The body's colliders below it moved with it: nothing to push back for them.
  _tracked[s.tracked].version = t.Version();
  for (const auto* list : {&s.solids, &s.triggers})
    for (Collider* c : *list)
      if (std::size_t index = c->_state->tracked; index != kNotTracked)
        _tracked[index].version = c->transform().Version();
  PlaceTriggers(rb);
  if (s.inWorld) _dynamics->updateSingleAabb(s.body.get());
}

}  // namespace Engine
