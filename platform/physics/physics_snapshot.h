#pragma once
// PhysicsSnapshot: the saved state of a physics world for a prediction run.
//
//   PhysicsSnapshot saved = physics.SaveBodies();   // every body, and which colliders touch
//   physics.SetAutoSimulation(false);
//   ... create a ghost, physics.Simulate(step) as often as needed, destroy the ghost ...
//   physics.RestoreBodies(saved);                   // as if the run had not happened
//   physics.SetAutoSimulation(true);
//
// RestoreBodies puts every saved body that still exists back exactly: position, rotation, velocities,
// sleeping state and its transform. It also puts back the world's table of touching colliders, so
// the steps after the run report the contacts they would have reported without it: no exit for a
// contact the run broke, no entry for one it made. Contacts of colliders destroyed in between (the
// ghost's) are dropped without callbacks. Colliders added, removed or resized in between are not
// undone. The callbacks of the run's own steps are delivered during the run, as for any step.

#include <cstdint>
#include <vector>

#include "platform/physics/rigidbody.h"
#include "platform/scene/ref.h"

namespace Engine {

class Collider;

struct PhysicsSnapshot {
  struct Entry {
    Ref<Rigidbody> body;
    BodyState state;
  };
  /// Two colliders that touched when the snapshot was taken, as the world's contact table held them.
  struct Touch {
    std::uint64_t key = 0;
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    bool enteredA = false;
    bool enteredB = false;
  };
  std::vector<Entry> bodies;
  std::vector<Touch> touches;
};

}  // namespace Engine
