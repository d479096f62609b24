// PhysicsWorld membership: colliders and bodies joining and leaving, their Bullet objects, and keeping
// those in step with transforms moved by code.
//
// [SECTION] Colliders   [SECTION] Bodies   [SECTION] Shapes and standalone objects   [SECTION] Sync

#include <algorithm>
#include <cmath>

#include "platform/core/prefetch.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/detail/scene_versions.h"
#include "platform/scene/game_object.h"

namespace Engine {

using BulletMath::FromBullet;
using BulletMath::ToBullet;

namespace {
/// How many tracked transforms ahead SyncTransforms asks for the next stamps.
constexpr std::size_t kTrackedAhead = 8;

constexpr float kMinimumSize = 1e-4f;
constexpr float kFriction = 0.6f;

btTransform ColliderWorldTransform(const Collider& c, Vector3 scale) {
  const Transform& t = c.transform();
  Quaternion rotation = t.Rotation();
  return ToBullet(t.Position() + rotation * (c.Center() * scale), rotation);
}

bool SamePose(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
  for (int row = 0; row < 3; ++row)
    if ((a.getBasis()[row] - b.getBasis()[row]).length2() > 1e-12f) return false;
  return true;
}

float Volume(const PhysicsGeometry::ShapeSize& s) {
  constexpr float kPi = 3.14159265f;
  switch (s.kind) {
    case PhysicsGeometry::ShapeKind::Sphere:
      return 4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
    case PhysicsGeometry::ShapeKind::Capsule:
      return kPi * s.radius * s.radius * (2.0f * s.halfHeight + 4.0f / 3.0f * s.radius);
    case PhysicsGeometry::ShapeKind::Box:
      return 8.0f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
  }
  return 0.0f;
}

std::unique_ptr<btCollisionShape> MakeShape(const PhysicsGeometry::ShapeSize& s) {
  const float radius = std::max(s.radius, kMinimumSize);
  switch (s.kind) {
    case PhysicsGeometry::ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(radius);
    case PhysicsGeometry::ShapeKind::Capsule: {
      const float cylinder = 2.0f * s.halfHeight;
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case PhysicsGeometry::ShapeKind::Box: {
      Vector3 half = glm::max(s.halfExtents, Vector3(kMinimumSize));
      auto box = std::make_unique<btBoxShape>(ToBullet(half));
      box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
      return box;
    }
  }
  return nullptr;
}

}  // namespace

// [SECTION] Colliders ----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
  auto state = std::make_unique<ColliderState>();
  state->physics = this;
  state->serial = _nextSerial++;
  state->index = _colliders.size();
  c._state = std::move(state);
  _colliders.push_back(&c);
  Attach(c, FindBodyFor(c));
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  Detach(c);
  const std::uint32_t serial = c._state->serial;
  UnlistCollider(c);
  c._state.reset();
  // The collider is out of the world before anyone hears of it: exit callbacks may do anything.
  EndPairsOf(serial);
}

void PhysicsWorld::DropCollider(Collider& c) {
  Detach(c);
  const std::uint32_t serial = c._state->serial;
  UnlistCollider(c);
  c._state.reset();
  std::erase_if(_pairs,
                [&](const Pair& p) { return (p.key >> 32) == serial || (p.key & 0xFFFFFFFFu) == serial; });
}

void PhysicsWorld::UnlistCollider(Collider& c) {
  std::size_t index = c._state->index;
  Collider* last = _colliders.back();
  _colliders[index] = last;
  last->_state->index = index;
  _colliders.pop_back();
}

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& c) const {
  for (const Transform* t = &c.transform(); t != nullptr; t = t->Parent())
    if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>(); body != nullptr && body->_state)
      return body;
  return nullptr;
}

void PhysicsWorld::Attach(Collider& c, Rigidbody* body) {
  ColliderState& s = *c._state;
  // A collider whose object is being deactivated leaves the world in a moment: it is not placed.
  s.parked = !c.IsActiveAndEnabled();
  s.body = s.parked ? nullptr : body;
  if (s.parked) return;
  BuildShape(c);
  if (body == nullptr) {
    CreateStandalone(c);
    Track(&c, nullptr);
    return;
  }
  RigidbodyState& b = *body->_state;
  s.bodyLocal = BodyLocal(c, *body);
  if (c._isTrigger) {
    b.triggers.push_back(&c);
    CreateStandalone(c);
  } else {
    b.solids.push_back(&c);
    MarkDirty(*body);
  }
  if (&c.gameObject() != &body->gameObject()) Track(&c, nullptr);
}

