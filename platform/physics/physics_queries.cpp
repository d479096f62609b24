// PhysicsWorld queries: Bullet's broadphase finds the candidates, the closed-form shape geometry answers
// for each collider (exact, and without the per-query allocations of Bullet's own narrow phase).

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/core/prefetch.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"

namespace Engine {

using BulletMath::FromBullet;
using BulletMath::ToBullet;

namespace {

/// How far the broadphase looks along a ray without length limit.
constexpr float kBroadphaseReach = 1e6f;

template <class F>
class AabbVisitor final : public btBroadphaseAabbCallback {
 public:
  explicit AabbVisitor(F& visit) : _visit(visit) {}
  bool process(const btBroadphaseProxy* proxy) override {
    _visit(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

 private:
  F& _visit;
};

template <class F>
class RayVisitor final : public btBroadphaseRayCallback {
 public:
  RayVisitor(Vector3 direction, float length, F& visit) : _visit(visit) {
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f ? 1u : 0u;
    }
    m_lambda_max = length;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    _visit(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

 private:
  F& _visit;
};

/// Calls visit(collider, its frame in the world) for each collider of a Bullet object. Every query
/// brings the bodies up to date first, so a body's single collider is the one it has now.
template <class F>
void VisitColliders(const btCollisionObject& object, F&& visit) {
  const PhysicsProxy& proxy = PhysicsAccess::Proxy(object);
  if (proxy.single != nullptr) {
    visit(*proxy.single, object.getWorldTransform());
    return;
  }
  if (!proxy.isBody) return;
  const RigidbodyState& s = *PhysicsAccess::State(*proxy.body);
  if (s.compound) {
    const int children = std::min(s.compound->getNumChildShapes(), static_cast<int>(s.solids.size()));
    for (int i = 0; i < children; ++i)
      visit(*s.solids[static_cast<std::size_t>(i)],
            object.getWorldTransform() * s.compound->getChildTransform(i));
  }
}

/// Calls visit(object) for each Bullet object whose box the ray (grown by `inflate`) passes.
template <class F>
void VisitAlongRay(btBroadphaseInterface& broadphase, Vector3 origin, Vector3 direction, float maxDistance,
                   float inflate, F&& visit) {
  const float reach = std::min(maxDistance, kBroadphaseReach);
  RayVisitor<F> callback(direction, reach, visit);
  broadphase.rayTest(ToBullet(origin), ToBullet(origin + direction * reach), callback,
                     btVector3(-inflate, -inflate, -inflate), btVector3(inflate, inflate, inflate));
}

/// Calls visit(object) for each Bullet object whose box meets the sphere's box.
template <class F>
void VisitAroundSphere(btBroadphaseInterface& broadphase, Vector3 center, float radius, F&& visit) {
  AabbVisitor<F> callback(visit);
  broadphase.aabbTest(ToBullet(center - Vector3(radius)), ToBullet(center + Vector3(radius)), callback);
}

/// The Bullet objects whose boxes meet the sphere's box, in the broadphase's order, with what testing
/// them reads already asked for: one link of the chain at a time across all of them (the Bullet object,
/// what it stands for, the collider, its object and its shape), so that in a crowd of thousands, whose
/// members lie far apart in memory, the waits for different candidates overlap instead of following
/// one another.
std::span<const btCollisionObject* const> AroundSphere(btBroadphaseInterface& broadphase, Vector3 center,
                                                       float radius,
                                                       std::vector<const btCollisionObject*>& candidates) {
  candidates.clear();
  VisitAroundSphere(broadphase, center, radius,
                    [&](const btCollisionObject& object) { candidates.push_back(&object); });
  for (const btCollisionObject* object : candidates) {
    Prefetch(&object->getWorldTransform(), sizeof(btTransform));
    Prefetch(object->getUserPointer(), sizeof(PhysicsProxy));
  }
  for (const btCollisionObject* object : candidates)
    if (const Collider* c = PhysicsAccess::Proxy(*object).single) Prefetch(c, sizeof(Collider));
  for (const btCollisionObject* object : candidates)
    if (const Collider* c = PhysicsAccess::Proxy(*object).single) {
      Prefetch(&c->gameObject());
      Prefetch(&PhysicsAccess::State(*c)->size, sizeof(PhysicsGeometry::ShapeSize));
    }
  return candidates;
}

PhysicsGeometry::WorldShape Placed(const Collider& c, const btTransform& frame) {
  return {PhysicsAccess::State(c)->size, FromBullet(frame.getOrigin()), BulletMath::Basis(frame)};
}

bool Accepts(const Collider& c, LayerMask mask, bool triggers) {
  return (mask >> c.gameObject().Layer() & 1u) != 0 && (triggers || !c.IsTrigger());
}

RaycastHit MakeHit(Collider& c, Vector3 point, const PhysicsGeometry::SurfaceHit& surface) {
  Rigidbody* body = c.AttachedRigidbody();
  return {point, surface.normal, surface.distance,
          &c,    body,           body != nullptr ? &body->transform() : &c.transform()};
}

void CheckDistance(const char* operation, float distance) {
  if (std::isnan(distance) || distance < 0.0f)
    throw std::invalid_argument(fmt::format(
        "PhysicsWorld.{}: the maximum distance must be zero or more (got {})", operation, distance));
}

void CheckRadius(const char* operation, float radius) {
  if (!std::isfinite(radius) || radius < 0.0f)
    throw std::invalid_argument(fmt::format(
        "PhysicsWorld.{}: the radius must be a finite number of zero or more (got {})", operation, radius));
}

}  // namespace

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
  return triggers == QueryTriggerInteraction::Collide ||
         (triggers == QueryTriggerInteraction::UseGlobal && _queriesHitTriggers);
}

bool PhysicsWorld::CastNearest(const Ray& ray, float maxDistance, float inflate, LayerMask mask,
                               bool triggers, RaycastHit& hit) {
  SyncTransforms();
  Collider* nearest = nullptr;
  PhysicsGeometry::SurfaceHit best{maxDistance, Vector3(0.0f)};
  VisitAlongRay(*_broadphase, ray.origin, ray.direction, maxDistance, inflate,
                [&](const btCollisionObject& object) {
                  VisitColliders(object, [&](Collider& c, const btTransform& frame) {
                    PhysicsGeometry::SurfaceHit surface;
                    if (Accepts(c, mask, triggers) &&
                        PhysicsGeometry::Cast(Placed(c, frame), ray.origin, ray.direction, best.distance,
                                              inflate, surface) &&
                        (nearest == nullptr || surface.distance < best.distance)) {
                      best = surface;
                      nearest = &c;
                    }
                  });
                });
  if (nearest == nullptr) return false;
  hit = MakeHit(*nearest, ray.GetPoint(best.distance) - best.normal * inflate, best);
  return true;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers) {
  CheckDistance("Raycast", maxDistance);
  return CastNearest(ray, maxDistance, 0.0f, mask, HitsTriggers(triggers), hit);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(ray, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) {
  CheckDistance("RaycastAll", maxDistance);
  SyncTransforms();
  const bool hitTriggers = HitsTriggers(triggers);
  std::vector<RaycastHit> hits;
  VisitAlongRay(
      *_broadphase, ray.origin, ray.direction, maxDistance, 0.0f, [&](const btCollisionObject& object) {
        VisitColliders(object, [&](Collider& c, const btTransform& frame) {
          PhysicsGeometry::SurfaceHit surface;
          if (Accepts(c, mask, hitTriggers) &&
              PhysicsGeometry::Cast(Placed(c, frame), ray.origin, ray.direction, maxDistance, 0.0f, surface))
            hits.push_back(MakeHit(c, ray.GetPoint(surface.distance), surface));
        });
      });
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool PhysicsWorld::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask,
                            QueryTriggerInteraction triggers) {
  const float length = glm::length(end - start);
  if (!(length > 0.0f)) return false;
  return CastNearest(Ray(start, end - start), length, 0.0f, mask, HitsTriggers(triggers), hit);
}

bool PhysicsWorld::Linecast(Vector3 start, Vector3 end, LayerMask mask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Linecast(start, end, hit, mask, triggers);
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                              LayerMask mask, QueryTriggerInteraction triggers) {
  CheckRadius("SphereCast", radius);
  CheckDistance("SphereCast", maxDistance);
  return CastNearest(ray, maxDistance, radius, mask, HitsTriggers(triggers), hit);
}

std::size_t PhysicsWorld::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results,
                                                LayerMask mask, QueryTriggerInteraction triggers) {
  CheckRadius("OverlapSphereNonAlloc", radius);
  SyncTransforms();
  const bool hitTriggers = HitsTriggers(triggers);
  std::size_t count = 0;
  for (const btCollisionObject* object : AroundSphere(*_broadphase, center, radius, _candidates)) {
    if (count == results.size()) break;
    VisitColliders(*object, [&](Collider& c, const btTransform& frame) {
      if (count < results.size() && Accepts(c, mask, hitTriggers) &&
          PhysicsGeometry::OverlapsSphere(Placed(c, frame), center, radius))
        results[count++] = &c;
    });
  }
  return count;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
  CheckRadius("OverlapSphere", radius);
  SyncTransforms();
  const bool hitTriggers = HitsTriggers(triggers);
  std::vector<Collider*> found;
  for (const btCollisionObject* object : AroundSphere(*_broadphase, center, radius, _candidates))
    VisitColliders(*object, [&](Collider& c, const btTransform& frame) {
      if (Accepts(c, mask, hitTriggers) && PhysicsGeometry::OverlapsSphere(Placed(c, frame), center, radius))
        found.push_back(&c);
    });
  return found;
}

bool PhysicsWorld::CheckSphere(Vector3 center, float radius, LayerMask mask,
                               QueryTriggerInteraction triggers) {
  CheckRadius("CheckSphere", radius);
  SyncTransforms();
  const bool hitTriggers = HitsTriggers(triggers);
  bool found = false;
  for (const btCollisionObject* object : AroundSphere(*_broadphase, center, radius, _candidates)) {
    if (found) break;
    VisitColliders(*object, [&](Collider& c, const btTransform& frame) {
      found = found || (Accepts(c, mask, hitTriggers) &&
                        PhysicsGeometry::OverlapsSphere(Placed(c, frame), center, radius));
    });
  }
  return found;
}

}  // namespace Engine
