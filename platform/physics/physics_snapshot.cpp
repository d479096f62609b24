// PhysicsWorld's prediction-run support: saving and restoring every body and the contact table.
#include "platform/physics/physics_snapshot.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace Engine {

PhysicsSnapshot PhysicsWorld::SaveBodies() {
  SyncTransforms();
  PhysicsSnapshot snapshot;
  snapshot.bodies.reserve(_bodies.size());
  for (Rigidbody* body : _bodies) snapshot.bodies.push_back({Ref<Rigidbody>(body), body->SaveState()});
  snapshot.touches.reserve(_pairs.size());
  for (const Pair& p : _pairs)
    snapshot.touches.push_back({p.key, p.a, p.b, p.trigger, p.enteredA, p.enteredB});
  return snapshot;
}

void PhysicsWorld::RestoreBodies(const PhysicsSnapshot& snapshot) {
  for (const auto& entry : snapshot.bodies)
    if (Rigidbody* body = entry.body.Get()) body->RestoreState(entry.state);
  // The saved table is in key order, and so stays the part of it whose colliders are all still here.
  _pairs.clear();
  for (const PhysicsSnapshot::Touch& t : snapshot.touches)
    if (t.a && t.b) _pairs.push_back({t.key, t.a, t.b, t.trigger, t.enteredA, t.enteredB});
}

}  // namespace Engine