void PhysicsWorld::Detach(Collider& c) {
  ColliderState& s = *c._state;
  Untrack(s.tracked);
  if (s.object) {
    RemoveStandalone(c);
    s.object.reset();
  }
  if (s.body != nullptr && !s.parked) {
    RigidbodyState& b = *s.body->_state;
    if (c._isTrigger) {
      std::erase(b.triggers, &c);
    } else {
      std::erase(b.solids, &c);
      // The Bullet body may use the shape until it is rebuilt.
      if (s.shape) b.retired.push_back(std::move(s.shape));
      MarkDirty(*s.body);
    }
  }
  s.body = nullptr;
  s.parked = false;
}

void PhysicsWorld::Reattach(Collider& c) {
  Detach(c);
  Attach(c, FindBodyFor(c));
}

void PhysicsWorld::ColliderShapeChanged(Collider& c) {
  if (!c._state->parked) BuildShape(c);
}

// [SECTION] Bodies -------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& rb) {
  auto state = std::make_unique<RigidbodyState>();
  RigidbodyState& s = *state;
  s.physics = this;
  btRigidBody::btRigidBodyConstructionInfo info(rb._mass, nullptr, _placeholderShape.get(),
                                                btVector3(0, 0, 0));
  info.m_friction = kFriction;
  info.m_restitution = 0.0f;
  info.m_linearDamping = 0.0f;  // drag is applied before each step, as a per-second factor
  info.m_angularDamping = 0.0f;
  s.body = std::make_unique<btRigidBody>(info);
  s.body->setUserPointer(&s.proxy);
  s.proxy.isBody = true;
  s.proxy.body = &rb;
  const Transform& t = rb.transform();
  s.position = t.Position();
  s.rotation = t.Rotation();
  s.scale = t.LossyScale();
  s.body->setWorldTransform(ToBullet(s.position, s.rotation));
  s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
  s.body->setLinearVelocity(ToBullet(rb._velocity));
  s.body->setAngularVelocity(ToBullet(rb._angularVelocity));
  s.index = _bodies.size();
  rb._state = std::move(state);
  _bodies.push_back(&rb);
  Track(nullptr, &rb);
  MarkDirty(rb);
  // Colliders on this object and below it that were static or belonged to a body higher up.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
    if (c->_state && c->_state->body != &rb && FindBodyFor(*c) == &rb) Reattach(*c);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb, bool reattach) {
  RigidbodyState& s = *rb._state;
  rb._velocity = FromBullet(s.body->getLinearVelocity());
  rb._angularVelocity = FromBullet(s.body->getAngularVelocity());
  Untrack(s.tracked);
  if (s.inWorld) _dynamics->removeRigidBody(s.body.get());
  s.inWorld = false;
  std::vector<Collider*> colliders = s.solids;
  colliders.insert(colliders.end(), s.triggers.begin(), s.triggers.end());
  for (Collider* c : colliders) Detach(*c);
  std::erase(_dirtyBodies, &rb);
  Rigidbody* last = _bodies.back();
  _bodies[s.index] = last;
  last->_state->index = s.index;
  _bodies.pop_back();
  rb._state.reset();
  for (Collider* c : colliders) {
    if (reattach)
      Attach(*c, FindBodyFor(*c));
    else
      c->_state->parked = true;
  }
}

void PhysicsWorld::DropBody(Rigidbody& rb) {
  RemoveBody(rb, false);
}

void PhysicsWorld::MarkDirty(Rigidbody& rb) {
  RigidbodyState& s = *rb._state;
  if (s.dirty) return;
  s.dirty = true;
  _dirtyBodies.push_back(&rb);
}

void PhysicsWorld::RebuildDirtyBodies() {
  std::vector<Rigidbody*> dirty;
  dirty.swap(_dirtyBodies);
  for (Rigidbody* rb : dirty)
    if (rb->_state && rb->_state->dirty) RebuildBody(*rb);
}

