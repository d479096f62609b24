#include "platform/scene/component_calls.h"

#include <vector>

#include "platform/core/guard.h"

namespace Engine {

namespace {
template <class F>
void Deliver(GameObject& object, const char* callback, F&& call) {
  std::vector<Ref<Component>> targets;
  for (const auto& c : object.Components()) targets.emplace_back(c.get());
  for (auto& c : targets) {
    if (!c || !c->IsActiveAndEnabled()) continue;
    Component& target = *c;
    Guard([&] { return target.TypeName() + "." + callback; }, [&] { call(target); });
  }
}
}  // namespace

void ComponentCalls::TriggerEnter(GameObject& o, Collider& other) {
  Deliver(o, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(other); });
}
void ComponentCalls::TriggerStay(GameObject& o, Collider& other) {
  Deliver(o, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(other); });
}
void ComponentCalls::TriggerExit(GameObject& o, Collider& other) {
  Deliver(o, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(other); });
}
void ComponentCalls::CollisionEnter(GameObject& o, const Collision& collision) {
  Deliver(o, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(collision); });
}
void ComponentCalls::CollisionStay(GameObject& o, const Collision& collision) {
  Deliver(o, "OnCollisionStay", [&](Component& c) { c.OnCollisionStay(collision); });
}
void ComponentCalls::CollisionExit(GameObject& o, const Collision& collision) {
  Deliver(o, "OnCollisionExit", [&](Component& c) { c.OnCollisionExit(collision); });
}

}  // namespace Engine
