#pragma once
// Delivery of physics callbacks to the components of an object, for the physics system.

#include "platform/scene/component.h"

namespace Engine {

class ComponentCalls {
 public:
  /// Each enabled component of `object` gets the callback; exceptions are logged, delivery goes on.
  static void TriggerEnter(GameObject& object, Collider& other);
  static void TriggerStay(GameObject& object, Collider& other);
  static void TriggerExit(GameObject& object, Collider& other);
  static void CollisionEnter(GameObject& object, const Collision& collision);
  static void CollisionStay(GameObject& object, const Collision& collision);
  static void CollisionExit(GameObject& object, const Collision& collision);
};

}  // namespace Engine