int PhysicsWorld::PairLayer(const Rigidbody& rb) const {
  const RigidbodyState& s = *rb._state;
  return s.solids.size() == 1 ? s.solids[0]->gameObject().Layer() : rb.gameObject().Layer();
}

void PhysicsWorld::RebuildBody(Rigidbody& rb) {
  RigidbodyState& s = *rb._state;
  btRigidBody& body = *s.body;
  if (s.inWorld) _dynamics->removeRigidBody(&body);
  std::unique_ptr<btCompoundShape> oldCompound = std::move(s.compound);

  // The shape: the only solid collider itself, or a compound around the colliders' centre of volume.
  btCollisionShape* shape = _placeholderShape.get();
  btTransform com = btTransform::getIdentity();
  if (s.solids.size() == 1) {
    shape = s.solids[0]->_state->shape.get();
    com = s.solids[0]->_state->bodyLocal;
  } else if (s.solids.size() > 1) {
    btVector3 center(0, 0, 0);
    btScalar total = 0;
    for (Collider* c : s.solids) {
      btScalar weight = std::max(Volume(c->_state->size), 1e-9f);
      center += c->_state->bodyLocal.getOrigin() * weight;
      total += weight;
    }
    com.setOrigin(center / total);
    btTransform toCom = com.inverse();
    s.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(s.solids.size()));
    for (Collider* c : s.solids)
      s.compound->addChildShape(toCom * c->_state->bodyLocal, c->_state->shape.get());
    shape = s.compound.get();
  }
  body.setCollisionShape(shape);
  s.comLocal = com;
  s.comLocalInverse = com.inverse();

  s.proxy.solid = !s.solids.empty();
  s.proxy.single = s.solids.size() == 1 ? s.solids[0] : nullptr;
  s.proxy.layer = PairLayer(rb);
  s.proxy.dynamic = !rb._isKinematic;
  s.proxy.detect = rb._detectCollisions;

  if (rb._isKinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (s.solids.empty())
      inertia = btVector3(1, 1, 1) * (0.1f * rb._mass);
    else
      shape->calculateLocalInertia(rb._mass, inertia);
    body.setMassProps(rb._mass, inertia);
  }
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (rb._isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (!s.proxy.solid || !rb._detectCollisions) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);
  ApplyConstraints(rb);

  btTransform world = ToBullet(s.position, s.rotation) * com;
  body.setWorldTransform(world);
  body.setInterpolationWorldTransform(world);
  _dynamics->addRigidBody(&body, static_cast<int>(1u << s.proxy.layer), -1);
  ApplyGravity(rb);
  if (rb._isKinematic) {
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  body.updateInertiaTensor();
  _dynamics->updateSingleAabb(&body);
  s.inWorld = true;
  s.dirty = false;
  s.retired.clear();
  // Attached triggers carry the body's flags in their proxies.
  for (Collider* c : s.triggers) {
    RemoveStandalone(*c);
    AddStandalone(*c);
  }
}

