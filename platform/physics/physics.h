/*
 * Passes each call, arguments unchanged, to the physics world found at that moment. Nothing is
 * cached or checked here, so results, errors and limits are those of PhysicsWorld, and a call made
 * after the running world has changed reaches the new one. Overloads and default arguments are the
 * only things this layer decides, and the default layer mask is not the same for all queries.
 */
#pragma once
// Physics: the running world's physics queries and settings, for code outside components and for code
// written against the classic static physics interface. Each call goes to
// `World::Current().System<PhysicsWorld>()`; see PhysicsWorld for the contracts.

#include <span>
#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"

namespace Engine {

// Code that works on a world other than the running one must ask that world for its PhysicsWorld
// instead, because every call here goes through World::Current().
class Physics {
 public:
  // The class is only a scope for static members, so no object of it can be made.
  Physics() = delete;

  static constexpr LayerMask AllLayers = kAllLayers;
  static constexpr LayerMask DefaultRaycastLayers = kDefaultRaycastLayers;
  static constexpr int IgnoreRaycastLayer = kIgnoreRaycastLayer;

  // Inside this class `World` names this function, hence the qualified Engine::World for the type.
  // Fetch the reference anew rather than keeping it: it belongs to the world that was current at
  // the call.
  static PhysicsWorld& World() { return Engine::World::Current().System<PhysicsWorld>(); }

  static Vector3 Gravity() { return World().Gravity(); }
  static void SetGravity(Vector3 gravity) { World().SetGravity(gravity); }
  static bool AutoSimulation() { return World().AutoSimulation(); }
  static void SetAutoSimulation(bool automatic) { World().SetAutoSimulation(automatic); }
  static void Simulate(float step) { World().Simulate(step); }
  static void SyncTransforms() { World().SyncTransforms(); }
  // Leaving out the last argument asks for the pair to be ignored; pass false to take that back.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
    World().IgnoreLayerCollision(a, b, ignore);
  }
  static bool GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }

  // Arguments go by position, so a mask can be given only after a distance: Raycast(ray, hit,
  // kInfinity, mask).
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return World().Raycast(ray, hit, maxDistance, mask, triggers);
  }
  // For callers that need only yes or no. The second argument is the distance here, not the hit.
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return World().Raycast(ray, maxDistance, mask, triggers);
  }
  static std::vector<RaycastHit> RaycastAll(
      const Ray& ray, float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return World().RaycastAll(ray, maxDistance, mask, triggers);
  }
  // Takes no distance, since the two points already bound the segment.
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return World().Linecast(start, end, hit, mask, triggers);
  }
  static bool Linecast(Vector3 start, Vector3 end, LayerMask mask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return World().Linecast(start, end, mask, triggers);
  }
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                         LayerMask mask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return World().SphereCast(ray, radius, hit, maxDistance, mask, triggers);
  }
  // Results go into the caller's span, whose size bounds how many can be stored; OverlapSphere
  // returns a vector of its own instead. The mask defaults to kAllLayers, unlike the casts above.
  static std::size_t OverlapSphereNonAlloc(
      Vector3 center, float radius, std::span<Collider*> results, LayerMask mask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return World().OverlapSphereNonAlloc(center, radius, results, mask, triggers);
  }
  static std::vector<Collider*> OverlapSphere(
      Vector3 center, float radius, LayerMask mask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return World().OverlapSphere(center, radius, mask, triggers);
  }
  // Defaults to kDefaultRaycastLayers while OverlapSphere defaults to kAllLayers. Pass the same
  // mask to both when their answers for one sphere have to agree.
  static bool CheckSphere(Vector3 center, float radius, LayerMask mask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return World().CheckSphere(center, radius, mask, triggers);
  }
};

}  // namespace Engine