void PhysicsWorld::ApplyGravity(Rigidbody& rb) {
  btRigidBody& body = *rb._state->body;
  if (rb._useGravity) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(ToBullet(_gravity));
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsWorld::ApplyConstraints(Rigidbody& rb) {
  btRigidBody& body = *rb._state->body;
  auto free = [&](RigidbodyConstraints flag) { return HasFlags(rb._constraints, flag) ? 0.0f : 1.0f; };
  btVector3 linear(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                   free(RigidbodyConstraints::FreezePositionZ));
  btVector3 angular(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                    free(RigidbodyConstraints::FreezeRotationZ));
  body.setLinearFactor(linear);
  body.setAngularFactor(angular);
  body.setLinearVelocity(body.getLinearVelocity() * linear);
  body.setAngularVelocity(body.getAngularVelocity() * angular);
}

void PhysicsWorld::Teleport(Rigidbody& rb, Vector3 position, Quaternion rotation) {
  RigidbodyState& s = *rb._state;
  s.position = position;
  s.rotation = rotation;
  btTransform world = ToBullet(position, rotation) * s.comLocal;
  s.body->setWorldTransform(world);
  s.body->setInterpolationWorldTransform(world);
  if (!rb._isKinematic) s.body->activate(true);
  if (s.inWorld && !(_stepping && s.body->isActive())) _dynamics->updateSingleAabb(s.body.get());
  PlaceTriggers(rb);
}

void PhysicsWorld::PlaceTriggers(Rigidbody& rb) {
  RigidbodyState& s = *rb._state;
  if (s.triggers.empty()) return;
  btTransform pose = ToBullet(s.position, s.rotation);
  for (Collider* c : s.triggers) {
    ColliderState& cs = *c->_state;
    cs.object->setWorldTransform(pose * cs.bodyLocal);
    if (!(_stepping && cs.object->isActive())) _dynamics->updateSingleAabb(cs.object.get());
  }
}

btTransform PhysicsWorld::BodyLocal(const Collider& c, const Rigidbody& rb) const {
  Vector3 offset = c.Center() * c.transform().LossyScale();
  if (&c.gameObject() == &rb.gameObject()) return btTransform(btQuaternion::getIdentity(), ToBullet(offset));
  const Transform& t = rb.transform();
  return ToBullet(t.Position(), t.Rotation()).inverse() *
         ColliderWorldTransform(c, c.transform().LossyScale());
}

// [SECTION] Shapes and standalone objects --------------------------------------------------------

void PhysicsWorld::BuildShape(Collider& c) {
  ColliderState& s = *c._state;
  const Vector3 scale = c.transform().LossyScale();
  const PhysicsGeometry::ShapeSize size = c.ScaledSize(scale);
  s.scale = scale;
  if (s.shape && size == s.size) return;
  std::unique_ptr<btCollisionShape> shape = MakeShape(size);
  const bool standalone = s.object != nullptr;
  if (standalone) {
    RemoveStandalone(c);
    s.object->setCollisionShape(shape.get());
  }
  if (s.body != nullptr && !c._isTrigger && s.shape) {
    s.body->_state->retired.push_back(std::move(s.shape));
    MarkDirty(*s.body);
  }
  s.shape = std::move(shape);
  s.size = size;
  if (standalone) AddStandalone(c);
}

void PhysicsWorld::CreateStandalone(Collider& c) {
  ColliderState& s = *c._state;
  s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape.get());
  s.object->setUserPointer(&s.proxy);
  s.object->setFriction(kFriction);
  s.object->setRestitution(0.0f);
  AddStandalone(c);
}

void PhysicsWorld::AddStandalone(Collider& c) {
  ColliderState& s = *c._state;
  Rigidbody* body = s.body;
  s.proxy.collider = &c;
  s.proxy.single = &c;
  s.proxy.body = body;
  s.proxy.isBody = false;
  s.proxy.layer = c.gameObject().Layer();
  s.proxy.trigger = c._isTrigger;
  s.proxy.dynamic = body != nullptr && !body->_isKinematic;
  s.proxy.detect = body == nullptr || body->_detectCollisions;
  s.proxy.solid = true;
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  s.object->setCollisionFlags(flags);
  if (body != nullptr) {
    RigidbodyState& b = *body->_state;
    s.object->setWorldTransform(ToBullet(b.position, b.rotation) * s.bodyLocal);
  } else {
    s.object->setWorldTransform(ColliderWorldTransform(c, s.scale));
  }
  _dynamics->addCollisionObject(s.object.get(), static_cast<int>(1u << s.proxy.layer), -1);
  // Static objects sleep (Bullet skips pairs of two sleepers) except in the step after they moved or
  // joined; a body's trigger stays awake, as its body moves it.
  if (body != nullptr)
    s.object->forceActivationState(DISABLE_DEACTIVATION);
  else
    Wake(*s.object);
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
  btCollisionObject* object = c._state->object.get();
  if (object->getUserIndex2() != 0) {
    std::erase(_wokenStatics, object);
    object->setUserIndex2(0);
  }
  _dynamics->removeCollisionObject(object);
}

void PhysicsWorld::PlaceStandalone(Collider& c) {
  ColliderState& s = *c._state;
  if (s.body != nullptr) {
    RigidbodyState& b = *s.body->_state;
    s.object->setWorldTransform(ToBullet(b.position, b.rotation) * s.bodyLocal);
  } else {
    s.object->setWorldTransform(ColliderWorldTransform(c, s.scale));
    Wake(*s.object);
  }
  _dynamics->updateSingleAabb(s.object.get());
}

void PhysicsWorld::Wake(btCollisionObject& object) {
  object.forceActivationState(ACTIVE_TAG);
  if (object.getUserIndex2() != 0) return;
  object.setUserIndex2(1);
  _wokenStatics.push_back(&object);
}

// [SECTION] Sync ---------------------------------------------------------------------------------

void PhysicsWorld::Track(Collider* collider, Rigidbody* body) {
  const Transform& t = collider ? collider->transform() : body->transform();
  (collider ? collider->_state->tracked : body->_state->tracked) = _tracked.size();
  _tracked.push_back({&t, t.Version(), collider, body});
}

void PhysicsWorld::Untrack(std::size_t& index) {
  if (index == kNotTracked) return;
  const Tracked last = _tracked.back();
  _tracked.pop_back();
  if (index < _tracked.size()) {
    _tracked[index] = last;
    (last.collider ? last.collider->_state->tracked : last.body->_state->tracked) = index;
  }
  index = kNotTracked;
}

void PhysicsWorld::SyncTransforms() {
  // No transform anywhere was marked moved since the last look: every tracked one still agrees.
  const std::uint64_t latest = Detail::TransformVersion();
  if (latest == _scannedTransforms && _dirtyBodies.empty()) return;
  // Taken before the walk: a move that the walk itself causes is looked at next time.
  _scannedTransforms = latest;
  const std::size_t tracked = _tracked.size();
  const bool ahead = tracked >= kPrefetchFrom;
  for (std::size_t i = 0; i < tracked; ++i) {
    // A stamp is read from the transform's first line; the ones a few entries on are asked for now.
    if (ahead && i + kTrackedAhead < tracked) Prefetch(_tracked[i + kTrackedAhead].transform);
    const Tracked& e = _tracked[i];
    if (e.transform->Version() == e.version) continue;
    if (e.body != nullptr)
      _movedBodies.push_back(e.body);
    else
      _movedColliders.push_back(e.collider);
  }
  if (!_movedBodies.empty() || !_movedColliders.empty()) {
    // Bodies first: their colliders below them are placed relative to them.
    const std::size_t moved = _movedBodies.size();
    for (std::size_t i = 0; i < moved; ++i) {
      PhysicsAccess::PrefetchAhead(_movedBodies, i, true);
      OnBodyMoved(*_movedBodies[i]);
    }
    for (Collider* collider : _movedColliders)
      if (collider->_state) OnColliderMoved(*collider);
    _movedBodies.clear();
    _movedColliders.clear();
  }
  if (!_dirtyBodies.empty()) RebuildDirtyBodies();
}

void PhysicsWorld::SyncBody(Rigidbody& rb) {
  RigidbodyState& s = *rb._state;
  if (_tracked[s.tracked].transform->Version() != _tracked[s.tracked].version) OnBodyMoved(rb);
  if (s.dirty) RebuildBody(rb);
}

void PhysicsWorld::OnBodyMoved(Rigidbody& rb) {
  RigidbodyState& s = *rb._state;
  const Transform& t = rb.transform();
  _tracked[s.tracked].version = t.Version();
  const Vector3 scale = t.LossyScale();
  if (scale != s.scale) {
    s.scale = scale;
    // Colliders on the body's own object are not tracked on their own; those below it are.
    for (const auto* list : {&s.solids, &s.triggers})
      for (Collider* c : std::vector<Collider*>(*list))
        if (&c->gameObject() == &rb.gameObject()) {
          c->_state->bodyLocal = BodyLocal(*c, rb);
          BuildShape(*c);
        }
    MarkDirty(rb);
  }
  Teleport(rb, t.Position(), t.Rotation());
}

void PhysicsWorld::OnColliderMoved(Collider& c) {
  ColliderState& s = *c._state;
  if (s.tracked == kNotTracked) return;
  _tracked[s.tracked].version = c.transform().Version();
  // Moving in the hierarchy may put the collider under another body.
  if (FindBodyFor(c) != s.body) {
    Reattach(c);
    return;
  }
  BuildShape(c);
  if (s.body == nullptr) {
    PlaceStandalone(c);
    return;
  }
  btTransform local = BodyLocal(c, *s.body);
  if (SamePose(local, s.bodyLocal)) return;
  s.bodyLocal = local;
  if (c._isTrigger)
    PlaceStandalone(c);
  else
    MarkDirty(*s.body);
}

}  // namespace Engine
